/*
 * Drives one transceiver over CAT. Commands become bytes through the Build functions and writer_,
 * and received bytes go through parser_ into replies that update current_, the band and the heard
 * bits. A set records lastSent_ and pending_, reports the new frequency at once and hides the next
 * reading. Later replies are checked against pending_, and the set is resent up to three times.
 * Tune start switches to CW on the current frequency and tune end restores the saved mode and
 * frequency, with other commands dropped in between; the CatFamily::Yaesu767 status is read in two
 * stages and alternate passes.
 */
#include "radio/TrxSlot.h"

#include "base/Bands.h"
#include "base/Modes.h"

namespace orvane {

namespace {
// A radio that keeps answering with another frequency (a step it cannot tune, a band it does
// not have) gets the set this often, not forever.
constexpr int kMaxResends = 3;
// timeoutCount_ is reset only here, so echo suppression is cleared on every seventh timeout; a set
// whose reading never comes cannot hide later readings for long.
constexpr int kTimeoutsBeforeClearingEcho = 7;
constexpr int kRtty = ModeIndex(Mode::Rtty);
}  // namespace

// Returns the first table entry for the band, converted from kHz to Hz: 28000 gives 28,000,000. No
// entry, or a band outside 0 to kUnknownBand - 1, gives 0.
std::int64_t TransverterOffsetHz(const TransverterTable& table, int band) {
    if (band < 0 || band >= kUnknownBand) return 0;
    for (const TransverterOffset& t : table)
        if (t.band == band) return static_cast<std::int64_t>(t.offsetKHz) * 1000;
    return 0;
}

TrxSlot::TrxSlot(TrxSlotConfig config, CatWriter& writer, Report report, Trace trace)
    : config_(config), model_(TrxModelOf(config.model)), writer_(writer), report_(std::move(report)),
      trace_(std::move(trace)), parser_(model_, config.civAddress) {}

void TrxSlot::trace(const std::string& text) const {
    if (trace_) trace_("TRX " + std::to_string(config_.slot) + text);
}

std::int64_t TrxSlot::offsetHz() const { return TransverterOffsetHz(config_.transverters, currentBand_); }

// A snapshot of what the command builders need. The address goes out as 0 for models that report
// changes on their own.
CatModeContext TrxSlot::context(int band) const {
    CatModeContext c;
    c.band = band;
    c.afsk = config_.afsk;
    c.otherModeByteUsb = config_.otherModeByteUsb;
    c.narrow = narrow_;
    c.previous817Mode = previous817Mode_;
    c.civAddress = model_.icomTransceive ? 0 : config_.civAddress;
    c.filters = config_.filters;
    return c;
}

void TrxSlot::send(std::string bytes) {
    if (bytes.empty()) return;
    // A failed write is only traced; the state set before send stays as if the bytes had gone out.
    if (!writer_.write(bytes)) trace(" - Send failed !!!");
}

void TrxSlot::command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) {
    // Families without CAT ignore every command, tune commands included.
    if (model_.family == CatFamily::None) return;
    bool tuneStage = false;
    if (kind == TrxCommandKind::TuneEnd) {
        // A tune end without a matching tune start is ignored.
        if (!tuning_) return;
        tuning_ = false;
        kind = TrxCommandKind::Set;
        mode = saved_.mode;
        hz = saved_.hz;
        applyAfskOffset = false;
        tuneStage = true;
    } else if (tuning_) {
        // While tuning, everything but TuneEnd is dropped, polls included, so nothing moves the
        // radio off CW.
        return;
    } else if (kind == TrxCommandKind::TuneStart) {
        // If the radio is already in CW there is no tune stage and nothing is saved, so the
        // following TuneEnd finds tuning_ false.
        if (current_.mode == ModeIndex(Mode::Cw)) return;
        saved_ = current_;
        tuning_ = true;
        kind = TrxCommandKind::Set;
        mode = ModeIndex(Mode::Cw);
        hz = current_.hz;
        applyAfskOffset = false;
        tuneStage = true;
    }
    switch (kind) {
    case TrxCommandKind::Status: status(); return;
    case TrxCommandKind::ModeOnly: modeStage(mode); return;
    default: break;
    }
    std::int64_t dial = hz;
    // RTTY sent as audio shifts the dial. With AfskUsb and an offsetHz of 2125, 14,080,000 becomes
    // 14,077,875; the other AFSK setting adds the offset instead.
    if (applyAfskOffset && mode == kRtty && config_.afsk.txMode != AfskSettings::Fsk)
        dial += config_.afsk.txMode == AfskSettings::AfskUsb ? -config_.afsk.offsetHz : config_.afsk.offsetHz;
    // A new command starts its own count of resends.
    resends_ = 0;
    set(mode, dial, tuneStage);
}

bool TrxSlot::sameMode(int mode, int lastMode) const {
    if (mode == lastMode) return true;
    // RTTY over AFSK runs in the radio's packet or SSB mode, so a radio last set to that mode
    // counts as already in RTTY.
    if (mode != kRtty || config_.afsk.txMode == AfskSettings::Fsk) return false;
    return lastMode == (config_.afsk.asPacket ? ModeIndex(Mode::Pkt) : ModeIndex(Mode::Ssb));
}

void TrxSlot::set(int mode, std::int64_t dial, bool tuneStage) {
    // An identical set is skipped unless a two-stage status read is in progress.
    if (dial == lastSent_.hz && sameMode(mode, lastSent_.mode) && ft767_ == Ft767::Idle) return;
    const int band = BandOfFrequency(dial);
    const std::int64_t offset = TransverterOffsetHz(config_.transverters, band);
    // With a 116000 kHz entry for the band, a dial of 144,200,000 goes to the radio as 28,200,000.
    // A dial that is not above the offset goes out unchanged.
    const std::int64_t radioHz = dial > offset ? dial - offset : dial;
    const CatModeContext c = context(band);
    std::string bytes;
    // While tuning an ICOM radio stays on its frequency: only the mode changes.
    if (tuneStage && model_.family == CatFamily::Icom) {
        bytes = BuildModeCommand(model_, mode, c, false);
    } else {
        std::optional<std::string> built = BuildSetCommand(model_, mode, radioHz, c);
        if (!built) {
            // Refused: the radio stays where it is and so does everything we know about it.
            trace(" - Set refused: " + std::to_string(radioHz) + " Hz");
            return;
        }
        bytes = std::move(*built);
    }
    // State changes only from here on, once the bytes exist.
    currentBand_ = band;
    // Kept for the next context(), whose mode byte may depend on it.
    if (model_.family == CatFamily::Yaesu817) previous817Mode_ = Yaesu817ModeByte(model_, CatModeOf(mode, c.afsk), c);
    trace(" - Set Mode+Freq " + std::to_string(mode) + " " + std::to_string(dial) + " : " + HexBytes(bytes));
    current_ = {dial, mode};
    modeKnown_ = true;
    // The window that asked hears at once where the radio goes; the radio's own next reading,
    // which may still show the old frequency, is not shown.
    if (!tuning_ && report_) report_({config_.slot, dial, mode});
    echoSuppression_ = true;
    // pending_ is what the following replies are checked against; lastSent_ lets the next
    // identical set be skipped.
    pending_ = {dial, mode};
    lastSent_ = {dial, mode};
    send(std::move(bytes));
}

void TrxSlot::modeStage(int mode) {
    // A mode command that belongs to a frequency read passes readingChain_ once. The flag is then
    // cleared so later mode stages do not pass it.
    std::string bytes = BuildModeCommand(model_, mode, context(currentBand_), readingChain_);
    readingChain_ = false;
    send(std::move(bytes));
}

void TrxSlot::status() {
    // A poll sent while a reply is half received would mix two replies.
    if (parser_.count() > 0) {
        trace(" - Send Status skipped: Rcv. buffer incomplete");
        return;
    }
    std::string bytes;
    if (model_.family == CatFamily::Yaesu767) {
        if (ft767_ != Ft767::Idle) return;
        // The first stage is five bytes with the current pass in the fourth, and it is answered by
        // a five-byte block.
        bytes = std::string(3, '\0') + static_cast<char>(ft767Pass_) + '\0';
        ft767_ = Ft767::First;
        parser_.expect(5);
    } else {
        bytes = BuildStatusRequest(model_, toggle_, config_.civAddress);
        // For these families toggle_ flips, so the next poll builds its request with the other
        // value.
        if (model_.family == CatFamily::Argonaut || model_.family == CatFamily::Orion ||
            (model_.family == CatFamily::Icom && !model_.icomTransceive))
            toggle_ = !toggle_;
    }
    if (bytes.empty()) return;
    trace(" - Sent Status Request : " + HexBytes(bytes));
    send(std::move(bytes));
}

void TrxSlot::readFrequency() {
    // Only models that report on their own get this. The frequency reply then chains a mode stage
    // and is reported even if unchanged.
    if (model_.family != CatFamily::Icom || !model_.icomTransceive) return;
    readingChain_ = true;
    forceReport_ = true;
    send(IcomReadFrequencyCommand(0));
}

void TrxSlot::receive(std::string_view bytes) {
    // One chunk can complete several replies; each is handled as soon as its last byte arrives.
    for (unsigned char b : bytes)
        if (std::optional<CatReply> reply = parser_.feed(b)) handle(*reply);
}

void TrxSlot::timeout() {
    // Partial bytes are dropped, and any two-stage read restarts from its first stage and pass 0.
    trace(" - Receive timeout: " + HexBytes(parser_.pending()));
    parser_.clear();
    ft767_ = Ft767::Idle;
    ft767Pass_ = 0;
    if (++timeoutCount_ >= kTimeoutsBeforeClearingEcho) {
        timeoutCount_ = 0;
        echoSuppression_ = false;
    }
}

void TrxSlot::handle(const CatReply& r) {
    if (model_.family == CatFamily::Icom) {
        trace(" - ICOM data block received: " + HexBytes(r.bytes));
        switch (r.kind) {
        case CatReply::FrequencyOnly: {
            // A zero frequency stays 0 rather than becoming the offset. The offset comes from the
            // band of the last set, not from the frequency received.
            const std::int64_t hz = r.hz != 0 ? r.hz + offsetHz() : 0;
            trace(" - ICOM frequency received: " + std::to_string(hz));
            // The mode stays what the radio last said (or was told): a frequency report alone
            // must not undo a mode the operator changed on the radio.
            current_.hz = hz;
            // In heard_, value 1 marks a heard frequency, 2 a heard mode and 3 both.
            heard_ |= 1;
            // Sets of this family are not resent when a reading differs.
            afterReply(false);
            if (readingChain_) modeStage(current_.mode);
            return;
        }
        case CatReply::ModeOnly:
            if (r.icomFilter > 0) {
                const int shift = IcomFilterShift(CatModeOf(r.mode, config_.afsk));
                // Each mode has two filter bits at its shift. With shift 2 and filter 3, bits 2
                // and 3 both become 1.
                config_.filters = static_cast<std::uint8_t>((config_.filters & ~(3 << shift)) | (r.icomFilter << shift));
            }
            trace(" - ICOM mode received: " + std::string(kModes[r.mode].display) + "bw " + std::to_string(r.icomFilter));
            current_.mode = r.mode;
            heard_ |= 2;
            modeKnown_ = true;
            afterReply(false);
            return;
        case CatReply::Acknowledged:
            // An acknowledged set is followed by the mode command from lastSent_. This happens
            // once, because pending_ is cleared first.
            if (pending_.hz != 0) {
                pending_ = {};
                modeStage(lastSent_.mode);
            }
            return;
        case CatReply::Refused:
            if (pending_.hz != 0) trace(" - ICOM set refused");
            pending_ = {};
            return;
        default: return;
        }
    }
    trace(" - Data block received: " + HexBytes(r.bytes));
    switch (r.kind) {
    case CatReply::Block:
        // Stage one has been answered, so this asks for the 86-byte block.
        if (ft767_ == Ft767::First) {
            ft767_ = Ft767::Second;
            parser_.expect(86);
            send(std::string(4, '\0') + '\x0B');
            return;
        }
        if (ft767_ != Ft767::Second) return;
        ft767_ = Ft767::Idle;
        parser_.expect(5);
        // Blocks of pass 1 are discarded. A pass 0 block is interpreted and at once followed by a
        // pass 1 request, so full reads alternate between used and dropped.
        if (ft767Pass_ == 1) {
            ft767Pass_ = 0;
            return;
        }
        ft767Pass_ = 1;
        // The interpreted block goes through the non-frame cases below like any other reply.
        handle(InterpretFt767Block(r.bytes));
        status();
        return;
    case CatReply::Garbled:
        // A block that failed its checks says nothing: reporting frequency 0 would throw the
        // entry to the unknown band.
        return;
    case CatReply::Acknowledged:
        if (pending_.hz != 0) {
            pending_ = {};
            modeStage(lastSent_.mode);
            // Also hides the reading that answers the mode command.
            echoSuppression_ = true;
        }
        return;
    case CatReply::Reading:
        current_ = {r.hz + offsetHz(), r.mode};
        // A narrow value below 0 leaves the last known setting.
        if (r.narrow >= 0) narrow_ = r.narrow == 1;
        heard_ |= 3;
        modeKnown_ = true;
        break;
    case CatReply::FrequencyOnly:
        current_.hz = r.hz + offsetHz();
        heard_ |= 1;
        break;
    case CatReply::ModeOnly:
        current_.mode = r.mode;
        heard_ |= 2;
        modeKnown_ = true;
        break;
    default: return;
    }
    // Readings of these families also judge the pending set.
    afterReply(true);
}

void TrxSlot::afterReply(bool judgePending) {
    // The first reading after a set is not shown, whatever it says: it may still show where the
    // radio was. Any reading ends the suppression, so a turn of the dial right after is shown.
    const bool suppressed = echoSuppression_;
    echoSuppression_ = false;
    // Reports compare with lastSent_, not with the last report, so a reading equal to the set is
    // not reported; forceReport_ overrides this once.
    if (!suppressed && !tuning_ && current_.hz != 0 && modeKnown_ &&
        (current_.hz != lastSent_.hz || current_.mode != lastSent_.mode || forceReport_)) {
        forceReport_ = false;
        if (report_) report_({config_.slot, current_.hz, current_.mode});
    }
    if (!judgePending || pending_.hz == 0) return;
    // Example: three mismatching readings resend with resends_ at 1, 2 and 3. The fourth clears
    // pending_ and gives up.
    if (current_.hz != pending_.hz && resends_ < kMaxResends) {
        // The radio did not follow: forget what was sent and send it again.
        ++resends_;
        const Values again = pending_;
        // Cleared so that set()'s duplicate check does not skip the resend.
        lastSent_ = {};
        set(again.mode, again.hz, false);
    } else {
        pending_ = {};
        resends_ = 0;
    }
}

}  // namespace orvane
