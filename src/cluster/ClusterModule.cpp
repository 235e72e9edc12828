/*
 * Carries every cluster line through one path. AddClusterLine and AddSpotLine log and forward a
 * line, cut it into fields, store it in the DxSpotStore, place it on the active bandmap and then
 * evaluate the list incrementally. QSO observer callbacks only request a re-evaluation and raise
 * the log-changed flag. The cluster log is opened once and appended at a tracked end offset under
 * logMutex_, and ReplayLog feeds its recent tail back as Replay lines. StartDxCluster creates a
 * TDXcom reader that fills inbox_ for the TNC and file types, and TakeInbox drains that inbox in
 * bounded batches.
 */
#include "cluster/ClusterModule.h"

#include <algorithm>
#include <ctime>

#include "base/Bands.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/TextHelpers.h"
#include "cluster/SpotEvaluation.h"
#include "cluster/SpotLine.h"
#include "platform/FileSystem.h"

namespace orvane {

namespace {
// Shifts the encoded day number by a fixed offset and scales it to seconds, plus the time of day.
// ReplayLog compares this count with file times, and the last-spot gauge uses it as well.
std::int64_t UnixSeconds(const UtcTime& t) {
    std::int64_t days = static_cast<std::int64_t>(EncodeDate(t.date.year, t.date.month, t.date.day)) - 25569;
    return days * 86400 + t.time.hour * 3600 + t.time.minute * 60 + t.time.second;
}
// 86400 / 5 = 17280 seconds.
constexpr std::int64_t kReplayAgeSeconds = 86400 / 5;  // 0.2 days
// At most 2 MiB, 2097152 bytes, is read from the end of the log.
constexpr std::uint64_t kReplayBytes = 2 * 1024 * 1024;  // far more than 5000 spot lines
}  // namespace

// The day number times 1440 plus the minute of the day, so minute 845 (14:05) of day d is d * 1440
// + 845. The count keeps growing past midnight, so cut-offs compare across days.
std::int64_t MinutesNow(const Clock& clock) {
    UtcTime now = clock.now();
    auto day = static_cast<std::int64_t>(EncodeDate(now.date.year, now.date.month, now.date.day));
    return day * 1440 + now.time.hour * 60 + now.time.minute;
}

ClusterModule::ClusterModule(ClusterServices services) : s_(std::move(services)) {}

ClusterModule::~ClusterModule() {
    StopDxCluster();
    if (logFd_ >= 0) (void)s_.fs.close(logFd_);
}

// Nothing is judged here. The store re-evaluates on its next pass, and the bandmap window picks up
// the flag through takeLogChanged.
bool ClusterModule::qsosStored(std::span<const QsoRecord>, int, int) {
    store_.requestReevaluation();
    logChanged_ = true;
    return true;
}

void ClusterModule::qsoRemoved(const QsoRecord&, int, int) {
    store_.requestReevaluation();
    logChanged_ = true;
}

// A new judge can change every verdict, so the next evaluation is a whole one.
void ClusterModule::setJudge(SpotJudge judge) {
    s_.judge = std::move(judge);
    store_.requestReevaluation();
}

bool ClusterModule::AddClusterLine(std::string_view line, SpotOrigin origin, std::uint64_t* sequence) {
    std::optional<std::string> spot = ConvertClusterLine(line);
    return spot && AddSpotLine(*spot, origin, sequence);
}

bool ClusterModule::AddSpotLine(std::string_view line, SpotOrigin origin, std::uint64_t* sequence) {
    // Lines long enough count toward the gauge and linesTaken even if they are later cut out or
    // found to be duplicates.
    if (line.size() < kMinSpotLineLength) return false;
    lastSpotSecond_ = UnixSeconds(s_.clock.now());
    ++linesTaken_;
    bool fileType = settings_.type == ClusterType::TextFile || settings_.type == ClusterType::HtmlFile;
    // Replay lines are neither written to the log again nor forwarded. Live lines are logged only
    // when the log switch is on and the input is not itself a file.
    if (origin != SpotOrigin::Replay) {
        if (settings_.logFile && !fileType) appendLog(line);
        // The network's own lines never go back to it; own spots go out at every type.
        if (origin == SpotOrigin::Local && s_.forward) s_.forward(std::string(line));
    }
    // Logging and forwarding happen before the cut, so a line that is rejected here has already
    // been logged and sent.
    std::optional<SpotFields> fields = CutSpotLine(line);
    if (!fields) return false;
    const std::int64_t now = MinutesNow(s_.clock);
    // A duplicate or rejected spot ends here, without bandmap placement or evaluation.
    if (store_.add(*fields, now, sequence) != SpotIntake::Stored) return false;
    // The band comes from the frequency, so a spot of another band is refused by PlaceSpot. The
    // changed flag rises only when a row was actually taken.
    if (bandmap_.active() &&
        bandmap_.PlaceSpot(fields->frequencyHz, BandOfFrequency(fields->frequencyHz), SpotTimeOf(fields->minuteOfDay, now),
                           fields->call, fields->comment))
        bandmapChanged_ = true;
    Evaluate();
    return true;
}

std::optional<DisplayEntry> ClusterModule::Judge(const DxSpot& spot) const {
    SpotOwnStation own = s_.ownStation ? s_.ownStation() : SpotOwnStation{};
    return EvaluateSpot(spot, settings_.filters, s_.judge, own);
}

void ClusterModule::Evaluate(bool full) {
    // Nothing is done while a log-loaded check exists and reports false.
    if (s_.judge.logLoaded && !s_.judge.logLoaded()) return;
    SpotOwnStation own = s_.ownStation ? s_.ownStation() : SpotOwnStation{};
    const SpotFilters& filters = settings_.filters;
    // The age is clamped to 1 to 9 hours: maxAgeHours 3 gives now - 180, 0 gives now - 60, and 12
    // gives now - 540.
    std::int64_t cutoff = MinutesNow(s_.clock) - std::clamp(filters.maxAgeHours, 1, 9) * 60;
    store_.evaluate([&](const DxSpot& spot) { return EvaluateSpot(spot, filters, s_.judge, own); }, cutoff, full);
}

void ClusterModule::BuildBandmap() {
    // Spots are placed before activation. Place does not check the active flag, and for each row
    // the newest spot wins.
    bandmap_.clear();
    for (const DxSpot& spot : store_.spots())
        bandmap_.PlaceSpot(spot.frequencyHz, BandOfFrequency(spot.frequencyHz), spot.spotTime, spot.call, spot.comment);
    bandmap_.setActive(true);
    bandmapChanged_ = true;
}

std::string ClusterModule::logPath() const {
    std::string name = settings_.fileName;
    bool fileType = settings_.type == ClusterType::TextFile || settings_.type == ClusterType::HtmlFile;
    // A name from a Windows station ("C:\HAM\DXCL_LOG.TXT") keeps only its file name here.
    if (fileType || name.empty()) return s_.workingDirectory + std::string(kClusterLogDefault);
    // The last backslash or colon cuts the name: "D:LOG.TXT" keeps "LOG.TXT", and a name ending in
    // a backslash falls back to the default.
    if (name.find('\\') != std::string::npos || (name.size() > 1 && name[1] == ':')) {
        name = name.substr(name.find_last_of("\\:") + 1);
        if (name.empty()) name = kClusterLogDefault;
    }
    // The name is never empty here. An absolute path is used as it stands; anything else is
    // relative to the working directory, which ends with "/".
    if (name.front() == '/') return name;
    return s_.workingDirectory + name;
}

bool ClusterModule::OpenLog() {
    std::lock_guard lock(logMutex_);
    if (logFd_ >= 0) return true;
    IoResult<int> fd = s_.fs.open(logPath(), FileSystem::Open::CreateIfMissing);
    if (!fd.ok()) return false;
    IoResult<std::uint64_t> size = s_.fs.size(fd.value);
    // On a failed size query the descriptor is closed, so none stays open.
    if (!size.ok()) {
        (void)s_.fs.close(fd.value);
        return false;
    }
    logFd_ = fd.value;
    // Appends start at the current file size. logEnd_ advances only after a successful write, so a
    // failed line is written over by the next one.
    logEnd_ = size.value;
    return true;
}

void ClusterModule::appendLog(std::string_view line) {
    // OpenLog takes and releases logMutex_ itself, so the lock is taken only after it returns;
    // std::mutex is not recursive.
    if (!OpenLog()) return;
    std::lock_guard lock(logMutex_);
    // Not synced line by line: the log is a convenience for the next start, and a spot flood
    // must not wait for the disk.
    std::string text = "DX de " + std::string(line) + "\r\n";
    if (s_.fs.writeAt(logFd_, text.data(), text.size(), logEnd_).ok()) logEnd_ += text.size();
}

int ClusterModule::ReplayLog() {
    FileInfo info = s_.fs.info(logPath());
    if (!info.exists || info.isDirectory) return 0;
    // A log last modified 0.2 days or more ago is not replayed at all.
    if (UnixSeconds(s_.clock.now()) - static_cast<std::int64_t>(info.modified) >= kReplayAgeSeconds) return 0;
    IoResult<int> fd = s_.fs.open(logPath(), FileSystem::Open::Existing);
    if (!fd.ok()) return 0;
    // The log grows for months; the ring keeps 5000 spots, so only its end is read.
    const std::uint64_t from = info.size > kReplayBytes ? info.size - kReplayBytes : 0;
    std::string bytes(info.size - from, '\0');
    IoResult<std::size_t> got = s_.fs.readAt(fd.value, bytes.data(), bytes.size(), from);
    (void)s_.fs.close(fd.value);
    if (!got.ok()) return 0;
    // The buffer is trimmed to the bytes actually read.
    bytes.resize(got.value);
    int added = 0;
    std::size_t start = 0;
    // Reading from the middle of the file starts in a partial line, which is skipped. With no
    // newline the whole buffer is skipped.
    if (from > 0) start = bytes.find('\n') == std::string::npos ? bytes.size() : bytes.find('\n') + 1;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Replay marks the line so it is neither logged nor forwarded again. The count covers only
        // spots new to the store.
        if (AddClusterLine(line, SpotOrigin::Replay)) ++added;
    }
    return added;
}

int ClusterModule::StartDxCluster(std::string& error) {
    // Any running reader is dropped before the settings are read.
    StopDxCluster();
    TDXcomOptions o;
    o.type = static_cast<int>(settings_.type);
    if (settings_.type == ClusterType::Tnc) {
        if (settings_.comPort == 0 && settings_.tncDevice.empty()) {
            // The type is reset to None so the settings record no cluster at all.
            settings_.type = ClusterType::None;
            error = "No COM port for the TNC.";
            return 1;
        }
        // An explicit device name takes precedence over the COM number.
        o.device = settings_.tncDevice.empty() ? SerialDeviceOfComPort(settings_.comPort) : settings_.tncDevice;
        o.serial = settings_.serial;
    } else if (settings_.type == ClusterType::TextFile || settings_.type == ClusterType::HtmlFile) {
        // Relative file names are resolved against the working directory; empty or absolute names
        // are kept.
        o.file = settings_.fileName.empty() || settings_.fileName.front() == '/' ? settings_.fileName
                                                                                : s_.workingDirectory + settings_.fileName;
    } else {
        // Telnet, network, web page and None need no reader, so nothing is created.
        return 2;
    }
    reader_ = std::make_unique<TDXcom>(s_.fs, inbox_, o);
    if (!reader_->start(error)) {
        // A failed start discards the reader; start has filled error.
        reader_.reset();
        return 1;
    }
    return 0;
}

void ClusterModule::StopDxCluster() { reader_.reset(); }

bool ClusterModule::SendTncLine(const std::string& text) { return reader_ && reader_->SendTncLine(text); }

std::size_t ClusterModule::TakeInbox(std::size_t max) {
    // Lines beyond max stay in the inbox for the next call. The return value counts lines taken,
    // not spots stored.
    std::vector<std::string> lines = inbox_.take(max);
    for (const std::string& line : lines) AddClusterLine(line);
    return lines.size();
}

std::int64_t ClusterModule::secondsSinceLastSpot() const {
    std::int64_t last = lastSpotSecond_.load();
    // -1 means no spot line has arrived since the start.
    if (last == 0) return -1;
    return UnixSeconds(s_.clock.now()) - last;
}

}  // namespace orvane
