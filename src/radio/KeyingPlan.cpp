/*
 * Builds a CW keying plan step by step: start emits PTT on and arms the lead delay, add appends a
 * key-down and key-up pair for each element, and finish emits PTT off. pendingUs_ carries the gap
 * owed before the next key down, across blanks and between calls. KeyingPlanOf drives one builder
 * through a whole symbol list.
 */
#include "radio/KeyingPlan.h"

#include <algorithm>

#include "radio/CwSpeedTable.h"
#include "radio/MorseTable.h"

namespace orvane {

KeyingPlanBuilder::KeyingPlanBuilder(KeyingTiming timing) : timing_(timing) {
    lastUnitUs_ = CwUnitMicroseconds(timing_.speedIndex, 0, timing_.weightPercent);
}

void KeyingPlanBuilder::start(std::vector<KeyingStep>& out) {
    out.push_back({KeyingAction::PttOn, 0});
    // Lead time is pttLeadTens × 10 ms but at least 1 ms: a value of 5 gives 50000 µs, and 0 gives
    // 1000 µs.
    pendingUs_ = std::max<std::int64_t>(1000, std::int64_t{timing_.pttLeadTens} * 10'000);
    first_ = true;
}

void KeyingPlanBuilder::add(const SendSymbol& symbol, std::vector<KeyingStep>& out) {
    if (symbol.c == ' ') {
        // Blanks use no weighting, while characters use their own symbol's weighting.
        const std::int64_t unit = CwUnitMicroseconds(timing_.speedIndex, 0, timing_.weightPercent);
        pendingUs_ += unit * timing_.blankGap;
        return;
    }
    const std::string_view morse = MorseOf(symbol.c);
    if (morse.empty()) return;
    const std::int64_t unit = CwUnitMicroseconds(timing_.speedIndex, symbol.weighting, timing_.weightPercent);
    lastUnitUs_ = unit;
    if (!first_) pendingUs_ += unit * timing_.charGap;
    first_ = false;
    for (std::size_t i = 0; i < morse.size(); ++i) {
        // The first element waits for the accumulated gap; each later element waits one unit after
        // the previous key up.
        if (i > 0) pendingUs_ = unit;
        out.push_back({KeyingAction::KeyDown, pendingUs_});
        out.push_back({KeyingAction::KeyUp, unit * (morse[i] == '-' ? 3 : 1)});
    }
    pendingUs_ = 0;
}

void KeyingPlanBuilder::finish(std::vector<KeyingStep>& out) {
    // A trailing blank keeps PTT for its gap; otherwise one unit lets the last element finish.
    out.push_back({KeyingAction::PttOff, std::max(pendingUs_, lastUnitUs_)});
    pendingUs_ = 0;
}

std::vector<KeyingStep> KeyingPlanOf(const std::vector<SendSymbol>& symbols, const KeyingTiming& timing) {
    KeyingPlanBuilder b(timing);
    std::vector<KeyingStep> out;
    b.start(out);
    for (const SendSymbol& s : symbols) b.add(s, out);
    b.finish(out);
    return out;
}

}  // namespace orvane
