/*
 * Holds the QSO and contest message texts, ignores accesses outside the set, group and key ranges,
 * and converts the texts to and from a flat block of counted strings. The block is laid out set by
 * set, then mode group, then key.
 */
#include "radio/MessageSets.h"

#include <algorithm>

namespace orvane {

namespace {
bool Valid(int set, int group, int fkey) {
    return set >= 1 && set <= kMessageSetCount && group >= 0 && group < kMessageModeGroups && fkey >= 1 &&
           fkey <= kMessagesPerSet;
}
}  // namespace

const std::string& MessageSets::text(int set, int group, int fkey) const {
    static const std::string kEmpty;
    if (!Valid(set, group, fkey)) return kEmpty;
    return texts[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(group)][static_cast<std::size_t>(fkey - 1)];
}

void MessageSets::setText(int set, int group, int fkey, std::string text) {
    if (!Valid(set, group, fkey)) return;
    if (text.size() > kMessageTextMax) text.resize(kMessageTextMax);
    texts[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(group)][static_cast<std::size_t>(fkey - 1)] = std::move(text);
}

MessageSets DeliveredMessageSets() {
    static const char* const kCw[10] = {
        "cq cq de Ocall cq cq de Ocall Ocall bk",
        "Pcall de Ocall - gd dr om - ur Srst - my name is Oname Oname - qth is Oqth Oqth - hw? bk",
        "de Ocall - cfm - tnx fer qso 73 - Pcall de Ocall k",
        "Pcall ? bk",
        "Ocall",
        "r Srst tu",
        "cfm my name is Oname - qth Oqth hw?",
        "qsl via ?",
        "73",
        "qrz? de Ocall",
    };
    MessageSets sets;
    // Only mode group 0 (CW) and F1 to F10 of each set are filled; F11, the spare and the other
    // groups stay empty.
    for (int set = 1; set <= kMessageSetCount; ++set)
        for (int f = 1; f <= 10; ++f) sets.setText(set, 0, f, kCw[f - 1]);
    return sets;
}

MessageSets DecodeMessageSets(const std::uint8_t* bytes, std::size_t textBytes) {
    MessageSets sets;
    bool any = false;
    std::size_t at = 0;
    for (int set = 1; set <= kMessageSetCount; ++set)
        for (int group = 0; group < kMessageModeGroups; ++group)
            for (int f = 1; f <= kMessagesPerSet; ++f, at += textBytes) {
                // The length byte is capped to one text's space, so a length of 200 in the 77-byte
                // layout reads only 76 characters.
                const std::size_t length = std::min<std::size_t>(bytes[at], textBytes - 1);
                std::string text(reinterpret_cast<const char*>(bytes + at + 1), length);
                while (!text.empty() && text.back() == ' ') text.pop_back();
                any = any || !text.empty();
                sets.setText(set, group, f, std::move(text));
            }
    // Only a block with no text at all is replaced by the delivered texts; a single non-empty text
    // keeps everything as stored.
    return any ? sets : DeliveredMessageSets();
}

void EncodeMessageSets(const MessageSets& sets, std::uint8_t* bytes, std::size_t textBytes) {
    std::size_t at = 0;
    for (int set = 1; set <= kMessageSetCount; ++set)
        for (int group = 0; group < kMessageModeGroups; ++group)
            for (int f = 1; f <= kMessagesPerSet; ++f, at += textBytes) {
                const std::string& full = sets.text(set, group, f);
                const std::size_t n = std::min(full.size(), textBytes - 1);
                bytes[at] = static_cast<std::uint8_t>(n);
                // Unused bytes are filled with blanks, which DecodeMessageSets drops again as
                // trailing blanks.
                std::fill_n(bytes + at + 1, textBytes - 1, static_cast<std::uint8_t>(' '));
                std::copy_n(full.begin(), n, bytes + at + 1);
            }
}

}  // namespace orvane
