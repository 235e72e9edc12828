/*
 * Builds the whole main menu bar from one static table of entries, each with a caption, a unique
 * name, its parent's name and flags. Other code attaches handlers by name. Entries become submenus
 * or actions in table order, so a parent must come before its children. Each action's triggered
 * signal looks up its handler at click time, so a handler bound later needs no new connection.
 * Four switches (QSL-only, logs loaded, network running, record folder present) together with
 * whether a handler is bound decide which entries are enabled, and every setter recomputes all of
 * them through refresh().
 */
#include "app/ui/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvane {

namespace {
using namespace menuflag;
// One-letter aliases keep the flag column of the table short.
constexpr unsigned S = kSubmenu;
constexpr unsigned L = kNeedsLogs;
constexpr unsigned Q = kNotQslOnly;
constexpr unsigned N = kNotNetwork;
}  // namespace

// The order is a rule: the constructor finds each parent among entries already built. The names
// serve as object names and as handler keys. A flag on a submenu disables the submenu itself, so
// its children cannot be reached while the flag's condition fails.
const std::vector<MainMenuEntry>& MainMenuTable() {
    // The table is built once, on the first call, and returned by reference after that.
    static const std::vector<MainMenuEntry> table = {
        // The log.
        {"&QSO     ", "QSOMenu", "", S},
        {"&Work", "QSOWorkClick", "QSOMenu", N},
        // The editors index and count what they change: not before the loader has read the logs.
        {"&Edit Log", "EditLogMenu", "QSOMenu", S | L | N},
        {"Short", "EditLogShortClick", "EditLogMenu"},
        {"Full", "EditLogFullClick", "EditLogMenu"},
        {"&Print Log", "PrintLogClick", "QSOMenu"},
        {"E&xport", "ExportMenu", "QSOMenu", S | L | N},
        {"A&DIF", "ExportADIFClick", "ExportMenu"},
        {"&ASCII", "ExportASCIIMenu", "ExportMenu", S},
        {"Short", "ExportASCIIShortClick", "ExportASCIIMenu"},
        {"Full", "ExportASCIIFullClick", "ExportASCIIMenu"},
        {"CSV", "ExportCSVClick", "ExportMenu"},
        {"All Orv Logs", "ExportAllLogsClick", "ExportMenu"},
        {"&Import QSOs", "ImportQSOsMenu", "QSOMenu", S | L | N},
        {"A&DIF", "ImportADIFMenu", "ImportQSOsMenu", S},
        {"&Skip contests", "ImportADIFSkipClick", "ImportADIFMenu"},
        {"&Convert contests to QSOs", "ImportADIFConvertClick", "ImportADIFMenu"},
        {"&ASCII", "ImportASCIIClick", "ImportQSOsMenu"},
        {"&Orvane", "ImportOrvaneMenu", "ImportQSOsMenu", S},
        {"New QSOs", "ImportOrvaneNewClick", "ImportOrvaneMenu"},
        {"Updated QSOs", "ImportOrvaneUpdatedClick", "ImportOrvaneMenu"},
        {"Import add. data", "ImportAddDataClick", "QSOMenu", L | N},
        {"Sort Log", "SortLogClick", "QSOMenu", L | N},
        {"Group Modify", "GroupModifyClick", "QSOMenu", L | N},
        {"Convert to Contest", "ConvertToContestClick", "QSOMenu", L | N},
        // Contests.
        {"&Contest  ", "ContestMenu", "", S},
        {"&New", "ContestNewMenu", "ContestMenu", S | Q | N},
        {"HF - CW / Fone", "ContestNewHFMenu", "ContestNewMenu", S},
        {"All", "ContestNewHFAllClick", "ContestNewHFMenu"},
        {"Equal rights", "ContestNewHFEqualClick", "ContestNewHFMenu"},
        {"Privileged entrants", "ContestNewHFPrivilegedClick", "ContestNewHFMenu"},
        {"Restricted areas", "ContestNewHFRestrictedClick", "ContestNewHFMenu"},
        {"RTTY / digital", "ContestNewRTTYClick", "ContestNewMenu"},
        {"VHF", "ContestNewVHFClick", "ContestNewMenu"},
        {"&Continue", "ContestContinueClick", "ContestMenu", Q | N},
        {"Show &Worked Multis", "WorkedMultisClick", "ContestMenu", kCheckable},
        {"Auto Change TRX 1/2", "AutoChangeTrxClick", "ContestMenu", kCheckable},
        {"&Edit Log", "ContestEditLogMenu", "ContestMenu", S | L | N},
        {"Account Data", "ContestAccountDataClick", "ContestEditLogMenu"},
        {"QSO Data", "ContestQSODataClick", "ContestEditLogMenu"},
        {"E&xport", "ContestExportMenu", "ContestMenu", S | N},
        {"Account &Log", "ContestExportAccountClick", "ContestExportMenu"},
        {"CS&V", "ContestExportCSVClick", "ContestExportMenu"},
        {"A&DIF", "ContestExportADIFClick", "ContestExportMenu"},
        {"&Statistics", "ContestStatisticsMenu", "ContestMenu", S},
        {"Chart", "ContestChartClick", "ContestStatisticsMenu"},
        {"Export ", "ContestStatisticsExportClick", "ContestStatisticsMenu"},
        {"&Import", "ContestImportMenu", "ContestMenu", S | L | N},
        {"A&DIF", "ContestImportADIFClick", "ContestImportMenu"},
        {"&ASCII", "ContestImportASCIIClick", "ContestImportMenu"},
        {"&Orvane", "ContestImportOrvaneClick", "ContestImportMenu"},
        {"&Cabrillo", "ContestImportCabrilloClick", "ContestImportMenu"},
        {"Sort Log", "SortLogContestClick", "ContestMenu", L | N},
        {"Group Modify", "GroupModifyContestClick", "ContestMenu", L | N},
        {"!!! Delete Log !!!", "DeleteContestLogClick", "ContestMenu", N},
        {"Convert to &QSO", "ConvertToQSOClick", "ContestMenu", L | N},
        // QSL cards.
        {"QS&L       ", "QSLMenu", "", S},
        {"&Received", "QSLReceivedClick", "QSLMenu", L | N},
        {"&Print", "QSLPrintClick", "QSLMenu", L | N},
        {"Only current operator", "QSLOnlyCurrentOperatorClick", "QSLMenu", kCheckable},
        {"R&epeat print", "QSLRepeatPrintClick", "QSLMenu", L | N},
        {"Import ADIF print list", "QSLImportPrintListClick", "QSLMenu", L | N},
        {"LOTW import", "LOTWImportClick", "QSLMenu", L | N},
        // Awards and statistics.
        {"&View     ", "ViewMenu", "", S},
        {"&Countries", "CountriesMenu", "ViewMenu", S | L},
        {"Worked", "CountriesWorkedClick", "CountriesMenu"},
        {"All", "CountriesAllClick", "CountriesMenu"},
        {"Worked &Locators", "WorkedLocatorsClick", "ViewMenu", L},
        {"Worked &IOTA", "WorkedIOTAClick", "ViewMenu", L},
        {"C&all Signs", "CallSignsMenu", "ViewMenu", S | L},
        {"Worked", "CallSignsWorkedClick", "CallSignsMenu"},
        {"Del./Undef. Countries ", "CallSignsUndefinedClick", "CallSignsMenu"},
        {"&QSO statistics", "QSOStatisticsClick", "ViewMenu", L},
        {"NCDXF Beacons", "BeaconsClick", "ViewMenu"},
        // Scans.
        {"&Scan     ", "ScanMenu", "", S | L},
        {"&Districts", "ScanDistrictsClick", "ScanMenu"},
        {"&CQ zones", "ScanCQZonesClick", "ScanMenu"},
        {"&ITU zones", "ScanITUZonesClick", "ScanMenu"},
        {"&Award", "ScanAwardClick", "ScanMenu"},
        {"&WAE", "ScanWAEClick", "ScanMenu"},
        {"QSL missing entities", "ScanQSLMissingMenu", "ScanMenu", S},
        {"All", "ScanQSLMissingAllClick", "ScanQSLMissingMenu"},
        {"Sent before ...", "ScanQSLMissingSentClick", "ScanQSLMissingMenu"},
        {"QSL direct", "ScanQSLDirectMenu", "ScanMenu", S},
        {"Not yet sent", "ScanDirectNotSentClick", "ScanQSLDirectMenu"},
        {"Not sent or no $ sent", "ScanDirectNoDollarClick", "ScanQSLDirectMenu"},
        {"Sent CBA - not rcvd", "ScanDirectCBAClick", "ScanQSLDirectMenu"},
        {"Sent $ - not rcvd", "ScanDirectDollarClick", "ScanQSLDirectMenu"},
        {"All", "ScanDirectAllClick", "ScanQSLDirectMenu"},
        {"&Text", "ScanTextClick", "ScanMenu"},
        {"Self-improve", "ScanSelfImproveClick", "ScanMenu", N},
        {"DXCC records", "DXCCRecordsClick", "ScanMenu"},
        // Windows.
        {"&Windows  ", "WindowsMenu", "", S},
        {"&Send", "SendClick", "WindowsMenu", Q},
        {"&Map", "MapMenu", "WindowsMenu", S},
        {"&Rectangular", "MapRectangularClick", "MapMenu", kCheckable},
        {"&Great Circle", "MapGreatCircleClick", "MapMenu", kCheckable},
        {"&DX Cluster", "DXClusterClick", "WindowsMenu", Q},
        {"&Telnet / Web Browser", "TelnetClick", "WindowsMenu", Q},
        {"&Bandmap", "BandmapClick", "WindowsMenu", Q},
        {"Signal", "SignalMenu", "WindowsMenu", S | Q},
        {"&Envelope", "SignalEnvelopeClick", "SignalMenu"},
        {"S&pectrum", "SignalSpectrumClick", "SignalMenu"},
        {"&Waterfall", "SignalWaterfallClick", "SignalMenu"},
        {"&Call Book", "CallBookClick", "WindowsMenu", kCheckable},
        {"&Notebook", "NotebookClick", "WindowsMenu", kCheckable},
        {"Thread Activity", "ThreadActivityClick", "WindowsMenu", kThreadsOnly},
        // The network: one entry, "Start" or "Stop". While it runs, the entries marked N are off:
        // they change or rewrite logs behind the record keys the stations compare; the repair
        // of "Check/Repair Log Files" writes raw records as well.
        {"&Network   ", "NetworkMenu", "", S | Q},
        {"Start", "NetworkStartStopClick", "NetworkMenu"},
        // Settings.
        {"S&ettings   ", "SettingsMenu", "", S},
        {"Operator", "OperatorClick", "SettingsMenu"},
        {"&Station", "StationClick", "SettingsMenu"},
        {"&Backup", "BackupClick", "SettingsMenu"},
        {"&QSL Layout", "QSLLayoutClick", "SettingsMenu"},
        {"Import Settings for", "ImportSettingsMenu", "SettingsMenu", S},
        {"Station + QSL Layout", "ImportSettingsAllClick", "ImportSettingsMenu"},
        {"QSL Layout only", "ImportSettingsLayoutClick", "ImportSettingsMenu"},
        {"&Printer", "PrinterClick", "SettingsMenu"},
        // Help.
        {"&Help     ", "HelpMenu", "", S},
        {"Read  HELP", "ReadHelpClick", "HelpMenu"},
        {"Check/Repair Log Files", "CheckLogsClick", "HelpMenu", L | N},
        {"Repair Record Files", "RepairRecordFilesClick", "HelpMenu", kRecordFolder},
        {"E&xit", "ExitClick", ""},
    };
    return table;
}

// The menu is a QObject child of the bar, so Qt deletes it with the bar.
MainMenu::MainMenu(QMenuBar& bar) : QObject(&bar) {
    for (const MainMenuEntry& e : MainMenuTable()) {
        const QString parent = QString::fromLatin1(e.parent);
        // byName_.at throws for a parent that is not built yet. An empty parent puts the entry
        // straight on the bar, as with the top-level menus and Exit.
        QMenu* parentMenu = parent.isEmpty() ? nullptr : items_[byName_.at(parent)].menu;
        QMenu* menu = nullptr;
        QAction* action = nullptr;
        const QString caption = QString::fromLatin1(e.caption);
        // A submenu's action is its menuAction, which gets no triggered handler, so submenus are
        // never dispatched.
        if (e.flags & kSubmenu) {
            menu = parentMenu ? parentMenu->addMenu(caption) : bar.addMenu(caption);
            menu->setObjectName(QString::fromLatin1(e.name));
            action = menu->menuAction();
        } else {
            action = parentMenu ? parentMenu->addAction(caption) : bar.addAction(caption);
            // kCheckable only makes the action checkable. Tracking the check state is left to the
            // bound handler.
            action->setCheckable(e.flags & kCheckable);
            const QString name = QString::fromLatin1(e.name);
            // The handler is looked up by name at trigger time. An unbound name does nothing,
            // though refresh keeps such entries disabled anyway.
            connect(action, &QAction::triggered, this, [this, name] {
                auto it = handlers_.find(name);
                if (it != handlers_.end()) it->second();
            });
        }
        // For submenus the name is set on both the QMenu and its action. refresh() reads it back
        // from the action.
        action->setObjectName(QString::fromLatin1(e.name));
        // Thread-only entries start hidden until setSwitches turns threads on.
        if (e.flags & kThreadsOnly) action->setVisible(false);
        // The index is taken before push_back, so it equals the new item's position in items_.
        byName_[QString::fromLatin1(e.name)] = items_.size();
        items_.push_back({e, action, menu});
    }
    // Submenus show their tooltips: the entries not built yet explain themselves.
    for (const Item& item : items_)
        if (item.menu) item.menu->setToolTipsVisible(true);
    // With nothing bound yet, every plain entry starts disabled and carries the not-available
    // tooltip.
    refresh();
}

void MainMenu::bind(const QString& name, std::function<void()> f) {
    // A second bind under the same name replaces the first handler. Each bind refreshes the whole
    // menu, one pass over all items.
    handlers_[name] = std::move(f);
    refresh();
}

QAction* MainMenu::action(const QString& name) const {
    auto it = byName_.find(name);
    // Unknown names give null rather than throwing.
    return it == byName_.end() ? nullptr : items_[it->second].action;
}

QMenu* MainMenu::menu(const QString& name) const {
    auto it = byName_.find(name);
    // Null for unknown names and for plain entries, which have no menu.
    return it == byName_.end() ? nullptr : items_[it->second].menu;
}

void MainMenu::setSwitches(bool qslOnly, bool threads) {
    // qslOnly acts only through allowed() on kNotQslOnly entries, while threads changes visibility
    // of kThreadsOnly entries, not whether they are enabled.
    qslOnly_ = qslOnly;
    for (const Item& item : items_)
        if (item.entry.flags & kThreadsOnly) item.action->setVisible(threads);
    refresh();
}

void MainMenu::setLogsLoaded(bool loaded) {
    logsLoaded_ = loaded;
    refresh();
}

void MainMenu::setNetworkOn(bool on) {
    networkOn_ = on;
    // The single network entry names what it will do next: "Stop" while running. action() is
    // non-null here because the name is in the table.
    action(QStringLiteral("NetworkStartStopClick"))->setText(on ? QStringLiteral("Stop") : QStringLiteral("Start"));
    refresh();
}

void MainMenu::setRecordFolder(bool exists) {
    recordFolder_ = exists;
    refresh();
}

bool MainMenu::allowed(const QString& name) const {
    auto it = byName_.find(name);
    // An unknown name is never allowed. Every flag set is a separate condition and all must hold.
    // Example: Edit Log, marked S | L | N, is enabled only when the logs are loaded and the
    // network is off.
    if (it == byName_.end()) return false;
    const unsigned flags = items_[it->second].entry.flags;
    if ((flags & kNeedsLogs) && !logsLoaded_) return false;
    if ((flags & kNotQslOnly) && qslOnly_) return false;
    if ((flags & kNotNetwork) && networkOn_) return false;
    if ((flags & kRecordFolder) && !recordFolder_) return false;
    return true;
}

void MainMenu::refresh() {
    for (const Item& item : items_) {
        const QString name = item.action->objectName();
        // Submenus depend on the switches alone, since they have no handler of their own.
        if (item.menu) {
            item.action->setEnabled(allowed(name));
            continue;
        }
        // A plain entry needs a bound handler and its switches. The tooltip depends only on being
        // bound, so an entry turned off by a switch shows no tooltip.
        const bool built = bound(name);
        item.action->setEnabled(built && allowed(name));
        item.action->setToolTip(built ? QString() : QString::fromLatin1(kNotAvailableYet));
    }
}

}  // namespace orvane
