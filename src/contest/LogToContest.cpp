/*
 * Moves contest QSOs from a yearly log into a new contest file in two passes. ContestPeriodYear
 * limits the period to at most three days of one year. FindContestQsos collects the places of live
 * QSOs in those days that carry an exchange. MoveQsosToContest rereads every place, writes all
 * copies at once, then blanks the originals.
 */
#include "contest/LogToContest.h"

#include <cmath>

#include "base/TextHelpers.h"
#include "contest/ContestImport.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace tocontestmsg {
std::string NoneFound(long total) {
    return "No Contest QSOs found in " + std::to_string(total) + " total QSOs in period.";
}
std::string Question(long count, long total) {
    return std::to_string(count) + " Contest QSOs of " + std::to_string(total) + " total QSOs in period found. Convert ?";
}
}  // namespace tocontestmsg

std::optional<int> ContestPeriodYear(const Period& period) {
    // Both ends are cut to whole days: day N 18:00 to day N+2 06:00 is accepted, day N to N+3 is
    // refused.
    const double first = std::floor(period.from), last = std::floor(period.to);
    if (last < first) return std::nullopt;
    const CivilDate a = DecodeDate(first), b = DecodeDate(last);
    if (a.year != b.year || last - first > 2) return std::nullopt;
    return a.year;
}

ContestQsosFound FindContestQsos(LogFiles& logs, int year, const Period& period, std::string& error) {
    ContestQsosFound found;
    const std::string name = LogFiles::LogFileName(year);
    const int index = logs.FindLogFile(name);
    // An index of 0 or below means no yearly log for that year.
    if (index <= 0) {
        error = tocontestmsg::kNoLog;
        return found;
    }
    const double first = std::floor(period.from), last = std::floor(period.to);
    error.clear();
    logs.ForEachQso(index, JoinPath(logs.dataDirectory(), logs.table().at(index).name), error,
                    [&](const QsoRecord& r, int, int place) {
                        const double day = std::floor(QsoDateTime(r));
                        // Deleted QSOs and days outside the inclusive range are skipped before
                        // counting, so total counts only the period's live QSOs.
                        if (r.deleted() || day < first || day > last) return;
                        ++found.total;
                        // A field of blanks only counts as empty.
                        if (!TrimBlanks(r.sentNr.view()).empty() || !TrimBlanks(r.rcvdNr.view()).empty())
                            found.places.push_back(place);
                    },
                    false);
    return found;
}

ToContestResult MoveQsosToContest(LogFiles& logs, FileSystem& fs, int year, const std::vector<int>& places,
                                  const ContestSelection& target) {
    ToContestResult result;
    const std::string yearly = LogFiles::LogFileName(year);
    int yearlyIndex = logs.FindLogFile(yearly);
    if (yearlyIndex <= 0) {
        result.message = tocontestmsg::kNoLog;
        return result;
    }
    std::vector<QsoRecord> records;
    records.reserve(places.size());
    // Every record is read before anything is written, so an unreadable, missing or deleted place
    // aborts with both files unchanged.
    for (int place : places) {
        QsoRecord r;
        bool present = false;
        if (!logs.ReadQsoAt(r, yearly, place, present) || !present || r.deleted()) {
            result.message = "Error reading file " + yearly + ". Import aborted.";
            return result;
        }
        records.push_back(r);
    }
    std::vector<QsoRecord> contest = records;
    // Only the copies lose ordinary; records keeps the originals for the rewrite below.
    for (QsoRecord& r : contest) r.ordinary = 0;
    const ContestImportResult written = WriteNewContestFile(logs, fs, target, contest);
    if (!written.ok) {
        result.message = written.message;
        return result;
    }
    // Now in the contest file: out of the yearly log, one at a time from the first place on.
    for (std::size_t i = 0; i < records.size(); ++i) {
        logs.AnnounceRemoved(records[i], yearlyIndex, places[i]);
        QsoRecord gone = records[i];
        // The original is rewritten at its own place with an empty call sign.
        gone.callSign.assign("");
        int index = places[i];
        if (!logs.WriteQso(gone, yearly, {}, index, yearlyIndex)) {
            (void)logs.AnnounceStored({&records[i], 1}, yearlyIndex, places[i]);
            result.message = "File writing failed !";
            return result;
        }
        ++result.moved;
    }
    result.ok = true;
    return result;
}

}  // namespace orvane
