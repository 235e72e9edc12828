// "Select Contest" without its widgets: the contests a menu entry lists, the band, mode, period
// and numbering choices of the chosen one with their preselection, the check-log name, the file
// name the choices compose and its status, and the refusals of Ok.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ContestCatalogue.h"
#include "contest/ContestStem.h"

namespace orvane {

// The Contest menu's "New" entries; None for the callers that only want a selection.
enum class ContestMenuFilter { None = 0, All = 1, EqualRights = 2, Privileged = 3, Restricted = 4, Rtty = 5, Vhf = 6 };

struct ContestSelection {
    const ContestDescriptor* descriptor = nullptr;
    int mode = kContestModeMixed;
    int band = kAllContestBands;
    int numbering = 0;
    bool realTime = true;
    std::string stem;  // 8 characters
};

// The selection of an existing contest file, from its stem ("Continue" and the functions on a
// contest log); none when the stem is no contest file's.
std::optional<ContestSelection> SelectionOfStem(std::string_view stem, bool realTime);

namespace selectmsg {
inline constexpr std::string_view kRunning = "Window for this contest already running.";
inline constexpr std::string_view kModifyCheckLogName = "File name of check log needs to be modified.";
inline constexpr std::string_view kCheckLogNameTaken =
    "File name of check log needs to be different from all names for real logs.";
// A name the scan of the contest files would pass over ("LOG...").
inline constexpr std::string_view kCheckLogNameLog = "File name of check log must not begin with \"LOG\".";
inline constexpr std::string_view kNumberingNames[4] = {
    "Constant or incremental private nr", "Incremental private nr per band", "Incremental shared nr",
    "Incremental shared nr per band"};
}  // namespace selectmsg

// The label beside the file name.
enum class ContestFileStatus { Running, Existing, AdjustName, WillBeCreated };
std::string_view ContestFileStatusText(ContestFileStatus status);  // " already running " ...

// The contests a menu entry lists, sorted by name as the list shows them (letters without
// regard to case; the check logs, beginning with a blank, first).
std::vector<const ContestDescriptor*> ContestsOfMenu(ContestMenuFilter filter);

// A typed check-log name as the field keeps it: upper case, only letters, digits and "_",
// padded with "_" to four characters; "____" is "XXXX" again.
std::string CheckLogName(std::string_view typed);

// Why a check log may not have that name (the stem it gives is the check log's file): still
// "XXXX", a name that would open as a real contest, or one the scan of the contest files passes over.
std::optional<std::string_view> CheckLogNameRefusal(std::string_view name, std::string_view stem);

struct PeriodItem {
    int slot;  // 1..12
    std::string_view name;
};

class SelectContestModel {
public:
    // currentYear and currentMonth (1..12) from the clock: the stem's year and the preselected
    // month of contests held every month.
    SelectContestModel(ContestMenuFilter filter, int currentYear, int currentMonth);

    const std::vector<const ContestDescriptor*>& contests() const { return contests_; }
    // An empty list closes the window at once, without a message.
    bool empty() const { return contests_.empty(); }
    // Another contest: its choices are built again and the numbering goes back to 0.
    void selectContest(std::size_t row);
    const ContestDescriptor& contest() const { return *contests_.at(row_); }
    std::size_t row() const { return row_; }

    // One item per band the contest offers, in band order (14 for ALL). A contest whose band is
    // fixed shows them disabled; with several items none is chosen then, which means ALL.
    const std::vector<int>& bandItems() const { return bandItems_; }
    bool bandsEnabled() const { return contest().bandSelectable; }
    std::optional<int> chosenBandItem() const { return bandItem_; }
    void chooseBand(std::size_t item);
    int band() const;  // the contest band of the choice, 14 for ALL

    // CW, FONE, "RTTY ...", MIXED as offered.
    const std::vector<int>& modeItems() const { return modeItems_; }
    int mode() const { return mode_; }
    void chooseMode(int mode);

    const std::vector<PeriodItem>& periodItems() const { return periodItems_; }
    int periodSlot() const { return periodSlot_; }  // 0 without periods
    void choosePeriod(int slot);

    int numbering() const { return numbering_; }
    void chooseNumbering(int kind);

    bool realTime() const { return realTime_; }
    void setRealTime(bool now) { realTime_ = now; }
    // The year of the stem: the current one, the date of past work or the year list's.
    int year() const { return year_; }
    void setYear(int year) { year_ = year; }

    // The four characters of a check log's name; "XXXX" until the user types one.
    const std::string& checkLogName() const { return checkLogName_; }
    void typeCheckLogName(std::string_view typed) { checkLogName_ = CheckLogName(typed); }

    std::string stem() const;
    // existing: stems of the contest files present (upper case); running: stems whose window is open.
    ContestFileStatus status(const std::set<std::string>& existing, const std::set<std::string>& running) const;
    // Ok: the message that keeps the window open, or the selection.
    std::optional<std::string_view> refusal(const std::set<std::string>& existing,
                                            const std::set<std::string>& running) const;
    ContestSelection selection() const;

private:
    void foldNumbering();

    ContestMenuFilter filter_;
    std::vector<const ContestDescriptor*> contests_;
    std::size_t row_ = 0;
    std::vector<int> bandItems_;
    std::optional<std::size_t> bandItem_;
    std::vector<int> modeItems_;
    int mode_ = kContestModeMixed;
    std::vector<PeriodItem> periodItems_;
    int periodSlot_ = 0;
    int currentMonth_;
    int numbering_ = 0;
    bool realTime_ = true;
    int year_;
    std::string checkLogName_ = "XXXX";
};

}  // namespace orvane
