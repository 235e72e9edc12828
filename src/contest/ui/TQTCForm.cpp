/*
 * Receives a QTC group: serial, partner call and one QTC a line. Each edit of the three fields
 * calls update(), which recomputes the "remaining" count and paints the call field. The serial and
 * text fields are event-filtered, so keys are handled before the editors see them. F1 to F11 and
 * Escape go through keyPressEvent and HandleQtcKey to sendKey. Enter in the serial field keys F2
 * and moves on to the text. Enter in the text keys F3 for each line, or keys F4 and accepts once
 * the typed lines reach the expected count.
 */
#include "contest/ui/TQTCForm.h"
#include "contest/ui/QtcKeys.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/TextHelpers.h"
#include "base/ui/FieldPaint.h"
#include "base/ui/QtMessages.h"
#include "contest/QtcState.h"

namespace orvane {

TQTCForm::TQTCForm(const QString& call, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("QTCForm"));
    setWindowTitle(QStringLiteral("QTC receive"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("SerNr"));
    serial_->setMaxLength(10);
    call_ = new QLineEdit(call, this);
    call_->setObjectName(QStringLiteral("CallSign"));
    call_->setMaxLength(15);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("QtcText"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setTabChangesFocus(true);
    remaining_ = new QLabel(this);
    remaining_->setObjectName(QStringLiteral("Remaining"));
    finished_ = new QPushButton(QStringLiteral("&QTC receive finished"), this);
    abort_ = new QPushButton(QStringLiteral("&Abort"), this);
    for (QPushButton* b : {finished_, abort_}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ser./Nr."), serial_);
    form->addRow(QStringLiteral("Call sign"), call_);
    form->addRow(QStringLiteral("remaining"), remaining_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(finished_);
    buttons->addWidget(abort_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(360, 320);

    connect(serial_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // QtcSerialField filters the typed serial; the text is rewritten only when filtering
        // changed it, so an accepted keystroke leaves the cursor alone.
        const QString kept = FromCoreText(QtcSerialField(ToCoreText(t)));
        if (kept != t) serial_->setText(kept);
        update();
    });
    connect(call_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText does not emit textEdited, so upper-casing here does not call this handler again.
        call_->setText(t.toUpper());
        update();
    });
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { update(); });
    connect(finished_, &QPushButton::clicked, this, &QDialog::accept);
    connect(abort_, &QPushButton::clicked, this, [this] {
        // After Abort the text is empty, so lines() yields a single empty string and typedLines()
        // zero.
        text_->clear();
        reject();
    });
    serial_->installEventFilter(this);
    text_->installEventFilter(this);
    serial_->setFocus();
    update();
}

std::string TQTCForm::serial() const { return ToCoreText(serial_->text()); }
std::string TQTCForm::call() const { return std::string(TrimBlanks(ToCoreText(call_->text()))); }

std::vector<std::string> TQTCForm::lines() const {
    std::vector<std::string> out;
    // split keeps empty pieces, so a trailing newline gives an empty last entry; typedLines() does
    // not count it.
    for (const QString& line : text_->toPlainText().split(QLatin1Char('\n'))) out.push_back(ToCoreText(line));
    return out;
}

int TQTCForm::typedLines() const {
    int n = 0;
    // Only lines longer than 5 characters after trimming count as QTCs, so a stray "12" or a blank
    // line is not counted.
    for (const std::string& l : lines()) n += TrimmedLength(l) > 5;
    return n;
}

void TQTCForm::update() {
    const std::string serial = ToCoreText(serial_->text());
    // Without a '/' no count is announced yet. With one, if ExpectedQtcs gives 10 and 3 lines are
    // typed, 7 is shown; std::max keeps surplus lines from showing a negative number.
    if (serial.find('/') == std::string::npos) remaining_->setText(QStringLiteral("..."));
    else remaining_->setText(QString::number(std::max(0, ExpectedQtcs(serial) - typedLines())));
    // A call of fewer than 3 characters is none yet.
    Paint(call_, QPalette::Base, call_->text().trimmed().size() < 3 ? QColor(0xFF, 0xFF, 0x00) : Qt::white);
}

void TQTCForm::sendKey(int functionKey) {
    // Valid keys run from 1 to texts.size(); an unset send or an empty text keys nothing.
    if (functionKey < 1 || functionKey > static_cast<int>(texts.size()) || !send) return;
    std::string text = texts[static_cast<std::size_t>(functionKey - 1)];
    if (text.empty()) return;
    // The trimmed serial is handed as the group that the text's "Qtcnr" stands for.
    send(text, std::string(TrimBlanks(serial())));
}

// F1 to F11 key the texts, Escape stops keying (the window stays), "+" means nothing here.
void TQTCForm::keyPressEvent(QKeyEvent* event) {
    // Keys HandleQtcKey does not take fall through to QDialog's own handling.
    if (!HandleQtcKey(*event, [this](int functionKey) { sendKey(functionKey); }, stopSending))
        QDialog::keyPressEvent(event);
}

bool TQTCForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // F1 to F11 and Escape are consumed here and routed through keyPressEvent, so neither editor
    // acts on them.
    if ((key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) || key->key() == Qt::Key_Escape) {
        keyPressEvent(key);
        return true;
    }
    // "+" is swallowed in both fields.
    if (key->text() == QLatin1String("+")) return true;
    // Enter or Space in the serial field moves focus to the text; only Enter also keys F2.
    if (watched == serial_ && (enter || key->key() == Qt::Key_Space)) {
        if (enter) sendKey(2);  // "qrv"
        text_->setFocus();
        return true;
    }
    if (watched == text_) {
        const QString t = key->text();
        // "." or "," is not inserted; "/P" is appended at the end of the current line instead.
        if (t == QStringLiteral(".") || t == QStringLiteral(",")) {
            text_->moveCursor(QTextCursor::EndOfLine);
            text_->insertPlainText(QStringLiteral("/P"));
            return true;
        }
        // A single character whose code is above 'z', such as '{', '~' or an accented letter, is
        // dropped.
        if (t.size() == 1 && t[0].unicode() > 'z') return true;
        // Once the text holds 280 characters, further printable characters are refused; Enter and
        // editing keys still pass.
        if (text_->toPlainText().size() >= 280 && !t.isEmpty() && !enter && t[0].isPrint()) return true;
        if (enter) {
            // The last announced QTC (of ten while none is announced) finishes the group with
            // "r Qtcnr tu"; each one before is answered "r" (not in RTTY).
            if (typedLines() >= ExpectedQtcs(ToCoreText(serial_->text()))) {
                // The event is consumed, so no newline is added after the final QTC.
                sendKey(4);
                accept();
                return true;
            }
            // The event falls through afterwards, so the editor still inserts the newline.
            if (!rtty) sendKey(3);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
