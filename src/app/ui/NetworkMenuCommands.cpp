/*
 * Runs the station network from the main window. The constructor binds the Network menu's
 * start/stop entry, creates the driver and the state window, and tells the driver which frequency
 * this station is on. A start describes the open contest and QSO windows and lets PlanNetworkStart
 * choose the shared name, the mode and which windows to close, hide or show. It opens the learnt
 * contest when the plan asks and only then starts the network module; the menu, the status panel,
 * the state window and the driver's timer follow. A stop undoes these, and the destructor stops a
 * network that is still running.
 */
#include "app/ui/NetworkMenuCommands.h"

#include <QFrame>
#include <QLabel>
#include <optional>

#include "app/Station.h"
#include "app/ui/MainMenu.h"
#include "base/Clock.h"
#include "base/Messages.h"
#include "base/StatusTexts.h"
#include "contest/ContestEntryController.h"
#include "contest/SelectContestModel.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/TContestForm.h"
#include "net/NetModule.h"
#include "net/NetStartRules.h"
#include "net/ui/NetDriver.h"
#include "net/ui/TNetStateForm.h"
#include "qso/ui/TQSOForm.h"

namespace orvane {

NetworkMenuCommands::NetworkMenuCommands(Station& station, MainMenu& menu, QLabel& status,
                                         ContestMenuCommands& contests, QWidget* mainWindow)
    : QObject(mainWindow),
      station_(station),
      menu_(menu),
      status_(status),
      contests_(contests),
      driver_(new NetDriver(station.net(), this)),
      form_(new TNetStateForm(station.net(), mainWindow)) {
    menu_.bind(QStringLiteral("NetworkStartStopClick"), [this] { NetworkStartStopClick(); });
    connect(driver_, &NetDriver::changed, form_, &TNetStateForm::refresh);
    // The frequency reported is that of the first visible contest window, else the first visible
    // VHF contest window, else the QSO window; it is 0 when none of them is visible.
    driver_->ownFrequency = [this]() -> std::int64_t {
        for (TContestForm* c : contests_.windows())
            if (c->isVisible()) return c->controller().record().frequencyHz;
        for (TContVHFForm* c : contests_.vhfWindows())
            if (c->isVisible()) return c->controller().record().frequencyHz;
        return qso_ && qso_->isVisible() ? qso_->controller().record().frequencyHz : 0;
    };
}

NetworkMenuCommands::~NetworkMenuCommands() {
    // Stops only a running network, so the module is not left running once these commands are
    // destroyed.
    if (station_.net().running()) station_.net().Stop();
}

void NetworkMenuCommands::start() {
    // In the QSL-only mode the socket is never opened; the result of open is ignored.
    if (station_.switches.onlyQsl) return;
    (void)driver_->open();
}

void NetworkMenuCommands::NetworkStartStopClick() {
    if (station_.net().running()) StopNetwork();
    else (void)StartNetwork();
}

bool NetworkMenuCommands::StartNetwork() {
    NetModule& net = station_.net();
    NetOpenWindows windows;
    windows.qsoWindowVisible = qso_ && qso_->isVisible();
    // Each open window adds its contest file name cut at the first dot, so "CQWW.CTS" gives
    // "CQWW", and whether it runs in real time rather than in past mode.
    auto addOpen = [&windows](const auto& open) {
        for (auto* c : open) {
            const std::string& file = c->controller().contest().fileName;
            windows.contests.push_back({file.substr(0, file.find('.')), !c->controller().pastMode()});
        }
    };
    addOpen(contests_.windows());
    addOpen(contests_.vhfWindows());
    windows.learntName = net.learntName();
    windows.year = station_.clock().now().date.year;
    NetStartPlan plan = PlanNetworkStart(windows, net.stationName());
    // The contest file the others share must be one this program knows how to open.
    const std::optional<ContestSelection> learnt =
        plan.error.empty() && plan.openContest ? SelectionOfStem(plan.sharedName, true) : std::nullopt;
    // A plan that needs a contest opened, when no known contest matches its name, becomes the
    // open-one-window error, so nothing is closed or started.
    if (plan.error.empty() && plan.openContest && !learnt) plan.error = netmsg::kOpenOneWindow;
    if (!plan.error.empty()) {
        station_.messages().error(plan.error);
        return false;
    }
    if (plan.closeContests) {
        // A window stays only on the shared contest file in real time.
        auto closeOthers = [&plan](const auto& open) {
            for (auto* c : open) {
                const std::string& file = c->controller().contest().fileName;
                // In the QSO-log mode no window holds, so every contest window closes.
                const bool holds = plan.mode == NetMode::Contest &&
                                   file.substr(0, file.find('.')) == plan.sharedName && !c->controller().pastMode();
                if (!holds) c->close();
            }
        };
        // Walks copies of the lists, so windows closed during the walk do not disturb the
        // iteration.
        closeOthers(std::vector(contests_.windows()));
        closeOthers(std::vector(contests_.vhfWindows()));
    }
    if (plan.hideQsoWindow && qso_) qso_->hide();
    if (learnt && !contests_.openContestWindow(*learnt)) return false;  // refused with its box
    std::string error;
    // The module starts only after windows were closed and the learnt contest was opened; a failed
    // start leaves those changes in place and reports the module's error.
    if (!net.Start(plan.sharedName, plan.mode, error)) {
        station_.messages().error(error);
        return false;
    }
    if (plan.showQsoWindow && qso_) qso_->show();
    menu_.setNetworkOn(true);
    // For example, the Contest mode with the shared name "CQWW" reads "Network: Contest CQWW".
    status_.setText(QString::fromStdString(plan.mode == NetMode::QsoLog ? std::string("Network: QSO")
                                                                         : "Network: Contest " + plan.sharedName));
    status_.setFrameShadow(QFrame::Raised);
    form_->refresh();
    form_->show();
    driver_->startTimer();
    return true;
}

void NetworkMenuCommands::StopNetwork() {
    // The order is the reverse of a start: the window and the timer first, then the module, then
    // the status panel and the menu.
    form_->hide();
    driver_->stopTimer();
    station_.net().Stop();
    status_.setText(QString::fromLatin1(kNetworkStandAlone));
    status_.setFrameShadow(QFrame::Sunken);
    menu_.setNetworkOn(false);
}

}  // namespace orvane
