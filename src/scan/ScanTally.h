// The counting of a whole item scan: while the files are read each QSO only notes its item,
// cell and card in a flat list; the list is then counted in the order the scan takes the QSOs
// (confirmed ones first), cell by cell, and the items are sorted once at the end. The result
// is the list that adding each QSO to a ScanList would give, without following the pointers
// of an item, its cell and its references for every QSO.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scan/ScanList.h"

namespace orvane {

class ScanTally {
public:
    // presetOnly: only the preset items take QSOs (the WAE scan), as ScanList::addExisting.
    explicit ScanTally(bool presetOnly) : presetOnly_(presetOnly) {}
    void preset(std::string_view text);
    bool isPreset(std::string_view text) const;
    void add(std::string_view text, int band, int cls, bool card, ScanRef ref);
    ScanList finish() const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Key {
        std::array<char, kScanItemLength> chars{};
        std::uint8_t length = 0;
        std::string_view view() const { return {chars.data(), length}; }
    };
    struct Mark {
        std::uint32_t slot;
        std::uint8_t cell;
        bool card;
        ScanRef ref;
    };
    std::uint32_t find(std::string_view text) const;
    std::uint32_t slotOf(std::string_view text);
    void grow();

    bool presetOnly_;
    bool overflow_ = false;
    std::vector<Key> keys_;                 // every item text seen, in the order first seen
    std::vector<std::int32_t> presetPlace_;  // per slot: its place among the presets, else -1
    std::vector<std::uint32_t> table_;      // open addressing: slot + 1, 0 = empty
    std::uint32_t presets_ = 0;
    std::vector<Mark> marks_;
};

}  // namespace orvane
