#include "radio/MessageSets.h"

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
    for (int set = 1; set <= kMessageSetCount; ++set)
        for (int f = 1; f <= 10; ++f) sets.setText(set, 0, f, kCw[f - 1]);
    return sets;
}

}  // namespace orvane
