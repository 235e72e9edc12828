/*
 * Provides the sending window on top of a shared KeyingModule. Eleven F-message boxes edit the
 * keying module's message sets for the current set and mode. A free-text line mirrors the keying
 * buffer, and a speed list, Tune, Monitor, MOX and "send until cursor" boxes drive the keying
 * module. refresh() pulls the module's state back into the widgets, with signals blocked or
 * guarded so nothing is written back. In digital mode, when an engine is attached, messages and
 * typed text go to the digital engine instead of the keying module. Keys go first to pressKey and
 * then, for F1 to F12, to SendMessage.
 */
#include "radio/ui/TSendForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Cp1252.h"
#include "base/ui/SendingKeyOf.h"
#include "radio/CwSpeedTable.h"
#include "radio/DigitalModule.h"
#include "radio/KeyingModule.h"

namespace orvane {

namespace {
// None has no name and gives an empty title suffix.
const char* ModeName(SendMode m) {
    switch (m) {
    case SendMode::Cw: return "CW";
    case SendMode::Voice: return "Voice";
    case SendMode::Digital: return "Digital";
    case SendMode::None: break;
    }
    return "";
}
QString Text(const std::string& cp1252) { return QString::fromStdU16String(Cp1252ToUtf16(cp1252)); }
std::string Bytes(const QString& text) { return Utf16ToCp1252(text.toStdU16String()); }
}  // namespace

TSendForm::TSendForm(KeyingModule& keying, QWidget* parent) : QWidget(parent, Qt::Window), keying_(keying) {
    setObjectName(QStringLiteral("SendForm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* previous = new QPushButton(QStringLiteral("<"), this);
    previous->setObjectName(QStringLiteral("PreviousSet"));
    set_ = new QLabel(this);
    set_->setObjectName(QStringLiteral("SetLabel"));
    set_->setAutoFillBackground(true);
    set_->setStyleSheet(QStringLiteral("background: #ffff80; padding: 2px 8px;"));
    auto* next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("NextSet"));
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("SpeedList"));
    // List row i stands for speed index i, the index that setSpeedIndex and speedIndex use.
    for (int i = 0; i < kCwSpeedCount; ++i) speed_->addItem(QString::number(CwSpeedCpm(i)));
    top->addWidget(previous);
    top->addWidget(set_);
    top->addWidget(next);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("CPM"), this));
    top->addWidget(speed_);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    for (int f = 1; f <= 11; ++f) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("F%1").arg(f));
        edit->setMaxLength(static_cast<int>(kMessageTextMax));
        grid->addWidget(new QLabel(QStringLiteral("F%1").arg(f), this), f - 1, 0);
        grid->addWidget(edit, f - 1, 1);
        messages_[static_cast<std::size_t>(f - 1)] = edit;
        // textEdited fires only on user edits, so showSet's setText does not store the text again.
        // Edits land in the set and mode current at the time of the edit, under the 1-based key
        // number f.
        connect(edit, &QLineEdit::textEdited, this, [this, f](const QString& text) {
            keying_.messageSets().setText(keying_.currentSet(), static_cast<int>(mode_), f, Bytes(text));
        });
    }
    layout->addLayout(grid);
    free_ = new QLineEdit(this);
    free_->setObjectName(QStringLiteral("FreeText"));
    layout->addWidget(free_);
    auto* boxes = new QHBoxLayout;
    tune_ = new QCheckBox(QStringLiteral("&Tune"), this);
    tune_->setObjectName(QStringLiteral("TuneBox"));
    monitor_ = new QCheckBox(QStringLiteral("&Monitor"), this);
    monitor_->setObjectName(QStringLiteral("MonitorBox"));
    mox_ = new QCheckBox(QStringLiteral("MOX"), this);
    mox_->setObjectName(QStringLiteral("MoxBox"));
    vox_ = new QCheckBox(QStringLiteral("VOX (send until cursor)"), this);
    vox_->setObjectName(QStringLiteral("VoxBox"));
    for (QCheckBox* b : {tune_, monitor_, mox_, vox_}) boxes->addWidget(b);
    layout->addLayout(boxes);

    connect(previous, &QPushButton::clicked, this, [this] { stepSet(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepSet(1); });
    // activated fires only on a user choice, so refresh's setCurrentIndex does not set the speed
    // again.
    connect(speed_, &QComboBox::activated, this, [this](int index) { keying_.setSpeedIndex(index); });
    connect(tune_, &QCheckBox::toggled, this, [this](bool on) {
        // The keying module is told to tune only on a real change of state.
        if (on != keying_.tuning()) keying_.tune(on);
    });
    connect(monitor_, &QCheckBox::toggled, this, [this](bool on) { keying_.setMonitor(on); });
    // MOX keys PTT while checked.
    connect(mox_, &QCheckBox::toggled, this, [this](bool on) { keying_.setMox(on); });
    connect(free_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing counts as the Typing key first. Then the whole text and the cursor replace the
        // buffer, and bufferChanged announces it.
        keying_.pressKey(SendingKey::Typing, false);
        keying_.buffer().text = Bytes(text);
        keying_.buffer().cursor = static_cast<std::size_t>(free_->cursorPosition());
        keying_.bufferChanged();
    });
    // With "send until cursor" moving the cursor on releases the text before it.
    connect(free_, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        // The cursor is taken only while the shown text equals the buffer's, so the position
        // indexes the same bytes.
        if (!keying_.sendUntilCursor() || Bytes(free_->text()) != keying_.buffer().text) return;
        keying_.buffer().cursor = static_cast<std::size_t>(position);
        keying_.bufferChanged();
    });
    connect(vox_, &QCheckBox::toggled, this, [this](bool on) { keying_.setSendUntilCursor(on); });
    connect(free_, &QLineEdit::returnPressed, this, [this] {
        // In digital mode Return sends the line at once and empties it; otherwise the keying
        // buffer is sent.
        if (mode_ == SendMode::Digital && digital_) {
            // Typed text goes out as it is, with a line end.
            sendDigital(Bytes(free_->text()) + "\r\n");
            free_->clear();
            return;
        }
        keying_.sendBuffer();
    });
    setSendMode(keying_.sendMode());
    refresh();
}

void TSendForm::setSendMode(SendMode mode) {
    // The digital mode starts the engine and leaves MOX to it; leaving the mode stops it.
    if (digital_ && mode != mode_) {
        if (mode == SendMode::Digital && !digital_->active()) digital_->StartDigital();
        else if (mode_ == SendMode::Digital) digital_->StopDigital();
    }
    // The digital engine keys its own PTT: MOX lets go of it.
    if (mode == SendMode::Digital) mox_->setChecked(false);
    mox_->setEnabled(mode != SendMode::Digital);
    keying_.setSendMode(mode);
    mode_ = mode;
    setWindowTitle(QStringLiteral("Send ") + QString::fromLatin1(ModeName(mode)));
    showSet();
}

void TSendForm::showSet() {
    // Reloading all eleven boxes shows the texts of the new set and mode.
    set_->setText(QStringLiteral("Set %1").arg(keying_.currentSet()));
    for (int f = 1; f <= 11; ++f)
        messages_[static_cast<std::size_t>(f - 1)]->setText(Text(keying_.messageSets().text(keying_.currentSet(), static_cast<int>(mode_), f)));
}

void TSendForm::stepSet(int by) {
    // A positive step moves to the next set and anything else to the previous one.
    keying_.setCurrentSet(by > 0 ? NextMessageSet(keying_.currentSet(), kMessageSetCount)
                                 : PreviousMessageSet(keying_.currentSet(), kMessageSetCount));
    showSet();
}

void TSendForm::refresh() {
    // The work window's F-keys choose the mode and start or stop the digital engine: the window
    // follows; an engine that went away leaves the digital mode.
    const bool engineOn = digital_ && digital_->active();
    // A running engine always wins. An engine that stopped while in digital mode sends the window
    // back to the keying module's mode, or to CW when the module still says Digital. Otherwise the
    // window follows the module's mode.
    if (engineOn && mode_ != SendMode::Digital)
        setSendMode(SendMode::Digital);
    else if (digital_ && !engineOn && mode_ == SendMode::Digital)
        setSendMode(keying_.sendMode() == SendMode::Digital ? SendMode::Cw : keying_.sendMode());
    else if (keying_.sendMode() != mode_)
        setSendMode(keying_.sendMode());
    // setCurrentIndex does not emit activated, so the speed is not sent back.
    speed_->setCurrentIndex(keying_.speedIndex());
    // The F1 box is yellow while the F1 repeat runs.
    messages_[0]->setStyleSheet(keying_.f1Repeat() ? QStringLiteral("background: yellow;") : QString());
    const QString text = Text(keying_.buffer().text);
    // The line is rewritten only when it differs, so typing is not disturbed by its own echo.
    if (free_->text() != text) free_->setText(text);
    if (vox_->isChecked() != keying_.sendUntilCursor()) {
        // The blockers keep refresh from calling setSendUntilCursor or tune with the value it just
        // read.
        const QSignalBlocker block(vox_);
        vox_->setChecked(keying_.sendUntilCursor());
    }
    if (tune_->isChecked() != keying_.tuning()) {
        const QSignalBlocker block(tune_);
        tune_->setChecked(keying_.tuning());
    }
}

void TSendForm::selectSpeed(int index) {
    // An index outside the speed table is ignored.
    if (index >= 0 && index < kCwSpeedCount) speed_->setCurrentIndex(index);
}

void TSendForm::enableKeyerBoxes(bool monitor) {
    tune_->setEnabled(true);
    monitor_->setEnabled(true);
    const QSignalBlocker block(monitor_);
    // Monitor is set without its signal, so setMonitor is not called back.
    monitor_->setChecked(monitor);
}

void TSendForm::carrier() {
    // Each carrier start bumps the run number, so only the latest timer may end tuning, and only
    // if tuning is still on. For example, a second press 1 second after the first pushes the stop
    // to kCarrierMs after the second press.
    const int run = ++carrierRun_;
    QTimer::singleShot(kCarrierMs, this, [this, run] {
        if (run != carrierRun_ || !keying_.tuning()) return;
        keying_.tune(false);
        refresh();
    });
}

bool TSendForm::SendMessage(int functionKey, bool shift, bool ctrl) {
    // F12 never sends a message. Ctrl+F12 is the Carrier key, and F12 steps the message set,
    // backwards with Shift.
    if (functionKey == 12) {
        if (ctrl) pressKey(SendingKey::Carrier, false);
        else stepSet(shift ? -1 : 1);
        return false;
    }
    if (functionKey < 1 || functionKey > 11) return false;
    // Ctrl+Shift sends, a spoken message with the "~" voice files; Ctrl alone edits.
    const bool alternate = ctrl && shift;
    // Ctrl+Shift sends with the "~" voice files preferred, and Shift is cleared so it does not
    // also choose the Shift insert. Ctrl alone only opens the box for editing.
    if (alternate) {
        shift = false;
    } else if (ctrl) {
        show();
        messageBox(functionKey)->setFocus();
        return false;
    }
    const std::string text = Bytes(messageBox(functionKey)->text());
    // Digital messages are placed into a scratch buffer and the placed text goes to the engine. An
    // empty box sends nothing.
    if (mode_ == SendMode::Digital && digital_) {
        if (text.empty()) return false;
        SendBuffer placed;
        const PlacedMessage p = PlaceMessage(placed, text, SendMode::Digital, false);
        sendDigital(placed.text);
        return p.pressButton;
    }
    // The macros are fetched again before each message, and Shift picks the insert rule through
    // FKeyInserts.
    if (text.empty() || !keying_.sendingAllowed()) return false;
    keying_.noteFunctionKey(functionKey);
    if (macros_) keying_.setMacros(macros_());
    keying_.preferTildeFiles(alternate);
    const PlacedMessage placed = keying_.SendMessage(text, FKeyInserts(keying_.settings().fKeysInsert, shift));
    refresh();
    return placed.pressButton;
}

void TSendForm::sendDigital(const std::string& text) {
    // Without a macro provider the engine gets an empty table, which lives only for the duration
    // of the call.
    if (!digital_->active()) digital_->StartDigital();
    MacroTable table;
    if (macros_) table = macros_();
    digital_->sendText(text, &table);
}

bool TSendForm::pressKey(SendingKey key, bool inWorkWindow) {
    // The follow-ups run only when the keying module used the key, but the window is refreshed in
    // every case.
    const bool used = keying_.pressKey(key, inWorkWindow);
    if (used) {
        if (key == SendingKey::Carrier && keying_.tuning()) carrier();
        else if (key == SendingKey::FreeText) {
            show();
            raise();
            activateWindow();
            free_->setFocus();
        } else if (key == SendingKey::Up && switchTransceiver) {
            switchTransceiver();
        } else if (key == SendingKey::Down && nextStation) {
            nextStation();
        } else if (key == SendingKey::Escape && mode_ == SendMode::Digital && digital_ && !inWorkWindow) {
            digital_->DigitalAbort();
        }
    }
    refresh();
    return used;
}

void TSendForm::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier, ctrl = event->modifiers() & Qt::ControlModifier;
    const SendingKey key = SendingKeyOf(*event);
    // A key the keying module takes is not treated as an F-key. Any F-key it leaves is accepted
    // whatever SendMessage returns, and all other keys go to QWidget.
    if (pressKey(key, false)) {
        event->accept();
        return;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        SendMessage(k - Qt::Key_F1 + 1, shift, ctrl);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvane
