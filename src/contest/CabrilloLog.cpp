/*
 * Parses Cabrillo text into a CabrilloLog of header tags, QSO lines and raw QTC values, and
 * converts its parts for import. ReadCabrillo walks the text line by line and sends each QSO line
 * through ReadQso and ReadHead, which check frequency or band name, mode, date and time. QTC
 * values are only stored here; they are read later by ReadCabrilloQtc, which reuses ReadHead.
 * CabrilloRecord maps one parsed QSO into a QsoRecord and splits each exchange with SplitExchange
 * into a leading report and the rest. The first unreadable QSO line ends the whole read with an
 * error naming its line.
 */
#include "contest/CabrilloLog.h"

#include <sstream>

#include "base/Modes.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

// Runs of spaces and tabs separate words and never produce an empty one: "a  b\t c" gives "a",
// "b", "c".
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Empty text counts as not all digits, so an empty part fails every check built on this.
bool AllDigits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

// There is no overflow check; callers bound the length first, as KiloHertz does with eight digits.
int Digits(std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}

// The bands that Cabrillo writes by name above 30 MHz; those the program has no band for are
// the unknown band.
int BandOfCabrilloName(std::string_view f) {
    // Listed names without a program band give kUnknownBand, which still reads; unlisted names
    // give -1 and fail the line.
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"50", 9},           {"70", kUnknownBand},   {"144", 10},          {"222", kUnknownBand},
        {"432", 11},         {"902", kUnknownBand},  {"1.2G", 12},         {"2.3G", 13},
        {"3.4G", 14},        {"5.7G", 15},           {"10G", 16},          {"24G", kUnknownBand},
        {"47G", kUnknownBand}, {"75G", kUnknownBand}, {"122G", kUnknownBand}, {"134G", kUnknownBand},
        {"241G", kUnknownBand}, {"LIGHT", kUnknownBand}};
    for (const auto& [name, band] : kNames)
        if (f == name) return band;
    return -1;
}

// Kilohertz, also with decimals ("7025.5"): the whole kilohertz; -1 when it is no frequency.
long KiloHertz(std::string_view f) {
    const std::size_t dot = f.find('.');
    const std::string_view whole = f.substr(0, dot);
    // A dot needs digits after it: "7025.5" gives 7025, while "7025." gives -1.
    if (dot != std::string_view::npos && !AllDigits(f.substr(dot + 1))) return -1;
    if (!AllDigits(whole) || whole.size() > 8) return -1;
    const long khz = Digits(whole);
    // Values below 1000 count as no frequency, so "50" falls through to the band names in ReadHead
    // and gives band 9.
    return khz >= 1000 ? khz : -1;
}

int ModeOfCabrillo(std::string_view m) {
    if (m == "CW") return ModeIndex(Mode::Cw);
    if (m == "PH" || m == "SSB" || m == "LSB" || m == "USB") return ModeIndex(Mode::Ssb);
    if (m == "FM") return ModeIndex(Mode::Fm);
    if (m == "AM") return ModeIndex(Mode::Am);
    if (m == "RY" || m == "RTTY") return ModeIndex(Mode::Rtty);
    if (m == "DG" || m == "PSK") return ModeIndex(Mode::Psk);
    return -1;
}

bool DaysInMonthOk(int d, int m, int y) {
    // February allows 29 here and is cut back below for years that are not leap years by the
    // Gregorian rule, so 1900 fails and 2000 passes.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] && !(m == 2 && d == 29 && !leap);
}

// Frequency, mode, date and time: the first four words of a QSO or QTC line.
std::string ReadHead(const std::vector<std::string>& w, CabrilloQso& q) {
    // The frequency text is kept as written; frequencyHz is set only when it reads as kilohertz,
    // and a band name leaves it unset.
    q.frequency = w[0];
    if (const long khz = KiloHertz(w[0]); khz > 0) {
        q.frequencyHz = static_cast<std::int64_t>(khz) * 1000;
        q.band = BandOfFrequency(q.frequencyHz);
    } else {
        q.band = BandOfCabrilloName(UpperText(w[0]));
        if (q.band < 0) return "Unknown frequency " + w[0] + ".";
    }
    q.mode = ModeOfCabrillo(UpperText(w[1]));
    if (q.mode < 0) return "Unknown mode " + w[1] + ".";
    const std::string& d = w[2];
    // The date must be exactly ten characters, YYYY-MM-DD, and name a real calendar day.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-' || !AllDigits(d.substr(0, 4)) || !AllDigits(d.substr(5, 2)) ||
        !AllDigits(d.substr(8, 2)) || !DaysInMonthOk(Digits(d.substr(8, 2)), Digits(d.substr(5, 2)), Digits(d.substr(0, 4))))
        return "Wrong date " + d + ".";
    q.date = {static_cast<std::uint8_t>(Digits(d.substr(8, 2))), static_cast<std::uint8_t>(Digits(d.substr(5, 2))),
              static_cast<std::uint16_t>(Digits(d.substr(0, 4)))};
    const std::string& t = w[3];
    if (t.size() != 4 || !AllDigits(t) || Digits(t.substr(0, 2)) > 23 || Digits(t.substr(2, 2)) > 59)
        return "Wrong time " + t + ".";
    // Time is stored minute first, then hour: "1437" gives hour 14 and minute 37.
    q.time = {static_cast<std::uint8_t>(Digits(t.substr(2, 2))), static_cast<std::uint8_t>(Digits(t.substr(0, 2)))};
    return {};
}

// The QSO line's words after "QSO:"; the error text when it does not read.
std::string ReadQso(const std::vector<std::string>& w, CabrilloQso& q) {
    // Seven words is the least: the four of the head, two calls and one more word.
    if (w.size() < 7) return "QSO line too short.";
    if (std::string error = ReadHead(w, q); !error.empty()) return error;
    // The own call, its exchange, the worked call and its exchange (as many words as the own),
    // and in multi-transmitter logs the transmitter last.
    std::size_t rest = w.size() - 4;
    // Example: 11 words leave rest 7, which is odd, so the last word (say "1") becomes the
    // transmitter. Rest 6 gives side 3: w[4] own call, w[5] and w[6] sent, w[7] worked call, w[8]
    // and w[9] received.
    if (rest % 2 == 1) {
        if (!AllDigits(w.back()) || w.back().size() > 2) return "Sent and received exchange differ in length.";
        q.transmitter = Digits(w.back());
        --rest;
    }
    const std::size_t side = rest / 2;
    q.sentCall = UpperText(w[4]);
    q.sent.assign(w.begin() + 5, w.begin() + 4 + static_cast<long>(side));
    q.rcvdCall = UpperText(w[4 + side]);
    q.rcvd.assign(w.begin() + 5 + static_cast<long>(side), w.begin() + 4 + static_cast<long>(rest));
    if (q.rcvdCall.empty() || q.sentCall.empty()) return "Call missing.";
    return {};
}

}  // namespace

std::string CabrilloLog::tag(std::string_view name) const {
    // A missing tag gives an empty string.
    const auto it = header.find(std::string(name));
    return it == header.end() ? std::string() : it->second;
}

CabrilloRead ReadCabrillo(std::string_view text) {
    CabrilloRead read;
    CabrilloLog log;
    bool started = false;
    // Line numbers count every line, empty ones too, so an error points at the file's own line.
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // Trimming also drops the '\r' of CRLF text.
        const std::string_view line = TrimBlanksTabsAndLineBreaks(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // Before START-OF-LOG, any line without a colon is passed over; after it, such a line
            // ends the read with an error.
            if (!started) continue;
            read.error = "Line " + std::to_string(lineNumber) + ": not a Cabrillo line.";
            return read;
        }
        const std::string tag = UpperText(TrimBlanks(line.substr(0, colon)));
        const std::string value(TrimBlanksAndTabs(line.substr(colon + 1)));
        if (tag == "START-OF-LOG") {
            started = true;
            log.version = value;
            continue;
        }
        if (!started) continue;
        // Text after END-OF-LOG is not read; a log without END-OF-LOG is read to its end.
        if (tag == "END-OF-LOG") break;
        if (tag == "X-QSO") {
            ++log.xQsos;
        } else if (tag == "QTC") {
            ++log.qtcLines;
            log.qtcValues.push_back(value);
        } else if (tag == "QSO") {
            CabrilloQso q;
            q.line = lineNumber;
            if (std::string error = ReadQso(Words(value), q); !error.empty()) {
                read.error = "Line " + std::to_string(lineNumber) + ": " + error;
                return read;
            }
            log.qsos.push_back(std::move(q));
        } else {
            // A repeated header tag is joined with one space, so two ADDRESS lines become one
            // value.
            std::string& v = log.header[tag];
            if (!v.empty() && !value.empty()) v += ' ';
            v += value;
        }
    }
    // Nothing is returned as a log when START-OF-LOG never came.
    if (!started) {
        read.error = "Line 1: START-OF-LOG missing: not a Cabrillo log.";
        return read;
    }
    read.log = std::move(log);
    return read;
}

std::string ReadCabrilloQtc(std::string_view value, CabrilloQtc& qtc) {
    const std::vector<std::string> w = Words(value);
    // Exactly ten words are needed: the four of the head, then receiver, group and sender, then
    // the QTC's time, call and number.
    if (w.size() != 10) return "QTC line needs frequency, mode, date, time, receiver, group, sender and the QTC.";
    CabrilloQso head;
    if (std::string error = ReadHead(w, head); !error.empty()) return error;
    qtc.band = head.band;
    qtc.mode = head.mode;
    qtc.date = head.date;
    qtc.time = head.time;
    qtc.receiver = UpperText(w[4]);
    qtc.group = w[5];
    qtc.sender = UpperText(w[6]);
    // Time, call and number of the QSO passed on.
    if (!AllDigits(w[7]) || w[7].size() > 4 || !AllDigits(w[9])) return "Wrong QTC " + w[7] + " " + w[8] + " " + w[9] + ".";
    // The QTC is stored as "time CALL number", with the call upper-cased; the number may have any
    // count of digits.
    qtc.qtc = w[7] + " " + UpperText(w[8]) + " " + w[9];
    return {};
}

void SplitExchange(const std::vector<std::string>& tokens, std::string& report, std::string& exchange) {
    report.clear();
    exchange.clear();
    std::size_t from = 0;
    // A first token of two or three digits starting with 1 to 5 is the report, but only when more
    // tokens follow: "599 001" gives report "599" and exchange "001", while a lone "599" stays the
    // exchange.
    if (tokens.size() >= 2 && (tokens[0].size() == 2 || tokens[0].size() == 3) && AllDigits(tokens[0]) &&
        tokens[0][0] >= '1' && tokens[0][0] <= '5') {
        report = tokens[0];
        from = 1;
    }
    for (std::size_t i = from; i < tokens.size(); ++i) exchange += (exchange.empty() ? "" : " ") + tokens[i];
}

QsoRecord CabrilloRecord(const CabrilloQso& q) {
    QsoRecord r;
    r.ordinary = 0;
    r.date = q.date;
    // Cabrillo gives one time, which is used as both utc1 and utc2.
    r.utc1 = q.time;
    r.utc2 = q.time;
    r.callSign = q.rcvdCall;
    r.band = static_cast<std::uint8_t>(q.band);
    r.mode = static_cast<std::uint8_t>(q.mode);
    r.frequencyHz = q.frequencyHz;
    std::string report, exchange;
    SplitExchange(q.sent, report, exchange);
    r.sentRst = report;
    r.sentNr = UpperText(exchange);
    SplitExchange(q.rcvd, report, exchange);
    r.rcvdRst = report;
    r.rcvdNr = UpperText(exchange);
    // A negative transmitter number is stored as 0.
    r.txNr = static_cast<std::uint16_t>(q.transmitter < 0 ? 0 : q.transmitter);
    return r;
}

}  // namespace orvane
