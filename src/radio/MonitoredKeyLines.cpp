/*
 * Forwards key and PTT to the slot's lines while MOX holds PTT up, and mirrors the key as the
 * sidetone level of the chosen audio output.
 */
#include "radio/MonitoredKeyLines.h"

namespace orvane {

void MonitoredKeyLines::setLines(KeyLines* lines) {
    lines_ = lines;
    if (lines_ && mox_) lines_->setPtt(true);
}

void MonitoredKeyLines::setKey(bool on) {
    key_ = on;
    if (lines_) lines_->setKey(on);
    if (tone_) tone_->setToneLevel(on ? kSidetoneLevel : 0.0f);
}

void MonitoredKeyLines::setPtt(bool on) {
    ptt_ = on;
    if (lines_) lines_->setPtt(on || mox_);
}

void MonitoredKeyLines::setMox(bool on) {
    mox_ = on;
    if (lines_) lines_->setPtt(ptt_ || mox_);
}

void MonitoredKeyLines::setTone(AudioOut* out) {
    // The output being given up is silenced so its tone does not keep sounding.
    if (tone_ && tone_ != out) tone_->setToneLevel(0.0f);
    tone_ = out;
    if (tone_) tone_->setToneLevel(key_ ? kSidetoneLevel : 0.0f);
}

}  // namespace orvane
