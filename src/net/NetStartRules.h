// What "Start" of the Network menu does, decided from the windows that are open: the yearly
// log (QSO mode) when the QSO window is the one at work, the file of the one online contest
// window (contest mode), or the shared log another station of the network already uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/NetModule.h"

namespace orvane {

namespace netmsg {
inline constexpr std::string_view kCloseContestsOrQso = "Close all Contest windows or QSO window and try again.";
inline constexpr std::string_view kOpenOneWindow = "First open one online Contest window or the QSO window and try again.";
inline constexpr std::string_view kCloseAllButOne = "Close all but one Contest windows and try again.";
inline constexpr std::string_view kOnlyOnline = "Open only one online Contest window and try again.";
}  // namespace netmsg

struct NetOpenWindows {
    bool qsoWindowVisible = false;
    struct Contest {
        std::string stem;  // the file name without ".ORV"
        bool online = false;
    };
    std::vector<Contest> contests;
    std::string learntName;  // the shared log of the others, empty when none was heard
    int year = 0;
};

struct NetStartPlan {
    std::string error;  // not empty: the box, and the network does not start
    NetMode mode = NetMode::QsoLog;
    std::string sharedName;
    bool closeContests = false;   // all contest windows (QSO mode), or those without the file
    bool showQsoWindow = false;
    bool hideQsoWindow = false;
    bool openContest = false;     // no window holds the learnt contest file: it is to be opened
};

NetStartPlan PlanNetworkStart(const NetOpenWindows& windows, std::string_view stationName);

}  // namespace orvane
