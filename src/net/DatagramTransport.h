// Where the network's datagrams go: every one to all computers of the station (the receiver
// drops what is addressed to another). The program uses UDP broadcast; tests use a hub.
#pragma once

#include <cstdint>
#include <span>

namespace orvane {

class DatagramTransport {
public:
    virtual ~DatagramTransport() = default;
    virtual void broadcast(std::span<const std::uint8_t> datagram) = 0;
};

}  // namespace orvane
