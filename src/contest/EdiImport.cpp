/*
 * Turns a REG1TEST text into contest data in stages. ReadEdi splits the text into header keys,
 * remarks and raw QSO lines and refuses nothing. EdiRecord then turns one raw line into a
 * QsoRecord, using an EdiRecordContext built from the header: the band of PBand, the century and
 * the own locator. EdiContest picks the catalogue contest. ScoreEdi runs the records through one
 * ContestScorer, while ImportEdi checks the text, builds the records and writes them into a newly
 * created contest file named from contest, year and band; faults accumulate as text, and an error
 * string stops the import.
 */
#include "contest/EdiImport.h"

#include <algorithm>
#include <cmath>

#include "base/Cp1252.h"
#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestFiles.h"
#include "contest/ContestStem.h"
#include "contest/EdiExport.h"
#include "country/ResolveCall.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Byte-order mark that some writers put before the first line; it is dropped before any other
// test.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Field count of a QSO line; EdiRecord accepts 14 by appending an empty last field, and ReadEdi
// drops an empty 16th.
constexpr std::size_t kEdiFields = 15;

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// True only for exactly n ASCII digits; with n 0 an empty text passes, so callers that need a
// value also test for emptiness, as the points field does.
bool IsDigits(std::string_view t, std::size_t n) {
    return t.size() == n && std::all_of(t.begin(), t.end(), [](char c) { return IsAsciiDigit(c); });
}

// Value of the two characters at at and at+1 read as digits; no character is tested here, so
// callers check with IsDigits first.
int Two(std::string_view t, std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); }

// Header values of UTF-8 writers become the 8-bit text of the program; others are kept.
bool IsUtf8(std::string_view t) {
    // Walks the text by the length each lead byte announces (1 to 4) and fails on an unknown lead
    // byte, a sequence cut off by the end, or a following byte not of the form 10xxxxxx; plain
    // ASCII passes and so also goes through Utf8ToCp1252.
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}
// A value that fails the test is taken as 8-bit text already and copied unchanged.
std::string Text8(std::string_view t) { return IsUtf8(t) ? Utf8ToCp1252(t) : std::string(t); }

std::string Fault(int line, const std::string& what) { return "Line " + std::to_string(line) + ": " + what; }

}  // namespace

// Skips the mark and any leading blanks, tabs and line ends; an empty or all-blank text is not
// EDI.
bool IsEdiText(std::string_view text) {
    text = WithoutBom(text);
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos) return false;
    text.remove_prefix(at);
    return StartsNoCase(text, "[REG1TEST") || StartsNoCase(text, "[REGITEST");
}

// Keys are compared without case, so "PCALL" finds "PCall"; when several stored keys differ only
// in case, the first in the map's sorted order wins.
std::string EdiLog::value(std::string_view key) const {
    for (const auto& [k, v] : header)
        if (EqualNoCase(k, key)) return v;
    return {};
}

EdiLog ReadEdi(std::string_view text, std::vector<std::string>& faults) {
    EdiLog log;
    text = WithoutBom(text);
    // Lines before the first bracket line are read as header lines, and lines after [END are
    // ignored until another bracket line changes the section.
    enum class Section { Header, Remarks, Qsos, End } section = Section::Header;
    // wide counts QSO lines that had the extra empty field, and firstWide keeps the number of the
    // first one for a single summary fault.
    int lineNo = 0, wide = 0, firstWide = 0;
    bool sawStart = false;
    for (std::size_t at = 0; at < text.size();) {
        // The last line need not end with a line feed; it then runs to the end of the text.
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = TrimBlanksAndTabs(line);
        // A bracket line only switches the section; an unknown bracket name leaves the section as
        // it was.
        if (trimmed.starts_with('[')) {
            if (StartsNoCase(trimmed, "[REG1TEST") || StartsNoCase(trimmed, "[REGITEST")) {
                if (StartsNoCase(trimmed, "[REGITEST"))
                    faults.push_back(Fault(lineNo, std::string(trimmed) + " read as [REG1TEST;1]."));
                sawStart = true;
                section = Section::Header;
            } else if (StartsNoCase(trimmed, "[Remarks")) {
                section = Section::Remarks;
            } else if (StartsNoCase(trimmed, "[QSORecords")) {
                section = Section::Qsos;
                // The count sits between ";" and "]": "[QSORecords;57]" gives 57; more than six
                // characters or any non-digit leaves declared at -1, which is later reported as a
                // missing line.
                const std::size_t semi = trimmed.find(';'), close = trimmed.find(']');
                if (semi != std::string_view::npos && close != std::string_view::npos && close > semi + 1) {
                    const std::string_view n = trimmed.substr(semi + 1, close - semi - 1);
                    if (n.size() <= 6 && IsDigits(n, n.size())) log.declared = std::stoi(std::string(n));
                }
            } else if (StartsNoCase(trimmed, "[END")) {
                section = Section::End;
            }
            continue;
        }
        switch (section) {
        case Section::Header: {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos || eq == 0) break;
            const std::string key(TrimBlanks(line.substr(0, eq)));
            // Only the first occurrence of a key with the same spelling is kept; later duplicates
            // are ignored.
            if (!log.header.count(key)) log.header[key] = Text8(TrimBlanks(line.substr(eq + 1)));
            break;
        }
        case Section::Remarks:
            if (!trimmed.empty()) log.remarks.push_back(Text8(trimmed));
            break;
        case Section::Qsos: {
            if (trimmed.empty()) break;
            EdiLog::Line q{lineNo, {}};
            // Splits on every ";" with no quoting; empty fields between two ";" are kept, so field
            // positions stay fixed, and npos as the length takes the rest of the line.
            for (std::size_t from = 0;;) {
                const std::size_t semi = trimmed.find(';', from);
                q.fields.emplace_back(TrimBlanks(trimmed.substr(from, semi == std::string_view::npos ? semi : semi - from)));
                if (semi == std::string_view::npos) break;
                from = semi + 1;
            }
            // Some writers end every line with one ";" too many.
            if (q.fields.size() == kEdiFields + 1 && q.fields.back().empty()) {
                q.fields.pop_back();
                if (wide++ == 0) firstWide = lineNo;
            }
            log.qsos.push_back(std::move(q));
            break;
        }
        case Section::End: break;
        }
    }
    if (!sawStart) faults.push_back("No [REG1TEST;1] line: not an EDI file.");
    if (wide > 0)
        faults.push_back(Fault(firstWide, std::to_string(wide) + " QSO line(s) with 16 fields: the last, empty one is ignored."));
    // declared is compared with every QSO line read, including lines EdiRecord will later refuse.
    if (log.declared < 0) faults.push_back("No [QSORecords;N] line.");
    else if (log.declared != static_cast<int>(log.qsos.size()))
        faults.push_back("[QSORecords;" + std::to_string(log.declared) + "] announces " + std::to_string(log.declared) +
                         " QSOs, the file holds " + std::to_string(log.qsos.size()) + " QSO lines.");
    return log;
}

int EdiBandOf(std::string_view text) {
    // Blanks are removed and letters raised first, so "1,3 GHz" becomes "1,3GHZ" and "2m" matches
    // "2M".
    const std::string t = UpperText(RemoveBlanks(text));
    static constexpr std::pair<std::string_view, int> kWavelengths[] = {
        {"6M", 9}, {"2M", 10}, {"70CM", 11}, {"23CM", 12}, {"13CM", 13}, {"9CM", 14}, {"6CM", 15}, {"3CM", 16}};
    for (const auto& [name, band] : kWavelengths)
        if (t == name) return band;
    std::size_t i = 0;
    double value = 0, scale = 0;
    // Reads digits with at most one "," or "." as decimal mark; scale becomes 1 at the mark and
    // gains a factor ten per later digit. "1,3GHZ" gives value 13 and scale 10, so 1.3, then 1300
    // MHz after the unit.
    for (; i < t.size() && (IsAsciiDigit(t[i]) || t[i] == ',' || t[i] == '.'); ++i) {
        if (t[i] == ',' || t[i] == '.') {
            if (scale != 0) return kUnknownBand;
            scale = 1;
        } else {
            value = value * 10 + (t[i] - '0');
            if (scale != 0) scale *= 10;
        }
    }
    if (i == 0) return kUnknownBand;
    if (scale != 0) value /= scale;
    const std::string_view unit = std::string_view(t).substr(i);
    // A bare number is taken as MHz; any unit other than MHZ, GHZ or G makes the band unknown.
    if (unit == "GHZ" || unit == "G") value *= 1000;
    else if (!unit.empty() && unit != "MHZ") return kUnknownBand;
    // The band whose range holds the value (a log names the band by a frequency in it, or by
    // a rounded "1,3 GHz").
    const auto khz = static_cast<std::int64_t>(std::llround(value * 1000));
    // The search starts at band 9, so only frequencies of bands 9 and above are matched;
    // kBandRanges is indexed by the band number.
    for (int band = 9; band < kUnknownBand; ++band) {
        const BandRange& r = kBandRanges[static_cast<std::size_t>(band)];
        if (khz >= r.lowKHz && khz <= r.highKHz) return band;
    }
    // Rounded GHz values that no range holds are mapped directly: "1,3 GHz" is 1300000 kHz and
    // gives band 12.
    static constexpr std::pair<std::int64_t, int> kRounded[] = {{1300000, 12}, {2300000, 13}, {3400000, 14},
                                                               {5700000, 15}, {10000000, 16}};
    for (const auto& [k, band] : kRounded)
        if (khz == k) return band;
    return kUnknownBand;
}

ContestHeaderValues EdiHeaderValues(const EdiLog& log) {
    ContestHeaderValues h;
    h.contest = log.value("TName");
    h.call = log.value("PCall");
    // A missing PCall falls back to RCall.
    if (h.call.empty()) h.call = log.value("RCall");
    h.club = log.value("PClub");
    // "PSect=SINGLE" or "SO MULTI": the operator category and, after a blank, the mode.
    const std::string sect = log.value("PSect");
    // Without a blank, find gives npos, so substr takes the whole value as operator category and
    // the mode stays empty.
    const std::size_t blank = sect.find(' ');
    h.categoryOperator = sect.substr(0, blank);
    h.categoryMode = blank == std::string::npos ? std::string() : std::string(TrimBlanks(sect.substr(blank + 1)));
    h.name = log.value("RName");
    h.address = {log.value("RAdr1"), log.value("RAdr2"), ""};
    h.email = log.value("RHBBS");
    std::string ops = log.value("MOpe1");
    // Operators are ";"-separated in the file and blank-separated in the header values.
    std::replace(ops.begin(), ops.end(), ';', ' ');
    h.operators = std::string(TrimBlanks(ops));
    h.edi.stationAddress = {log.value("PAdr1"), log.value("PAdr2")};
    h.edi.postalCode = log.value("RPoCo");
    h.edi.city = log.value("RCity");
    h.edi.transmitter = log.value("STXEq");
    h.edi.receiver = log.value("SRXEq");
    h.edi.antenna = log.value("SAnte");
    h.edi.power = log.value("SPowe");
    const std::string heights = log.value("SAntH");
    // SAntH holds the antenna height and, after ";", the height above sea; without ";" only the
    // first is set.
    const std::size_t semi = heights.find(';');
    h.edi.antennaHeight = heights.substr(0, semi);
    if (semi != std::string::npos) h.edi.heightAboveSea = heights.substr(semi + 1);
    // Remarks beyond the number of soapbox lines are dropped.
    for (std::size_t i = 0; i < h.soapbox.size() && i < log.remarks.size(); ++i) h.soapbox[i] = log.remarks[i];
    return h;
}

std::optional<QsoRecord> EdiRecord(const EdiLog::Line& line, const EdiRecordContext& c, std::string& fault) {
    // A copy, so a missing last field can be added without changing the log.
    std::vector<std::string> f = line.fields;
    // A last empty field may be left out.
    if (f.size() == kEdiFields - 1) f.emplace_back();
    if (f.size() != kEdiFields) {
        fault = Fault(line.number, std::to_string(f.size()) + " fields instead of 15. QSO skipped.");
        return std::nullopt;
    }
    QsoRecord r;
    r.ordinary = 0;
    // Some writers give the year with its century.
    const std::string date = IsDigits(f[0], 8) ? f[0].substr(2) : f[0];
    const std::string& time = f[1];
    // The day is only tested for 1 to 31, not against the month.
    if (!IsDigits(date, 6) || Two(date, 2) < 1 || Two(date, 2) > 12 || Two(date, 4) < 1 || Two(date, 4) > 31) {
        fault = Fault(line.number, "wrong date \"" + date + "\". QSO skipped.");
        return std::nullopt;
    }
    if (!IsDigits(time, 4) || Two(time, 0) > 23 || Two(time, 2) > 59) {
        fault = Fault(line.number, "wrong time \"" + time + "\". QSO skipped.");
        return std::nullopt;
    }
    const std::string call = UpperText(f[2]);
    if (call.empty() || call.find(' ') != std::string::npos) {
        fault = Fault(line.number, "wrong call \"" + f[2] + "\". QSO skipped.");
        return std::nullopt;
    }
    // The date is stored as day, month, year and the time as minute, hour: century 2000 with
    // "240506" gives 6 May 2024.
    r.date = {static_cast<std::uint8_t>(Two(date, 4)), static_cast<std::uint8_t>(Two(date, 2)),
              static_cast<std::uint16_t>(c.century + Two(date, 0))};
    r.utc1 = {static_cast<std::uint8_t>(Two(time, 2)), static_cast<std::uint8_t>(Two(time, 0))};
    r.utc2 = r.utc1;
    r.callSign = call;
    r.band = static_cast<std::uint8_t>(c.band);
    // With no frequency on the line, the record gets the lower edge of the log's band, or 0 when
    // the band is unknown.
    r.frequencyHz = c.band == kUnknownBand ? 0 : BandLowerEdgeHz(c.band);
    std::vector<std::string> notes;
    const std::string& code = f[3];
    Mode mode = Mode::Other;
    // A digit indexes the table directly; codes 3 and 4 are stored by their sent mode, SSB and CW.
    // An empty code gives Other without a note.
    if (code.size() == 1 && IsAsciiDigit(code[0])) {
        static constexpr Mode kModesOfCode[] = {Mode::Other, Mode::Ssb, Mode::Cw,   Mode::Ssb,  Mode::Cw,
                                                Mode::Am,    Mode::Fm,  Mode::Rtty, Mode::Sstv, Mode::Atv};
        mode = kModesOfCode[code[0] - '0'];
    } else if (!code.empty()) {
        notes.push_back("mode code \"" + code + "\" read as 0");
    }
    r.mode = static_cast<std::uint8_t>(ModeIndex(mode));
    // Cuts a value to the record's capacity and notes the cut, so the line still yields a record.
    const auto keep = [&](const std::string& value, std::size_t capacity, const char* what) {
        if (value.size() > capacity) notes.push_back(std::string(what) + " \"" + value + "\" cut");
        return value.substr(0, capacity);
    };
    r.sentRst = keep(f[4], 3, "sent report");
    r.rcvdRst = keep(f[6], 3, "received report");
    const std::string own = UpperText(c.ownLocator);
    const bool ownValid = own.size() == 6 && IsValidLocator(own);
    const std::string sent = f[5];
    // The own locator is appended to the sent serial when it is valid and the result fits 19
    // characters (serial, blank, six letters): "001" with "JO62QM" gives "001 JO62QM"; an empty
    // serial gives the locator alone; a longer serial is kept without it.
    r.sentNr = keep(ownValid && sent.size() + 7 <= 19 ? (sent.empty() ? own : sent + " " + own) : sent, 19,
                    "sent number");
    // The received exchange field is only reported, never stored.
    if (!f[8].empty()) notes.push_back("received exchange \"" + f[8] + "\" not kept");
    const std::string wwl = UpperText(f[9]);
    const std::string rcvd = f[7];
    // Only a valid six-character locator becomes the square multiplier (its first four characters)
    // and is joined to the received serial in the same way as the sent one.
    if (wwl.size() == 6 && IsValidLocator(wwl)) {
        r.rcvdNr = keep(rcvd.empty() ? wwl : rcvd.size() + 7 <= 19 ? rcvd + " " + wwl : rcvd, 19, "received number");
        r.locator = wwl;
        r.contMult2 = wwl.substr(0, 4);
    } else {
        r.rcvdNr = keep(rcvd, 19, "received number");
        // An invalid locator is still kept, cut to 8 characters, and noted.
        r.locator = wwl.substr(0, std::min<std::size_t>(8, wwl.size()));
        notes.push_back(wwl.empty() ? std::string("no locator") : "locator \"" + f[9] + "\" invalid");
    }
    const std::string& points = f[10];
    // Points must be 1 to 5 digits and at most 65535 to fit the 16-bit field; any other non-empty
    // text is noted and not stored.
    if (IsDigits(points, points.size()) && !points.empty() && points.size() <= 5 && std::stol(points) <= 65535) {
        r.points = static_cast<std::uint16_t>(std::stol(points));
    } else if (!points.empty()) {
        notes.push_back("points \"" + points + "\" read as 0");
    }
    // Without tables, country, continent and the first multiplier stay unset; the first multiplier
    // is the worked prefix only when a square was taken.
    if (c.tables) {
        CountryResult worked;
        ResolveCall(*c.tables, call, r.locator.view(), worked, c.countryList, nullptr);
        r.country = worked.prefix;
        r.continent = worked.continent;
        if (!r.contMult2.empty()) r.contMult1 = worked.prefix;
    }
    // All notes of a line become one fault text, yet unlike the early returns a record is still
    // returned, so callers test the fault and the optional separately.
    if (!notes.empty()) {
        fault = Fault(line.number, notes.front());
        for (std::size_t i = 1; i < notes.size(); ++i) fault += ", " + notes[i];
        fault += ".";
    }
    return r;
}

const ContestDescriptor* EdiContest(const EdiLog& log, std::string_view name, std::string& error) {
    const int band = EdiBandOf(log.value("PBand"));
    // Bands below 9 are refused as well as unknown ones, since QSO lines carry no band of their
    // own.
    if (band == kUnknownBand || band < 9) {
        error = "Band \"" + log.value("PBand") + "\" unknown: the QSO lines have no band of their own.";
        return nullptr;
    }
    const ContestDescriptor* contest = nullptr;
    // A given name must be a VHF contest that is not a check log; otherwise the band chooses: 10
    // the IARU VHF contest, 9 the regional one, any other the IARU UHF contest.
    if (!name.empty()) {
        contest = FindContestByName(name);
        if (!contest || !IsVhf(*contest) || contest->isCheckLog()) {
            error = "Unknown VHF contest " + std::string(name) + ".";
            return nullptr;
        }
    } else {
        contest = &ContestByName(band == 10 ? "IARU-Region-1 VHF-Wettbewerb"
                                 : band == 9 ? "Regional VHF Contest"
                                             : "IARU-Region-1 UHF-Wettbewerb");
    }
    const int contestBand = ContestBandOfBand(band);
    // bands is a bit set over contest bands; a contest without the log's band is refused.
    if (!(contest->bands & (1u << contestBand))) {
        error = std::string(contest->name) + " has no " + std::string(EdiBandName(contestBand)) + " band.";
        return nullptr;
    }
    return contest;
}

namespace {

int CenturyOf(const EdiLog& log) {
    const std::string tdate = log.value("TDate");
    // "2024..." gives 2000; a TDate without four leading digits also gives 2000.
    return tdate.size() >= 4 && IsDigits(tdate.substr(0, 4), 4) ? std::stoi(tdate.substr(0, 4)) / 100 * 100 : 2000;
}

}  // namespace

EdiScore ScoreEdi(const EdiLog& log, const ContestDescriptor& contest, const CountryTables& tables) {
    EdiScore s;
    OwnStation own;
    own.call = UpperText(log.value("PCall"));
    // The own country is resolved from the call alone, without a locator.
    ResolveCall(tables, own.call, "", own.country, contest.countryList, nullptr);
    const std::string locator = UpperText(log.value("PWWLo"));
    // Without a valid own locator no position is set, and the fault text warns that every QSO
    // counts as in the own square.
    if (locator.size() == 6 && IsValidLocator(locator)) {
        own.locator = locator;
        own.positionKnown = LocatorToPosition(locator, own.longitude, own.latitude);
    } else {
        s.faults.push_back("PWWLo=" + log.value("PWWLo") + ": no locator, every QSO counts as in the own square.");
    }
    // One scorer receives every readable line in file order.
    s.scorer = std::make_unique<ContestScorer>(CheckContext{&contest, own});
    const EdiRecordContext context{EdiBandOf(log.value("PBand")), CenturyOf(log), own.locator, &tables,
                                   contest.countryList};
    for (const EdiLog::Line& line : log.qsos) {
        std::string fault;
        // Lines with a fault but a record are still scored; only lines without a record are
        // skipped.
        std::optional<QsoRecord> r = EdiRecord(line, context, fault);
        if (!fault.empty()) s.faults.push_back(fault);
        if (!r) continue;
        CountryResult worked;
        // The worked entity is resolved again here with the tables always given, and handed to the
        // scorer beside the record.
        ResolveCall(tables, r->callSign.view(), r->locator.view(), worked, contest.countryList, nullptr);
        s.scored.push_back(s.scorer->add(*r, worked));
        s.records.push_back(*r);
    }
    return s;
}

EdiImportResult ImportEdi(LogFiles& logs, FileSystem& fs, const EdiImportRequest& req) {
    EdiImportResult result;
    // A text without the start line stops here, before any parsing.
    if (!IsEdiText(req.text)) {
        result.error = "Not an EDI file: no [REG1TEST;1] line at its start.";
        return result;
    }
    const EdiLog log = ReadEdi(req.text, result.faults);
    result.header = EdiHeaderValues(log);
    const int band = EdiBandOf(log.value("PBand"));
    const int contestBand = ContestBandOfBand(band);
    const ContestDescriptor* contest = EdiContest(log, req.contestName, result.error);
    if (!contest) return result;
    // The century and the year of the file from the contest's dates, else from the first QSO.
    const std::string tdate = log.value("TDate");
    // The year is taken only when TDate starts with eight digits ("20240506" gives 2024);
    // otherwise it is 0, the century is 2000 and the year comes later from the first record.
    int year = IsDigits(tdate.substr(0, std::min<std::size_t>(8, tdate.size())), 8) ? std::stoi(tdate.substr(0, 4)) : 0;
    // The raw PWWLo goes in; EdiRecord raises and checks it itself.
    EdiRecordContext context{band, year > 0 ? year / 100 * 100 : 2000, log.value("PWWLo"), req.tables,
                             contest->countryList};
    std::vector<QsoRecord> records;
    long longDates = 0;
    for (const EdiLog::Line& line : log.qsos) {
        // Eight-digit dates are only counted for one summary fault; EdiRecord already accepts
        // them.
        if (!line.fields.empty() && IsDigits(line.fields[0], 8)) ++longDates;
        std::string fault;
        std::optional<QsoRecord> r = EdiRecord(line, context, fault);
        if (!fault.empty()) result.faults.push_back(fault);
        if (!r) {
            ++result.skipped;
            continue;
        }
        records.push_back(std::move(*r));
    }
    if (longDates > 0)
        result.faults.push_back(std::to_string(longDates) + " QSO line(s) with the date as yyyymmdd instead of yymmdd.");
    if (records.empty()) {
        result.error = "The file holds no QSO that can be read.";
        return result;
    }
    if (year == 0) year = records.front().date.year;
    // Years outside 1951 to 2050 are refused before any file is created.
    if (year < 1951 || year > 2050) {
        result.error = "Year " + std::to_string(year) + " out of range.";
        return result;
    }
    // For contests with periods the month of the first QSO picks the period slot; others use slot
    // 0.
    const int slot = contest->hasPeriods() ? records.front().date.month : 0;
    const std::string stem = ComposeStem(StemCode(*contest, slot), year, kContestModeMixed, contestBand, kNumberingPrivate);
    result.fileName = stem + std::string(kContestFileExtension);
    // A file of that name, found without regard to case, stops the import, so no existing contest
    // file is written to.
    if (!FindNoCase(fs, logs.dataDirectory(), result.fileName).empty()) {
        result.error = "Contest file " + result.fileName + " exists already: nothing imported.";
        return result;
    }
    int table = 0;
    if (!CreateContestFile(logs, result.fileName, table)) {
        result.error = "Contest file " + result.fileName + " cannot be created.";
        return result;
    }
    std::size_t appended = 0;
    // appended holds the records written even on failure, so a partial write is reported with its
    // count.
    const bool ok = logs.AppendBatch(result.fileName, records, table, appended);
    result.qsos = static_cast<long>(appended);
    if (!ok) {
        result.error = "Writing " + result.fileName + " failed after " + std::to_string(appended) + " QSOs.";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace orvane
