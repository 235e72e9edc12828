/*
 * Moves the network's datagrams over one UDP socket. open() binds the port and fixes the target
 * addresses, broadcast() sends each datagram to every one of them, and Drain() feeds received
 * datagrams to NetModule::Receive. The environment helpers supply the port, the address list and
 * the station name.
 */
#include "net/UdpTransport.h"

#include <cstdlib>
#include <string_view>

#include "net/NetModule.h"

namespace orvane {

bool UdpTransport::open(const NetEndpoint& endpoint, std::string& error) {
    addresses_ = endpoint.broadcast.empty() ? LocalBroadcastAddresses() : endpoint.broadcast;
    return socket_.open(endpoint.port, error);
}

void UdpTransport::broadcast(std::span<const std::uint8_t> datagram) {
    for (const std::string& a : addresses_) (void)socket_.sendTo(a, datagram);
}

int UdpTransport::Drain(NetModule& net, int timeoutMs) {
    int n = 0;
    // Only the first receive waits up to timeoutMs; later ones wait 0, so the loop ends as soon as
    // no datagram is waiting.
    while (socket_.receive(buffer_, n == 0 ? timeoutMs : 0)) {
        net.Receive(buffer_);
        ++n;
    }
    return n;
}

NetEndpoint EndpointFromEnvironment() {
    NetEndpoint e;
    e.port = kDefaultNetPort;
    if (const char* p = std::getenv("ORVANE_NET_PORT")) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // The whole text must be a number from 1 to 65535, otherwise the default port stays.
        if (end && *end == 0 && v > 0 && v < 65536) e.port = static_cast<std::uint16_t>(v);
    }
    if (const char* b = std::getenv("ORVANE_NET_BROADCAST")) {
        std::string_view list(b);
        while (!list.empty()) {
            const auto comma = list.find(',');
            std::string_view one = list.substr(0, comma);
            // Empty items are skipped, so "a,,b" gives two addresses.
            if (!one.empty()) e.broadcast.emplace_back(one);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    return e;
}

std::string StationNameFromEnvironment() {
    if (const char* s = std::getenv("ORVANE_STATION"); s && *s) return s;
    return ShortHostName();
}

}  // namespace orvane
