// The keying slot's lines as the Send window's boxes see them: the MOX box holds PTT on whatever
// the sending does, and with the monitor on the sound card's sidetone sounds while the key is
// down. Everything here runs under the CW lock (keying thread and main thread alike).
#pragma once

#include "radio/AudioDevices.h"
#include "radio/KeyLines.h"

namespace orvane {

// The sidetone's level while the key is down, as a share of full scale.
inline constexpr float kSidetoneLevel = 0.75f;

class MonitoredKeyLines final : public KeyLines {
public:
    explicit MonitoredKeyLines(KeyLines* lines = nullptr) : lines_(lines) {}
    // The slot's lines, or none; the MOX state is applied to new lines at once.
    void setLines(KeyLines* lines);
    KeyLines* lines() const { return lines_; }
    void setKey(bool on) override;
    void setPtt(bool on) override;
    // MOX checked: PTT on until unchecked, then as the sending wants it.
    void setMox(bool on);
    bool mox() const { return mox_; }
    // The output whose tone follows the key (none: no sidetone).
    void setTone(AudioOut* out);
    bool keyDown() const { return key_; }

private:
    KeyLines* lines_ = nullptr;
    AudioOut* tone_ = nullptr;
    bool mox_ = false;
    bool ptt_ = false;  // as the sending asked for it
    bool key_ = false;
};

}  // namespace orvane
