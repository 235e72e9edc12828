/*
 * Sends a QTC group to a partner. The dialog holds the collected QTCs and a count, count_value_,
 * which limits how many rows fill() shows, which rows can be keyed and what chosen() returns. The
 * main button, and Enter in the count field or grid, step press() through Serial (key F2), Qtcs
 * (each marked QTC in CW, or the whole block in RTTY) and Finish (key F3, then accept). All keying
 * goes through send(), which hands the text together with groupText() to the Sender; an empty
 * Sender keys nothing.
 */
#include "contest/ui/TQTCSendForm.h"
#include "contest/ui/QtcKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/ui/QtMessages.h"
#include "contest/QtcTraffic.h"

namespace orvane {

namespace {

// Captions the main button shows at each step of press().
constexpr const char* kSendSerial = "Send F2 - QTC serial number";
constexpr const char* kSendAll = "Send all QTCs";
constexpr const char* kSendMarked = "Send marked QTC";
constexpr const char* kFinish = "Finished QTCs - Store and send F3";

// Lowercases ASCII letters only; every other byte stays as it is.
std::string Lower(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

}  // namespace

TQTCSendForm::TQTCSendForm(int group, std::vector<QtcToSend> qtcs, bool rtty, Messages& messages,
                           std::vector<std::string> texts, Sender send,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      group_(group),
      qtcs_(std::move(qtcs)),
      rtty_(rtty),
      messages_(messages),
      texts_(std::move(texts)),
      send_(std::move(send)),
      count_value_(static_cast<int>(qtcs_.size())) {
    setObjectName(QStringLiteral("QTCSendForm"));
    setWindowTitle(QStringLiteral("QTC send"));
    number_ = new QLabel(QString::number(group_), this);
    number_->setObjectName(QStringLiteral("Nr"));
    count_ = new QLineEdit(QString::number(count_value_), this);
    count_->setObjectName(QStringLiteral("Count"));
    count_->setMaxLength(2);
    // The grid always has kQtcGroupSize rows; rows at or past the count stay empty.
    grid_ = new QTableWidget(kQtcGroupSize, 3, this);
    grid_->setObjectName(QStringLiteral("QtcGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Call"), QStringLiteral("Nr")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    main_ = new QPushButton(QString::fromLatin1(kSendSerial), this);
    main_->setObjectName(QStringLiteral("Main"));
    repeat_ = new QPushButton(QStringLiteral("&Repeat selected QTC"), this);
    time_ = new QPushButton(QStringLiteral("&Time"), this);
    callButton_ = new QPushButton(QStringLiteral("&Call Sign"), this);
    numberButton_ = new QPushButton(QStringLiteral("&Number"), this);
    all_ = new QPushButton(QStringLiteral("&ALL"), this);
    // ALL, which keys the whole block, is visible only in RTTY.
    all_->setVisible(rtty_);
    finished_ = new QPushButton(QStringLiteral("&QTC send finished"), this);
    abort_ = new QPushButton(QStringLiteral("A&bort"), this);
    // With auto-default off, Enter does not press a focused button; the event filter decides what
    // Enter does.
    for (QPushButton* b : {main_, repeat_, time_, callButton_, numberButton_, all_, finished_, abort_}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Nr"), this));
    top->addWidget(number_);
    top->addWidget(new QLabel(QStringLiteral("/"), this));
    top->addWidget(count_);
    top->addStretch(1);
    auto* parts = new QHBoxLayout;
    for (QPushButton* b : {repeat_, time_, callButton_, numberButton_, all_}) parts->addWidget(b);
    auto* end = new QHBoxLayout;
    end->addWidget(finished_);
    end->addWidget(abort_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(main_);
    layout->addLayout(parts);
    layout->addLayout(end);
    resize(380, 420);

    connect(count_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // QtcCountField turns the typed text into a count, bounded by the number of QTCs. The
        // result is written back into the field, and the grid is refilled to match.
        count_value_ = QtcCountField(ToCoreText(t), static_cast<int>(qtcs_.size()));
        count_->setText(QString::number(count_value_));
        fill();
    });
    connect(main_, &QPushButton::clicked, this, &TQTCSendForm::press);
    connect(repeat_, &QPushButton::clicked, this, &TQTCSendForm::sendSelected);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TQTCSendForm::sendSelected);
    // Keys one column of the current row. Rows at or past the count are empty in the grid and are
    // ignored.
    const auto part = [this](int column) {
        const int row = grid_->currentRow();
        if (row < 0 || row >= count_value_) return;
        const QtcToSend& q = qtcs_[static_cast<std::size_t>(row)];
        // The "#" line end is appended before lowercasing; a call "DL1ABC" is keyed as "dl1abc#".
        this->send(Lower((column == 0 ? q.time : column == 1 ? q.call : q.number) + "#"));
    };
    connect(time_, &QPushButton::clicked, this, [part] { part(0); });
    connect(callButton_, &QPushButton::clicked, this, [part] { part(1); });
    connect(numberButton_, &QPushButton::clicked, this, [part] { part(2); });
    connect(all_, &QPushButton::clicked, this, [this] { this->send(QtcRttyBlock(groupText(), chosen())); });
    connect(finished_, &QPushButton::clicked, this, [this] {
        // At the Finish step the dialog closes without asking, otherwise only after a Yes. Unlike
        // press(), this path does not key F3.
        if (step_ == Step::Finish ||
            messages_.ask(MessageKind::Confirmation, qtcmsg::kSendReallyFinished, Buttons::YesNo) == Answer::Yes)
            accept();
    });
    connect(abort_, &QPushButton::clicked, this, [this] {
        // A count of 0 makes chosen() empty after Abort.
        count_value_ = 0;
        count_->setText(QStringLiteral("0"));
        grid_->clearContents();
        reject();
    });
    count_->installEventFilter(this);
    grid_->installEventFilter(this);
    fill();
    count_->setFocus();
}

std::vector<QtcToSend> TQTCSendForm::chosen() const {
    // The clamp keeps the range inside the vector: with 8 QTCs a count of 12 yields 8, and a
    // negative count yields none.
    return {qtcs_.begin(), qtcs_.begin() + std::clamp(count_value_, 0, static_cast<int>(qtcs_.size()))};
}

// Built from the count field, not from the vector's size: group 12 with count 3 gives "12/3".
std::string TQTCSendForm::groupText() const { return std::to_string(group_) + "/" + std::to_string(count_value_); }

void TQTCSendForm::fill() {
    // clearContents removes the items but keeps the row count and the headers.
    grid_->clearContents();
    for (int i = 0; i < count_value_ && i < static_cast<int>(qtcs_.size()); ++i) {
        const QtcToSend& q = qtcs_[static_cast<std::size_t>(i)];
        grid_->setItem(i, 0, new QTableWidgetItem(FromCoreText(q.time)));
        grid_->setItem(i, 1, new QTableWidgetItem(FromCoreText(q.call)));
        grid_->setItem(i, 2, new QTableWidgetItem(FromCoreText(q.number)));
    }
}

void TQTCSendForm::send(const std::string& text) {
    if (send_) send_(text, groupText());
}

void TQTCSendForm::sendKey(int functionKey) {
    if (functionKey < 1 || functionKey > static_cast<int>(texts_.size())) return;
    std::string text = texts_[static_cast<std::size_t>(functionKey - 1)];
    if (text.empty()) return;
    // Every F-key text is keyed with the "#" line end.
    send(text + "#");
}

void TQTCSendForm::sendSelected() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= count_value_) return;
    // QtcKeyed formats the QTC of the marked row for the current mode.
    send(QtcKeyed(qtcs_[static_cast<std::size_t>(row)], rtty_));
}

void TQTCSendForm::press() {
    switch (step_) {
    case Step::Serial:
        sendKey(2);
        // In CW the first row is marked, so the next press keys it.
        grid_->setCurrentCell(0, 0);
        main_->setText(QString::fromLatin1(rtty_ ? kSendAll : kSendMarked));
        step_ = Step::Qtcs;
        grid_->setFocus();
        break;
    case Step::Qtcs: {
        // next starts at the count, so in RTTY the single block is followed straight by the Finish
        // step.
        int next = count_value_;
        if (rtty_) {
            send(QtcRttyBlock(groupText(), chosen()));
        } else {
            sendSelected();
            // Stepping continues from whichever row is current, so moving the selection skips or
            // repeats rows.
            next = grid_->currentRow() + 1;
            if (next < count_value_) grid_->setCurrentCell(next, 0);
        }
        // With a count of 0, sendSelected keys nothing (row 0 is not below 0) and next becomes 1,
        // so the first Qtcs press goes to Finish.
        if (next >= count_value_) {
            main_->setText(QString::fromLatin1(kFinish));
            step_ = Step::Finish;
            main_->setFocus();
        }
        break;
    }
    case Step::Finish:
        sendKey(3);
        accept();
        break;
    }
}

// F1 to F11 key the texts, Escape stops keying (the window stays), "+" means nothing here.
void TQTCSendForm::keyPressEvent(QKeyEvent* event) {
    if (!HandleQtcKey(*event, [this](int functionKey) { sendKey(functionKey); }, stopSending))
        QDialog::keyPressEvent(event);
}

bool TQTCSendForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
        if (key->text() == QLatin1String("+")) return true;
        // Enter in the count field or grid advances the step; the buttons do not take Enter
        // themselves.
        if ((watched == count_ || watched == grid_) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            press();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
