// The places of a contest's QSOs by call: open addressing over the places, so that taking in a
// QSO allocates nothing and a duplicate check looks at the few places whose call hashes alike.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

// The part of a call that makes a duplicate: the first 11 characters after leading blanks, upper
// case, without trailing blanks.
struct ContestCallKey {
    std::array<char, 11> text{};
    std::uint8_t size = 0;
    explicit ContestCallKey(std::string_view call);
    std::string_view view() const { return {text.data(), size}; }
    std::uint32_t hash() const;
    bool operator==(const ContestCallKey& other) const { return view() == other.view(); }
};

class ContestCallIndex {
public:
    void reserve(std::size_t places);
    void insert(const ContestCallKey& key, int place);
    void erase(const ContestCallKey& key, int place);
    // Calls visit(place) for each place entered under a key with this hash, until it returns
    // true; the caller compares the calls.
    template <class Visit>
    bool any(const ContestCallKey& key, Visit&& visit) const {
        if (slots_.empty()) return false;
        const std::uint32_t h = key.hash();
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.place == kEmpty) return false;
            if (s.place != kErased && s.hash == h && visit(s.place)) return true;
        }
    }

private:
    static constexpr std::int32_t kEmpty = -1, kErased = -2;
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t place = kEmpty;
    };
    void grow(std::size_t wanted);

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;  // live and erased slots
};

}  // namespace orvane
