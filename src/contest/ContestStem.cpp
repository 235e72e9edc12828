/*
 * Builds and parses the 8-character stem of a contest file name. ComposeStem writes the code cut
 * or padded to 4 characters, a two-digit year, a letter from kModeLetters, and one letter that
 * carries both band and numbering kind. DecodeStem reverses this: it maps the year into
 * 1951..2050, gets the band through DecodeStemBand, and reads the numbering kind from the same
 * last letter. Each band table is indexed by contest band, and kAllBandLetters is indexed by
 * numbering kind.
 */
#include "contest/ContestStem.h"

#include "base/TextHelpers.h"
#include "contest/ContestCatalogue.h"

namespace orvane {

namespace {
constexpr std::string_view kModeLetters = "CSR_";
constexpr std::string_view kPrivateBandLetters = "123456K789LMNP_";
constexpr std::string_view kSharedBandLetters = "ACDEFGHJQRTUVW_";
// Indexed by numbering kind 0..3, so an ALL-band stem with private numbering ends in '_'.
constexpr std::string_view kAllBandLetters = "_ISB";  // ALL by numbering kind
}  // namespace

std::string UpperStem(std::string_view stem) { return UpperText(stem); }

int DecodeStemBand(char letter) {
    const char c = UpperChar(letter);
    std::size_t at = kPrivateBandLetters.find(c);
    if (at == std::string_view::npos) at = kSharedBandLetters.find(c);
    // The private table is searched first. 'I', 'S', 'B' and any unknown letter are in neither
    // table, so they give ALL.
    return at == std::string_view::npos ? kAllContestBands : static_cast<int>(at);
}

std::string ComposeStem(std::string_view code4, int year, int mode, int band, int numbering) {
    std::string stem(code4.substr(0, 4));
    stem.resize(4, '_');
    // The double modulo keeps yy in 0..99 even for negative years: 2007 gives 07, and -3 gives 97.
    const int yy = ((year % 100) + 100) % 100;
    stem += static_cast<char>('0' + yy / 10);
    stem += static_cast<char>('0' + yy % 10);
    stem += mode >= 0 && mode < 4 ? kModeLetters[static_cast<std::size_t>(mode)] : '_';
    // An out-of-range numbering falls back to private, so it can always index kAllBandLetters.
    if (numbering < 0 || numbering > 3) numbering = kNumberingPrivate;
    if (band < 0 || band >= kAllContestBands) {
        stem += kAllBandLetters[static_cast<std::size_t>(numbering)];
    } else {
        // Per-band numbering only picks the table here. For example, band 2 with numbering 3
        // writes shared 'D', and decoding gives numbering 2.
        const bool shared = numbering == kNumberingShared || numbering == kNumberingSharedPerBand;
        stem += (shared ? kSharedBandLetters : kPrivateBandLetters)[static_cast<std::size_t>(band)];
    }
    return stem;
}

std::string StemCode(const ContestDescriptor& d, int periodSlot) {
    std::string code(d.fileCode);
    if (d.periods && code.size() == 3) {
        if (periodSlot >= 1 && periodSlot <= 9) code += static_cast<char>('0' + periodSlot);
        else if (periodSlot >= 10 && periodSlot <= 12) code += static_cast<char>('A' + periodSlot - 10);
        else code += '_';
    }
    return code;
}

std::optional<StemFields> DecodeStem(std::string_view stemIn) {
    const std::string stem = UpperStem(stemIn);
    if (stem.size() < 6 || !IsAsciiDigit(stem[4]) || !IsAsciiDigit(stem[5])) return std::nullopt;
    StemFields f;
    const int yy = (stem[4] - '0') * 10 + (stem[5] - '0');
    // The two digits 50 give 2050, and 51 gives 1951.
    f.year = yy < 51 ? 2000 + yy : 1900 + yy;
    const std::size_t mode = stem.size() > 6 ? kModeLetters.find(stem[6]) : std::string_view::npos;
    f.mode = mode == std::string_view::npos ? kContestModeMixed : static_cast<int>(mode);
    const char letter = stem.size() > 7 ? stem[7] : '_';
    f.band = DecodeStemBand(letter);
    if (letter == 'I') f.numbering = kNumberingPrivatePerBand;
    else if (letter == 'S') f.numbering = kNumberingShared;
    else if (letter == 'B') f.numbering = kNumberingSharedPerBand;
    else if (kSharedBandLetters.substr(0, 14).find(letter) != std::string_view::npos) f.numbering = kNumberingShared;
    else f.numbering = kNumberingPrivate;
    return f;
}

}  // namespace orvane
