// QSOs from any fixed-column text: a mask of letters laid over each line says which field each
// column belongs to (B band in metres, H frequency, O mode, D M Y date, h m time, C call, S R
// reports, N name, Q QTH, e remarks, d district, L locator, x X P QSL marks). The lines of one
// year, or of every year, go into the yearly logs; the lines not taken stay for correction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/AdifImport.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::string_view kDefaultImportMask =
    "MMDD hhmm      CCCCCCCCCCCCCCC HHH OOOO SSSSSS RRRRRR NNNNNNNNNNNN QQQQQQQQQQQQQQQQQQQQQQ eeeeeeeeeeeeeeeeeeeeee";
inline constexpr std::size_t kImportMaskLength = 240;
// Lines the import window keeps at most.
inline constexpr std::size_t kMaxKeptLines = 99999;

enum class MaskLine {
    Taken,      // the record is filled
    OtherYear,  // a good line of another year than the one asked for
    Rejected,   // a field the QSO needs is missing or wrong
};

// One line read with the mask; year: only lines of that year are taken (a line without a year
// takes it); without it a line needs its own year.
MaskLine ReadMaskedLine(std::string_view line, std::string_view mask, std::optional<int> year, QsoRecord& out);
// The frequency in hertz of a mask's H text: MHz with kHz after "." or "," ("14.025", "0.475"),
// kHz ("14025", "14025.5"), or whole MHz below 1800 ("7", "1296"); nullopt when not readable.
std::optional<std::int64_t> MaskFrequency(std::string_view text);
// The years of the lines in order of their first line, at most 100.
std::vector<int> YearsOfLines(const std::vector<std::string>& lines, std::string_view mask);

struct MaskImportResult {
    long imported = 0;
    long uncertain = 0;
    bool failed = false;   // a log write failed: the run stopped there
    bool tooBig = false;   // more lines than the window keeps
    std::string message;   // the final box of the window
};

// Imports the lines of one year into "LOG_" + year + ".ORV": taken lines that are not logged
// yet are appended (country resolved, operator written when given), already logged ones are
// dropped, the others stay in lines (so do the QSOs a failed write did not store). The year's log
// is sorted when it took QSOs. With more lines to keep than the window holds nothing is done.
MaskImportResult ImportMaskedYear(AdifImportServices s, std::vector<std::string>& lines, std::string_view mask, int year,
                                  const std::string& operatorName);
// The final box: count + " lines imported." and what to check.
std::string MaskImportMessage(long imported, long uncertain);

}  // namespace orvane
