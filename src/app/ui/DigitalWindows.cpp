/*
 * Connects the digital-mode engine to the main window. The constructor creates the receive and
 * signal windows over the engine's received text and an audio input this object owns, and wires
 * clicked words and the receive-log switch. start() installs a wake callback that queues
 * takeEvents() onto this object's thread through the event loop; stop() clears it. takeEvents()
 * consumes one tick: it writes readiness to the system log, shows and refreshes the windows,
 * appends completed lines to the RTTY log, offers calls to the visible contest window or else to
 * the QSO window, and turns engine messages into warnings. Clicked words go to the same
 * contest-first choice of target.
 */
#include "app/ui/DigitalWindows.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "app/InterfaceSettings.h"
#include "app/Station.h"
#include "app/ui/MainMenu.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/Messages.h"
#include "base/SystemLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/TContestForm.h"
#include "qso/ui/TQSOForm.h"
#include "radio/DigitalModule.h"
#include "radio/ReceivedText.h"
#include "radio/RadioModule.h"
#include "radio/ui/QtAudio.h"
#include "radio/ui/TRcvForm.h"
#include "radio/ui/TSendForm.h"
#include "radio/ui/TSignalForm.h"

namespace orvane {

namespace {
// What received text needs of a contest window, HF or VHF alike; none for anything else or a
// hidden window.
struct ContestTarget {
    // A default-built target has every field null. A null entry sends offered calls to the QSO
    // window, and a null window does the same for clicked words.
    QWidget* window = nullptr;
    ContestEntryController* entry = nullptr;
    QLineEdit* call = nullptr;
    QLineEdit* rcvd = nullptr;
    std::function<void()> refresh;
};

// This fits any form with controller(), callField(), rcvdField() and refresh(). The refresh lambda
// holds the raw form pointer, so a target is built and used within one call and never kept.
template <class Form>
ContestTarget TargetOf(Form* form) {
    return {form, &form->controller(), form->callField(), form->rcvdField(), [form] { form->refresh(); }};
}

ContestTarget ContestTargetOf(QWidget* window) {
    // A hidden contest window takes nothing, so received text falls back to the QSO window.
    if (!window || !window->isVisible()) return {};
    // qobject_cast gives null for any other class, so a visible window that is neither contest
    // form also gives an empty target.
    if (auto* hf = qobject_cast<TContestForm*>(window)) return TargetOf(hf);
    if (auto* vhf = qobject_cast<TContVHFForm*>(window)) return TargetOf(vhf);
    return {};
}
}  // namespace

namespace {
// Received text is held as CP1252 bytes. This turns it into a QString by way of UTF-16 for the
// line edits.
QString Text(const std::string& cp1252) { return QString::fromStdU16String(Cp1252ToUtf16(cp1252)); }
}  // namespace

DigitalWindows::DigitalWindows(Station& st, TQSOForm& qso, TSendForm& send, QWidget* parent)
    : QObject(parent), st_(st), qso_(qso), send_(send), input_(std::make_unique<QtAudioIn>([&st] { return StoredInterfaceSettings(st).soundCard; })), log_(st.fs()) {
    DigitalModule& digital = st_.radio().digital();
    send.setDigital(&digital);
    // Both windows take the main window as parent but are deleted explicitly in the destructor, in
    // a fixed order.
    rcv_ = new TRcvForm(digital.received(), parent);
    signal_ = new TSignalForm(input_.get(), parent);
    rcv_->wordClicked = [this](const std::string& word) { handWord(word); };
    // The return value is the switch's resulting state: false after closing, and when opening,
    // whether the log really opened, after a warning carrying any problem text.
    rcv_->logSwitched = [this](bool on) {
        if (!on) {
            log_.close();
            return false;
        }
        const std::string problem = log_.open(st_.workingDirectory, st_.clock().now());
        if (!problem.empty()) st_.messages().warning(problem);
        return log_.isOpen();
    };
}

DigitalWindows::~DigitalWindows() {
    // The signal window listens to the input this object owns: it goes first.
    delete signal_.data();
    delete rcv_.data();
}

TRcvForm& DigitalWindows::receiveWindow() { return *rcv_; }
TSignalForm& DigitalWindows::signalWindow() { return *signal_; }

void DigitalWindows::bind(MainMenu& menu) {
    // Each Signal entry picks the view first, then shows and raises the single window, so another
    // entry switches the view in place.
    const auto open = [this](TSignalForm::View view) {
        signal_->showView(view);
        signal_->show();
        signal_->raise();
    };
    menu.bind(QStringLiteral("SignalEnvelopeClick"), [open] { open(TSignalForm::View::Envelope); });
    menu.bind(QStringLiteral("SignalSpectrumClick"), [open] { open(TSignalForm::View::Spectrum); });
    menu.bind(QStringLiteral("SignalWaterfallClick"), [open] { open(TSignalForm::View::Waterfall); });
}

void DigitalWindows::start() {
    // The wake callback only queues takeEvents. The QPointer is checked when the queued call runs,
    // so a call queued before this object was destroyed is dropped.
    QPointer<DigitalWindows> self(this);
    // The detector gets the operator's own call before any events flow.
    st_.radio().digital().received().detector().setOwnCall(st_.operatorSection.ownCall);
    st_.radio().digital().setWake([self] {
        QMetaObject::invokeMethod(
            self, [self] { if (self) self->takeEvents(); }, Qt::QueuedConnection);
    });
}

// An empty function stops further wakes. Calls already queued still run takeEvents once each.
void DigitalWindows::stop() { st_.radio().digital().setWake({}); }

void DigitalWindows::setLogsLoaded(bool loaded) { signal_->setLogsLoaded(loaded); }

void DigitalWindows::takeEvents() {
    DigitalModule& digital = st_.radio().digital();
    // tick() hands over the pending events as one DigitalTick, and the rest of this method only
    // consumes that value.
    const DigitalTick t = digital.tick();
    if (!t.ready.empty()) st_.systemLog().write(0, "Digital engine: " + t.ready);
    // Activity brings the receive window back if the user closed it.
    if (digital.active() && !rcv_->isVisible()) rcv_->show();
    send_.refresh();
    if (t.textChanged) rcv_->refresh();
    // Lines are stamped with the current UTC hour and minute. After a failed write the window is
    // told logging ended and the error is shown.
    if (log_.isOpen() && !t.completedLines.empty()) {
        const UtcTime now = st_.clock().now();
        const std::string problem = log_.write(t.completedLines, now.time.hour, now.time.minute);
        if (!problem.empty()) {
            rcv_->logEnded();
            st_.messages().error(problem);
        }
    }
    // The target is chosen once per tick, so every call offered in this tick goes to the same
    // window.
    const ContestTarget contest = ContestTargetOf(activeContest ? activeContest() : nullptr);
    for (const std::string& call : t.offeredCalls) {
        // A contest window takes it through its offer (not a duplicate, its call empty); the
        // QSO window only into an empty call field.
        if (contest.entry) {
            // A refused offer is not tried on the QSO window: the continue skips it.
            if (contest.entry->OfferCall(call)) {
                contest.refresh();
                rcv_->offerAccepted();
            }
            continue;
        }
        QLineEdit* field = qso_.callField();
        // A call field that already holds text is left alone, so the first call offered into an
        // empty field wins and later ones in the tick are ignored.
        if (field && field->text().isEmpty()) {
            field->insert(Text(call));
            rcv_->offerAccepted();
        }
    }
    for (const std::string& m : t.messages) st_.messages().warning(m);
}

void DigitalWindows::handWord(const std::string& word) {
    // A contest window: a call into its call field, anything else into the received exchange.
    // The QSO window: into the entry field that had the focus last. After a blank when the
    // field holds text already.
    const ContestTarget contest = ContestTargetOf(activeContest ? activeContest() : nullptr);
    QLineEdit* field = nullptr;
    QWidget* window = &qso_;
    if (contest.window) {
        // Words that LooksLikeCall accepts go to the contest call field, and everything else goes
        // to the received-exchange field.
        field = LooksLikeCall(word) ? contest.call : contest.rcvd;
        window = contest.window;
    } else {
        // focusWidget() is the QSO window's last focused child even while that window is inactive.
        // When it is not a line edit, the call field is used.
        field = qobject_cast<QLineEdit*>(qso_.focusWidget());
        if (!field) field = qso_.callField();
    }
    if (!field) return;
    // The cursor moves to the end without selecting, so the word is appended and never replaces
    // text. Example: a field holding "599" and the word "14" give "599 14".
    field->end(false);
    field->insert(field->text().isEmpty() ? Text(word) : QStringLiteral(" ") + Text(word));
    // The window is activated first so that the field receives keyboard focus in the front window.
    window->activateWindow();
    field->setFocus();
}

}  // namespace orvane
