// The link between one contest window and the network: the window's reservations and releases
// of serial numbers and its QSO rate go out; the QSOs of the other stations for its file and
// their serial numbers come in. A window whose file the network does not share gets its
// numbers at once, as without a network.
#pragma once

#include <string>

#include "contest/ContestLinks.h"
#include "net/NetContestHooks.h"

namespace orvane {

class ContestEntryController;
class NetModule;

class ContestNetLink final : public ContestNetworkLink, public NetContestHooks {
public:
    ContestNetLink(NetModule& net, std::string stem);
    ~ContestNetLink() override;
    ContestNetLink(const ContestNetLink&) = delete;
    ContestNetLink& operator=(const ContestNetLink&) = delete;

    // The window's controller, made with this link; null detaches.
    void attach(ContestEntryController* controller);

    // ContestNetworkLink
    void reserve(int index, int number) override;
    void release(int index, int number) override;
    void publishRate(int perHour) override;

    // NetContestHooks
    std::string stem() const override { return stem_; }
    bool takeRecord(const QsoRecord& record) override;
    void newHighestSerial(int index, int number) override;
    void serialGranted(int index, int number) override;
    void serialRefused(int index, int number) override;
    void serialReleasedElsewhere(int index, int number) override;

private:
    bool shared() const;

    NetModule& net_;
    std::string stem_;
    ContestEntryController* c_ = nullptr;
};

}  // namespace orvane
