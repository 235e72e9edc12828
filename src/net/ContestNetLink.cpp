/*
 * Connects one contest window's controller to the NetModule. Reservations, releases and the rate
 * go out only while the module runs in contest mode, shares this link's file and has this link as
 * its contest. Network events reach the controller only while one is attached.
 */
#include "net/ContestNetLink.h"

#include "contest/ContestEntryController.h"
#include "net/NetModule.h"
#include "platform/Paths.h"

namespace orvane {

ContestNetLink::ContestNetLink(NetModule& net, std::string stem) : net_(net), stem_(std::move(stem)) {}

// Destruction detaches the link from the module, as attach(nullptr) does.
ContestNetLink::~ContestNetLink() { net_.detachContest(this); }

void ContestNetLink::attach(ContestEntryController* controller) {
    c_ = controller;
    if (c_) net_.attachContest(this);
    else net_.detachContest(this);
}

bool ContestNetLink::shared() const {
    // The file names are compared without regard to case.
    return net_.running() && net_.mode() == NetMode::Contest && EqualNoCase(net_.sharedName(), stem_) &&
           net_.contest() == this;
}

void ContestNetLink::reserve(int index, int number) {
    // Without sharing, the controller is granted the number at once; with no controller attached,
    // the request is dropped.
    if (shared()) net_.ReserveSerialNumber(number, index);
    else if (c_) c_->serialGranted(index, number);
}

void ContestNetLink::release(int index, int number) {
    // A release and the rate have no local effect when the file is not shared.
    if (shared()) net_.ReleaseSerialNumber(number, index);
}

void ContestNetLink::publishRate(int perHour) {
    if (shared()) net_.setOwnRate(perHour);
}

// Without a controller the record is declined.
bool ContestNetLink::takeRecord(const QsoRecord& record) { return c_ && c_->TakeNetworkRecord(record); }

void ContestNetLink::newHighestSerial(int index, int number) {
    if (c_) c_->newHighestSerial(index, number);
}

void ContestNetLink::serialGranted(int index, int number) {
    if (c_) c_->serialGranted(index, number);
}

void ContestNetLink::serialRefused(int index, int number) {
    if (c_) c_->serialRefused(index, number);
}

void ContestNetLink::serialReleasedElsewhere(int index, int number) {
    if (c_) c_->serialReleasedElsewhere(index, number);
}

}  // namespace orvane
