/*
 * Keys CW and voice messages on the keying slot: it owns the WinKey table, the program's keyer and
 * the message sender, and routes the program's keying through one set of key and PTT lines wrapped
 * by monitored_, which adds MOX and the sidetone. Whatever touches monitored_, the keyer's lines
 * or bandLines_ takes cwLock_, the lock it shares with keyer_ and sender_. Their callbacks only
 * post() events, which the main thread collects with take(). Changing the keying slot first
 * detaches and closes the old lines, then opens the new ones, and reopens the band-data port last
 * because it may be the same parallel port.
 */
#include "radio/KeyingModule.h"

#include <algorithm>
#include <utility>

#include "radio/CwSpeedTable.h"

namespace orvane {

// winKeys_ reads services_.slotPort after the move, which works only because services_ is declared
// before winKeys_; the keyer and sender share cwLock_, which is also declared earlier.
KeyingModule::KeyingModule(KeyingServices services)
    : services_(std::move(services)),
      winKeys_({services_.slotPort,
                [this](int, int report) { post({KeyingEvent::Report, report, {}}); },
                [this](int entry) { sender_.onWinKeyEcho(entry); },
                services_.trace}),
      keyer_(cwLock_, [this] { post({KeyingEvent::Ended, 0, {}}); }),
      sender_(cwLock_, keyer_, {[this](const std::string& m) { post({KeyingEvent::Ended, 0, m}); }}) {
    {
        std::lock_guard lock(cwLock_);
        // The keyer keys through monitored_, so MOX and the sidetone act on all program keying;
        // until openKeyLines runs, monitored_ has no lines.
        keyer_.setLines(&monitored_);
    }
    // Pushes the defaults to the WinKey table, the sender and the sidetone; no paddle-swap command
    // goes out, since the settings equal themselves.
    setSettings(settings_);
}

KeyingModule::~KeyingModule() { CloseAll(); }

void KeyingModule::setWake(std::function<void()> wake) {
    std::lock_guard lock(eventsMutex_);
    wake_ = std::move(wake);
}

// wake is copied under the lock and called outside it, so a wake that calls take() at once does
// not block on eventsMutex_.
void KeyingModule::post(KeyingEvent event) {
    std::function<void()> wake;
    {
        std::lock_guard lock(eventsMutex_);
        events_.push_back(std::move(event));
        wake = wake_;
    }
    if (wake) wake();
}

std::vector<KeyingEvent> KeyingModule::take() {
    std::lock_guard lock(eventsMutex_);
    // Hands over the whole queue and leaves it empty in one step under the lock.
    return std::exchange(events_, {});
}

KeyingTiming KeyingModule::timing() const {
    KeyingTiming t;
    t.speedIndex = settings_.speedIndex;
    t.weightPercent = settings_.weightPercent;
    t.charGap = settings_.charGap;
    t.blankGap = settings_.blankGap;
    t.pttLeadTens = settings_.pttLeadTens;
    return t;
}

void KeyingModule::setSettings(const KeyerSettings& settings) {
    // Compared before settings_ is overwritten; the swap command then goes out only on a real
    // change.
    const bool swapChanged = settings.paddleSwap != settings_.paddleSwap;
    settings_ = settings;
    WinKeySettings w;
    w.paddleSwap = settings.paddleSwap;
    w.useSpeedPot = settings.useSpeedPot;
    w.monitor = settings.monitor;
    w.pttLeadTens = settings.pttLeadTens;
    w.charGap = settings.charGap;
    w.blankGap = settings.blankGap;
    w.speedWpm = kCwSpeedTable[settings.speedIndex].wpm;
    winKeys_.setSettings(w);
    if (swapChanged) winKeys_.WinKeyBroadcast(14, settings.paddleSwap ? 1 : 0);
    sender_.setTiming(timing());
    sender_.setCutNumbers({settings.cutNine, settings.cutZero, settings.cutOne});
    applySidetone();
}

WinKeyOpenResult KeyingModule::OpenWinKey(int slot) {
    // When the opened keyer serves the keying slot, the sender keys through it from now on, and
    // the sound card's sidetone goes off because the keyer has its own.
    WinKeyOpenResult r = winKeys_.OpenWinKey(slot);
    if (slot == keyingSlot_) {
        applySenderTarget();
        applySidetone();
    }
    return r;
}

void KeyingModule::CloseWinKey(int slot) {
    // The sender stops and lets go of the keyer before the table closes it; afterwards the sound
    // card's sidetone may come back on.
    if (slot == keyingSlot_) {
        sender_.abort();
        sender_.setWinKey(nullptr, 0, 0);
    }
    winKeys_.CloseWinKey(slot);
    if (slot == keyingSlot_) applySidetone();
}

void KeyingModule::applySenderTarget() {
    WinKeyer* k = winKeys_.keyerOf(keyingSlot_);
    // Without slotPort the type is 2, which openKeyLines treats as having no key or PTT lines.
    const int type = services_.slotPort ? services_.slotPort(keyingSlot_).keyPttType : 2;
    sender_.setWinKey(k, winKeys_.entryOf(keyingSlot_), type);
}

std::string KeyingModule::setKeyingSlot(int slot) {
    // Sending stops and monitored_ drops its lines under cwLock_ before lines_ is destroyed, so
    // the keyer thread never keys through a freed object.
    sender_.abort();
    voice_.abort();
    {
        std::lock_guard lock(cwLock_);
        monitored_.setLines(nullptr);
    }
    lines_.reset();
    parallelLines_ = nullptr;
    bandDataBand_ = -1;
    keyPort_.close();
    parallelPort_.close();
    keyingLpt_ = 0;
    keysThroughCat_ = false;
    // The band-data port may be the one the new slot keys on: closed first, opened after.
    closeBandPort();
    keyingSlot_ = slot;
    applySenderTarget();
    applySidetone();
    const std::string lines = openKeyLines(slot);
    const std::string band = openBandPort();
    // Both ports are always tried; when both fail, the key-line warning is the one returned.
    return lines.empty() ? band : lines;
}

std::string KeyingModule::openKeyLines(int slot) {
    if (!services_.slotPort) return {};
    const WinKeySlotPort sp = services_.slotPort(slot);
    // Types above 1 open no lines here. Key ports above 15 are parallel: keyPort 17 gives LPT 1,
    // while keyPort 16 gives 0, which fails the lpt < 1 test without an open being tried.
    if (sp.keyPttType > 1 || sp.keyPort <= 0) return {};
    if (sp.keyPort > 15) {
        const int lpt = sp.keyPort - 16;
        const std::string device = services_.parallelDevice ? services_.parallelDevice(lpt) : ParallelDeviceOfLptPort(lpt);
        std::string error;
        if (lpt < 1 || !parallelPort_.open(device, error)) {
            if (services_.trace) services_.trace("LPT " + std::to_string(lpt) + " " + device + ": " + error);
            return std::string(keyingmsg::kNoLptDriver);
        }
        auto lines = std::make_unique<ParallelKeyLines>(parallelPort_, slot, static_cast<std::uint8_t>(sp.keyPttType));
        // The raw pointer is taken before ownership moves into lines_; SetBandData writes band
        // data through it.
        parallelLines_ = lines.get();
        keyingLpt_ = lpt;
        lines_ = std::move(lines);
        // Key and PTT are set up before monitored_ takes the lines, so the keyer sees them first
        // in that state.
        std::lock_guard lock(cwLock_);
        lines_->setKey(false);
        lines_->setPtt(false);
        monitored_.setLines(lines_.get());
        return {};
    }
    const LineLevels levels = services_.slotLevels ? services_.slotLevels(slot) : LineLevels{};
    const LineLevels used{static_cast<std::uint8_t>(sp.keyPttType), levels.keyActive, levels.pttActive};
    // "CAT/Key": the CAT connection holds the port; its DTR and RTS key.
    if (LineControl* cat = services_.catLines ? services_.catLines(slot) : nullptr) {
        // Recorded so that releaseCatLines can let go of the lines before the CAT connection
        // closes.
        keysThroughCat_ = true;
        lines_ = std::make_unique<SerialKeyLines>(*cat, used);
    } else {
        SerialParameters p;
        p.flags = 0;  // both lines low until keyed
        std::string error;
        // On failure lines_ stays empty and monitored_ keeps no lines, so program keying has
        // nothing to switch.
        if (!keyPort_.open(sp.device, p, error)) return "Warning: Key/PTT COM port " + std::to_string(sp.keyPort) + ": " + error;
        lines_ = std::make_unique<SerialKeyLines>(keyPort_, used);
    }
    std::lock_guard lock(cwLock_);
    lines_->setKey(false);
    lines_->setPtt(false);
    monitored_.setLines(lines_.get());
    return {};
}

void KeyingModule::CloseAll() {
    // The same teardown as setKeyingSlot, and every keyer closes too; keyingSlot_ keeps its value.
    sender_.abort();
    voice_.abort();
    sender_.setWinKey(nullptr, 0, 0);
    winKeys_.CloseAll();
    {
        std::lock_guard lock(cwLock_);
        monitored_.setLines(nullptr);
    }
    lines_.reset();
    parallelLines_ = nullptr;
    keyPort_.close();
    parallelPort_.close();
    keyingLpt_ = 0;
    keysThroughCat_ = false;
    closeBandPort();
}

void KeyingModule::releaseCatLines(int slot) {
    // Only the keying slot's CAT lines are let go; no port is closed here, because the CAT
    // connection owns it.
    if (!keysThroughCat_ || slot != keyingSlot_) return;
    sender_.abort();
    voice_.abort();
    {
        std::lock_guard lock(cwLock_);
        monitored_.setLines(nullptr);
    }
    lines_.reset();
    keysThroughCat_ = false;
}

void KeyingModule::closeBandPort() {
    {
        // SetBandData reads bandLines_ under cwLock_; the port closes only after no lines object
        // refers to it.
        std::lock_guard lock(cwLock_);
        bandLines_.reset();
    }
    bandPort_.close();
}

std::string KeyingModule::openBandPort() {
    closeBandPort();
    // After any reopen bandDataBand() reads -1 until the next SetBandData reaches a port.
    bandDataBand_ = -1;
    // The keying slot's own parallel port carries the band data in its register already.
    if (bandDataLpt_ < 1 || bandDataLpt_ == keyingLpt_) return {};
    const std::string device =
        services_.parallelDevice ? services_.parallelDevice(bandDataLpt_) : ParallelDeviceOfLptPort(bandDataLpt_);
    std::string error;
    if (!bandPort_.open(device, error)) {
        if (services_.trace) services_.trace("LPT " + std::to_string(bandDataLpt_) + " " + device + ": " + error);
        return std::string(keyingmsg::kNoLptDriver);
    }
    std::lock_guard lock(cwLock_);
    // No key or PTT bits: only the band data goes out on this port.
    bandLines_ = std::make_unique<ParallelKeyLines>(bandPort_, 1, 2);
    return {};
}

std::string KeyingModule::setBandDataPort(int lpt) {
    // Anything outside 0..4 means none (7 gives 0); an unchanged port returns empty without
    // reopening.
    if (lpt < 0 || lpt > 4) lpt = 0;
    if (lpt == bandDataLpt_) return {};
    bandDataLpt_ = lpt;
    return openBandPort();
}

void KeyingModule::tick() {
    // Each tick broadcasts to the keyers and polls the voice sender; a finished voice message is
    // reported as Ended, like a CW one.
    winKeys_.WinKeyBroadcast(0, 0);
    if (voice_.poll()) post({KeyingEvent::Ended, 0, {}});
}

void KeyingModule::setSendMode(SendMode mode) {
    if (mode == sendMode_) return;
    // Sending and tuning stop before the switch, so nothing started in the old mode goes on in the
    // new one.
    AbortSending();
    if (tuning_) tune(false);
    sendMode_ = mode;
}

void KeyingModule::setMacros(MacroTable table) {
    macros_ = table;
    sender_.setMacros(std::move(table));
}

PlacedMessage KeyingModule::SendMessage(const std::string& text, bool insert) {
    // Refused for want of MOX, the message is placed but not sent: nothing to repeat.
    if (!sendingAllowed()) f1Repeat_ = false;
    // The text is placed even when sending is refused; sendBuffer then returns early.
    const PlacedMessage placed = PlaceMessage(buffer_, text, sendMode_, insert);
    sendBuffer();
    return placed;
}

void KeyingModule::sendBuffer() {
    // Tuning ends before the MOX check, so even a refused send drops the carrier.
    if (tuning_) tune(false);
    // The "~" files are for this message only, whatever its mode.
    const bool tilde = std::exchange(preferTilde_, false);
    if (!sendingAllowed()) return;
    // Text of the digital modes is the digital engine's: never keyed as CW.
    if (sendMode_ == SendMode::Digital || sendMode_ == SendMode::None) return;
    if (sendMode_ == SendMode::Cw) {
        sender_.start(sendableText());
        return;
    }
    // The whole buffer is one play on the sound card; what it cannot say ends the sending
    // with the reason, as a failed CW sending does.
    const std::string problem = voice_.start(buffer_.text, &macros_, tilde);
    if (!problem.empty()) post({KeyingEvent::Ended, 0, problem});
}

std::string KeyingModule::sendableText() const {
    // The cursor is clipped to the text: "CQ TEST" with cursor 3 gives "CQ ", and cursor 99 gives
    // the whole text.
    if (!untilCursor_) return buffer_.text;
    return buffer_.text.substr(0, std::min(buffer_.cursor, buffer_.text.size()));
}

void KeyingModule::bufferChanged() { sender_.setText(sendableText()); }

void KeyingModule::setSendUntilCursor(bool on) {
    untilCursor_ = on;
    if (sender_.sending()) bufferChanged();
}

void KeyingModule::AbortSending() {
    f1Repeat_ = false;
    sender_.abort();
    voice_.abort();
}

// Only F1 with slot 1 keying sets the repeat; any other key or slot clears it.
void KeyingModule::noteFunctionKey(int functionKey) { f1Repeat_ = functionKey == 1 && keyingSlot_ == 1; }

// keyer_.playing() covers steps still being keyed after the sender is done.
bool KeyingModule::sending() const { return sender_.sending() || keyer_.playing() || voice_.sending(); }

bool KeyingModule::pressKey(SendingKey key, bool inWorkWindow) {
    // Tune and Carrier are handled before tuning is ended, so Alt+F12 can switch tuning off and
    // Ctrl+F12 can keep it on.
    if (key == SendingKey::Tune) {
        tune(!tuning_);
        return true;
    }
    if (key == SendingKey::Carrier) {
        // Only CW has a carrier to give; elsewhere the key does nothing (it is no F12).
        if (sendMode_ == SendMode::Cw) tune(true);
        return true;
    }
    // Ctrl or Alt pressed on the way to Ctrl+F12 or Alt+F12 must not end the carrier.
    if (key == SendingKey::Modifier) return false;
    const bool wasTuning = tuning_;
    if (tuning_) tune(false);
    switch (key) {
    case SendingKey::Typing: f1Repeat_ = false; return false;
    case SendingKey::SpeedUp:
    // Steps past either end of the table are ignored by setSpeedIndex, but the key still counts as
    // used.
    case SendingKey::SpeedDown: setSpeedIndex(speedIndex() + (key == SendingKey::SpeedUp ? 1 : -1)); return true;
    case SendingKey::SendUntilCursor: setSendUntilCursor(!untilCursor_); return true;
    case SendingKey::Escape:
        // In a work window Escape is used up only when it ended tuning; otherwise the window
        // handles it.
        if (inWorkWindow) return wasTuning;
        AbortSending();
        return true;
    case SendingKey::FreeText: return true;
    case SendingKey::Up:
    case SendingKey::Down: return !inWorkWindow;
    case SendingKey::Modifier:
    case SendingKey::Other:
    case SendingKey::Tune:
    case SendingKey::Carrier: break;
    }
    // Other keys are never used up, though they have already ended tuning.
    return false;
}

void KeyingModule::setSpeedIndex(int index) {
    // Only the speed goes to the sender and, as words per minute, to every keyer; other settings
    // are not resent.
    if (index < 0 || index >= kCwSpeedCount) return;
    settings_.speedIndex = static_cast<std::uint8_t>(index);
    sender_.setTiming(timing());
    winKeys_.WinKeyBroadcast(2, kCwSpeedTable[static_cast<std::size_t>(index)].wpm);
}

void KeyingModule::setMonitor(bool on) {
    settings_.monitor = on;
    winKeys_.WinKeyBroadcast(9, on ? 1 : 0);
    applySidetone();
}

void KeyingModule::setSidetoneOut(AudioOut* out) {
    if (out == toneOut_) return;
    // The tone is taken from monitored_ under cwLock_ before stopTone, so the keyer thread stops
    // using the old output first.
    if (toneOut_ && toneOn_) {
        {
            std::lock_guard lock(cwLock_);
            monitored_.setTone(nullptr);
        }
        toneOut_->stopTone();
        toneOn_ = false;
    }
    toneOut_ = out;
    applySidetone();
}

void KeyingModule::setSidetonePitch(int hz) {
    // Zero or negative pitches fall back to the default: -5 gives 800 Hz.
    hz = hz > 0 ? hz : kDefaultCwPitchHz;
    if (hz == tonePitchHz_) return;
    tonePitchHz_ = hz;
    // A tone already sounding takes the new pitch at its next start.
    if (toneOn_) {
        {
            std::lock_guard lock(cwLock_);
            monitored_.setTone(nullptr);
        }
        toneOut_->stopTone();
        toneOn_ = false;
        applySidetone();
    }
}

void KeyingModule::applySidetone() {
    // Acts only on a change between want and toneOn_, so repeated calls neither restart nor stop
    // the tone twice.
    const bool want = toneOut_ && settings_.monitor && !winKeys_.keyerOf(keyingSlot_);
    if (want == toneOn_) return;
    if (!want) {
        {
            std::lock_guard lock(cwLock_);
            monitored_.setTone(nullptr);
        }
        toneOut_->stopTone();
        toneOn_ = false;
        return;
    }
    std::string error;
    // On failure toneOn_ stays false, so the next applySidetone tries again.
    if (!toneOut_->startTone(tonePitchHz_, error)) {
        post({KeyingEvent::Warning, 0, error});
        return;
    }
    toneOn_ = true;
    std::lock_guard lock(cwLock_);
    monitored_.setTone(toneOut_);
}

void KeyingModule::setMox(bool on) {
    std::lock_guard lock(cwLock_);
    monitored_.setMox(on);
}

void KeyingModule::SetBandData(int band, bool zeroForBand9) {
    std::lock_guard lock(cwLock_);
    // A band port of its own wins; otherwise the keying slot's parallel lines are used when no
    // band port is set or it is that same LPT. If LPT 2 is set but failed to open, nothing is
    // written.
    ParallelKeyLines* target = bandLines_ ? bandLines_.get() : bandDataLpt_ == 0 || bandDataLpt_ == keyingLpt_ ? parallelLines_ : nullptr;
    if (!target) return;
    target->setBandData(band, zeroForBand9);
    // Updated only when some port took the band.
    bandDataBand_ = band;
}

void KeyingModule::KeyLine(bool on) {
    std::lock_guard lock(cwLock_);
    // Goes through the keyer's lines, that is monitored_, so MOX and the sidetone act here too.
    if (keyer_.lines()) keyer_.lines()->setKey(on);
}

void KeyingModule::PttLine(bool on) {
    std::lock_guard lock(cwLock_);
    if (keyer_.lines()) keyer_.lines()->setPtt(on);
}

void KeyingModule::tune(bool on) {
    // Starting to tune stops any message first, since both key the same lines.
    if (on) {
        sender_.abort();
        voice_.abort();
    }
    tuning_ = on;
    // A phone transmitter gives no carrier: it tunes in CW, and goes back once the key is up.
    if (on && sendMode_ == SendMode::Voice && services_.tuneTransceiver) {
        services_.tuneTransceiver(keyingSlot_, true);
        tuneTransceiver_ = true;
    }
    if (winKeys_.keyerOf(keyingSlot_)) {
        // On goes only to the keying slot's keyer; off is broadcast, so any keyer still keying is
        // released.
        if (on) winKeys_.WinKeyCommand(0x0B, 1, keyingSlot_);
        else winKeys_.WinKeyBroadcast(0x0B, 0);
    } else {
        std::lock_guard lock(cwLock_);
        if (keyer_.lines()) {
            // PTT is switched before the key in both directions.
            keyer_.lines()->setPtt(on);
            keyer_.lines()->setKey(on);
        }
    }
    if (!on && std::exchange(tuneTransceiver_, false) && services_.tuneTransceiver)
        services_.tuneTransceiver(keyingSlot_, false);
}

KeyerReportEffect KeyingModule::WinKeyReport(int report) {
    KeyerReportEffect e;
    if (report == kWinKeyBreakInOff) {
        // The keyer boxes are enabled only when a keyer serves the keying slot.
        e.enableKeyerBoxes = winKeys_.keyerOf(keyingSlot_) != nullptr;
    } else if (report == kWinKeyBreakInOn || report == kWinKeyEchoTimeout) {
        if (sender_.sending()) {
            sender_.abort();
            e.aborted = true;
        }
        f1Repeat_ = false;
    } else if (report >= 8 && report <= 39) {
        // The pot is ignored while "+" or "*" is in force and for the speed already set; only
        // speeds the table holds are taken.
        const int current = kCwSpeedTable[settings_.speedIndex].wpm;
        const int index = CwSpeedIndexOf(report);
        if (report != current && index >= 0 && !(sender_.sending() && sender_.weighting() != 0)) {
            setSpeedIndex(index);
            e.selectSpeed = index;
        }
    }
    return e;
}

}  // namespace orvane
