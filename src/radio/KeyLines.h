// The key and PTT lines of the keying TRX slot: on a serial port DTR keys and RTS is PTT, each
// with its "Line active" level; the key/PTT type says which of them are driven ("PTT + Key Line"
// both, "Only Key Line" the key, the others none).
#pragma once

#include <cstdint>

#include "platform/SerialPort.h"

namespace orvane {

class KeyLines {
public:
    virtual ~KeyLines() = default;
    virtual void setKey(bool on) = 0;
    virtual void setPtt(bool on) = 0;
};

struct LineLevels {
    std::uint8_t keyPttType = 2;
    std::uint8_t keyActive = 1;  // 1: the line is set while active, otherwise while inactive
    std::uint8_t pttActive = 1;
};

class SerialKeyLines final : public KeyLines {
public:
    SerialKeyLines(LineControl& lines, LineLevels levels) : lines_(lines), levels_(levels) {}
    void setKey(bool on) override {
        if (levels_.keyPttType <= 1) lines_.setDtr(on == (levels_.keyActive == 1));
    }
    void setPtt(bool on) override {
        if (levels_.keyPttType == 0) lines_.setRts(on == (levels_.pttActive == 1));
    }

private:
    LineControl& lines_;
    LineLevels levels_;
};

}  // namespace orvane
