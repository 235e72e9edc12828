// The station key: a passphrase set alike on every computer of the station. With it, each
// datagram carries an HMAC-SHA256 of its bytes behind them, and a datagram without a valid one
// is dropped: without it any host of the LAN could write into the log.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

inline constexpr std::size_t kStationKeyTagSize = 32;

class StationKey {
public:
    StationKey() = default;
    explicit StationKey(std::string passphrase) : passphrase_(std::move(passphrase)) {}

    bool set() const { return !passphrase_.empty(); }
    // The message with its tag behind it; unchanged without a key.
    std::vector<std::uint8_t> Sign(std::span<const std::uint8_t> message) const;
    // The message without its tag when the tag is valid (always without a key); none otherwise.
    std::optional<std::span<const std::uint8_t>> Verify(std::span<const std::uint8_t> datagram) const;

private:
    std::array<std::uint8_t, kStationKeyTagSize> tag(std::span<const std::uint8_t> message) const;
    std::string passphrase_;
};

}  // namespace orvane
