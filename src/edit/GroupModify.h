// "Group Modify": one value into one field of many QSOs, all of a period (yearly logs, contest
// files or both) or the ones chosen in the call-sign list. Every record goes through the log
// writer, so its twin follows, and is taken out of the worked index and statistics and put
// back changed, so that the award counters follow too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class Progress;

struct GroupModifyServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    Progress& progress;
};

// A logged QSO by its place: the file's index in the log-file table and the record's index.
struct QsoPlace {
    int fileIndex = 0;
    int recordIndex = 0;
    bool operator==(const QsoPlace&) const = default;
};

struct GroupSelection {
    // By period: the QSOs of the period in the yearly logs ("QSO") and the contest files
    // ("Contest"). Otherwise the places given.
    bool byPeriod = true;
    Period period;
    bool qso = true;
    bool contest = false;
    std::vector<QsoPlace> places;
};

namespace groupmsg {
inline constexpr std::string_view kOverwriteQuestion = "Are you sure to overwrite all the listed contents ?";
inline constexpr std::string_view kLastWarning =
    "LAST WARNING:\r\nNormally this log field should not be modified for a whole period independent of the call sign !";
inline constexpr std::string_view kCareful[] = {"CAREFUL !", "You can destroy a  lot of log data using this function !",
                                                "As a precaution you should backup your log files before !,"};
// "Text to append is sometimes too long and" + line break + "will be truncated after N characters."
std::string AppendTooLong(int characters);
// A contest file whose contest window is open keeps the QSOs in that window.
std::string ContestOpen(std::string_view fileName);
}  // namespace groupmsg

struct GroupContents {
    long records = 0;                 // concerned records (deleted ones are not)
    std::vector<std::string> values;  // each value once, in order of appearance; "< field empty >"
    int longest = 0;                  // the longest non-empty value
    bool anyFilled = false;
    std::vector<QsoPlace> places;     // the concerned records
    std::vector<std::string> skippedFiles;  // contest files open in their windows
};

// The concerned records and what the field holds in them now.
GroupContents ScanGroupContents(GroupModifyServices s, const GroupSelection& selection, int field);

struct GroupModifyResult {
    bool done = false;  // false: refused by a check or declined at a question
    long changed = 0;   // records rewritten
    long failed = 0;    // records the writer could not rewrite (it said why)
};

// The whole command after "OK - Modify all log records": the checks and questions, then every
// concerned record rewritten. input is as typed (GroupInputText).
GroupModifyResult GroupModify(GroupModifyServices s, const GroupSelection& selection, int field,
                              std::string_view input, bool append);

}  // namespace orvane
