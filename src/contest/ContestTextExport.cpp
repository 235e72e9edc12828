// The text forms of a contest export besides Cabrillo: the summary sheet and the plain-text
// log, STF1, the duplicate check list and the hourly statistics.
#include <algorithm>
#include <cstdio>
#include <map>

#include "base/TextHelpers.h"
#include "contest/ContestExport.h"
#include "contest/ContestExportText.h"
#include "contest/ContestStats.h"
#include "contest/QtcFile.h"
#include "log/QsoRecord.h"

namespace orvane {

namespace {

// Every line of these text exports goes through this one appender, so all forms end their lines
// the same way.
void Add(std::string& out, std::string_view line) { AddExportLine(out, line, true); }

std::string N(long long n) { return std::to_string(n); }

// The modulo wraps a mode at or past kModeCount back into the table. The name is padded or cut to
// 5 columns.
std::string ModeText(int mode) { return PadOrCut(kModes[static_cast<std::size_t>(mode % kModeCount)].display, 5); }

bool CheckLog(const ExportContext& c) { return c.choices->onlyCheckLog; }

// The serial number (leading digits) apart from the rest: "001JO62" gives "001 JO62".
std::string SerialApart(std::string_view text) {
    // Blanks are removed first, so "001 JO62" and "001JO62" give the same result. A text with no
    // leading digits, or with only digits, comes back blank-free but not split.
    const std::string s = RemoveBlanks(text);
    std::size_t i = 0;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i;
    if (i == 0 || i == s.size()) return s;
    return s.substr(0, i) + " " + s.substr(i);
}

std::string MultColumn(const QsoRecord& r, int k, bool isNew, std::string_view none) {
    // A QSO that is not a new multiplier gets the placeholder padded to 8, so the later columns
    // stay aligned.
    if (!isNew) return PadOrCut(none, 8);
    return PadOrCut(k == 1 ? r.contMult1.view() : r.contMult2.view(), 8);
}

// Which multipliers a column shows: HF both; VHF only those that count.
bool ShowsMult(const ContestDescriptor& contest, int k) {
    // An HF contest shows both multipliers. A VHF contest shows a column only when its
    // kVhfTimesMulti flag is set.
    if (!IsVhf(contest)) return true;
    return (contest.exchangeFlags & (k == 1 ? exchangeflag::kVhfTimesMulti1 : exchangeflag::kVhfTimesMulti2)) != 0;
}

std::string BandLabelOfContestBand(int cb) { return std::string(TrimmedBandLabel(BandOfContestBand(cb))); }

}  // namespace

// Writes the summary sheet top down: header fields, one row per worked band, the total, the score,
// the remarks and the signed declaration. VHF changes the table layout and adds a date line and a
// DOK line.
std::string SummaryText(const ExportContext& c) {
    const ContestHeaderValues& h = *c.header;
    const ContestDescriptor& contest = *c.entry->contest;
    const ContestScorer& s = *c.tally->scorer;
    const bool vhf = IsVhf(contest);
    std::string out;
    Add(out, "CONTEST  : " + h.contest);
    Add(out, "");
    if (vhf && !c.tally->qsos.empty()) {
        const QsoDate& first = c.tally->qsos.front().record->date;
        const QsoDate& last = c.tally->qsos.back().record->date;
        // The day span runs from the first tallied QSO to the last. A span of 1 or 2 days prints
        // both dates; the same day prints only the first date.
        const long days = static_cast<long>(EncodeDate(last.year, last.month, last.day) -
                                            EncodeDate(first.year, first.month, first.day));
        Add(out, QsoDateText(first, true) + (days == 1 || days == 2 ? " - " + QsoDateText(last, true) : std::string()));
        Add(out, "");
        Add(out, "");
    }
    Add(out, "CATEGORY : " + (CheckLog(c) ? std::string("CHECKLOG") : h.categoryOperator) + " " + h.categoryBand + " " +
                 h.categoryPower + " " + h.categoryMode + "  " + h.specific);
    Add(out, "");
    Add(out, "CALLSIGN : " + h.call);
    if (vhf) Add(out, "DOK      : " + h.specific);
    Add(out, "");
    if (!h.operators.empty()) Add(out, "OPERATORS: " + h.operators);
    if (!h.club.empty()) Add(out, "CLUB     : " + h.club);
    Add(out, "");
    Add(out, "NAME     : " + h.name);
    Add(out, "ADDRESS  : " + h.address[0]);
    Add(out, std::string(11, ' ') + h.address[1]);
    Add(out, std::string(11, ' ') + h.address[2]);
    Add(out, "");
    // The rule is as wide as the heading of the chosen layout.
    const std::string rule(vhf ? 64 : 41, '-');
    Add(out, vhf ? " Band     QSOs  Points  Multipl.1  Multipl.2  Points/QSO" : " Band       QSOs    Points     Multiplier");
    Add(out, rule);
    int worked = 0;
    for (int b = 0; b < kAllContestBands; ++b) {
        const BandTally& t = s.bands()[static_cast<std::size_t>(b)];
        // Bands without QSOs get no row. worked counts the printed rows, which is used to decide
        // on the VHF total row.
        if (t.qsos == 0) continue;
        ++worked;
        const int m1 = s.lists().onBand(1, b), m2 = s.lists().onBand(2, b);
        if (vhf)
            Add(out, " " + PadOrCut(ContestBandLabel(b), 7) + RightAligned(N(t.qsos), 5) + RightAligned(N(t.points), 8) + "  " +
                         PadOrCut(N(m1), 11) + PadOrCut(N(m2), 11) + N(t.qsos ? t.points / t.qsos : 0));
        else
            Add(out, " " + RightAligned(BandLabelOfContestBand(b), 4) + "  " + RightAligned(N(t.qsos), 9) + RightAligned(N(t.points), 10) +
                         RightAligned(N(m1), 15) + (m2 ? " +" + RightAligned(N(m2), 4) : std::string()));
    }
    const long qsos = s.qsos(), points = s.points();
    const int m1 = s.lists().total(1), m2 = s.lists().total(2);
    // HF always prints a TOTAL row. VHF prints one only when more than one band was worked, since
    // a single row already equals the total.
    if (!vhf) {
        Add(out, rule);
        Add(out, " TOTAL" + RightAligned(N(qsos), 9) + RightAligned(N(points), 10) + RightAligned(N(m1), 15) +
                     (m2 ? " +" + RightAligned(N(m2), 4) : std::string()));
    } else if (worked > 1) {
        Add(out, " TOTAL  " + RightAligned(N(qsos), 5) + RightAligned(N(points), 8) + "  " + PadOrCut(N(m1), 11) + PadOrCut(N(m2), 11));
    }
    Add(out, "");
    Add(out, "SCORE : " + N(c.tally->score()));
    Add(out, "=================== ");
    // Four blank lines leave space before the remarks.
    for (int i = 0; i < 4; ++i) Add(out, "");
    Add(out, "Remarks: ");
    for (const std::string& line : h.soapbox) Add(out, line);
    Add(out, "");
    Add(out, "");
    Add(out, "\"I have observed all competition rules as well as");
    Add(out, " all regulations for Amateur Radio in my country.");
    Add(out, " My report is correct and true to the best of my knowledge.\"");
    Add(out, "");
    Add(out, "                          Signed   " + h.name);
    return out;
}

// Writes the plain-text log: a title, a dash rule and one line per tallied QSO. There are three
// layouts: name and QTH, split sprint serials, or RST with number.
std::string PlainLogText(const ExportContext& c) {
    const ContestDescriptor& contest = *c.entry->contest;
    // The exchange columns fit the widest exchange and their titles.
    const std::size_t w = std::max<std::size_t>(c.tally->widest, 4);
    const bool nameQth = (contest.entryFlags & entryflag::kNameAndQth) != 0;
    const bool sprint = (contest.entryFlags & entryflag::kSprintSerials) != 0;
    const bool noRcvd = (contest.entryFlags & entryflag::kNoReceivedExport) != 0;
    const std::string lead = " MHz Mode YYYY-MM-DD UTC  Call            ";
    std::string title;
    if (nameQth) title = lead + "Received                                Pts";
    else {
        title = lead + PadOrCut("Sent", w + 5) + PadOrCut("Received", w + 5);
        if (!CheckLog(c)) title += "Points Multiplier";
    }
    // Trailing blanks are trimmed so the dash rule is exactly as long as the printed title.
    title = std::string(TrimTrailingBlanks(title));
    std::string out;
    Add(out, title);
    Add(out, std::string(title.size(), '-'));
    for (const TalliedQso& q : c.tally->qsos) {
        const QsoRecord& r = *q.record;
        // With kNoReceivedExport, the received number is left empty, and so is the received RST
        // further down.
        const std::string rcvdNr = noRcvd ? std::string() : r.rcvdNr.str();
        std::string line = std::string(kBands[ValidBandIndex(r.band)].label) + " " + ModeText(r.mode) +
                           QsoDateText(r.date, true) + " " + QsoTimeText(r.utc1) + " " + PadOrCut(r.callSign.view(), 16);
        if (nameQth) {
            line += PadOrCut(std::string(TrimTrailingBlanks(r.name.view())) + " " +
                                 std::string(TrimTrailingBlanks(r.qth.view())) + " " + rcvdNr,
                             41) +
                    N(r.points);
            Add(out, line);
            // The name-and-QTH layout ends with the points; it has no multiplier columns.
            continue;
        }
        if (sprint)
            line += PadOrCut(SerialApart(r.sentNr.view()), w + 5) + PadOrCut(SerialApart(rcvdNr), w + 5);
        else
            line += PadOrCut(r.sentRst.view(), 4) + PadOrCut(r.sentNr.view(), w + 1) +
                    PadOrCut(noRcvd ? std::string_view() : r.rcvdRst.view(), 4) + PadOrCut(rcvdNr, w + 1);
        if (!CheckLog(c)) {
            line += RightAligned(N(r.points), 5) + "  ";
            // An empty placeholder leaves the column blank when the QSO brought no new multiplier.
            if (ShowsMult(contest, 1)) line += MultColumn(r, 1, q.new1, "");
            if (ShowsMult(contest, 2)) line += MultColumn(r, 2, q.new2, "");
        }
        Add(out, line);
    }
    return out;
}

// Writes an STF1 file in this order: header keys, claimed totals unless it is a check log, the
// QsoOrder (and, for QTC contests, QtcOrder) column lines, the QSO list, and then received and
// sent QTC lists built from the entry's QTC text.
std::string Stf1Text(const ExportContext& c) {
    const ContestHeaderValues& h = *c.header;
    const ContestDescriptor& contest = *c.entry->contest;
    const ContestScorer& s = *c.tally->scorer;
    const bool second = (contest.exchangeFlags & exchangeflag::kStfSecondColumns) != 0;
    const bool vhf = IsVhf(contest);
    const bool noRcvd = (contest.entryFlags & entryflag::kNoReceivedExport) != 0;
    std::string out;
    char stamp[40];
    // The file stamp comes from c.now, not from any QSO.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", c.now.date.year, c.now.date.month, c.now.date.day,
                  c.now.time.hour, c.now.time.minute);
    char version[16];
    std::snprintf(version, sizeof version, "%u.%02u", kProgramVersionMajor, kProgramVersionMinor);
    Add(out, "STF1");
    Add(out, std::string("# Created by Orvane ") + version);
    Add(out, std::string("# File written ") + stamp);
    Add(out, "Header");
    Add(out, "Contest  " + h.contest);
    Add(out, "MyCall   " + h.call);
    const std::string op = CheckLog(c) ? std::string("CHECKLOG") : h.categoryOperator;
    // The band is left out when it is "ALL" or empty. Power gets "-POWER" appended, so "LOW"
    // becomes "LOW-POWER".
    Add(out, "Category " + op + (h.categoryBand == "ALL" || h.categoryBand.empty() ? "" : " " + h.categoryBand) +
                 (h.categoryMode.empty() ? "" : " " + h.categoryMode) +
                 (h.categoryPower.empty() ? "" : " " + h.categoryPower + "-POWER"));
    Add(out, "Specific " + h.specific);
    int mail = 0;
    // Only the non-empty lines among the name and the three address lines become MailAddress
    // lines.
    for (const std::string* line : {&h.name, &h.address[0], &h.address[1], &h.address[2]})
        if (!line->empty() && mail++ < 4) Add(out, "MailAddress  " + *line);
    Add(out, "EMail    " + h.email);
    Add(out, "Club     " + h.club);
    Add(out, "Operators " + h.operators);
    for (const std::string& line : h.soapbox)
        if (!line.empty()) Add(out, "Soapbox  " + line);
    if (!CheckLog(c)) {
        Add(out, "ClaimedQso " + N(s.qsos()));
        Add(out, "ClaimedPts " + N(s.points()));
        if (contest.hasQtc()) Add(out, "ClaimedQtc " + N(s.qtcPoints()));
        // The claimed multipliers are the sum of both multiplier lists.
        Add(out, "ClaimedMult " + N(s.lists().total(1) + s.lists().total(2)));
        Add(out, "ClaimedScore " + N(c.tally->score()));
    }
    // The extra Sent2 and Rcvd2 columns are filled by the exchange lambda below, which splits off
    // the leading digits.
    if (second || vhf) Add(out, "QsoOrder Date Time Band Mode Call SRst Sent Sent2 RRst Rcvd Rcvd2 Pts Mult Mult2");
    else Add(out, "QsoOrder Date Time Band Mode Call SRst Sent RRst Rcvd Pts Mult Mult2");
    if (contest.hasQtc()) Add(out, "QtcOrder Date Time Band Mode Call QTCn Qtim Qcal Qinf Pts");
    Add(out, "EndHeader");
    Add(out, "");
    Add(out, "QsoList");
    const std::size_t l = c.tally->widest;
    // Blanks are removed first. With second columns, an exchange of up to 3 characters gets "-"
    // appended, and up to three leading digits are padded to 4: "12ABC" gives "12  ABC", and "59"
    // gives "59  -".
    const auto exchange = [&](std::string_view text) {
        std::string e = RemoveBlanks(text);
        if (second) {
            if (e.size() <= 3) e += "-";
            std::size_t i = 0;
            while (i < e.size() && i < 3 && IsAsciiDigit(e[i])) ++i;
            if (i > 0 && i < 4) e = PadOrCut(e.substr(0, i), 4) + e.substr(i);
        } else if (vhf) {
            // The locator starts in column 5: the serial in front of it padded.
            std::size_t i = 0;
            while (i < e.size() && IsAsciiDigit(e[i])) ++i;
            // For VHF, only a serial of 1 to 3 digits that is followed by more text is padded:
            // "001JO62" gives "001 JO62", while "1234JO" stays as it is.
            if (i > 0 && i < 4 && i < e.size()) e = PadOrCut(e.substr(0, i), 4) + e.substr(i);
        }
        // The field is padded to at least the widest exchange plus 2 and always ends with at least
        // one blank.
        return PadOrCut(e, std::max(l + 2, e.size() + 1));
    };
    for (const TalliedQso& q : c.tally->qsos) {
        const QsoRecord& r = *q.record;
        const std::string rcvdNr = noRcvd ? std::string() : r.rcvdNr.str();
        std::string line = QsoDateText(r.date, false) + " " + QsoTimeText(r.utc1) + " " + std::string(WavelengthText(r.band)) +
                           " " + ModeText(r.mode) + " " + PadOrCut(r.callSign.view(), 16) + PadOrCut(r.sentRst.view(), 4) +
                           exchange(r.sentNr.view()) + PadOrCut(noRcvd ? std::string_view() : r.rcvdRst.view(), 4) +
                           exchange(rcvdNr);
        // A check log puts dashes in place of the points and both multiplier columns.
        if (CheckLog(c)) line += "-   -   -";
        else {
            // A zero-point QSO whose received number is not "-" is marked "C" instead of printing
            // 0.
            line += (r.points == 0 && rcvdNr != "-") ? std::string("    C") : RightAligned(N(r.points), 5);
            line += " " + (ShowsMult(contest, 1) ? MultColumn(r, 1, q.new1, "-") : PadOrCut("-", 8));
            line += " " + (ShowsMult(contest, 2) ? MultColumn(r, 2, q.new2, "-") : PadOrCut("-", 8));
        }
        Add(out, line);
    }
    Add(out, "EndQsoList");
    if (contest.hasQtc()) {
        Add(out, "QtcRcvd");
        for (const std::string& line : Stf1QtcLines(c.entry->qtcText, true, CheckLog(c))) Add(out, line);
        Add(out, "EndQtcRcvd");
        Add(out, "QtcSent");
        for (const std::string& line : Stf1QtcLines(c.entry->qtcText, false, CheckLog(c))) Add(out, line);
        Add(out, "EndQtcSent");
    }
    return out;
}

// Parses the QTC file line by line and keeps only the QTCs of the asked direction. The normalised
// text is split on blanks into the Qtim, Qcal and Qinf fields.
std::vector<std::string> Stf1QtcLines(std::string_view qtcFile, bool received, bool checkLog) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < qtcFile.size();) {
        std::size_t end = qtcFile.find('\n', at);
        if (end == std::string_view::npos) end = qtcFile.size();
        const std::optional<QtcLine> l = ParseQtcLine(qtcFile.substr(at, end - at));
        // The next line starts past the newline. A last line without a newline moves at beyond the
        // size, which ends the loop.
        at = end + 1;
        if (!l || l->received != received) continue;
        // A QTC whose time, call and number cannot be told apart is left out, as in the Cabrillo
        // entry's "QTC:" lines.
        const NormalisedQtc q = NormaliseQtc(l->qtc);
        if (q.wrong) continue;
        std::vector<std::string> fields;
        for (std::size_t from = 0; from < q.text.size();) {
            const std::size_t blank = q.text.find(' ', from);
            const std::size_t to = blank == std::string::npos ? q.text.size() : blank;
            // Repeated blanks would make empty fields, so they are skipped.
            if (to > from) fields.push_back(q.text.substr(from, to - from));
            from = to + 1;
        }
        // Missing fields become empty strings, and any field after the third is dropped.
        fields.resize(3);
        QsoDate date = l->date;
        // The year comes from the line's own year field and replaces the one inside the date.
        date.year = static_cast<std::uint16_t>(l->year);
        // QtcOrder Date Time Band Mode Call QTCn Qtim Qcal Qinf Pts
        std::string line = QsoDateText(date, false) + " " + QsoTimeText(l->time) + " " +
                           std::string(WavelengthText(l->band)) + " " + ModeText(l->mode) + " " +
                           PadOrCut(l->partner, 16) + PadOrCut(l->group, 8) + PadOrCut(fields[0], 5) +
                           PadOrCut(fields[1], 16) + PadOrCut(fields[2], 6) + (checkLog ? "-" : "1");
        lines.push_back(line);
    }
    return lines;
}

// Lists QSOs sorted by call. The sort is stable, so QSOs with the same call stay in tally order
// next to each other.
std::string DupListText(const ExportContext& c) {
    std::vector<const QsoRecord*> byCall;
    for (const TalliedQso& q : c.tally->qsos) byCall.push_back(q.record);
    std::stable_sort(byCall.begin(), byCall.end(),
                     [](const QsoRecord* a, const QsoRecord* b) { return a->callSign.view() < b->callSign.view(); });
    std::string out;
    for (const QsoRecord* r : byCall)
        Add(out, PadOrCut(r->callSign.view(), 16) + std::string(kBands[ValidBandIndex(r->band)].label) + " " +
                     ModeText(r->mode) + QsoDateText(r->date, true) + " " + QsoTimeText(r->utc1));
    return out;
}

// Uses contest bands 6..13 for VHF and 0..5 for HF. It prints per-band totals, then locator
// squares for VHF, then five tables by hour.
std::string StatisticsText(const ContestEntry& entry, const ContestTally& tally) {
    const bool vhf = IsVhf(*entry.contest);
    const int from = vhf ? 6 : 0, to = vhf ? 13 : 5;
    const auto cell = [](const std::string& text) { return PadOrCut(text, 8); };
    const auto bandName = [](int cb) {
        std::string name(BandName(BandOfContestBand(cb)));
        // Only ASCII capitals are lowered.
        for (char& ch : name) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        return name;
    };
    const ContestStats& st = *tally.stats;
    const MultiplierLists& lists = tally.scorer->lists();
    std::string out;
    Add(out, "");
    Add(out, "Total");
    Add(out, "        QSOs    Points  Multi");
    for (int b = from; b <= to; ++b) {
        const ContestStatCell& s = st.band(b);
        Add(out, cell(bandName(b)) + cell(N(s.qsos)) + cell(N(s.points)) +
                     cell(N(lists.onBand(1, b) + lists.onBand(2, b))));
    }
    if (vhf) {
        Add(out, "");
        Add(out, "");
        Add(out, "Squares");
        std::map<std::string, long> squares;
        for (const TalliedQso& q : tally.qsos) {
            const std::string loc = UpperText(TrimBlanks(q.record->locator.view()));
            if (loc.size() < 4) continue;
            // A square counts only when it has two letters A..R and then two digits: "JO62QM" is
            // counted under "JO62". The map keeps the squares in alphabetical order.
            const bool ok = loc[0] >= 'A' && loc[0] <= 'R' && loc[1] >= 'A' && loc[1] <= 'R' && IsAsciiDigit(loc[2]) &&
                            IsAsciiDigit(loc[3]);
            if (ok) ++squares[loc.substr(0, 4)];
        }
        for (const auto& [square, n] : squares) Add(out, square + " : " + RightAligned(N(n), 5));
    }
    Add(out, "");
    Add(out, "");
    Add(out, "");
    int lastHour = -1;
    // lastHour is the last hour with QSOs in the ALL cell or in a shown band. Later hours are not
    // printed, and -1 leaves each table with only its headings.
    for (int h = 0; h < kStatHours; ++h)
        if (st.hour(h, kAllContestBands).qsos > 0) lastHour = h;
        else
            for (int b = from; b <= to; ++b)
                if (st.hour(h, b).qsos > 0) lastHour = h;
    const long long totalMult = lists.total(1) + lists.total(2);
    const long long totalPoints = st.total().points;
    static constexpr std::array<std::string_view, 5> kTitles{"QSOs", "Points", "Multiplicators", "Result",
                                                            "Worked  minutes"};
    for (std::size_t t = 0; t < kTitles.size(); ++t) {
        if (t > 0) Add(out, "");
        Add(out, kTitles[t]);
        std::string names = cell("");
        for (int b = from; b <= to; ++b) names += cell(bandName(b));
        Add(out, names);
        for (int h = 0; h <= lastHour; ++h) {
            char hour[8];
            // The hour label wraps past midnight: a first hour of 22 with h = 3 prints "0100".
            std::snprintf(hour, sizeof hour, "%02ld00", (st.firstHour() + h) % 24);
            std::string line = cell(hour);
            for (int b = from; b <= to; ++b) {
                const ContestStatCell& s = st.hour(h, b);
                // A cell's multipliers are the sum of both lists.
                const long long m = s.mult1 + s.mult2;
                long long v = 0;
                switch (t) {
                case 0: v = s.qsos; break;
                case 1: v = s.points; break;
                case 2: v = m; break;
                // The Result table takes each hour's value from HourResult, using that hour's
                // multipliers and points against the contest totals.
                case 3: v = HourResult(totalMult, totalPoints, m, s.points); break;
                default: v = s.minutes; break;
                }
                line += cell(N(v));
            }
            Add(out, line);
        }
    }
    return out;
}

}  // namespace orvane
