/*
 * Maps the stored engine choice to the enum, and implements the "No" engine, which reports once
 * that no engine is chosen.
 */
#include "radio/DigitalEngine.h"

#include <utility>

namespace orvane {

DigitalEngineChoice DigitalEngineChoiceOf(std::uint8_t stored) {
    // A stored byte out of range reads as None.
    return stored <= 2 ? static_cast<DigitalEngineChoice>(stored) : DigitalEngineChoice::None;
}

void NoDigitalEngine::start() {
    if (told_) return;
    told_ = true;
    events_.push_back({DigitalEvent::Kind::Message, std::string(digitalmsg::kNoEngine)});
    if (wake_) wake_();
}

// Hands over the queued events and leaves the queue empty.
std::vector<DigitalEvent> NoDigitalEngine::take() { return std::exchange(events_, {}); }

}  // namespace orvane
