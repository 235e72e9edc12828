/*
 * Builds the case-folded key of a call and keeps a linear-probing table of hash and place pairs.
 * The table stays at most half full, counting erased slots, so every probe reaches an empty slot
 * and stops. Erasing leaves a marker that lookups step over and inserts reuse; growing drops the
 * markers.
 */
#include "contest/ContestCallIndex.h"

#include <algorithm>
#include <bit>

namespace orvane {

ContestCallKey::ContestCallKey(std::string_view call) {
    std::size_t from = 0;
    while (from < call.size() && call[from] == ' ') ++from;
    call.remove_prefix(from);
    // The call is cut to 11 characters before trailing blanks are removed, so "ABCDEFGHIJ  K" keys
    // as "ABCDEFGHIJ".
    if (call.size() > text.size()) call = call.substr(0, text.size());
    while (!call.empty() && call.back() == ' ') call.remove_suffix(1);
    for (char c : call) text[size++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::uint32_t ContestCallKey::hash() const {
    // FNV-1a: calls are short and a handful of them share a hash at most.
    std::uint32_t h = 2166136261u;
    for (std::uint8_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return h;
}

void ContestCallIndex::reserve(std::size_t places) {
    if ((places + 1) * 2 > slots_.size()) grow(places);
}

void ContestCallIndex::grow(std::size_t wanted) {
    std::vector<Slot> old = std::move(slots_);
    // The capacity is a power of two, at least 16, so mask_ can replace a modulo. For example,
    // wanted 100 gives 202, which rounds up to 256. Stored hashes are reused, so no keys are
    // needed.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, (wanted + 1) * 2));
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    used_ = 0;
    for (const Slot& s : old) {
        if (s.place < 0) continue;
        std::size_t i = s.hash & mask_;
        while (slots_[i].place != kEmpty) i = (i + 1) & mask_;
        slots_[i] = s;
        ++used_;
    }
}

void ContestCallIndex::insert(const ContestCallKey& key, int place) {
    if ((used_ + 1) * 2 > slots_.size()) grow(used_ + 1);
    const std::uint32_t h = key.hash();
    std::size_t i = h & mask_;
    while (slots_[i].place >= 0) i = (i + 1) & mask_;
    if (slots_[i].place == kEmpty) ++used_;
    slots_[i] = {h, place};
}

void ContestCallIndex::erase(const ContestCallKey& key, int place) {
    if (slots_.empty()) return;
    const std::uint32_t h = key.hash();
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.place == kEmpty) return;
        if (s.place == place && s.hash == h) {
            // The slot becomes a marker rather than empty so that later probe chains continue
            // through it. Only the first matching slot is marked.
            s.place = kErased;
            return;
        }
    }
}

}  // namespace orvane
