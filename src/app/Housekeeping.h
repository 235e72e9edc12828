// The 200 ms housekeeping of the main window: the UTC clock is read once a second, and the
// caller learns which texts to renew (minute, date) and whether the year changed.
#pragma once

#include <string>

#include "base/DateTime.h"

namespace orvane {

class Clock;

struct HousekeepingChanges {
    bool secondRead = false;  // the clock was read on this tick
    bool minute = false;  // renew the time text and the work windows' clocks
    bool date = false;    // renew the date text, age the bandmap
    bool year = false;    // the current year's log file changes
    std::string timeText;
    std::string dateText;
};

class Housekeeping {
public:
    explicit Housekeeping(const Clock& clock) : clock_(clock) {}
    // Called every 200 ms; reads the clock on every fifth call.
    HousekeepingChanges tick();
    // Reads the clock now and reports everything as changed (start-up step 7).
    HousekeepingChanges start();
    const UtcTime& last() const { return last_; }

private:
    HousekeepingChanges compare(const UtcTime& now, bool all);

    const Clock& clock_;
    UtcTime last_{};
    int ticks_ = 0;
};

}  // namespace orvane
