// The key and PTT lines of the keying TRX slot: on a serial port DTR keys and RTS is PTT, each
// with its "Line active" level; the key/PTT type says which of them are driven ("PTT + Key Line"
// both, "Only Key Line" the key, the others none).
#pragma once

#include <cstdint>

#include "platform/ParallelPort.h"
#include "platform/SerialPort.h"
#include "radio/ParallelPortBits.h"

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

// Key and PTT of a slot on a parallel port: slot 2 has bits 6 and 7 of the data register, every
// other slot bits 0 and 1 with the key mirrored in the control register. The band data bits
// of the same register are kept as they are.
class ParallelKeyLines final : public KeyLines {
public:
    ParallelKeyLines(ParallelRegisters& port, int slot, std::uint8_t keyPttType)
        : port_(port), slot_(slot), type_(keyPttType) {}
    void setKey(bool on) override {
        if (type_ > 1) return;
        data_ = WithKeyBit(data_, slot_, on);
        port_.writeData(data_);
        if (slot_ != 2) {
            control_ = ControlWithKey(control_, on);
            port_.writeControl(control_);
        }
    }
    void setPtt(bool on) override {
        if (type_ != 0) return;
        data_ = WithPttBit(data_, slot_, on);
        port_.writeData(data_);
    }
    void setBandData(int band, bool zeroForBand9) {
        data_ = WithBandData(data_, band, zeroForBand9);
        port_.writeData(data_);
    }
    std::uint8_t data() const { return data_; }

private:
    ParallelRegisters& port_;
    int slot_;
    std::uint8_t type_;
    std::uint8_t data_ = 0;
    std::uint8_t control_ = 0x08;  // key up
};

}  // namespace orvane
