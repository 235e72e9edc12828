// The transceiver models a TRX slot can name: their texts in the station settings and how each
// speaks CAT. A model is a const descriptor over a protocol family; its quirks are data here,
// never tests of the model number inside the family code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane {

enum class CatFamily : std::uint8_t {
    None,          // no CAT (model 0, and 20 which only holds DTR and RTS high)
    YaesuClassic,  // four parameter bytes, then the opcode; binary status blocks
    Yaesu817,      // opcode last, frequency BCD most significant first, 5-byte status
    Yaesu767,      // status only, read in two stages and two passes
    Kenwood,       // ";"-terminated text, "IF;" status
    Jrc245,        // CR-terminated text, one status line
    Jrc135,        // CR-terminated text, a frequency line and a mode line
    Argonaut,      // "*A" binary frequency, "*M" mode after the radio's "G"
    Orion,         // "*A" binary frequency, "*RMM" mode
    Icom,          // CI-V frames
};

// How a Yaesu classic status block holds frequency and mode.
enum class YaesuLayout : std::uint8_t { Ft1000mp, Ft890, Ft990, Ft1000d, Ft840, Ft920, Ft757, Ft100 };

// Which of the mode tables a reply's mode byte is read with.
enum class YaesuModeTable : std::uint8_t { A, B, C, D };

struct TrxModel {
    std::uint8_t index;
    std::string_view text;
    CatFamily family;
    std::size_t replyLength = 0;       // length of a status reply; 0: replies not read
    std::int64_t maxHz = 0;            // sets above this are refused; 0: no limit
    // Yaesu classic
    YaesuLayout layout = YaesuLayout::Ft1000mp;
    std::uint8_t statusParameter = 0;  // 4th byte of the status request "00 00 00 p 10"
    bool cwIs03 = false;               // the CW mode byte is 03 instead of 02
    bool noModeByte = false;           // the mode command carries 00 (the radio has none)
    bool modeSelectFirst = false;      // "00 00 00 00 05" goes before the mode command
    std::uint8_t modeCap = 0xFF;       // mode bytes above it become modeCapTo
    std::uint8_t modeCapTo = 0;
    bool narrowCw = false;             // byte 2 becomes 3 while the radio reports narrow
    // Yaesu 817 family
    bool catOnPrefix = false;          // "00 00 00 00 00" in front of every command
    std::int16_t fskModeByte = -1;     // mode byte for RTTY by FSK; -1: the previous one stays
    // Kenwood
    std::uint8_t kenwoodDigits = 11;   // digits of "FA"
    bool kenwoodVfoDigit = false;      // "MD0" + mode: the mode command names the main VFO
    // ICOM
    bool icomTransceive = false;       // the radio reports every change on its own
};

inline constexpr int kTrxModelCount = 21;
inline constexpr int kTrxSlotCount = 5;
inline constexpr std::uint8_t kDtrRtsOnlyModel = 20;
inline constexpr std::uint8_t kIcomAddressedModel = 18;

const TrxModel& TrxModelOf(int index);  // an index outside the table gives model 0
std::string_view TrxModelText(int index);

}  // namespace orvane
