/*
 * Turns radio replies into readings of frequency and mode. CatReplyParser::feed gathers bytes one
 * at a time and picks the framing by the model's family: ICOM frames run from a FE FE preamble to
 * FD, and JRC-135, Argonaut and Orion text is framed by its first byte or a CR. Every other
 * family's block is complete at a fixed length, or at expect()'s length for the FT-767. Whole
 * fixed blocks go to InterpretStatusBlock, which decodes them by layout. The buffer is emptied
 * after every decoded or rejected reply, so each reply starts from an empty buffer.
 */
#include "radio/CatReplyParser.h"

#include <array>

namespace orvane {

namespace {

// Mode tables: index -> program mode (0 CW, 1 SSB, 2 RTTY, 3 AM, 4 FM, 7 PKT).
constexpr std::array<int, 8> kTableA{1, 1, 0, 3, 4, 2, 7, 1};
constexpr std::array<int, 8> kTableB{1, 0, 3, 4, 2, 2, 2, 2};
constexpr std::array<int, 8> kTableC{1, 1, 0, 0, 3, 4, 0, 0};
constexpr std::array<int, 8> kTableD{1, 1, 0, 0, 3, 0, 4, 4};
constexpr std::array<int, 10> kKenwood{0, 1, 1, 0, 4, 3, 2, 0, 0, 2};
constexpr std::array<int, 6> kJrc{2, 0, 1, 1, 3, 4};
constexpr std::array<int, 5> kArgonaut{3, 1, 1, 0, 4};
constexpr std::array<int, 7> kOrion{1, 1, 0, 0, 3, 4, 2};
constexpr std::array<int, 8> kIcom{1, 1, 3, 0, 2, 4, 4, 0};

// Byte n (from 1) of a block.
unsigned B(std::string_view b, std::size_t n) { return static_cast<unsigned char>(b[n - 1]); }

// Reads count bytes from byte number from (1-based) as one big-endian number: bytes 00 36 EE 80
// give 3,600,000.
std::int64_t Be(std::string_view b, std::size_t from, std::size_t count) {
    std::int64_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v = (v << 8) | B(b, from + i);
    return v;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits of a text field; -1 when one is no digit.
std::int64_t Decimal(std::string_view text) {
    if (text.empty()) return -1;
    std::int64_t v = 0;
    for (char c : text) {
        if (!IsDigit(c)) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// BCD bytes, most significant first; -1 on a nibble above 9.
std::int64_t BcdBig(std::string_view bytes) {
    std::int64_t v = 0;
    for (unsigned char c : bytes) {
        if ((c >> 4) > 9 || (c & 15) > 9) return -1;
        v = v * 100 + (c >> 4) * 10 + (c & 15);
    }
    return v;
}

std::int64_t BcdLittle(std::string_view bytes) { return BcdBig(std::string(bytes.rbegin(), bytes.rend())); }

// Only the low three bits of the byte pick the entry, so any byte stays inside the eight-entry
// tables.
int TableMode(YaesuModeTable table, unsigned byte) {
    switch (table) {
    case YaesuModeTable::A: return kTableA[byte & 7];
    case YaesuModeTable::B: return kTableB[byte & 7];
    case YaesuModeTable::C: return kTableC[byte & 7];
    case YaesuModeTable::D: return kTableD[byte & 7];
    }
    return 1;
}

CatReply Make(CatReply::Kind kind, std::int64_t hz, int mode, std::string_view bytes) {
    CatReply r;
    r.kind = kind;
    r.hz = hz;
    r.mode = mode;
    r.bytes = bytes;
    return r;
}

// A zero or negative frequency, including the 0 that a failed BCD decode is turned into, becomes
// Garbled with mode 1 instead of a reading.
std::optional<CatReply> Binary(std::int64_t hz, int mode, std::string_view block) {
    if (hz <= 0) return Make(CatReply::Garbled, 0, 1, block);
    return Make(CatReply::Reading, hz, mode, block);
}

}  // namespace

int IcomProgramMode(std::uint8_t civMode) { return kIcom[civMode > 7 ? 4 : civMode]; }

std::optional<CatReply> InterpretStatusBlock(const TrxModel& model, std::string_view b) {
    // A block shorter than the layout needs is not read at all, which keeps every fixed byte index
    // below inside the block.
    if (b.size() < model.replyLength || model.replyLength == 0) return std::nullopt;
    switch (model.family) {
    case CatFamily::YaesuClassic:
        switch (model.layout) {
        // Four big-endian bytes from byte 2, divided by 16 and then times 10: 3,600,000 / 16 * 10
        // = 2,250,000 Hz.
        case YaesuLayout::Ft1000mp: return Binary(Be(b, 2, 4) / 16 * 10, TableMode(YaesuModeTable::A, B(b, 8)), b);
        // The FT-890's current display: the memory channel number, then its record (band,
        // three frequency bytes, clarifier, mode).
        case YaesuLayout::Ft890: return Binary(Be(b, 3, 3) * 10, TableMode(YaesuModeTable::A, B(b, 8)), b);
        // The FT-990's and FT-1000D's operating record: band, three frequency bytes, status,
        // clarifier, mode.
        case YaesuLayout::Ft990:
        case YaesuLayout::Ft1000d: return Binary(Be(b, 2, 3) * 10, TableMode(YaesuModeTable::A, B(b, 8)), b);
        // The FT-840 keeps its mode in byte 7, and bit 7 of byte 9 is the narrow filter flag;
        // Binary always returns a value, so r can be dereferenced.
        case YaesuLayout::Ft840: {
            auto r = Binary(Be(b, 2, 3) * 10, TableMode(YaesuModeTable::A, B(b, 7)), b);
            r->narrow = (B(b, 9) & 0x80) ? 1 : 0;
            return r;
        }
        // Four big-endian bytes already counted in Hz, with the mode in table B.
        case YaesuLayout::Ft920: return Binary(Be(b, 2, 4), TableMode(YaesuModeTable::B, B(b, 8)), b);
        case YaesuLayout::Ft757: {
            // Seven BCD digits from the 10 MHz digit (low nibble of byte 14) down to 10 Hz.
            const unsigned top = B(b, 14) & 15;
            // Bytes 13, 12 and 11 in that order give the six lower digits; for example top 1 and
            // rest 405,000 give 1,405,000 * 10 = 14,050,000 Hz.
            const std::int64_t rest = BcdBig(std::string{b[12], b[11], b[10]});
            if (top > 9 || rest < 0) return Make(CatReply::Garbled, 0, 1, b);
            return Binary((top * 1'000'000 + rest) * 10, TableMode(YaesuModeTable::C, B(b, 10)), b);
        }
        case YaesuLayout::Ft100:
            // The top two bits are masked off and the count scaled by 5/4: 11,200,000 becomes
            // 14,000,000 Hz.
            return Binary((Be(b, 2, 4) & 0x3FFF'FFFF) * 5 / 4, TableMode(YaesuModeTable::D, B(b, 6)), b);
        }
        return std::nullopt;
    case CatFamily::Yaesu817: {
        // Eight BCD digits of 10 Hz: 01 40 74 00 gives 1,407,400 * 10 = 14,074,000 Hz. A bad
        // nibble gives 0, which Binary turns into Garbled.
        const std::int64_t v = BcdBig(b.substr(0, 4));
        const unsigned m = B(b, 5) & 15;
        const int mode = m == 1 ? 1 : (m == 2 || m == 3) ? 0 : m == 4 ? 3 : m == 8 ? 4 : 1;
        return Binary(v < 0 ? 0 : v * 10, mode, b);
    }
    case CatFamily::Kenwood:
        if (b[0] != 'I' || b[1] != 'F') return std::nullopt;
        if (!model.kenwoodVfoDigit) {
            // Eleven digits from offset 2 in Hz ("00014074000" is 14,074,000), accepted from 100
            // kHz to 2 GHz; the mode digit is at offset 29.
            if (!IsDigit(b[29])) return std::nullopt;
            const std::int64_t hz = Decimal(b.substr(2, 11));
            if (hz < 100'000 || hz > 2'000'000'000) return std::nullopt;
            return Make(CatReply::Reading, hz, kKenwood[b[29] - '0'], b);
        } else {
            // The subtraction is unsigned, so a byte below '0' wraps to a large value and fails
            // the check below. Values 10 to 19 pass the check but map to mode 0.
            const unsigned m = B(b, 21) - '0';
            if (m >= 20) return std::nullopt;
            const std::int64_t hz = Decimal(b.substr(5, 8));
            if (hz < 30'000 || hz > 60'000'000) return std::nullopt;
            return Make(CatReply::Reading, hz, m <= 9 ? kKenwood[m] : 0, b);
        }
    case CatFamily::Jrc245: {
        // Offset 3 holds a mode digit from 0 to 5, and eight frequency digits in Hz follow it.
        if (b[0] != 'I' || b[3] < '0' || b[3] > '5') return std::nullopt;
        const std::int64_t hz = Decimal(b.substr(4, 8));
        if (hz < 100'000 || hz > 99'999'999) return std::nullopt;
        return Make(CatReply::Reading, hz, kJrc[b[3] - '0'], b);
    }
    default: return std::nullopt;
    }
}

CatReply InterpretFt767Block(std::string_view b) {
    // Bytes 82 to 85, byte 85 the most significant: eight BCD digits of 10 Hz.
    const std::int64_t v = BcdBig(std::string{b[84], b[83], b[82], b[81]});
    const unsigned m = B(b, 80) & 7;
    const int mode = m == 2 ? 0 : m == 3 ? 3 : m == 4 ? 4 : m == 5 ? 2 : 1;
    return v > 0 ? Make(CatReply::Reading, v * 10, mode, b) : Make(CatReply::Garbled, 0, 1, b);
}

std::optional<CatReply> CatReplyParser::feed(unsigned char byte) {
    // A stream that never completes a reply is dropped after 2048 bytes so the buffer cannot grow
    // without bound.
    if (buffer_.size() >= kBufferSize) buffer_.clear();
    buffer_ += static_cast<char>(byte);
    switch (model_.family) {
    case CatFamily::Icom: return icomFrame();
    case CatFamily::Jrc135:
    case CatFamily::Argonaut:
    case CatFamily::Orion: return textLine();
    case CatFamily::Kenwood:
    case CatFamily::Jrc245:
        // A terminator before the full length: the reply was cut or is no status; start again.
        if ((byte == ';' || byte == '\r') && buffer_.size() < model_.replyLength) {
            buffer_.clear();
            return std::nullopt;
        }
        [[fallthrough]];
    default:
        // The FT-767 takes its length from expect() per request, since its stages differ in size;
        // the others use the model's fixed reply length.
        if (buffer_.size() < (model_.family == CatFamily::Yaesu767 ? expected_ : model_.replyLength)) return std::nullopt;
        return complete();
    // With no CAT family, every byte is thrown away.
    case CatFamily::None: buffer_.clear(); return std::nullopt;
    }
}

std::optional<CatReply> CatReplyParser::complete() {
    // The buffer is cleared after the move, because a moved-from string is left in an unspecified
    // state.
    std::string block = std::move(buffer_);
    buffer_.clear();
    if (model_.family == CatFamily::Yaesu767) return Make(CatReply::Block, 0, 1, block);
    // In step, byte 2 of an FT-1000MP block is below 3. When byte 3 is, the block started one byte
    // late, so keeping bytes 2 onward lets the next byte complete an aligned block.
    if (model_.layout == YaesuLayout::Ft1000mp && model_.family == CatFamily::YaesuClassic && B(block, 2) >= 3) {
        // Out of step: either a block of something else (dropped), or one byte early.
        if (B(block, 3) <= 2) buffer_ = block.substr(1);
        return std::nullopt;
    }
    return InterpretStatusBlock(model_, block);
}

std::optional<CatReply> CatReplyParser::textLine() {
    const std::string& b = buffer_;
    const unsigned char last = static_cast<unsigned char>(b.back());
    auto done = [&](std::optional<CatReply> r) {
        buffer_.clear();
        return r;
    };
    switch (model_.family) {
    case CatFamily::Jrc135:
        // A reply ends at CR or at the model's reply length, whichever comes first.
        if (last != '\r' && b.size() < model_.replyLength) return std::nullopt;
        if (b[0] == 'F' && b.size() > 8) {
            // Eight digits counted in 10 Hz, from 100 kHz to just under 100 MHz: "F01407400" gives
            // 14,074,000 Hz.
            const std::int64_t v = Decimal(b.substr(1, 8));
            if (v >= 10'000 && v <= 9'999'999) return done(Make(CatReply::FrequencyOnly, v * 10, 1, b));
        } else if (b[0] == 'D' && b.size() >= 2 && b[1] >= '0' && b[1] <= '5') {
            return done(Make(CatReply::ModeOnly, 0, kJrc[b[1] - '0'], b));
        }
        return done(std::nullopt);
    case CatFamily::Argonaut:
        // Framed by the first byte: the frequency bytes may hold any value, CR too.
        if (b[0] == 'G') return b.size() < 2 ? std::nullopt : done(Make(CatReply::Acknowledged, 0, 1, b));
        // The four bytes after 'A' hold the frequency in Hz, big-endian.
        if (b[0] == 'A') return b.size() < 6 ? std::nullopt : done(Make(CatReply::FrequencyOnly, Be(b, 2, 4), 1, b));
        if (b[0] == 'M') {
            if (b.size() < 4) return std::nullopt;
            if (b[1] >= '0' && b[1] <= '4') return done(Make(CatReply::ModeOnly, 0, kArgonaut[b[1] - '0'], b));
            return done(std::nullopt);
        }
        return done(std::nullopt);
    case CatFamily::Orion:
        // A first byte other than '@' is dropped at once, so the parser resynchronises on the next
        // '@'.
        if (b[0] != '@') return done(std::nullopt);
        if (b.size() < 2) return std::nullopt;
        if (b[1] == 'A') return b.size() < 7 ? std::nullopt : done(Make(CatReply::FrequencyOnly, Be(b, 3, 4), 1, b));
        if (b[1] == 'R') {
            if (b.size() < 6) return std::nullopt;
            if (b.compare(0, 4, "@RMM") == 0 && b[4] >= '0' && b[4] <= '6')
                return done(Make(CatReply::ModeOnly, 0, kOrion[b[4] - '0'], b));
            return done(std::nullopt);
        }
        // Other '@' replies are collected until their CR and then discarded.
        return last == '\r' ? done(std::nullopt) : std::nullopt;
    default: return done(std::nullopt);
    }
}

std::optional<CatReply> CatReplyParser::icomFrame() {
    std::string& b = buffer_;
    const unsigned char last = static_cast<unsigned char>(b.back());
    // The first two bytes must both be FE; any other byte empties the buffer, so framing restarts
    // at the next preamble.
    if (b.size() <= 2) {
        if (last != 0xFE) b.clear();
        return std::nullopt;
    }
    // A third FE is removed, so a preamble of any length still leaves the buffer at FE FE.
    if (b.size() == 3 && last == 0xFE) {  // a longer preamble
        b.pop_back();
        return std::nullopt;
    }
    // The shortest frame is FE FE, the receiver, the sender, the command and FD.
    if (b.size() < 6 || last != 0xFD) return std::nullopt;
    std::string frame = std::move(b);
    b.clear();
    const unsigned sender = B(frame, 4);
    // Our own commands come back on the bus; the addressed model hears only its radio.
    if (sender == 0xE0) return std::nullopt;
    if (!model_.icomTransceive && sender != civAddress_) return std::nullopt;
    const unsigned command = B(frame, 5);
    if (frame.size() > 9 && (command == 0x00 || command == 0x03)) {
        // Four or five BCD bytes, least significant first; the closing FD is no digit.
        const std::int64_t hz = BcdLittle(std::string_view(frame).substr(5, frame.size() - 6));
        if (hz < 0) return Make(CatReply::Garbled, 0, 1, frame);
        return Make(CatReply::FrequencyOnly, hz, 1, frame);
    }
    if (frame.size() > 6 && (command == 0x01 || command == 0x04)) {
        CatReply r = Make(CatReply::ModeOnly, 0, IcomProgramMode(static_cast<std::uint8_t>(B(frame, 6))), frame);
        if (frame.size() > 7) {
            // A filter byte from 1 to 3 is kept; otherwise icomFilter stays -1.
            const unsigned f = B(frame, 7);
            if (f >= 1 && f <= 3) r.icomFilter = static_cast<std::int16_t>(f);
        }
        r.mode = IcomProgramMode(static_cast<std::uint8_t>(B(frame, 6)));
        return r;
    }
    // Acknowledgement and refusal frames carry no data, so both are exactly six bytes.
    if (frame.size() == 6 && command == 0xFB) return Make(CatReply::Acknowledged, 0, 1, frame);
    if (frame.size() == 6 && command == 0xFA) return Make(CatReply::Refused, 0, 1, frame);
    return std::nullopt;
}

}  // namespace orvane
