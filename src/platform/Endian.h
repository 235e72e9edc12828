// Little-endian reads and writes of the byte images of records and settings.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvane {

// Builds the value from sizeof(T) bytes, lowest byte first, in the unsigned type so that no shift
// touches a sign bit; the cast back gives the signed value. For example, bytes 0x34 0x12 give
// 0x1234 as uint16_t.
template <class T>
T ReadLe(const std::uint8_t* p) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return static_cast<T>(v);
}

template <class T>
void WriteLe(std::uint8_t* p, T value) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    auto v = static_cast<U>(value);
    // Byte i gets bits 8*i to 8*i+7 of the unsigned image, so int16_t -1 is written as FF FF.
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The double travels as its 64-bit pattern, stored as a little-endian integer.
inline double ReadLeDouble(const std::uint8_t* p) { return std::bit_cast<double>(ReadLe<std::uint64_t>(p)); }
inline void WriteLeDouble(std::uint8_t* p, double v) { WriteLe(p, std::bit_cast<std::uint64_t>(v)); }

}  // namespace orvane
