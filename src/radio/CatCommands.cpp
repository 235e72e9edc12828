/*
 * Turns the program's mode and a frequency in hertz into the byte strings a transceiver's CAT port
 * takes, with one encoding per CatFamily of the TrxModel. CatModeOf first maps the program mode to
 * a CatMode, and a per-family function gives the mode byte or digit. BuildSetCommand,
 * BuildModeCommand and BuildStatusRequest then put that value, with the frequency, into the
 * family's frame. Families with no such form get nullopt or an empty string, and HexBytes renders
 * any result for display.
 */
#include "radio/CatCommands.h"

#include <cstdio>

#include "base/Modes.h"

namespace orvane {

namespace {

// Sideband choice by band index: an index above 2 that is not 17 counts as upper.
bool Usb(const CatModeContext& c) { return c.band > 2 && c.band != 17; }
// AFSK goes on the upper sideband only when its transmit mode is AfskUsb; otherwise it goes on the
// lower.
bool AfskUsb(const CatModeContext& c) { return c.afsk.txMode == AfskSettings::AfskUsb; }

// Each value becomes one char, so zero bytes are kept inside the string.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Two decimal digits in one byte, the higher in the upper nibble.
char Bcd(std::int64_t twoDigits) { return static_cast<char>(((twoDigits / 10) << 4) | (twoDigits % 10)); }

// `count` BCD bytes of value, least significant byte first.
std::string BcdLittle(std::int64_t value, int count) {
    std::string out;
    // Example: 1402500 with count 4 gives the bytes 00 25 40 01; digits beyond 2*count are
    // dropped.
    for (int i = 0; i < count; ++i, value /= 100) out += Bcd(value % 100);
    return out;
}

std::string BcdBig(std::int64_t value, int count) {
    // Same bytes with the most significant first: 1402500 gives 01 40 25 00.
    std::string little = BcdLittle(value, count);
    return std::string(little.rbegin(), little.rend());
}

std::string Digits(std::int64_t value, int count) {
    char buf[32];
    // Zero-padded to at least count digits; longer values keep all their digits.
    std::snprintf(buf, sizeof buf, "%0*lld", count, static_cast<long long>(value));
    return buf;
}

std::string Big32(std::int64_t value) {
    // Only the low 32 bits are sent, most significant byte first.
    const auto v = static_cast<std::uint32_t>(value);
    return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>(v & 0xFF)});
}

std::string IcomFrame(std::uint8_t address, std::string body) {
    return Bytes({0xFE, 0xFE, address, 0xE0}) + body + static_cast<char>(0xFD);
}

}  // namespace

CatMode CatModeOf(int programMode, const AfskSettings& afsk) {
    // RTTY splits by the AFSK transmit mode: Fsk gives RttyFsk and any other gives RttyAfsk;
    // unlisted modes give Other.
    switch (static_cast<Mode>(programMode)) {
    case Mode::Cw: return CatMode::Cw;
    case Mode::Ssb: return CatMode::Ssb;
    case Mode::Rtty: return afsk.txMode == AfskSettings::Fsk ? CatMode::RttyFsk : CatMode::RttyAfsk;
    case Mode::Am: return CatMode::Am;
    case Mode::Fm: return CatMode::Fm;
    default: return CatMode::Other;
    }
}

std::uint8_t YaesuModeByte(const TrxModel& model, CatMode mode, const CatModeContext& c) {
    std::uint8_t y = 0;
    switch (mode) {
    case CatMode::Cw: y = model.cwIs03 ? 0x03 : 0x02; break;
    case CatMode::Ssb: y = Usb(c) ? 0x01 : 0x00; break;
    case CatMode::RttyFsk: y = 0x08; break;
    case CatMode::RttyAfsk: y = c.afsk.asPacket ? 0x0A : AfskUsb(c) ? 0x01 : 0x00; break;
    case CatMode::Am: y = 0x04; break;
    case CatMode::Fm: y = 0x06; break;
    case CatMode::Other: y = c.otherModeByteUsb ? 0x01 : 0x0A; break;
    }
    // The cap is applied before the narrow check, so a capped value that lands on 0x02 can still
    // become 0x03.
    if (y > model.modeCap) y = model.modeCapTo;
    if (model.narrowCw && c.narrow && y == 0x02) y = 0x03;
    return y;
}

std::uint8_t Yaesu817ModeByte(const TrxModel& model, CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return 0x02;
    case CatMode::Ssb: return Usb(c) ? 0x01 : 0x00;
    // When the model has no fixed FSK byte (a negative value), the mode the radio reported before
    // is sent back unchanged.
    case CatMode::RttyFsk: return model.fskModeByte >= 0 ? static_cast<std::uint8_t>(model.fskModeByte) : c.previous817Mode;
    case CatMode::RttyAfsk: return AfskUsb(c) ? 0x01 : 0x00;
    case CatMode::Am: return 0x04;
    case CatMode::Fm: return 0x08;
    case CatMode::Other: return 0x01;
    }
    return 0x01;
}

char KenwoodModeDigit(CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return '3';
    case CatMode::Ssb: return Usb(c) ? '2' : '1';
    case CatMode::RttyFsk: return '6';
    case CatMode::RttyAfsk: return AfskUsb(c) ? '2' : '1';
    case CatMode::Am: return '5';
    case CatMode::Fm: return '4';
    case CatMode::Other: return '3';
    }
    return '3';
}

char JrcModeDigit(CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return '1';
    case CatMode::Ssb: return Usb(c) ? '2' : '3';
    case CatMode::RttyFsk: return '0';
    case CatMode::RttyAfsk: return AfskUsb(c) ? '2' : '3';
    case CatMode::Am: return '4';
    case CatMode::Fm: return '5';
    case CatMode::Other: return '1';
    }
    return '1';
}

char ArgonautModeDigit(CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return '3';
    case CatMode::Ssb: return Usb(c) ? '1' : '2';
    case CatMode::RttyFsk:  // the Argonaut has no FSK: as by AFSK
    case CatMode::RttyAfsk: return AfskUsb(c) ? '1' : '2';
    case CatMode::Am: return '0';
    case CatMode::Fm: return '4';
    case CatMode::Other: return '1';
    }
    return '1';
}

char OrionModeDigit(CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return '2';
    case CatMode::Ssb: return Usb(c) ? '0' : '1';
    case CatMode::RttyFsk: return '6';
    case CatMode::RttyAfsk: return AfskUsb(c) ? '0' : '1';
    case CatMode::Am: return '4';
    case CatMode::Fm: return '5';
    case CatMode::Other: return '0';
    }
    return '0';
}

std::uint8_t IcomModeByte(CatMode mode, const CatModeContext& c) {
    switch (mode) {
    case CatMode::Cw: return 0x03;
    case CatMode::Ssb: return Usb(c) ? 0x01 : 0x00;
    case CatMode::RttyFsk: return 0x04;
    case CatMode::RttyAfsk: return AfskUsb(c) ? 0x01 : 0x00;
    case CatMode::Am: return 0x02;
    case CatMode::Fm: return 0x05;
    case CatMode::Other: return 0x01;
    }
    return 0x01;
}

int IcomFilterShift(CatMode mode) {
    switch (mode) {
    case CatMode::Cw: return 0;
    case CatMode::RttyFsk: return 4;
    case CatMode::Am:
    case CatMode::Fm: return 6;
    default: return 2;
    }
}

std::uint8_t IcomFilter(CatMode mode, std::uint8_t filters) {
    // Two bits per mode group are taken from filters, and a zero there means 2. Example: filters
    // 0x24 gives 1 for SSB (shift 2), 2 for FSK (shift 4), and 2 for CW, whose bits are 0.
    const std::uint8_t f = (filters >> IcomFilterShift(mode)) & 3;
    return f == 0 ? 2 : f;
}

std::optional<std::string> BuildSetCommand(const TrxModel& model, int programMode, std::int64_t radioHz,
                                           const CatModeContext& c) {
    // A zero or negative frequency, or one above a nonzero maxHz, gives no command; a maxHz of 0
    // sets no limit.
    if (radioHz <= 0 || (model.maxHz > 0 && radioHz > model.maxHz)) return std::nullopt;
    const CatMode mode = CatModeOf(programMode, c.afsk);
    switch (model.family) {
    case CatFamily::None:
    case CatFamily::Yaesu767: return std::nullopt;
    case CatFamily::YaesuClassic: {
        std::string out;
        // Models with modeSelectFirst get an extra frame ahead of the mode frame.
        if (model.modeSelectFirst) out += Bytes({0, 0, 0, 0, 0x05});
        out += Bytes({0, 0, 0, model.noModeByte ? 0 : YaesuModeByte(model, mode, c), 0x0C});
        // The frequency is sent in tens of hertz: 14025000 Hz becomes 1402500, packed as 00 25 40
        // 01 and followed by the end byte.
        out += BcdLittle(radioHz / 10, 4) + static_cast<char>(0x0A);
        return out;
    }
    case CatFamily::Yaesu817: {
        // catOnPrefix models get a frame of five zero bytes first; the frequency follows the mode
        // frame in tens of hertz, high byte first.
        std::string catOn = model.catOnPrefix ? Bytes({0, 0, 0, 0, 0}) : std::string();
        return catOn + Bytes({Yaesu817ModeByte(model, mode, c), 0, 0, 0, 0x07}) + BcdBig(radioHz / 10, 4) +
               static_cast<char>(0x01);
    }
    case CatFamily::Kenwood: {
        if (radioHz >= 100'000'000'000LL) return std::nullopt;  // 11 digits
        // kenwoodVfoDigit adds a 0 after MD; the frequency is in hertz, zero-padded to
        // kenwoodDigits.
        std::string md = model.kenwoodVfoDigit ? "MD0" : "MD";
        return md + KenwoodModeDigit(mode, c) + ";FA" + Digits(radioHz, model.kenwoodDigits) + ";";
    }
    case CatFamily::Jrc245:
        return std::string("H1\rD") + JrcModeDigit(mode, c) + "\rF" + Digits(radioHz, 8) + "A\rH0\r";
    case CatFamily::Jrc135: {
        const char j = JrcModeDigit(mode, c);
        // Nine hertz digits are cut to the first eight, which is tens of hertz below 1 GHz:
        // 14025000 gives "01402500". The mode is set both before and after the frequency.
        return std::string("H1\rD") + j + "\rF" + Digits(radioHz, 9).substr(0, 8) + "\rD" + j + "\rH0\rH0\r";
    }
    case CatFamily::Argonaut: return "*A" + Big32(radioHz) + "\r";
    // The Orion never acknowledges a set: its mode follows at once.
    case CatFamily::Orion: return "*A" + Big32(radioHz) + "\r" + BuildModeCommand(model, programMode, c, false);
    case CatFamily::Icom:
        if (radioHz > 9'999'999'999LL) return std::nullopt;
        // Five BCD bytes hold ten digits of hertz, which is why the limit is 9,999,999,999.
        return IcomFrame(c.civAddress, static_cast<char>(0x05) + BcdLittle(radioHz, 5));
    }
    return std::nullopt;
}

std::string BuildModeCommand(const TrxModel& model, int programMode, const CatModeContext& c, bool readingChain) {
    const CatMode mode = CatModeOf(programMode, c.afsk);
    switch (model.family) {
    case CatFamily::Argonaut: {
        const char t = ArgonautModeDigit(mode, c);
        return std::string("*M") + t + t + "\r";
    }
    case CatFamily::Orion: return std::string("*RMM") + OrionModeDigit(mode, c) + "\r";
    case CatFamily::Icom:
        // In a reading chain only the one-byte command 0x04 is framed, the same byte
        // BuildStatusRequest sends on toggle, with no mode or filter.
        if (readingChain) return IcomFrame(c.civAddress, Bytes({0x04}));
        return IcomFrame(c.civAddress, Bytes({0x06, IcomModeByte(mode, c), IcomFilter(mode, c.filters)}));
    // Other families have no separate mode command and get an empty string.
    default: return {};
    }
}

std::string BuildStatusRequest(const TrxModel& model, bool toggle, std::uint8_t civAddress) {
    switch (model.family) {
    case CatFamily::YaesuClassic: return Bytes({0, 0, 0, model.statusParameter, 0x10});
    case CatFamily::Yaesu817: return (model.catOnPrefix ? Bytes({0, 0, 0, 0, 0}) : std::string()) + Bytes({0, 0, 0, 0, 0x03});
    case CatFamily::Kenwood: return "IF;";
    case CatFamily::Jrc245: return "I\r";
    case CatFamily::Jrc135: return "I1\rI0\r";
    // toggle picks one of two queries, so alternating calls read both.
    case CatFamily::Argonaut: return toggle ? "?M\r" : "?A\r";
    case CatFamily::Orion: return toggle ? "?RMM\r" : "?A\r";
    case CatFamily::Icom:
        // In transceive mode no poll is built, and the request is empty.
        if (model.icomTransceive) return {};
        return IcomFrame(civAddress, Bytes({toggle ? 0x04 : 0x03}));
    default: return {};
    }
}

std::string IcomReadFrequencyCommand(std::uint8_t civAddress) { return IcomFrame(civAddress, Bytes({0x03})); }

std::string HexBytes(std::string_view bytes) {
    std::string out;
    char buf[8];
    for (unsigned char b : bytes) {
        // Upper-case hex pairs separated by single spaces: the bytes FE and 05 give "FE 05".
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

}  // namespace orvane
