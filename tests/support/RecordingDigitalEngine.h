// A digital engine for the tests that writes down what it is told, in order, and hands out the
// events a test puts in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "radio/DigitalEngine.h"

namespace orvane {

class RecordingDigitalEngine final : public DigitalEngine {
public:
    RecordingDigitalEngine(std::vector<std::string>& log, bool ready) : log_(log), ready_(ready) {}
    void setWake(std::function<void()>) override {}
    void start() override { log_.push_back("start"); }
    void stop() override { log_.push_back("stop"); }
    void transmit(bool on) override { log_.push_back(on ? "tx" : "rx after text"); }
    void send(std::string_view text) override { log_.push_back("send " + std::string(text)); }
    void abort() override { log_.push_back("abort"); }
    void setMode(const std::string& m) override { log_.push_back("mode " + m); }
    void setCarrier(int) override {}
    void setSquelch(bool) override {}
    void setAfc(bool) override {}
    void close() override { log_.push_back("close"); }
    bool ready() const override { return ready_; }
    std::vector<DigitalEvent> take() override { return std::exchange(events, {}); }
    std::vector<DigitalEvent> events;

private:
    std::vector<std::string>& log_;
    bool ready_;
};

}  // namespace orvane
