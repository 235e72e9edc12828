/*
 * Runs one background reader for the configured path and hands its lines to the main thread
 * through ClusterInbox. For type 1, start opens the serial port before the thread exists, so a
 * port that fails leaves nothing running. stop raises the flag, wakes any wait and joins the
 * thread before closing the port. The thread either cuts TNC bytes into lines, passes over a text
 * file with FileTail every filePassMs, or rereads a saved web page when it changes; only TNC lines
 * also go to the raw list. SendTncLine may be called from another thread while run reads.
 */
#include "cluster/TDXcom.h"

#include "cluster/FileTail.h"
#include "cluster/TncLine.h"
#include "cluster/WebPageSpots.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace {
constexpr std::size_t kRawLines = 500;
constexpr std::size_t kTncLineMax = 255;
}  // namespace

void ClusterInbox::push(std::string line, bool raw) {
    std::lock_guard lock(mutex_);
    if (raw) {
        // This is a copy, because the line itself moves into lines_ below; the raw list keeps only
        // the newest 500.
        raw_.push_back(line);
        if (raw_.size() > kRawLines) raw_.pop_front();
    }
    lines_.push_back(std::move(line));
}

std::vector<std::string> ClusterInbox::take(std::size_t max) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Takes at most max lines, oldest first; the rest stay for the next call.
    while (!lines_.empty() && out.size() < max) {
        out.push_back(std::move(lines_.front()));
        lines_.pop_front();
    }
    return out;
}

std::vector<std::string> ClusterInbox::takeRaw() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(std::make_move_iterator(raw_.begin()), std::make_move_iterator(raw_.end()));
    raw_.clear();
    return out;
}

std::size_t ClusterInbox::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

TDXcom::TDXcom(FileSystem& fs, ClusterInbox& inbox, TDXcomOptions options)
    : fs_(fs), inbox_(inbox), o_(std::move(options)) {}

TDXcom::~TDXcom() { stop(); }

bool TDXcom::start(std::string& error) {
    // A reader that is already running is left as it is.
    if (thread_.joinable()) return true;
    if (o_.type == 1 && !port_.open(o_.device, o_.serial, error)) return false;
    stop_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void TDXcom::stop() {
    {
        // The flag is set under waitMutex_ so that a reader between its predicate check and its
        // wait cannot miss the wake.
        std::lock_guard lock(waitMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    port_.close();
}

bool TDXcom::SendTncLine(const std::string& text) {
    std::lock_guard lock(writeMutex_);
    return port_.isOpen() && port_.write(TncLineBytes(text));
}

void TDXcom::waitMs(int ms) {
    std::unique_lock lock(waitMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void TDXcom::run() {
    ThreadActivityScope activity("TDXcom");
    if (o_.type == 1) {
        std::string line, bytes;
        while (!stop_) {
            if (!port_.read(bytes, 100, 200)) {
                waitMs(200);  // a port that failed: try again later, never spin
                continue;
            }
            for (char c : bytes) {
                // LF is dropped, so both CR LF and CR alone end exactly one line.
                if (c == '\n') continue;
                // At 255 characters the line is pushed, and the character that overflowed it
                // starts the next one unless it is CR.
                if (c == '\r' || line.size() >= kTncLineMax) {
                    if (!line.empty()) inbox_.push(std::move(line), true);
                    line.clear();
                    if (c == '\r') continue;
                }
                // Only the printable 7-bit characters of a TNC's text.
                if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 127) line += c;
            }
        }
        return;
    }
    if (o_.type == 2) {
        FileTail tail(fs_, o_.file);
        while (!stop_) {
            for (std::string& l : tail.pass()) inbox_.push(std::move(l), false);
            waitMs(o_.filePassMs);
        }
    }
    if (o_.type == 3) {
        WebPageSpots page;
        FileInfo last;
        while (!stop_) {
            FileInfo info = fs_.info(o_.file);
            // last changes only after a good read, so a page that could not be read is tried again
            // on the next pass.
            if (info.exists && !info.isDirectory && (info.modified != last.modified || info.size != last.size)) {
                IoResult<std::string> html = ReadWholeFile(fs_, o_.file);
                if (html.ok()) {
                    last = info;
                    // Already in the layout of a spot line; the intake takes it as it is.
                    for (std::string& l : page.newLines(html.value)) inbox_.push("DX de " + l, false);
                }
            }
            waitMs(o_.pagePassMs);
        }
    }
}

}  // namespace orvane
