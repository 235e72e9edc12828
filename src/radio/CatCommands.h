// The bytes of the CAT commands each model is sent: set frequency and mode, the second stage that
// sets the mode, and the status requests. Pure functions of the model, the request and the mode
// context; a refusal (a frequency the model cannot take) is no command at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "radio/TrxModels.h"

namespace orvane {

// How RTTY is sent: by FSK, or by AFSK on LSB or USB (then as SSB or as packet on the radio).
struct AfskSettings {
    enum TxMode : std::uint8_t { AfskLsb, AfskUsb, Fsk };
    TxMode txMode = Fsk;
    bool asPacket = false;
    std::int32_t offsetHz = 0;
    bool operator==(const AfskSettings&) const = default;
};

// The column of the mode tables a program mode falls in.
enum class CatMode : std::uint8_t { Cw, Ssb, RttyFsk, RttyAfsk, Am, Fm, Other };
CatMode CatModeOf(int programMode, const AfskSettings& afsk);

// What besides frequency and mode decides the bytes.
struct CatModeContext {
    int band = 17;                    // band of the dial frequency: above 2 SSB is USB
    AfskSettings afsk;
    bool otherModeByteUsb = false;    // Yaesu classic: modes outside the table as 01 instead of 0A
    bool narrow = false;              // the FT-840/900 reported a narrow filter
    std::uint8_t previous817Mode = 1; // mode byte of the previous 817-family command
    std::uint8_t civAddress = 0;      // the radio's CI-V address (00 for the transceive model)
    std::uint8_t filters = 0;         // four 2-bit CI-V filter numbers
};

std::uint8_t YaesuModeByte(const TrxModel& model, CatMode mode, const CatModeContext& c);
std::uint8_t Yaesu817ModeByte(const TrxModel& model, CatMode mode, const CatModeContext& c);
char KenwoodModeDigit(CatMode mode, const CatModeContext& c);
char JrcModeDigit(CatMode mode, const CatModeContext& c);
char ArgonautModeDigit(CatMode mode, const CatModeContext& c);
char OrionModeDigit(CatMode mode, const CatModeContext& c);
std::uint8_t IcomModeByte(CatMode mode, const CatModeContext& c);
// The filter number for the mode's group (bits 0-1 CW, 2-3 SSB and AFSK, 4-5 RTTY, 6-7 AM and
// FM); 0 counts as 2.
std::uint8_t IcomFilter(CatMode mode, std::uint8_t filters);
int IcomFilterShift(CatMode mode);

// The set command (kind 0) for the radio's frequency; nothing when the model refuses it. For the
// ICOM and Argonaut models it sets the frequency only; their mode follows as the second stage.
std::optional<std::string> BuildSetCommand(const TrxModel& model, int programMode, std::int64_t radioHz,
                                           const CatModeContext& c);
// The second stage (kind 2): the mode of ICOM and Ten-Tec radios; in the ICOM reading chain the
// request for the mode instead.
std::string BuildModeCommand(const TrxModel& model, int programMode, const CatModeContext& c, bool readingChain);
// The status request (kind 1); toggle picks one of the two alternating queries.
std::string BuildStatusRequest(const TrxModel& model, bool toggle, std::uint8_t civAddress);
// The ICOM read-frequency request.
std::string IcomReadFrequencyCommand(std::uint8_t civAddress);

// "00 25 40 01 0A": bytes in hexadecimal for the traces.
std::string HexBytes(std::string_view bytes);

}  // namespace orvane
