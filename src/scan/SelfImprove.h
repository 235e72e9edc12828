// "Self-improve": every QSO of every log file gets its empty fields filled from the other
// QSOs of the same call (what they agree on), its WAE country, and the band of its frequency
// when it was logged outside all bands; each change is asked for, and a stored change goes
// through the log writer, so that the worked index and the award counters follow.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class Progress;
class WorkedIndex;
class WorkedRecordReader;

namespace improvemsg {
std::string StartQuestion();
inline constexpr std::string_view kProcessing = "Processing log files. Please wait ...";
// "Additional data for " + call + the changes + "Store ?"
std::string StoreQuestion(std::string_view call, const std::vector<std::string>& changes);
}  // namespace improvemsg

// The record with what the other QSOs of its call (not itself) agree on; changes tells what
// was added, one line each. waeOf gives a call's WAE country (may be empty).
QsoRecord ImproveRecord(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec, int fileIndex,
                        int recordIndex, const std::function<std::string(std::string_view)>& waeOf,
                        std::vector<std::string>& changes);

struct SelfImproveResult {
    long examined = 0;
    long changed = 0;
    bool aborted = false;  // Abort at a question, or Escape
    bool failed = false;   // a write failed (the writer said why); the run ended there
};

// The whole run after its start question, reading each file record by record (a record is
// read after the ones before it were rewritten).
SelfImproveResult SelfImprove(FileSystem& fs, LogFiles& logs, const WorkedIndex& index, Messages& messages, Progress& progress,
                              const std::function<std::string(std::string_view)>& waeOf);

}  // namespace orvane
