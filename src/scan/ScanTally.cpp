/*
 * Counts a whole item scan in two phases: preset and add only file item texts in a private
 * open-addressed hash table and append a small mark per QSO, and finish replays those marks to
 * build the ScanList. Each distinct text gets one slot in keys_, in the order first seen;
 * presetPlace_ and the marks refer to texts by that slot. finish reads the tally without changing
 * it and must follow all preset and add calls. Inside finish the marks are walked twice in the
 * same order, once to count and once to place the references, so counts and kept references agree.
 */
#include "scan/ScanTally.h"

#include <algorithm>

#include "base/Bands.h"
#include "base/Modes.h"

namespace orvane {

namespace {

constexpr std::size_t kCells = static_cast<std::size_t>(kBandCount) * 3;

// Mixes each byte into a 64-bit value by XOR and multiply, then folds the upper bits down, because
// the table is indexed through a mask on the low bits.
std::size_t HashOf(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

// Linear probing from the hash's home entry ends at the first empty entry (kNone) or at an equal
// key; an empty entry is always reached because slotOf keeps the table at most half full.
std::uint32_t ScanTally::find(std::string_view text) const {
    if (table_.empty()) return kNone;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = HashOf(text) & mask;; i = (i + 1) & mask) {
        const std::uint32_t entry = table_[i];
        if (entry == 0) return kNone;
        if (keys_[entry - 1].view() == text) return entry - 1;
    }
}

void ScanTally::grow() {
    // Starting at 64 and doubling keeps the size a power of two, which the mask needs; every key
    // is refiled because its home entry depends on the mask.
    table_.assign(std::max<std::size_t>(64, table_.size() * 2), 0);
    const std::size_t mask = table_.size() - 1;
    for (std::uint32_t slot = 0; slot < keys_.size(); ++slot) {
        std::size_t i = HashOf(keys_[slot].view()) & mask;
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = slot + 1;
    }
}

std::uint32_t ScanTally::slotOf(std::string_view text) {
    if (const std::uint32_t slot = find(text); slot != kNone) return slot;
    Key key;
    key.length = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), key.chars.begin());
    keys_.push_back(key);
    presetPlace_.push_back(-1);
    // The first key always lands here, creating the 64-entry table; later, e.g. the 33rd key of a
    // 64-entry table, grows it to 128 before filing.
    if (keys_.size() * 2 > table_.size()) {
        grow();  // also files the new key
    } else {
        const std::size_t mask = table_.size() - 1;
        std::size_t i = HashOf(text) & mask;
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = static_cast<std::uint32_t>(keys_.size());
    }
    return static_cast<std::uint32_t>(keys_.size() - 1);
}

void ScanTally::preset(std::string_view text) {
    text = text.substr(0, kScanItemLength);
    const std::uint32_t slot = slotOf(text);
    if (presetPlace_[slot] >= 0) return;
    // A text past 5000 presets stays filed as a key but gets no place, and the overflow is
    // reported.
    if (presets_ >= kScanListCapacity) {
        overflow_ = true;
        return;
    }
    presetPlace_[slot] = static_cast<std::int32_t>(presets_++);
}

bool ScanTally::isPreset(std::string_view text) const {
    const std::uint32_t slot = find(text.substr(0, kScanItemLength));
    return slot != kNone && presetPlace_[slot] >= 0;
}

void ScanTally::add(std::string_view text, int band, int cls, bool card, ScanRef ref) {
    text = text.substr(0, kScanItemLength);
    // In preset-only mode find never creates a key, so a text that was never preset is dropped
    // without entering keys_.
    std::uint32_t slot = presetOnly_ ? find(text) : slotOf(text);
    if (slot == kNone || (presetOnly_ && presetPlace_[slot] < 0)) return;
    marks_.push_back({slot, static_cast<std::uint8_t>(ValidBandIndex(band) * 3 + ThreeWayClass(cls)), card, ref});
}

ScanList ScanTally::finish() const {
    // An item's place: the presets first, then the items in the order the QSOs bring them in.
    std::vector<std::int32_t> place(presetPlace_);
    // slotAt inverts place, so slotAt[p] is the key slot at place p and the presets take places 0
    // to presets_ - 1.
    std::vector<std::uint32_t> slotAt(presets_);
    for (std::uint32_t slot = 0; slot < place.size(); ++slot)
        if (place[slot] >= 0) slotAt[static_cast<std::size_t>(place[slot])] = slot;
    bool overflow = overflow_;
    std::vector<std::uint8_t> counts(slotAt.size() * kCells), cards(counts.size());
    // Confirmed QSOs first, each group in the order read.
    auto each = [this](auto&& take) {
        for (const Mark& m : marks_)
            if (m.card) take(m);
        for (const Mark& m : marks_)
            if (!m.card) take(m);
    };
    each([&](const Mark& m) {
        std::int32_t p = place[m.slot];
        if (p < 0) {
            if (presetOnly_) return;
            // Confirmed marks are replayed first, so items brought in by confirmed QSOs take the
            // remaining places before items with only unconfirmed ones.
            if (slotAt.size() >= kScanListCapacity) {
                overflow = true;  // a full list drops the QSO
                return;
            }
            p = place[m.slot] = static_cast<std::int32_t>(slotAt.size());
            slotAt.push_back(m.slot);
            counts.resize(counts.size() + kCells);
            cards.resize(counts.size());
        }
        const std::size_t i = static_cast<std::size_t>(p) * kCells + m.cell;
        // A cell stops at 21, e.g. 3 confirmed and then 25 unconfirmed QSOs give count 21 and
        // cards 3.
        if (counts[i] >= kScanCellLimit) return;
        ++counts[i];
        if (m.card) ++cards[i];
    });
    // The references of each cell in one block, in the same order: the first ones counted.
    std::vector<std::uint32_t> start(counts.size() + 1, 0);
    for (std::size_t i = 0; i < counts.size(); ++i) start[i + 1] = start[i] + counts[i];
    std::vector<ScanRef> refs(start.back());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    each([&](const Mark& m) {
        const std::int32_t p = place[m.slot];
        if (p < 0) return;
        const std::size_t i = static_cast<std::size_t>(p) * kCells + m.cell;
        // This pass runs in the counting order, so the kept references are exactly the counted
        // ones: in that example, the 3 confirmed and then the first 18 unconfirmed.
        if (next[i] < start[i + 1]) refs[next[i]++] = m.ref;
    });
    std::vector<ScanItem> items(slotAt.size());
    for (std::size_t p = 0; p < slotAt.size(); ++p) {
        ScanItem& item = items[p];
        item.text = std::string(keys_[slotAt[p]].view());
        for (std::size_t c = 0; c < kCells; ++c) {
            const std::size_t i = p * kCells + c;
            ScanCell& cell = item.cells[c];
            cell.count = counts[i];
            cell.cards = cards[i];
            cell.refs.assign(refs.begin() + start[i], refs.begin() + start[i + 1]);
        }
    }
    // Each text is a single key, so the sort gives one fixed order even though it is not stable.
    std::sort(items.begin(), items.end(), [](const ScanItem& a, const ScanItem& b) { return a.text < b.text; });
    ScanList list;
    list.adopt(std::move(items), overflow);
    return list;
}

}  // namespace orvane
