// The network's datagrams over UDP: one socket on the station's port, every datagram sent to
// the broadcast address of each interface (or the addresses set), read back by every program
// bound to the port, own ones included (the receiver drops those).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/DatagramTransport.h"
#include "platform/UdpSocket.h"

namespace orvane {

class NetModule;

struct NetEndpoint {
    std::uint16_t port = 0;
    std::vector<std::string> broadcast;  // empty: the interfaces'
};

class UdpTransport final : public DatagramTransport {
public:
    bool open(const NetEndpoint& endpoint, std::string& error);
    void broadcast(std::span<const std::uint8_t> datagram) override;
    // Hands every waiting datagram to the network; the count.
    int Drain(NetModule& net, int timeoutMs = 0);
    UdpSocket& socket() { return socket_; }

private:
    UdpSocket socket_;
    std::vector<std::string> addresses_;
    std::vector<std::uint8_t> buffer_;
};

// The port and broadcast addresses from the environment (ORVANE_NET_PORT, ORVANE_NET_BROADCAST
// as a comma list), else the defaults; the station name from ORVANE_STATION, else the host's.
NetEndpoint EndpointFromEnvironment();
std::string StationNameFromEnvironment();

}  // namespace orvane
