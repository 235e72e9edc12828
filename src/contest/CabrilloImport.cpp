#include "contest/CabrilloImport.h"

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestFiles.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace importmsg {
std::string Imported(long count, std::string_view stem) {
    return std::to_string(count) + " QSOs into file " + std::string(stem) + " imported.";
}
std::string Uncertain(long count) {
    return std::to_string(count) +
           " country determination(s) uncertain.\r\nCheck countries by \"View - Call Signs - Del./Undef. Countries\".";
}
}  // namespace importmsg

namespace {

// "CATEGORY-MODE:" as a contest mode; -1 for none or one we do not know.
int ContestModeOfCategory(std::string_view category) {
    const std::string m = UpperText(TrimBlanks(category));
    if (m == "CW") return kContestModeCw;
    if (m == "SSB" || m == "PH" || m == "FM") return kContestModeFone;
    if (m == "RTTY" || m == "RY" || m == "DIGI" || m == "DG") return kContestModeRtty;
    if (m == "MIXED") return kContestModeMixed;
    return -1;
}

// "CATEGORY-BAND:" as a contest band; -1 for ALL, none or one we have no contest band for.
int ContestBandOfCategory(std::string_view category) {
    static constexpr std::pair<std::string_view, int> kBands[] = {
        {"160M", 0}, {"80M", 1}, {"40M", 2},   {"20M", 3},   {"15M", 4},   {"10M", 5},  {"6M", 6},
        {"2M", 7},   {"432", 8}, {"1.2G", 9}, {"2.3G", 10}, {"3.4G", 11}, {"5.7G", 12}, {"10G", 13}};
    const std::string b = UpperText(TrimBlanks(category));
    for (const auto& [name, band] : kBands)
        if (b == name) return band;
    return -1;
}

// The mode a contest's file takes when the wanted one is not offered: MIXED, else the first.
int OfferedMode(const ContestDescriptor& contest, int wanted) {
    if (contest.hasMode(wanted)) return wanted;
    if (contest.hasMode(kContestModeMixed)) return kContestModeMixed;
    for (int m = 0; m < kContestModeCount; ++m)
        if (contest.hasMode(m)) return m;
    return kContestModeMixed;
}

// The single zone of a set, else 0: a zone the record can keep without guessing.
template <typename Bits>
std::uint8_t OnlyZone(const Bits& zones) {
    if (zones.count() != 1) return 0;
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (zones.test(z)) return static_cast<std::uint8_t>(z);
    return 0;
}

}  // namespace

std::optional<ContestSelection> CabrilloSelection(const CabrilloLog& log, const ContestDescriptor& contest,
                                                  std::string& reason) {
    if (log.qsos.empty()) {
        reason = "The log holds no QSO line.";
        return std::nullopt;
    }
    if (contest.isCheckLog()) {
        reason = "A check log has no contest to score by: choose the contest.";
        return std::nullopt;
    }
    int mode = ContestModeOfCategory(log.tag("CATEGORY-MODE"));
    if (mode < 0) {
        // From the QSOs: one mode class is that mode, several are MIXED.
        int cls = -1;
        for (const CabrilloQso& q : log.qsos) {
            const int c = ContestModeClass(q.mode);
            if (cls < 0) cls = c;
            else if (cls != c) cls = kContestModeMixed;
        }
        mode = cls < 0 ? kContestModeMixed : cls;
    }
    mode = OfferedMode(contest, mode);

    int band = kAllContestBands;
    const int category = ContestBandOfCategory(log.tag("CATEGORY-BAND"));
    if (category >= 0 && contest.bandSelectable && contest.hasBand(category)) {
        bool allOnIt = true;
        for (const CabrilloQso& q : log.qsos) allOnIt = allOnIt && ContestBandOfBand(q.band) == category;
        if (allOnIt) band = category;
    }
    if (band == kAllContestBands && !contest.hasBand(kAllContestBands)) {
        // A contest of one fixed band (a VHF contest on 2 m): its band.
        for (int b = 0; b < kContestBandCount - 1; ++b)
            if (contest.hasBand(b)) {
                band = b;
                break;
            }
        if (!contest.bandSelectable && contest.bands != (1u << band)) band = kAllContestBands;
    }

    const int year = log.qsos.front().date.year;
    if (year < 1951 || year > 2050) {
        reason = "Wrong year " + std::to_string(year) + " of the first QSO.";
        return std::nullopt;
    }
    int period = 0;
    if (contest.periods) {
        // The period the first QSO's month names, else the first period the contest has.
        const int month = log.qsos.front().date.month;
        if (month >= 1 && month <= 12 && !(*contest.periods)[static_cast<std::size_t>(month - 1)].empty())
            period = month;
        for (int slot = 1; period == 0 && slot <= 12; ++slot)
            if (!(*contest.periods)[static_cast<std::size_t>(slot - 1)].empty()) period = slot;
    }
    const std::string code = StemCode(contest, period);
    ContestSelection s;
    s.descriptor = &contest;
    s.mode = mode;
    s.band = band;
    s.numbering = kNumberingPrivate;
    s.realTime = false;
    s.stem = ComposeStem(code, year, mode, band, kNumberingPrivate);
    return s;
}

std::vector<QsoRecord> CabrilloContestRecords(const CabrilloLog& log, const ContestDescriptor& contest,
                                              const CountryTables& tables, long& uncertain) {
    uncertain = 0;
    CabrilloScore score = ScoreCabrillo(log, contest, tables, true);
    std::vector<QsoRecord> records;
    records.reserve(score.qsos.size());
    for (ScoredCabrilloQso& q : score.qsos) {
        QsoRecord& r = q.record;
        const CountryResult& worked = q.worked;
        const bool certain = (worked.status == kResolved || worked.status == kResolvedPortable) && !worked.prefix.empty();
        if (!certain) ++uncertain;
        r.continent = worked.continent;
        // A zone the check routine took from the exchange stays; else the entity's one zone.
        if (r.cq == 0) r.cq = OnlyZone(worked.cqZones);
        if (r.itu == 0) r.itu = OnlyZone(worked.ituZones);
        r.countryState = certain ? 0 : 1;
        records.push_back(r);
    }
    return records;
}

ContestImportResult WriteNewContestFile(LogFiles& logs, FileSystem& fs, const ContestSelection& selection,
                                        std::vector<QsoRecord>& records) {
    ContestImportResult result;
    result.fileName = selection.stem + std::string(kContestFileExtension);
    if (logs.FindLogFile(result.fileName) > 0 || !FindNoCase(fs, logs.dataDirectory(), result.fileName).empty()) {
        result.message = importmsg::kExisting;
        return result;
    }
    int table = 0;
    if (!CreateContestFile(logs, result.fileName, table)) {
        result.message = "Contest file " + result.fileName + " could not be made.";
        return result;
    }
    std::size_t appended = 0;
    if (!logs.AppendBatch(result.fileName, records, table, appended)) {
        result.imported = static_cast<long>(appended);
        result.message = "Writing of contest file " + result.fileName + " failed after " + std::to_string(appended) +
                         " QSOs.\r\nImport aborted.";
        return result;
    }
    result.ok = true;
    result.imported = static_cast<long>(records.size());
    result.message = importmsg::Imported(result.imported, selection.stem);
    return result;
}

}  // namespace orvane
