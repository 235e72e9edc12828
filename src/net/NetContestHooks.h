// What the network tells the open contest window: QSOs of the other stations for its file, and
// the shared serial numbers (a new highest number, a reservation granted or refused, a number
// another station gave back).
#pragma once

#include <string>

#include "log/QsoRecord.h"

namespace orvane {

class NetContestHooks {
public:
    virtual ~NetContestHooks() = default;
    // The contest file of the window (its name without ".ORV"); empty: whatever the network shares.
    virtual std::string stem() const { return {}; }
    virtual bool takeRecord(const QsoRecord& record) = 0;
    virtual void newHighestSerial(int index, int number) = 0;
    virtual void serialGranted(int index, int number) = 0;
    virtual void serialRefused(int index, int number) = 0;
    virtual void serialReleasedElsewhere(int index, int number) = 0;
};

}  // namespace orvane
