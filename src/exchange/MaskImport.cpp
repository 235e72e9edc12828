/*
 * Reads QSOs from fixed-column text lines described by a mask: each mask character says what the
 * line character in the same column holds. ReadMaskedLine collects the columns, checks band, mode,
 * date and time, and fills a QsoRecord. YearsOfLines runs it without a year to list the years
 * present. ImportMaskedYear runs it for one year, drops duplicates, resolves countries, appends
 * the batch to that year's log and sorts the log. The lines are passed in and out, and after an
 * import they hold only what was not taken, ready for another run.
 */
#include "exchange/MaskImport.h"

#include <algorithm>
#include <array>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/Locator.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "exchange/ImportDuplicates.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"
#include "qso/WorkedSortObserver.h"

namespace orvane {

namespace {

// A collected text stops growing at 22 characters, and later columns with the same letter are
// dropped.
constexpr std::size_t kFieldLength = 22;
// "B": the bands in metres, band index 0 to 16 in this order.
constexpr std::array<std::string_view, 17> kMetres = {"160", "80", "40", "30", "20", "17", "15", "12", "10",
                                                      "6",   "2",  "70", "23", "13", "9",  "5",  "3"};
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Only decimal digits are accepted after trimming blanks, with no sign. At most nine digits keep
// the value within an int (999999999 at most). An empty text or any other character gives nullopt.
std::optional<int> Number(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<int> InRange(std::string_view text, int low, int high) {
    auto v = Number(text);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// The texts the mask letters collected from a line.
struct Columns {
    std::string band, freq, mode, day, month, year, hour, minute, call, sent, rcvd, name, qth, remarks, district, locator;
    bool qslSent = false, qslReceived = false, print = false;
};

// Columns past the shorter of line and mask are ignored. A letter may mark several columns, whose
// characters join in column order. For x, X and P the last such column decides, and the flag is
// set unless that character is a blank, N or n.
Columns Collect(std::string_view line, std::string_view mask) {
    Columns c;
    const std::size_t n = std::min(line.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ch = line[i];
        std::string* field = nullptr;
        switch (mask[i]) {
            case 'B': field = &c.band; break;
            case 'H': field = &c.freq; break;
            case 'O': field = &c.mode; break;
            case 'D': field = &c.day; break;
            case 'M': field = &c.month; break;
            case 'Y': field = &c.year; break;
            case 'h': field = &c.hour; break;
            case 'm': field = &c.minute; break;
            case 'C': field = &c.call; break;
            case 'S': field = &c.sent; break;
            case 'R': field = &c.rcvd; break;
            case 'N': field = &c.name; break;
            case 'Q': field = &c.qth; break;
            case 'e': field = &c.remarks; break;
            case 'd': field = &c.district; break;
            case 'L': field = &c.locator; break;
            case 'x': c.qslSent = ch != ' ' && ch != 'N' && ch != 'n'; break;
            case 'X': c.qslReceived = ch != ' ' && ch != 'N' && ch != 'n'; break;
            case 'P': c.print = ch != ' ' && ch != 'N' && ch != 'n'; break;
            default: break;
        }
        if (field && field->size() < kFieldLength) *field += ch;
    }
    return c;
}

// The first mode whose display name (its first three characters) the text holds; LSB or USB
// is SSB. The "other" mode has no name of its own to find.
std::optional<int> ModeOfText(const std::string& upper) {
    // Modes are tried by index from 0 up to kOtherMode, which is excluded. Each mode's name is the
    // trimmed first three characters of its display name, and the first name found anywhere in the
    // text wins, so the order of the table decides when one name holds another.
    if (TrimBlanks(upper).empty()) return std::nullopt;
    for (int m = 0; m < kOtherMode; ++m) {
        const std::string_view name = TrimBlanks(kModes[static_cast<std::size_t>(m)].display.substr(0, 3));
        if (!name.empty() && upper.find(name) != std::string::npos) return m;
    }
    if (upper.find("LSB") != std::string::npos || upper.find("USB") != std::string::npos) return ModeIndex(Mode::Ssb);
    return std::nullopt;
}

std::optional<int> MonthOf(const std::string& text) {
    const std::string_view t = TrimBlanks(text);
    // A three-letter month abbreviation in any case is accepted, or else a number from 1 to 12.
    if (t.size() == 3) {
        const std::string upper = UpperText(t);
        for (std::size_t i = 0; i < kMonths.size(); ++i)
            if (upper == kMonths[i]) return static_cast<int>(i + 1);
    }
    return InRange(t, 1, 12);
}

// The year of the Y text: two digits below "50" are 20xx, others 19xx.
std::optional<int> YearOf(const std::string& text) {
    std::string t(TrimBlanks(text));
    // Two characters are compared as strings, so "49" becomes 2049 and "50" becomes 1950. The
    // result must lie in 1900..2100.
    if (t.size() == 2) t = (t < "50" ? "20" : "19") + t;
    return InRange(t, 1900, 2100);
}

}  // namespace

// Returns hertz. Digits before the first '.' or ',' are collected, and any other characters there
// are skipped.
std::optional<std::int64_t> MaskFrequency(std::string_view text) {
    text = TrimBlanks(text);
    std::string digits;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '.' && text[i] != ','; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    const bool separated = i < text.size();
    std::string thousandths;
    if (separated) {
        // At most three characters after the separator are kept, padded with zeros on the right:
        // "7.1" gives "100".
        thousandths = std::string(text.substr(i + 1, 3));
        while (thousandths.size() < 3) thousandths += '0';
        for (char c : thousandths)
            if (c < '0' || c > '9') return std::nullopt;
    }
    // With a separator the part before it is MHz below 1800 (thousandths are kHz: "0.475" is
    // 475 kHz), else kHz (thousandths are Hz: "14025.5"); without one, below 1800 is MHz.
    if (separated) {
        auto before = Number(digits.empty() ? std::string("0") : digits);
        // "14025.5" gives 14025 * 1000 + 500 = 14025500 Hz.
        if (before && *before >= 1800) {
            if (*before > 2000000) return std::nullopt;
            return static_cast<std::int64_t>(*before) * 1000 + std::stoll(thousandths);
        }
    }
    // "7.1" gives 7100, so 7100000 Hz, and "0.475" gives 475000 Hz. Without a separator "7" is
    // 7000000 Hz and "14025" is 14025000 Hz. More than nine digits in total is rejected.
    auto whole = Number(digits + thousandths);
    if (!whole || *whole < 1 || *whole > 2000000) return std::nullopt;
    if (separated) return static_cast<std::int64_t>(*whole) * 1000;
    return static_cast<std::int64_t>(*whole) * (*whole < 1800 ? 1000000 : 1000);
}

// The checks run in this order: band, mode, day and month and time, year, date validity, year
// filter, call. So a wrong date is Rejected before OtherYear is considered. The filter supplies
// the year when the Y columns are blank.
MaskLine ReadMaskedLine(std::string_view line, std::string_view mask, std::optional<int> filter, QsoRecord& out) {
    const Columns c = Collect(line, mask);
    // 1. Band: named in metres, else from the frequency.
    int band = kUnknownBand;
    std::int64_t hz = 0;
    if (const std::string_view metres = TrimBlanks(c.band); !metres.empty()) {
        auto it = std::find(kMetres.begin(), kMetres.end(), metres);
        // The metres text must equal an entry of kMetres, and its position is the band: "20" gives
        // 4. In that case the frequency stays 0.
        if (it == kMetres.end()) return MaskLine::Rejected;
        band = static_cast<int>(it - kMetres.begin());
    } else {
        auto f = MaskFrequency(c.freq);
        if (!f) return MaskLine::Rejected;
        hz = *f;
        band = BandOfFrequency(hz);
        if (band >= kUnknownBand) return MaskLine::Rejected;
    }
    // 2. Mode.
    auto mode = ModeOfText(UpperText(c.mode));
    if (!mode) return MaskLine::Rejected;
    // 3. Day, month, time.
    auto day = InRange(c.day, 1, 31);
    auto month = MonthOf(c.month);
    auto hour = InRange(c.hour, 0, 23);
    auto minute = InRange(c.minute, 0, 59);
    if (!day || !month || !hour || !minute) return MaskLine::Rejected;
    // 4. Year.
    std::optional<int> year;
    if (!TrimBlanks(c.year).empty()) {
        year = YearOf(c.year);
        if (!year) return MaskLine::Rejected;
    } else {
        year = filter;
    }
    if (!year) return MaskLine::Rejected;
    if (!IsValidDate(*year, *month, *day)) return MaskLine::Rejected;  // never 31 February
    // OtherYear can only come with a filter. YearsOfLines passes none, so any valid year is taken
    // there.
    if (filter && *year != *filter) return MaskLine::OtherYear;
    const std::string call = UpperText(TrimBlanks(c.call));
    if (call.empty()) return MaskLine::Rejected;

    // 5. The record.
    InitQsoRecord(out, 0);
    out.sentNr = "";
    out.frequencyHz = hz;
    out.date = {static_cast<std::uint8_t>(*day), static_cast<std::uint8_t>(*month), static_cast<std::uint16_t>(*year)};
    out.utc1 = {static_cast<std::uint8_t>(*minute), static_cast<std::uint8_t>(*hour)};
    // The mask gives only one time, so the end time equals the begin time.
    out.utc2 = out.utc1;
    out.band = static_cast<std::uint8_t>(band);
    out.mode = static_cast<std::uint8_t>(*mode);
    // The call is cut to 15 characters.
    out.callSign = call.substr(0, 15);
    // The first three characters are the report and the next three the number, each trimmed:
    // "599012" gives "599" and "012".
    auto report = [](const std::string& text, auto& rst, auto& nr) {
        const std::string upper = UpperText(text);
        rst = std::string(TrimBlanks(std::string_view(upper).substr(0, 3)));
        nr = std::string(TrimBlanks(upper.size() > 3 ? std::string_view(upper).substr(3, 3) : std::string_view()));
    };
    report(c.sent, out.sentRst, out.sentNr);
    report(c.rcvd, out.rcvdRst, out.rcvdNr);
    // An empty report takes the mode's default report.
    if (out.sentRst.empty()) out.sentRst = DefaultReport(*mode);
    if (out.rcvdRst.empty()) out.rcvdRst = DefaultReport(*mode);
    // Texts are upper-cased and trimmed before being cut to their field lengths.
    auto text = [](const std::string& t, std::size_t n) { return UpperText(TrimBlanks(t)).substr(0, n); };
    out.qth = text(c.qth, 22);
    out.name = text(c.name, 12);
    out.remarks = text(c.remarks, 39);
    out.district = text(c.district, 8);
    // A locator is kept only when valid, and otherwise left as InitQsoRecord set it.
    if (const std::string loc = text(c.locator, 8); IsValidLocator(loc)) out.locator = loc;
    // The P column sets bit value 1 beside the sent and received flags.
    out.qslFlags = static_cast<std::uint8_t>((c.qslSent ? qsl::kSent : 0) | (c.qslReceived ? qsl::kReceived : 0) |
                                             (c.print ? 1 : 0));
    // An IOTA reference in the QTH or the remarks goes to its own field.
    auto moveIota = [&out](auto& field) {
        auto found = FindIotaInText(field.view());
        if (!found) return false;
        out.iotaNumber = found->ref.number;
        out.iotaContinent = found->ref.continent;
        std::string t = field.str();
        t.erase(found->position, found->length);
        field = std::string(TrimBlanks(t));
        return true;
    };
    // The QTH is searched first and the remarks only when the QTH has no reference, so at most one
    // reference moves. The found text is cut out and the rest trimmed.
    if (!moveIota(out.qth)) moveIota(out.remarks);
    ApplyRemarkConventions(out);
    return MaskLine::Taken;
}

// Years are listed in order of first appearance, and the scan stops at 100 different years.
std::vector<int> YearsOfLines(const std::vector<std::string>& lines, std::string_view mask) {
    std::vector<int> years;
    QsoRecord rec;
    for (const std::string& line : lines) {
        // No year filter is given, so every line's own year counts, and lines with a blank year
        // are rejected.
        if (ReadMaskedLine(line, mask, std::nullopt, rec) != MaskLine::Taken) continue;
        if (std::find(years.begin(), years.end(), rec.date.year) == years.end()) years.push_back(rec.date.year);
        if (years.size() >= 100) break;
    }
    return years;
}

std::string MaskImportMessage(long imported, long uncertain) {
    std::string m = std::to_string(imported) + " lines imported.\r\nCheck skipped lines listed in File input field.";
    if (uncertain > 0)
        m += "\r\n" + std::to_string(uncertain) +
             " country determination(s) uncertain.\r\nCheck countries by \"View - Call Signs - Del./Undef. Countries\".";
    return m;
}

MaskImportResult ImportMaskedYear(AdifImportServices s, std::vector<std::string>& lines, std::string_view mask, int year,
                                  const std::string& operatorName) {
    MaskImportResult result;
    ImportDuplicates duplicates(s.worked, s.fs, s.logs);
    std::vector<std::string> kept;
    std::vector<QsoRecord> batch;
    std::vector<std::string> batchLines;  // the line of each QSO of the batch
    QsoRecord rec;
    for (const std::string& line : lines) {
        // Lines that are rejected or of another year stay in kept.
        const MaskLine read = ReadMaskedLine(line, mask, year, rec);
        if (read != MaskLine::Taken) {
            kept.push_back(line);
            continue;
        }
        // A duplicate line leaves the list: it is neither imported nor kept.
        if (duplicates.contains(rec)) continue;  // logged already: the line goes
        // Without resolveCall the country fields stay as InitQsoRecord set them, and nothing
        // counts as uncertain.
        if (s.resolveCall) {
            if (auto c = s.resolveCall(rec.callSign.str())) {
                rec.country = c->prefix;
                rec.continent = c->continent;
                rec.cq = c->cq;
                rec.itu = c->itu;
            } else {
                ++result.uncertain;
            }
        }
        rec.countryState = rec.country.empty() ? 1 : 0;
        if (!operatorName.empty()) rec.op = operatorName.substr(0, 8);
        // The QSO is registered as waiting, so a repeat of it later in the same file is a
        // duplicate too.
        duplicates.waiting(rec);
        batch.push_back(rec);
        batchLines.push_back(line);
    }
    // This check comes before any append, so a too-big result leaves both the lines and the log
    // untouched.
    if (kept.size() > kMaxKeptLines) {
        result.tooBig = true;
        result.message = "Input file too big.\r\nSplit to files < " + std::to_string(kMaxKeptLines + 1) + " lines.";
        return result;  // nothing written, the lines as they were
    }
    const std::string name = LogFiles::LogFileName(year);
    if (!batch.empty()) {
        int table = s.logs.FindLogFile(name);
        std::size_t appended = 0;
        // AppendBatch reports how many QSOs it appended, and the lines after them go back to kept.
        // With 10 in the batch and 7 appended, the lines of QSOs 8 to 10 stay.
        result.failed = !s.logs.AppendBatch(name, batch, table, appended);
        result.imported = static_cast<long>(appended);
        // What the log did not take stays in the lines for another run.
        for (std::size_t i = appended; i < batchLines.size(); ++i) kept.push_back(std::move(batchLines[i]));
    }
    lines = std::move(kept);
    // The table index is looked up after the append, so a log created by this import becomes the
    // current-year entry.
    if (year == s.logs.currentYear()) {
        if (int current = s.logs.table().find(name); current > 0) s.logs.table().currentYearEntry = current;
    }
    // The log is sorted only when something was appended, and the observer lets the worked index
    // follow the moved records.
    if (result.imported > 0) {
        WorkedSortObserver repoint(s.logs, s.worked);
        (void)SortLogFile({s.logs, s.fs, s.messages, s.progress, nullptr, &repoint}, name,
                          {.squeezeGaps = true, .quiet = true});
    }
    result.message = MaskImportMessage(result.imported, result.uncertain);
    return result;
}

}  // namespace orvane
