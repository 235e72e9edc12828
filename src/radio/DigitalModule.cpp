/*
 * Wraps one DigitalEngine, made by the factory for the current choice, and passes the Send
 * window's operations on to it. It also records whether the digital mode is on and which modem the
 * engine was last told. setChoice and useEngine close the old engine, hand the wake callback to
 * the new one and forget the modem, so the next setModem reaches the new engine. tick drains the
 * engine's events and feeds received text into received_ only while the mode is active.
 */
#include "radio/DigitalModule.h"

#include "base/Modes.h"

namespace orvane {

std::string EngineModemOf(int programMode) {
    if (programMode == ModeIndex(Mode::Rtty)) return "RTTY";
    if (programMode == ModeIndex(Mode::Psk)) return "BPSK31";
    return {};
}

// The factory is called once here, for the default choice None, so the module owns an engine from
// construction on.
DigitalModule::DigitalModule(DigitalEngineFactory factory) : factory_(std::move(factory)) {
    engine_ = factory_(choice_);
}

DigitalModule::~DigitalModule() = default;

void DigitalModule::setWake(std::function<void()> wake) {
    wake_ = std::move(wake);
    engine_->setWake(wake_);
}

void DigitalModule::setChoice(DigitalEngineChoice choice) {
    if (choice == choice_) return;
    const bool wasActive = active_;
    engine_->close();
    choice_ = choice;
    engine_ = factory_(choice);
    engine_->setWake(wake_);
    active_ = false;
    modem_.clear();
    // If the digital mode was on, the new engine is started at once, and StartDigital clears
    // modem_ for it.
    if (wasActive) StartDigital();
}

void DigitalModule::useEngine(std::unique_ptr<DigitalEngine> engine) {
    engine_->close();
    engine_ = std::move(engine);
    engine_->setWake(wake_);
    modem_.clear();
}

void DigitalModule::StartDigital() {
    active_ = true;
    // Clearing modem_ makes the next setModem reach the freshly started engine, even when the name
    // is unchanged.
    modem_.clear();
    engine_->start();
}

void DigitalModule::setModem(const std::string& name) {
    // An empty name, which EngineModemOf gives for modes other than RTTY and PSK, leaves the
    // engine's modem as it is.
    if (name.empty() || name == modem_) return;
    modem_ = name;
    engine_->setMode(name);
}

void DigitalModule::StopDigital() {
    if (!active_) return;
    active_ = false;
    engine_->stop();
}

void DigitalModule::DigitalTransmit(bool on) { engine_->transmit(on); }

void DigitalModule::DigitalSendChar(char c) { engine_->send(std::string_view(&c, 1)); }

void DigitalModule::DigitalAbort() { engine_->abort(); }

bool DigitalModule::sendText(std::string_view text, const MacroTable* macros) {
    if (!engine_->ready()) return false;
    SendTextReader reader(macros, SendMode::Digital, CutNumbers{false, false, false});
    std::string out;
    std::size_t pos = 0;
    // The whole text is expanded before keying, with each reader.next call consuming from pos
    // onward. An empty result keys nothing but still returns true.
    while (pos < text.size())
        for (const SendSymbol& s : reader.next(text, pos)) out += s.c;
    if (out.empty()) return true;
    engine_->transmit(true);
    engine_->send(out);
    engine_->transmit(false);
    return true;
}

DigitalTick DigitalModule::tick() {
    DigitalTick t;
    for (DigitalEvent& e : engine_->take()) {
        switch (e.kind) {
        case DigitalEvent::Kind::Received:
            // Text received while the mode is off is dropped, while Ready, Message and Gone events
            // still pass.
            if (!active_) break;
            for (std::string& call : received_.append(e.text)) t.offeredCalls.push_back(std::move(call));
            t.textChanged = true;
            break;
        case DigitalEvent::Kind::Ready: t.ready = e.text; break;
        case DigitalEvent::Kind::Message:
        case DigitalEvent::Kind::Gone: t.messages.push_back(e.text); break;
        }
    }
    // Completed lines are collected on every tick, whether or not any events arrived.
    t.completedLines = received_.takeCompleted();
    return t;
}

void DigitalModule::close() {
    active_ = false;
    engine_->close();
}

}  // namespace orvane
