// A worker's doorbell: another thread rings it, the worker's wait on its port returns at once.
#pragma once

namespace orvane {

class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void ring();
    // Takes the rings so far; true when there was one.
    bool drain();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace orvane
