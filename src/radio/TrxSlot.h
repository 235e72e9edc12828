// What one TRX slot knows about its radio and how it talks to it: the commands it builds and
// writes, the replies it reads, the set that waits for the radio's confirmation, the reading
// after a set that is not shown, tuning, the FT-767's two-stage read, and the AFSK and
// transverter arithmetic. One thread drives a slot (its worker); it is tested with a fake port.
//
// Frequencies are kept as dial values: after the AFSK offset, before the transverter offset, in
// 64-bit hertz, so that a set is confirmed by the reply of the radio it went to and 10 GHz
// through a transverter is exact.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "radio/CatCommands.h"
#include "radio/CatReplyParser.h"
#include "radio/TrxModels.h"

namespace orvane {

enum class TrxCommandKind : std::uint8_t { Set = 0, Status = 1, ModeOnly = 2, TuneStart = 3, TuneEnd = 4 };

struct TransverterOffset {
    std::uint8_t band = 17;  // 17: unused
    std::int32_t offsetKHz = 0;
    bool operator==(const TransverterOffset&) const = default;
};
inline constexpr int kTransverterCount = 6;
using TransverterTable = std::array<TransverterOffset, kTransverterCount>;

// The offset of the first entry for the band, in hertz; 0 when none names it.
std::int64_t TransverterOffsetHz(const TransverterTable& table, int band);

struct TrxSlotConfig {
    int slot = 1;
    std::uint8_t model = 0;
    std::uint8_t civAddress = 0;
    std::uint8_t filters = 0;
    TransverterTable transverters{};
    AfskSettings afsk;
    bool otherModeByteUsb = false;
};

// A frequency (dial value with the transverter offset) and mode the radio is on.
struct TrxReading {
    int slot = 0;
    std::int64_t hz = 0;
    int mode = 1;
    bool operator==(const TrxReading&) const = default;
};

class CatWriter {
public:
    virtual ~CatWriter() = default;
    virtual bool write(std::string_view bytes) = 0;
};

class TrxSlot {
public:
    using Report = std::function<void(const TrxReading&)>;
    using Trace = std::function<void(const std::string&)>;

    TrxSlot(TrxSlotConfig config, CatWriter& writer, Report report, Trace trace = {});

    // The request of a work window, the housekeeping's poll or the Send window's tune box.
    void command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz);
    // ICOM with transceive: ask for the frequency, then the mode, and report even if unchanged.
    void readFrequency();
    void receive(std::string_view bytes);
    // No byte for the receive timeout (300 ms).
    void timeout();

    const TrxSlotConfig& config() const { return config_; }
    std::int64_t currentFrequency() const { return current_.hz; }
    int currentMode() const { return current_.mode; }
    std::int64_t pendingFrequency() const { return pending_.hz; }
    bool echoSuppressed() const { return echoSuppression_; }
    bool tuning() const { return tuning_; }
    int timeoutCount() const { return timeoutCount_; }
    int currentBand() const { return currentBand_; }
    std::uint8_t filters() const { return config_.filters; }
    bool replyIncomplete() const { return parser_.count() > 0; }
    // What the radio itself said since clearHeard(): bit 0 a frequency, bit 1 a mode.
    int heard() const { return heard_; }
    void clearHeard() { heard_ = 0; }

private:
    struct Values {
        std::int64_t hz = 0;
        int mode = 1;
    };
    enum class Ft767 : std::uint8_t { Idle, First, Second };

    void send(std::string bytes);
    void status();
    void set(int mode, std::int64_t dialHz, bool tuneStage);
    void modeStage(int mode);
    bool sameMode(int mode, int lastMode) const;
    void handle(const CatReply& reply);
    // ICOM sets are confirmed by the radio's acknowledgement, the others by the next status.
    void afterReply(bool judgePending);
    std::int64_t offsetHz() const;
    CatModeContext context(int band) const;
    void trace(const std::string& text) const;

    TrxSlotConfig config_;
    const TrxModel& model_;
    CatWriter& writer_;
    Report report_;
    Trace trace_;
    CatReplyParser parser_;

    Values current_;
    Values lastSent_;
    Values pending_;  // hz 0: nothing pending
    Values saved_;    // before tuning
    int currentBand_ = 17;
    bool toggle_ = false;
    bool readingChain_ = false;
    bool forceReport_ = false;
    bool echoSuppression_ = false;
    bool tuning_ = false;
    bool narrow_ = false;
    int timeoutCount_ = 0;
    int resends_ = 0;
    int heard_ = 0;
    // The radio's mode is known (read, or set by us): until then a frequency read alone is not
    // shown, so that a radio asked for frequency and mode apart does not show SSB for a moment.
    bool modeKnown_ = false;
    std::uint8_t previous817Mode_ = 1;
    Ft767 ft767_ = Ft767::Idle;
    int ft767Pass_ = 0;
};

}  // namespace orvane
