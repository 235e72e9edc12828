/*
 * Runs the Contest menu's commands: each asks its questions through the function members, which
 * the constructor sets to the modal forms, then runs the job of core and reports through the
 * station's messages. Contest windows are made with new and entered in windows_ or vhfWindows_, in
 * opened_ in the order they open, and in made_. Their closed signal takes them out of the first
 * lists, while made_ keeps a QPointer until the window is destroyed. Exports start with
 * chosenEntry, which loads the entry and fills a request from the station, and end with finish,
 * which shows the result.
 */
#include "contest/ui/ContestMenuCommands.h"

#include "contest/ContestEntryController.h"
#include "contest/ContestChart.h"
#include "contest/ui/TContChartForm.h"
#include "contest/ui/TContEditForm.h"
#include "contest/ui/TMultiForm.h"

#include <QDate>
#include <QFileDialog>
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <algorithm>

#include "app/ContestHeaderSettings.h"
#include "app/LoaderSortObserver.h"
#include "app/Station.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Progress.h"
#include "country/CountryData.h"
#include "contest/ContestChooserModel.h"
#include "contest/ContestConversion.h"
#include "contest/ContestModule.h"
#include "base/ExportFileName.h"
#include "base/ui/QtMessages.h"
#include "contest/ui/TContestExportForm.h"
#include "contest/ui/TContestForm.h"
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/TContestHeaderForm.h"
#include "exchange/CountryLookups.h"
#include "contest/ui/TSelectContestForm.h"
#include "log/LogSort.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// The clock's UTC date as a QDate, given to the selection forms as today.
QDate Today(const Clock& clock) {
    const UtcTime now = clock.now();
    return QDate(now.date.year, now.date.month, now.date.day);
}

}  // namespace

ContestMenuCommands::ContestMenuCommands(Station& station, QWidget* parent)
    : station_(station), parent_(parent) {
    // None without showing the form when its model holds no contest at all, and none when the form
    // is not accepted.
    selectContest = [this](ContestMenuFilter filter) -> std::optional<ContestSelection> {
        ContestModule& contests = station_.contest();
        TSelectContestForm form(filter, Today(station_.clock()), contests.existingStems(), contests.runningStems(),
                                station_.messages(), parent_);
        if (form.model().empty() || form.exec() != QDialog::Accepted) return std::nullopt;
        return form.selection();
    };
    // As selectContest with the All filter, but the form starts preset with the group's key and
    // the date of its first QSO.
    selectImportContest = [this](const std::string& key, const QsoDate& first) -> std::optional<ContestSelection> {
        ContestModule& contests = station_.contest();
        TSelectContestForm form(ContestMenuFilter::All, Today(station_.clock()), contests.existingStems(),
                                contests.runningStems(), station_.messages(), parent_);
        form.presetImport(FromCoreText(key), QDate(first.year, first.month, first.day));
        if (form.model().empty() || form.exec() != QDialog::Accepted) return std::nullopt;
        return form.selection();
    };
    // Lists the contests of the log table; the running stems go in so the form knows which are
    // open, and offerOnline lets it offer continuing online.
    chooseContest = [this](bool offerOnline) -> std::optional<ChosenContest> {
        ContestChooserModel model(station_.logs().table(), std::nullopt);
        TChooseContestForm form(std::move(model), station_.contest().runningStems(), offerOnline,
                                UtcNow(station_.clock()), station_.messages(), parent_);
        if (form.exec() != QDialog::Accepted) return std::nullopt;
        return form.chosen();
    };
    // Gives the form's choices together with the destination as it was left.
    askExportChoices = [this](const std::string& title, const ContestExportChoices& choices,
                              const std::string& destination)
        -> std::optional<std::pair<ContestExportChoices, std::string>> {
        TContestExportForm form(FromCoreText(title), choices, QString::fromStdString(destination), parent_);
        if (form.exec() != QDialog::Accepted) return std::nullopt;
        return std::pair{form.choices(), form.destination().toStdString()};
    };
    askHeader = [this](const ContestDescriptor& contest,
                       const ContestHeaderValues& values) -> std::optional<ContestHeaderValues> {
        TContestHeaderForm form(contest, values, parent_);
        if (form.exec() != QDialog::Accepted) return std::nullopt;
        return form.values();
    };
    // Only Adif and Csv get their own filter; any other form gets "All files". A cancelled dialog
    // gives an empty string, which exportContestFile takes as cancel.
    chooseExportFile = [this](const std::string& proposed, ContestExportForm form) {
        const QString filter = form == ContestExportForm::Adif  ? QStringLiteral("ADIF files (*.ADI *.adi);;All files (*)")
                               : form == ContestExportForm::Csv ? QStringLiteral("CSV files (*.CSV *.csv);;All files (*)")
                                                                : QStringLiteral("All files (*)");
        return QFileDialog::getSaveFileName(parent_, FromCoreText(kExportDialogTitle), QString::fromStdString(proposed),
                                            filter)
            .toStdString();
    };
}

// A window already destroyed reads as a null QPointer, and deleting null does nothing; the windows
// still alive go here, before the station they hold.
ContestMenuCommands::~ContestMenuCommands() {
    windows_.clear();
    for (QPointer<QWidget>& form : made_) delete form.data();
}

// The contest is chosen without the online offer; when its entry does not load, the error is shown
// and none returned. The own call is the station's, or the operator section's when that is empty.
std::optional<ContestExportRequest> ContestMenuCommands::chosenEntry() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return std::nullopt;
    ContestExportRequest r;
    std::string error;
    if (!LoadContestEntry(station_.logs(), station_.fs(), chosen->stem, r.entry, error)) {
        station_.messages().error(error);
        return std::nullopt;
    }
    r.ownCall = station_.ownCall.empty() ? station_.operatorSection.ownCall : station_.ownCall;
    r.ownLocator = station_.operatorSection.ownLocator;
    r.ownEntity = station_.operatorSection.country.prefix;
    r.ownCountry = station_.operatorSection.country.name;
    r.exportRoot = JoinPath(station_.workingDirectory, station_.settings.exportDirectory);
    r.now = station_.clock().now();
    // Set only when country data exists and is loaded; the lambda holds the shared_ptr, so the
    // data lives as long as the request's function.
    if (std::shared_ptr<CountryData> country = station_.countryData; country && country->loaded())
        r.dxccOfPrefix = [country](std::string_view prefix) { return DxccOfPrefix(*country, prefix); };
    return r;
}

void ContestMenuCommands::finish(const ContestExportResult& result) {
    if (result.ok) station_.messages().information(result.message);
    else station_.messages().error(result.message);
}

// The order is the contest, the export choices, then the header; a cancel in either dialog ends
// the command before anything is stored or written. The band comes from the decoded stem, or
// kAllContestBands when the stem does not decode.
void ContestMenuCommands::exportAccountLog() {
    std::optional<ContestExportRequest> chosen = chosenEntry();
    if (!chosen) return;
    ContestExportRequest& r = *chosen;
    const ContestEntry& entry = r.entry;
    const std::string title = ContestLongName(entry.stem);
    const auto choices =
        askExportChoices(title, DefaultExportChoices(entry),
                         ContestExportDirectory(r.exportRoot, entry.stem, *entry.contest, r.now.date.year));
    if (!choices) return;
    r.choices = choices->first;
    r.destination = choices->second;
    const std::optional<StemFields> fields = DecodeStem(entry.stem);
    StoredContestHeader stored = ContestHeaderOf(station_.operatorSection);
    const ContestHeaderValues proposed = ProposeHeaderValues(
        {entry.contest, entry.stem, r.ownCall, station_.operatorSection.country.continent == 4,
         fields ? fields->band : kAllContestBands, entry.mode, r.choices.onlyCheckLog},
        stored);
    const std::optional<ContestHeaderValues> header = askHeader(*entry.contest, proposed);
    if (!header) return;
    // Ok keeps the values the settings hold.
    TakeStoredValues(*header, stored);
    // Stored before the export runs, so the header values stay in the settings even when the
    // export then fails.
    StoreContestHeader(station_.operatorSection, stored);
    station_.settingsChanged = true;
    r.header = *header;
    // An empty call in the header keeps the own call from chosenEntry.
    if (!header->call.empty()) r.ownCall = header->call;
    // Busy only for the export itself, not while the dialogs are open.
    station_.progress().busy(true);
    const ContestExportResult result = ExportContestEntry(station_.fs(), r);
    station_.progress().busy(false);
    finish(result);
}

void ContestMenuCommands::exportContestFile(ContestExportForm form) {
    std::optional<ContestExportRequest> chosen = chosenEntry();
    if (!chosen) return;
    ContestExportRequest& r = *chosen;
    const ContestEntry& entry = r.entry;
    r.choices.form = form;
    // Adif gives ADI, Csv gives CSV, and any other form STA.
    const std::string extension = form == ContestExportForm::Adif ? "ADI" : form == ContestExportForm::Csv ? "CSV" : "STA";
    // The base name of the own call, or the contest's stem when that is empty; the request's own
    // call is then replaced by this base.
    const std::string base = ExportBaseName(r.ownCall).empty() ? entry.stem : ExportBaseName(r.ownCall);
    r.ownCall = base;
    for (;;) {
        const std::string file = chooseExportFile(JoinPath(station_.workingDirectory, base + "." + extension), form);
        if (file.empty()) return;
        // The chosen name is forced to the extension before the check, so the check sees the name
        // actually written.
        r.fileName = ExportFileWithExtension(file, extension);
        // Never over a log, contest or settings file: ask again.
        if (!IsProgramDataFile(r.fileName)) break;
        station_.messages().warning(ProgramDataFileText(r.fileName));
    }
    // The directory part with its trailing slash, e.g. "/home/x/a.ADI" gives "/home/x/"; a bare
    // name without a slash exports into the working directory.
    const std::size_t slash = r.fileName.rfind('/');
    r.destination = slash == std::string::npos ? station_.workingDirectory : r.fileName.substr(0, slash + 1);
    station_.progress().busy(true);
    const ContestExportResult result = ExportContestEntry(station_.fs(), r);
    station_.progress().busy(false);
    finish(result);
}

void ContestMenuCommands::refreshWindows() {
    for (TContestForm* form : windows_) form->refresh();
    for (TContVHFForm* form : vhfWindows_) form->refresh();
}

// Drops the windows already destroyed before adding, so made_ does not grow with every window
// closed during a run.
void ContestMenuCommands::keep(QWidget* window) {
    std::erase_if(made_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    made_.emplace_back(window);
}

// None when Open refuses the selection. The closed signal removes the window from windows_ and
// opened_ only; made_ keeps it until it is destroyed.
TContestForm* ContestMenuCommands::openContest(const ContestSelection& selection) {
    OpenContest* open = station_.contest().Open(selection);
    if (!open) return nullptr;
    auto* form = new TContestForm(station_, *open);
    windows_.push_back(form);
    keep(form);
    opened_.push_back(form);
    connect(form, &TContestForm::closed, this, [this](TContestForm* closed) {
        std::erase(windows_, closed);
        std::erase(opened_, static_cast<QWidget*>(closed));
    });
    form->toggleWorkedMultis = [this] { toggleWorkedMultis(); };
    form->editContestLog = [this](const std::string& stem, int position) {
        // The main window's editors when that hook is set, else the contest editor alone, modal on
        // the file at the position.
        if (editOpenContest) {
            editOpenContest(stem, position);
        } else {
            TContEditForm editor(station_, stem, position, parent_);
            editor.exec();
        }
    };
    if (equipHfWindow) equipHfWindow(*form);
    form->show();
    return form;
}

// As openContest, without the edit hook and with equipVhfWindow in place of equipHfWindow.
TContVHFForm* ContestMenuCommands::openVhfContest(const ContestSelection& selection) {
    OpenContest* open = station_.contest().Open(selection);
    if (!open) return nullptr;
    auto* form = new TContVHFForm(station_, *open);
    vhfWindows_.push_back(form);
    keep(form);
    opened_.push_back(form);
    connect(form, &TContVHFForm::closed, this, [this](TContVHFForm* closed) {
        std::erase(vhfWindows_, closed);
        std::erase(opened_, static_cast<QWidget*>(closed));
    });
    form->toggleWorkedMultis = [this] { toggleWorkedMultis(); };
    if (equipVhfWindow) equipVhfWindow(*form);
    form->show();
    return form;
}

QWidget* ContestMenuCommands::openContestWindow(const ContestSelection& selection) {
    // Only a selection with a descriptor that IsVhf accepts gets the VHF window; one without a
    // descriptor gets the HF window.
    if (selection.descriptor && IsVhf(*selection.descriptor)) return openVhfContest(selection);
    return openContest(selection);
}

// Every open window of both kinds gets the same reading.
void ContestMenuCommands::takeTransceiverReading(std::int64_t frequencyHz, int mode) {
    for (TContestForm* form : windows_) form->takeTransceiverReading(frequencyHz, mode);
    for (TContVHFForm* form : vhfWindows_) form->takeTransceiverReading(frequencyHz, mode);
}

void ContestMenuCommands::editAccountData() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    // The window would go on writing under its own idea of the file.
    if (station_.contest().runningStems().count(chosen->stem)) {
        station_.messages().error(contestmsg::kCloseFirst);
        return;
    }
    // Position -1 is passed where the windows pass a QSO position.
    TContEditForm form(station_, chosen->stem, -1, parent_);
    form.exec();
}

void ContestMenuCommands::showChart() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    ContestEntry entry;
    std::string error;
    if (!LoadContestEntry(station_.logs(), station_.fs(), chosen->stem, entry, error)) {
        station_.messages().error(error);
        return;
    }
    // Made once with parent_ and reused; each call replaces its minutes and caption, then shows
    // and raises it.
    if (!chart_) chart_ = new TContChartForm(parent_);
    chart_->setMinutes(ChartMinutesOf(*entry.contest, entry.records), ContestChartCaption(entry.stem));
    chart_->show();
    chart_->raise();
}

const ContestEntryController* ContestMenuCommands::activeEntry() const {
    // The controller of whichever window kind the cast finds; null for any other widget.
    const auto entryOf = [](QWidget* window) -> const ContestEntryController* {
        if (auto* hf = qobject_cast<TContestForm*>(window)) return &hf->controller();
        if (auto* vhf = qobject_cast<TContVHFForm*>(window)) return &vhf->controller();
        return nullptr;
    };
    QWidget* window = activeWindow();
    return window ? entryOf(window) : nullptr;
}

// The first window in opened_ that is the active window, else the one opened last; null when
// nothing is open.
QWidget* ContestMenuCommands::activeWindow() const {
    for (QWidget* window : opened_)
        if (window->isActiveWindow()) return window;
    return opened_.empty() ? nullptr : opened_.back();
}

int ContestMenuCommands::workBand() const {
    // Hidden windows are skipped; the last shown one is remembered, and the loop stops at a shown
    // window that is active. With A shown, B hidden and C shown in opening order: C when none is
    // active, A when A is active.
    QWidget* shown = nullptr;
    for (QWidget* window : opened_) {
        if (!window->isVisible()) continue;
        shown = window;
        if (window->isActiveWindow()) break;
    }
    if (!shown) return -1;
    if (auto* hf = qobject_cast<TContestForm*>(shown)) return hf->controller().record().band;
    if (auto* vhf = qobject_cast<TContVHFForm*>(shown)) return vhf->controller().record().band;
    return -1;
}

bool ContestMenuCommands::toggleWorkedMultis() {
    // Made on first use; activeContest asks activeEntry anew each time, so it follows whichever
    // window is active then.
    if (!multi_) {
        multi_ = new TMultiForm(parent_);
        multi_->activeContest = [this] { return activeEntry(); };
    }
    // Visibility is flipped, the check-mark callback hears the new state, and the same state is
    // returned.
    multi_->setVisible(!multi_->isVisible());
    if (workedMultisShown) workedMultisShown(multi_->isVisible());
    return multi_->isVisible();
}

void ContestMenuCommands::newContest(ContestMenuFilter filter) {
    // Nothing opens when the selection is cancelled; openContestWindow may still refuse it.
    if (const std::optional<ContestSelection> selection = selectContest(filter)) openContestWindow(*selection);
}

void ContestMenuCommands::continueContest() {
    const std::optional<ChosenContest> chosen = chooseContest(true);
    if (!chosen) return;
    // Nothing opens when SelectionOfStem gives none for the chosen stem.
    if (const std::optional<ContestSelection> selection = SelectionOfStem(chosen->stem, chosen->online))
        openContestWindow(*selection);
}

void ContestMenuCommands::sortContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    // Contest QSOs are in the worked index and the statistics as well.
    LoaderSortObserver loaded(station_.fs(), station_.logs(), station_.worked(), &station_.statistics());
    // The contest's log file is the stem with ".ORV"; the sort closes gaps and removes doubles.
    SortLogFile({station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &loaded},
                chosen->stem + ".ORV", {.squeezeGaps = true, .removeDoubles = true});
}

void ContestMenuCommands::deleteContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    const ContestDeletion done = station_.contest().DeleteContestLog(chosen->stem);
    // The program ends after a deletion unless the user declined it, and only when terminate is
    // set.
    if (done != ContestDeletion::Declined && terminate) terminate();
}

void ContestMenuCommands::convertContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    LoaderSortObserver loaded(station_.fs(), station_.logs(), station_.worked(), &station_.statistics());
    // Uses the same observer as the sort, so the worked index and the statistics see the QSOs that
    // change.
    ConvertContestToQsoLog(
        {station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &loaded},
        chosen->stem);
}

}  // namespace orvane
