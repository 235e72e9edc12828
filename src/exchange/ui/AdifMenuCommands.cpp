/*
 * Runs the log's ADIF, text and CSV exports and its ADIF, text and additional-data imports from
 * the menu. Each export first calls chooseExport, which shows the period and operator dialog and
 * then a file chooser that is repeated while the file is one of the program's own data files. It
 * then calls runExport, which does the work under the progress window and ends with an information
 * or error box. Each import returns early while the loader is still reading logs, asks for a file
 * and, if an operator name is set, whether to write it into the QSOs. It then hands off to
 * ImportAdif or to an import dialog. During ImportAdif this object is the AdifImportUi that
 * answers inputError, progress and indexed.
 */
#include "exchange/ui/AdifMenuCommands.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/StationServices.h"
#include "base/Clock.h"
#include "base/ExportFileName.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "base/ui/TSelYearForm.h"
#include "country/CountryData.h"
#include "exchange/CountryLookups.h"
#include "app/TFileLoad.h"
#include "exchange/AdifExport.h"
#include "exchange/TextExport.h"
#include "exchange/ui/TAddDataForm.h"
#include "exchange/ui/TAsciiImportForm.h"
#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Title and first line of the progress window shown while the ADIF export runs.
constexpr std::string_view kExportTitle = "ADIF export";
constexpr std::string_view kExportText = "Writing ADIF file. Please wait ...";

}  // namespace

AdifMenuCommands::AdifMenuCommands(Station& station, TSelYearForm& period, QWidget* parent)
    : station_(station), period_(period), parent_(parent) {
    // DontConfirmOverwrite means the dialog asks nothing about an existing file. The only check on
    // the chosen path in this code is the program-data test in chooseExport.
    chooseExportFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(parent_, FromCoreText(kExportDialogTitle), proposed,
                                            QStringLiteral("ADIF files (*.ADI *.adi);;All files (*)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    chooseImportFile = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(parent_, QStringLiteral("Choose ADIF file for import"), dir,
                                            QStringLiteral("ADIF files (*.ADI *.adi *.ADIF *.adif);;All files (*)"));
    };
    chooseTextExportFile = [this](const QString& proposed, TextForm form) {
        const QString filter = form == TextForm::Csv ? QStringLiteral("CSV files (*.CSV *.csv);;All files (*)")
                                                     : QStringLiteral("Text files (*.TXT *.txt);;All files (*)");
        return QFileDialog::getSaveFileName(parent_, FromCoreText(kExportDialogTitle), proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    chooseTextImportFile = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(parent_, QStringLiteral("Choose text file for import"), dir,
                                            QStringLiteral("Text files (*.TXT *.txt);;All files (*)"));
    };
    chooseAddDataFile = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(parent_, QStringLiteral("Import add. data"), dir,
                                            QStringLiteral("Text files (*.TXT *.txt);;All files (*)"));
    };
    // Yes maps to Skip and Yes to All maps to SkipAll. Abort, Escape or closing the box leaves
    // clickedButton as neither of those two, so each of them maps to Abort.
    askInputError = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Orvane"), question, QMessageBox::NoButton, parent_);
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::Abort);
        QPushButton* all = box.addButton(QMessageBox::YesToAll);
        box.setDefaultButton(yes);
        box.exec();
        if (box.clickedButton() == yes) return AdifErrorAnswer::Skip;
        if (box.clickedButton() == all) return AdifErrorAnswer::SkipAll;
        return AdifErrorAnswer::Abort;
    };
}

// Returns false if the period dialog is cancelled or the chooser gives an empty answer, and then
// selection and path must not be used. The proposed name is built from the working directory, the
// extension and a year taken from the period's end or, failing that, from today's year.
bool AdifMenuCommands::chooseExport(std::string_view extension,
                                    const std::function<QString(const QString& proposed)>& chooser, ExportSelection& selection,
                                    std::string& path) {
    PeriodRequest request;
    request.kind = PeriodKind::YearsOrPeriod;
    PeriodOpCont extra;
    if (!period_.SelectPeriodOpCont(request, extra)) return false;
    // Repeats the chooser after a warning each time the path, with its extension forced, names a
    // log, contest or settings file. The loop leaves only on a harmless path or an empty answer.
    for (;;) {
        const QString chosen = chooser(QString::fromStdString(ProposedExportFile(
            station_.workingDirectory, extension, ExportFileYear(request.end, station_.clock().now().date.year))));
        if (chosen.isEmpty()) return false;
        path = ExportFileWithExtension(chosen.toStdString(), extension);
        // Never over a log, contest or settings file: ask again.
        if (!IsProgramDataFile(path)) break;
        station_.messages().warning(ProgramDataFileText(path));
    }
    selection.period = InclusivePeriod(request.begin, request.end);
    selection.includeContests = extra.includeContests;
    // The operator filter is captured by value, so the predicate stays valid after the local extra
    // is gone.
    selection.operatorSelected = [filter = extra.operators](const QsoRecord& rec) {
        return filter.OperatorSelected(rec.op.view());
    };
    // The gauge moves, and the window is repainted, as the records go by.
    selection.progress = [&progress = station_.progress()](int percent) { (void)progress.StepProgress(percent); };
    return true;
}

// The progress window lives only inside the inner scope. The final box therefore appears after the
// window has closed, and the busy flag is set only for the duration of work.
void AdifMenuCommands::runExport(std::string_view title, std::string_view text,
                                 const std::function<std::pair<bool, std::string>()>& work) {
    std::pair<bool, std::string> result;
    {
        ProgressShown shown(station_.progress(), std::string(title), std::string(text), false);
        station_.progress().busy(true);
        result = work();
        station_.progress().busy(false);
    }
    // On success the text returned by work is shown. On failure only the fixed writing-failed text
    // is shown, and the returned text is not.
    if (result.first) station_.messages().information(result.second);
    else station_.messages().error(kFileWritingFailed);
}

// The DXCC lookup is set only when country data is present and loaded; otherwise it stays empty.
// The lambda holds its own shared_ptr, so the data stays alive for the whole export.
void AdifMenuCommands::exportLog() {
    AdifExportRequest r;
    std::string path;
    if (!chooseExport(kAdifExtension, chooseExportFile, r, path)) return;
    r.created = station_.clock().now();
    if (std::shared_ptr<CountryData> country = station_.countryData; country && country->loaded())
        r.dxccOfPrefix = [country](std::string_view prefix) { return DxccOfPrefix(*country, prefix); };
    // Captures path and r by reference. This holds only because runExport calls work before it
    // returns.
    runExport(kExportTitle, kExportText, [&] {
        AdifExportResult result = ExportAdifLog(station_.logs(), station_.fs(), path, r);
        return std::pair{result.ok, result.message};
    });
}

// The lambda binds form, so the two-argument text chooser fits the one-argument chooser that
// chooseExport expects. The extension, filter and window texts all follow form, with CSV handled
// apart from both ASCII forms.
void AdifMenuCommands::exportText(TextForm form) {
    TextExportRequest r;
    r.form = form;
    std::string path;
    auto chooser = [this, form](const QString& proposed) { return chooseTextExportFile(proposed, form); };
    if (!chooseExport(TextFormExtension(form), chooser, r, path)) return;
    runExport(form == TextForm::Csv ? "CSV export" : "ASCII export",
              form == TextForm::Csv ? "Writing CSV file. Please wait ..." : "Writing text file. Please wait ...", [&] {
                  TextExportResult result = ExportTextLog(station_.logs(), station_.fs(), path, r);
                  return std::pair{result.ok, result.message};
              });
}

void AdifMenuCommands::importText() {
    // Logged QSOs are found through the worked index: the entry waits for the loader.
    if (station_.loader && !station_.loader->logsLoaded()) return;
    // The chooser starts in the working directory on every call; no earlier folder is remembered
    // here.
    const QString chosen = chooseTextImportFile(QString::fromStdString(station_.workingDirectory));
    if (chosen.isEmpty()) return;
    std::string operatorName;
    if (!station_.operatorName.empty()) {
        const std::string question = "Write operator " + station_.operatorName + " into all imported QSOs ?";
        if (station_.messages().ask(MessageKind::Confirmation, question, Buttons::YesNo) == Answer::Yes)
            operatorName = station_.operatorName;
    }
    // The form takes station_.importMask by reference, so mask edits made in the dialog stay in
    // the station for the next import. The dialog opens only if the file could be read.
    TAsciiImportForm form(AdifImportServicesOf(station_), station_.importMask, operatorName, parent_);
    if (form.loadFile(chosen.toStdString())) form.exec();
}

// The same loader check as the other imports applies. The form's services are the station's log,
// file system and messages, plus the worked index and call resolver taken from the ADIF import
// services.
void AdifMenuCommands::importAddData() {
    if (station_.loader && !station_.loader->logsLoaded()) return;
    const QString chosen = chooseAddDataFile(QString::fromStdString(station_.workingDirectory));
    if (chosen.isEmpty()) return;
    const AdifImportServices a = AdifImportServicesOf(station_);
    TAddDataForm form({station_.logs(), station_.fs(), station_.messages(), a.worked, a.resolveCall}, parent_);
    if (form.loadFile(chosen.toStdString())) form.exec();
}

void AdifMenuCommands::importLog(bool convertContests) {
    // Duplicates are found through the worked index: the entry waits for the loader to have
    // read every log (the menu is disabled until then).
    if (station_.loader && !station_.loader->logsLoaded()) return;
    const QString chosen = chooseImportFile(QString::fromStdString(station_.workingDirectory));
    if (chosen.isEmpty()) return;
    // Kept as a member so progress() can show the file name as the window's second line.
    importFile_ = chosen.toStdString();

    AdifImportOptions options;
    options.convertContests = convertContests;
    if (!station_.operatorName.empty()) {
        const std::string question = "Write operator " + station_.operatorName + " into all imported QSOs ?";
        if (station_.messages().ask(MessageKind::Confirmation, question, Buttons::YesNo) == Answer::Yes)
            options.operatorName = station_.operatorName;
    }

    AdifImportResult result;
    {
        ProgressShown shown(station_.progress(), "Checking ADIF file. Please wait ...", importFile_, true);
        // Matches the text the window was opened with, so ImportAdif's first progress() call with
        // that same text only steps the gauge and does not repaint.
        shownText_ = "Checking ADIF file. Please wait ...";
        result = ImportAdif(station_, importFile_, options, *this);
    }
    shownText_.clear();
    // The status bar is refreshed from the worked index even when the import was aborted, since
    // QSOs added before the abort remain.
    if (showStatus) showStatus(QStringLiteral("Loaded QSOs: %1").arg(station_.worked().count()));
    if (result.message.empty()) return;  // ended by the user's Abort
    // Aborted with a message means an error stopped the import. A message without aborted is the
    // normal summary.
    if (result.aborted) station_.messages().error(result.message);
    else station_.messages().information(result.message);
}

// Converts the core question to Qt text and returns whatever askInputError answers, so a replaced
// askInputError decides the outcome.
AdifErrorAnswer AdifMenuCommands::inputError(const std::string& question) {
    return askInputError(FromCoreText(question));
}

// Called by the import as QSOs are indexed. Nothing happens when no status bar callback is set.
void AdifMenuCommands::indexed(std::size_t count) {
    if (showStatus) showStatus(QStringLiteral("Loaded QSOs: %1").arg(count));
}

// Repaints the text, file name, colours and Escape hint only when the text changes, but steps the
// gauge on every call and passes its answer back to ImportAdif. For example, the texts "Checking…"
// then "Importing…" give one step, then one repaint plus a step.
bool AdifMenuCommands::progress(const std::string& text, int percent) {
    Progress& p = station_.progress();
    if (text != shownText_) {
        shownText_ = text;
        p.ShowProgress(text, importFile_, kNavy, percent, kBlack);
        p.ShowEscape();
    }
    return p.StepProgress(percent);
}

}  // namespace orvane
