/*
 * Manages yearly log files of fixed-size QSO records in the data directory, each with a
 * byte-identical twin in the backup directory. A write opens the log and cuts a torn last record
 * aside. It then brings the twin level: filled when empty, caught up when it is a shorter copy of
 * the log, otherwise backup is turned off. The log is written and synced before the twin, then the
 * observers are told. ScanLogFiles rebuilds the file table from the directory, cuts torn tails,
 * and finishes an interrupted twin sort or catch-up. Each recovery is noted for the log check.
 * BumpFileGeneration is called wherever a file's content changes under an unchanged name.
 */
#include "log/LogFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "log/CompanionFile.h"
#include "log/CountryHooks.h"
#include "log/LogMessages.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"
#include "platform/Endian.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Block size, in records, for bulk reads, copies and byte comparisons.
constexpr int kBulkBlockRecords = 500;

DateTimeValue ModifiedAsDateTime(std::time_t t) {
    // Seconds since 1970 become days on the date-time scale: t = 86400 gives 25570.0.
    return 25569.0 + static_cast<double>(t) / 86400.0;  // 25569: 1970-01-01 on the date-time scale
}

// Rounds toward minus infinity to a multiple of 10: 1234567 gives 1234560, and -15 gives -20
// because the remainder -5 is lifted to 5.
std::int64_t RoundDownTo10(std::int64_t hz) {
    std::int64_t rest = hz % 10;
    if (rest < 0) rest += 10;
    return hz - rest;
}

bool CallIsBlank(const QsoRecord& rec) {
    // An empty call or one of only spaces marks a deleted record for the bulk reads.
    return rec.callSign.view().find_first_not_of(' ') == std::string_view::npos;
}

// Decodes the fields of the loader's records (see ForEachQsoIndexFields) through the field
// table, so that their places are those of the full decode. Inlined whole, the choice of
// fields is made by the compiler: the others cost nothing.
struct IndexFieldDecoder {
    // Start of the raw record; the offsets passed by VisitQsoFields are relative to it.
    const std::uint8_t* base;
    // The record being filled. Its field addresses identify which fields are wanted.
    const QsoRecord& r;

    // VisitQsoFields passes references into r itself, so comparing addresses picks exactly these
    // fields. The others are never written, so in bulkRead's reused record they keep their default
    // values.
    bool wanted(const void* f) const {
        return f == &r.date.day || f == &r.date.month || f == &r.date.year || f == &r.utc1.minute ||
               f == &r.utc1.hour || f == &r.callSign || f == &r.band || f == &r.mode || f == &r.qslFlags ||
               f == &r.country || f == &r.continent || f == &r.countryState || f == &r.qtcSerNr ||
               f == &r.locator || f == &r.iotaNumber || f == &r.iotaContinent || f == &r.versionMajor ||
               f == &r.versionMinor;
    }
    template <class T>
    void operator()(const char*, std::size_t offset, T& field) {
        if (!wanted(&field)) return;
        const std::uint8_t* p = base + offset;
        // Text fields are stored as a length byte followed by all kCapacity characters, which are
        // copied whatever the length.
        if constexpr (requires { T::kCapacity; }) {
            field.length = p[0];
            std::memcpy(field.chars.data(), p + 1, T::kCapacity);
        } else if constexpr (std::is_integral_v<T>) {
            // Integers are stored little-endian. A field that is neither text nor integral is left
            // untouched.
            field = ReadLe<T>(p);
        }
    }
};

[[gnu::flatten]] void DecodeIndexFields(std::span<const std::uint8_t, kQsoRecordSize> bytes, QsoRecord& rec) {
    IndexFieldDecoder d{bytes.data(), rec};
    VisitQsoFields(rec, d);
}

// Wraps the full decode so both decoders fit the same RecordDecoder signature used by bulkRead.
void DecodeAllFields(std::span<const std::uint8_t, kQsoRecordSize> bytes, QsoRecord& rec) {
    DecodeQsoRecord(bytes, rec);
}

}  // namespace

// Every LogFile closes its own descriptor when it goes out of scope, so early returns in the
// methods below leave nothing open.
LogFile::~LogFile() {
    if (fd_ >= 0 && fs_) (void)fs_->close(fd_);
}

// The companion handler is the first observer, so it hears each stored or removed QSO before any
// observer added later.
LogFiles::LogFiles(LogFilesServices services)
    : s_(services), companions_(*this, services.fs), keys_(services.criticalSection) {
    observers_.push_back(&companions_);
}

void LogFiles::setDataDirectory(std::string dir) {
    dataDir_ = WithSlash(std::move(dir));
    BumpFileGeneration();  // the same names now stand for other files
}
void LogFiles::setBackupDirectory(std::string dir) { backupDir_ = WithSlash(std::move(dir)); }

void LogFiles::setNetwork(bool on, std::string sharedName, NetworkSender* sender) {
    networkOn_ = on;
    sharedName_ = std::move(sharedName);
    sender_ = sender;
}

// The first eight characters are compared regardless of case. It is false whenever the network is
// off or no shared name is set.
bool LogFiles::sharesFile(const std::string& name) const {
    return networkOn_ && !sharedName_.empty() && EqualNoCase(name.substr(0, 8), sharedName_.substr(0, 8));
}

// The yearly log name that ScanLogFiles accepts: "LOG_", four year digits and ".ORV".
std::string LogFiles::LogFileName(int year) { return "LOG_" + std::to_string(year) + ".ORV"; }

// Finds an existing directory entry whose name differs only in letter case.
std::string LogFiles::resolve(const std::string& path) const {
    return ResolveNoCase(s_.fs, DirectoryOf(path), FileNameOf(path));
}

// tableIndex set to -1 means "do not register". Any other value is overwritten with the table
// index when a primary file is created. That index is 0 when the table is full. An existing file
// leaves tableIndex as it was.
bool LogFiles::OpenLogFile(LogFile& file, const std::string& path, bool create, bool announce,
                           bool isBackup, int& tableIndex) {
    // A descriptor the LogFile already holds is closed first, so reusing the object does not leak
    // it.
    if (file.isOpen()) (void)s_.fs.close(file.fd_);
    file.fs_ = &s_.fs;
    file.fd_ = -1;
    std::string actual = resolve(path);
    file.path_ = actual;
    // An existing file is tried first, so one that differs only in case is reused rather than
    // duplicated.
    auto opened = s_.fs.open(actual, FileSystem::Open::Existing);
    if (opened.ok()) {
        file.fd_ = opened.value;
        return true;
    }
    // Without permission to create, a missing file is reported as an open failure.
    if (!create) {
        s_.messages.error(logmsg::kOpenFailed);
        return false;
    }
    // A new file gets the upper-case name whatever case the caller used.
    std::string newPath = DirectoryOf(path) + UpperName(FileNameOf(path));
    auto created = s_.fs.open(newPath, FileSystem::Open::CreateIfMissing);
    if (!created.ok()) {
        s_.messages.error(logmsg::kCreateFailed);
        return false;
    }
    file.fd_ = created.value;
    file.path_ = newPath;
    // Without this a power cut may lose the new file's name, and the QSO with it.
    if (!s_.fs.syncDirectory(DirectoryOf(newPath)).ok()) {
        (void)s_.fs.close(file.fd_);
        file.fd_ = -1;
        s_.messages.error(logmsg::kCreateFailed);
        return false;
    }
    // A backup twin is never announced or entered in the table; only the primary log is.
    if (!isBackup) {
        if (announce) s_.messages.information(logmsg::NewLogFile(newPath));
        if (tableIndex != -1) tableIndex = RegisterLogFile(FileNameOf(newPath));
    }
    return true;
}

// Closing a file that is not open counts as success. A failed close is reported, with a full disk
// named on its own.
bool LogFiles::CloseLogFile(LogFile& file) {
    if (!file.isOpen()) return true;
    IoStatus st = s_.fs.close(file.fd_);
    file.fd_ = -1;
    if (st.ok()) return true;
    s_.messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kCloseFailed);
    return false;
}

// Reads the record at index × record size. It accepts only a full-length read that validates.
// Records older than version 6 get a stamp second derived from their index, (index mod 30) × 2;
// index 47 gives 34. The checksum is then recomputed over the changed record.
bool LogFiles::ReadQso(QsoRecord& rec, LogFile& file, bool silent, int index) {
    // Nothing of an unreadable record, nor of the caller's earlier one, may pass for its content.
    rec = QsoRecord{};
    QsoBytes bytes{};
    bool good = false;
    // A closed file or a negative index fails without any read.
    if (file.isOpen() && index >= 0) {
        auto r = s_.fs.readAt(file.fd_, bytes.data(), kQsoRecordSize,
                              static_cast<std::uint64_t>(index) * kQsoRecordSize);
        if (r.ok() && r.value == kQsoRecordSize) {
            QsoRecord candidate = DecodeQsoRecord(bytes);
            if (ValidateQsoRecord(candidate, true, &s_.country).ok) {
                rec = candidate;
                if (rec.versionMajor < 6) {
                    rec.stampSecond = static_cast<std::uint8_t>((index % 30) * 2);
                    SetRecordChecksum(rec);
                }
                good = true;
            }
        }
    }
    // silent suppresses only the message; the record is still reset and false is returned.
    if (!good && !silent) s_.messages.error(logmsg::kReadFailed);
    return good;
}

// present is true only when the record was read and is not deleted. A deleted record returns true
// with present false. An index past the last whole record returns false without reading.
bool LogFiles::ReadQsoAt(QsoRecord& rec, const std::string& name, int index, bool& present) {
    present = false;
    rec = QsoRecord{};
    LogFile file;
    int noTable = -1;
    if (!OpenLogFile(file, JoinPath(dataDir_, name), false, false, false, noTable)) return false;
    auto size = s_.fs.size(file.fd_);
    bool ok = false;
    if (size.ok() && index >= 0 && static_cast<std::uint64_t>(index) < size.value / kQsoRecordSize) {
        ok = ReadQso(rec, file, false, index);
        present = ok && !rec.deleted();
    }
    CloseLogFile(file);
    return ok;
}

// Same as ReadQsoAt, but it shows no message at all: the open is done directly instead of through
// OpenLogFile, and the read is silent.
bool LogFiles::ReadQsoQuiet(QsoRecord& rec, const std::string& name, int index, bool& present) {
    present = false;
    rec = QsoRecord{};
    auto opened = s_.fs.open(resolve(JoinPath(dataDir_, name)), FileSystem::Open::Existing);
    if (!opened.ok()) return false;
    LogFile file;
    file.fs_ = &s_.fs;
    file.fd_ = opened.value;
    auto size = s_.fs.size(file.fd_);
    bool ok = false;
    if (size.ok() && index >= 0 && static_cast<std::uint64_t>(index) < size.value / kQsoRecordSize) {
        ok = ReadQso(rec, file, true, index);
        present = ok && !rec.deleted();
    }
    (void)s_.fs.close(file.fd_);
    file.fd_ = -1;
    return ok;
}

// Returns the number of whole records minus one: -1 for an empty file, a blank name, or a file
// that cannot be opened. A partial trailing record is not counted.
int LogFiles::LastQsoIndex(const std::string& name) {
    if (name.find_first_not_of(' ') == std::string::npos) return -1;
    LogFile file;
    int noTable = -1;
    if (!OpenLogFile(file, JoinPath(dataDir_, name), false, false, false, noTable)) return -1;
    auto size = s_.fs.size(file.fd_);
    CloseLogFile(file);
    if (!size.ok()) return -1;
    return static_cast<int>(size.value / kQsoRecordSize) - 1;
}

// Takes the size from the directory entry without opening the file and shows no message. A name
// not found gives -1.
int LogFiles::LastQsoIndexQuiet(const std::string& name) {
    std::string found = FindNoCase(s_.fs, dataDir_, name);
    if (found.empty()) return -1;
    return static_cast<int>(s_.fs.info(JoinPath(dataDir_, found)).size / kQsoRecordSize) - 1;
}

int LogFiles::currentYear() const { return s_.clock.now().date.year; }

// Every field is decoded, and deleted records can be passed on when asked for.
void LogFiles::ForEachQso(int tableIndex, const std::string& path, std::string& errorText,
                          const QsoCallback& callback, bool includeDeleted) {
    bulkRead(tableIndex, path, errorText, callback, includeDeleted, DecodeAllFields);
}

// Only the loader's fields are decoded, and deleted records are always left out.
void LogFiles::ForEachQsoIndexFields(int tableIndex, const std::string& path, std::string& errorText,
                                     const QsoCallback& callback) {
    bulkRead(tableIndex, path, errorText, callback, false, DecodeIndexFields);
}

// Calls callback once for each valid record in file order. A failed open or read sets errorText
// and counts one load error. Records already passed on before a failed read stay passed.
void LogFiles::bulkRead(int tableIndex, const std::string& path, std::string& errorText, const QsoCallback& callback,
                        bool includeDeleted, RecordDecoder decode) {
    auto opened = s_.fs.open(resolve(path), FileSystem::Open::Existing);
    if (!opened.ok()) {
        errorText = logmsg::BulkOpenFailed(path);
        countLoadError();
        return;
    }
    LogFile file;
    file.fs_ = &s_.fs;
    file.fd_ = opened.value;
    std::vector<std::uint8_t> block(kBulkBlockRecords * kQsoRecordSize);
    std::uint64_t offset = 0;
    int recordIndex = 0;
    QsoRecord rec;
    for (;;) {
        auto r = s_.fs.readAt(file.fd_, block.data(), block.size(), offset);
        if (!r.ok()) {
            errorText = logmsg::BulkReadFailed(path);
            countLoadError();
            return;
        }
        // A partial record at the end of a block is dropped, and offset advances by whole records
        // only.
        std::size_t records = r.value / kQsoRecordSize;
        for (std::size_t i = 0; i < records; ++i, ++recordIndex) {
            decode(std::span<const std::uint8_t, kQsoRecordSize>(block.data() + i * kQsoRecordSize, kQsoRecordSize), rec);
            // An invalid record is counted and skipped. The loop still advances recordIndex, so
            // the index given to callback stays the record's place in the file.
            if (!ValidateQsoRecord(rec, false, &s_.country).ok) {
                countLoadError();
                continue;
            }
            if (includeDeleted || !CallIsBlank(rec)) callback(rec, tableIndex, recordIndex);
        }
        offset += records * kQsoRecordSize;
        // Example: a file of 1200 records reads 500, 500, then 200 and stops. With exactly 1000
        // records the third read returns 0 and stops the same way.
        if (r.value < block.size()) break;  // end of file; a partial last record is not a record
    }
}

// Normalises every record before it is stored. A record without an IOTA number gets the no-IOTA
// pair. The frequency is cut down to 10 Hz steps. An empty WAE country is filled in.
void LogFiles::prepareForWrite(QsoRecord& rec, bool noStamp) {
    // Bulk rewrites (sorting, repair, replication) keep the versions they carry and are no
    // interactive QSOs for the message macros.
    if (!noStamp) {
        // Remembers the call of the last QSO written by the user, for the message macros.
        lastLoggedCall_ = rec.callSign.str();
        rec.versionMajor = kProgramVersionMajor;
        rec.versionMinor = kProgramVersionMinor;
    }
    if (rec.iotaNumber == 0) rec.iotaContinent = 0;
    rec.frequencyHz = RoundDownTo10(rec.frequencyHz);
    if (rec.waeCountry.empty()) rec.waeCountry.assign(s_.country.waeCountry(rec));
    PadQsoRecord(rec);
}

// Calls prepareForWrite with noStamp set, so lastLoggedCall_ is not touched, then sets the version
// itself. The checksum is computed last, after the station, second and stamp are in place.
void LogFiles::StampNewRecord(QsoRecord& rec) {
    prepareForWrite(rec, true);
    rec.versionMajor = kProgramVersionMajor;
    rec.versionMinor = kProgramVersionMinor;
    UtcTime now = s_.clock.now();
    rec.stationNr = s_.stationNumber;
    rec.stampSecond = static_cast<std::uint8_t>(now.time.second);
    rec.stamp = PackedStamp(now);
    SetRecordChecksum(rec);
}

// Keeps the record's own stamps and versions; only the normalised fields and the checksum change.
void LogFiles::PrepareKeptRecord(QsoRecord& rec) {
    prepareForWrite(rec, true);
    SetRecordChecksum(rec);
}

// Unlike CloseLogFile, the result of the close is ignored and no message is shown.
void LogFiles::closeBackup(LogFile& backup) {
    if (backup.isOpen()) {
        (void)s_.fs.close(backup.fd_);
        backup.fd_ = -1;
    }
}

// Names are stored upper-cased so that CheckLogs can match them against table names.
void LogFiles::noteRecovery(const std::string& name, std::string text, bool failed) {
    recoveries_.push_back({UpperName(name), std::move(text), failed});
}

namespace {

// Cuts at the last dot only: "A.B.ORV" gives "A.B", and a name without a dot is returned whole.
std::string StemOf(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Where a torn tail goes: the first free of "NAME.TRN", "NAME.TR1" ... "NAME.TR9", so that the
// fragments of several crashes stay apart; when all are taken the last one gets the new bytes
// behind its own.
std::string TornTailName(FileSystem& fs, const std::string& dir, const std::string& name) {
    // Example: NAME.TRN and NAME.TR1 exist, NAME.TR2 does not; the loop moves to TR1, then TR2,
    // finds it free and returns NAME.TR2.
    const std::string stem = UpperName(StemOf(name));
    std::string candidate = stem + ".TRN";
    for (int i = 1; i <= 9 && !FindNoCase(fs, dir, candidate).empty(); ++i) candidate = stem + ".TR" + std::to_string(i);
    return candidate;
}

}  // namespace

// Rounds bytes down to whole records. For a file of three records plus 40 bytes, those 40 bytes
// are the tail. The tail is appended to the saved file, which is synced and closed, and its
// directory synced, before the log is touched. Only then is the log truncated and synced. bytes
// changes only on success, and said always receives the message for the user.
bool LogFiles::cutTornTail(int fd, const std::string& path, std::uint64_t& bytes, bool isBackup, std::string& said) {
    const std::uint64_t whole = bytes - bytes % kQsoRecordSize;
    if (whole == bytes) return true;
    const std::string dir = DirectoryOf(path);
    const std::string name = FileNameOf(path);
    // A backup is named by its full path, a primary log by its file name only.
    const std::string shown = isBackup ? path : name;
    // The fragment is kept before a byte of the file goes: it may be all that is left of a QSO.
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(bytes - whole));
    auto r = s_.fs.readAt(fd, tail.data(), tail.size(), whole);
    const std::string savedName = TornTailName(s_.fs, dir, name);
    const std::string savedPath = JoinPath(dir, savedName);
    bool ok = r.ok() && r.value == tail.size();
    if (ok) {
        auto saved = s_.fs.open(savedPath, FileSystem::Open::CreateIfMissing);
        ok = saved.ok();
        if (ok) {
            auto at = s_.fs.size(saved.value);
            // Writing at the saved file's current size appends, so an earlier fragment in the same
            // file is kept.
            IoStatus st = at.ok() ? s_.fs.writeAt(saved.value, tail.data(), tail.size(), at.value) : at.status;
            if (st.ok()) st = s_.fs.sync(saved.value);
            IoStatus closed = s_.fs.close(saved.value);
            ok = st.ok() && closed.ok() && s_.fs.syncDirectory(dir).ok();
        }
    }
    if (ok) {
        // The generation is bumped before the truncate, since the file's content is about to
        // change.
        BumpFileGeneration();
        ok = s_.fs.truncate(fd, whole).ok() && s_.fs.sync(fd).ok();
    }
    if (!ok) {
        said = logmsg::TornTailNotSaved(shown);
        return false;
    }
    said = logmsg::TornTailSaved(shown, tail.size(), isBackup ? savedPath : savedName);
    bytes = whole;
    return true;
}

// A cut tail is shown as a warning and the write goes on. A tail that cannot be saved is an error,
// and the write is refused.
bool LogFiles::wholeRecordsForWrite(LogFile& log, std::uint64_t& bytes) {
    if (bytes % kQsoRecordSize == 0) return true;
    std::string said;
    if (!cutTornTail(log.fd_, log.path_, bytes, false, said)) {
        s_.messages.error(said);
        return false;
    }
    s_.messages.warning(said);
    return true;
}

// Returns true only when the twin was extended. false with failure unset means nothing was done:
// either the twin is not shorter or it differs from the log. failure is set when a read or write
// went wrong.
bool LogFiles::catchUpTwin(int logFd, std::uint64_t logBytes, int twinFd, std::uint64_t twinBytes,
                           const std::string& name, bool& failure, std::string& said) {
    failure = false;
    if (twinBytes >= logBytes) return false;
    // The common part must be the same bytes: only then is the twin the log of an earlier
    // moment (a write that died between the two files) and not another log.
    std::vector<std::uint8_t> a(kBulkBlockRecords * kQsoRecordSize), b(a.size());
    // The twin's whole length is compared block by block with the start of the log.
    for (std::uint64_t off = 0; off < twinBytes;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(a.size(), twinBytes - off));
        auto ra = s_.fs.readAt(logFd, a.data(), n, off);
        auto rb = s_.fs.readAt(twinFd, b.data(), n, off);
        if (!ra.ok() || !rb.ok() || ra.value != n || rb.value != n) {
            failure = true;
            return false;
        }
        // The first differing block ends the comparison: the twin is another log, which is not a
        // failure.
        if (std::memcmp(a.data(), b.data(), n) != 0) return false;
        off += n;
    }
    s_.progress.busy(true);
    bool ok = true;
    // The missing part is copied from the log to the same offsets in the twin; the loop stops at
    // the first failed read or write.
    for (std::uint64_t off = twinBytes; ok && off < logBytes;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(a.size(), logBytes - off));
        auto ra = s_.fs.readAt(logFd, a.data(), n, off);
        ok = ra.ok() && ra.value == n && s_.fs.writeAt(twinFd, a.data(), n, off).ok();
        off += n;
    }
    if (ok) ok = s_.fs.sync(twinFd).ok();
    s_.progress.busy(false);
    if (!ok) {
        // Whole records or nothing: the twin goes back to what it held.
        (void)s_.fs.truncate(twinFd, twinBytes);
        (void)s_.fs.sync(twinFd);
        failure = true;
        return false;
    }
    // The count is in records: a log of 120 records and a twin of 100 gives 20.
    said = logmsg::BackupCaughtUp(backupDir_ + name, (logBytes - twinBytes) / kQsoRecordSize);
    return true;
}

// Copies the whole log into an empty twin block by block, then syncs it. On failure it reports an
// error, turns backup off and closes the twin.
bool LogFiles::fillEmptyBackup(LogFile& log, LogFile& backup, const std::string& name) {
    s_.progress.busy(true);
    std::vector<std::uint8_t> block(kBulkBlockRecords * kQsoRecordSize);
    std::uint64_t offset = 0;
    bool ok = true;
    for (;;) {
        auto r = s_.fs.readAt(log.fd_, block.data(), block.size(), offset);
        if (!r.ok()) {
            ok = false;
            break;
        }
        if (r.value == 0) break;
        if (!s_.fs.writeAt(backup.fd_, block.data(), r.value, offset).ok()) {
            ok = false;
            break;
        }
        offset += r.value;
        if (r.value < block.size()) break;
    }
    if (ok) ok = s_.fs.sync(backup.fd_).ok();
    s_.progress.busy(false);
    if (!ok) {
        s_.messages.error(logmsg::kBackupCopyFailed);
        backupOn_ = false;
        closeBackup(backup);
        return false;
    }
    (void)name;
    return true;
}

// Leaves the twin the same size as the log or closes it. A missing twin is created. A torn tail is
// cut. An empty twin is filled. A shorter twin that is a copy of the log's start is caught up. In
// every other case backup is turned off with an error. The caller still writes the log when this
// fails.
void LogFiles::openBackupTwin(LogFile& log, std::uint64_t logBytes, LogFile& backup, const std::string& name,
                              bool announce, int tableIndex) {
    if (!backupOn_) return;
    if (!OpenLogFile(backup, JoinPath(backupDir_, name), true, announce, true, tableIndex)) {
        backupOn_ = false;
        return;
    }
    auto backupSize = s_.fs.size(backup.fd_);
    std::uint64_t twinBytes = backupSize.ok() ? backupSize.value : 0;
    std::string said;
    if (backupSize.ok() && twinBytes % kQsoRecordSize != 0) {
        if (!cutTornTail(backup.fd_, backup.path_, twinBytes, true, said)) {
            s_.messages.error(said + "\r\nBackup disabled.");
            backupOn_ = false;
            closeBackup(backup);
            return;
        }
        s_.messages.warning(said);
    }
    // Equal sizes are taken as level here without comparing bytes; differences of content are left
    // to the log check.
    if (backupSize.ok() && twinBytes == logBytes) return;
    if (backupSize.ok() && twinBytes == 0) {
        if (fillEmptyBackup(log, backup, name) && announce)
            s_.messages.information(logmsg::BackupBelated(backupDir_, name));
        return;
    }
    // A twin whose size cannot be read goes straight to the failure message.
    bool failure = !backupSize.ok();
    if (!failure && catchUpTwin(log.fd_, logBytes, backup.fd_, twinBytes, name, failure, said)) {
        s_.messages.information(said);
        return;
    }
    s_.messages.error(failure ? logmsg::BackupCatchUpFailed(backupDir_ + name) : logmsg::BackupDifferent(name));
    backupOn_ = false;
    closeBackup(backup);
}

// Decides what a write does at index in a file of size records. Example with size 10: deleting
// index 9 truncates (without the network), deleting index 10 does nothing, and deleting index 4
// writes a blanked record. Bulk rewrites (noStamp) always write.
LogFiles::Action LogFiles::chooseAction(const QsoRecord& rec, bool noStamp, std::uint64_t size,
                                        int index) const {
    auto idx = static_cast<std::uint64_t>(index);
    if (rec.deleted() && !noStamp) {
        // With the network on the file keeps its length: record indexes are the key table's.
        if (!networkOn_ && size > 0 && idx == size - 1) return Action::Truncate;
        if (idx == size) return Action::Nothing;
    }
    return Action::Write;
}

bool LogFiles::WriteQso(QsoRecord& rec, const std::string& name, const WriteOptions& options, int& index,
                        int& tableIndex) {
    const bool create = options.create, announce = options.announce, noStamp = options.keepStamps;
    bool append = options.append;
    // The record is normalised before the file is opened, so what is written and announced is the
    // normalised form.
    prepareForWrite(rec, noStamp);

    LogFile log;
    if (!OpenLogFile(log, JoinPath(dataDir_, name), create, announce, false, tableIndex)) return false;

    auto logSize = s_.fs.size(log.fd_);
    // The log is closed by its destructor on this and every later early return.
    if (!logSize.ok()) {
        s_.messages.error(logmsg::kSizeError);
        return false;
    }
    // A torn last record (a crash mid-write) is saved aside and cut off before anything is written.
    std::uint64_t logBytes = logSize.value;
    if (!wholeRecordsForWrite(log, logBytes)) return false;
    std::uint64_t size = logBytes / kQsoRecordSize;
    LogFile backup;
    // The twin is levelled before the write so both files take the same change at the same offset.
    openBackupTwin(log, logBytes, backup, name, announce, tableIndex);

    // A negative index always means append.
    if (index < 0) append = true;
    QsoRecord stored;
    bool haveStored = false;
    if (append) {
        // An append goes at the end. The table entry's first time is set for an empty file, and
        // its last time keeps the latest QSO.
        index = static_cast<int>(size);
        if (tableIndex >= 1 && tableIndex <= table_.count()) {
            LogFileEntry& entry = table_.at(tableIndex);
            DateTimeValue dt = QsoDateTime(rec);
            if (index == 0) entry.first = entry.last = dt;
            entry.last = std::max(entry.last, dt);
        }
    } else if (static_cast<std::uint64_t>(index) < size) {
        QsoBytes bytes{};
        auto r = s_.fs.readAt(log.fd_, bytes.data(), kQsoRecordSize,
                              static_cast<std::uint64_t>(index) * kQsoRecordSize);
        if (!r.ok() || r.value != kQsoRecordSize) {
            // Without the stored record a rewrite would stamp the QSO as a new one and a deletion
            // would blank its content: the change is refused and both files stay as they are.
            s_.messages.error(logmsg::kReadFailed);
            return false;
        }
        stored = DecodeQsoRecord(bytes);
        haveStored = true;
        // A deleted record keeps its stored fields, with the call emptied and the caller's stamp.
        if (rec.deleted()) {
            std::uint32_t stamp = rec.stamp;
            rec = stored;
            rec.callSign.length = 0;
            rec.stamp = stamp;
        }
    }

    // An index beyond the end is refused; an index equal to size writes a new record at the end.
    if (size < static_cast<std::uint64_t>(index)) {
        s_.messages.error(logmsg::kSizeError);
        return false;
    }

    Action action = chooseAction(rec, noStamp, size, index);
    const auto offset = static_cast<std::uint64_t>(index) * kQsoRecordSize;
    QsoBytes bytes{};
    bool written = false;
    // Deleting the last record shortens the file instead of writing a blank.
    if (action == Action::Truncate) {
        BumpFileGeneration();
        IoStatus st = s_.fs.truncate(log.fd_, offset);
        if (st.ok()) st = s_.fs.sync(log.fd_);
        if (!st.ok()) s_.messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
        written = st.ok();
    } else if (action == Action::Nothing) {
        written = true;
    } else {
        // New records get this station's number and the current second. Rewrites keep the stored
        // station and second. Both get a fresh stamp.
        if (!noStamp) {
            bool isAppend = !haveStored;
            UtcTime now = s_.clock.now();
            rec.stationNr = isAppend ? s_.stationNumber : stored.stationNr;
            rec.stampSecond = isAppend ? static_cast<std::uint8_t>(now.time.second) : stored.stampSecond;
            rec.stamp = PackedStamp(now);
        }
        // With the network on, the key table learns the record's index; a rewrite passes its old
        // index, a new record -1.
        if (networkOn_) (void)keys_.storeUnique(index, haveStored ? index : -1, rec);
        // The checksum is computed after the stamp fields, so it covers them.
        SetRecordChecksum(rec);
        EncodeQsoRecord(rec, bytes);
        IoStatus st = s_.fs.writeAt(log.fd_, bytes.data(), kQsoRecordSize, offset);
        if (st.ok()) st = s_.fs.sync(log.fd_);
        if (!st.ok()) {
            s_.messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
            // A torn record at the end would make the whole file unreadable at the next start.
            if (!haveStored) {
                // The generation is bumped because the truncate below removes the part of a new
                // record that was written.
                BumpFileGeneration();
                (void)s_.fs.truncate(log.fd_, offset);
            }
        }
        written = st.ok();
    }
    // The log is closed before the network send and the twin update.
    CloseLogFile(log);

    // Only interactive writes of a record to the shared file are sent; bytes still hold the
    // encoded record.
    if (written && !noStamp && action == Action::Write && sender_ && sharesFile(name)) sender_->sendQso(bytes);

    // The twin follows only a change the log file took; otherwise the two would part.
    if (backupOn_ && backup.isOpen() && written) {
        auto backupSize = s_.fs.size(backup.fd_);
        // A twin with fewer records than index cannot take the record at that offset, so backup is
        // turned off instead.
        if (!backupSize.ok() || backupSize.value / kQsoRecordSize < static_cast<std::uint64_t>(index)) {
            s_.messages.error(logmsg::kBackupWriteError);
            backupOn_ = false;
        } else {
            std::uint64_t bsize = backupSize.value / kQsoRecordSize;
            // The twin's action comes from its own record count.
            Action backupAction = chooseAction(rec, noStamp, bsize, index);
            IoStatus st;
            if (backupAction == Action::Truncate) {
                st = s_.fs.truncate(backup.fd_, offset);
            } else if (backupAction == Action::Write) {
                // bytes were encoded only when the log itself was written; if the log was
                // truncated but the twin needs a write, the record is encoded now.
                if (action != Action::Write) {
                    SetRecordChecksum(rec);
                    EncodeQsoRecord(rec, bytes);
                }
                st = s_.fs.writeAt(backup.fd_, bytes.data(), kQsoRecordSize, offset);
            }
            if (st.ok() && backupAction != Action::Nothing) st = s_.fs.sync(backup.fd_);
            if (!st.ok()) {
                s_.messages.error(st.diskFull() ? logmsg::kBackupDiskFull : logmsg::kBackupWriteError);
                backupOn_ = false;
                // A new record that did not get in whole is cut off again, as in the log file.
                if (backupAction == Action::Write && offset >= bsize * kQsoRecordSize) {
                    (void)s_.fs.truncate(backup.fd_, bsize * kQsoRecordSize);
                    (void)s_.fs.sync(backup.fd_);
                }
            }
        }
        closeBackup(backup);
    }
    // Observers hear only of records actually written with content; truncations and skipped
    // deletions are not announced.
    if (written && !rec.deleted() && action == Action::Write)
        (void)AnnounceStored(std::span<const QsoRecord>(&rec, 1), announcedFileIndex(name, tableIndex), index);
    // A deletion is passed to the companion handler only, not to the other observers.
    if (written && rec.deleted()) companions_.qsoDeleted(announcedFileIndex(name, tableIndex), index);
    return written;
}

// A caller may pass no table index for a file the table knows: the observers need the real one.
int LogFiles::announcedFileIndex(const std::string& name, int tableIndex) const {
    // A positive table index is used as given; otherwise the name is looked up in the table.
    return tableIndex > 0 ? tableIndex : FindLogFile(name);
}

void LogFiles::addObserver(QsoObserver& observer) { observers_.push_back(&observer); }

// Removes every registration of this observer.
void LogFiles::removeObserver(QsoObserver& observer) { std::erase(observers_, &observer); }

// Every observer is asked even after one refuses. The result is false when any refused, and true
// without any call for an empty span.
bool LogFiles::AnnounceStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) {
    bool taken = true;
    if (records.empty()) return taken;
    for (QsoObserver* o : observers_)
        if (!o->qsosStored(records, fileIndex, firstRecordIndex)) taken = false;
    return taken;
}

void LogFiles::AnnounceRemoved(const QsoRecord& record, int fileIndex, int recordIndex) {
    for (QsoObserver* o : observers_) o->qsoRemoved(record, fileIndex, recordIndex);
}

// Same as the full form, with the appended count thrown away and new stamps given.
bool LogFiles::AppendBatch(const std::string& name, std::vector<QsoRecord>& records, int& tableIndex) {
    std::size_t appended = 0;
    return AppendBatch(name, records, tableIndex, appended);
}

// Without the network, all records are normalised and encoded into one buffer. It is written once
// at the end of the log, synced, and then written at the same offset in the twin. appended tells
// the caller how many records went in, so after a failure it knows where the batch stopped.
bool LogFiles::AppendBatch(const std::string& name, std::vector<QsoRecord>& records, int& tableIndex,
                           std::size_t& appended, bool keepStamps) {
    appended = 0;
    if (records.empty()) return true;
    if (networkOn_) {
        // Each record of a shared log needs its own key: one at a time through the writer.
        for (QsoRecord& rec : records) {
            int index = -1;
            // index -1 makes WriteQso append each record at the end.
            const WriteOptions appendNew{.create = true, .announce = true, .keepStamps = keepStamps, .append = true};
            if (!WriteQso(rec, name, appendNew, index, tableIndex)) return false;
            ++appended;
        }
        return true;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kQsoRecordSize);
    for (QsoRecord& rec : records) {
        // keepStamps keeps the records' own versions and stamps; otherwise each record is stamped
        // as new.
        if (keepStamps) PrepareKeptRecord(rec);
        else StampNewRecord(rec);
        QsoBytes b = EncodeQsoRecord(rec);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    LogFile log;
    if (!OpenLogFile(log, JoinPath(dataDir_, name), true, true, false, tableIndex)) return false;
    auto logSize = s_.fs.size(log.fd_);
    if (!logSize.ok()) {
        s_.messages.error(logmsg::kSizeError);
        return false;
    }
    std::uint64_t logBytes = logSize.value;
    if (!wholeRecordsForWrite(log, logBytes)) return false;
    const std::uint64_t size = logBytes / kQsoRecordSize;
    // The batch starts right after the last whole record.
    const std::uint64_t offset = size * kQsoRecordSize;
    LogFile backup;
    openBackupTwin(log, logBytes, backup, name, true, tableIndex);

    IoStatus st = s_.fs.writeAt(log.fd_, bytes.data(), bytes.size(), offset);
    if (st.ok()) st = s_.fs.sync(log.fd_);
    if (!st.ok()) {
        s_.messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
        // The generation is bumped because the truncate below removes whatever part of the batch
        // was written.
        BumpFileGeneration();
        (void)s_.fs.truncate(log.fd_, offset);
        return false;
    }
    CloseLogFile(log);
    if (tableIndex >= 1 && tableIndex <= table_.count()) {
        LogFileEntry& entry = table_.at(tableIndex);
        for (std::size_t i = 0; i < records.size(); ++i) {
            DateTimeValue dt = QsoDateTime(records[i]);
            // Only the first record of a batch written into an empty file sets the entry's first
            // time.
            if (size == 0 && i == 0) entry.first = entry.last = dt;
            entry.last = std::max(entry.last, dt);
        }
    }
    if (backupOn_ && backup.isOpen()) {
        IoStatus bst = s_.fs.writeAt(backup.fd_, bytes.data(), bytes.size(), offset);
        if (bst.ok()) bst = s_.fs.sync(backup.fd_);
        if (!bst.ok()) {
            s_.messages.error(bst.diskFull() ? logmsg::kBackupDiskFull : logmsg::kBackupWriteError);
            backupOn_ = false;
            // Whole records, as in the log file: the twin stays the log of before the batch.
            (void)s_.fs.truncate(backup.fd_, offset);
            (void)s_.fs.sync(backup.fd_);
        }
        closeBackup(backup);
    }
    appended = records.size();
    // The return value reports whether all observers took the records, though both files already
    // hold them.
    return AnnounceStored(records, announcedFileIndex(name, tableIndex), static_cast<int>(size));
}

namespace {

// Whether two files hold the same bytes; false when either cannot be read.
bool SameBytes(FileSystem& fs, const std::string& a, const std::string& b) {
    // Equal sizes are checked first. Two empty files of the same size compare as the same.
    auto fa = fs.open(a, FileSystem::Open::Existing);
    if (!fa.ok()) return false;
    auto fb = fs.open(b, FileSystem::Open::Existing);
    if (!fb.ok()) {
        (void)fs.close(fa.value);
        return false;
    }
    auto sa = fs.size(fa.value), sb = fs.size(fb.value);
    bool same = sa.ok() && sb.ok() && sa.value == sb.value;
    std::vector<std::uint8_t> x(kBulkBlockRecords * kQsoRecordSize), y(x.size());
    for (std::uint64_t off = 0; same && off < sa.value;) {
        auto rx = fs.readAt(fa.value, x.data(), x.size(), off);
        auto ry = fs.readAt(fb.value, y.data(), y.size(), off);
        // A read that returns no bytes before the size is reached ends the loop with false rather
        // than looping forever.
        same = rx.ok() && ry.ok() && rx.value == ry.value && rx.value > 0 &&
               std::memcmp(x.data(), y.data(), rx.value) == 0;
        if (same) off += rx.value;
    }
    (void)fs.close(fa.value);
    (void)fs.close(fb.value);
    return same;
}

}  // namespace

// Runs during the scan for each known file while backup is on. It first settles a twin's sort
// temporary. It then cuts the twin's torn tail and catches up a twin that is a shorter copy of the
// log. Every step taken is noted as a recovery for the log check.
void LogFiles::recoverTwinAtScan(const std::string& name) {
    if (!backupOn_ || backupDir_.empty()) return;
    const std::string logPath = resolve(JoinPath(dataDir_, name));
    const std::string twinPath = resolve(JoinPath(backupDir_, name));
    // A sort puts the sorted log in place first, then the sorted twin: a twin's temporary that
    // holds exactly the log is that second step, not yet done. Any other is a leftover.
    const std::string twinTemp = FindNoCase(s_.fs, backupDir_, UpperName(StemOf(name)) + ".ON~");
    if (!twinTemp.empty()) {
        const std::string tempPath = JoinPath(backupDir_, twinTemp);
        if (SameBytes(s_.fs, tempPath, logPath) && !SameBytes(s_.fs, twinPath, logPath)) {
            bool done = s_.fs.rename(tempPath, twinPath).ok();
            // The directory is synced so that the rename survives a power cut.
            if (done) (void)s_.fs.syncDirectory(backupDir_);
            noteRecovery(name, done ? logmsg::SortFinished(twinPath) : logmsg::BackupCatchUpFailed(twinPath), !done);
            if (!done) s_.messages.error(recoveries_.back().text);
        } else {
            (void)s_.fs.remove(tempPath);
        }
    }
    auto log = s_.fs.open(logPath, FileSystem::Open::Existing);
    if (!log.ok()) return;
    // Both descriptors are closed by the LogFile destructors on every return below.
    LogFile logFile, twinFile;  // closed when the recovery ends
    logFile.fs_ = twinFile.fs_ = &s_.fs;
    logFile.fd_ = log.value;
    auto twin = s_.fs.open(twinPath, FileSystem::Open::Existing);
    if (!twin.ok()) return;  // a missing twin is made by the next write
    twinFile.fd_ = twin.value;
    auto logSize = s_.fs.size(logFile.fd_);
    auto twinSize = s_.fs.size(twinFile.fd_);
    if (!logSize.ok() || !twinSize.ok()) return;
    // The log's own partial record is ignored here; the scan has already tried to cut it.
    std::uint64_t logBytes = logSize.value - logSize.value % kQsoRecordSize;
    std::uint64_t twinBytes = twinSize.value;
    std::string said;
    if (twinBytes % kQsoRecordSize != 0) {
        bool cut = cutTornTail(twinFile.fd_, twinPath, twinBytes, true, said);
        noteRecovery(name, said, !cut);
        if (!cut) {
            s_.messages.error(said);
            return;
        }
    }
    // An empty twin is a prefix too (a crash before the first twin write); a real difference
    // is the log check's and the repair's.
    if (twinBytes >= logBytes) return;
    bool failure = false;
    // A successful catch-up is noted as a recovery that did not fail. A twin that differs from the
    // log returns false without failure and is left to the log check.
    if (catchUpTwin(logFile.fd_, logBytes, twinFile.fd_, twinBytes, name, failure, said)) noteRecovery(name, said);
    else if (failure) {
        noteRecovery(name, logmsg::BackupCatchUpFailed(twinPath), true);
        s_.messages.error(recoveries_.back().text);
    }
}

// Strips a leading "File NAME: " so the report, which prints the name on its own line, does not
// repeat it. "File X: bad year" becomes "bad year".
void LogFiles::NoteRefusedFile(const std::string& name, const std::string& text) {
    const std::string head = "File " + name + ": ";
    refused_.push_back({name, text.rfind(head, 0) == 0 ? text.substr(head.size()) : text});
}

// Rebuilds the table, the recovery list and the refused list from scratch, so a scan never reports
// stale entries. It returns the total number of whole records in the yearly logs, deleted records
// included.
long LogFiles::ScanLogFiles() {
    long total = 0;
    table_.clear();
    recoveries_.clear();
    refused_.clear();
    std::vector<std::string> names = s_.fs.list(dataDir_);
    // Exact upper-case names first, so that of two names differing in case the one this
    // program would create is taken.
    std::sort(names.begin(), names.end());
    const int currentYear = s_.clock.now().date.year;
    // Whole records only; bytes becomes their size even when the tail could not be cut.
    auto cutAtScan = [this](const std::string& name, const std::string& path, std::uint64_t& bytes) {
        if (bytes % kQsoRecordSize == 0) return;
        std::string said = logmsg::TornTailNotSaved(name);
        bool cut = false;
        if (auto opened = s_.fs.open(path, FileSystem::Open::Existing); opened.ok()) {
            cut = cutTornTail(opened.value, path, bytes, false, said);
            (void)s_.fs.close(opened.value);
        }
        noteRecovery(name, said, !cut);
        if (!cut) {
            s_.messages.error(said);
            bytes -= bytes % kQsoRecordSize;
        }
    };
    auto refuse = [this](const std::string& name, const std::string& text) {
        s_.messages.error(text);
        NoteRefusedFile(name, text);
    };
    for (const std::string& name : names) {
        std::string upper = UpperName(name);
        // Names are 9 to 12 characters with "LOG_" and ".ORV", compared upper-cased. "LOG_1.ORV"
        // passes this test but fails the year test, because its characters 5 to 8 are "1.OR".
        if (upper.size() < 9 || upper.size() > 12 || upper.compare(0, 4, "LOG_") != 0 ||
            upper.compare(upper.size() - 4, 4, ".ORV") != 0)
            continue;
        std::string path = JoinPath(dataDir_, name);
        if (s_.fs.info(path).isDirectory) continue;
        if (table_.full()) {
            // A full table refuses the file quietly: it is listed for the log check but no message
            // is shown.
            refused_.push_back({name, "Log file table full. File ignored."});
            continue;
        }
        std::string yearText = upper.substr(4, 4);
        int year = 0;
        bool digits = yearText.size() == 4 &&
                      std::all_of(yearText.begin(), yearText.end(), IsAsciiDigit);
        // The year text is four digits at this point, so the conversion cannot fail.
        if (digits) year = std::stoi(yearText);
        if (!digits || year < 1901 || year > 2199) {
            refuse(name, logmsg::WrongYear(name));
            continue;
        }
        // The table lookup ignores case. After the sort, the name in exact upper case is the one
        // already in the table, and the other spelling is refused.
        if (table_.find(upper) != 0) {
            refuse(name, logmsg::DuplicateName(name));
            continue;
        }
        FileInfo info = s_.fs.info(path);
        std::uint64_t bytes = info.size;
        // A torn last record never costs the year: its whole records stay in the program.
        cutAtScan(name, path, bytes);
        // bytes has been rounded down to whole records even when the tail could not be cut.
        total += static_cast<long>(bytes / kQsoRecordSize);
        LogFileEntry entry;
        entry.name = upper;
        LogFileDates(path, entry.first, entry.last);
        int index = table_.insertByYear(std::move(entry), year);
        // insertByYear shifts currentYearEntry when later files are inserted before it.
        if (upper == LogFileName(currentYear)) table_.currentYearEntry = index;
    }
    // Contest files join the table later, but their torn tails are cut here as well.
    for (const std::string& name : ContestLogFiles(s_.fs, dataDir_)) {
        const std::string path = resolve(JoinPath(dataDir_, name));
        std::uint64_t bytes = s_.fs.info(path).size;
        cutAtScan(name, path, bytes);
    }
    // Twin recovery runs for the yearly logs first, then for the contest files.
    for (const std::string& name : table_.names()) recoverTwinAtScan(name);
    for (const std::string& name : ContestLogFiles(s_.fs, dataDir_)) recoverTwinAtScan(name);
    // The companions of the logs: a twin that fell behind in a crash is caught up.
    if (backupOn_ && !backupDir_.empty()) {
        for (const std::string& name : table_.names())
            if (!CatchUpCompanionTwin(s_.fs, dataDir_, backupDir_, name))
                noteRecovery(name, logmsg::BackupCatchUpFailed(JoinPath(backupDir_, CompanionName(name))), true);
    }
    return total;
}

// The time for a new entry is taken to the minute, with seconds and milliseconds cleared.
int LogFiles::RegisterLogFile(const std::string& name) {
    return table_.registerFile(name, [this] {
        UtcTime now = s_.clock.now();
        now.time.second = 0;
        now.time.millisecond = 0;
        return ToDateTime(now);
    }());
}

// Both dates start as the file's modification time. first becomes the first live QSO found from
// the start, and last the first live QSO found from the end. With no records, or only deleted
// ones, both keep the modification time. A read failure returns with the dates found so far.
void LogFiles::LogFileDates(const std::string& path, DateTimeValue& first, DateTimeValue& last) {
    first = last = ModifiedAsDateTime(s_.fs.info(resolve(path)).modified);
    LogFile file;
    int noTable = -1;
    if (!OpenLogFile(file, path, false, true, false, noTable)) return;
    auto size = s_.fs.size(file.fd_);
    if (!size.ok()) return;
    int count = static_cast<int>(size.value / kQsoRecordSize);
    QsoRecord rec;
    // Starting at count means the backward search does not run when no live record was found.
    int firstFound = count;
    for (int i = 0; i < count; ++i) {
        if (!ReadQso(rec, file, false, i)) return;
        if (!rec.deleted()) {
            first = QsoDateTime(rec);
            firstFound = i;
            break;
        }
    }
    for (int i = count - 1; i >= firstFound; --i) {
        if (!ReadQso(rec, file, false, i)) return;
        if (!rec.deleted()) {
            last = QsoDateTime(rec);
            break;
        }
    }
    CloseLogFile(file);
}

bool LogFiles::FileInPeriod(int tableIndex, const Period& period) const {
    if (period.all()) return true;
    if (tableIndex < 1 || tableIndex > table_.count()) return false;
    const LogFileEntry& e = table_.at(tableIndex);
    // The file's span and the period are compared by whole days. A file with first 100.7 and last
    // 101.2 overlaps a period from 95.3 to 100.2, because floor(100.7) = 100 ≤ 100.2 and 101.2 ≥
    // floor(95.3) = 95.
    return std::floor(e.first) <= period.to && e.last >= std::floor(period.from);
}

}  // namespace orvane
