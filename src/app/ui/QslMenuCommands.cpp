/*
 * Carries out the QSL menu, the countries views and the QSL layout designer for the main window.
 * The constructor builds one QSL session that holds the print list and creates the receive and
 * worked-countries windows. It also binds the menu entries to the methods here and fills the
 * forms' callbacks, so that their print, layout and export buttons come back to these methods. The
 * print paths fill the session's print list and reach printCards, which loads the stored layout,
 * chooses a printer or a PDF file and runs the job; the list is emptied after each job that ran
 * and again when a print window closes.
 */
#include "app/ui/QslMenuCommands.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cmath>

#include "app/QslLayoutSettings.h"
#include "app/Station.h"
#include "base/ExportFileName.h"
#include "app/ui/MainMenu.h"
#include "base/ui/QtMessages.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "qsl/PrintListAdif.h"
#include "qsl/PrintStart.h"
#include "qsl/QslPrintJob.h"
#include "qsl/QslSession.h"
#include "qsl/ui/QslCardPainter.h"
#include "app/SettingsFile.h"
#include "qsl/ui/AllQuestionBox.h"
#include "qsl/ui/TLotwImportForm.h"
#include "qsl/ui/TQslLayoutForm.h"
#include "qsl/ui/TQslPrintForm.h"
#include "qsl/ui/TQslReceiveForm.h"
#include "qsl/ui/TWorkedCountriesForm.h"
#include "qso/ui/TCountryPanel.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {

namespace {

// Gives the CQ and ITU zones of a call from the loaded country tables; it gives nothing when the
// tables are absent or not loaded, or when the call resolves neither plainly nor as a portable
// call.
std::optional<CallZones> ZonesOf(const std::shared_ptr<CountryData>& country, const std::string& call) {
    if (!country || !country->loaded()) return std::nullopt;
    CountryResult r;
    ResolveCall(*country->tables(), call, {}, r, 0);
    if (r.status != kResolved && r.status != kResolvedPortable) return std::nullopt;
    return CallZones{r.cqZones, r.ituZones};
}

}  // namespace

QslMenuCommands::QslMenuCommands(Station& station, MainMenu& menu, TWorkedForm& workedAlso, TCountryPanel& panel,
                                 QWidget* mainWindow)
    : QObject(mainWindow), station_(station), panel_(panel), mainWindow_(mainWindow) {
    PrintListServices services;
    // Gives an empty prefix when the country data is missing or the call does not resolve. The
    // station's pointer is read at each call, so tables loaded later are used.
    services.prefixOfCall = [&station](const std::string& call) {
        std::shared_ptr<CountryData> country = station.countryData;
        if (!country || !country->loaded()) return std::string();
        CountryResult r;
        ResolveCall(*country->tables(), call, {}, r, 0);
        return r.status == kResolved || r.status == kResolvedPortable ? r.prefix : std::string();
    };
    session_ = std::make_unique<QslSession>(QslSession{PrintList(services)});
    receive_ = new TQslReceiveForm(station, *session_, mainWindow);
    // Asks from within the receive window, with a no-to-all choice when the caller wants one.
    receive_->askSendAgain = [this](const std::string& question, bool withNoToAll) {
        return AskAllBox(receive_, question, withNoToAll);
    };
    countries_ = new TWorkedCountriesForm(station, mainWindow);
    countries_->showQsos = [&workedAlso](const std::string& title, std::vector<std::string> lines,
                                         std::vector<std::pair<int, int>> places) {
        // An empty list hides the window.
        workedAlso.setList(title, std::move(lines), std::move(places));
        if (workedAlso.lines().empty()) return;
        workedAlso.show();
        workedAlso.raise();
    };
    menu.bind(QStringLiteral("QSLReceivedClick"), [this] { receive(); });
    menu.bind(QStringLiteral("LOTWImportClick"), [this] { lotwImport(); });
    // The session flag holds the state; the checkable entry only mirrors it after each toggle.
    menu.bind(QStringLiteral("QSLOnlyCurrentOperatorClick"), [this, &menu] {
        session_->onlyCurrentOperator = !session_->onlyCurrentOperator;
        if (QAction* a = menu.action(QStringLiteral("QSLOnlyCurrentOperatorClick"))) a->setChecked(session_->onlyCurrentOperator);
    });
    menu.bind(QStringLiteral("QSLRepeatPrintClick"), [this] { repeatPrint(); });
    menu.bind(QStringLiteral("QSLPrintClick"), [this] { printSelection(); });
    menu.bind(QStringLiteral("QSLImportPrintListClick"), [this] { importPrintList(); });
    // The receive window's list prints from the chosen start label, not as a repeat.
    receive_->print = [this](int column, int row) { printCards(session_->printList.entries(), false, column, row); };
    // After the designer closes, the window's grid follows the stored layout. For example, labels
    // on with 3 per row and 8 per column gives 3 x 8, and labels off gives 1 x 1.
    receive_->showLayout = [this] {
        designLayout();
        const QslLayout layout = LoadQslLayout(station_);
        receive_->setLabelGrid(layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1, layout.qsosPerCard);
    };
    receive_->exportList = [this] { exportPrintList(); };
    choosePrinter = [this](QPrinter& printer) {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            // No printer here: the cards go to a PDF file, never over the program's own files.
            const QString file = QFileDialog::getSaveFileName(
                mainWindow_, QStringLiteral("Choose file name for the QSL cards"),
                QString::fromStdString(station_.workingDirectory + "QSL.PDF"), QStringLiteral("PDF files (*.PDF *.pdf)"));
            // A cancelled dialog, or a file of the program's own data, refuses the choice, so
            // nothing is printed.
            if (file.isEmpty() || IsProgramDataFile(ToCoreText(file))) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
        // Where printers exist, the system print dialog decides, and cancelling it refuses the
        // choice.
        QPrintDialog dialog(&printer, mainWindow_);
        return dialog.exec() == QDialog::Accepted;
    };
    menu.bind(QStringLiteral("QSLLayoutClick"), [this] { designLayout(); });
    menu.bind(QStringLiteral("CountriesWorkedClick"), [this] { countries(false); });
    menu.bind(QStringLiteral("CountriesAllClick"), [this] { countries(true); });
}

QslMenuCommands::~QslMenuCommands() = default;

void QslMenuCommands::receive() {
    const QslLayout layout = LoadQslLayout(station_);
    receive_->Open(layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1, layout.qsosPerCard);
    receive_->exec();
}

void QslMenuCommands::lotwImport() {
    // The report folder: "IMPORT" of the data directory, else "LOTW", else the directory.
    std::string start = station_.workingDirectory;
    // IMPORT is tried before LOTW, and a name found there counts only if it is a directory.
    for (const char* folder : {"IMPORT", "LOTW"}) {
        const std::string found = FindNoCase(station_.fs(), station_.workingDirectory, folder);
        if (!found.empty() && station_.fs().info(JoinPath(station_.workingDirectory, found)).isDirectory) {
            start = JoinPath(station_.workingDirectory, found);
            break;
        }
    }
    const QString file = QFileDialog::getOpenFileName(mainWindow_, QStringLiteral("Select LOTW report file"),
                                                      QString::fromStdString(start),
                                                      QStringLiteral("ADIF files (*.adi *.ADI *.adif);;All files (*)"));
    if (file.isEmpty()) return;
    // The zone lookup holds its own reference to the country data, so the data stays alive for the
    // form even if the station's pointer is replaced.
    std::shared_ptr<CountryData> country = station_.countryData;
    TLotwImportForm form({station_.logs(), station_.fs(), station_.worked(), station_.messages(),
                          [this](const std::string& question, bool withNoToAll) {
                              return AskAllBox(mainWindow_, question, withNoToAll);
                          },
                          [country](const std::string& call) { return ZonesOf(country, call); }},
                         mainWindow_);
    form.Load(ToCoreText(file));
    form.exec();
}

bool QslMenuCommands::printCards(const std::vector<PrintEntry>& entries, bool repeat, int startColumn, int startRow) {
    // An empty list runs no job and returns false, so callers keep their last-print date.
    if (entries.empty()) return false;
    const QslLayout layout = LoadQslLayout(station_);
    PrintJobServices services{station_.logs(), station_.fs(), station_.clock(), station_.workingDirectory,
                              &station_.progress()};
    PrintJobOptions options;
    options.repeat = repeat;
    options.startColumn = startColumn;
    options.startRow = startRow;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("QSL"));
    PrinterCanvas::Prepare(printer, layout);
    // The printer of the settings when it exists, else the system's default; where no printer
    // exists at all the cards go to a PDF file, chosen when the job starts.
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(station_.printer));
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    bool haveTarget = !info.isNull();
    if (haveTarget) printer.setPrinterName(info.printerName());
    // The target named in the start question is the printer's name, or "PDF file" when no printer
    // was found.
    std::string target = haveTarget ? ToCoreText(info.printerName()) : std::string("PDF file");
    // Lets the start question pick another target. On success the target counts as found and is
    // named by the PDF file when one was chosen, else by the printer.
    auto choose = [&](std::string& name) {
        if (!choosePrinter(printer)) return false;
        haveTarget = true;
        name = ToCoreText(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
        return true;
    };
    // Abort ends without a job. Print with no target yet asks for one first and stops if refused.
    // KeepForRepeat runs the job with no canvas, so nothing is drawn.
    const PrintStart start = AskPrintStart(station_.messages(), target, choose);
    if (start == PrintStart::Abort) return false;
    if (start == PrintStart::Print && !haveTarget && !choose(target)) return false;
    PrintJobResult result;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (start == PrintStart::KeepForRepeat) {
        result = RunPrintJob(services, entries, layout, options, nullptr);
    } else {
        // The dialog may have changed the resolution: the layout counts 300 dpi pixels.
        printer.setResolution(kCardDpi);
        PrinterCanvas canvas(printer, layout, station_.workingDirectory);
        result = RunPrintJob(services, entries, layout, options, &canvas);
        // The job fails when the canvas cannot finish or the job reports an output failure.
        const bool failed = !canvas.finish() || result.outputFailed;
        // The wait cursor is lifted while a message box shows and set again afterwards, so the
        // single restore below stays paired with it.
        QGuiApplication::restoreOverrideCursor();
        if (failed) station_.messages().error("Printing failed !");
        else if (!printer.outputFileName().isEmpty())
            station_.messages().information(std::to_string(result.cards) + " QSL cards printed to " +
                                            ToCoreText(printer.outputFileName()) + ".");
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QGuiApplication::restoreOverrideCursor();
    // Counts the entries whose QSO was not found; for example 2 gives "2 QSOs of the list were not
    // found in the log."
    if (result.skipped > 0)
        station_.messages().warning(std::to_string(result.skipped) + " QSOs of the list were not found in the log.");
    // Reached by every job that ran, including KeepForRepeat, so the list never carries over to
    // the next job.
    session_->printList.clear();
    return true;
}

void QslMenuCommands::printSelection() {
    QslLayout layout = LoadQslLayout(station_);
    TQslPrintForm form(station_, *session_, mainWindow_);
    form.Open(layout.lastPrint, layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1,
              layout.qsosPerCard);
    // The layout and the form are captured by reference; both live until exec returns. On success
    // lastPrint becomes the form's end date rounded down, so 45123.7 gives 45123, and the layout
    // is stored.
    form.print = [&](int column, int row) {
        const std::vector<PrintEntry> entries = session_->printList.entries();
        if (!printCards(entries, false, column, row)) return false;
        layout.lastPrint = std::floor(form.endDate());
        StoreQslLayout(station_, layout);
        return true;
    };
    form.exportList = [this] { exportPrintList(); };
    connectPrintForm(form);
    form.exec();
    // Empties the list when the window closes, whether or not anything was printed.
    session_->printList.clear();
}

void QslMenuCommands::connectPrintForm(TQslPrintForm& form) {
    form.showCountries = [this] { countries(false); };
    // The form is captured by reference; callers keep it alive through exec.
    form.showLayout = [this, &form] {
        designLayout();
        const QslLayout layout = LoadQslLayout(station_);
        form.setLabelGrid(layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1, layout.qsosPerCard);
    };
}

void QslMenuCommands::importPrintList() {
    const QString file = QFileDialog::getOpenFileName(mainWindow_, QStringLiteral("Import ADIF print list"),
                                                      QString::fromStdString(station_.workingDirectory),
                                                      QStringLiteral("ADIF files (*.adi *.ADI);;All files (*)"));
    if (file.isEmpty()) return;
    const QslLayout layout = LoadQslLayout(station_);
    // Empties the list first, so it holds only the QSOs of the imported file.
    session_->printList.clear();
    PrintJobServices services{station_.logs(), station_.fs(), station_.clock(), station_.workingDirectory};
    const PrintListImportResult r = ImportPrintListAdif(services, station_.worked(), ToCoreText(file), session_->printList);
    if (!r.opened) {
        station_.messages().error("Open of ADIF file failed !");
        return;
    }
    // A non-empty message from the import is shown before the window opens.
    if (!r.message.empty()) station_.messages().information(r.message);
    TQslPrintForm form(station_, *session_, mainWindow_);
    form.OpenFilled(layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1, layout.qsosPerCard);
    // Prints from the chosen start label, not as a repeat.
    form.print = [this](int column, int row) {
        const std::vector<PrintEntry> entries = session_->printList.entries();
        return printCards(entries, false, column, row);
    };
    form.exportList = [this] { exportPrintList(); };
    connectPrintForm(form);
    form.exec();
    session_->printList.clear();
}

void QslMenuCommands::exportPrintList() {
    QString file = QFileDialog::getSaveFileName(mainWindow_, QStringLiteral("Choose file name for export of ADIF QSL List"),
                                                QString::fromStdString(station_.workingDirectory + "QSL_PRT.ADI"),
                                                QStringLiteral("ADIF files (*.ADI *.adi);;All files (*)"));
    if (file.isEmpty()) return;
    std::string path = ToCoreText(file);
    // A name without an extension gets ".ADI". The search for a dot starts after the last slash,
    // so "/logs/v1.2/QSL" becomes "/logs/v1.2/QSL.ADI", while "QSL.adi" stays as it is.
    if (path.find('.', path.find_last_of('/') + 1) == std::string::npos) path += ".ADI";
    // A file of the program's own data is never written; the user gets a warning instead.
    if (IsProgramDataFile(path)) {
        station_.messages().warning(ProgramDataFileText(path));
        return;
    }
    // Asked once for the whole export; a No exports without marking the QSOs sent.
    const bool markSent = station_.messages().ask(MessageKind::Confirmation, "Log \"QSL sent\" for all exported QSOs ?",
                                                  Buttons::YesNo) == Answer::Yes;
    PrintJobServices services{station_.logs(), station_.fs(), station_.clock(), station_.workingDirectory};
    const PrintListAdifResult r = ExportPrintListAdif(services, session_->printList.entries(), path, markSent);
    if (r.ok) station_.messages().information(r.message);
    else station_.messages().error(r.message);
}

void QslMenuCommands::repeatPrint() {
    // Reads the entries stored by the last job; when none are stored there is nothing to repeat.
    const std::vector<PrintEntry> entries = ReadLastPrint(station_.fs(), station_.workingDirectory);
    if (entries.empty()) {
        station_.messages().information("No print job stored.");
        return;
    }
    // The cards of the last job in the print window, as they were (neither sorted nor
    // filtered), to be printed from the chosen start label.
    session_->printList.clear();
    // Fills the list in stored order; the append results are ignored.
    for (const PrintEntry& e : entries) (void)session_->printList.append(e);
    const QslLayout layout = LoadQslLayout(station_);
    TQslPrintForm form(station_, *session_, mainWindow_);
    form.OpenFilled(layout.labels ? layout.perRow : 1, layout.labels ? layout.perColumn : 1, layout.qsosPerCard);
    form.print = [this](int column, int row) {
        const std::vector<PrintEntry> list = session_->printList.entries();
        // The repeat flag makes printCards treat these entries as those of the last job.
        return printCards(list, true, column, row);
    };
    form.exportList = [this] { exportPrintList(); };
    connectPrintForm(form);
    form.exec();
    session_->printList.clear();
}

void QslMenuCommands::designLayout() {
    TQslLayoutForm form(station_.workingDirectory, mainWindow_);
    form.setQslLayout(LoadQslLayout(station_));
    form.testPrint = [this](const QslLayout& layout, const CardData& card) {
        // The test print asks first, then chooses its target through choosePrinter like a real
        // job, and resets the resolution to the card dpi before drawing.
        if (station_.messages().ask(MessageKind::Confirmation, "Start print to '" + station_.printer + "' ?",
                                    Buttons::YesNo) != Answer::Yes)
            return;
        QPrinter printer(QPrinter::HighResolution);
        PrinterCanvas::Prepare(printer, layout);
        if (!choosePrinter(printer)) return;
        printer.setResolution(kCardDpi);
        PrinterCanvas canvas(printer, layout, station_.workingDirectory);
        if (!canvas.drawCard(card, LabelOfCard(layout, 1, 1, 0)) || !canvas.finish())
            station_.messages().error("Printing failed !");
    };
    form.printerPaperMm = [this] {
        // The paper the cards are printed on: the station's printer, else the default one (a
        // PDF file takes the default page size).
        QPrinter printer(QPrinter::HighResolution);
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(station_.printer));
        if (!info.isNull()) printer.setPrinterName(info.printerName());
        const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
        // Rounds to whole millimetres, so 209.9 by 297.0 gives 210 x 297.
        return std::pair<int, int>{static_cast<int>(std::lround(mm.width())), static_cast<int>(std::lround(mm.height()))};
    };
    // Copies setPrinter as it is now, so it has to be set before the designer opens.
    form.setPrinter = setPrinter;
    // A cancelled designer discards its changes; only an accepted one stores the layout and saves
    // the settings.
    if (form.exec() != QDialog::Accepted) return;
    StoreQslLayout(station_, form.layout());
    (void)SaveSettings(station_);
}

// Shows all countries or only the worked ones, for the VHF or HF view the country panel is set to.
void QslMenuCommands::countries(bool all) { countries_->Open(all, panel_.view().vhf); }

}  // namespace orvane
