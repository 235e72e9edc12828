// The main window: caption, status bar (date, time, network), the start-up run once it is on
// screen, the 200 ms housekeeping, and the shutdown when it closes.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Housekeeping.h"
#include "app/ui/HelpViewer.h"
#include "app/DirectoryRequest.h"
#include "app/Startup.h"

class QAction;
class QLabel;
class QTimer;

namespace orvane {

class AdifMenuCommands;
class LogExchangeCommands;
class ContestImportCommands;
class ContestMenuCommands;
class EditMenuCommands;
class QslMenuCommands;
class AwardMenuCommands;
class ClusterMenuCommands;
class LoadedQsosStatus;
class LogPrinter;
class MainMenu;
class NetworkMenuCommands;
class TCountryPanel;
class TMapForm;
enum class MapProjection;
class BeaconFollower;
class TCountryPanelLink;
class StationRadioLink;
class StationSenderLink;
class TSendForm;
class QtAudioIn;
class DigitalWindows;
class QtAudioOut;
class TQSOForm;
class TWorkedForm;
class Station;
class TNotebookForm;
class TSelYearForm;
class TStartUpForm;

class TStartForm final : public QMainWindow, public StartupUi {
    Q_OBJECT
public:
    TStartForm(Station& station, TStartUpForm& startupForm, std::vector<std::string> args,
               std::string programDirectory);
    ~TStartForm() override;

    // StartupUi
    void setCaption(const std::string& caption) override;
    std::optional<std::string> chooseDirectory(const std::string& title, const std::string& start) override;
    void setStatusTexts(const std::string& date, const std::string& time, const std::string& network) override;
    void keepMessagesOpen() override;
    void loaderEvent(const FileLoadEvent& event) override;
    // Until the station settings window exists: the own call, asked without blocking the start.
    void openOwnStationSettings() override;
    InstalledPrinters installedPrinters() override;

    // Tests see where the help would open instead of starting a browser.
    void setHelpOpener(std::function<bool(const QUrl&)> open, std::function<bool(const QUrl&)> fallback = {}) {
        helpOpener_ = std::move(open);
        helpFallback_ = std::move(fallback);
    }

    QString dateText() const;
    QString timeText() const;
    QString networkText() const;
    bool housekeepingActive() const;
    // Status panels 2 and 3, "logs|lists".
    QString loaderTexts() const;
    // Runs the start-up now (tests); the window runs it from its 100 ms timer.
    StartupResult runStartup();
    // "Check/Repair Log Files" and the messages window's "Repair".
    void checkLogs();
    // "Sort Log": choose a year, then sort its file.
    void sortLog();
    void sortYear(int year);
    // The contest menu's "Sort Log": choose a contest file, then sort it the same way.
    void sortContestLog();
    ContestMenuCommands& contestCommands() { return *contests_; }
    ContestImportCommands& contestImports() { return *contestImports_; }
    void repairLogs();
    // "E&xport" - "A&DIF" and "&Import QSOs" - "A&DIF".
    void exportAdif();
    void importAdif(bool convertContests);
    // The settings menu: "Operator", "&Backup", and "Import Settings for" "Station + QSL Layout"
    // (the program ends after it) and "QSL Layout only".
    void selectOperator();
    void selectBackup();
    void importStationSettings();
    void importQslLayout();
    // "&Printer": the printer set-up dialog; the chosen printer is kept in the settings.
    void choosePrinter();
    // The printers of this computer; tests put a list of their own here.
    std::function<InstalledPrinters()> listPrinters;
    // The set-up dialog, given the printer selected now; the chosen printer's name, or nullopt
    // when cancelled (an empty name: no printer, the system's default). Tests script it.
    std::function<std::optional<QString>(const QString& current)> printerDialog;
    // The chooser the settings menu uses; tests put a scripted one here.
    DirectoryChooser directoryChooser;
    // "&Notebook" of the windows menu: shows the notebook, or hides it when it is visible.
    void OpenNotebook();

    TSelYearForm& selYearForm() { return *selYear_; }
    TNotebookForm& notebookForm() { return *notebook_; }
    AdifMenuCommands& adifCommands() { return *adif_; }
    LogExchangeCommands& exchangeCommands() { return *exchange_; }
    ClusterMenuCommands& clusterCommands() { return *cluster_; }
    NetworkMenuCommands& networkCommands() { return *networkCommands_; }
    EditMenuCommands& editCommands() { return *edit_; }
    QslMenuCommands& qslCommands() { return *qsl_; }
    MainMenu& mainMenu() { return *menu_; }
    LogPrinter& logPrinter() { return *logPrinter_; }
    TCountryPanel& countryPanel() { return *countryPanel_; }
    TWorkedForm& workedAlsoForm() { return *workedAlso_; }
    TQSOForm& qsoForm() { return *qsoForm_; }
    DigitalWindows& digitalWindows() { return *digitalWindows_; }
    TSendForm& sendForm() { return *sendForm_; }
    // "&Work": the QSO Work window with a new entry.
    void OpenQsoWindow();
    // The QSO Work window, which Esc and F2..F12 of the main window bring the focus to.
    void setQsoWorkWindow(QWidget* window) { qsoWork_ = window; }
    // The send window's key handling: F-keys, Esc and the page keys that no control took.
    std::function<void(int key)> sendKey;
    // true while a long operation of the menu runs; a second one is not started meanwhile.
    bool longOperationRunning() const { return longOperation_; }

signals:
    void startupFinished(bool running);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    void buildCentral();
    void buildMap();
    // Keeps whether the map is open and in which projection, and where, for the next start.
    void saveMapFlags();
    // "NCDXF Beacons": the beacon schedule, following a beacon through the QSO entry.
    void followBeacons();
    void housekeeping();
    // What the transceivers' workers left: readings for the QSO window, lost and found ports.
    void takeRadioEvents();
    // What the keyers and the keying thread reported: keyer reports and the end of sending.
    void takeKeyingEvents();
    // Runs one long operation of the menu unless one is running already.
    template <class F>
    void longOperation(F&& work);
    void showLoaderEvent(const FileLoadEvent& event);
    void showLoadedQsos();

    Station& station_;
    TStartUpForm& startupForm_;
    std::vector<std::string> args_;
    std::string programDirectory_;
    std::function<bool(const QUrl&)> helpOpener_;  // the desktop's browser unless a test sets one
    std::function<bool(const QUrl&)> helpFallback_ = ShowHelpInWindow;
    Housekeeping clock_;
    QLabel* date_;
    QLabel* time_;
    QLabel* network_;
    QLabel* logStatus_;
    QLabel* listStatus_;
    QTimer* startTimer_;
    QTimer* housekeepingTimer_;
    TSelYearForm* selYear_;
    TNotebookForm* notebook_;
    std::unique_ptr<AdifMenuCommands> adif_;
    std::unique_ptr<LogExchangeCommands> exchange_;
    ClusterMenuCommands* cluster_ = nullptr;  // the DX cluster's windows and menu entries
    NetworkMenuCommands* networkCommands_ = nullptr;  // the Network menu and "Network State"
    EditMenuCommands* edit_ = nullptr;        // group modification and the log editors
    QslMenuCommands* qsl_ = nullptr;          // the QSL menu and the worked countries
    AwardMenuCommands* awards_ = nullptr;     // worked locators and IOTA, the call list, statistics, scans
    std::unique_ptr<LogPrinter> logPrinter_;
    std::unique_ptr<ContestMenuCommands> contests_;
    ContestImportCommands* contestImports_ = nullptr;
    std::unique_ptr<LoadedQsosStatus> loadedQsos_;
    bool loadedQsosPending_ = false;
    MainMenu* menu_ = nullptr;
    TCountryPanel* countryPanel_ = nullptr;
    TMapForm* map_ = nullptr;
    std::function<void(MapProjection)> showMap_;
    std::unique_ptr<BeaconFollower> beacons_;
    TWorkedForm* workedAlso_ = nullptr;
    std::unique_ptr<TCountryPanelLink> panelLink_;
    std::unique_ptr<StationRadioLink> radioLink_;
    std::unique_ptr<StationSenderLink> senderLink_;
    TSendForm* sendForm_ = nullptr;
    DigitalWindows* digitalWindows_ = nullptr;
    // The station audio being recorded ("REC"), its time shown beside the button.
    std::unique_ptr<QtAudioIn> recorder_;
    std::unique_ptr<QtAudioOut> voiceOut_;
    void toggleRecording();
    TQSOForm* qsoForm_ = nullptr;
    QPointer<QWidget> qsoWork_;
    QAction* notebookAction_ = nullptr;
    bool longOperation_ = false;
    bool started_ = false;
    bool shutDown_ = false;
    bool loadErrorsIgnored_ = false;
};

}  // namespace orvane
