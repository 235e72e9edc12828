// The remembered frequency per frequency class and band, so that changing band returns to
// the frequency last used there. Saved with the settings.
#pragma once

#include <array>
#include <cstdint>

#include "base/Bands.h"
#include "base/Modes.h"

namespace orvane {

struct LastFrequency {
    // Hertz by FreqClass and band; 0 = nothing remembered yet.
    std::array<std::array<std::int64_t, kBandCount>, kFreqClassCount> hz{};

    // Stores a typed or tuned frequency for the mode's class and the band.
    void remember(int mode, int band, std::int64_t hertz);
    bool operator==(const LastFrequency&) const = default;
};

// What a band starts with when nothing fitting is remembered: its lower edge + 10 kHz. The
// unknown band has no edge to start from and gets 0, its "no exact frequency": 10 kHz would
// be shown and tuned as if it were a real frequency.
std::int64_t FallbackFrequency(int band);

// The remembered frequency for the mode's class and the band. One that does not lie in the
// band (or nothing remembered) is replaced by FallbackFrequency, and stored.
std::int64_t DefaultFrequency(LastFrequency& table, int mode, int band);

}  // namespace orvane
