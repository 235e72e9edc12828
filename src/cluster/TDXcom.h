// The reader of the spot paths that wait on a device or a file: a TNC on a serial port (its
// lines end at CR, or after 255 characters), a text file another program writes to (read
// every 2 s from where the last pass ended), or a web page saved as a file (read again each
// time it changes, its new spot rows taken). It runs on its own thread and leaves the lines in
// the inbox for the main thread, which takes them into the store; it never touches the store,
// the judgement or a window.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/SerialPort.h"

namespace orvane {

class FileSystem;

// Lines from the reader to the main thread, and the raw TNC lines for the terminal view.
class ClusterInbox {
public:
    void push(std::string line, bool raw);
    std::vector<std::string> take(std::size_t max);
    std::vector<std::string> takeRaw();
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;  // under mutex_
    std::deque<std::string> raw_;    // under mutex_, at most 500
};

struct TDXcomOptions {
    int type = 0;          // 1 TNC, 2 text file, 3 web page file
    std::string device;    // type 1
    SerialParameters serial;
    std::string file;      // types 2 and 3
    int filePassMs = 2000;
    int pagePassMs = 1000;
};

class TDXcom {
public:
    TDXcom(FileSystem& fs, ClusterInbox& inbox, TDXcomOptions options);
    ~TDXcom();
    TDXcom(const TDXcom&) = delete;
    TDXcom& operator=(const TDXcom&) = delete;

    // Opens the port (type 1) and starts the thread; false with the system's text when the port
    // cannot be opened (the thread is not started then).
    bool start(std::string& error);
    void stop();
    // A line for the TNC: "ESC" and "$hh" turned into their bytes, CR at the end. False when
    // the port is not open or the write fails.
    bool SendTncLine(const std::string& text);

private:
    void run();
    void waitMs(int ms);

    FileSystem& fs_;
    ClusterInbox& inbox_;
    TDXcomOptions o_;
    SerialPort port_;
    std::mutex writeMutex_;
    std::mutex waitMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace orvane
