// The QTC file of a contest with QTC traffic: one 82-character line per QTC sent or received,
// appended as the traffic goes; its count (a point per QTC, per band and per partner), the
// normalisation of a QTC typed by hand, and the "QTC:" lines of the Cabrillo entry.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bands.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::size_t kQtcLineLength = 82;

// "160", " 80" ... "  3" for bands 0 to 16, three blanks for the unknown band.
std::string_view QtcBandText(int band);

struct QtcLine {
    int year = 0;          // of the contest
    QsoDate date;          // month and day are written
    QsoTime time;
    int band = kUnknownBand;
    int mode = 0;
    std::string partner;   // the other station of the QTC
    std::string group;     // "12/10"
    std::string qtc;       // time, call and number as typed
    bool received = false;
};

// The line without its line end: every column at its place, longer texts cut.
std::string FormatQtcLine(const QtcLine& line);
// A line of the file (a CR before the line end is no part of it); none for a line that is no
// QTC (its third-last character is not "1") or too short to hold one.
std::optional<QtcLine> ParseQtcLine(std::string_view line);

// What the file counts: a point per QTC of a contest band, per band, and per partner (the
// first 11 characters of the call).
struct QtcCount {
    long lines = 0;  // every QTC line
    long qtcs = 0, received = 0, sent = 0;
    std::array<long, kContestBandCount> perBand{};
    std::map<std::string, int> stations;
};
QtcCount CountQtcText(std::string_view text);

// A QTC typed as "1234-DL1ABC-056" or "1234DL1ABC056" made "1234 DL1ABC 056"; removed: other
// characters were taken out; wrong: no time, call and number could be made of it.
struct NormalisedQtc {
    std::string text;
    bool removed = false;
    bool wrong = false;
};
NormalisedQtc NormaliseQtc(std::string_view qtc);

// The "QTC:" line of the Cabrillo entry: frequency, mode, date, time, the receiving station,
// the group, the sending station and the QTC in 23 characters. ownCall sends a sent QTC and
// receives a received one.
std::string CabrilloQtcLine(const QtcLine& line, const NormalisedQtc& qtc, std::string_view ownCall,
                            std::string_view frequency, std::string_view mode);

}  // namespace orvane
