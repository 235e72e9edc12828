// The contest logs of the station: which contests are open (one window per contest file, at
// most 100), opening one (its file made when missing, its QSOs read into its session) and
// closing it. Held by the Station; the contest windows work on what it opens.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ContestSession.h"
#include "contest/QtcState.h"
#include "log/QsoObserver.h"
#include "contest/SelectContestModel.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;

inline constexpr int kMaxContestWindows = 100;

namespace contestmsg {
inline constexpr std::string_view kAlreadyRunning = selectmsg::kRunning;
inline constexpr std::string_view kNoMoreOpenings =
    "No more contest openings possible.\r\nClose other contest window or order program update.";
inline constexpr std::string_view kCloseFirst =
    "To access a present opened contest close the Work window\r\nor possibly use a button of the Work window.";
inline constexpr std::string_view kLogFilesDeleted = "Log files deleted. Program will terminate now.\r\nRestart Orvane manually.";
inline constexpr std::string_view kDeletionFailed =
    "File deletion failed. Program will terminate now.\r\nRestart Orvane manually.";
std::string DeleteQuestion(std::string_view longName);
std::string DeleteLastWarning(std::string_view longName);
std::string BackupDeletionFailed(std::string_view path);
}  // namespace contestmsg

struct ContestServices {
    FileSystem& fs;
    Messages& messages;
    LogFiles& logs;
    const std::uint8_t& stationNumber;
};

// One open contest: what was chosen, its file, its entry in the table of known files and its QSOs.
struct OpenContest {
    ContestSelection selection;
    std::string fileName;  // stem + ".ORV"
    int tableIndex = 0;
    ContestSession session;
    // The QTC traffic of this window alone (contests with QTC traffic; see StartQtc).
    QtcState qtc;
};

// "CQ-WW-DX  - All Bands - CW": the display name (a check log's with its code), the band
// ("All Bands" or "14 MHz") and the mode ("CW", "FONE", "REST", "MIXED").
std::string ContestTitle(const ContestSelection& selection);

// Also an observer of the log store: a QSO written into an open contest's file (logged, changed
// in place, or coming back unchanged) enters its session, one taken out leaves it.
enum class ContestDeletion { Declined, Deleted, Failed };

class ContestModule final : public QsoObserver {
public:
    explicit ContestModule(ContestServices services);
    ~ContestModule() override;

    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) override;
    void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) override;

    // The contest of the selection opened: refused (with its box) when its window is open or
    // 100 are; its file made empty when the table does not know it; its QSOs read into its
    // session, a file that cannot be read told once after what could be read. None after a refusal
    // or a failure to make the file.
    OpenContest* Open(const ContestSelection& selection, std::uint16_t txId = 0);
    // The QTC state of an open contest rebuilt from its QSOs and its QTC file; the station sends
    // QTCs outside Europe (continent 1) and in RTTY. Nothing for contests without QTC traffic.
    void StartQtc(OpenContest& contest, int ownContinent);
    // "Receive QTC" or "Send QTC" while the network runs: the first of the program run tells that
    // only one station of the network may exchange QTCs.
    void WarnQtcOnNetwork(bool networkRunning);
    void Close(OpenContest* contest);

    // "!!! Delete Log !!!" of a contest that is not open: two questions, then its file and its
    // ".QTC" companion in the working folder and, when that worked, in the backup folder. Either
    // outcome after the questions is told in a box; the program ends then (the caller's part).
    ContestDeletion DeleteContestLog(const std::string& stem);

    int openCount() const { return static_cast<int>(open_.size()); }
    const std::vector<std::unique_ptr<OpenContest>>& open() const { return open_; }
    // The stems of the contest files the table knows, and of those open: what "Select Contest"
    // shows beside the file name.
    std::set<std::string> existingStems() const;
    std::set<std::string> runningStems() const;

private:
    void load(OpenContest& contest);
    OpenContest* openFile(int fileIndex);

    ContestServices s_;
    std::vector<std::unique_ptr<OpenContest>> open_;
    bool qtcNetworkWarned_ = false;
};

}  // namespace orvane
