// A contest entry in Cabrillo form (versions 2.0 and 3.0) read back: the header tags, the QSO
// lines split into frequency, mode, date, time, the two calls with their exchanges and the
// transmitter, and the QTC lines counted. X-QSO lines are left out, as the sponsors do.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

struct CabrilloQso {
    int line = 0;                    // 1-based line of the file
    std::string frequency;           // as written: kHz, or a band ("50", "144", "2G")
    int band = kUnknownBand;         // record band
    std::int64_t frequencyHz = 0;    // 0 when only the band is written
    int mode = 0;                    // record mode
    QsoDate date;
    QsoTime time;
    std::string sentCall, rcvdCall;
    std::vector<std::string> sent, rcvd;  // the exchange tokens, the report included
    int transmitter = -1;                 // the last column of multi-transmitter logs; -1 none
};

struct CabrilloLog {
    std::string version;  // "2.0", "3.0"
    // Tag to value; a tag given on several lines ("OPERATORS:", "ADDRESS:") has its values
    // joined by a blank.
    std::map<std::string, std::string> header;
    std::vector<CabrilloQso> qsos;
    int xQsos = 0;
    int qtcLines = 0;
    std::vector<std::string> qtcValues;  // what follows "QTC:", in file order

    std::string tag(std::string_view name) const;
};

struct CabrilloRead {
    std::optional<CabrilloLog> log;
    std::string error;  // "Line 12: ..." when the log cannot be read
};

// Reads the text of a Cabrillo file. A file without "START-OF-LOG:" or with a QSO line that
// does not read (frequency, mode, date, time, calls) is refused with the line named.
CabrilloRead ReadCabrillo(std::string_view text);

// A "QTC:" line: when and where it was passed, the receiving station, the group ("1/10"), the
// sending station and the QTC itself (time, call and number, joined by one blank).
struct CabrilloQtc {
    int band = kUnknownBand;
    int mode = 0;
    QsoDate date;
    QsoTime time;
    std::string receiver, group, sender, qtc;
};
// What follows "QTC:" read; the error text when it does not read.
std::string ReadCabrilloQtc(std::string_view value, CabrilloQtc& qtc);

// The exchange of one side as the record keeps it: the report (a first token of 2 or 3 digits
// when more tokens follow) and the rest joined by blanks.
void SplitExchange(const std::vector<std::string>& tokens, std::string& report, std::string& exchange);

// The record of a QSO line: call, date, time, band, mode, frequency, reports, exchanges and
// transmitter.
QsoRecord CabrilloRecord(const CabrilloQso& qso);

}  // namespace orvane
