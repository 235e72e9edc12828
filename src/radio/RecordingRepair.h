// "Repair Record Files": a recording the program could not finish (it was ended, or the power
// went, while recording) keeps the sizes of 0 its header was started with, and players take it
// for empty. Each ".WAV" of the folder with a recording's 44-byte header whose sizes differ from
// what the file holds gets them from the file's length, in whole sample frames.
#pragma once

#include <string>
#include <vector>

namespace orvane {

class FileSystem;

struct RecordRepairResult {
    int checked = 0;   // recordings found (files with a recording's header)
    int repaired = 0;  // headers rewritten
    std::vector<std::string> failed;  // names whose header could not be rewritten
};

RecordRepairResult RepairRecordFiles(FileSystem& fs, const std::string& folder);
// What the menu entry says afterwards.
std::string RecordRepairText(const RecordRepairResult& result);

}  // namespace orvane
