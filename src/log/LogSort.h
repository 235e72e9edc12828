// Sorting a log or contest file chronologically, optionally dropping double entries and
// squeezing out deleted records. The sorted file is written beside the old one and renamed
// over it only when complete, in the data and the backup folder; the old log stays as ".OR~"
// in the data folder. A failure leaves the log and its backup as they were.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvane {

class LogFiles;
class Messages;
class Progress;
class FileSystem;
class CountryHooks;

// Told once a sort has replaced a file, so that the worked index and the statistics follow:
// every surviving record's old index maps to its new one in a single step (two QSOs of one
// call never swap entries), and the dropped doubles leave them.
class SortObserver {
public:
    virtual ~SortObserver() = default;
    virtual void fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& oldToNew,
                            const std::vector<int>& droppedOldIndexes) = 0;
};

struct SortOptions {
    bool ask = false;          // ask before sorting
    bool squeezeGaps = false;  // also rewrite a file in order that has deleted records
    bool quiet = false;        // no final information messages
    bool removeDoubles = false;
};

enum class SortOutcome { NothingToDo, Sorted, Declined, Failed };

struct SortServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    Progress& progress;
    const CountryHooks* hooks = nullptr;
    SortObserver* observer = nullptr;
};

SortOutcome SortLogFile(SortServices s, const std::string& name, const SortOptions& options);

// The contest files of a folder that the contest menu's "Sort Log" offers, upper-case and in
// order: names of at most 12 characters, a stem of 6 to 8, the extension ".ORV", and not
// starting with "LOG" (the yearly logs).
std::vector<std::string> ContestLogFiles(FileSystem& fs, const std::string& dir);

}  // namespace orvane
