#include "contest/CabrilloImport.h"

#include "base/TextHelpers.h"
#include "contest/CabrilloScore.h"

namespace orvane {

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

}  // namespace

std::optional<ContestSelection> CabrilloSelection(const CabrilloLog& log, const ContestDescriptor& contest,
                                                  std::string& reason) {
    if (log.qsos.empty()) {
        reason = "The log holds no QSO line.";
        return std::nullopt;
    }
    std::vector<QsoRecord> records;
    records.reserve(log.qsos.size());
    for (const CabrilloQso& q : log.qsos) records.push_back(CabrilloRecord(q));
    return ImportSelection(contest, records, ContestModeOfCategory(log.tag("CATEGORY-MODE")),
                           ContestBandOfCategory(log.tag("CATEGORY-BAND")), reason);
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

}  // namespace orvane
