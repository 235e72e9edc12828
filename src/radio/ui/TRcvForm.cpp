/*
 * Shows the lines of a shared ReceivedText store in a read-only, unwrapped blue text view, with
 * "Clear", "Auto detect" and "Log file" beneath it. refresh() rebuilds the view from the store.
 * The buttons write to the store directly, and the log box goes through the logSwitched callback.
 * Left-button releases on the view's viewport are caught by eventFilter, turned into a word by
 * wordAt, and passed to wordClicked.
 */
#include "radio/ui/TRcvForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Cp1252.h"
#include "radio/ReceivedText.h"

namespace orvane {

namespace {
QString Text(const std::string& cp1252) { return QString::fromStdU16String(Cp1252ToUtf16(cp1252)); }
std::string Bytes(const QString& text) { return Utf16ToCp1252(text.toStdU16String()); }
}  // namespace

TRcvForm::TRcvForm(ReceivedText& text, QWidget* parent) : QWidget(parent, Qt::Window), text_(text) {
    setObjectName(QStringLiteral("RcvForm"));
    setWindowTitle(QStringLiteral("Received RTTY"));
    auto* layout = new QVBoxLayout(this);
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("ReceivedText"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setStyleSheet(QStringLiteral("color: #0000ff;"));  // received text is blue
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    view_->setFont(fixed);
    view_->viewport()->installEventFilter(this);
    view_->viewport()->setCursor(Qt::PointingHandCursor);
    layout->addWidget(view_);
    auto* row = new QHBoxLayout;
    clear_ = new QPushButton(QStringLiteral("&Clear"), this);
    clear_->setObjectName(QStringLiteral("ClearButton"));
    autoDetect_ = new QCheckBox(QStringLiteral("Auto detect"), this);
    autoDetect_->setObjectName(QStringLiteral("AutoDetectBox"));
    // The box starts from the store's flag, and its toggles write straight back to it.
    autoDetect_->setChecked(text_.autoDetect);
    log_ = new QCheckBox(QStringLiteral("Log file"), this);
    log_->setObjectName(QStringLiteral("LogFileBox"));
    row->addWidget(clear_);
    row->addWidget(autoDetect_);
    row->addWidget(log_);
    row->addStretch();
    layout->addLayout(row);
    connect(clear_, &QPushButton::clicked, this, [this] {
        text_.clear();
        refresh();
    });
    connect(autoDetect_, &QCheckBox::toggled, this, [this](bool on) { text_.autoDetect = on; });
    connect(log_, &QCheckBox::toggled, this, [this](bool on) {
        // With no handler the log counts as not running. When the answer differs from the request,
        // the box is unchecked again without firing this handler.
        const bool running = logSwitched ? logSwitched(on) : false;
        if (running != on) logEnded();
    });
    resize(640, 300);
}

void TRcvForm::refresh() {
    QScrollBar* bar = view_->verticalScrollBar();
    // The view follows the newest line only when it was scrolled to the bottom. Otherwise the old
    // scroll value is put back after the new text is in place.
    const bool following = bar->value() >= bar->maximum();
    const int kept = bar->value();
    QString all;
    bool first = true;
    for (const std::string& line : text_.lines()) {
        if (!first) all += QLatin1Char('\n');
        all += Text(line);
        first = false;
    }
    // The document is replaced only when the text really changed.
    if (view_->toPlainText() != all) view_->setPlainText(all);
    bar->setValue(following ? bar->maximum() : kept);
}

void TRcvForm::logEnded() {
    // Blocking signals keeps the toggled handler from calling logSwitched(false) for a log that
    // has already ended.
    const QSignalBlocker block(log_);
    log_->setChecked(false);
}

void TRcvForm::offerAccepted() {
    autoDetect_->setStyleSheet(QStringLiteral("background: red;"));
    // The timer uses the box as its context, so the reset is dropped if the box is gone before the
    // 2 seconds are up.
    QTimer::singleShot(2000, autoDetect_, [box = autoDetect_] { box->setStyleSheet(QString()); });
}

std::string TRcvForm::wordAt(const QPoint& viewportPos) const {
    const QTextCursor cursor = view_->cursorForPosition(viewportPos);
    // The click must be on the characters, not beside the end of a short line.
    const QRect r = view_->cursorRect(cursor);
    // A click more than one 'M' width right of the nearest cursor position lies past the line's
    // end and yields no word.
    if (viewportPos.x() > r.right() + view_->fontMetrics().horizontalAdvance(QLatin1Char('M'))) return {};
    const std::string line = Bytes(cursor.block().text());
    // The column counts characters, and each character becomes one Windows-1252 byte, so it
    // indexes the byte line.
    const auto column = static_cast<std::size_t>(cursor.positionInBlock());
    std::string word = WordAt(line, column);
    // A click on a character's right half puts the cursor after it, so the word ending there is
    // tried at the previous column.
    if (word.empty() && column > 0) word = WordAt(line, column - 1);  // the click's right half
    return word;
}

bool TRcvForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            const std::string word = wordAt(e->position().toPoint());
            if (!word.empty() && wordClicked) wordClicked(word);
        }
    }
    // The event is passed on, so the view still handles the release itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvane
