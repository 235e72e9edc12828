// What the station asks of a TRX slot's worker, whether it speaks CAT itself or through Hamlib:
// requests queued without waiting, readings posted back.
#pragma once

#include <cstdint>
#include <string>

#include "radio/TrxSlot.h"

namespace orvane {

class LineControl;

// What a worker hands to the main thread.
struct RadioEvent {
    enum Kind : std::uint8_t { Reading, Lost, Back };
    Kind kind = Reading;
    TrxReading reading;
    std::string text;  // Lost, Back: the message for the user
};

// What the radio itself said since forgetHeard(): frequency and mode, and which of them it
// said (bit 0 frequency, bit 1 mode). For a check of the cable, not for the work windows.
struct TrxHeard {
    std::int64_t hz = 0;
    int mode = 1;
    int parts = 0;
};

class TrxWorker {
public:
    virtual ~TrxWorker() = default;
    // Opens the port (or the connection) and starts the thread; the reason when it fails.
    virtual bool start(std::string& error) = 0;
    // Stop, then join: nothing is posted after it returns.
    virtual void stop() = 0;
    virtual void command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) = 0;
    virtual void readFrequency() = 0;
    virtual std::int64_t frequency() const = 0;
    virtual TrxHeard heard() const = 0;
    virtual void forgetHeard() = 0;
    // The DTR and RTS of the worker's own serial port (null when it has none): a key/PTT
    // interface on the CAT port is keyed through them.
    virtual LineControl* catLines() { return nullptr; }
};

}  // namespace orvane
