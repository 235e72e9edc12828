/*
 * Decides how the network should start, judged from the open windows. A shared log name learnt
 * from another station comes first: the year log LOG_<year> gives QSO mode, any other name gives
 * contest mode on that file, opened unless an online window already holds it. Without a learnt
 * name, a visible QSO window alone gives the year log, and a single online contest window with a
 * plain stem gives contest mode. Any other arrangement returns the matching error text.
 */
#include "net/NetStartRules.h"

#include "platform/Paths.h"

namespace orvane {

NetStartPlan PlanNetworkStart(const NetOpenWindows& w, std::string_view stationName) {
    NetStartPlan plan;
    if (stationName.empty()) {
        plan.error = netmsg::NameTooLong(static_cast<int>(kMaxStationName));
        return plan;
    }
    const std::string yearLog = "LOG_" + std::to_string(w.year);
    if (!w.learntName.empty()) {
        if (EqualNoCase(w.learntName, yearLog)) {
            plan.mode = NetMode::QsoLog;
            plan.sharedName = yearLog;
            plan.closeContests = true;
            plan.showQsoWindow = true;
            return plan;
        }
        plan.mode = NetMode::Contest;
        plan.sharedName = w.learntName;
        plan.hideQsoWindow = true;
        plan.closeContests = true;  // those that do not hold the file online
        plan.openContest = true;
        for (const auto& c : w.contests)
            if (c.online && EqualNoCase(c.stem, w.learntName)) plan.openContest = false;
        return plan;
    }
    if (w.qsoWindowVisible && w.contests.empty()) {
        plan.sharedName = yearLog;
        return plan;
    }
    // Checked in this order, so a visible QSO window with contests open reports that first, before
    // any contest check.
    if (w.qsoWindowVisible) plan.error = netmsg::kCloseContestsOrQso;
    else if (w.contests.empty()) plan.error = netmsg::kOpenOneWindow;
    else if (w.contests.size() > 1) plan.error = netmsg::kCloseAllButOne;
    else if (!w.contests[0].online) plan.error = netmsg::kOnlyOnline;
    else if (!IsPlainLogName(w.contests[0].stem)) plan.error = "Invalid shared log name " + w.contests[0].stem + ".";
    if (!plan.error.empty()) return plan;
    plan.mode = NetMode::Contest;
    plan.sharedName = w.contests[0].stem;
    return plan;
}

}  // namespace orvane
