// The samples of the CW sidetone: a sine of the pitch whose level follows the key. The keying
// thread sets the level; the sound output pulls samples on its own thread. A level change
// ramps over a few milliseconds, so that key down and up do not click.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace orvane {

class ToneGenerator {
public:
    // The time a level change takes.
    static constexpr double kRampSeconds = 0.004;

    ToneGenerator(int pitchHz, std::uint32_t sampleRate);
    // 0 (silent) to 1 (full scale); any thread, never blocks.
    void setLevel(float level) { target_.store(level < 0 ? 0.0f : level > 1 ? 1.0f : level, std::memory_order_relaxed); }
    float level() const { return target_.load(std::memory_order_relaxed); }
    // The next samples (16-bit), on the output's thread.
    void fill(std::span<std::int16_t> out);

private:
    std::atomic<float> target_{0.0f};
    double phase_ = 0;
    double phaseStep_;
    double level_ = 0;  // as the ramp stands
    double rampStep_;
};

}  // namespace orvane
