/*
 * Parses, prints and finds IOTA references. The continent is stored as its index in the local code
 * table, so the order EU, AS, AF, NA, SA, OC, AN is part of the stored value. ParseIota checks the
 * shape, matches the first two characters against that table and reads up to three digits after
 * the dash. IotaText prints the pair back in the same form. FindIotaInText slides a six-character
 * window over the text, checks the word borders and the digits, and lets ParseIota judge the rest.
 */
#include "log/IotaReference.h"

#include <array>
#include <cstdio>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// The index of a code in this array is the continent byte of an IotaRef, so reordering it changes
// what stored records mean.
constexpr std::array<std::string_view, 7> kCodes{"EU", "AS", "AF", "NA", "SA", "OC", "AN"};

// Only ASCII letters and digits count as word characters, so a dash, a dot, a space or an
// underscore next to a reference does not block a match.
bool WordChar(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::optional<std::uint8_t> Continent(std::string_view code) {
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (code == kCodes[i]) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

}  // namespace

std::optional<IotaRef> ParseIota(std::string_view text) {
    // "EU-5" passes this test and parses as number 5, because the digit loop below reads whatever
    // of characters 4 to 6 exists.
    if (text.size() <= 3 || text[2] != '-') return std::nullopt;
    // The continent codes are matched against this copy, so "eu-005" parses like "EU-005".
    std::string upper = UpperText(text);
    auto continent = Continent(std::string_view(upper).substr(0, 2));
    if (!continent) return std::nullopt;
    // Only three characters after the dash are read: in "EU-0051" the trailing "1" is ignored
    // here, and FindIotaInText rejects it by its word-border check.
    std::string_view digits = std::string_view(upper).substr(3, 3);
    int number = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // "EU-000" is refused, so a parsed reference never equals the no-IOTA pair.
    if (number < 1 || number > 300) return std::nullopt;
    return IotaRef{static_cast<std::uint16_t>(number), *continent};
}

std::string IotaText(const IotaRef& ref) {
    // A continent byte outside the table gives an empty string rather than reading past the array.
    if (ref.continent >= kCodes.size()) return {};
    char buf[16];
    // The number is printed zero-padded to three digits: {5, 0} gives "EU-005". The modulo keeps
    // the output at three digits for any stored value.
    std::snprintf(buf, sizeof buf, "%s-%03u", std::string(kCodes[ref.continent]).c_str(), ref.number % 1000u);
    return buf;
}

std::optional<IotaMatch> FindIotaInText(std::string_view text) {
    // Example: in "IOTA EU-005." the window at i = 5 is preceded by a space and followed by ".",
    // so the match is position 5, length 6.
    for (std::size_t i = 0; i + 6 <= text.size(); ++i) {
        if (i > 0 && WordChar(text[i - 1])) continue;
        // A digit or letter right after the window, as in "EU-0051", skips this position.
        if (i + 6 < text.size() && WordChar(text[i + 6])) continue;
        if (!IsAsciiDigit(text[i + 3]) || !IsAsciiDigit(text[i + 4]) || !IsAsciiDigit(text[i + 5])) continue;
        if (auto ref = ParseIota(text.substr(i, 6))) return IotaMatch{*ref, i, 6};
    }
    return std::nullopt;
}

}  // namespace orvane
