// The companion of a log file: what its QSOs brought from elsewhere that the 364-byte record
// cannot hold ("LOG_2026.ADX" beside "LOG_2026.ORV", with its twin in the backup folder).
//
// Each entry is one ADIF record: "<APP_ORVANE_KEY:n>" and the QSO's key, the kept fields as
// "<NAME:n>value", "<EOR>" and CR LF. Entries are only ever appended; the last entry of a key
// is the one that counts, and one without fields takes the key's fields away. The key is the
// QSO's call, date, begin time, band and mode, which a sort or a rewrite leaves alone; a change
// of those in the QSO window moves the entry to the new key. An entry whose QSO is gone is
// harmless and is dropped when the log is sorted, which writes the companion anew.
//
// Crash safety: a write appends whole entries behind the last whole one and syncs, cutting a
// torn tail first; the entries of imported QSOs are on disk before the QSOs themselves, so a
// QSO in the log never lacks its fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvane {

class FileSystem;
struct QsoRecord;

inline constexpr std::string_view kCompanionKeyField = "APP_ORVANE_KEY";

// "LOG_2026.ADX" for "LOG_2026.ORV" (any case; the companion's name is upper case).
std::string CompanionName(std::string_view logName);
// "DL1ABC 20260105 0700 4 0": call, date, begin time, band and mode.
std::string QsoExtraKey(const QsoRecord& rec);

// The keys of the QSOs a log holds, looked up by view as well (a sort asks once per entry).
struct CompanionKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using CompanionKeys = std::unordered_set<std::string, CompanionKeyHash, std::equal_to<>>;

struct CompanionEntry {
    std::string key;
    std::string fields;  // "<NAME:n>value..."; empty: the key has no fields any more
};

// One "<NAME:n>value" field at pos of text the program wrote, cut by its declared length;
// false when the text does not hold one whole there. pos moves behind it.
bool NextOwnAdifField(std::string_view text, std::size_t& pos, std::string_view& name, std::string_view& value);

// The text of one entry.
std::string CompanionEntryText(const CompanionEntry& entry);

struct CompanionContents {
    std::vector<CompanionEntry> entries;  // in file order
    std::uint64_t wholeBytes = 0;         // where the whole entries end (a torn tail follows)
    std::uint64_t fileBytes = 0;
};

// The whole entries of the companion at path; a missing file has none. False when it could
// not be read.
bool ReadCompanion(FileSystem& fs, const std::string& path, CompanionContents& out);
// The fields of each key that has some: its last entry.
std::unordered_map<std::string, std::string> CompanionByKey(const std::vector<CompanionEntry>& entries);

// The companion read for looking up one key after the other (an export asks it for every QSO):
// its text, and the fields of each key that has some as views into it.
struct CompanionIndex {
    std::string text;
    std::unordered_map<std::string_view, std::string_view> byKey;
};
// False when it could not be read; a missing file gives an empty index.
bool ReadCompanionIndex(FileSystem& fs, const std::string& path, CompanionIndex& out);

// What a series of appends (an import's batches) knows of a companion: the size it left it at,
// all whole entries. A file still of that size is not read again to find its end.
struct CompanionEnd {
    bool known = false;
    std::uint64_t size = 0;
};
// Appends entries to the companion of logName in dir (created when missing), behind its last
// whole entry, and syncs it (and the folder when created). False on any failure. With end,
// the companion is read only when it is not as the last append through end left it.
bool AppendCompanion(FileSystem& fs, const std::string& dir, std::string_view logName,
                     const std::vector<CompanionEntry>& entries, CompanionEnd* end = nullptr);
// Writes the companion anew with the last entry of each live key only, whole or not at all;
// without any such entry the file goes. Nothing to do without a companion.
// rewritten (when given) tells whether the file was written anew.
bool CompactCompanion(FileSystem& fs, const std::string& dir, std::string_view logName,
                      const CompanionKeys& liveKeys, bool* rewritten = nullptr);
// Brings a twin that fell behind its companion (a crash between the two writes) up to it,
// when the twin's whole entries are the companion's first bytes; a twin of another size that
// differs otherwise is written anew from the companion (one of the same size is left alone).
// A missing twin of an existing companion is made. False on a failure.
bool CatchUpCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                          std::string_view logName);

// A companion against its twin, as the log file check sees them.
struct CompanionTwinState {
    bool exists = false, twinExists = false;
    bool torn = false, twinTorn = false;  // bytes behind the last whole entry
    bool differ = false;                  // the whole entries of the two differ
    bool readFailed = false;
    // The faults, each one line of the check's report under its log file; none when the two
    // agree (or when neither exists).
    std::vector<std::string> faults(std::string_view logName) const;
};
CompanionTwinState CompareCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                                        std::string_view logName);
// Makes the two alike again: the one whose whole entries begin the other's is completed from
// it, otherwise the companion (what the export reads) is copied over its twin; a lost
// companion is restored from its twin; torn tails are cut. False on a failure.
bool RepairCompanionTwin(FileSystem& fs, const std::string& dir, const std::string& backupDir,
                         std::string_view logName);

}  // namespace orvane
