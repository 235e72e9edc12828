/*
 * Signs and checks datagrams with the station key. tag() computes the HMAC-SHA256 of a message
 * under the passphrase. Sign() appends that tag, and Verify() splits the last tag-sized bytes off
 * and recomputes the tag over the rest. Without a passphrase both pass the bytes through
 * unchanged.
 */
#include "net/StationKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace orvane {

std::array<std::uint8_t, kStationKeyTagSize> StationKey::tag(std::span<const std::uint8_t> message) const {
    std::array<std::uint8_t, kStationKeyTagSize> out{};
    unsigned int length = 0;
    (void)HMAC(EVP_sha256(), passphrase_.data(), static_cast<int>(passphrase_.size()), message.data(), message.size(),
               out.data(), &length);
    return out;
}

std::vector<std::uint8_t> StationKey::Sign(std::span<const std::uint8_t> message) const {
    std::vector<std::uint8_t> out(message.begin(), message.end());
    if (!set()) return out;
    const auto t = tag(message);
    out.insert(out.end(), t.begin(), t.end());
    return out;
}

std::optional<std::span<const std::uint8_t>> StationKey::Verify(std::span<const std::uint8_t> datagram) const {
    if (!set()) return datagram;
    // A datagram shorter than the tag cannot carry one and is refused; a 100-byte datagram yields
    // a 68-byte message.
    if (datagram.size() < kStationKeyTagSize) return std::nullopt;
    const auto message = datagram.first(datagram.size() - kStationKeyTagSize);
    const auto expected = tag(message);
    // Compared in constant time: the time must not tell how much of a forged tag was right.
    if (CRYPTO_memcmp(expected.data(), datagram.data() + message.size(), kStationKeyTagSize) != 0) return std::nullopt;
    return message;
}

}  // namespace orvane
