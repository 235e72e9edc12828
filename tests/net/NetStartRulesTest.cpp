// "Start" of the Network menu: which log is shared, decided from the open windows.
#include <gtest/gtest.h>

#include "net/NetStartRules.h"

namespace orvane {
namespace {

// Each case gives whether the QSO window is open, the contests with their online flag, the name
// learnt from the network, and the year. The year forms the yearly log name LOG_2026.
TEST(NetStartRules, TheOpenWindowsChooseTheSharedLog) {
    using C = NetOpenWindows::Contest;
    struct Case {
        const char* what;
        NetOpenWindows windows;
        std::string error;
        NetMode mode;
        std::string shared;
    };
    // A learnt name overrides the windows. LOG_2026 learnt while a contest is open gives the QSO
    // log; WAEDC learnt with only the QSO window open gives contest mode.
    const Case cases[] = {
        {"QSO window alone", {true, {}, "", 2026}, "", NetMode::QsoLog, "LOG_2026"},
        {"QSO window and a contest", {true, {C{"CQWW", true}}, "", 2026}, std::string(netmsg::kCloseContestsOrQso), NetMode::QsoLog, ""},
        {"nothing open", {false, {}, "", 2026}, std::string(netmsg::kOpenOneWindow), NetMode::QsoLog, ""},
        {"two contests", {false, {C{"CQWW", true}, C{"WAEDC", true}}, "", 2026}, std::string(netmsg::kCloseAllButOne), NetMode::QsoLog, ""},
        {"one contest in past mode", {false, {C{"CQWW", false}}, "", 2026}, std::string(netmsg::kOnlyOnline), NetMode::QsoLog, ""},
        {"one online contest", {false, {C{"CQWW", true}}, "", 2026}, "", NetMode::Contest, "CQWW"},
        {"learnt the yearly log", {false, {C{"CQWW", true}}, "LOG_2026", 2026}, "", NetMode::QsoLog, "LOG_2026"},
        {"learnt a contest", {true, {}, "WAEDC", 2026}, "", NetMode::Contest, "WAEDC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NetStartPlan plan = PlanNetworkStart(c.windows, "SHACK");
        EXPECT_EQ(plan.error, c.error);
        // When an error is given, mode and name are not checked.
        if (!c.error.empty()) continue;
        EXPECT_EQ(plan.mode, c.mode);
        EXPECT_EQ(plan.sharedName, c.shared);
    }
    // When the learnt contest differs from the open one, and the QSO window is open, the plan asks
    // for both opening a contest and hiding the QSO window.
    const NetStartPlan learnt = PlanNetworkStart({true, {C{"CQWW", true}}, "WAEDC", 2026}, "SHACK");
    EXPECT_TRUE(learnt.openContest);
    EXPECT_TRUE(learnt.hideQsoWindow);
    EXPECT_EQ(PlanNetworkStart({true, {}, "", 2026}, "").error,
              "Error: Own computer name too long ( >18 characters).\r\nNetwork not started.");
}

}  // namespace
}  // namespace orvane
