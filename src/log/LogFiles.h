// The yearly log files and their backup twins: open or create, close, read one record,
// iterate over all records, and the single write path (append, rewrite, delete).
//
// A logged QSO is on disk, and in the backup, when WriteQso returns: both files are synced
// after every change, and their folder after a file was created.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "log/CompanionKeeper.h"
#include "log/LogFileTable.h"
#include "log/QsoKeyTable.h"
#include "log/QsoObserver.h"
#include "log/QsoRecord.h"

namespace orvane {

class Clock;
class CountryHooks;
class FileSystem;
class Messages;
class Progress;

// Where a written record of the shared log goes to the other stations (message kind 5).
class NetworkSender {
public:
    virtual ~NetworkSender() = default;
    virtual void sendQso(const QsoBytes& record) = 0;
};

// An open record file. A file is open only for one operation; the destructor closes it
// silently when the operation ends early.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

private:
    friend class LogFiles;
    FileSystem* fs_ = nullptr;
    int fd_ = -1;
    std::string path_;
};

struct LogFilesServices {
    FileSystem& fs;
    Messages& messages;
    const Clock& clock;
    Progress& progress;
    const CountryHooks& country;
    std::recursive_mutex& criticalSection;
    // This station's network number, owned by the station's settings.
    const std::uint8_t& stationNumber;
};

// What the scan or a write did to bring a file back to whole records, or its twin back in step
// with it; the start-up messages and the log check tell the user.
struct LogRecovery {
    std::string name;     // the log or contest file, upper case
    std::string text;     // what was done, one line
    bool failed = false;  // the file could not be brought back: its tail stays
};

// A file of the data folder that the scan did not take, with the reason it gave.
struct RefusedLogFile {
    std::string name;
    std::string reason;
};

// How WriteQso treats the file and the record.
struct WriteOptions {
    bool create = false;      // a missing file is created (else the write fails with a box)
    bool announce = false;    // a created file is told in a box ("New log file ... created.")
    bool keepStamps = false;  // the record keeps its stamps and station (a QSO from elsewhere)
    bool append = false;      // a new record at the end; otherwise the record at index
};

class LogFiles {
public:
    explicit LogFiles(LogFilesServices services);

    // Configuration from the start-up and the settings. Folders end with "/".
    void setDataDirectory(std::string dir);
    void setBackupDirectory(std::string dir);
    void setBackupOn(bool on) { backupOn_ = on; }
    bool backupOn() const { return backupOn_; }
    const std::string& dataDirectory() const { return dataDir_; }
    const std::string& backupDirectory() const { return backupDir_; }
    // The network shares the file whose name starts with sharedName (8 characters).
    void setNetwork(bool on, std::string sharedName = {}, NetworkSender* sender = nullptr);
    bool networkOn() const { return networkOn_; }
    // Whether the running network shares this file (its first 8 characters).
    bool sharesFile(const std::string& name) const;

    LogFileTable& table() { return table_; }
    const LogFileTable& table() const { return table_; }
    QsoKeyTable& keyTable() { return keys_; }
    // The call of the last interactively logged QSO (message macros).
    const std::string& lastLoggedCall() const { return lastLoggedCall_; }
    // Records the bulk reader skipped or files it could not read.
    long loadErrors() const { return loadErrors_.load(); }
    void countLoadError() { ++loadErrors_; }
    // Raised whenever another file takes a log file's name (sorting puts the sorted file in
    // place) or a log file gets shorter: readers that keep log files open (and mapped) open
    // them again rather than read an old file or bytes it no longer has.
    std::uint64_t fileGeneration() const { return fileGeneration_.load(std::memory_order_acquire); }
    void BumpFileGeneration() { fileGeneration_.fetch_add(1, std::memory_order_acq_rel); }

    static std::string LogFileName(int year);

    bool OpenLogFile(LogFile& file, const std::string& path, bool create, bool announce, bool isBackup,
                     int& tableIndex);
    bool CloseLogFile(LogFile& file);
    bool ReadQso(QsoRecord& rec, LogFile& file, bool silent, int index);
    bool ReadQsoAt(QsoRecord& rec, const std::string& name, int index, bool& present);
    bool ReadQsoQuiet(QsoRecord& rec, const std::string& name, int index, bool& present);
    int LastQsoIndex(const std::string& name);
    // The same without any message: -1 when the file does not exist.
    int LastQsoIndexQuiet(const std::string& name);
    // The year of the station's clock.
    int currentYear() const;

    // callback(record, tableIndex, recordIndex); the index counts skipped records too.
    using QsoCallback = std::function<void(const QsoRecord&, int, int)>;
    void ForEachQso(int tableIndex, const std::string& path, std::string& errorText,
                    const QsoCallback& callback, bool includeDeleted);
    // The same without deleted records for the start-up loader, which takes only what the
    // worked index and the statistics need: the records handed over carry the call, date,
    // begin time, band, mode, QSL flags, country with continent and state, QTC number,
    // locator, IOTA and the versions; every other field stays at its default. The same
    // records are handed over, skipped, counted as errors and converted as by ForEachQso.
    void ForEachQsoIndexFields(int tableIndex, const std::string& path, std::string& errorText,
                               const QsoCallback& callback);

    // Everything the writer does to a new record before it is appended (versions, stamps,
    // WAE country, padding, checksum), for bulk writers that write whole files themselves.
    void StampNewRecord(QsoRecord& rec);
    // The same for a record from another station's log, which keeps its versions and stamps.
    void PrepareKeptRecord(QsoRecord& rec);

    // Writes (or deletes) one record. A QSO written whole is announced to the observers; a
    // deleted one is not: its leaving was announced when it was taken out (AnnounceRemoved).
    bool WriteQso(QsoRecord& rec, const std::string& name, const WriteOptions& options, int& index,
                  int& tableIndex);

    // The observers of what is logged; each is told once per change, in registration order.
    void addObserver(QsoObserver& observer);
    void removeObserver(QsoObserver& observer);
    // Tells the observers of QSOs that are in the log again without a write (a change given up),
    // or that leave it (taken out to be changed). False when an observer refused (it said why).
    bool AnnounceStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex);
    void AnnounceRemoved(const QsoRecord& record, int fileIndex, int recordIndex);

    // Appends records to the end of a log file (and its twin) in one write and one sync each,
    // stamped as single appends would be, and announces them; false after a reported failure
    // of the log file, or when an observer could not take them (they stay appended).
    bool AppendBatch(const std::string& name, std::vector<QsoRecord>& records, int& tableIndex);
    // The same, telling how many records are in the file after a failure too: a shared log
    // takes them one at a time, so a failure can leave the first ones appended.
    // keepStamps: the records keep their versions, stamps and station (QSOs of another
    // station's log, which its later changes find again by their keys).
    bool AppendBatch(const std::string& name, std::vector<QsoRecord>& records, int& tableIndex,
                     std::size_t& appended, bool keepStamps = false);

    // Takes the yearly logs of the data folder into the table. A file with a torn last record
    // keeps its whole records (the tail is saved beside it); with the backup on, a twin that is
    // a strict prefix of its log is caught up, and a sort that was stopped between its two
    // renames is finished. What it did is in recoveries() (a failure is also shown as an
    // error), what it refused in refusedFiles().
    long ScanLogFiles();
    const std::vector<LogRecovery>& recoveries() const { return recoveries_; }
    // Hands the recoveries over to be shown and forgets them.
    std::vector<LogRecovery> TakeRecoveries() { return std::exchange(recoveries_, {}); }
    const std::vector<RefusedLogFile>& refusedFiles() const { return refused_; }
    // A file another scan (the contest files') refused, for the log check; text is its message.
    void NoteRefusedFile(const std::string& name, const std::string& text);
    int RegisterLogFile(const std::string& name);
    int FindLogFile(const std::string& name) const { return table_.find(name); }
    void LogFileDates(const std::string& path, DateTimeValue& first, DateTimeValue& last);
    bool FileInPeriod(int tableIndex, const Period& period) const;

private:
    enum class Action { Truncate, Nothing, Write };
    Action chooseAction(const QsoRecord& rec, bool noStamp, std::uint64_t size, int index) const;
    bool fillEmptyBackup(LogFile& log, LogFile& backup, const std::string& name);
    void closeBackup(LogFile& backup);
    // Cuts a torn last record off an open file after saving it beside the file as ".TRN";
    // bytes becomes the size of the whole records. said tells what was done, or what failed.
    bool cutTornTail(int fd, const std::string& path, std::uint64_t& bytes, bool isBackup, std::string& said);
    // Appends the log's records behind the twin's when the twin holds the log's first records
    // unchanged; false (nothing written) for a real difference or a failure, failure set then.
    bool catchUpTwin(int logFd, std::uint64_t logBytes, int twinFd, std::uint64_t twinBytes, const std::string& name,
                     bool& failure, std::string& said);
    // A torn log file cut back before a write (said in a box); false when it could not be.
    bool wholeRecordsForWrite(LogFile& log, std::uint64_t& bytes);
    // The start's recovery of one file's twin: a sort's backup half finished, the torn tail
    // cut, the missing records copied.
    void recoverTwinAtScan(const std::string& name);
    void noteRecovery(const std::string& name, std::string text, bool failed = false);
    int announcedFileIndex(const std::string& name, int tableIndex) const;
    // Opens the backup twin of an open log file; a twin of another size switches backup off,
    // an empty one is filled first.
    void openBackupTwin(LogFile& log, std::uint64_t logBytes, LogFile& backup, const std::string& name, bool announce,
                        int tableIndex);
    void prepareForWrite(QsoRecord& rec, bool noStamp);
    std::string resolve(const std::string& path) const;
    using RecordDecoder = void (*)(std::span<const std::uint8_t, kQsoRecordSize>, QsoRecord&);
    void bulkRead(int tableIndex, const std::string& path, std::string& errorText, const QsoCallback& callback,
                  bool includeDeleted, RecordDecoder decode);

    LogFilesServices s_;
    std::string dataDir_;
    std::string backupDir_;
    bool backupOn_ = false;
    bool networkOn_ = false;
    std::string sharedName_;
    NetworkSender* sender_ = nullptr;
    std::vector<QsoObserver*> observers_;
    // The companions follow the QSO window's changes and deletions.
    CompanionKeeper companions_;
    std::string lastLoggedCall_;
    std::atomic<long> loadErrors_{0};
    std::atomic<std::uint64_t> fileGeneration_{0};
    LogFileTable table_;
    QsoKeyTable keys_;
    std::vector<LogRecovery> recoveries_;
    std::vector<RefusedLogFile> refused_;
};

}  // namespace orvane
