#include "contest/ContestConversion.h"

#include <algorithm>
#include <vector>

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace convertmsg {
std::string RenameFailed(std::string_view newName) {
    return "Renaming to file " + std::string(newName) + " failed.";
}
std::string Converted(std::string_view displayName, int year, std::string_view stem) {
    return "Contest " + std::string(displayName) + " converted into QSO log " + std::to_string(year) +
           ".\r\nContest files renamed to " + std::string(stem) + ".OR~";
}
}  // namespace convertmsg

std::string ConversionRemark(const ContestDescriptor& contest, std::string_view stem) {
    std::string remark = "CONTEST";
    if (!contest.isCheckLog()) {
        const std::string shortName = UpperText(contest.shortName);
        remark = std::string(TrimBlanks(ContestDisplayName(stem)));
        const bool namesItself = shortName.find("CONT") != std::string::npos ||
                                 (shortName.size() >= 2 && shortName.compare(shortName.size() - 2, 2, "C.") == 0);
        if (!namesItself) remark += " CONTEST";
    }
    return remark.substr(0, 39);
}

namespace {

// Renames dir's file of that name (in whatever case it lies) to the new extension; a missing
// file is no failure. The name it now has, for putting it back.
struct Renamed {
    std::string from;
    std::string to;
};

bool RenameIn(FileSystem& fs, const std::string& dir, const std::string& name, std::string_view newExtension,
              std::vector<Renamed>& done) {
    const std::string found = FindNoCase(fs, dir, name);
    if (found.empty()) return true;
    const std::string target = name.substr(0, name.size() - 4) + std::string(newExtension);
    // An older ".OR~" (a sort's or an earlier conversion's) gives way: keeping it would leave
    // the contest file in place and its QSOs doubled in the yearly log.
    const std::string old = FindNoCase(fs, dir, target);
    if (!old.empty() && old != target) (void)fs.remove(JoinPath(dir, old));
    Renamed r{JoinPath(dir, found), JoinPath(dir, target)};
    if (!fs.rename(r.from, r.to).ok()) return false;
    done.push_back(std::move(r));
    return true;
}

}  // namespace

ConversionOutcome ConvertContestToQsoLog(ConversionServices s, const std::string& stemIn) {
    if (s.messages.ask(MessageKind::Information, convertmsg::kAttention, Buttons::CancelIgnore) == Answer::Cancel)
        return ConversionOutcome::Declined;
    const std::string stem = UpperStem(stemIn);
    const std::optional<StemFields> fields = DecodeStem(stem);
    if (!fields) return ConversionOutcome::Declined;
    const std::string fileName = stem + std::string(kContestFileExtension);
    const int contestIndex = s.logs.FindLogFile(fileName);
    if (contestIndex <= 0) return ConversionOutcome::Declined;

    // The QSOs with their places in the contest file, before anything changes.
    std::vector<QsoRecord> records;
    std::vector<int> places;
    std::string error;
    s.logs.ForEachQso(contestIndex, JoinPath(s.logs.dataDirectory(), fileName), error,
                      [&](const QsoRecord& rec, int, int index) {
                          records.push_back(rec);
                          places.push_back(index);
                      },
                      false);
    if (!error.empty()) {
        s.messages.error(error);
        return ConversionOutcome::Failed;
    }

    // The contest file steps aside first: a rename is undone at once, appended QSOs are not.
    const std::string dataDir = s.logs.dataDirectory();
    std::vector<Renamed> renamed;
    if (!RenameIn(s.fs, dataDir, fileName, ".OR~", renamed)) {
        s.messages.error(convertmsg::RenameFailed(stem + ".OR~"));
        return ConversionOutcome::Failed;
    }

    const std::string yearly = LogFiles::LogFileName(fields->year);
    const int yearlyBefore = s.logs.FindLogFile(yearly);
    const DateTimeValue lastBefore = yearlyBefore > 0 ? s.logs.table().at(yearlyBefore).last : 0;
    const std::string remark = ConversionRemark(ContestOfStem(stem), stem);
    std::vector<QsoRecord> moved = records;
    for (QsoRecord& rec : moved) {
        rec.remarks.assign(remark);
        rec.ordinary = 1;
    }
    int yearlyIndex = yearlyBefore;
    if (!s.logs.AppendBatch(yearly, moved, yearlyIndex)) {
        // The writer said why and took back what it wrote; the contest file returns.
        for (const Renamed& r : renamed) (void)s.fs.rename(r.to, r.from);
        return ConversionOutcome::Failed;
    }
    // The worked index now holds the QSOs under their places in the yearly log.
    for (std::size_t i = 0; i < records.size(); ++i) s.logs.AnnounceRemoved(records[i], contestIndex, places[i]);

    (void)RenameIn(s.fs, dataDir, stem + ".QTC", ".QT~", renamed);
    if (s.logs.backupOn()) {
        const std::string backupDir = s.logs.backupDirectory();
        if (!RenameIn(s.fs, backupDir, fileName, ".OR~", renamed))
            s.messages.error(convertmsg::RenameFailed(JoinPath(backupDir, stem + ".OR~")));
        (void)RenameIn(s.fs, backupDir, stem + ".QTC", ".QT~", renamed);
    }
    s.logs.table().at(contestIndex).name.clear();
    s.messages.information(convertmsg::Converted(TrimBlanks(ContestDisplayName(stem)), fields->year, stem));

    // Appended QSOs older than the log's last one would leave it out of order.
    DateTimeValue firstMoved = 0;
    for (const QsoRecord& rec : records) {
        const DateTimeValue t = QsoDateTime(rec);
        if (firstMoved == 0 || t < firstMoved) firstMoved = t;
    }
    if (yearlyBefore > 0 && !records.empty() && firstMoved < lastBefore)
        SortLogFile({s.logs, s.fs, s.messages, s.progress, s.hooks, s.sortObserver}, yearly,
                    {.squeezeGaps = true, .quiet = true});
    return ConversionOutcome::Converted;
}

}  // namespace orvane
