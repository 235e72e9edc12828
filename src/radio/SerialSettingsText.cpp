/*
 * Converts between the serial settings the dialog edits and their stored forms: the flag word's
 * protocol presets and parity bit, a one-line summary, and the typed CI-V address and transverter
 * offset. The parse functions never report failure; they return a fallback instead, which is the
 * previous address or a default TransverterOffset.
 */
#include "radio/SerialSettingsText.h"

#include <charconv>
#include <cstdio>

#include "base/TextHelpers.h"

namespace orvane {

namespace {
// Bits 0 and 1 of the flag word lie outside every protocol preset, and a preset change keeps them.
constexpr std::uint32_t kLowBits = 0x3;
constexpr std::uint32_t kParityBit = 0x2;
}  // namespace

// Returns the first preset equal to the word with bits 0 and 1 masked off. For example, 0x1012
// masks to 0x1010 and matches preset 0.
int ProtocolOfFlags(std::uint32_t flags) {
    for (std::size_t i = 0; i < kProtocolFlags.size(); ++i)
        if ((flags & ~kLowBits) == kProtocolFlags[i]) return static_cast<int>(i);
    return kUserDefinedProtocol;
}

std::uint32_t FlagsWithProtocol(std::uint32_t flags, int protocol) {
    // A negative protocol, kUserDefinedProtocol or anything larger returns the word unchanged.
    if (protocol < 0 || protocol >= static_cast<int>(kProtocolFlags.size())) return flags;
    return (flags & kLowBits) | kProtocolFlags[static_cast<std::size_t>(protocol)];
}

std::uint32_t FlagsWithParity(std::uint32_t flags, std::uint8_t parity) {
    return parity == 0 ? flags & ~kParityBit : flags | kParityBit;
}

std::string SerialSummary(const SerialParameters& p) {
    static constexpr char kParity[] = {'N', 'O', 'E', 'M', 'S'};
    static constexpr std::string_view kStop[] = {"1", "1.5", "2"};
    return std::to_string(p.baud) + "Bd - " + std::to_string(p.dataBits) + (p.parity < 5 ? kParity[p.parity] : '?') +
           std::string(p.stopBits < 3 ? kStop[p.stopBits] : "?") + " - " +
           std::string(kProtocolNames[static_cast<std::size_t>(ProtocolOfFlags(p.flags))]);
}

std::uint8_t ParseCivAddress(std::string_view text, std::uint8_t previous) {
    text = TrimBlanks(text);
    unsigned value = 0;
    // Reads base 16 with no prefix. "7a" gives 0x7A. "0x7A" stops at the x and "1FF" exceeds 0xFF,
    // so both keep previous.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0xFF) return previous;
    return static_cast<std::uint8_t>(value);
}

std::string CivAddressText(std::uint8_t address) {
    // Two hex digits and the terminator fit in four bytes; 10 prints as "0A".
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", address);
    return buf;
}

TransverterOffset ParseTransverter(int band, std::string_view offsetKHz) {
    offsetKHz = TrimBlanks(offsetKHz);
    std::int32_t value = 0;
    const char* first = offsetKHz.data();
    // from_chars accepts no leading plus, so it is stepped over here. "+28000" reads 28000, while
    // a lone "+" leaves an empty range and fails.
    if (!offsetKHz.empty() && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, offsetKHz.data() + offsetKHz.size(), value);
    if (offsetKHz.empty() || ec != std::errc() || end != offsetKHz.data() + offsetKHz.size() || band < 0 || band >= 17)
        return {};
    return {static_cast<std::uint8_t>(band), value};
}

}  // namespace orvane
