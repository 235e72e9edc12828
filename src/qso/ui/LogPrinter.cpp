/*
 * Prints the log book for a chosen period and set of operators. PrintLog asks for the period and
 * builds a PrintBook under a progress box. It prefers the printer of the settings if it is still
 * installed, and calls choosePrinter: by default a print dialog, or with no printer installed a
 * PDF save dialog. It then clamps the page range and paints. PaintBook draws each page in the
 * range: a heading with the own call, year and page number, then a framed grid of column titles
 * and lines, with column starts measured in the printer's font metrics.
 */
#include "qso/ui/LogPrinter.h"

#include <QFileDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/Clock.h"
#include "base/ExportFileName.h"
#include "base/Messages.h"
#include "base/PeriodSelection.h"
#include "base/Progress.h"
#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "base/ui/TSelYearForm.h"

namespace orvane {

namespace {
constexpr const char* kPrintTitle = "Log printing";
}  // namespace

LogPrinter::LogPrinter(Station& station, TSelYearForm& period, QWidget* parent)
    : station_(station), period_(period), parent_(parent) {
    // Both choosers are function members set here. defaultChoosePrinter calls through
    // choosePdfFile, so replacing that member also changes the PDF path.
    choosePrinter = [this](QPrinter& printer, int pageCount) { return defaultChoosePrinter(printer, pageCount); };
    choosePdfFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(parent_, QStringLiteral("Choose file name for the printed log"), proposed,
                                            QStringLiteral("PDF files (*.PDF *.pdf);;All files (*)"));
    };
}

bool LogPrinter::defaultChoosePrinter(QPrinter& printer, int pageCount) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer here: the log book goes to a PDF file, never over the program's own files.
        for (;;) {
            const QString chosen =
                choosePdfFile(QString::fromStdString(ProposedExportFile(station_.workingDirectory, "PDF", fileYear_)));
            if (chosen.isEmpty()) return false;
            // The PDF extension is forced before the check, so the check sees the path actually
            // written.
            const std::string path = ExportFileWithExtension(chosen.toStdString(), "PDF");
            if (IsProgramDataFile(path)) {
                station_.messages().warning(ProgramDataFileText(path));
                continue;
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            return true;
        }
    }
    QPrintDialog dialog(&printer, parent_);
    // The dialog offers and preselects the whole book, pages 1 to pageCount.
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return false;
    // A file chosen in the dialog is checked as well.
    if (!printer.outputFileName().isEmpty() && IsProgramDataFile(printer.outputFileName().toStdString())) {
        station_.messages().warning(ProgramDataFileText(printer.outputFileName().toStdString()));
        return false;
    }
    return true;
}

void LogPrinter::PrintLog() {
    PeriodRequest request;
    request.kind = PeriodKind::PeriodFirst;
    PeriodOpCont extra;
    extra.contestsOffered = false;
    if (!period_.SelectPeriodOpCont(request, extra)) return;
    // fileYear_ feeds the file name proposed by the PDF chooser.
    fileYear_ = ExportFileYear(request.end, station_.clock().now().date.year);
    PrintBook book;
    {
        // The progress box closes at the end of this block, before any printer dialog opens.
        ProgressShown shown(station_.progress(), kPrintTitle, "Reading the logs", false);
        station_.progress().busy(true);
        book = BuildPrintBook(station_.logs(), station_.fs(), InclusivePeriod(request.begin, request.end),
                              [filter = extra.operators](const QsoRecord& rec) {
                                  return filter.OperatorSelected(rec.op.view());
                              });
        station_.progress().busy(false);
    }
    // An empty period prints nothing and shows no message.
    if (book.pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Log"));
    // The printer of the settings (start-up or "&Printer") while it is still installed.
    const QString chosen = FromCoreText(station_.printer);
    if (!chosen.isEmpty() && !QPrinterInfo::printerInfo(chosen).isNull()) printer.setPrinterName(chosen);
    if (!choosePrinter(printer, book.pageCount())) return;
    // A page of 0 means no range was chosen. Non-positive or too-large ends become the book's
    // bounds, so 0..0 prints 1..pageCount.
    int from = printer.fromPage();
    int to = printer.toPage();
    if (from <= 0) from = 1;
    if (to <= 0 || to > book.pageCount()) to = book.pageCount();
    ProgressShown shown(station_.progress(), kPrintTitle, "Printing", false);
    station_.progress().busy(true);
    const bool ok = PaintBook(printer, book, from, to, station_.ownCall, &station_.progress());
    station_.progress().busy(false);
    if (!ok) station_.messages().error("Printing failed !");
    // A file is written without a sound: the user is told where it went.
    else if (!printer.outputFileName().isEmpty())
        station_.messages().information(PrintedToFileText(printer.outputFileName().toStdString(), to - from + 1));
}

bool LogPrinter::PaintBook(QPrinter& printer, const PrintBook& book, int from, int to, const std::string& ownCall,
                           Progress* progress) {
    QPainter p;
    // A painter that cannot start on the printer reports failure before any page is drawn.
    if (!p.begin(&printer)) return false;
    const QFont lineFont(QStringLiteral("Arial"), 8);
    QFont headFont(QStringLiteral("Arial"), 12);
    headFont.setBold(true);
    // Measured on the printer, never on the screen: the grid must fit the paper.
    const QFontMetricsF fm(lineFont, &printer);
    const QFontMetricsF hm(headFont, &printer);
    // Cell text is measured as Latin-1, the same way it is drawn.
    auto width = [&](std::string_view text) {
        return fm.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    };
    // The printable width in device pixels at the printer's resolution.
    const double pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const auto x = PrintColumnStarts(pageWidth, width);
    const double left = x[kColDate];
    const double right = x[kColRightEdge];
    const double line = fm.lineSpacing();
    // The width of an underscore is the unit of column gaps: half a space pads each cell.
    const double space = width("_");
    // The frame's pen: a third of the gap between two columns.
    QPen framePen(Qt::black, std::max(1.0, space / 3));
    p.setPen(framePen);

    bool first = true;
    for (const PrintPage& page : book.pages) {
        if (page.number < from || page.number > to) continue;
        // Percent of the range done; pages 3 to 7 at page 5 give 2 * 100 / 5 = 40. The result of
        // StepProgress is ignored.
        if (progress) (void)progress->StepProgress((page.number - from) * 100 / std::max(1, to - from + 1));
        // A new page is started between pages, never before the first.
        if (!first) printer.newPage();
        first = false;
        double y = hm.ascent();
        p.setFont(headFont);
        p.drawText(QPointF(left, y), FromCoreText(ownCall));
        const QString logTitle = QStringLiteral("LOG %1").arg(page.year);
        // Centred on the width of a four-digit sample year, so the title keeps one position
        // whatever the year.
        p.drawText(QPointF(pageWidth / 2 - hm.horizontalAdvance(QStringLiteral("LOG 2000")) / 2, y), logTitle);
        // Right-aligned on the width of a three-digit sample page number, so the heading does not
        // shift from page to page.
        p.drawText(QPointF(right - hm.horizontalAdvance(QStringLiteral("Page: 999")), y),
                   QStringLiteral("Page: %1").arg(page.number));
        y += hm.descent() + line / 2;
        // Top of the frame, where the vertical frame lines start.
        const double blockTop = y;
        p.drawLine(QPointF(left, y), QPointF(right, y));
        p.setFont(lineFont);
        y += line;
        const int titleColumns[] = {kColDate, kColTime, kColFrequency, kColMode, kColCall, kColSent, kColRcvd, kColNote,
                                    kColQslSent};
        for (std::size_t i = 0; i < kPrintTitles.size(); ++i) {
            const QString title = QString::fromLatin1(kPrintTitles[i].data(), static_cast<int>(kPrintTitles[i].size()));
            // "QSL" spans both mark columns and ends inside the frame.
            const double at = titleColumns[i] == kColQslSent ? right - space / 2 - fm.horizontalAdvance(title)
                                                             : x[titleColumns[i]] + space / 2;
            // Text is set on its baseline, one descent above the line's bottom.
            p.drawText(QPointF(at, y - fm.descent()), title);
        }
        y += fm.descent();
        p.drawLine(QPointF(left, y), QPointF(right, y));
        for (const PrintLine& l : page.lines) {
            y += line;
            const double base = y - fm.descent();
            // Columns run up to, but not including, the right-edge entry, which is only a
            // position.
            for (int c = kColDate; c < kColRightEdge; ++c) {
                QString text = FromCoreText(l.cells[static_cast<std::size_t>(c)]);
                if (text.isEmpty()) continue;
                double at = x[c] + space / 2;
                if (c == kColFrequency) {
                    // Right-aligned by measured width: digits of a proportional font do not line up by count.
                    at = x[kColMode] - space / 2 - fm.horizontalAdvance(text);
                } else if (c == kColNote) {
                    // The note may use the space up to the operator column, less one gap.
                    const double room = x[kColOperator] - x[kColNote] - space;
                    text = FromCoreText(ShortenToFit(l.cells[kColNote], room, width));
                }
                p.drawText(QPointF(at, base), text);
            }
        }
        y += fm.descent();
        p.drawLine(QPointF(left, y), QPointF(right, y));
        // The side frame lines join the top line at blockTop to the bottom line just drawn.
        p.drawLine(QPointF(left, blockTop), QPointF(left, y));
        p.drawLine(QPointF(right, blockTop), QPointF(right, y));
    }
    // The painter's end result decides whether printing is reported as failed.
    return p.end();
}

}  // namespace orvane
