/*
 * Prepares and writes a new contest file from imported QSO records. ImportSelection chooses mode,
 * band, period and file stem for a contest from the records, or refuses with a reason.
 * WriteNewContestFile creates the file under that stem and appends the records, refusing a name
 * already known or present. ScoreImportedRecords resolves each record's country and zones in
 * place, clears its scoring fields and feeds it to one contest scorer, counting records left
 * without a country.
 */
#include "contest/ContestImport.h"

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "contest/ContestFiles.h"
#include "contest/ContestScoring.h"
#include "contest/ContestStem.h"
#include "contest/EntityZones.h"
#include "country/ResolveCall.h"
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

std::optional<ContestSelection> ImportSelection(const ContestDescriptor& contest, const std::vector<QsoRecord>& records,
                                                int wantedMode, int wantedBand, std::string& reason) {
    // Empty input is refused first, so records.front() further down always exists.
    if (records.empty()) {
        reason = "The log holds no QSO.";
        return std::nullopt;
    }
    if (contest.isCheckLog()) {
        reason = "A check log has no contest to score by: choose the contest.";
        return std::nullopt;
    }
    int mode = wantedMode;
    // A negative wantedMode means the mode is derived: one class over all records gives that
    // class, two different classes give mixed, e.g. CW plus SSB records give mixed.
    if (mode < 0) {
        int cls = -1;
        for (const QsoRecord& r : records) {
            const int c = ContestModeClass(r.mode);
            if (cls < 0) cls = c;
            else if (cls != c) cls = kContestModeMixed;
        }
        mode = cls < 0 ? kContestModeMixed : cls;
    }
    // Fallback: mixed if the contest offers it, else the lowest-numbered mode it has; with none,
    // the mode stays unchanged.
    if (!contest.hasMode(mode)) {
        if (contest.hasMode(kContestModeMixed)) mode = kContestModeMixed;
        else
            for (int m = 0; m < kContestModeCount; ++m)
                if (contest.hasMode(m)) {
                    mode = m;
                    break;
                }
    }
    int band = kAllContestBands;
    // The wanted band is taken only when every record's band maps to it; a single QSO elsewhere
    // leaves all bands.
    if (wantedBand >= 0 && contest.bandSelectable && contest.hasBand(wantedBand)) {
        bool allOnIt = true;
        for (const QsoRecord& r : records) allOnIt = allOnIt && ContestBandOfBand(r.band) == wantedBand;
        if (allOnIt) band = wantedBand;
    }
    // Without an all-bands entry, the first offered band below index kContestBandCount - 1 is
    // chosen.
    if (band == kAllContestBands && !contest.hasBand(kAllContestBands)) {
        for (int b = 0; b < kContestBandCount - 1; ++b)
            if (contest.hasBand(b)) {
                band = b;
                break;
            }
        // For a contest without band choice, that band stands only when it is the contest's sole
        // band; otherwise all bands is restored.
        if (!contest.bandSelectable && contest.bands != (1u << band)) band = kAllContestBands;
    }
    // Only the first record decides the year and the period.
    const QsoDate first = records.front().date;
    if (first.year < 1951 || first.year > 2050) {
        reason = "Wrong year " + std::to_string(first.year) + " of the first QSO.";
        return std::nullopt;
    }
    int period = 0;
    if (contest.periods) {
        // The period the first QSO's month names, else the first period the contest has.
        if (first.month >= 1 && first.month <= 12 && !(*contest.periods)[first.month - 1u].empty()) period = first.month;
        for (int slot = 1; period == 0 && slot <= 12; ++slot)
            if (!(*contest.periods)[static_cast<std::size_t>(slot - 1)].empty()) period = slot;
    }
    ContestSelection s;
    s.descriptor = &contest;
    s.mode = mode;
    s.band = band;
    // Imported files always get private numbering and are never marked real time.
    s.numbering = kNumberingPrivate;
    s.realTime = false;
    s.stem = ComposeStem(StemCode(contest, period), first.year, mode, band, kNumberingPrivate);
    return s;
}

ContestImportResult WriteNewContestFile(LogFiles& logs, FileSystem& fs, const ContestSelection& selection,
                                        std::vector<QsoRecord>& records) {
    ContestImportResult result;
    result.fileName = selection.stem + std::string(kContestFileExtension);
    // A name known in the table, or present in the data folder in any letter case, is refused
    // before anything is created.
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
    // On a failed append, the count written so far is reported and ok stays false; nothing here
    // removes the partly written file.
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

void ScoreImportedRecords(std::vector<QsoRecord>& records, const ContestDescriptor& contest, const OwnStation& own,
                          const CountryTables& tables, long& uncertain) {
    // The count is reset first, so it covers only this call.
    uncertain = 0;
    ContestScorer scorer(CheckContext{&contest, own});
    const EntityZones zones(tables);
    for (QsoRecord& r : records) {
        CountryResult worked;
        ResolveCall(tables, r.callSign.view(), r.locator.view(), worked, contest.countryList, nullptr);
        zones.widen(worked);
        // Certain means resolved, plain or portable, with a non-empty prefix.
        const bool certain = (worked.status == kResolved || worked.status == kResolvedPortable) && !worked.prefix.empty();
        if (certain) {
            r.country.assign(worked.prefix);
            r.continent = worked.continent;
            // Resolved zones only fill zones still 0; non-zero zones on the record are kept.
            if (r.cq == 0) r.cq = OnlyZone(worked.cqZones);
            if (r.itu == 0) r.itu = OnlyZone(worked.ituZones);
        } else if (r.country.view().empty()) {
            ++uncertain;
            r.continent = r.cq = r.itu = 0;
        }
        // countryState is 1 for an empty country, else 0.
        r.countryState = r.country.view().empty() ? 1 : 0;
        // Scoring fields are cleared before scorer.add, so earlier values do not remain; the one
        // scorer accumulates the records in vector order.
        r.ordinary = 0;
        r.points = 0;
        r.contMult1.assign("");
        r.contMult2.assign("");
        (void)scorer.add(r, worked);
    }
}

}  // namespace orvane
