/*
 * Keeps the five TRX slots' setups and, while a slot is open, its worker: a Hamlib worker when the
 * slot names a Hamlib model, otherwise one for the built-in serial protocols. Workers post events
 * from their own threads into a queue guarded by eventsMutex_, and the main thread collects them
 * with take(). The keying module gets callbacks into this object, so it reads slot settings and
 * CAT lines as they stand at each call. Commands, frequency reads and the status poll reach a slot
 * only while its worker exists.
 */
#include "radio/RadioModule.h"

#include "radio/KeyingModule.h"

#include <algorithm>

#include "base/Modes.h"
#include "radio/DigitalModule.h"
#include "radio/FldigiEngine.h"
#include "radio/HamlibTrx.h"
#include "radio/TLTrxCom.h"

namespace orvane {

// wake_ is copied from services_ after the move; this works because services_ is declared before
// wake_, and members are initialized in declaration order.
RadioModule::RadioModule(RadioServices services) : services_(std::move(services)), wake_(services_.wake) {
    KeyingServices keying;
    // These callbacks capture this, so they stay usable only as long as this object owns keying_.
    keying.slotPort = [this](int slot) {
        const RadioSlotSetup& s = this->slot(slot);
        return WinKeySlotPort{s.settings.keyPttType, s.settings.keyPttPort, s.keyDevice};
    };
    keying.slotLevels = [this](int slot) {
        const TrxSlotSettings& s = this->slot(slot).settings;
        return LineLevels{s.keyPttType, s.keyActive, s.pttActive};
    };
    keying.trace = services_.trace;
    keying.catLines = [this](int slot) { return catKeyLines(slot); };
    // Tuning reaches the transceiver only while the slot runs, since TrxCommand ignores closed
    // slots.
    keying.tuneTransceiver = [this](int slot, bool on) {
        TrxCommand(on ? TrxCommandKind::TuneStart : TrxCommandKind::TuneEnd, slot, 0, false, 0);
    };
    keying_ = std::make_unique<KeyingModule>(std::move(keying));
    // None gets a NoDigitalEngine. Every other choice gets an FldigiEngine, which is told to start
    // the program itself only for the Fldigi choice.
    digital_ = std::make_unique<DigitalModule>([](DigitalEngineChoice choice) -> std::unique_ptr<DigitalEngine> {
        if (choice == DigitalEngineChoice::None) return std::make_unique<NoDigitalEngine>();
        FldigiSettings s;
        s.startProgram = choice == DigitalEngineChoice::Fldigi;
        return std::make_unique<FldigiEngine>(s);
    });
}

void RadioModule::setWake(std::function<void()> wake) {
    // Locked because post() reads wake_ on worker threads.
    std::lock_guard lock(eventsMutex_);
    wake_ = std::move(wake);
}

// Keying and the digital engine are closed before the workers, because keying may still hold a
// worker's CAT lines through catKeyLines.
RadioModule::~RadioModule() {
    keying_->CloseAll();
    digital_->close();
    CloseAll();
}

void RadioModule::setSlot(int slot, RadioSlotSetup setup) {
    if (valid(slot)) setups_[slot - 1] = std::move(setup);
}

// An invalid slot number falls back to slot 1, so the returned reference is always valid.
const RadioSlotSetup& RadioModule::slot(int slot) const { return setups_[valid(slot) ? slot - 1 : 0]; }

void RadioModule::setAfsk(const AfskSettings& afsk, bool otherModeByteUsb) {
    afsk_ = afsk;
    otherModeByteUsb_ = otherModeByteUsb;
}

void RadioModule::setActiveSlot(int slot) {
    if (valid(slot)) activeSlot_ = slot;
}

// The message is empty for an invalid slot, a slot already open, or a built-in slot without a
// model or CAT port. A failed start gives a warning, and anything else an "opened" message. The
// worker is stored only after it has started.
TrxOpenResult RadioModule::OpenTrx(int slot) {
    TrxOpenResult result;
    if (!valid(slot)) return result;
    const RadioSlotSetup& s = setups_[slot - 1];
    const std::string trx = "TRX " + std::to_string(slot);
    if (workers_[slot - 1]) return result;
    const TrxSlotConfig config = SlotConfigOf(slot, s.settings, s.filters, afsk_, otherModeByteUsb_);
    std::unique_ptr<TrxWorker> worker;
    std::string where;
    if (s.hamlibModel != 0) {
        HamlibOptions h;
        h.slot = config;
        h.hamlibModel = s.hamlibModel;
        // Without a Hamlib path, the CAT device is used instead.
        h.path = !s.hamlibPath.empty() ? s.hamlibPath : s.device;
        h.baud = s.settings.serial.baud;
        where = "Hamlib model " + std::to_string(s.hamlibModel) + " " + h.path;
        worker = std::make_unique<HamlibTrx>(h, [this](RadioEvent e) { post(std::move(e)); });
    } else {
        // The built-in protocols need both a model and a CAT port number; a 0 in either leaves the
        // slot closed without a message.
        if (s.settings.model == 0 || s.settings.catPort == 0) return result;
        TLTrxComOptions o;
        o.slot = config;
        // Without an explicit device, the one derived from the COM number is used.
        o.device = s.device.empty() ? SerialDeviceOfComPort(s.settings.catPort) : s.device;
        o.serial = s.settings.serial;
        where = o.device;
        worker = std::make_unique<TLTrxCom>(o, [this](RadioEvent e) { post(std::move(e)); }, services_.trace);
    }
    std::string error;
    if (!worker->start(error)) {
        if (services_.trace) services_.trace(trx + " - " + where + ": " + error);
        // For example "Warning: No TRX 2 COM port found."; the detailed error goes only to the
        // trace.
        result.message = "Warning: No " + trx + std::string(radiomsg::kNoPort);
        result.warning = true;
        return result;
    }
    if (s.hamlibModel != 0) {
        result.message = trx + ": " + where + " opened. ";
        workers_[slot - 1] = std::move(worker);
        return result;
    }
    // Model 20 holds only DTR and RTS high: its port stays open and nothing is said on it.
    result.message = trx + (SharesCatAndKeyPort(s.settings) ? ": CAT/Key" : ": CAT") + " Port COM " +
                     std::to_string(s.settings.catPort) + std::string(radiomsg::kPortOpened);
    workers_[slot - 1] = std::move(worker);
    return result;
}

void RadioModule::CloseTrx(int slot) {
    if (!valid(slot) || !workers_[slot - 1]) return;
    // A key/PTT interface on this port lets go of it first.
    keying_->releaseCatLines(slot);
    workers_[slot - 1]->stop();
    workers_[slot - 1].reset();
    // Readings of a closed slot that the main thread has not taken yet are dropped.
    std::lock_guard lock(eventsMutex_);
    // Other events carry slot 0 (see post), so only this slot's readings are removed.
    std::erase_if(events_, [slot](const RadioEvent& e) { return e.reading.slot == slot; });
}

void RadioModule::CloseAll() {
    for (int s = 1; s <= kTrxSlotCount; ++s) CloseTrx(s);
}

bool SharesCatAndKeyPort(const TrxSlotSettings& s) {
    // For example catPort 3, keyPttPort 3 and keyPttType 1 share the port; a keyPttType above 1,
    // or a catPort of 0, never does.
    return s.keyPttType <= 1 && s.catPort >= 1 && s.keyPttPort == s.catPort;
}

LineControl* RadioModule::catKeyLines(int slot) {
    // A Hamlib slot never hands out lines, even when its ports match.
    if (!running(slot) || !SharesCatAndKeyPort(setups_[slot - 1].settings) || setups_[slot - 1].hamlibModel != 0) return nullptr;
    return workers_[slot - 1]->catLines();
}

bool RadioModule::running(int slot) const { return valid(slot) && workers_[slot - 1] != nullptr; }

void RadioModule::TrxCommand(TrxCommandKind kind, int slot, int mode, bool applyAfskOffset, std::int64_t hz) {
    if (running(slot)) workers_[slot - 1]->command(kind, mode, applyAfskOffset, hz);
}

void RadioModule::TrxReadFrequency(int slot) {
    if (running(slot)) workers_[slot - 1]->readFrequency();
}

std::int64_t RadioModule::TrxFrequency(int slot) const { return running(slot) ? workers_[slot - 1]->frequency() : 0; }

std::int64_t RadioModule::TrxBandOffset(int band, int slot, int windowBand) const {
    if (!valid(slot)) return 0;
    // An invalid slot has no offset; band 17 is replaced by the window's band before the lookup.
    return TransverterOffsetHz(setups_[slot - 1].settings.transverters, band == 17 ? windowBand : band);
}

void RadioModule::poll() {
    // Cycles 0→1, 1→2 … 5→1, so each slot gets one tick in five. A tick for a closed slot does
    // nothing.
    pollCounter_ = pollCounter_ % kTrxSlotCount + 1;
    TrxCommand(TrxCommandKind::Status, pollCounter_, ModeIndex(Mode::Ssb), false, 0);
}

void RadioModule::post(RadioEvent event) {
    // Slot 0 marks events that are not readings, so CloseTrx's filter never drops them.
    if (event.kind != RadioEvent::Reading) event.reading.slot = 0;
    std::function<void()> wake;
    {
        std::lock_guard lock(eventsMutex_);
        events_.push_back(std::move(event));
        // The wake function is copied under the lock and called outside it, so a wake that calls
        // take() or setWake() cannot deadlock on eventsMutex_.
        wake = wake_;
    }
    if (wake) wake();
}

std::vector<RadioEvent> RadioModule::take() {
    std::lock_guard lock(eventsMutex_);
    std::vector<RadioEvent> out;
    // Swapping hands over the whole queue and leaves it empty for the workers.
    out.swap(events_);
    return out;
}

}  // namespace orvane
