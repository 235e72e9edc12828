/*
 * Produces the sidetone: fill() advances a sine phase per sample and moves the played level toward
 * the atomic target by a fixed ramp step.
 */
#include "radio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

ToneGenerator::ToneGenerator(int pitchHz, std::uint32_t sampleRate)
    : phaseStep_(2 * std::numbers::pi * pitchHz / sampleRate), rampStep_(1.0 / (kRampSeconds * sampleRate)) {}

void ToneGenerator::fill(std::span<std::int16_t> out) {
    const double target = target_.load(std::memory_order_relaxed);
    for (std::int16_t& s : out) {
        if (level_ < target) level_ = std::min(target, level_ + rampStep_);
        else if (level_ > target) level_ = std::max(target, level_ - rampStep_);
        s = static_cast<std::int16_t>(std::lround(32767.0 * level_ * std::sin(phase_)));
        phase_ += phaseStep_;
        if (phase_ >= 2 * std::numbers::pi) phase_ -= 2 * std::numbers::pi;
    }
}

}  // namespace orvane
