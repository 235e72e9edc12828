/*
 * Pretends to be a radio on a pseudo-terminal: a reader thread collects what the program writes to
 * the slave side, cuts it into commands by the framing of the model's family and answers through
 * the master side. Rows added by addRow script replies per exact command and take precedence over
 * the built-in answers, which read or change the simulated frequency and mode in that family's
 * protocol. Every command is recorded for commands(). hz_, mode_, rows_ and the records are shared
 * with the test thread under mutex_.
 */
#include "RadioSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace orvane {

namespace {

// Families group model numbers that share framing and answers; a model not listed maps to None,
// whose input is thrown away.
enum class Family { Classic, Ft817, Ft767, Kenwood, Ft2000, Jrc245, Jrc135, Argonaut, Orion, Icom, None };

Family FamilyOf(int model) {
    switch (model) {
    case 1: case 2: case 3: case 6: case 8: case 12: case 14: case 15: return Family::Classic;
    case 5: case 9: return Family::Ft817;
    case 16: return Family::Ft767;
    case 4: return Family::Kenwood;
    case 17: return Family::Ft2000;
    case 10: return Family::Jrc245;
    case 19: return Family::Jrc135;
    case 11: return Family::Argonaut;
    case 13: return Family::Orion;
    case 7: case 18: return Family::Icom;
    default: return Family::None;
    }
}

// mode_ holds these program mode numbers; each family's branch maps its own radio codes to and
// from them.
constexpr int CW = 0, SSB = 1, RTTY = 2, AM = 3, FM = 4, PKT = 7;

unsigned char U(char c) { return static_cast<unsigned char>(c); }
char C(int v) { return static_cast<char>(v & 0xFF); }

// Two decimal digits per byte, high nibble first: bytes 14 02 give 1402.
std::int64_t BcdOf(std::string_view bytes) {  // most significant first
    std::int64_t v = 0;
    for (char c : bytes) v = v * 100 + (U(c) >> 4) * 10 + (U(c) & 15);
    return v;
}
// Inverse of BcdOf over count bytes: BcdBig(14025000, 5) is 00 14 02 50 00. Digits that don't fit
// in count bytes are lost.
std::string BcdBig(std::int64_t v, int count) {
    std::string out(static_cast<std::size_t>(count), '\0');
    for (int i = count - 1; i >= 0; --i, v /= 100) out[static_cast<std::size_t>(i)] = C(((v % 100) / 10) << 4 | (v % 10));
    return out;
}
// Turns most-significant-first into least-significant-first, the order of Family::Icom frames and
// the classic frequency set: the example above becomes 00 50 02 14 00.
std::string Rev(std::string s) { return std::string(s.rbegin(), s.rend()); }
// The low count bytes of v, big-endian: Be(14025000, 4) is 00 D6 01 28.
std::string Be(std::int64_t v, int count) {
    std::string out;
    for (int i = count - 1; i >= 0; --i) out += C(static_cast<int>(v >> (8 * i)));
    return out;
}
// Zero-padded to at least n digits: Digits(14025000, 11) is "00014025000"; a longer value is not
// cut.
std::string Digits(std::int64_t v, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", n, static_cast<long long>(v));
    return buf;
}
bool Usb(std::int64_t hz) { return hz >= 10'000'000; }

// Yaesu classic mode byte (set command) -> program mode.
int ModeOfYaesuByte(unsigned y) {
    switch (y) {
    case 0: case 1: return SSB;
    case 2: case 3: return CW;
    case 4: case 5: return AM;
    case 6: case 7: return FM;
    case 8: case 9: return RTTY;
    default: return PKT;
    }
}
// Table A index for a program mode (FT-1000MP, FT-890, FT-990, FT-1000D, FT-840).
int TableA(int mode, std::int64_t hz) {
    // SSB, and any mode not listed, splits by Usb: 1 at 14025000, 0 at 7050000.
    switch (mode) {
    case CW: return 2;
    case AM: return 3;
    case FM: return 4;
    case RTTY: return 5;
    case PKT: return 6;
    default: return Usb(hz) ? 1 : 0;
    }
}

}  // namespace

RadioSimulator::RadioSimulator(int model, std::uint8_t civAddress, std::int64_t hz, int mode)
    : model_(model), civ_(civAddress), hz_(hz), mode_(mode) {
    termios raw{};
    // Raw mode keeps the terminal from echoing or translating bytes, so binary frames arrive as
    // sent. If openpty fails, no reader thread starts and nothing is read.
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) return;
    device_ = name;
    thread_ = std::thread([this] { run(); });
}

// Stopping and joining before closing keeps run from polling a closed descriptor.
RadioSimulator::~RadioSimulator() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

// handle scans every row, so with two rows for one command the one added last wins.
void RadioSimulator::addRow(SimulatorRow row) {
    std::lock_guard lock(mutex_);
    rows_.push_back(std::move(row));
}

// In the shown answers only "K2" matters: it switches the Kenwood family's ID and enables the
// extended K2 commands.
void RadioSimulator::actAs(std::string radio) {
    std::lock_guard lock(mutex_);
    radio_ = std::move(radio);
}

void RadioSimulator::turnTo(std::int64_t hz, int mode) {
    {
        std::lock_guard lock(mutex_);
        hz_ = hz;
        mode_ = mode;
    }
    // A radio with transceive on tells the bus at once.
    if (model_ == 7) {
        // Model 7 sends an unasked frame to address 00 with command 00 and the frequency least
        // significant byte first: FE FE 00 civ 00 00 50 02 14 00 FD at 14025000. It is written
        // from the caller's thread, outside mutex_.
        reply(std::string("\xFE\xFE\x00", 3) + C(civ_) + '\0' + Rev(BcdBig(hz, 5)) + '\xFD');
    }
}

std::int64_t RadioSimulator::frequency() const {
    std::lock_guard lock(mutex_);
    return hz_;
}
int RadioSimulator::mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

std::vector<std::string> RadioSimulator::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

// Unlike the destructor it resets both descriptors to -1, so later reply() calls, as from turnTo,
// write nothing and the destructor closes nothing twice.
void RadioSimulator::unplug() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

void RadioSimulator::reply(const std::string& bytes) {
    if (master_ < 0 || bytes.empty()) return;
    [[maybe_unused]] ssize_t n = ::write(master_, bytes.data(), bytes.size());
}

// input_ keeps partial bytes between reads; after each read every complete command is handled
// before polling again. The 20 ms timeout lets stop_ end the loop, and a failed or empty read
// pauses 20 ms instead of spinning.
void RadioSimulator::run() {
    char buf[512];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        input_.append(buf, static_cast<std::size_t>(n));
        for (std::string c = nextCommand(); !c.empty(); c = nextCommand()) handle(c);
    }
}

// Cuts one complete command off the front of input_ by the family's framing, or returns empty so
// the rest waits for more bytes.
std::string RadioSimulator::nextCommand() {
    auto cut = [this](std::size_t n) {
        std::string c = input_.substr(0, n);
        input_.erase(0, n);
        return c;
    };
    switch (FamilyOf(model_)) {
    case Family::Classic:
    case Family::Ft817:
    case Family::Ft767: return input_.size() >= 5 ? cut(5) : std::string();
    case Family::Kenwood:
    case Family::Ft2000: {
        auto end = input_.find(';');
        return end == std::string::npos ? std::string() : cut(end + 1);
    }
    case Family::Argonaut:
    case Family::Orion:
        // Binary frequencies may hold a CR: "*A" without an 'F' after it has a fixed length.
        if (input_.size() >= 2 && input_[0] == '*' && input_[1] == 'A' && (input_.size() < 3 || input_[2] != 'F'))
            return input_.size() >= 7 ? cut(7) : std::string();
        // So may the Argonaut's filter number and split flag.
        if (FamilyOf(model_) == Family::Argonaut && input_.size() >= 2 && input_[0] == '*' && (input_[1] == 'W' || input_[1] == 'O'))
            return input_.size() >= 4 ? cut(4) : std::string();
        // Any other command of these two families is text up to CR, as for Jrc245 and Jrc135.
        [[fallthrough]];
    case Family::Jrc245:
    case Family::Jrc135: {
        auto end = input_.find('\r');
        return end == std::string::npos ? std::string() : cut(end + 1);
    }
    case Family::Icom: {
        // Bytes before the first FE FE are dropped, and with none all input goes; a frame runs
        // through its first FD, so a partial frame waits.
        auto start = input_.find("\xFE\xFE");
        if (start == std::string::npos) {
            input_.clear();
            return {};
        }
        input_.erase(0, start);
        auto end = input_.find('\xFD');
        return end == std::string::npos ? std::string() : cut(end + 1);
    }
    case Family::None: input_.clear(); return {};
    }
    return {};
}

void RadioSimulator::handle(const std::string& command) {
    std::vector<std::string> pieces;
    {
        // The command is recorded and rows looked up under the lock, but replies are written after
        // it is released, so the pauses between pieces don't block the test's calls.
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
        for (const SimulatorRow& r : rows_)
            if (r.command == command) pieces = r.reply;
    }
    if (silent_) return;
    // A scripted reply replaces answer() entirely, so hz_ and mode_ stay unchanged for that
    // command; the pieces go out as separate writes 30 ms apart.
    if (!pieces.empty()) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            reply(pieces[i]);
        }
        return;
    }
    reply(answer(command));
}

// The nine-byte record of the FT-840, FT-890 and FT-900: band, frequency in 10 Hz (three
// bytes), clarifier (two), mode, tone, flags.
std::string RadioSimulator::record9() const {
    // Called from answer with mutex_ held. At 14025000 Hz, 1402500 tens are 15 66 84 in bytes 1 to
    // 3, the TableA code sits in byte 6, the rest is zero.
    std::string r(9, '\0');
    r.replace(1, 3, Be(hz_ / 10, 3));
    r[6] = C(TableA(mode_, hz_));
    return r;
}

// The 16-byte operating record of the FT-990 and FT-1000D: band, frequency in 10 Hz (three
// bytes), status, clarifier (two), mode, filters.
std::string RadioSimulator::record16() const {
    // Same frequency bytes as record9; the mode code sits in byte 7.
    std::string r(16, '\0');
    r.replace(1, 3, Be(hz_ / 10, 3));
    r[7] = C(TableA(mode_, hz_));
    return r;
}

// Answers the classic opcode 10 request, what being its selector byte c[3]; runs under mutex_ from
// answer, and models not listed get nothing.
std::string RadioSimulator::yaesuUpdate(unsigned what) const {
    const std::int64_t hz = hz_;
    switch (model_) {
    case 1: {  // FT-1000MP: 16-byte records; 03 asks for both VFOs
        std::string b(16, '\0');
        // The frequency goes as hz/10*16: 14025000 gives 22440000 in bytes 1 to 4. Selector 3
        // doubles the 16 bytes.
        b.replace(1, 4, Be(hz / 10 * 16, 4));
        b[7] = C(TableA(mode_, hz));
        return what == 3 ? b + b : b;
    }
    case 2:
    case 14:  // FT-890, FT-840/900: 02 the channel number and both displays, 03 VFO A and B
        if (what == 1) return std::string(1, '\x01');
        if (what == 2) return std::string(1, '\x01') + record9() + record9();
        return record9() + record9();
    case 3:  // FT-990: 02 the front and rear operating records, 03 VFO A and B
        if (what == 1) return std::string(1, '\x01');
        return record16() + record16();
    case 6:  // FT-1000D: 00 all data (flags, channel, then the records), 02 one record, 03 two
        if (what == 0) {
            std::string all(4, '\0');
            // Four leading zero bytes, then 102 copies of the record: 4 + 102 × 16 = 1636 bytes.
            for (int i = 0; i < 102; ++i) all += record16();
            return all;
        }
        if (what == 1) return std::string(1, '\x01');
        return what == 3 ? record16() + record16() : record16();
    case 8: {
        std::string b(28, '\0');
        // Model 8 keeps the plain frequency in Hz, big-endian, in bytes 1 to 4 of 28.
        b.replace(1, 4, Be(hz, 4));
        b[7] = C(mode_ == CW ? 1 : mode_ == AM ? 2 : mode_ == FM ? 3 : mode_ == RTTY ? 4 : 0);
        return b;
    }
    case 12: {
        std::string b(75, '\0');
        const std::string d = BcdBig(hz / 10 % 10'000'000, 4);  // 0D DD DD DD: 10 MHz down to 10 Hz
        // The BCD bytes go in reverse from 13 down to 10: 14025000 gives 1402500, so 01 40 25 00
        // land as b[13] = 01 through b[10] = 00. The modulo drops digits from 100 MHz up.
        b[13] = d[0], b[12] = d[1], b[11] = d[2], b[10] = d[3];
        b[9] = C(mode_ == CW ? 2 : mode_ == AM ? 4 : mode_ == FM ? 5 : 1);
        return b;
    }
    case 15: {
        std::string b(32, '\0');
        // Model 15 stores hz*4/5: 14025000 gives 11220000, big-endian in bytes 1 to 4.
        b.replace(1, 4, Be(hz * 4 / 5, 4));
        b[5] = C(mode_ == CW ? 2 : mode_ == AM ? 4 : mode_ == FM ? 6 : Usb(hz) ? 1 : 0);
        return b;
    }
    default: return {};
    }
}

// The status flags of opcode FA (three flag bytes and two more): the radio is on VFO A.
std::string RadioSimulator::yaesuFlags() const {
    std::string f(5, '\0');
    if (model_ == 2 || model_ == 14) f[0] = '\x80';           // VFO, not B
    else if (model_ == 3 || model_ == 6) f[1] = '\x20';       // VFO, not memory
    return f;
}

// Called under mutex_. The Kenwood family's reply is 38 characters with the mode digit at index
// 29; model 17's is 27 with it at index 20. Model 4 at 14025000 starts "IF00014025000".
std::string RadioSimulator::kenwoodIf() const {
    if (model_ == 17) {
        const char m = mode_ == CW ? '3' : mode_ == RTTY ? '6' : mode_ == AM ? '5' : mode_ == FM ? '4' : Usb(hz_) ? '2' : '1';
        return "IF001" + Digits(hz_, 8) + "+0000" + "00" + m + "00000;";
    }
    const char m = mode_ == CW ? '3' : mode_ == RTTY ? '6' : mode_ == AM ? '5' : mode_ == FM ? '4' : Usb(hz_) ? '2' : '1';
    return "IF" + Digits(hz_, 11) + "     " + "+0000" + "000" + "00" + "0" + m + "000" + "00" + "00" + ";";
}

// Holds mutex_ for the whole command, so each read or change of hz_ and mode_ is atomic against
// frequency(), mode() and turnTo. Returns the bytes to send, empty for no reply.
std::string RadioSimulator::answer(const std::string& c) {
    std::lock_guard lock(mutex_);
    const Family f = FamilyOf(model_);
    if (f == Family::Classic) {
        // The opcode is the fifth byte. 0A takes four BCD bytes least significant first in tens of
        // Hz: 00 25 40 01 gives 1402500, so 14025000 Hz. Model 12 ignores the mode set.
        const unsigned op = U(c[4]);
        if (op == 0x0A) hz_ = BcdOf(Rev(c.substr(0, 4))) * 10;
        else if (op == 0x0C && model_ != 12) mode_ = ModeOfYaesuByte(U(c[3]));
        else if (op == 0x10) return yaesuUpdate(U(c[3]));
        else if (op == 0xFA && (model_ == 1 || model_ == 2 || model_ == 3 || model_ == 6 || model_ == 14))
            return yaesuFlags();
        // Set commands and unknown opcodes get no reply.
        return {};
    }
    if (f == Family::Ft817) {
        const unsigned op = U(c[4]);
        // Here the BCD is most significant first: 01 40 25 00 gives 14025000 Hz.
        if (op == 0x01) hz_ = BcdOf(c.substr(0, 4)) * 10;
        else if (op == 0x07) {
            const unsigned m = U(c[0]);
            mode_ = m <= 1 ? SSB : m <= 3 ? CW : m == 4 ? AM : m == 8 ? FM : m == 0x0A ? RTTY : PKT;
        } else if (op == 0x03) {
            const int m = mode_ == CW ? 2 : mode_ == AM ? 4 : mode_ == FM ? 8 : mode_ == RTTY ? 0x0A : Usb(hz_) ? 1 : 0;
            // The read mirrors the set layout plus one mode byte: 01 40 25 00 01 at 14025000 in
            // SSB.
            return BcdBig(hz_ / 10, 4) + C(m);
        } else if (op == 0xE7 || op == 0xF7) {
            return std::string(1, '\0');
        } else if (op == 0xBB) {
            return std::string(2, '\0');  // a byte pair of the memory the FT-857/897 read (VFO A)
        }
        return {};
    }
    if (f == Family::Ft767) {
        // Every command comes back as its echo; the acknowledgement (0B) that follows brings the
        // status update, as long as the command decides, sent last byte first.
        const unsigned op = U(c[4]);
        // The 86-byte record is built reversed: record byte at lands at 85 - at, so the last n
        // bytes carry the record's first n, last byte first. The length chosen by the previous
        // command is used once, then falls back to 5.
        if (op == 0x0B) {
            std::string b(86, '\0');
            const std::string d = BcdBig(hz_ / 10, 4);
            const char m = C(mode_ == CW ? 2 : mode_ == AM ? 3 : mode_ == FM ? 4 : mode_ == RTTY ? 5 : Usb(hz_) ? 1 : 0);
            for (int at : {1, 14, 20}) {  // the operating frequency, VFO A, VFO B
                for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(85 - at - i)] = d[static_cast<std::size_t>(i)];
            }
            b[85 - 6] = m, b[85 - 19] = m, b[85 - 25] = m;
            const std::size_t n = std::min<std::size_t>(ft767Reply_, b.size());
            ft767Reply_ = 5;
            return b.substr(b.size() - n);
        }
        // Opcode 08 sets the frequency as the classic 0A does; 0A with sub 10 to 15 sets the mode.
        if (op == 0x08) hz_ = BcdOf(Rev(c.substr(0, 4))) * 10;
        if (op == 0x0A && U(c[3]) >= 0x10 && U(c[3]) <= 0x15) {
            const int modes[] = {SSB, SSB, CW, AM, FM, RTTY};
            mode_ = modes[U(c[3]) - 0x10];
        }
        const unsigned sub = U(c[3]);
        // Example: 0A with sub 12 makes the next 0B return 8 bytes, 0A with sub 60 gives 68,
        // opcode 00 or 01 the full 86.
        ft767Reply_ = op <= 0x01 ? 86 : op == 0x0C ? 26
                      : op == 0x0A ? (sub <= 0x15 ? 8 : sub == 0x60 ? 68 : sub >= 0x70 ? 5 : 26)
                                   : 5;
        return c;
    }
    if (f == Family::Kenwood || f == Family::Ft2000) {
        // k is the command without its ';'. FA and FB answers pad to 8 digits for Ft2000 and 11
        // otherwise, as in FA00014025000;.
        const std::string k = c.substr(0, c.size() - 1);
        const int digits = f == Family::Ft2000 ? 8 : 11;
        auto modeOfDigit = [](char d) {
            switch (d) {
            case '3': case '7': return CW;
            case '5': return AM;
            case '4': return FM;
            case '6': case '9': return RTTY;
            default: return SSB;
            }
        };
        const char m = mode_ == CW ? '3' : mode_ == RTTY ? '6' : mode_ == AM ? '5' : mode_ == FM ? '4' : Usb(hz_) ? '2' : '1';
        if (k == "IF") return kenwoodIf();
        // The K2 checks come before the generic ones, so a "K2" radio's own K2 and FW answers win.
        const bool k2 = radio_ == "K2";
        if (k == "ID") return f == Family::Ft2000 ? "ID0251;" : k2 ? "ID017;" : "ID019;";
        if (k2) {
            // The K2's extended commands: "K2n" sets the level, and from level 1 on the filter
            // reply also carries the audio filter.
            if (k == "K2") return "K2" + std::to_string(k2Level_) + ";";
            // K20 to K23 set the level without a reply; from level 1 the FW answer grows by one
            // character.
            if (k.size() == 3 && k.compare(0, 2, "K2") == 0 && k[2] >= '0' && k[2] <= '3') {
                k2Level_ = k[2] - '0';
                return {};
            }
            if (k == "FW") return k2Level_ > 0 ? "FW050010;" : "FW05001;";
        }
        if (k == "FA") return "FA" + Digits(hz_, digits) + ";";
        if (k == "FB") return "FB" + Digits(hz_, digits) + ";";
        if (k.size() > 2 && k.compare(0, 2, "FA") == 0) {
            // FA with digits sets hz_ from them, FA00014025000 giving 14025000, and gets no reply.
            hz_ = std::stoll(k.substr(2));
            return {};
        }
        if (f == Family::Ft2000) {
            if (k == "MD0") return std::string("MD0") + m + ";";
            // Mode sets take the digit after MD0 on Ft2000 and after MD otherwise, with no reply;
            // unknown digits become SSB.
            if (k.size() == 4 && k.compare(0, 3, "MD0") == 0) mode_ = modeOfDigit(k[3]);
        } else {
            if (k == "MD") return std::string("MD") + m + ";";
            if (k.size() == 3 && k.compare(0, 2, "MD") == 0) mode_ = modeOfDigit(k[2]);
        }
        // The remaining answers are fixed and ignore hz_ and mode_; a radio not acting as "K2"
        // answers K2 with K20; and K3, OM and EX0 with ?;.
        if (k == "AI") return "AI0;";
        if (k == "PS") return "PS1;";
        if (k == "FR") return "FR0;";
        if (k == "FT") return "FT0;";
        if (k == "K2") return "K20;";
        if (k == "FW") return "FW05001;";  // width and filter number, as in extended mode
        if (k == "K3") return "?;";
        if (k == "OM") return "?;";
        if (k == "SM0") return "SM00000;";
        if (k == "KS") return "KS020;";
        if (k == "VS") return "VS0;";
        if (k == "EX0") return "?;";
        if (k == "EX029") return "EX0291;";  // the FT-2000's CAT baud rate menu
        return {};
    }
    if (f == Family::Jrc245 || f == Family::Jrc135) {
        const char j = mode_ == RTTY ? '0' : mode_ == CW ? '1' : mode_ == AM ? '4' : mode_ == FM ? '5' : Usb(hz_) ? '2' : '3';
        auto modeOfJ = [](char d) { return d == '0' ? RTTY : d == '1' ? CW : d == '4' ? AM : d == '5' ? FM : SSB; };
        if (c[0] == 'D' && c.size() >= 3) mode_ = modeOfJ(c[1]);
        // F, eight digits and CR set the frequency; Jrc135 counts in tens of Hz, so F01402500
        // gives 14025000 there, while Jrc245 reads F14025000 as Hz.
        if (c[0] == 'F' && c.size() >= 10) {
            const std::string d = c.substr(1, f == Family::Jrc245 ? 8 : 8);
            hz_ = std::stoll(d) * (f == Family::Jrc245 ? 1 : 10);
        }
        // At 14025000 in SSB the Jrc245 reply is "I002140250000" and CR.
        if (f == Family::Jrc245 && c == "I\r") return std::string("I00") + j + Digits(hz_, 8) + "0\r";
        if (f == Family::Jrc135 && c == "I1\r") return "F" + Digits(hz_ / 10, 8) + "\r";
        if (f == Family::Jrc135 && c == "I0\r") return std::string("D") + j + "\r";
        return {};
    }
    if (f == Family::Argonaut) {
        // The Argonaut V ends every answer to a command it takes with "G" CR, and refuses with
        // "Z" CR.
        const std::string g = "G\r";
        const char t = mode_ == AM ? '0' : mode_ == CW ? '3' : mode_ == FM ? '4' : Usb(hz_) ? '1' : '2';
        // Seven bytes: *A, the frequency as four big-endian bytes in Hz, CR; 00 D6 01 28 gives
        // 14025000.
        if (c.size() == 7 && c[0] == '*' && c[1] == 'A') {
            hz_ = static_cast<std::int64_t>(static_cast<std::uint32_t>(U(c[2]) << 24 | U(c[3]) << 16 | U(c[4]) << 8 | U(c[5])));
            return g;
        }
        if (c.size() >= 4 && c[0] == '*' && c[1] == 'M') {
            const char d = c[2];
            // Only the first mode digit counts; digits other than 0, 3 and 4 give SSB.
            mode_ = d == '0' ? AM : d == '3' ? CW : d == '4' ? FM : SSB;
            return g;
        }
        if (c.size() == 4 && c[0] == '*' && (c[1] == 'W' || c[1] == 'O')) return g;  // filter, split
        if (c.size() == 5 && c[0] == '*' && c[1] == 'E') return g;                    // VFO
        // The reply carries the same four binary bytes: A, 00 D6 01 28, CR, then G CR.
        if (c == "?A\r") return "A" + Be(hz_, 4) + "\r" + g;
        if (c == "?M\r") return std::string("M") + t + t + "\r" + g;
        if (c == "?E\r") return "EVA\r" + g;
        if (c == "?W\r") return std::string("W") + C(mode_ == CW ? 6 : 28) + "\r" + g;
        if (c == "?O\r") return std::string("O") + '\0' + "\r" + g;
        if (c == "?V\r") return "VER 1200-516\r" + g;
        return "Z\r";
    }
    if (f == Family::Orion) {
        const char o = mode_ == CW ? '2' : mode_ == AM ? '4' : mode_ == FM ? '5' : mode_ == RTTY ? '6' : Usb(hz_) ? '0' : '1';
        auto modeOfO = [](char d) { return d == '2' || d == '3' ? CW : d == '4' ? AM : d == '5' ? FM : d == '6' ? RTTY : SSB; };
        if (c.size() == 7 && c[0] == '*' && c[1] == 'A') {
            hz_ = static_cast<std::int64_t>(static_cast<std::uint32_t>(U(c[2]) << 24 | U(c[3]) << 16 | U(c[4]) << 8 | U(c[5])));
            return {};
        }
        // stoll reads the ASCII digits after *AF and stops at the CR.
        if (c.compare(0, 3, "*AF") == 0) hz_ = std::stoll(c.substr(3));
        if (c.compare(0, 4, "*RMM") == 0 && c.size() >= 6) mode_ = modeOfO(c[4]);
        // Query answers start with @; ?A gives the binary form, ?AF and ?BF eight ASCII digits of
        // the same hz_.
        if (c == "?A\r") return "@A" + Be(hz_, 4) + "\r";
        if (c == "?AF\r") return "@AF" + Digits(hz_, 8) + "\r";
        if (c == "?BF\r") return "@BF" + Digits(hz_, 8) + "\r";
        if (c == "?RMM\r") return std::string("@RMM") + o + "\r";
        if (c == "?V\r") return "Version 3.032x7";
        if (c == "?KV\r") return "@KVANA\r";
        if (c == "?RMF\r") return "@RMF3000\r";
        if (c == "?S\r") return "@SRM055S000\r";
        return {};
    }
    if (f == Family::Icom) {
        // FE FE to from cmd ... FD
        if (c.size() < 6 || (U(c[2]) != civ_ && U(c[2]) != 0x00)) return {};  // 00: to every radio
        // Replies go to E0 from civ_; ok is head plus FB FD, sent for accepted set commands and
        // for any command not matched below.
        const std::string head = std::string("\xFE\xFE\xE0", 3) + C(civ_);
        const std::string ok = head + "\xFB\xFD";
        const unsigned cmd = U(c[4]);
        const int civMode = mode_ == CW ? 3 : mode_ == AM ? 2 : mode_ == FM ? 5 : mode_ == RTTY ? 4 : Usb(hz_) ? 1 : 0;
        // At 14025000 the reply is FE FE E0 civ 03 00 50 02 14 00 FD.
        if (cmd == 0x03) return head + '\x03' + Rev(BcdBig(hz_, 5)) + '\xFD';
        if (cmd == 0x04) return head + '\x04' + C(civMode) + '\x01' + '\xFD';
        if (cmd == 0x05 && c.size() >= 11) {
            // Five BCD bytes from index 5, least significant first, in Hz; the size check of 11
            // ensures they and FD are present.
            hz_ = BcdOf(Rev(c.substr(5, 5)));
            return ok;
        }
        if (cmd == 0x06 && c.size() >= 7) {
            const unsigned m = U(c[5]);
            // Codes 0 and 1 are SSB, 2 AM, 3 and 7 CW, 4 and 8 RTTY, the rest FM.
            mode_ = m <= 1 ? SSB : m == 2 ? AM : m == 3 || m == 7 ? CW : m == 4 || m == 8 ? RTTY : FM;
            return ok;
        }
        if (cmd == 0x19) return head + std::string("\x19\x00", 2) + C(civ_) + '\xFD';
        if (cmd == 0x1C) return head + std::string("\x1C\x00\x00", 3) + '\xFD';
        if (cmd == 0x15) return head + std::string("\x15\x02\x00\x00", 4) + '\xFD';
        // Newer radios: 25 and 26 read and set frequency and mode of the VFO named by their
        // sub-command (00 the selected one).
        if (cmd == 0x25 && c.size() == 7) return head + std::string("\x25", 1) + c[5] + Rev(BcdBig(hz_, 5)) + '\xFD';
        // Only sub-command 00 changes hz_; another VFO is acknowledged unchanged.
        if (cmd == 0x25 && c.size() >= 12) {
            if (c[5] == 0) hz_ = BcdOf(Rev(c.substr(6, 5)));
            return ok;
        }
        if (cmd == 0x26 && c.size() == 7) return head + std::string("\x26", 1) + c[5] + C(civMode) + std::string("\x00\x01", 2) + '\xFD';
        if (cmd == 0x26 && c.size() >= 9) {
            const unsigned m = U(c[6]);
            if (c[5] == 0) mode_ = m <= 1 ? SSB : m == 2 ? AM : m == 3 || m == 7 ? CW : m == 4 || m == 8 ? RTTY : FM;
            return ok;
        }
        if (cmd == 0x0F && c.size() == 6) return head + std::string("\x0F\x00", 2) + '\xFD';
        if (cmd == 0x1A && c.size() == 7 && c[5] == 0x03) return head + std::string("\x1A\x03\x09", 3) + '\xFD';
        // Everything else the radio takes: the VFO choice (07), split (0F), data mode (1A), ...
        return ok;
    }
    // Reached only for Family::None, which gets no reply.
    return {};
}

}  // namespace orvane
