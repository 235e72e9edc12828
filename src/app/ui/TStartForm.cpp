#include "app/ui/TStartForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QInputDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "app/StartupMessages.h"
#include "app/Station.h"
#include "app/ui/QtMessages.h"
#include "app/ui/TNotebookForm.h"
#include "app/ui/TSelYearForm.h"
#include "app/ui/TStartUpForm.h"
#include "exchange/ui/AdifMenuCommands.h"
#include "log/LogCheck.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "log/ui/TRepairForm.h"
#include "country/TFileLoad.h"
#include "platform/MemoryStatistics.h"
#include "qso/WorkedSortObserver.h"

namespace orvane {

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
      selYear_(new TSelYearForm(station, this)),
      notebook_(new TNotebookForm(station.fs(), station.messages(), this)),
      adif_(std::make_unique<AdifMenuCommands>(station, *selYear_, this)) {
    setObjectName(QStringLiteral("TStartForm"));
    setWindowTitle(FromCoreText(startmsg::kAppTitle));
    resize(760, 420);
    // The menu tree grows entry by entry as the functions behind it are built.
    QMenu* qso = menuBar()->addMenu(QStringLiteral("QSO     "));
    QMenu* exportMenu = qso->addMenu(QStringLiteral("E&xport"));
    exportMenu->setObjectName(QStringLiteral("ExportMenu"));
    QAction* exportAdifAction = exportMenu->addAction(QStringLiteral("A&DIF"));
    exportAdifAction->setObjectName(QStringLiteral("ExportADIFClick"));
    connect(exportAdifAction, &QAction::triggered, this, &TStartForm::exportAdif);
    QMenu* importMenu = qso->addMenu(QStringLiteral("&Import QSOs"));
    importMenu->setObjectName(QStringLiteral("ImportQSOsMenu"));
    QMenu* importAdifMenu = importMenu->addMenu(QStringLiteral("A&DIF"));
    QAction* skipContests = importAdifMenu->addAction(QStringLiteral("&Skip contests"));
    skipContests->setObjectName(QStringLiteral("ImportADIFSkipClick"));
    connect(skipContests, &QAction::triggered, this, [this] { importAdif(false); });
    QAction* convertContests = importAdifMenu->addAction(QStringLiteral("&Convert contests to QSOs"));
    convertContests->setObjectName(QStringLiteral("ImportADIFConvertClick"));
    connect(convertContests, &QAction::triggered, this, [this] { importAdif(true); });
    QAction* sortAction = qso->addAction(QStringLiteral("Sort Log"));
    sortAction->setObjectName(QStringLiteral("SortLogClick"));
    connect(sortAction, &QAction::triggered, this, &TStartForm::sortLog);
    QMenu* contest = menuBar()->addMenu(QStringLiteral("Contest  "));
    QAction* sortContestAction = contest->addAction(QStringLiteral("Sort Log"));
    sortContestAction->setObjectName(QStringLiteral("SortLogContestClick"));
    connect(sortContestAction, &QAction::triggered, this, &TStartForm::sortContestLog);
    QMenu* windows = menuBar()->addMenu(QStringLiteral("Windows  "));
    notebookAction_ = windows->addAction(QStringLiteral("&Notebook"));
    notebookAction_->setObjectName(QStringLiteral("NotebookClick"));
    notebookAction_->setCheckable(true);
    connect(notebookAction_, &QAction::triggered, this, &TStartForm::OpenNotebook);
    connect(notebook_, &TNotebookForm::visibilityChanged, notebookAction_, &QAction::setChecked);
    adif_->showStatus = [this](const QString& text) { logStatus_->setText(text); };
    // The log's export and import wait for the loader to have read every log: the import finds
    // its duplicates through the worked index.
    untilLogsLoaded_ = {exportMenu->menuAction(), importMenu->menuAction()};
    for (QAction* a : untilLogsLoaded_) a->setEnabled(false);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help     "));
    QAction* checkAction = help->addAction(QStringLiteral("Check/Repair Log Files"));
    checkAction->setObjectName(QStringLiteral("CheckLogsClick"));
    connect(checkAction, &QAction::triggered, this, [this] { longOperation([this] { checkLogs(); }); });
    connect(&startupForm_, &TStartUpForm::repairRequested, this,
            [this] { longOperation([this] { repairLogs(); }); });
    QAction* exitAction = menuBar()->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("ExitClick"));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    // Panels 2 and 3: what the loader is doing with the logs and with the lists.
    logStatus_->setObjectName(QStringLiteral("LoaderLogStatus"));
    listStatus_->setObjectName(QStringLiteral("LoaderListStatus"));
    statusBar()->addWidget(logStatus_);
    statusBar()->addWidget(listStatus_);
    statusBar()->addPermanentWidget(network_);
    statusBar()->addPermanentWidget(date_);
    statusBar()->addPermanentWidget(time_);

    startTimer_->setSingleShot(true);
    startTimer_->setInterval(100);
    connect(startTimer_, &QTimer::timeout, this, [this] {
        StartupResult result = runStartup();
        emit startupFinished(result == StartupResult::Running);
        if (result != StartupResult::Running) {
            // Nothing is saved after a fatal start or the switch help: leave without the shutdown.
            shutDown_ = true;
            QApplication::exit(result == StartupResult::Finished ? 0 : 1);
        }
    });
    startTimer_->start();

    housekeepingTimer_->setInterval(200);
    connect(housekeepingTimer_, &QTimer::timeout, this, &TStartForm::housekeeping);
}

TStartForm::~TStartForm() {
    if (!shutDown_) RunShutdown(station_);
}

StartupResult TStartForm::runStartup() {
    startTimer_->stop();
    if (started_) return StartupResult::Running;
    started_ = true;
    StartupResult result = RunStartup(station_, *this, args_, programDirectory_);
    if (result == StartupResult::Running) {
        clock_.start();
        housekeepingTimer_->start();
        startupForm_.startAutoHide();
        notebook_->load(station_.workingDirectory);
    }
    return result;
}

void TStartForm::setCaption(const std::string& caption) { setWindowTitle(FromCoreText(caption)); }

std::optional<std::string> TStartForm::chooseDirectory(const std::string& title, const std::string& start) {
    QString dir = QFileDialog::getExistingDirectory(this, FromCoreText(title), QString::fromStdString(start));
    if (dir.isEmpty()) return std::nullopt;
    return dir.toStdString();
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
    logStatus_->setText(FromCoreText(event.logText));
    listStatus_->setText(FromCoreText(event.listText));
    if (event.kind == FileLoadEvent::Kind::LogsLoaded)
        for (QAction* a : untilLogsLoaded_) a->setEnabled(true);
    HandleLoaderEvent(station_, event, loadErrorsIgnored_);
}

QString TStartForm::loaderTexts() const { return logStatus_->text() + QStringLiteral("|") + listStatus_->text(); }

void TStartForm::housekeeping() {
    HousekeepingChanges c = clock_.tick();
    if (c.secondRead && (station_.switches.debugFlags & debug::kMem))
        station_.systemLog().write(1, MemoryStatisticsLine());
    if (c.minute) time_->setText(QString::fromStdString(c.timeText));
    if (c.date) date_->setText(QString::fromStdString(c.dateText));
    if (c.year) {
        LogFileTable& table = station_.logs().table();
        table.currentYearEntry = table.find(LogFiles::LogFileName(clock_.last().date.year));
    }
}

void TStartForm::sortLog() {
    longOperation([this] {
        // Only years with a yearly log: a contest file's year has no file to sort here.
        PeriodRequest request;
        request.kind = PeriodKind::OneYear;
        request.yearlyLogsOnly = true;
        if (selYear_->SelectPeriod(request)) sortYear(std::stoi(request.year));
    });
}

template <class F>
void TStartForm::longOperation(F&& work) {
    if (longOperation_) return;
    longOperation_ = true;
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
    if (notebook_->isVisible()) notebook_->hide();
    else {
        notebook_->show();
        notebook_->raise();
    }
    notebookAction_->setChecked(notebook_->isVisible());
}

void TStartForm::sortYear(int year) {
    WorkedSortObserver worked(station_.logs(), station_.worked());
    SortLogFile({station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &worked},
                LogFiles::LogFileName(year), {false, true, false, true});
}

void TStartForm::sortContestLog() {
    longOperation([this] {
        // The contest files of the working directory; the contest chooser takes this place later.
        QStringList names;
        for (const std::string& name : ContestLogFiles(station_.fs(), station_.logs().dataDirectory()))
            names << QString::fromStdString(name);
        if (names.isEmpty()) return;
        bool ok = false;
        QString name = QInputDialog::getItem(this, QStringLiteral("Select contest"), QStringLiteral("Contest"),
                                             names, names.size() - 1, false, &ok);
        if (ok) sortContestFile(name.toStdString());
    });
}

void TStartForm::sortContestFile(const std::string& name) {
    SortLogFile({station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country()}, name,
                {false, true, false, true});
}

void TStartForm::checkLogs() {
    LogCheckResult result = CheckLogs(station_.logs(), station_.fs(), &station_.country());
    startupForm_.showCheckReport(result.lines, result.summary, !result.ok());
}

void TStartForm::repairLogs() {
    startupForm_.startRepairReport();
    TRepairForm chooser(this);
    LogFiles& logs = station_.logs();
    bool switchedOff = !logs.backupDirectory().empty() && !logs.backupOn();
    RepairResult result = RepairLogs(logs, station_.fs(), station_.messages(), chooser, &station_.country(), switchedOff);
    for (const std::string& line : result.lines) startupForm_.addPlainLine(line);
    startupForm_.hide();
}

void TStartForm::closeEvent(QCloseEvent* event) {
    housekeepingTimer_->stop();
    notebook_->saveIfChanged();
    notebook_->hide();
    if (!shutDown_) {
        shutDown_ = true;
        RunShutdown(station_);
    }
    startupForm_.close();
    event->accept();
    QApplication::quit();
}

QString TStartForm::dateText() const { return date_->text(); }
QString TStartForm::timeText() const { return time_->text(); }
QString TStartForm::networkText() const { return network_->text(); }
bool TStartForm::housekeepingActive() const { return housekeepingTimer_->isActive(); }

}  // namespace orvane
