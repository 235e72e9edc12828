/*
 * Drives fldigi over XML-RPC from one worker thread. The public methods only queue commands under
 * mutex_ and wake the thread, and run() executes them in order, polling for received text between
 * commands while active. Results go back as DigitalEvents in events_, which take() drains, and
 * wake_ is called after each post. connected_ is set by doStart once fldigi answers and cleared by
 * a lost connection or doClose; while it is false, queued calls are dropped instead of kept.
 */
#include "radio/FldigiEngine.h"
#include "platform/ThreadActivity.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace orvane {

// Decodes two-, three- and four-byte UTF-8 sequences by their lead byte: n counts the continuation
// bytes, and the lead keeps its low 5, 4 or 3 bits. Example: C3 A9 gives n=1 and
// cp=(0x03<<6)|0x29=0xE9, so one byte 0xE9 is written. E2 82 AC gives 0x20AC, which is above 0xFF
// and becomes '?'.
std::string EngineTextToBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
        // All n continuation bytes must lie inside the text, so a sequence cut off at the end is
        // copied byte by byte.
        bool ok = n > 0 && i + static_cast<std::size_t>(n) < utf8.size();
        unsigned cp = b & (0x3Fu >> n);
        for (int k = 1; ok && k <= n; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!ok) {  // ASCII, or not UTF-8: the byte as it is
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        out += cp <= 0xFF ? static_cast<char>(cp) : '?';
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

// thread_ is declared last, so every other member is constructed before run() starts on it.
FldigiEngine::FldigiEngine(FldigiSettings settings)
    : s_(std::move(settings)), client_(s_.host, s_.port, s_.callTimeoutMs), thread_([this] { run(); }) {}

FldigiEngine::~FldigiEngine() {
    {
        std::lock_guard lock(mutex_);
        // Only quit_ is set here, and run() then drops the queued commands. The one exception is a
        // queued Close, which still ends a started fldigi.
        quit_ = true;
    }
    wakeUp_.notify_all();
    thread_.join();
}

void FldigiEngine::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void FldigiEngine::queue(Command command) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    wakeUp_.notify_all();
}

void FldigiEngine::call(std::string method, std::vector<XmlRpcValue> params) {
    queue({Command::Kind::Call, std::move(method), std::move(params)});
}

void FldigiEngine::start() { queue({Command::Kind::Start, {}, {}}); }
void FldigiEngine::stop() { queue({Command::Kind::Stop, {}, {}}); }
void FldigiEngine::close() { queue({Command::Kind::Close, {}, {}}); }

void FldigiEngine::transmit(bool on) {
    // "^r" in the transmit text returns fldigi to receive when the text before it has gone out.
    if (on) call("main.tx");
    else call("text.add_tx", {XmlRpcValue::String("^r")});
}

void FldigiEngine::send(std::string_view text) {
    // Only what a teleprinter has: printable characters and line ends.
    std::string clean;
    for (const char c : text)
        if (c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20) clean += c;
    if (!clean.empty()) call("text.add_tx", {XmlRpcValue::String(clean)});
}

void FldigiEngine::abort() {
    // These are queued in this order and run in it: stop sending, empty fldigi's transmit buffer,
    // then return to receive.
    call("main.abort");
    call("text.clear_tx");
    call("main.rx");
}

void FldigiEngine::setMode(const std::string& name) { call("modem.set_by_name", {XmlRpcValue::String(name)}); }
void FldigiEngine::setCarrier(int hz) { call("modem.set_carrier", {XmlRpcValue::Int(hz)}); }
void FldigiEngine::setSquelch(bool on) { call("main.set_squelch", {XmlRpcValue::Bool(on)}); }
void FldigiEngine::setAfc(bool on) { call("main.set_afc", {XmlRpcValue::Bool(on)}); }

bool FldigiEngine::ready() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

std::vector<DigitalEvent> FldigiEngine::take() {
    std::lock_guard lock(mutex_);
    // Hands over every event gathered since the last take and leaves the list empty.
    return std::exchange(events_, {});
}

std::vector<std::string> FldigiEngine::faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

void FldigiEngine::post(DigitalEvent event) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // The wake callback is copied under the lock and called after the lock is released, so it
        // may call take() or setWake without deadlocking on mutex_.
        wake = wake_;
    }
    if (wake) wake();
}

// A call that found nobody: the engine went away. Reported once, and nothing is sent after it
// until the digital mode is entered again.
bool FldigiEngine::lost(const XmlRpcResult& r) {
    // Any other result, faults included, leaves the connection as it is.
    if (r.kind != XmlRpcResult::Kind::NoServer && r.kind != XmlRpcResult::Kind::Lost) return false;
    bool was;
    {
        std::lock_guard lock(mutex_);
        was = connected_;
        connected_ = false;
    }
    // active_ false stops the polls, and connected_ false makes run() skip every queued Call until
    // a later Start succeeds.
    active_ = false;
    if (was) post({DigitalEvent::Kind::Gone, std::string(digitalmsg::kGone)});
    return true;
}

void FldigiEngine::run() {
    ThreadActivityScope activity("fldigi link");
    using namespace std::chrono;
    auto nextPoll = steady_clock::now();
    for (;;) {
        Command command;
        {
            std::unique_lock lock(mutex_);
            // While active, the wait ends at nextPoll. Otherwise only a command or quit ends it;
            // an hour's timeout just runs a doPoll that returns at once.
            wakeUp_.wait_until(lock, active_ ? nextPoll : steady_clock::now() + hours(1),
                               [this] { return quit_ || !commands_.empty(); });
            if (quit_) {
                // At the end only a close still counts: a program started for the station
                // ends with it.
                const bool closing = std::any_of(commands_.begin(), commands_.end(),
                                                 [](const Command& c) { return c.kind == Command::Kind::Close; });
                lock.unlock();
                if (closing) doClose();
                return;
            }
            // A timeout with nothing queued means a poll. Queued commands always go first, so a
            // busy queue delays the poll.
            if (commands_.empty()) {
                lock.unlock();
                doPoll();
                nextPoll = steady_clock::now() + milliseconds(s_.pollMs);
                continue;
            }
            command = std::move(commands_.front());
            commands_.pop_front();
        }
        switch (command.kind) {
        case Command::Kind::Start:
            doStart();
            // Polls straight after a start, so text arrives without waiting a full pollMs.
            nextPoll = steady_clock::now();
            break;
        // Stop only ends polling: fldigi and the connection stay, and queued Calls still go
        // through.
        case Command::Kind::Stop: active_ = false; break;
        case Command::Kind::Close: doClose(); break;
        case Command::Kind::Call: {
            if (!ready()) break;  // nothing is queued up for an engine that is not there
            const XmlRpcResult r = client_.call(command.method, command.params);
            if (lost(r)) break;
            // Faults and malformed replies are kept for faults(). Other non-ok kinds that are not
            // a lost server are neither recorded nor treated as lost.
            if (r.kind == XmlRpcResult::Kind::Fault || r.kind == XmlRpcResult::Kind::Malformed) {
                std::lock_guard lock(mutex_);
                faults_.push_back(command.method + ": " + r.message);
            }
            break;
        }
        }
    }
}

void FldigiEngine::doStart() {
    XmlRpcResult r = client_.call("fldigi.version");
    // fldigi is launched only when no server answered, the settings allow it and this engine's
    // child is not already running. A fldigi that already answers is used as it is.
    if (!r.ok() && (r.kind == XmlRpcResult::Kind::NoServer || r.kind == XmlRpcResult::Kind::Lost) && s_.startProgram &&
        !child_.running()) {
        const std::string path = FindProgram(s_.program);
        if (path.empty()) {
            // told_ keeps repeated Starts from posting the same failure again until one succeeds.
            if (!told_) post({DigitalEvent::Kind::Message, std::string(digitalmsg::kFldigiNotFound)});
            told_ = true;
            return;
        }
        // The server port is passed so that the started fldigi listens where client_ calls.
        std::vector<std::string> args{"--xmlrpc-server-port", std::to_string(s_.port)};
        args.insert(args.end(), s_.arguments.begin(), s_.arguments.end());
        std::string error;
        if (!child_.start(path, args, error)) {
            if (!told_) post({DigitalEvent::Kind::Message, std::string(digitalmsg::kStartFailed) + error});
            told_ = true;
            return;
        }
    }
    // A program just started takes a while to open its server.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(child_.running() ? s_.startTimeoutMs : 0);
    // A Fault is an answer from a running server, so it ends the wait, but it is not ok and leads
    // to the no-answer message.
    while (!r.ok() && r.kind != XmlRpcResult::Kind::Fault && child_.running() && std::chrono::steady_clock::now() < until) {
        {
            std::unique_lock lock(mutex_);
            // Returns at once when the destructor asks to quit, without marking the engine
            // connected.
            if (wakeUp_.wait_for(lock, std::chrono::milliseconds(250), [this] { return quit_; })) return;
        }
        r = client_.call("fldigi.version");
    }
    if (!r.ok()) {
        if (!told_) post({DigitalEvent::Kind::Message, std::string(digitalmsg::kNoAnswer) + std::to_string(s_.port) + "."});
        told_ = true;
        return;
    }
    told_ = false;
    {
        std::lock_guard lock(mutex_);
        connected_ = true;
    }
    // What it received before the digital mode was entered is not this QSO's.
    client_.call("rx.get_data");
    active_ = true;
    // The Ready text carries the version string from the last fldigi.version answer.
    post({DigitalEvent::Kind::Ready, "fldigi " + r.value.text});
}

void FldigiEngine::doPoll() {
    if (!active_) return;
    const XmlRpcResult r = client_.call("rx.get_data");
    if (lost(r)) return;
    // Empty polls post nothing, so the main thread is woken only when text arrived.
    if (r.ok() && !r.value.text.empty()) post({DigitalEvent::Kind::Received, EngineTextToBytes(r.value.text)});
}

void FldigiEngine::doClose() {
    active_ = false;
    // Only a fldigi this engine started is terminated; one that was already running is left alone.
    if (child_.running()) {
        // Asked first, so that it ends as its user would end it.
        client_.call("fldigi.terminate", {XmlRpcValue::Int(0)});
        child_.terminate(5000);
    }
    std::lock_guard lock(mutex_);
    // With connected_ false, later queued Calls are skipped until a new Start.
    connected_ = false;
}

}  // namespace orvane
