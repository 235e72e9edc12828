/*
 * Reads and writes frequencies in hertz as kilohertz texts. ParseKHz and IsKHzText split at the
 * first "." or "," and read both parts with the same bounded digit reader, so they accept the same
 * whole-number part. FormatKHz rounds down to 100 Hz, and FrequencyText shows a band label instead
 * when no exact frequency is known.
 */
#include "base/Frequency.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "base/Bands.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // The empty text is not a number, so an empty whole part fails the check.
    return !s.empty();
}

// Digits only, within 0..limit.
std::optional<std::int64_t> ReadBounded(std::string_view s, std::int64_t limit) {
    if (!AllDigits(s)) return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reports overflow as an error, and the limit rejects anything above it; both cases
    // yield nothing.
    if (ec != std::errc() || end != s.data() + s.size() || v > limit) return std::nullopt;
    return v;
}

// As ReadBounded; anything else is 0.
std::int64_t ParseBounded(std::string_view s, std::int64_t limit) { return ReadBounded(s, limit).value_or(0); }

}  // namespace

std::int64_t ParseKHz(std::string_view text) {
    text = TrimSpace(text);
    std::size_t sep = text.find_first_of(".,");
    std::string_view whole = text.substr(0, sep);
    // A bad or over-limit whole part counts as 0 kHz, but decimals after the separator are still
    // added, so ".5" parses as 500 Hz.
    std::int64_t hz = ParseBounded(whole, kMaxKHzTyped) * 1000;
    if (sep != std::string_view::npos) {
        std::string decimals(text.substr(sep + 1, 3));
        // The decimals are cut to three and padded with zeros on the right: "14.5" gives 14000 +
        // 500 Hz, and "14.0255" gives 14025 Hz, with the fourth decimal dropped.
        decimals.resize(3, '0');
        hz += ParseBounded(decimals, 999);
    }
    return hz;
}

bool IsKHzText(std::string_view text) {
    text = TrimSpace(text);
    std::size_t sep = text.find_first_of(".,");
    std::string_view whole = text.substr(0, sep);
    if (!ReadBounded(whole, kMaxKHzTyped)) return false;
    if (sep == std::string_view::npos) return true;
    std::string_view decimals = text.substr(sep + 1);
    // Any number of decimal digits passes, even though ParseKHz reads only the first three; "14."
    // is accepted as well.
    return decimals.empty() || AllDigits(decimals);
}

bool IsBandLabel(std::string_view text) {
    // Both sides are trimmed and the typed text is upper-cased, so " 10g " matches the label
    // "10G".
    std::string typed = UpperText(TrimSpace(text));
    for (int b = 0; b < kUnknownBand; ++b)
        if (typed == TrimmedBandLabel(b)) return true;
    return false;
}

std::string FormatKHz(std::int64_t hertz) {
    if (hertz == 0) return "0";
    // Unsigned, so that the most negative value has a magnitude too.
    std::uint64_t magnitude = hertz < 0 ? 0 - static_cast<std::uint64_t>(hertz) : static_cast<std::uint64_t>(hertz);
    // Truncates to 100 Hz: 14025550 Hz gives 140255 tenths, shown as "14025.5".
    std::uint64_t tenths = magnitude / 100;
    // The sign is dropped when nothing remains after truncating, so -50 Hz prints "0" rather than
    // "-0".
    const char* sign = hertz < 0 && tenths != 0 ? "-" : "";
    char buf[32];
    if (tenths % 10 != 0)
        std::snprintf(buf, sizeof buf, "%s%llu.%llu", sign, static_cast<unsigned long long>(tenths / 10),
                      static_cast<unsigned long long>(tenths % 10));
    else
        std::snprintf(buf, sizeof buf, "%s%llu", sign, static_cast<unsigned long long>(tenths / 10));
    return buf;
}

std::string FrequencyText(int band, std::int64_t hertz) {
    // A frequency at or below the band's lower edge shows the band label instead of kilohertz.
    if (hertz <= BandLowerEdgeHz(band)) return std::string(TrimmedBandLabel(band));
    return FormatKHz(hertz);
}

std::string BandLabelList() {
    std::string list;
    for (int b = 0; b < kUnknownBand; ++b) {
        if (b > 0) list += " / ";
        list += TrimmedBandLabel(b);
    }
    return list;
}

}  // namespace orvane
