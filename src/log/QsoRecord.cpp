/*
 * Converts a QsoRecord to and from its fixed kQsoRecordSize-byte form. VisitQsoFields hands every
 * field, with its byte offset, to a Decoder or an Encoder. The visitors choose the layout by field
 * type: a counted string is a length byte followed by its full capacity of characters, a byte
 * array is copied as it is, and doubles and other numbers are little-endian. Assertions check that
 * the fields lie back to back from offset 0 and fill exactly kQsoRecordSize bytes.
 */
#include "log/QsoRecord.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "platform/Endian.h"

namespace orvane {

namespace {

template <class T>
struct IsCountedString : std::false_type {};
template <std::size_t N>
struct IsCountedString<CountedString<N>> : std::true_type {};
template <class T>
struct IsByteArray : std::false_type {};
template <std::size_t N>
struct IsByteArray<std::array<std::uint8_t, N>> : std::true_type {};

// Walks the fields in order; each field must start where the previous one ended.
struct Decoder {
    const std::uint8_t* base;
    std::size_t pos = 0;

    template <class T>
    void operator()(const char*, std::size_t offset, T& field) {
        assert(offset == pos);
        const std::uint8_t* p = base + offset;
        if constexpr (IsCountedString<T>::value) {
            field.length = p[0];
            // All capacity characters are copied whatever the length byte says, so bytes beyond
            // the length survive a decode and encode unchanged.
            std::memcpy(field.chars.data(), p + 1, T::kCapacity);
            pos = offset + T::kBytes;
        } else if constexpr (IsByteArray<T>::value) {
            std::memcpy(field.data(), p, field.size());
            pos = offset + field.size();
        } else if constexpr (std::is_same_v<T, double>) {
            field = ReadLeDouble(p);
            pos = offset + 8;
        } else {
            // Any other field type is read little-endian over sizeof(T) bytes, e.g. two bytes for
            // a std::uint16_t.
            field = ReadLe<T>(p);
            pos = offset + sizeof(T);
        }
    }
};

struct Encoder {
    std::uint8_t* base;
    std::size_t pos = 0;

    template <class T>
    void operator()(const char*, std::size_t offset, const T& field) {
        assert(offset == pos);
        std::uint8_t* p = base + offset;
        if constexpr (IsCountedString<T>::value) {
            p[0] = field.length;
            std::copy_n(field.chars.data(), T::kCapacity, reinterpret_cast<char*>(p + 1));
            pos = offset + T::kBytes;
        } else if constexpr (IsByteArray<T>::value) {
            std::copy_n(field.begin(), field.size(), p);
            pos = offset + field.size();
        } else if constexpr (std::is_same_v<T, double>) {
            WriteLeDouble(p, field);
            pos = offset + 8;
        } else {
            WriteLe<T>(p, field);
            pos = offset + sizeof(T);
        }
    }
};

}  // namespace

// Flattened: the bulk reader decodes a million records, and the field calls inline to moves.
[[gnu::flatten]] void DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize> bytes, QsoRecord& rec) {
    Decoder d{bytes.data()};
    VisitQsoFields(rec, d);
    // In a build with assertions, a field list that leaves a gap or overlap, or that does not end
    // at the record size, stops here.
    assert(d.pos == kQsoRecordSize);
}

QsoRecord DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize> bytes) {
    QsoRecord rec;
    DecodeQsoRecord(bytes, rec);
    return rec;
}

void EncodeQsoRecord(const QsoRecord& rec, std::span<std::uint8_t, kQsoRecordSize> bytes) {
    Encoder e{bytes.data()};
    VisitQsoFields(rec, e);
    assert(e.pos == kQsoRecordSize);
}

QsoBytes EncodeQsoRecord(const QsoRecord& rec) {
    QsoBytes bytes{};
    EncodeQsoRecord(rec, bytes);
    return bytes;
}

}  // namespace orvane
