/*
 * Runs the main window: its status bar panels, the menu bindings, the country panel with the
 * transceiver slots and the recorder, and the command objects serving the menus, all wired to each
 * other and to the station. Construction only builds and connects. A single-shot timer runs the
 * startup once the event loop is going, and only a running start starts the clock, the radio and
 * keying wake-ups, the 200 ms housekeeping, and the cluster and network. Radio, keying and loader
 * events arrive as queued calls on the main thread. Most menu work goes through longOperation,
 * which refuses to nest, and the shutdown runs once.
 */
#include "app/ui/TStartForm.h"

#include "app/InterfaceSettings.h"
#include "app/KeyingStation.h"
#include "app/RadioStation.h"
#include "radio/RecordingRepair.h"
#include "radio/KeyingModule.h"
#include "radio/ui/QtAudio.h"
#include "radio/ui/TSendForm.h"
#include "base/StartupLog.h"
#include "radio/RadioModule.h"
#include "radio/ui/TStationForm.h"

#include "country/ui/TCountryForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QInputDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include "app/BackupDirectory.h"
#include "base/Clock.h"
#include "app/PrinterChoice.h"
#include "app/SettingsFile.h"
#include "app/StartupMessages.h"
#include "app/Station.h"
#include "base/TextHelpers.h"
#include "app/ui/DigitalWindows.h"
#include "app/ui/MainMenu.h"
#include "app/ui/NetworkMenuCommands.h"
#include "net/NetModule.h"
#include "contest/ui/ContestMenuCommands.h"
#include "map/BeaconSchedule.h"
#include "map/ui/TBeaconForm.h"
#include "map/ui/TMapForm.h"
#include "qso/ui/TCallBookForm.h"
#include "base/ui/QtMessages.h"
#include "app/ui/TSelectDirectoryForm.h"
#include "app/ui/TOperatorForm.h"
#include "app/ui/TNotebookForm.h"
#include "base/ui/TSelYearForm.h"
#include "contest/ui/ContestImportCommands.h"
#include "app/ui/TStartUpForm.h"
#include "app/ui/HelpViewer.h"
#include "app/HelpBook.h"
#include "exchange/ui/AdifMenuCommands.h"
#include "exchange/ui/LogExchangeCommands.h"
#include "app/ui/ClusterMenuCommands.h"
#include "cluster/ui/TbandmapForm.h"
#include "app/ui/VhfSquareMap.h"
#include "cluster/ui/TSendDxForm.h"
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/TContestForm.h"
#include "app/ui/AwardMenuCommands.h"
#include "app/ui/EditMenuCommands.h"
#include "app/ui/QslMenuCommands.h"
#include "qsl/ui/TQslReceiveForm.h"
#include "edit/ui/TEditForm.h"
#include "edit/ui/TQSOEditForm.h"
#include "log/LogCheck.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "log/ui/TRepairForm.h"
#include "app/LoadedQsosStatus.h"
#include "app/LoaderSortObserver.h"
#include "app/TFileLoad.h"
#include "platform/FileSystem.h"
#include "platform/MemoryStatistics.h"
#include "platform/Paths.h"
#include "qso/ui/LogPrinter.h"
#include "qso/ui/TCountryPanel.h"
#include "qso/QsoEntryController.h"
#include "qso/ui/TQSOForm.h"
#include "base/ui/WindowPlacement.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {

namespace {
// A folder of the working directory, its name compared upper-cased (files come from Windows):
// its path, empty when there is none.
std::string FolderOf(FileSystem& fs, const std::string& dir, const std::string& name) {
    // With no working directory there is nothing to search.
    if (dir.empty()) return {};
    for (const std::string& entry : fs.list(dir)) {
        // Only the entry is upper-cased, so name must be given in capitals: "record" and "Record"
        // both match "RECORD".
        if (UpperText(entry) != name) continue;
        // The first match that is a folder wins; a plain file of that name is skipped.
        if (fs.info(JoinPath(dir, entry)).isDirectory) return JoinPath(dir, entry);
    }
    return {};
}
}  // namespace

TStartForm::TStartForm(Station& station, TStartUpForm& startupForm, std::vector<std::string> args,
                       std::string programDirectory)
    : station_(station),
      startupForm_(startupForm),
      args_(std::move(args)),
      programDirectory_(std::move(programDirectory)),
      clock_(station.clock()),
      date_(new QLabel(this)),
      time_(new QLabel(this)),
      network_(new QLabel(this)),
      logStatus_(new QLabel(this)),
      listStatus_(new QLabel(this)),
      startTimer_(new QTimer(this)),
      housekeepingTimer_(new QTimer(this)),
      selYear_(new TSelYearForm(station.periodDialogServices(), this)),
      notebook_(new TNotebookForm(station.fs(), station.messages(), this)),
      adif_(std::make_unique<AdifMenuCommands>(station, *selYear_, this)),
      exchange_(std::make_unique<LogExchangeCommands>(station, this)),
      logPrinter_(std::make_unique<LogPrinter>(station, *selYear_, this)),
      contests_(std::make_unique<ContestMenuCommands>(station, this)) {
    setObjectName(QStringLiteral("TStartForm"));
    setWindowTitle(FromCoreText(startmsg::kAppTitle));
    resize(760, 420);
    // buildMenu runs before buildCentral and before the command objects below, because they bind
    // their entries through menu_.
    buildMenu();
    // ADIF messages use the same log panel that the loader writes to.
    adif_->showStatus = [this](const QString& text) { logStatus_->setText(text); };
    // "Loaded QSOs: n" follows the log once the loader is done. The log store announces before
    // the index has taken the QSOs: the count is read after, and once for a run of batches.
    loadedQsos_ = std::make_unique<LoadedQsosStatus>(station_.logs(), station_.worked(), [this] {
        // Example: three batches announced before the event loop runs again queue one call only,
        // and that call reads the count once, after the index has taken all three.
        if (loadedQsosPending_) return;
        loadedQsosPending_ = true;
        QMetaObject::invokeMethod(this, [this] { showLoadedQsos(); }, Qt::QueuedConnection);
    });
    // A repair asked for from the startup window runs as a long operation, so it cannot overlap
    // another one.
    connect(&startupForm_, &TStartUpForm::repairRequested, this,
            [this] { longOperation([this] { repairLogs(); }); });

    // Panels 2 and 3: what the loader is doing with the logs and with the lists.
    logStatus_->setObjectName(QStringLiteral("LoaderLogStatus"));
    listStatus_->setObjectName(QStringLiteral("LoaderListStatus"));
    // Left to right: date, time, the loader's texts of the logs and of the lists, the network.
    date_->setObjectName(QStringLiteral("StatusDate"));
    time_->setObjectName(QStringLiteral("StatusTime"));
    network_->setObjectName(QStringLiteral("StatusNetwork"));
    for (QLabel* panel : {date_, time_, logStatus_, listStatus_, network_}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // The two loader panels get stretch 1 and the rest 0, so the loader texts share the spare
        // width.
        statusBar()->addWidget(panel, panel == logStatus_ || panel == listStatus_ ? 1 : 0);
    }
    // buildCentral creates workedAlso_, countryPanel_ and qsoForm_, which the command objects
    // below take.
    buildCentral();
    cluster_ = new ClusterMenuCommands(station_, *menu_, this);
    edit_ = new EditMenuCommands(station_, *menu_, *selYear_, this);
    edit_->fullEditor().showWorkedAlso = [this](const std::string& title, std::vector<std::string> lines,
                                                std::vector<std::pair<int, int>> places) {
        workedAlso_->setList(title, std::move(lines), std::move(places));
        workedAlso_->raise();
    };
    // Both log editors fill and raise the same "Worked also" window.
    edit_->shortEditor().showWorkedAlso = edit_->fullEditor().showWorkedAlso;
    edit_->shortEditor().hideWorkedAlso = [this] { workedAlso_->hide(); };
    qsl_ = new QslMenuCommands(station_, *menu_, *workedAlso_, *countryPanel_, this);
    // "&Edit QSO" and "Edit Contest" of "QSL Receive": the log editors on the QSO's own file.
    qsl_->receiveForm().editQso = [this](int file, int record) {
        std::string name;
        int position = -1;
        // Table entries are numbered from 1. An unknown file leaves the name empty and the
        // position at -1.
        if (file >= 1 && file <= station_.logs().table().count()) {
            name = station_.logs().table().at(file).name;
            position = record;
        }
        // Example: a file named "log_x" upper-cases to "LOG_X" and counts as yearly; an empty name
        // counts as yearly too.
        const bool yearly = name.empty() || UpperName(name).rfind("LOG_", 0) == 0;
        edit_->OpenLogEditors(true, yearly, name, position);
    };
    // QSL printing uses the same printer choice as the "Printer" menu entry.
    qsl_->setPrinter = [this] { choosePrinter(); };
    qsl_->receiveForm().editContest = [this] {
        const std::optional<ChosenContest> chosen = contests_->chooseContest(false);
        // When no contest is chosen, no editor opens.
        if (!chosen) return;
        std::string file = chosen->stem + ".ORV";
        int position = -1;
        edit_->OpenLogEditors(false, false, file, position);
    };
    // The award commands read the country panel's VHF flag each time they ask.
    awards_ = new AwardMenuCommands(station_, *menu_, *workedAlso_, *edit_, [this] { return countryPanel_->view().vhf; }, this);
    // "Open Editor" of the "Worked also" window: the QSO of the line in the editor of its file,
    // once the logs are loaded (an edit before would be counted twice by the loader).
    connect(workedAlso_, &TWorkedForm::openEditor, this, [this](int row) {
        const auto [file, record] = workedAlso_->place(row);
        // A wrong or empty place, or logs still loading, leaves the line unopened.
        if (!menu_->logsLoaded() || file < 1 || file > station_.logs().table().count()) return;
        std::string name = station_.logs().table().at(file).name;
        if (name.empty()) return;
        const bool yearly = UpperName(name).rfind("LOG_", 0) == 0;
        int position = record;
        // Here the first flag is the opposite of yearly, while the QSL receive hook above passes
        // true.
        edit_->OpenLogEditors(!yearly, yearly, name, position);
    });
    cluster_->setQsoWindow(qsoForm_);
    // A VHF contest window shows its squares on the worked-locator map and checks its spots in
    // the spot window.
    contests_->equipVhfWindow = [this](TContVHFForm& form) {
        ConnectVhfSquareMap(form, awards_->mapForm());
        form.openDxSpot = [this](const std::string& call, std::int64_t frequencyHz, const std::string& remark) {
            cluster_->sendDxForm().SendDxMessage(call, frequencyHz, remark, false);
        };
        form.showWorkedStation = [this](const CountryPanelInput& station) { countryPanel_->ShowCountryPanel(station); };
    };
    contests_->equipHfWindow = [this](TContestForm& form) {
        form.showWorkedStation = [this](const CountryPanelInput& station) { countryPanel_->ShowCountryPanel(station); };
    };
    networkCommands_ = new NetworkMenuCommands(station_, *menu_, *network_, *contests_, this);
    networkCommands_->setQsoWindow(qsoForm_);

    startTimer_->setSingleShot(true);
    // The first tick comes 100 ms after the start, from within the event loop, so the startup runs
    // with the whole window already built.
    startTimer_->setInterval(100);
    connect(startTimer_, &QTimer::timeout, this, [this] {
        StartupResult result = runStartup();
        emit startupFinished(result == StartupResult::Running);
        if (result != StartupResult::Running) {
            // Nothing is saved after a fatal start or the switch help: leave without the shutdown.
            shutDown_ = true;
            // The exit code is 0 when the start finished and 1 for any other result that is not
            // Running.
            QApplication::exit(result == StartupResult::Finished ? 0 : 1);
        }
    });
    startTimer_->start();

    housekeepingTimer_->setInterval(200);
    // Housekeeping is connected now but is started only by a running start.
    connect(housekeepingTimer_, &QTimer::timeout, this, &TStartForm::housekeeping);
}

TStartForm::~TStartForm() {
    // closeEvent sets shutDown_, so the shutdown runs here only when the window goes without a
    // close event.
    if (!shutDown_) RunShutdown(station_);
    // The voice output dies with the window; the keying module outlives it.
    station_.radio().keying().voice().setAudioOut(nullptr);
    // workWindowKey and editMessage capture this window; clearing them, like the sidetone output,
    // keeps the keying module from calling into freed objects.
    station_.radio().keying().workWindowKey = nullptr;
    station_.radio().keying().editMessage = nullptr;
    station_.radio().keying().setSidetoneOut(nullptr);
}

StartupResult TStartForm::runStartup() {
    // The timer is stopped and started_ is set, so any later call does nothing and reports
    // Running.
    startTimer_->stop();
    if (started_) return StartupResult::Running;
    started_ = true;
    StartupResult result = RunStartup(station_, *this, args_, programDirectory_);
    // The switches reach the menu whatever the result.
    menu_->setSwitches(station_.switches.onlyQsl, station_.switches.threads);
    if (result == StartupResult::Running) {
        clock_.start();
        // Readings of the transceivers come between two ticks: the main thread takes them as
        // soon as a worker leaves one, never waiting for it.
        QPointer<TStartForm> self(this);
        // The wake callbacks queue the work onto the main thread. self turns null once the window
        // is destroyed, so a wake-up queued for a gone window does nothing.
        station_.radio().setWake([self] {
            QMetaObject::invokeMethod(
                qApp, [self] { if (self) self->takeRadioEvents(); }, Qt::QueuedConnection);
        });
        station_.radio().keying().setWake([self] {
            QMetaObject::invokeMethod(
                qApp, [self] { if (self) self->takeKeyingEvents(); }, Qt::QueuedConnection);
        });
        digitalWindows_->start();
        // Example: with active slot 3, "Trx3" is checked, and its toggled handler then aligns the
        // keying slot and the settings with it.
        if (auto* active = findChild<QRadioButton*>(QStringLiteral("Trx%1").arg(station_.radio().activeSlot())))
            active->setChecked(true);
        qsoForm_->setTransceiverAvailable(radioLink_->available());
        housekeepingTimer_->start();
        startupForm_.startAutoHide();
        notebook_->load(station_.workingDirectory);
        ApplyWindowSlot(station_.windowPlaces(), kMainWindowSlot, *this);
        // The QSO Work window reopens when it was open at the last exit.
        if (station_.operatorSection.windowFlags & kQsoWorkWindowFlag) OpenQsoWindow();
        if (station_.operatorSection.callbookSwitch) qsoForm_->callbookForm().show();
        // So does the map, in the projection it had.
        if (station_.operatorSection.windowFlags & kMapRectangularFlag) showMap_(MapProjection::Rectangular);
        else if (station_.operatorSection.windowFlags & kMapGreatCircleFlag) showMap_(MapProjection::GreatCircle);
        // The cluster and the network start last, once the windows above are open and placed.
        cluster_->start();
        networkCommands_->start();
    }
    return result;
}

void TStartForm::buildMenu() {
    // Every entry is bound by its action's name. Work on logs and files goes through
    // longOperation.
    menu_ = new MainMenu(*menuBar());
    menu_->bind(QStringLiteral("ExportADIFClick"), [this] { exportAdif(); });
    menu_->bind(QStringLiteral("ExportASCIIShortClick"), [this] { longOperation([this] { adif_->exportText(TextForm::Short); }); });
    menu_->bind(QStringLiteral("ExportASCIIFullClick"), [this] { longOperation([this] { adif_->exportText(TextForm::Full); }); });
    menu_->bind(QStringLiteral("ExportCSVClick"), [this] { longOperation([this] { adif_->exportText(TextForm::Csv); }); });
    menu_->bind(QStringLiteral("ImportADIFSkipClick"), [this] { importAdif(false); });
    menu_->bind(QStringLiteral("ImportASCIIClick"), [this] { longOperation([this] { adif_->importText(); }); });
    menu_->bind(QStringLiteral("ImportAddDataClick"), [this] { longOperation([this] { adif_->importAddData(); }); });
    menu_->bind(QStringLiteral("ImportADIFConvertClick"), [this] { importAdif(true); });
    menu_->bind(QStringLiteral("ExportAllLogsClick"), [this] { longOperation([this] { exchange_->copyAllLogs(); }); });
    menu_->bind(QStringLiteral("ImportOrvaneNewClick"), [this] { longOperation([this] { exchange_->importNewQsos(); }); });
    menu_->bind(QStringLiteral("ImportOrvaneUpdatedClick"),
                [this] { longOperation([this] { exchange_->importUpdatedQsos(); }); });
    menu_->bind(QStringLiteral("SortLogClick"), [this] { sortLog(); });
    menu_->bind(QStringLiteral("SortLogContestClick"), [this] { sortContestLog(); });
    // One "new contest" entry for each contest filter.
    const std::pair<const char*, ContestMenuFilter> newEntries[] = {
        {"ContestNewHFAllClick", ContestMenuFilter::All},
        {"ContestNewHFEqualClick", ContestMenuFilter::EqualRights},
        {"ContestNewHFPrivilegedClick", ContestMenuFilter::Privileged},
        {"ContestNewHFRestrictedClick", ContestMenuFilter::Restricted},
        {"ContestNewRTTYClick", ContestMenuFilter::Rtty},
        {"ContestNewVHFClick", ContestMenuFilter::Vhf}};
    // filter is copied into each lambda, so every entry keeps its own value after the loop.
    for (const auto& [name, filter] : newEntries)
        menu_->bind(QString::fromLatin1(name), [this, filter = filter] { contests_->newContest(filter); });
    menu_->bind(QStringLiteral("ContestContinueClick"), [this] { contests_->continueContest(); });
    menu_->bind(QStringLiteral("DeleteContestLogClick"),
                [this] { longOperation([this] { contests_->deleteContestLog(); }); });
    menu_->bind(QStringLiteral("ContestExportAccountClick"),
                [this] { longOperation([this] { contests_->exportAccountLog(); }); });
    menu_->bind(QStringLiteral("ContestExportCSVClick"),
                [this] { longOperation([this] { contests_->exportContestFile(ContestExportForm::Csv); }); });
    menu_->bind(QStringLiteral("ContestExportADIFClick"),
                [this] { longOperation([this] { contests_->exportContestFile(ContestExportForm::Adif); }); });
    menu_->bind(QStringLiteral("ContestStatisticsExportClick"),
                [this] { longOperation([this] { contests_->exportContestFile(ContestExportForm::Statistics); }); });
    menu_->bind(QStringLiteral("ConvertToQSOClick"),
                [this] { longOperation([this] { contests_->convertContestLog(); }); });
    contestImports_ = new ContestImportCommands(station_, *selYear_, this);
    // The import commands use the contest commands' own selection functions.
    contestImports_->selectContest = contests_->selectContest;
    contestImports_->selectImportContest = contests_->selectImportContest;
    menu_->bind(QStringLiteral("ContestImportCabrilloClick"), [this] { longOperation([this] { contestImports_->importCabrillo(); }); });
    menu_->bind(QStringLiteral("ContestImportADIFClick"), [this] { longOperation([this] { contestImports_->importAdif(); }); });
    menu_->bind(QStringLiteral("ContestImportASCIIClick"), [this] { contestImports_->importAscii(); });
    menu_->bind(QStringLiteral("ContestImportOrvaneClick"), [this] { longOperation([this] { contestImports_->importOwnFile(); }); });
    menu_->bind(QStringLiteral("ConvertToContestClick"), [this] { longOperation([this] { contestImports_->convertToContest(); }); });
    menu_->bind(QStringLiteral("ContestChartClick"), [this] { contests_->showChart(); });
    // "Account Data" (the contest log editor) and "QSO Data" (the full editor) of a chosen contest
    // file, alternating through "&Edit Full" and "Edit Short".
    auto editContest = [this](bool full) {
        const std::optional<ChosenContest> chosen = contests_->chooseContest(false);
        if (!chosen) return;
        std::string file = chosen->stem + ".ORV";
        int position = -1;
        edit_->OpenLogEditors(full, false, file, position);
    };
    contests_->editOpenContest = [this](const std::string& stem, int position) {
        std::string file = stem + ".ORV";
        // The trailing true is passed only on this path, for a contest that is already open.
        edit_->OpenLogEditors(false, false, file, position, true);
    };
    // editContest is copied into both bindings, which differ only in the flag they pass.
    menu_->bind(QStringLiteral("ContestAccountDataClick"), [editContest] { editContest(false); });
    menu_->bind(QStringLiteral("ContestQSODataClick"), [editContest] { editContest(true); });
    menu_->bind(QStringLiteral("WorkedMultisClick"), [this] { contests_->toggleWorkedMultis(); });
    menu_->bind(QStringLiteral("AutoChangeTrxClick"), [this] {
        // The flag flips, the menu tick follows it, and the open contest windows are refreshed.
        station_.contestAutoChangeTrx = !station_.contestAutoChangeTrx;
        if (QAction* a = menu_->action(QStringLiteral("AutoChangeTrxClick"))) a->setChecked(station_.contestAutoChangeTrx);
        contests_->refreshWindows();
    });
    // Offered only with transceivers set up in slots 1 and 2.
    connect(menu_->menu(QStringLiteral("ContestMenu")), &QMenu::aboutToShow, this, [this] {
        // Runs each time the contest menu opens, so the entry follows transceivers set up or
        // removed since the last time.
        QAction* a = menu_->action(QStringLiteral("AutoChangeTrxClick"));
        if (!a) return;
        a->setEnabled(TwoTransceiversSetUp(station_.radio()));
        a->setChecked(station_.contestAutoChangeTrx);
    });
    contests_->workedMultisShown = [this](bool shown) {
        if (QAction* a = menu_->action(QStringLiteral("WorkedMultisClick"))) a->setChecked(shown);
    };
    // Queued, so the window closes only after the contest code that asked for it has returned.
    contests_->terminate = [this] { QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection); };
    menu_->bind(QStringLiteral("NotebookClick"), [this] { OpenNotebook(); });
    menu_->bind(QStringLiteral("CheckLogsClick"), [this] { longOperation([this] { checkLogs(); }); });
    menu_->bind(QStringLiteral("PrintLogClick"), [this] { longOperation([this] { logPrinter_->PrintLog(); }); });
    menu_->bind(QStringLiteral("OperatorClick"), [this] { selectOperator(); });
    menu_->bind(QStringLiteral("BackupClick"), [this] { selectBackup(); });
    menu_->bind(QStringLiteral("ImportSettingsAllClick"), [this] { importStationSettings(); });
    menu_->bind(QStringLiteral("ImportSettingsLayoutClick"), [this] { importQslLayout(); });
    menu_->bind(QStringLiteral("PrinterClick"), [this] { choosePrinter(); });
    // The own call, until the full station window takes this entry over.
    menu_->bind(QStringLiteral("StationClick"), [this] { openOwnStationSettings(); });
    // The settings functions choose folders through this program's own chooser window.
    directoryChooser = WindowDirectoryChooser(station_.fs(), this);
    listPrinters = [] {
        InstalledPrinters installed;
        // The names and the system default are handed over as core text.
        for (const QString& name : QPrinterInfo::availablePrinterNames()) installed.names.push_back(ToCoreText(name));
        installed.systemDefault = ToCoreText(QPrinterInfo::defaultPrinterName());
        return installed;
    };
    printerDialog = [this](const QString& current) -> std::optional<QString> {
        QPrinter printer;
        // The dialog starts on the current printer when one is set.
        if (!current.isEmpty()) printer.setPrinterName(current);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Printer"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // A file chosen instead of a printer leaves the printer as it was.
        if (printer.outputFormat() != QPrinter::NativeFormat) return std::nullopt;
        return printer.printerName();
    };
    menu_->bind(QStringLiteral("QSOWorkClick"), [this] { OpenQsoWindow(); });
    menu_->bind(QStringLiteral("SendClick"), [this] {
        // The Send window is refreshed before it is shown and brought to the front.
        sendForm_->refresh();
        sendForm_->show();
        sendForm_->raise();
    });
    menu_->bind(QStringLiteral("ExitClick"), [this] { close(); });
    notebookAction_ = menu_->action(QStringLiteral("NotebookClick"));
    // The "Notebook" tick follows the window however it is shown or hidden, Escape included.
    connect(notebook_, &TNotebookForm::visibilityChanged, notebookAction_, &QAction::setChecked);
    // The voice recordings can be repaired only where there are some.
    connect(menu_->menu(QStringLiteral("HelpMenu")), &QMenu::aboutToShow, this,
            [this] { menu_->setRecordFolder(!FolderOf(station_.fs(), station_.workingDirectory, "RECORD").empty()); });
    menu_->bind(QStringLiteral("ThreadActivityClick"), [this] { startupForm_.showThreadActivity(); });
    menu_->bind(QStringLiteral("ReadHelpClick"), [this] {
        // Each click builds a new viewer, opened at the contents.
        HelpViewer(QString::fromStdString(programDirectory_), station_.messages(), helpOpener_, helpFallback_)
            .show(kHelpContents);
    });
    menu_->bind(QStringLiteral("RepairRecordFilesClick"), [this] {
        const std::string folder = FolderOf(station_.fs(), station_.workingDirectory, "RECORD");
        // Without a RECORD folder the entry does nothing.
        if (folder.empty()) return;
        // The repair's outcome is reported in one information message.
        station_.messages().information(RecordRepairText(RepairRecordFiles(station_.fs(), folder)));
    });
}

void TStartForm::followBeacons() {
    // Without a QSO window there is no entry to take beacons.
    if (!qsoForm_) return;
    QsoEntryController& entry = qsoForm_->controller();
    // BeginBeaconFollow and EndBeaconFollow bracket the modal beacon window. The end runs however
    // the window closes, and the QSO window is redrawn after it.
    entry.BeginBeaconFollow();
    TBeaconForm form(
        *beacons_, [this] { return station_.clock().now(); },
        [this, &entry](const std::string& call, std::int64_t hz) {
            // Each beacon taken goes into the QSO entry at once and is drawn.
            entry.TakeBeacon(call, hz);
            qsoForm_->render();
        },
        this);
    form.exec();
    entry.EndBeaconFollow();
    qsoForm_->render();
}

void TStartForm::buildMap() {
    // Called from buildCentral after countryPanel_ exists, which the position link at the end
    // needs.
    beacons_ = std::make_unique<BeaconFollower>();
    menu_->bind(QStringLiteral("BeaconsClick"), [this] { followBeacons(); });
    map_ = new TMapForm(station_.ownLatitude, station_.ownLongitude, [this] { return station_.clock().now(); }, this);
    QAction* rect = menu_->action(QStringLiteral("MapRectangularClick"));
    QAction* circle = menu_->action(QStringLiteral("MapGreatCircleClick"));
    // Hiding the map unticks both projections.
    connect(map_, &TMapForm::hidden, this, [rect, circle] {
        // Either action may be missing, so each one is checked before use.
        if (rect) rect->setChecked(false);
        if (circle) circle->setChecked(false);
    });
    // Shown where the operator left it; its place is kept when it goes.
    connect(map_, &TMapForm::shown, this, [this] { ApplyWindowSlot(station_.windowPlaces(), kMapWindowSlot, *map_); });
    connect(map_, &TMapForm::hidden, this, [this] { RememberWindowSlot(station_.windowPlaces(), kMapWindowSlot, *map_); });
    showMap_ = [this, rect, circle](MapProjection projection) {
        // mine is the entry of the requested projection, and other is the entry of the other
        // projection.
        QAction* mine = projection == MapProjection::Rectangular ? rect : circle;
        QAction* other = projection == MapProjection::Rectangular ? circle : rect;
        // The entry was ticked before the click: it hides the map.
        if (mine && !mine->isChecked() && map_->isVisible() && map_->projection() == projection) {
            // Example: with the map shown rectangular, clicking the ticked Rectangular entry
            // unticks it before this runs, so the map hides. At the start, with the entry unticked
            // and the map hidden, the map is shown instead.
            map_->hide();
            return;
        }
        // Otherwise the other entry is unticked and the map shows the requested projection, so
        // clicking Great Circle while Rectangular is shown switches the projection.
        if (other) other->setChecked(false);
        map_->setProjection(projection);
        map_->show();
        map_->raise();
        if (mine) mine->setChecked(true);
    };
    menu_->bind(QStringLiteral("MapRectangularClick"), [this] { showMap_(MapProjection::Rectangular); });
    menu_->bind(QStringLiteral("MapGreatCircleClick"), [this] { showMap_(MapProjection::GreatCircle); });
    connect(countryPanel_, &TCountryPanel::dxPosition, map_, [this](bool known, int latitude, int longitude) {
        // An unknown position is passed as kNoMapPosition for both coordinates.
        map_->SetMapDx(known ? latitude : kNoMapPosition, known ? longitude : kNoMapPosition);
    });
}

void TStartForm::saveMapFlags() {
    // The place is taken here only while the map is shown; a hidden map already had its place
    // stored by the hidden handler.
    if (map_->isVisible()) RememberWindowSlot(station_.windowPlaces(), kMapWindowSlot, *map_);
    std::uint32_t& flags = station_.operatorSection.windowFlags;
    const std::uint32_t before = flags;
    // Both projection bits are cleared, then at most one is set back. Example: flags held
    // Rectangular and the map is hidden at exit, so the bit goes, the flags differ, and the
    // settings are marked changed.
    flags &= ~(kMapRectangularFlag | kMapGreatCircleFlag);
    if (map_->isVisible())
        flags |= map_->projection() == MapProjection::Rectangular ? kMapRectangularFlag : kMapGreatCircleFlag;
    // Flags left as they were do not touch settingsChanged.
    if (flags != before) station_.settingsChanged = true;
}

void TStartForm::buildCentral() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    // workedAlso_ is a child of the main window, not of the central widget.
    workedAlso_ = new TWorkedForm(station_, this);
    countryPanel_ = new TCountryPanel(station_, *workedAlso_, central);
    buildMap();
    layout->addWidget(countryPanel_);
    panelLink_ = std::make_unique<TCountryPanelLink>(*countryPanel_);
    radioLink_ = std::make_unique<StationRadioLink>(station_);
    senderLink_ = std::make_unique<StationSenderLink>(station_);
    // The links are owned by this window and reach the QSO window as raw pointers.
    qsoForm_ = new TQSOForm(station_, QsoLinks{radioLink_.get(), senderLink_.get(), nullptr, panelLink_.get()}, this);
    sendForm_ = new TSendForm(station_.radio().keying(), this);
    digitalWindows_ = new DigitalWindows(station_, *qsoForm_, *sendForm_, this);
    digitalWindows_->bind(*menu_);
    // When there are no contest commands, the digital windows see no active contest window.
    digitalWindows_->activeContest = [this]() -> QWidget* { return contests_ ? contests_->activeWindow() : nullptr; };
    // Up in the Send window: the other of two transceivers.
    sendForm_->switchTransceiver = [this] {
        // This works only with transceivers running in both slots 1 and 2; otherwise the key does
        // nothing.
        if (!station_.radio().running(1) || !station_.radio().running(2)) return;
        const int other = station_.radio().activeSlot() == 1 ? 2 : 1;
        // Checking the button switches the slot through its toggled handler below. Example: with
        // slot 1 active, "Trx2" is checked.
        if (auto* b = findChild<QRadioButton*>(QStringLiteral("Trx%1").arg(other))) b->setChecked(true);
    };
    // Down in the Send window: the bandmap's next workable station, taken over by the work window.
    sendForm_->nextStation = [this] {
        if (cluster_ && cluster_->bandmapForm().isVisible()) cluster_->bandmapForm().setNextQSO();
    };
    // The keys of the message sending pressed in a work window act as in the Send window.
    station_.radio().keying().workWindowKey = [this](SendingKey key) { return sendForm_->pressKey(key, true); };
    // The function key's message is sent through the Send window, and its bool result is dropped.
    station_.radio().keying().editMessage = [this](int functionKey) { (void)sendForm_->SendMessage(functionKey, false, true); };
    // The output takes its sound card from the stored interface settings.
    voiceOut_ = std::make_unique<QtAudioOut>([this] { return StoredInterfaceSettings(station_).soundCard; });
    station_.radio().keying().voice().setAudioOut(voiceOut_.get());
    // The program-keyed CW's sidetone on the same sound output.
    station_.radio().keying().setSidetonePitch(CwPitchHz(station_));
    // Voice and sidetone share one output object, owned by this window.
    station_.radio().keying().setSidetoneOut(voiceOut_.get());
    qsoForm_->countryChoice = [](QWidget* parent, CountryData& data, CountryResult& result, const std::string& call,
                                 ResolveContext& context) {
        // The country choice's deleted flag is not passed on.
        bool deleted = false;
        return ChooseCountry(parent, data, result, 0, true, call, deleted, &context);
    };
    setQsoWorkWindow(qsoForm_);
    // "&Call Book": the window beside the QSO window, kept open across starts.
    TCallBookForm& callbook = qsoForm_->callbookForm();
    // Without a "CallBookClick" action, the callbook's visibility is neither ticked in the menu
    // nor stored.
    if (QAction* action = menu_->action(QStringLiteral("CallBookClick"))) {
        connect(&callbook, &TCallBookForm::visibilityChanged, action, &QAction::setChecked);
        // Stored as 1 or 0, which runStartup reads to reopen the callbook at the next start.
        connect(&callbook, &TCallBookForm::visibilityChanged, this,
                [this](bool shown) { station_.operatorSection.callbookSwitch = shown ? 1 : 0; });
    }
    menu_->bind(QStringLiteral("CallBookClick"), [this] {
        TCallBookForm& book = qsoForm_->callbookForm();
        if (book.isVisible()) {
            book.hide();
            return;
        }
        book.show();
        book.raise();
        // The QSO window is redrawn once the callbook is shown.
        qsoForm_->render();
    });
    countryPanel_->setWorkWindow(qsoForm_);
    // A click in the matrix: the QSO window takes band and mode and gets the focus back.
    connect(countryPanel_, &TCountryPanel::bandModeChosen, this, [this](int band, int modeClass) {
        qsoForm_->controller().setBandAndClass(band, modeClass);
        qsoForm_->render();
        qsoForm_->activateWindow();
        // The focus lands in the call field of the QSO window.
        qsoForm_->callField()->setFocus();
    });
    connect(countryPanel_, &TCountryPanel::setCountryRequested, qsoForm_, &TQSOForm::chooseCountry);
    auto* side = new QVBoxLayout;
    // The active transceiver slot: the work windows follow and tune it. The voice recording
    // waits for its function.
    auto* trx = new QGroupBox(QStringLiteral("TRX"), central);
    trx->setObjectName(QStringLiteral("TrxGroup"));
    auto* trxLayout = new QHBoxLayout(trx);
    for (int slot = 1; slot <= 5; ++slot) {
        // "&1" to "&5" make Alt+1 to Alt+5 pick the slot.
        auto* choice = new QRadioButton(QStringLiteral("&%1").arg(slot), trx);
        choice->setObjectName(QStringLiteral("Trx%1").arg(slot));
        // Slot 1 starts checked, and runStartup later checks the active slot.
        choice->setChecked(slot == 1);
        trxLayout->addWidget(choice);
        connect(choice, &QRadioButton::toggled, this, [this, slot](bool on) {
            // toggled also fires for the button going off; only the one switched on acts.
            if (!on) return;
            station_.radio().setActiveSlot(slot);
            if (station_.radio().keying().keyingSlot() != slot) {
                const std::string problem = station_.radio().keying().setKeyingSlot(slot);
                // A slot the keying module refuses is reported as a startup warning, while the
                // active slot has changed anyway.
                if (!problem.empty()) station_.startup().add(StartupLevel::Warning, problem);
            }
            if (station_.settings.activeTrx != slot) {
                station_.settings.activeTrx = static_cast<std::uint8_t>(slot);
                // settingsChanged is set only on a real change, so choosing the same slot again
                // marks nothing.
                station_.settingsChanged = true;
            }
            qsoForm_->setTransceiverAvailable(radioLink_->available());
        });
    }
    side->addWidget(trx);
    auto* rec = new QPushButton(QStringLiteral("REC"), central);
    rec->setObjectName(QStringLiteral("RecButton"));
    rec->setCheckable(true);
    connect(rec, &QPushButton::clicked, this, [this] { toggleRecording(); });
    // While recording, housekeeping writes the elapsed time into this label.
    auto* recTime = new QLabel(QStringLiteral("00:00:00"), central);
    recTime->setObjectName(QStringLiteral("RecTime"));
    auto* recRow = new QHBoxLayout;
    recRow->addWidget(rec);
    recRow->addWidget(recTime);
    side->addLayout(recRow);
    side->addStretch();
    layout->addLayout(side);
    setCentralWidget(central);
}

void TStartForm::OpenQsoWindow() {
    qsoForm_->OpenQsoWindow();
}

void TStartForm::setCaption(const std::string& caption) { setWindowTitle(FromCoreText(caption)); }

std::optional<std::string> TStartForm::chooseDirectory(const std::string& title, const std::string& start) {
    // A folder-only request: only the title and start are set, and any file in the choice is
    // dropped.
    DirectoryRequest request;
    request.title = title;
    request.start = start;
    TSelectDirectoryForm form(station_.fs(), request, this);
    std::optional<DirectoryChoice> choice = form.SelectDirectory();
    if (!choice) return std::nullopt;
    return choice->directory;
}

void TStartForm::setStatusTexts(const std::string& date, const std::string& time, const std::string& network) {
    date_->setText(QString::fromStdString(date));
    time_->setText(QString::fromStdString(time));
    network_->setText(QString::fromStdString(network));
}

void TStartForm::keepMessagesOpen() { startupForm_.keepOpen(); }

void TStartForm::loaderEvent(const FileLoadEvent& event) {
    // On the loader's thread: queued, never waited for; a late call to a closed window is dropped.
    QMetaObject::invokeMethod(this, [this, event] { showLoaderEvent(event); }, Qt::QueuedConnection);
}

void TStartForm::showLoaderEvent(const FileLoadEvent& event) {
    // After the logs the loader still reports its lists, with the count it loaded then: the
    // panel keeps the count that follows the log.
    const bool live = loadedQsos_->following();
    // live is read before logsLoaded is told, so the event that ends loading shows the loader's
    // own text unless the count was already being followed.
    if (event.kind == FileLoadEvent::Kind::LogsLoaded) loadedQsos_->logsLoaded(event.fileErrors);
    logStatus_->setText(FromCoreText(live ? loadedQsos_->text() : event.logText));
    listStatus_->setText(FromCoreText(event.listText));
    if (event.kind == FileLoadEvent::Kind::LogsLoaded) {
        // From here on, the menu, the country panel, the QSO window and the digital windows act on
        // loaded logs.
        menu_->setLogsLoaded(true);
        countryPanel_->setLogsLoaded(true);
        qsoForm_->setLogsLoaded(true);
        digitalWindows_->setLogsLoaded(true);
    }
    HandleLoaderEvent(station_, event, loadErrorsIgnored_);
}

void TStartForm::showLoadedQsos() {
    // The flag is cleared first, so the next announcement queues a new call.
    loadedQsosPending_ = false;
    if (loadedQsos_->following()) logStatus_->setText(FromCoreText(loadedQsos_->text()));
}

// Both loader panels joined as "log text|list text".
QString TStartForm::loaderTexts() const { return logStatus_->text() + QStringLiteral("|") + listStatus_->text(); }

void TStartForm::selectOperator() {
    TOperatorForm form(station_, this);
    const OperatorSwitch result = form.SelectOperator();
    // A newly created operator counts as a switch too, and the caption is renewed in every case.
    const bool switched = result == OperatorSwitch::Switched || result == OperatorSwitch::Created;
    setCaption(MainCaption(station_));
    // The windows go where the new operator left them, and the QSO Work window follows the
    // operator's window flags.
    if (switched) {
        ApplyWindowSlot(station_.windowPlaces(), kMainWindowSlot, *this);
        ApplyWindowSlot(station_.windowPlaces(), kQsoWorkWindowSlot, *qsoForm_);
        // When the operator's flag lacks the QSO Work bit, the QSO window is closed.
        if (station_.operatorSection.windowFlags & kQsoWorkWindowFlag)
            OpenQsoWindow();
        else
            qsoForm_->close();
    }
}

void TStartForm::selectBackup() { ChangeBackupDirectory(station_, directoryChooser); }

void TStartForm::importStationSettings() {
    // A successful import closes the main window, and the close runs the shutdown.
    if (ImportStationSettings(station_, directoryChooser)) close();
}

void TStartForm::importQslLayout() { ImportQslLayout(station_, directoryChooser); }

// The list comes through listPrinters, which can be replaced.
InstalledPrinters TStartForm::installedPrinters() { return listPrinters(); }

void TStartForm::choosePrinter() {
    const InstalledPrinters installed = installedPrinters();
    if (installed.names.empty()) {
        // Nothing to set up: the log book goes to PDF files.
        station_.messages().information(std::string(kNoPrinterInstalled));
        return;
    }
    // The dialog opens on the station's printer. A cancelled dialog, or one set to file output,
    // changes nothing.
    std::optional<QString> chosen = printerDialog(FromCoreText(station_.printer));
    if (chosen) SetPrinter(station_, ToCoreText(*chosen), installed);
}

void TStartForm::openOwnStationSettings() {
    auto* dialog = new TStationForm(station_, this);
    // The dialog deletes itself on close, and open() shows it window-modal without blocking here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        setCaption(MainCaption(station_));
        // An accepted dialog renews the caption and whether a transceiver is available.
        qsoForm_->setTransceiverAvailable(radioLink_->available());
    });
    // Without an own call the window comes back at the next start; the user is told where to
    // give it meanwhile.
    connect(dialog, &QDialog::rejected, this, [this] {
        if (TrimBlanks(station_.ownCall).empty()) station_.messages().information(std::string(startmsg::kOwnCallLater));
    });
    dialog->open();
}

void TStartForm::takeRadioEvents() {
    RadioModule& radio = station_.radio();
    // take() hands over the queued events, and each one is handled in order.
    for (const RadioEvent& e : radio.take()) {
        if (e.kind != RadioEvent::Reading) {
            // An adapter pulled out or back: said as at the start, and the QSO window knows.
            station_.startup().add(e.kind == RadioEvent::Lost ? StartupLevel::Warning : StartupLevel::Remark, e.text);
            // A Lost event turns the transceiver off for the QSO window and the bandmap. Back
            // turns it on only when the link reports one.
            qsoForm_->setTransceiverAvailable(e.kind == RadioEvent::Back && radioLink_->available());
            cluster_->bandmapForm().setTransceiverAvailable(e.kind == RadioEvent::Back && radioLink_->available());
            continue;
        }
        // Readings from any slot other than the active one are dropped.
        if (e.reading.slot != radio.activeSlot()) continue;
        // Only the work window in use follows the radio, unless "Same frequency in all work
        // windows" is on.
        const bool all = StoredInterfaceSettings(station_).sameFrequency;
        // Example: a contest window with a work band, while the QSO window is not active, takes
        // the reading alone; with "Same frequency" on, both take it. The bandmap takes every
        // reading of the active slot.
        const bool contestInUse = contests_->workBand() >= 0 && !qsoForm_->isActiveWindow();
        if (all || !contestInUse) qsoForm_->takeTransceiverReading(e.reading.hz, e.reading.mode);
        if (all || contestInUse) contests_->takeTransceiverReading(e.reading.hz, e.reading.mode);
        cluster_->bandmapForm().takeTransceiverReading(e.reading.hz, e.reading.mode);
    }
}

void TStartForm::toggleRecording() {
    auto* button = findChild<QPushButton*>(QStringLiteral("RecButton"));
    // A click while recording stops the recording and unticks the button.
    if (recorder_ && recorder_->recording()) {
        recorder_->stop();
        if (button) button->setChecked(false);
        return;
    }
    // The checkable button ticked itself on the click, so it is reset and stays unticked until
    // recording has really started.
    if (button) button->setChecked(false);
    const RecordingStart r = PrepareRecording(station_);
    // A warning is shown even when the recording then goes ahead.
    if (!r.warning.empty()) station_.messages().warning(r.warning);
    if (!r.start) return;
    // The recorder is made on first use and kept for later recordings.
    if (!recorder_) recorder_ = std::make_unique<QtAudioIn>([this] { return StoredInterfaceSettings(station_).soundCard; });
    std::string error;
    if (!recorder_->start(r.path, WaveFormat{1, kRecordingRate, 16}, error)) {
        // A failed start shows its error and leaves the button unticked.
        station_.messages().error(error);
        return;
    }
    if (button) button->setChecked(true);
}

void TStartForm::takeKeyingEvents() {
    KeyingModule& keying = station_.radio().keying();
    for (const KeyingEvent& e : keying.take()) {
        if (e.kind == KeyingEvent::Report) {
            // A keyer report may enable the keyer boxes and select a speed in the Send window; a
            // negative speed selects none.
            const KeyerReportEffect effect = keying.WinKeyReport(e.report);
            if (effect.enableKeyerBoxes) sendForm_->enableKeyerBoxes(keying.settings().monitor);
            if (effect.selectSpeed >= 0) sendForm_->selectSpeed(effect.selectSpeed);
        } else if (e.kind == KeyingEvent::Warning) {
            station_.messages().warning(e.message);
        } else if (!e.message.empty()) {
            // Any other event carrying a message ends the F1 repeat before the warning is shown.
            keying.endF1Repeat();
            station_.messages().warning(e.message);
        } else if (keying.f1Repeat() && keying.settings().f1RepeatSeconds > 0) {
            // The CQ once more after the interval, unless something else was sent or it was
            // stopped meanwhile.
            QPointer<TStartForm> self(this);
            // Example: f1RepeatSeconds 5 waits 5000 ms. self guards against the window being gone
            // when the timer fires.
            QTimer::singleShot(keying.settings().f1RepeatSeconds * 1000, this, [self] {
                if (!self) return;
                KeyingModule& k = self->station_.radio().keying();
                // If the repeat was stopped, or something is being sent, this round is dropped.
                if (k.f1Repeat() && !k.sending()) k.sendBuffer();
            });
        }
    }
    // The Send window is refreshed once, after all events of the batch.
    sendForm_->refresh();
}

void TStartForm::housekeeping() {
    // Each tick asks the next TRX slot for its status, and counts the keyers' echo time.
    station_.radio().poll();
    station_.radio().keying().tick();
    // The band data follow the work window in use: a shown contest window unless the QSO
    // window is the active one.
    const int contestBand = contests_->workBand();
    // A contest window's band counts when it has one (0 or more) and the QSO window is not active;
    // otherwise the band of the QSO record counts.
    FollowBand(station_, contestBand >= 0 && !qsoForm_->isActiveWindow() ? contestBand : qsoForm_->controller().record().band);
    // The Send window follows the mode the work windows' F-keys send in.
    if (sendForm_->sendMode() != station_.radio().keying().sendMode()) sendForm_->refresh();
    if (recorder_ && recorder_->recording()) {
        // Example: 3725 seconds show as 01:02:05.
        const int s = static_cast<int>(recorder_->seconds());
        if (auto* recTime = findChild<QLabel*>(QStringLiteral("RecTime")))
            recTime->setText(QString::asprintf("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60));
    }
    HousekeepingChanges c = clock_.tick();
    // With the memory debug flag set, a memory line goes to the system log each time the clock
    // reports secondRead.
    if (c.secondRead && (station_.switches.debugFlags & debug::kMem))
        station_.systemLog().write(1, MemoryStatisticsLine());
    if (c.minute) {
        time_->setText(QString::fromStdString(c.timeText));
        // The greetings follow the hour: the own one always (a QSO may span the hour), the
        // partner's by what the country panel shows.
        const int hour = clock_.last().time.hour;
        OwnGreeting(station_.greetings, station_.ownLongitude, hour);
        PartnerGreeting(station_.greetings, countryPanel_->view(), station_.ownLongitude, hour);
    }
    if (c.date) date_->setText(QString::fromStdString(c.dateText));
    if (c.year) {
        LogFileTable& table = station_.logs().table();
        // At a year change, the current-year entry points at the table's entry for the new year's
        // log file.
        table.currentYearEntry = table.find(LogFiles::LogFileName(clock_.last().date.year));
        // The shared yearly log is last year's now: the network stops and is started by hand.
        if (station_.net().running()) {
            networkCommands_->StopNetwork();
            station_.messages().information(netmsg::kYearChanged);
        }
    }
}

void TStartForm::sortLog() {
    longOperation([this] {
        // Only years with a yearly log: a contest file's year has no file to sort here.
        PeriodRequest request;
        request.kind = PeriodKind::OneYear;
        request.yearlyLogsOnly = true;
        // A cancelled period choice sorts nothing.
        if (selYear_->SelectPeriod(request)) sortYear(std::stoi(request.year));
    });
}

template <class F>
void TStartForm::longOperation(F&& work) {
    // A long operation asked for while another runs, for instance from a menu reached during the
    // first one's modal dialog, is ignored.
    if (longOperation_) return;
    longOperation_ = true;
    // Done resets the flag when the scope ends, also when work throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{longOperation_};
    work();
}

void TStartForm::exportAdif() {
    longOperation([this] { adif_->exportLog(); });
}

void TStartForm::importAdif(bool convertContests) {
    longOperation([this, convertContests] { adif_->importLog(convertContests); });
}

void TStartForm::OpenNotebook() {
    // A shown notebook is hidden; a hidden one is shown and raised.
    if (notebook_->isVisible()) notebook_->hide();
    else {
        notebook_->show();
        notebook_->raise();
    }
    notebookAction_->setChecked(notebook_->isVisible());
}

void TStartForm::sortYear(int year) {
    LoaderSortObserver loaded(station_.fs(), station_.logs(), station_.worked(), &station_.statistics());
    // Only the yearly log of the chosen year is sorted, with gaps squeezed and doubles removed.
    SortLogFile({station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &loaded},
                LogFiles::LogFileName(year), {.squeezeGaps = true, .removeDoubles = true});
}

void TStartForm::sortContestLog() {
    longOperation([this] { contests_->sortContestLog(); });
}

void TStartForm::checkLogs() {
    LogCheckResult result = CheckLogs(station_.logs(), station_.fs(), &station_.country(), &station_.progress());
    // The report is marked as failed when the check is not ok.
    startupForm_.showCheckReport(result.lines, result.summary, !result.ok());
}

void TStartForm::repairLogs() {
    startupForm_.startRepairReport();
    TRepairForm chooser(this);
    LogFiles& logs = station_.logs();
    // switchedOff is true when a backup folder is set but backup is off.
    bool switchedOff = !logs.backupDirectory().empty() && !logs.backupOn();
    RepairResult result = RepairLogs(logs, station_.fs(), station_.messages(), chooser, &station_.country(), switchedOff);
    // The repair's lines go into the startup window's report, and that window is hidden
    // afterwards.
    for (const std::string& line : result.lines) startupForm_.addPlainLine(line);
    startupForm_.hide();
}

void TStartForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool escape = key == Qt::Key_Escape;
    // F1 is outside this range, so it never just moves the focus to the QSO work window.
    const bool functionKey = key >= Qt::Key_F2 && key <= Qt::Key_F12;
    // Escape hides the "Worked also" window and still goes on to the checks below.
    if (escape && workedAlso_->isVisible()) workedAlso_->hide();
    if ((escape || functionKey) && qsoWork_ && qsoWork_->isVisible()) {
        // The key only moves the focus; nothing is sent.
        qsoWork_->activateWindow();
        qsoWork_->setFocus();
        event->accept();
        return;
    }
    // Typing in the main window never sends text: only the keys of the send window's messages.
    if (sendKey && (escape || functionKey || key == Qt::Key_F1 || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        sendKey(key);
        event->accept();
        return;
    }
    // All other keys go to the default handling.
    QMainWindow::keyPressEvent(event);
}

void TStartForm::closeEvent(QCloseEvent* event) {
    // The timer is stopped first, so no housekeeping tick runs while the window shuts down.
    housekeepingTimer_->stop();
    if (recorder_) recorder_->stop();
    // A changed notebook is saved before anything else closes.
    notebook_->saveIfChanged();
    notebook_->hide();
    if (!shutDown_) {
        // Set before the shutdown runs, so the destructor does not run it again.
        shutDown_ = true;
        RememberWindowSlot(station_.windowPlaces(), kMainWindowSlot, *this);
        cluster_->saveWindowFlags();
        // The map flags and place are written before RunShutdown, so they are in place when it
        // runs.
        saveMapFlags();
        RunShutdown(station_);
    }
    startupForm_.close();
    event->accept();
    // quit ends the event loop even while other top-level windows are still open.
    QApplication::quit();
}

QString TStartForm::dateText() const { return date_->text(); }
QString TStartForm::timeText() const { return time_->text(); }
QString TStartForm::networkText() const { return network_->text(); }
bool TStartForm::housekeepingActive() const { return housekeepingTimer_->isActive(); }

}  // namespace orvane
