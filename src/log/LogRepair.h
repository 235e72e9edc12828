// The repair pass after a check: record by record the user takes the primary or the backup
// version, or accepts the repaired values, and the choice is written into both files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "log/FieldSet.h"
#include "log/QsoRecord.h"

namespace orvane {

class CountryHooks;
class FileSystem;
class LogFiles;
class Messages;

struct RepairRow {
    std::string label;
    std::string primary;
    std::string backup;
    std::string marker;  // "/=" differs, "!!!" has errors
};

struct RepairView {
    std::string fileName;
    std::uint64_t index = 0;
    std::array<RepairRow, kFieldGroupCount> rows;
    bool differences = false;  // the marker label shows "/=" in red, else " =" in blue
    bool offerTakePrimary = false;
    bool offerTakeBackup = false;
    bool offerAccept = false;
};

enum class RepairChoice { TakePrimary, TakeBackup, Accept, Abort };

// The "Choose Repaired Data" window, shown modally.
class RepairChooser {
public:
    virtual ~RepairChooser() = default;
    virtual RepairChoice choose(const RepairView& view) = 0;
};

struct RepairDecision {
    bool write = false;  // both records are to be written
    bool abort = false;
};

// Decides one position. A side that could not be read is never written over a good one:
// the readable side is then the only one offered. beyondShorter: the position lies past the
// end of the shorter file, so the side not read is missing rather than unreadable.
RepairDecision RepairRecord(bool primaryOk, bool backupOk, QsoRecord& primary, int fileKind, QsoRecord& backup,
                            RepairChooser& chooser, const CountryHooks* hooks, const std::string& fileName = {},
                            std::uint64_t index = 0, bool beyondShorter = false);

struct RepairResult {
    std::vector<std::string> lines;  // the names of the files walked
    bool aborted = false;
};

// backupSwitchedOff: the log store turned backup off while the program ran. Twins of different
// lengths, once the user ignores the warning, are repaired over the common part and then get
// the records only one side holds, so that a finished repair leaves them byte-identical.
RepairResult RepairLogs(LogFiles& logs, FileSystem& fs, Messages& messages, RepairChooser& chooser,
                        const CountryHooks* hooks, bool backupSwitchedOff);

}  // namespace orvane
