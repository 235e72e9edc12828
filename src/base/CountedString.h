// A counted short string of a record: one length byte and a fixed number of character bytes.
// All bytes are kept, also those behind the length, so that a record reads and writes back
// byte for byte (a deleted record keeps its old call behind the zero length).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

template <std::size_t N>
struct CountedString {
    static_assert(N > 0 && N < 256);
    static constexpr std::size_t kCapacity = N;
    static constexpr std::size_t kBytes = N + 1;

    std::uint8_t length = 0;  // as stored; may exceed N in a damaged record
    std::array<char, N> chars{};

    // The content, the length clamped to the capacity.
    std::string_view view() const { return {chars.data(), std::min<std::size_t>(length, N)}; }
    std::string str() const { return std::string(view()); }
    bool empty() const { return length == 0; }
    // Longer input is cut, never rejected. Bytes behind the new content are left as they were.
    void assign(std::string_view text) {
        std::size_t n = std::min(text.size(), N);
        std::copy_n(text.data(), n, chars.data());
        length = static_cast<std::uint8_t>(n);
    }
    CountedString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void clear() { length = 0; }
    // Blanks from the character after the content up to the capacity.
    void pad() {
        for (std::size_t i = std::min<std::size_t>(length, N); i < N; ++i) chars[i] = ' ';
    }
    // Cuts an over-long length byte to the capacity; true when it had to.
    bool clampLength() {
        if (length <= N) return false;
        length = static_cast<std::uint8_t>(N);
        return true;
    }
    // Same length and content; the padding behind the length does not count.
    bool sameText(const CountedString& o) const { return length == o.length && view() == o.view(); }
};

}  // namespace orvane
