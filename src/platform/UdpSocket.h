// A UDP/IPv4 socket for the station network: bound to one port that several programs on one
// host may share, sending to broadcast addresses, reading without blocking. The windows watch
// its descriptor, orvane-cli polls it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Bound to every IPv4 address on port, shared (SO_REUSEADDR), broadcast allowed. The
    // system's error text when it fails.
    bool open(std::uint16_t port, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    std::uint16_t port() const { return port_; }

    // One datagram to an IPv4 address ("192.168.1.255"); false when it could not be sent.
    bool sendTo(const std::string& address, std::span<const std::uint8_t> bytes);
    // The next waiting datagram in its true length (up to 64 KiB), waiting at most timeoutMs
    // (0: not at all); false when none came.
    bool receive(std::vector<std::uint8_t>& bytes, int timeoutMs = 0);

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// The directed broadcast address of every interface that is up and not the loopback, or
// "127.255.255.255" when there is none.
std::vector<std::string> LocalBroadcastAddresses();

// The host name before its first ".".
std::string ShortHostName();

}  // namespace orvane
