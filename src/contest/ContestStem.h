// The name of a contest file: an 8-character stem and ".ORV". The stem is the contest's code (4
// characters, or 3 and the period), the last two digits of the year, a mode letter and a letter
// that gives the band and the numbering kind together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct ContestDescriptor;

// Numbering kinds of the serial numbers.
inline constexpr int kNumberingPrivate = 0;         // constant or incremental private nr
inline constexpr int kNumberingPrivatePerBand = 1;  // incremental private nr per band
inline constexpr int kNumberingShared = 2;          // incremental shared nr
inline constexpr int kNumberingSharedPerBand = 3;   // incremental shared nr per band

inline constexpr std::string_view kContestFileExtension = ".ORV";

struct StemFields {
    int year = 0;       // 1951..2050
    int mode = 3;       // contest mode 0..3
    int band = 14;      // contest band 0..14
    int numbering = 0;  // 0..3
};

std::string UpperStem(std::string_view stem);

// The band of a band-and-numbering letter: the private letters first, then the shared ones; no
// match is ALL (14).
int DecodeStemBand(char letter);

// "WWDX07C_": code (4 characters: the file code, or a check log's typed name, or a period
// contest's 3-character code and its period character), year, mode, band and numbering. For a
// single band a per-band numbering is folded (1 to 0, 3 to 2): one band has one series.
std::string ComposeStem(std::string_view code4, int year, int mode, int band, int numbering);
// The code of a contest for the stem: a period contest's code and its period character.
std::string StemCode(const ContestDescriptor& descriptor, int periodSlot);

// The fields of a stem; none when its year characters are not two digits (not a contest file).
std::optional<StemFields> DecodeStem(std::string_view stem);

}  // namespace orvane
