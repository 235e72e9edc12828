/*
 * Splits a report typed into the VHF received field away from the serial number and locator, and
 * picks the band a VHF contest window opens on. SplitVhfReport first places the report by where
 * the locator stands. When that leaves the report's place open, it scores both ends of the text
 * with ReportScore and takes the higher-scoring one.
 */
#include "contest/VhfEntry.h"

#include "base/Bands.h"
#include "base/Locator.h"
#include "contest/ContestCatalogue.h"

namespace orvane {

namespace {

// How likely a text is a report: a third "9" and a first "5" count, a "0" or a first digit
// above "5" rules it out.
int ReportScore(std::string_view candidate, std::size_t r) {
    if (candidate.size() != r) return -1;
    if (candidate.find('0') != std::string_view::npos || candidate[0] > '5') return -1;
    int score = 0;
    // Example: "599" scores 3, "449" scores 2, and "57" in phone scores 1. "001" and "699" score
    // -1.
    if (r == 3 && candidate[2] == '9') score += 2;
    if (candidate[0] == '5') score += 1;
    return score;
}

std::string_view Part(std::string_view t, std::size_t from1, std::size_t count) {
    // from1 counts from 1, like the locator position. Outside the text the part is empty, so
    // ReportScore gives -1 for it.
    if (from1 < 1 || from1 > t.size()) return {};
    return t.substr(from1 - 1, count);
}

}  // namespace

std::optional<ReportSplit> SplitVhfReport(std::string_view text, bool phone) {
    const std::size_t r = phone ? 2 : 3;
    const long len = static_cast<long>(text.size());
    // n is the serial number's length: "599001JO62QM" has 12 characters, and 12 - 3 - 6 = 3.
    const long n = len - static_cast<long>(r) - 6;
    int p = 0;
    if ((n != 3 && n != 4) || !FindLocatorInText(text, p) || (n == 3 && p == 5)) return std::nullopt;
    int scoreA = 0, scoreB = 0;
    long a = 0, b = 0;
    if (r == 2) {
        // In phone, exactly two characters before or after the locator can only be the report,
        // since the serial number has 3 or 4 digits.
        if (p == 3) scoreA = 20, a = 1;
        if (len - p - 5 == 2) scoreB = 20, b = len - 1;
    } else if (n == 4) {
        if (p == 4) scoreA = 20, a = 1;
        if (p == 5) scoreB = 20, b = len - 2;
    }
    // Trace "001JO62QM599": p = 4 and rest is "001599". "001" scores -1 and "599" scores 3, so the
    // report starts at n + 7 = 10 and the rest is "001JO62QM". A tie goes to the front reading.
    if (scoreA == 0 && scoreB == 0) {
        std::string rest(text);
        rest.erase(static_cast<std::size_t>(p - 1), 6);
        scoreA = ReportScore(std::string_view(rest).substr(0, r), r);
        a = p == 1 ? 7 : 1;
        scoreB = ReportScore(Part(rest, static_cast<std::size_t>(n) + 1, r), r);
        b = p < 6 ? n + 7 : n + 1;
    }
    long at = 0;
    if (scoreA < scoreB) at = b;
    else if (scoreA >= 0) at = a;
    if (at < 1 || at + static_cast<long>(r) - 1 > len) return std::nullopt;
    ReportSplit split;
    split.report = std::string(text.substr(static_cast<std::size_t>(at - 1), r));
    split.rest = std::string(text.substr(0, static_cast<std::size_t>(at - 1))) +
                 std::string(text.substr(static_cast<std::size_t>(at - 1 + static_cast<long>(r))));
    return split;
}

int VhfStartBand(int radioBand, const ContestDescriptor& contest, int selectedContestBand) {
    const auto allowed = [&](int band) {
        const int cb = ContestBandOfBand(band);
        return band >= 9 && band < kUnknownBand && IsContestBand(band) && (contest.bands & (1u << cb)) &&
               (selectedContestBand == kAllContestBands || cb == selectedContestBand);
    };
    if (allowed(radioBand)) return radioBand;
    if (selectedContestBand != kAllContestBands) return BandOfContestBand(selectedContestBand);
    // 2 m, unless the contest has no 2 m (the microwave and UHF contests).
    if (allowed(10)) return 10;
    for (int band = 9; band < kUnknownBand; ++band)
        if (allowed(band)) return band;
    return 10;
}

}  // namespace orvane
