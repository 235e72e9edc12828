// The printed log book: which QSOs, on which page, and the texts of each line. Pages hold 50
// QSOs and every yearly log starts on a new page. The book is built once and printed from,
// so the page count the print dialog offers is the count that is printed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "log/LogFileTable.h"
#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class LogFiles;

inline constexpr int kQsosPerPage = 50;

// Fixes the column grid, measured with the printing font; never printed.
inline constexpr std::string_view kPrintSample =
    "Feb_31_1200_4144000.0_RTTY_CCCCCCCCCCCCCC_599+20_599+20_NNNNNNNNNNN/QQQQQQQQQQQQQQQQQQ/RRRRRRRRR_S_R";

enum PrintColumn { kColDate, kColTime, kColFrequency, kColMode, kColCall, kColSent, kColRcvd, kColNote,
                   kColOperator, kColQslSent, kColQslRcvd, kColRightEdge, kPrintColumnCount };
// How many characters of the sample lie before each column (the right edge: all of it).
inline constexpr std::array<int, kPrintColumnCount> kColumnSampleChars = {0,  7,  12, 22, 27, 42,
                                                                           49, 56, 89, 97, 99, 100};
inline constexpr std::array<std::string_view, 9> kPrintTitles = {
    "Date", "UTC", "MHz/kHz", "Mode", "Call", "Sent", "Rcvd", "Name / QTH / Remarks", "QSL"};

// Column starts from a text-width measure of the printing font: the left margin is a fifteenth
// of the page; when the line would run over the page, the operator and QSL columns and the
// right edge move left by the excess.
std::array<double, kPrintColumnCount> PrintColumnStarts(double pageWidth,
                                                        const std::function<double(std::string_view)>& width);

struct PrintLine {
    std::array<std::string, kColRightEdge> cells;  // texts by column, the right edge excepted
};

// "via DL1ABC ok CBA 5$ EU-005 JO62QM HANS BERLIN remarks"
std::string PrintNote(const QsoRecord& rec);
PrintLine PrintLineOf(const QsoRecord& rec);
// Cuts the text from its end until it fits the width.
std::string ShortenToFit(std::string text, double maxWidth, const std::function<double(std::string_view)>& width);

struct PrintPage {
    int number = 0;  // 1-based
    int year = 0;    // of the file the page belongs to
    std::vector<PrintLine> lines;
    bool lastOfFile = false;
};

struct PrintBook {
    std::vector<PrintPage> pages;
    long qsos = 0;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// The yearly logs that meet the period, oldest first, each in record order without deleted
// records; of those the QSOs of the period that the operator filter passes.
PrintBook BuildPrintBook(LogFiles& logs, FileSystem& fs, const Period& period,
                         const std::function<bool(const QsoRecord&)>& operatorSelected);

// Where a book printed to a file went: "Log printed to file /home/op/LOG_2026.PDF (3 pages)."
std::string PrintedToFileText(const std::string& path, int pages);

}  // namespace orvane
