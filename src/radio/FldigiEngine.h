// fldigi as the RTTY/PSK engine, driven over its XML-RPC server: started by the station when the
// settings say so and it does not run yet, asked for received text every poll while the digital
// mode is on, and noticed when it goes away. All calls run on the engine's own thread; the
// main thread only queues commands and takes events.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ChildProcess.h"
#include "radio/DigitalEngine.h"
#include "radio/XmlRpcClient.h"

namespace orvane {

struct FldigiSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7362;  // fldigi's own default
    bool startProgram = true;   // start it when nobody answers
    std::string program = "fldigi";
    std::vector<std::string> arguments;  // besides the server port (e.g. "--config-dir", a folder)
    int callTimeoutMs = 2000;
    int startTimeoutMs = 30000;  // how long a started fldigi may take to answer
    int pollMs = 200;
};

// The settings of the engine for a choice and a server "host:port" (empty: fldigi's default on
// this computer). Only a fldigi on this computer is started by the program.
FldigiSettings FldigiSettingsFor(DigitalEngineChoice choice, const std::string& hostPort);

// fldigi's receive text comes as UTF-8; the station's texts are Windows-1252 bytes. Characters
// beyond one byte become "?"; a broken sequence is taken byte by byte.
std::string EngineTextToBytes(std::string_view utf8);

class FldigiEngine final : public DigitalEngine {
public:
    explicit FldigiEngine(FldigiSettings settings);
    ~FldigiEngine() override;  // leaves the program running (close() ends it)

    void setWake(std::function<void()> wake) override;
    void start() override;
    void stop() override;
    void transmit(bool on) override;
    void send(std::string_view text) override;
    void abort() override;
    void setMode(const std::string& name) override;
    void setCarrier(int hz) override;
    void setSquelch(bool on) override;
    void setAfc(bool on) override;
    void close() override;
    bool ready() const override;
    std::vector<DigitalEvent> take() override;

    // The calls made so far that failed with a fault (method: text), for the system log.
    std::vector<std::string> faults() const;

private:
    struct Command {
        enum class Kind : std::uint8_t { Start, Stop, Call, Close } kind;
        std::string method;
        std::vector<XmlRpcValue> params;
    };
    void queue(Command command);
    void call(std::string method, std::vector<XmlRpcValue> params = {});
    void run();
    void doStart();
    void doPoll();
    void doClose();
    bool lost(const XmlRpcResult& r);
    void post(DigitalEvent event);

    FldigiSettings s_;
    XmlRpcClient client_;
    ChildProcess child_;  // engine thread only
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<Command> commands_;        // under mutex_
    std::vector<DigitalEvent> events_;    // under mutex_
    std::function<void()> wake_;          // under mutex_
    std::vector<std::string> faults_;     // under mutex_
    bool connected_ = false;              // under mutex_
    bool quit_ = false;                   // under mutex_
    bool active_ = false;                 // engine thread only: polling
    bool told_ = false;                   // engine thread only: a failure was reported
    std::thread thread_;
};

}  // namespace orvane
