// The telnet window's list of nodes: five hosts with their ports, the most recent first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

inline constexpr int kTelnetHostCount = 5;
inline constexpr std::size_t kTelnetHostMax = 19;

// The host (cut to 19 characters) and port go to the front; an equal entry further down leaves,
// the last one falls off a full list.
void RememberTelnetHost(std::array<std::string, kTelnetHostCount>& hosts, std::array<std::uint16_t, kTelnetHostCount>& ports,
                        const std::string& host, std::uint16_t port);

}  // namespace orvane
