/*
 * Lays out the printed log. PrintColumnStarts places the columns from the widths of a sample text.
 * PrintLineOf turns a QSO into column cells, with PrintNote gathering the extras. BuildPrintBook
 * walks the LOG_ files in the period in year order, keeps QSOs by period and operator, and cuts
 * them into pages of kQsosPerPage. Page numbers run on across files, but each file starts on a
 * fresh page. ShortenToFit trims a text to a printable width.
 */
#include "qso/LogPrint.h"

#include <algorithm>
#include <cstdio>

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Cuts or pads to exactly n characters, so RST "59" with n 3 becomes "59 " and whatever follows
// starts in a fixed place.
std::string Fixed(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

std::string_view MonthAbbreviation(int month) {
    static constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view("???");
}

// Only a name that upper-cases to "LOG_" and four digits has a year, so "log_0042..." gives 42.
// Any other name gives -1 and is left out of the print.
int YearOfLogName(const std::string& name) {
    const std::string upper = UpperName(name);
    if (upper.rfind("LOG_", 0) != 0 || upper.size() < 8) return -1;
    int year = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        if (upper[i] < '0' || upper[i] > '9') return -1;
        year = year * 10 + (upper[i] - '0');
    }
    return year;
}

}  // namespace

// Each column starts one fifteenth of the page in, plus the width of the first
// kColumnSampleChars[c] sample characters. The static_assert ties the right edge to the sample's
// full length. If the right edge plus half an underscore passes the page width, the columns from
// the operator column on shift left by the excess, while the earlier columns stay put.
std::array<double, kPrintColumnCount> PrintColumnStarts(double pageWidth,
                                                        const std::function<double(std::string_view)>& width) {
    std::array<double, kPrintColumnCount> x{};
    const double left = pageWidth / 15;
    static_assert(static_cast<std::size_t>(kColumnSampleChars[kColRightEdge]) == kPrintSample.size());
    for (int c = 0; c < kPrintColumnCount; ++c)
        x[c] = left + width(kPrintSample.substr(0, static_cast<std::size_t>(kColumnSampleChars[c])));
    const double excess = x[kColRightEdge] + width("_") / 2 - pageWidth;
    if (excess > 0)
        for (int c = kColOperator; c <= kColRightEdge; ++c) x[c] -= excess;
    return x;
}

// Each part is appended and the whole note re-trimmed, so empty fields leave no stray blanks. For
// example, a manager X with ok set and only a name Y gives "via X ok Y".
std::string PrintNote(const QsoRecord& rec) {
    std::string note;
    auto add = [&](std::string_view part) { note = std::string(TrimBlanks(note + std::string(part))); };
    if (std::string manager(TrimBlanks(rec.manager.view())); !manager.empty())
        add("via " + manager + (rec.ok ? " ok" : ""));
    if (rec.cba) add(" CBA");
    add(" " + std::string(rec.cash.view()));
    // The IOTA reference appears only for a number of 1 or more, and only when IotaText gives a
    // text.
    if (rec.iotaNumber >= 1) {
        IotaRef ref{rec.iotaNumber, rec.iotaContinent};
        std::string text = IotaText(ref);
        if (!text.empty()) add(" " + text);
    }
    if (!TrimBlanks(rec.locator.view()).empty()) add(" " + std::string(rec.locator.view()));
    add(" " + std::string(rec.name.view()));
    add(" " + std::string(rec.qth.view()));
    add(" " + std::string(rec.remarks.view()));
    return note;
}

PrintLine PrintLineOf(const QsoRecord& rec) {
    PrintLine line;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d", std::string(MonthAbbreviation(rec.date.month)).c_str(), rec.date.day);
    line.cells[kColDate] = buf;
    std::snprintf(buf, sizeof buf, "%02d%02d", rec.utc1.hour, rec.utc1.minute);
    line.cells[kColTime] = buf;
    // Above the band's lower edge the kilohertz with one decimal, else the band label.
    if (rec.frequencyHz > BandLowerEdgeHz(rec.band)) {
        std::snprintf(buf, sizeof buf, "%lld.%lld", static_cast<long long>(rec.frequencyHz / 1000),
                      static_cast<long long>(rec.frequencyHz % 1000 / 100));
        line.cells[kColFrequency] = buf;
    } else {
        line.cells[kColFrequency] = std::string(TrimmedBandLabel(rec.band));
    }
    line.cells[kColMode] = std::string(TrimBlanks(ModeText(rec.mode, rec.remarks.view())));
    line.cells[kColCall] = std::string(rec.callSign.view());
    // The RST is padded to three characters, then at most three characters of the number follow:
    // "599" and "001" give "599001".
    line.cells[kColSent] = Fixed(rec.sentRst.view(), 3) + std::string(rec.sentNr.view().substr(0, 3));
    line.cells[kColRcvd] = Fixed(rec.rcvdRst.view(), 3) + std::string(rec.rcvdNr.view().substr(0, 3));
    line.cells[kColNote] = PrintNote(rec);
    line.cells[kColOperator] = std::string(TrimBlanks(rec.op.view()));
    // A received card (R) takes precedence over LOTW (L) in the received column.
    if (rec.qslFlags & qsl::kSent) line.cells[kColQslSent] = "S";
    if (rec.qslFlags & qsl::kReceived) line.cells[kColQslRcvd] = "R";
    else if (rec.qslFlags & qsl::kLotw) line.cells[kColQslRcvd] = "L";
    return line;
}

// Drops characters from the end one at a time until the measured width fits; the result may be
// empty.
std::string ShortenToFit(std::string text, double maxWidth, const std::function<double(std::string_view)>& width) {
    while (!text.empty() && width(text) > maxWidth) text.pop_back();
    return text;
}

PrintBook BuildPrintBook(LogFiles& logs, FileSystem& fs, const Period& period,
                         const std::function<bool(const QsoRecord&)>& operatorSelected) {
    PrintBook book;
    std::vector<std::pair<int, int>> files;  // year, table index
    const LogFileTable& table = logs.table();
    for (int i = 1; i <= table.count(); ++i) {
        const int year = YearOfLogName(table.at(i).name);
        if (year >= 0 && logs.FileInPeriod(i, period)) files.emplace_back(year, i);
    }
    std::sort(files.begin(), files.end());
    // Counts selected QSOs across files so page numbers continue. The page is
    // (running-1)/kQsosPerPage+1, so with 50 per page QSO 51 opens page 2, and each new page
    // carries the current file's year.
    long running = 0;
    // Plain names, not a structured binding: the lambda below captures the year.
    for (const auto& file : files) {
        const int year = file.first;
        const int index = file.second;
        const std::string name = table.at(index).name;
        std::string error;
        bool any = false;
        logs.ForEachQso(index, ResolveNoCase(fs, logs.dataDirectory(), name), error,
                        [&](const QsoRecord& rec, int, int) {
                            if (!QsoInPeriod(QsoDateTime(rec), period)) return;
                            if (operatorSelected && !operatorSelected(rec)) return;
                            ++running;
                            const int page = static_cast<int>((running - 1) / kQsosPerPage + 1);
                            if (book.pages.empty() || book.pages.back().number != page)
                                book.pages.push_back({page, year, {}, false});
                            book.pages.back().lines.push_back(PrintLineOf(rec));
                            ++book.qsos;
                            any = true;
                        },
                        false);
        // A file with no selected QSO adds no page and leaves running unchanged.
        if (!any) continue;
        // Flags the file's last page. With 50 per page, the rounding below moves running from 73
        // to 100, while 100 stays 100.
        book.pages.back().lastOfFile = true;
        // The next file starts on a new page; a full page stays as it is.
        running = (running + kQsosPerPage - 1) / kQsosPerPage * kQsosPerPage;
    }
    return book;
}

// Uses "page" only for exactly one page, and "pages" for any other count, including 0.
std::string PrintedToFileText(const std::string& path, int pages) {
    return "Log printed to file " + path + " (" + std::to_string(pages) + (pages == 1 ? " page)." : " pages).");
}

}  // namespace orvane
