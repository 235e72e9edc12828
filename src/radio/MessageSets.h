// The message texts of the QSO window: 4 sets x 4 mode groups x 12 texts (F1..F11 and one
// spare) of up to 255 characters, with the CW texts every station starts with, and the stepping
// through the sets with F12 and Shift+F12.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

inline constexpr int kMessageSetCount = 4;
inline constexpr int kMessageModeGroups = 4;
inline constexpr int kMessagesPerSet = 12;
inline constexpr std::size_t kMessageTextMax = 255;
inline constexpr std::size_t kContestMessageTextMax = 76;

struct MessageSets {
    // [set][mode group][F-key - 1]; mode group 0 is CW.
    std::array<std::array<std::array<std::string, kMessagesPerSet>, kMessageModeGroups>, kMessageSetCount> texts;
    const std::string& text(int set, int group, int fkey) const;
    void setText(int set, int group, int fkey, std::string text);
    bool operator==(const MessageSets&) const = default;
};

// Set 1 to 4 in CW hold F1..F10 as delivered; the rest is empty.
MessageSets DeliveredMessageSets();

// The texts as the operator section stores them: [set][mode group][text] counted strings of 256
// bytes (a length byte and 255 characters), 49152 bytes in all. A range that holds no text at
// all (a first start) gives the delivered texts.
inline constexpr std::size_t kMessageSetsBytes = std::size_t{kMessageSetCount} * kMessageModeGroups * kMessagesPerSet * 256;
// The contest windows keep theirs alike with texts of 77 bytes (at most 76 characters).
inline constexpr std::size_t kQsoMessageBytes = 256, kContestMessageBytes = 77;
MessageSets DecodeMessageSets(const std::uint8_t* bytes, std::size_t textBytes = kQsoMessageBytes);
void EncodeMessageSets(const MessageSets& sets, std::uint8_t* bytes, std::size_t textBytes = kQsoMessageBytes);

// The set after (F12) or before (Shift+F12) the given one (1-based), wrapping around.
inline int NextMessageSet(int set, int count) { return set >= count ? 1 : set + 1; }
inline int PreviousMessageSet(int set, int count) { return set <= 1 ? count : set - 1; }

}  // namespace orvane
