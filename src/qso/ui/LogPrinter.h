// "&Print Log": period and operators, then the printer (the one of the settings proposed, or a
// PDF file where no printer is installed) with its page range, then the pages of the log book.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "qso/LogPrint.h"

class QPrinter;
class QWidget;

namespace orvane {

class Progress;

class Station;
class TSelYearForm;

class LogPrinter {
public:
    LogPrinter(Station& station, TSelYearForm& period, QWidget* parent);

    void PrintLog();

    // Sets up the printer for a book of pageCount pages (the page range included); false when
    // cancelled. By default the print dialog, or a PDF file name where no printer exists.
    std::function<bool(QPrinter& printer, int pageCount)> choosePrinter;
    // The PDF file where no printer exists; empty when cancelled.
    std::function<QString(const QString& proposed)> choosePdfFile;

    // Prints pages from..to (1-based, inclusive) of the book; false when the printer failed.
    // With a progress window, its gauge follows the pages.
    static bool PaintBook(QPrinter& printer, const PrintBook& book, int from, int to, const std::string& ownCall,
                          Progress* progress = nullptr);

private:
    bool defaultChoosePrinter(QPrinter& printer, int pageCount);

    Station& station_;
    TSelYearForm& period_;
    QWidget* parent_;
    int fileYear_ = 0;  // of the chosen period, for the proposed file name
};

}  // namespace orvane
