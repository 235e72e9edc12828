// The DX cluster of the station: the settings of the spot path, the intake of every spot line
// (from the TNC, a file, the telnet client, the network, own spots), the cluster log and its
// replay, the spot store with the list, and the hand-over of a spot to the work window. Held
// by the Station; the windows and orvane-cli work on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cluster/Bandmap.h"
#include "cluster/DxSpotStore.h"
#include "cluster/SpotFilters.h"
#include "cluster/SpotJudge.h"
#include "cluster/TDXcom.h"
#include "log/QsoObserver.h"

namespace orvane {

class Clock;
class FileSystem;

enum class ClusterType : std::uint8_t {
    None = 0,
    Tnc = 1,
    TextFile = 2,
    HtmlFile = 3,
    Telnet = 4,
    Network = 5,
    WebPage = 6,
};

namespace clustermsg {
inline constexpr std::string_view kLogOpenFailed = "Open of DX Cluster log file failed.";
inline constexpr std::string_view kLogOpenFailedAtStart = "Warning: Open of DX Cluster log file failed.";
inline constexpr std::string_view kSendingNotSupported = "Sending of spots not supported for this DX cluster mode.";
}  // namespace clustermsg

inline constexpr std::string_view kClusterLogDefault = "DXcl_log.txt";

struct ClusterSettings {
    ClusterType type = ClusterType::None;
    bool logFile = false;
    std::string fileName;  // the input file (types 2, 3) or the cluster log
    bool autoLogin = false;
    std::string terminalType = "ANSI";
    int comPort = 0;        // of the TNC: COM n of the settings, 0 none
    std::string tncDevice;  // the device of that port here
    SerialParameters serial;  // of the TNC
    // "RX": the band and mode sets follow the active band and mode class.
    bool rxCoupling = false;
    SpotFilters filters;
};

struct ClusterServices {
    FileSystem& fs;
    const Clock& clock;
    std::string workingDirectory;  // ends with "/"
    SpotJudge judge;
    std::function<SpotOwnStation()> ownStation;
    // Lines for the other stations of the network; not set while it does not run.
    std::function<void(const std::string& line)> forward;
};

// Where a spot line comes from: a replayed line is neither logged again nor forwarded, a line
// of the network never goes back to it.
enum class SpotOrigin { Local, Network, Replay };

// A spot handed to the work window: the take-over of a double click or the bandmap.
struct SpotTakeOver {
    std::string call;
    std::int64_t frequencyHz = 0;
    int modeClass = 0;
    std::string comment;
};

// Minutes since the day origin of a clock reading (day number x 1440 + minute of the day).
std::int64_t MinutesNow(const Clock& clock);

// Also an observer of the log store: a QSO logged, changed or deleted asks for a new judgement
// of the list and the bandmap.
class ClusterModule final : public QsoObserver {
public:
    explicit ClusterModule(ClusterServices services);
    ~ClusterModule() override;

    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) override;
    void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) override;
    // Set when the log changed since the last call: the bandmap judges all its rows again.
    bool takeLogChanged() { return logChanged_.exchange(false); }

    ClusterSettings& settings() { return settings_; }
    DxSpotStore& store() { return store_; }
    // The bandmap's rows; new spots are placed while it is active.
    Bandmap& bandmap() { return bandmap_; }
    // Set when a new spot landed on the active bandmap; taken by the window's timer.
    bool takeBandmapChanged() { return bandmapChanged_.exchange(false); }
    // The bandmap built anew from every stored spot of its band (a new view, the window shown).
    void BuildBandmap();
    const DxSpotStore& store() const { return store_; }
    const ClusterServices& services() const { return s_; }
    void setJudge(SpotJudge judge);
    void setWorkingDirectory(std::string dir) { s_.workingDirectory = std::move(dir); }

    // One spot line without "DX de ": logged, forwarded, cut, dated and stored, then the list
    // is brought up to date. False when the line is no spot (too short, no valid time) or a
    // duplicate.
    bool AddSpotLine(std::string_view line, SpotOrigin origin = SpotOrigin::Local, std::uint64_t* sequence = nullptr);
    // Any line of a cluster's text (a live spot, a "show/dx" line, or something else, which is
    // ignored): true when it became a new spot.
    bool AddClusterLine(std::string_view line, SpotOrigin origin = SpotOrigin::Local,
                        std::uint64_t* sequence = nullptr);

    // Brings the list up to date: incremental, or whole after a request. Nothing before the
    // logs are loaded.
    void Evaluate(bool full = false);
    void RequestReevaluation() { store_.requestReevaluation(); }
    // The judgement of one spot with the filters and the own station as they are now.
    std::optional<DisplayEntry> Judge(const DxSpot& spot) const;

    // The cluster log: its path (the settings' file name, else "DXcl_log.txt" in the working
    // folder); opening creates it. False when it cannot be written.
    std::string logPath() const;
    bool OpenLog();
    // The spots of a cluster log changed less than 0.2 days ago, read back so that recent
    // spots survive a restart; never logged again nor forwarded. The count of new spots.
    int ReplayLog();

    // The work window's hand-over; the app sets it.
    std::function<void(const SpotTakeOver&)> takeSpot;
    void TakeOverSpot(const SpotTakeOver& spot) const {
        if (takeSpot) takeSpot(spot);
    }

    // The reader thread for the TNC (type 1) and the text file (type 2): 0 started, 1 failed
    // (error says why; a TNC without a port is set to no DX cluster), 2 no reader needed.
    int StartDxCluster(std::string& error);
    void StopDxCluster();
    // For the TNC only; false while there is none or the write failed.
    bool SendTncLine(const std::string& text);

    // The lines the reader thread left: taken into the store on the main thread, at most max
    // at a time so that a flood never holds the window long. The count taken.
    std::size_t TakeInbox(std::size_t max = 500);
    ClusterInbox& inbox() { return inbox_; }

    // Seconds since the last spot line of more than 66 characters (the gauge).
    std::int64_t secondsSinceLastSpot() const;
    std::uint64_t linesTaken() const { return linesTaken_.load(); }

private:
    void appendLog(std::string_view line);

    ClusterServices s_;
    ClusterSettings settings_;
    DxSpotStore store_;
    ClusterInbox inbox_;
    std::unique_ptr<TDXcom> reader_;
    Bandmap bandmap_;
    std::atomic<bool> bandmapChanged_{false};
    std::atomic<bool> logChanged_{false};
    std::mutex logMutex_;
    int logFd_ = -1;           // under logMutex_
    std::uint64_t logEnd_ = 0; // under logMutex_
    std::atomic<std::int64_t> lastSpotSecond_{0};
    std::atomic<std::uint64_t> linesTaken_{0};
};

}  // namespace orvane
