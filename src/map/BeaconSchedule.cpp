/*
 * Works out which beacon row is on the air in a band column at a given minute and second, shifted
 * by a clock correction, and derives that correction from a call the operator has just heard.
 * BeaconFollower holds the window's state: the chosen column, the correction, an 18 by 5 grid of
 * marks and the row last handed out. synchronize reads column_ at the moment it is called, so the
 * band has to be chosen before the sync click. Polling follow returns a row only when it changes,
 * and opened() clears current_ so that the next poll reports again.
 */
#include "map/BeaconSchedule.h"

#include <algorithm>

namespace orvane {

namespace {

int InCycle(int seconds) {
    seconds %= kBeaconCycleSeconds;
    // The % operator keeps the dividend's sign, so -5 gives -5 here; adding one cycle maps it to
    // 175.
    return seconds < 0 ? seconds + kBeaconCycleSeconds : seconds;
}

}  // namespace

int BeaconRow(int minute, int second, int correction, int column) {
    const int t = minute * 60 + second + correction;
    // Each beacon stays 10 seconds per column. Example: at 0:25 with no correction in column 1, t
    // is 25 and slot is 2, so row = ((2 - 1 + 1) % 18) + 1 = 3.
    const int slot = t / 10;
    // The remainder of a negative number stays negative, as the cycle's formula has it.
    int row = ((slot - column + 1) % kBeaconCount) + 1;
    // Example of a negative result: slot 0 in column 3 gives (0 - 3 + 1) % 18 = -2, so row is -1,
    // and adding 18 makes it 17.
    if (row < 1) row += kBeaconCount;
    return row;
}

int BeaconCorrection(int row, int column, int minute, int second) {
    // Example: row 1 heard on column 1 at 0:00 gives a correction of 4. BeaconRow at 0:00 with
    // correction 4 then has t 4 and slot 0, which gives row 1, 4 seconds into its slot.
    return InCycle((row + column - 2) * 10 - (minute * 60 + second) + 4);
}

void BeaconFollower::chooseColumn(int column) {
    // A column outside 1 to 5 is ignored and the previous band is kept.
    if (column >= 1 && column <= kBeaconBandCount) column_ = column;
}

void BeaconFollower::synchronize(int row, int minute, int second) {
    // A row outside 1 to 18 leaves the correction unchanged.
    if (row >= 1 && row <= kBeaconCount) correction_ = BeaconCorrection(row, column_, minute, second);
}

bool BeaconFollower::marked(int row, int column) const {
    if (row < 1 || row > kBeaconCount || column < 1 || column > kBeaconBandCount) return false;
    return marks_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void BeaconFollower::toggleMark(int row, int column) {
    if (row < 1 || row > kBeaconCount || column < 1 || column > kBeaconBandCount) return;
    bool& m = marks_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    m = !m;
}

int BeaconFollower::follow(int minute, int second) {
    const int row = BeaconRow(minute, second, correction_, column_);
    // An unchanged row gives 0, so a caller that polls every second acts only when the slot turns
    // over.
    if (row == current_) return 0;
    current_ = row;
    return row;
}

}  // namespace orvane
