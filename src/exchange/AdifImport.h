// The log import from ADIF in two passes: the first checks every record and lets the user
// skip the faulty ones (they go to "ADIF_ERR.TXT"), the second appends the new QSOs to the
// yearly logs of their dates, in the order of their times; duplicates of logged QSOs (found
// through the worked index) are passed over, every appended QSO enters the index and the
// statistics, and every year that took QSOs before its last one is sorted afterwards. A file
// of up to 200,000 new QSOs is read once: the first pass takes them, the second appends them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "exchange/AdifReader.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class Progress;
class WorkedIndex;
class WorkedStatistics;

struct ResolvedCountry {
    std::string prefix;
    std::uint8_t continent = 0;
    std::uint8_t cq = 0;
    std::uint8_t itu = 0;
};

enum class AdifErrorAnswer { Skip, Abort, SkipAll };

// What the import asks of the window layer.
class AdifImportUi {
public:
    virtual ~AdifImportUi() = default;
    // "ADIF input error in line:" ... "Skip incorrect line(s) ?" with Yes, Abort and Yes to All.
    virtual AdifErrorAnswer inputError(const std::string& question) = 0;
    // The progress of a pass: its text and the share of the file read; false when Escape ends it.
    virtual bool progress(const std::string& text, int percent) = 0;
    // Appended QSOs have entered the worked index, which now holds count QSOs.
    virtual void indexed(std::size_t count) { (void)count; }
};

struct AdifImportServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    Progress& progress;
    // Every logged QSO: the duplicate test asks it. The log store announces each appended batch
    // to its observers, the index among them, so that a QSO given twice in the file is a
    // duplicate too.
    WorkedIndex& worked;
    std::function<std::optional<AdifEntity>(int dxcc)> entityOfDxcc = {};
    // The entity of a call when the resolution is certain; nullopt otherwise.
    std::function<std::optional<ResolvedCountry>(const std::string& call)> resolveCall = {};
    // The ADIF DXCC number of a country prefix (0: none), as the export writes it; the extra
    // fields are what the record does not give back.
    std::function<int(std::string_view prefix)> dxccOfPrefix = {};
};

// The new QSOs of all years that may wait for their batches (about 800 bytes each with their
// extra fields): a file with no more is read once, and each year's QSOs go in as one batch,
// with one write and one sync each of the log and its twin (the syncs, not the bytes, set the
// pace of a large import).
inline constexpr std::size_t kAdifWaitingLimit = 200000;

struct AdifImportOptions {
    bool convertContests = false;
    std::string operatorName;  // written into every imported QSO when not empty
    std::size_t waitingLimit = kAdifWaitingLimit;
};

struct AdifImportResult {
    bool aborted = false;
    // The second pass ended early on a read error or a failed append; what was appended stays.
    bool failed = false;
    // A year that took QSOs could not be put in order afterwards (its QSOs are stored).
    bool sortFailed = false;
    long imported = 0;
    long uncertain = 0;
    long rejected = 0;
    long notes = 0;  // lines about kept QSOs that lost a field (an unreadable power)
    long duplicates = 0;
    long contests = 0;  // contest QSOs passed over (contests not converted)
    std::string message;  // the final box
};

inline constexpr std::string_view kAdifErrorFile = "ADIF_ERR.TXT";

std::string AdifInputErrorQuestion(const std::string& messageAndRecord);
// The error box when the companion of a log could not take the extra fields.
std::string ExtraFieldsFailed(const std::string& logName);

AdifImportResult ImportAdif(AdifImportServices services, const std::string& path, const AdifImportOptions& options,
                            AdifImportUi& ui);

}  // namespace orvane
