// CW keyed by the program as a plan of line changes: each step waits its delay after the step
// before, then switches the key or the PTT line. Built word by word from the symbols of the send
// buffer, so that the keying thread can ask for more while it plays.
//
// Timing in dot units of the speed in force: an element is 1 (dot) or 3 (dash) units of key
// down, elements are 1 unit apart, characters the "between characters" gap apart (none before
// the first character after PTT on), a blank adds the "for blank" gap, and the first key down
// follows PTT on after the "PTT on -> key on" delay (at least 1 ms). PTT is released one unit
// after the last key up.
#pragma once

#include <cstdint>
#include <vector>

#include "radio/MessageMacros.h"

namespace orvane {

enum class KeyingAction : std::uint8_t { PttOn, KeyDown, KeyUp, PttOff };

struct KeyingStep {
    KeyingAction action = KeyingAction::KeyUp;
    std::int64_t delayUs = 0;  // after the step before
    bool operator==(const KeyingStep&) const = default;
};

struct KeyingTiming {
    int speedIndex = 7;     // of the speed table (20 WPM)
    int weightPercent = 10; // for "+" and "*"
    std::uint8_t charGap = 3;
    std::uint8_t blankGap = 2;
    std::uint8_t pttLeadTens = 0;
};

class KeyingPlanBuilder {
public:
    explicit KeyingPlanBuilder(KeyingTiming timing);
    const KeyingTiming& timing() const { return timing_; }
    void setSpeedIndex(int index) { timing_.speedIndex = index; }

    // PTT on; the first key down waits for the PTT delay.
    void start(std::vector<KeyingStep>& out);
    // A character or a blank; characters without Morse code add nothing.
    void add(const SendSymbol& symbol, std::vector<KeyingStep>& out);
    // The key stays up; PTT off after one more unit.
    void finish(std::vector<KeyingStep>& out);

private:
    KeyingTiming timing_;
    std::int64_t pendingUs_ = 0;
    std::int64_t lastUnitUs_ = 0;
    bool first_ = true;
};

// A whole text at one timing: the plan of a message, for tests and the bench.
std::vector<KeyingStep> KeyingPlanOf(const std::vector<SendSymbol>& symbols, const KeyingTiming& timing);

}  // namespace orvane
