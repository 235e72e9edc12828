/*
 * Writes a REG1TEST log: header lines for the station, equipment and claimed totals, then remarks,
 * then one semicolon-separated record per tallied QSO, each line ending in CRLF. OdxOf picks the
 * QSO with the largest distance value for CODXC. Locators come first from the received exchange
 * and otherwise from the record's locator field. For the ALL band, PBand comes from the stem's
 * band or, when the contest has exactly one band in 6..13, from that band.
 */
#include "contest/EdiExport.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "contest/ContestStem.h"
#include "contest/VhfLocator.h"

namespace orvane {

namespace {

// This bonus per square is used only for contests with kNrauBands, in CWWLs and CWWLB.
constexpr long kSquareBonus = 500;

void Add(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

std::string Date8(const QsoDate& d) {
    char b[16];
    // The modulo keeps each field at its width, so the text fits the buffer.
    std::snprintf(b, sizeof b, "%04u%02u%02u", d.year % 10000u, d.month % 100u, d.day % 100u);
    return b;
}

bool SquareBonus(const ContestDescriptor& contest) { return (contest.entryFlags & entryflag::kNrauBands) != 0; }

// The distance value of a QSO: its points, without the band factor of the bonus contests.
long DistanceValue(const QsoRecord& r, const ContestDescriptor& contest) {
    if (contest.exportFlags & exportflag::kVhfBit2) return 0;
    // With kVhfBit2 every value is 0. Bonus contests divide out the band factor, so 600 points
    // with a factor of 3 give 200.
    return SquareBonus(contest) ? r.points / NrauBandFactor(r.band) : r.points;
}

std::string_view Sub6(std::string_view text) { return text.substr(0, std::min<std::size_t>(6, text.size())); }

std::string FirstLocator(std::string_view text) {
    int p = 0;
    // p is used as a 1-based position, which is why p-1 is used. Six characters are taken and
    // uppercased; no locator gives an empty string.
    return FindLocatorInText(text, p) ? UpperText(text.substr(static_cast<std::size_t>(p - 1), 6)) : std::string();
}

}  // namespace

std::string_view EdiBandName(int contestBand) {
    static constexpr std::array<std::string_view, 8> kNames{"50 MHz",  "144 MHz", "432 MHz", "1,3 GHz",
                                                           "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz"};
    // Contest bands 6..13 map onto the eight names. Any other band gives an empty name, and PBand
    // is then left out.
    return contestBand >= 6 && contestBand <= 13 ? kNames[static_cast<std::size_t>(contestBand - 6)] : "";
}

Odx OdxOf(const ContestTally& tally, const ContestDescriptor& contest) {
    Odx odx;
    for (const TalliedQso& q : tally.qsos) {
        const long v = DistanceValue(*q.record, contest);
        // Only a strictly larger value replaces the current one, so on a tie the first QSO is
        // kept.
        if (v <= odx.km) continue;
        odx.km = v;
        odx.call = q.record->callSign.str().substr(0, 15);
        odx.locator = FirstLocator(q.record->rcvdNr.view());
        if (odx.locator.empty()) odx.locator = UpperText(Sub6(q.record->locator.view()));
    }
    return odx;
}

char EdiModeCode(const QsoRecord& r) {
    const std::size_t sent = TrimmedLength(r.sentRst.view()), rcvd = TrimmedLength(r.rcvdRst.view());
    switch (static_cast<Mode>(r.mode)) {
    case Mode::Cw:
    case Mode::Ssb:
        // For CW and SSB, a 3-character sent RST with a 2-character received one gives '4', and
        // the reverse gives '3'. Otherwise CW gives '2' and SSB gives '1'.
        if (sent == 3 && rcvd == 2) return '4';
        if (sent == 2 && rcvd == 3) return '3';
        return static_cast<Mode>(r.mode) == Mode::Cw ? '2' : '1';
    case Mode::Rtty: return '7';
    case Mode::Am: return '5';
    case Mode::Fm: return '6';
    case Mode::Sstv: return '8';
    case Mode::Atv: return '9';
    default: return '0';
    }
}

std::string WithoutLocator(std::string_view text) {
    std::string t(text);
    int p = 0;
    // The first locator's six characters are erased before trimming: "001 JO62QM" gives "001".
    if (FindLocatorInText(t, p)) t.erase(static_cast<std::size_t>(p - 1), 6);
    return std::string(TrimBlanks(t));
}

std::string EdiText(const ExportContext& c, int band) {
    const ContestEntry& entry = *c.entry;
    const ContestDescriptor& contest = *entry.contest;
    const ContestHeaderValues& h = *c.header;
    const ContestTally& tally = *c.tally;
    const ContestScorer& s = *tally.scorer;
    std::string out;
    Add(out, "[REG1TEST;1]");
    Add(out, "TName=" + h.contest);
    // The period of the whole contest file, also for a band log.
    const QsoRecord* first = nullptr;
    const QsoRecord* last = nullptr;
    const auto key = [](const QsoRecord& r) {
        // Date and UTC are packed into one number, so year, month, day, hour and minute compare in
        // that order.
        return (static_cast<long long>(r.date.year) * 10000 + r.date.month * 100 + r.date.day) * 10000 +
               r.utc1.hour * 100 + r.utc1.minute;
    };
    // All non-deleted records are scanned, not only the tallied ones, so a band log shows the
    // whole file's period.
    for (const QsoRecord& r : entry.records) {
        if (r.deleted()) continue;
        if (!first || key(r) < key(*first)) first = &r;
        if (!last || key(r) > key(*last)) last = &r;
    }
    Add(out, "TDate=" + (first ? Date8(first->date) + ";" + Date8(last->date) : std::string()));
    Add(out, "PCall=" + h.call);
    Add(out, "PWWLo=" + UpperText(Sub6(c.ownLocator)));
    // PExch is the locator in the first tallied QSO's sent exchange.
    Add(out, "PExch=" + (tally.qsos.empty() ? std::string() : FirstLocator(tally.qsos.front().record->sentNr.view())));
    Add(out, "PAdr1=" + h.edi.stationAddress[0]);
    Add(out, "PAdr2=" + h.edi.stationAddress[1]);
    Add(out, "PSect=" + std::string(TrimBlanks(h.categoryOperator)) + " " + std::string(TrimBlanks(h.categoryMode)));
    std::string_view bandName = EdiBandName(band);
    if (band == kAllContestBands) {
        const std::optional<StemFields> stem = DecodeStem(entry.stem);
        if (stem && stem->band != kAllContestBands) bandName = EdiBandName(stem->band);
        else {
            int only = -1, count = 0;
            for (int b = 6; b <= 13; ++b)
                if (contest.bands & (1u << b)) only = b, ++count;
            if (count == 1) bandName = EdiBandName(only);
        }
    }
    if (!bandName.empty()) Add(out, "PBand=" + std::string(bandName));
    std::string club = h.club;
    // When the club field is blank, a DL station in a DOK contest uses its DOK (cut to 6
    // characters) as the club.
    if (TrimBlanks(club).empty() && HeaderFieldsOf(contest).specificLabel == "DOK" && c.ownEntity == "DL")
        club = std::string(Sub6(h.specific));
    if (!TrimBlanks(club).empty()) Add(out, "PClub=" + club);
    Add(out, "RName=" + h.name);
    Add(out, "RCall=" + h.call);
    Add(out, "RAdr1=" + h.address[0]);
    Add(out, "RAdr2=" + h.address[1]);
    Add(out, "RPoCo=" + h.edi.postalCode);
    Add(out, "RCity=" + h.edi.city);
    Add(out, "RCoun=" + c.ownCountry);
    Add(out, "RPhon=");
    Add(out, "RHBBS=" + h.email);
    std::string operators = h.operators;
    // Blanks and commas both become ';' between operator calls.
    std::replace(operators.begin(), operators.end(), ' ', ';');
    std::replace(operators.begin(), operators.end(), ',', ';');
    Add(out, "MOpe1=" + operators);
    Add(out, "MOpe2=");
    Add(out, "STXEq=" + h.edi.transmitter);
    Add(out, "SPowe=" + h.edi.power);
    Add(out, "SRXEq=" + h.edi.receiver);
    Add(out, "SAnte=" + h.edi.antenna);
    Add(out, "SAntH=" + h.edi.antennaHeight + ";" + h.edi.heightAboveSea);
    const long bonus = SquareBonus(contest) ? kSquareBonus : 0;
    // QSO points exclude the QTC points.
    const long points = s.points() - s.qtcPoints();
    Add(out, "CQSOs=" + std::to_string(tally.qsos.size()) + ";1");
    Add(out, "CQSOP=" + std::to_string(points));
    Add(out, "CWWLs=" + std::to_string(s.lists().total(2)) + ";" + std::to_string(bonus) + ";1");
    // The square bonus is list 2's total times the bonus, so it is 0 without kNrauBands.
    Add(out, "CWWLB=" + std::to_string(s.lists().total(2) * bonus));
    Add(out, "CExcs=0;0;1");
    Add(out, "CExcB=0");
    Add(out, "CDXCs=" + std::to_string(s.lists().total(1)) + ";0;1");
    Add(out, "CDXCB=0");
    // A full log claims the whole score; a band log claims only the QSO points.
    Add(out, "CToSc=" + std::to_string(band == kAllContestBands ? s.score() : points));
    const Odx odx = OdxOf(tally, contest);
    Add(out, "CODXC=" + odx.call + ";" + odx.locator + ";" + std::to_string(odx.km));
    Add(out, "[Remarks]");
    for (const std::string& line : h.soapbox)
        if (!TrimBlanks(line).empty()) Add(out, line);
    Add(out, "[QSORecords;" + std::to_string(tally.qsos.size()) + "]");
    // A missing choices pointer counts as not a check log.
    const bool checkLog = c.choices && c.choices->onlyCheckLog;
    const bool noRcvd = (contest.entryFlags & entryflag::kNoReceivedExport) != 0;
    for (const TalliedQso& q : tally.qsos) {
        const QsoRecord& r = *q.record;
        char date[16];
        std::snprintf(date, sizeof date, "%02u%02u%02u;%02u%02u", r.date.year % 100u, r.date.month % 100u,
                      r.date.day % 100u, r.utc1.hour % 100u, r.utc1.minute % 100u);
        const std::string rcvd = noRcvd ? std::string() : r.rcvdNr.str();
        std::string locator = FirstLocator(rcvd);
        if (locator.empty()) locator = UpperText(TrimBlanks(Sub6(r.locator.view())));
        std::string line = date;
        line += ";" + r.callSign.str().substr(0, 14) + ";" + EdiModeCode(r) + ";" + std::string(TrimBlanks(r.sentRst.view())) +
                ";" + WithoutLocator(r.sentNr.view()) + ";" + std::string(TrimBlanks(r.rcvdRst.view())) + ";" +
                WithoutLocator(rcvd) + ";;" + locator + ";" + std::to_string(checkLog ? 0 : r.points) + ";;" +
                (q.new2 ? "N" : "") + ";" + (q.new1 ? "N" : "") + ";" + (r.points == 0 ? "D" : "");
        Add(out, line);
    }
    char end[32];
    // The closing tag carries the program's version.
    std::snprintf(end, sizeof end, "[END; Orvane %u.%02u]", kProgramVersionMajor, kProgramVersionMinor);
    Add(out, end);
    return out;
}

}  // namespace orvane
