// The start-up loader: on its own thread it reads every known log file into the worked index
// and the statistics, then builds the locator, manager and master-call lists. It never touches
// a window: status texts, the collected errors and the counts go out as events through a
// callback that the window layer turns into queued calls (and tests record).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class ReferenceLists;
class WorkedIndex;
class WorkedStatistics;

namespace loadmsg {
inline constexpr std::string_view kLoadingLocators = "Loading locator list ...";
inline constexpr std::string_view kLoadingManagers = "Loading manager calls ...";
inline constexpr std::string_view kLoadingMasters = "Loading master calls ...";
inline constexpr std::string_view kFinished = "Database loading finished. ";
inline constexpr std::string_view kCheckLogs = "\r\nExecute HELP --> CHECK LOGS FILES !";
inline constexpr std::string_view kLoadedLocators = "Loaded Locators: ";
inline constexpr std::string_view kLoadedManagers = "Loaded Managers: ";
inline constexpr std::string_view kLoadedMasters = "Loaded Master Calls: ";
inline std::string LoadingFile(const std::string& name) { return "Loading file " + name; }
// With file errors: "Loaded QSOs: 1234, 2 file errors !".
std::string LoadedQsos(long qsos, long fileErrors);
inline std::string ReadLocators(long n) { return "Read calls/locators: " + std::to_string(n); }
inline std::string ReadManagers(long n) { return "Read managers: " + std::to_string(n); }
inline std::string ReadMasters(long n) { return "Read master calls: " + std::to_string(n); }
}  // namespace loadmsg

inline constexpr std::string_view kNewLocatorFile = "NEW_LOCATOR.TXT";
inline constexpr std::string_view kNewManagerFile = "NEW_MANAGER.TXT";

// One log file to load: read only up to the records it had when loading began. QSOs logged
// after that are indexed by the main thread that logs them, so none is indexed twice.
struct FileLoadJob {
    int fileIndex = 0;
    std::string path;
    std::string name;
    int recordLimit = 0;
};

struct FileLoadEvent {
    enum class Kind { Status, LogsLoaded, LogErrors, MemoryError, Finished };
    Kind kind = Kind::Status;
    std::string logText;   // status panel 2: the logs
    std::string listText;  // status panel 3: the lists
    std::string message;   // LogErrors: the box text; MemoryError: the error box text
    long qsos = 0, fileErrors = 0, locators = 0, managers = 0, masters = 0;
};

struct FileLoadSettings {
    std::string programDirectory;  // P: the delivered lists; ends with "/"
    std::string workingDirectory;  // W: the own lists and everything written; ends with "/"
    bool loadLists = true;         // not in the QSL-only mode
    bool outDb = false;            // "-OUT_DB": write the loaded lists out
};

struct FileLoadTargets {
    FileSystem& fs;
    LogFiles& logs;
    WorkedIndex& index;
    WorkedStatistics* statistics = nullptr;
    ReferenceLists& lists;
    // Called on the loader thread; must not block on the main thread.
    std::function<void(const FileLoadEvent&)> post;
};

// The jobs for every file of the log-file table, with the record counts they have now. Taken
// on the main thread just before the loader starts.
std::vector<FileLoadJob> LogFileJobs(FileSystem& fs, const LogFiles& logs);

// The box shown for the errors collected while loading.
std::string LoadErrorsText(const std::string& collected);

class TFileLoad {
public:
    TFileLoad(FileLoadTargets targets, FileLoadSettings settings);
    ~TFileLoad();
    TFileLoad(const TFileLoad&) = delete;
    TFileLoad& operator=(const TFileLoad&) = delete;

    void start(std::vector<FileLoadJob> jobs);
    // Asks the thread to end and waits for it.
    void stop();
    // The whole run on the calling thread (orvane-cli and tests).
    void run(std::vector<FileLoadJob> jobs);
    bool logsLoaded() const { return logsLoaded_.load(); }
    bool finished() const { return finished_.load(); }

    // Test hook: called between building a list and publishing it.
    std::function<void()> beforePublish;
    // The fewest entries handed to the index at once (see loadLogs); a test makes it small so
    // that a small log goes through several batches.
    std::size_t minBatchEntries = 65536;

private:
    void loadLogs(const std::vector<FileLoadJob>& jobs);
    void loadLocators();
    void loadManagers();
    void loadMasters();
    void post(FileLoadEvent e);
    bool stopping() const { return stop_.load(); }
    // Reads a text file line by line; false when it does not exist.
    bool forEachLine(const std::string& path, const std::function<void(std::string_view)>& line);
    std::string findFile(const std::string& dir, std::string_view name);
    // Every file under the folder (case-insensitively named) of P, else of W, in name order.
    std::vector<std::string> treeFiles(std::string_view folder);
    void writeList(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries);

    FileLoadTargets t_;
    FileLoadSettings s_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> logsLoaded_{false};
    std::atomic<bool> finished_{false};
    std::string logText_, listText_;  // loader thread only
};

}  // namespace orvane
