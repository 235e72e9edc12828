// The serial numbers of the contest windows shared by the stations: a reservation said three
// times within its 500 ms and granted when nobody refused it, the higher identifier keeping a
// number two stations ask for at once, releases, and the numbers learnt from the others.
#include <algorithm>

#include "net/NetContestHooks.h"
#include "net/NetModule.h"
#include "net/NetTiming.h"

namespace orvane {

using namespace nettiming;

void NetModule::handleReservation(const NetMessage& m) {
    const int index = m.band;
    const int number = m.number;
    auto& highest = serials_[static_cast<std::size_t>(index)];
    const bool mine = reservationWaiting_ && reservedIndex_ == index && reservedNumber_ == number;
    switch (m.type) {
        case nettype::kReserve:
            if (number > 0 && static_cast<std::uint32_t>(number) > highest) highest = static_cast<std::uint32_t>(number);
            if (mine) {
                // The higher identifier (or the same) keeps the number.
                if (id_ >= m.senderId) {
                    sendReservation(nettype::kRefused, number, index, m.sender);
                } else {
                    reservationWaiting_ = false;
                    if (auto* c = contest()) c->serialRefused(index, number);
                }
            } else {
                const auto& mine = granted_[static_cast<std::size_t>(index)];
                if (std::find(mine.begin(), mine.end(), number) != mine.end()) {
                    // Already ours: the other station missed our reservation.
                    sendReservation(nettype::kRefused, number, index, m.sender);
                } else if (auto* c = contest()) {
                    c->newHighestSerial(index, number);
                }
            }
            break;
        case nettype::kRelease:
            if (reservationWaiting_) break;
            // Ends with its own 500 ms: meanwhile the status messages do not raise the numbers.
            releaseTicks_ = kReservationTicks;
            if (highest == static_cast<std::uint32_t>(number) && number > 0) highest = static_cast<std::uint32_t>(number - 1);
            if (auto* c = contest()) c->serialReleasedElsewhere(index, number);
            break;
        case nettype::kRefused:
            if (mine) {
                reservationWaiting_ = false;
                if (auto* c = contest()) c->serialRefused(index, number);
            }
            break;
        default: break;
    }
}

void NetModule::ReserveSerialNumber(int number, int index) {
    if (index < 0 || index >= kNetSerialIndexes) return;
    if (number == 0 || !running_ || mode_ != NetMode::Contest) {
        if (auto* c = contest()) c->serialGranted(index, number);
        return;
    }
    auto& highest = serials_[static_cast<std::size_t>(index)];
    if (number > 0 && static_cast<std::uint32_t>(number) > highest) highest = static_cast<std::uint32_t>(number);
    reservationWaiting_ = true;
    reservedNumber_ = number;
    reservedIndex_ = index;
    reservationTicks_ = kReservationTicks;
    sendReservation(nettype::kReserve, number, index);
}

void NetModule::sendReservation(std::uint8_t type, int number, int index, std::string_view destination) {
    NetMessage m;
    m.type = type;
    m.number = number;
    m.band = static_cast<std::uint8_t>(index);
    send(m, destination);
}

void NetModule::ReleaseSerialNumber(int number, int index) {
    if (index < 0 || index >= kNetSerialIndexes || !running_) return;
    auto& highest = serials_[static_cast<std::size_t>(index)];
    if (number > 0 && highest == static_cast<std::uint32_t>(number)) highest = static_cast<std::uint32_t>(number - 1);
    releaseTicks_ = kReservationTicks;
    auto& mine = granted_[static_cast<std::size_t>(index)];
    std::erase(mine, number);
    sendReservation(nettype::kRelease, number, index);
}

std::uint32_t NetModule::highestSerial(int index) const {
    return index >= 0 && index < kNetSerialIndexes ? serials_[static_cast<std::size_t>(index)] : 0;
}

}  // namespace orvane
