/*
 * Turns 200 ms ticks into a clock read on every fifth tick. Each reading is compared with the last
 * one to flag which status texts to renew. start() resets the count and reports everything as
 * changed.
 */
#include "app/Housekeeping.h"

#include "base/Clock.h"
#include "base/StatusTexts.h"

namespace orvane {

HousekeepingChanges Housekeeping::start() {
    ticks_ = 0;
    return compare(clock_.now(), true);
}

HousekeepingChanges Housekeeping::tick() {
    if (++ticks_ < 5) return {};
    ticks_ = 0;
    return compare(clock_.now(), false);
}

HousekeepingChanges Housekeeping::compare(const UtcTime& now, bool all) {
    HousekeepingChanges c;
    c.secondRead = true;
    c.minute = all || now.time.minute != last_.time.minute || now.time.hour != last_.time.hour ||
               now.date.day != last_.date.day;
    c.date = all || now.date.day != last_.date.day || now.date.month != last_.date.month ||
             now.date.year != last_.date.year;
    // start() never sets the year flag, since there is no earlier year to compare with.
    c.year = !all && now.date.year != last_.date.year;
    if (c.minute) c.timeText = StatusTimeText(now.time);
    if (c.date) c.dateText = StatusDateText(now.date);
    last_ = now;
    return c;
}

}  // namespace orvane
