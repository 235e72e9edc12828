// What the index tells the QSO window about a call: the worked status 0..4 with its label, the
// data of earlier QSOs to take over, and the duplicate test. Hits are read from their files
// outside the index's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"
#include "qso/WorkedIndex.h"

namespace orvane {

class FileSystem;
class LogFiles;

// Reads indexed QSOs back from their files.
class WorkedRecordReader {
public:
    virtual ~WorkedRecordReader() = default;
    // Quietly: false when the file or record cannot be read or the record is deleted.
    virtual bool readWorked(int fileIndex, int recordIndex, QsoRecord& rec) = 0;
    // A hint that the record is read soon: the reads of one query then wait for memory
    // together instead of one after the other.
    virtual void prefetchWorked(int /*fileIndex*/, int /*recordIndex*/) {}
};

// Reads from the log files of the station. A reader keeps the files it has read open and
// mapped, so the QSO window keeps one for all its queries and a record in the page cache
// costs no system call; a file that another file took the name of (a sort
// puts the sorted file in place, LogFiles raises its file generation) or whose table entry now
// names another file is opened again, so an old file is never read.
class LogFilesWorkedReader final : public WorkedRecordReader {
public:
    LogFilesWorkedReader(FileSystem& fs, const LogFiles& logs);
    ~LogFilesWorkedReader() override;
    LogFilesWorkedReader(const LogFilesWorkedReader&) = delete;
    LogFilesWorkedReader& operator=(const LogFilesWorkedReader&) = delete;
    bool readWorked(int fileIndex, int recordIndex, QsoRecord& rec) override;
    void prefetchWorked(int fileIndex, int recordIndex) override;

private:
    struct OpenFile;
    void closeAll();

    FileSystem& fs_;
    const LogFiles& logs_;
    std::vector<std::unique_ptr<OpenFile>> open_;  // by file index
    std::uint64_t generation_ = 0;
};

inline constexpr std::string_view kWorkedLabels[] = {"", " Worked", " Worked same band/mode",
                                                     " Wkd same band/mode, LOTW", " Wkd same band/mode, QSL"};
inline constexpr std::size_t kMaxWorkedHits = 100;

// A field of earlier QSOs: taken over only when all of them that carry it agree.
template <class T>
struct AgreedValue {
    int state = 0;  // 0 none seen, 1 exactly one value, 2 different values
    T value{};
    void see(const T& v) {
        if (state == 0) {
            state = 1;
            value = v;
        } else if (state == 1 && !(value == v)) {
            state = 2;
        }
    }
    bool agreed() const { return state == 1; }
};

struct EarlierQsoData {
    std::string name;  // newest usable name, also of portable variants
    AgreedValue<std::string> locator, district;
    AgreedValue<std::uint8_t> cq, itu;
    AgreedValue<std::pair<std::uint16_t, std::uint8_t>> iota;  // number, continent
    AgreedValue<std::pair<std::string, std::string>> award1, award2;  // award, count
    std::string manager;  // of the newest earlier QSO that has one
    QsoDate managerDate;
    std::uint8_t managerOk = 0;
    bool neverPrint = false;

    // Fills the fields of rec that are empty from what the earlier QSOs agree on.
    void takeOver(QsoRecord& rec) const;
};

struct WorkedHit {
    WorkedEntry entry;
    QsoRecord record;
};

struct WorkedStatusResult {
    int status = 0;
    EarlierQsoData earlier;
    std::vector<WorkedHit> hits;  // newest first, at most 100
};

struct WorkedStatusQuery {
    int excludeFile = 0;  // a contest window leaves out its own file
    // Contest context: whether a hit in a contest file counts as the same band and mode (same
    // contest kind and band class). Empty outside contests.
    std::function<bool(const WorkedHit&)> contestSameBandMode;
    std::function<bool(int fileIndex)> isContestFile;
};

// The status of rec's call: 0 not worked, 1 worked, 2 same band and mode, 3 that with LOTW,
// 4 that with a card received. Fields of rec are only read.
WorkedStatusResult WorkedStatus(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec,
                                const WorkedStatusQuery& query = {});

// A QSO with exactly this call, band and report class on the same date, begun at most minutes
// apart, is already logged.
bool IsDuplicate(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec, int minutes);

}  // namespace orvane
