/*
 * Moves a host and port pair to the front of the fixed five-entry list.
 */
#include "cluster/TelnetHosts.h"

#include "base/TextHelpers.h"

namespace orvane {

void RememberTelnetHost(std::array<std::string, kTelnetHostCount>& hosts, std::array<std::uint16_t, kTelnetHostCount>& ports,
                        const std::string& host, std::uint16_t port) {
    std::string h(TrimBlanks(host).substr(0, kTelnetHostMax));
    if (h.empty()) return;
    // Without a match, found stays at the last slot, so the shift drops that entry; with hosts A B
    // C D E, remembering C gives C A B D E.
    int found = kTelnetHostCount - 1;
    for (int i = 0; i < kTelnetHostCount; ++i)
        if (hosts[static_cast<std::size_t>(i)] == h && ports[static_cast<std::size_t>(i)] == port) {
            found = i;
            break;
        }
    for (int i = found; i > 0; --i) {
        hosts[static_cast<std::size_t>(i)] = hosts[static_cast<std::size_t>(i - 1)];
        ports[static_cast<std::size_t>(i)] = ports[static_cast<std::size_t>(i - 1)];
    }
    hosts[0] = h;
    ports[0] = port;
}

}  // namespace orvane
