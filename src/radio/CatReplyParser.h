// The bytes a radio sends, taken one at a time and turned into what they say: a reading of
// frequency and mode, a part of one (frequency or mode alone), an acknowledgement, a refusal, or
// a block the FT-767's two-stage read waits for. Replies that fail their checks say nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "radio/TrxModels.h"

namespace orvane {

struct CatReply {
    enum Kind : std::uint8_t {
        Reading,        // frequency and mode
        FrequencyOnly,  // the mode is not in this reply
        ModeOnly,       // the frequency is not in this reply
        Acknowledged,   // the radio took a set (ICOM "FB", Argonaut "G")
        Refused,        // ICOM "FA"
        Block,          // an FT-767 stage: the slot decides what it holds
        Garbled,        // a binary block that failed its checks
    };
    Kind kind = Reading;
    std::int64_t hz = 0;             // the radio's frequency, without transverter offset
    int mode = 1;                    // program mode
    std::int16_t icomFilter = -1;    // 1..3 when an ICOM mode reply carried one
    std::int8_t narrow = -1;         // FT-840/900: 1 narrow, 0 wide, -1 not in this reply
    std::string bytes;               // as received, for the trace
};

class CatReplyParser {
public:
    static constexpr std::size_t kBufferSize = 2048;

    CatReplyParser(const TrxModel& model, std::uint8_t civAddress) : model_(model), civAddress_(civAddress) {}

    // The length of the reply the last request asks for (binary and fixed-length replies).
    void expect(std::size_t length) { expected_ = length; }
    std::size_t expected() const { return expected_; }
    std::size_t count() const { return buffer_.size(); }
    void clear() { buffer_.clear(); }
    std::string_view pending() const { return buffer_; }

    std::optional<CatReply> feed(unsigned char byte);

private:
    std::optional<CatReply> complete();
    std::optional<CatReply> icomFrame();
    std::optional<CatReply> textLine();

    const TrxModel& model_;
    std::uint8_t civAddress_;
    std::size_t expected_ = 0;
    std::string buffer_;
};

// The reading of a whole Yaesu classic, 817-family or Kenwood status reply, by the model's
// layout; nothing when it fails its checks.
std::optional<CatReply> InterpretStatusBlock(const TrxModel& model, std::string_view block);
// The frequency and mode of the FT-767's 86-byte block.
CatReply InterpretFt767Block(std::string_view block);
// The ICOM mode byte as a program mode (values above 7 count as 4).
int IcomProgramMode(std::uint8_t civMode);

}  // namespace orvane
