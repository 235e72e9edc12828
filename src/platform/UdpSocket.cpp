/*
 * Wraps one non-blocking IPv4 datagram descriptor bound to a port, and sendTo targets that same
 * port number at the destination. Receive waits with poll only when asked, then reads one datagram
 * into a buffer large enough for any. The free functions gather the local broadcast addresses and
 * the short host name.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane {

namespace {
constexpr std::size_t kLargestDatagram = 65536;
}

UdpSocket::~UdpSocket() { close(); }

void UdpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UdpSocket::open(std::uint16_t port, std::string& error) {
    close();
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int on = 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    // SO_REUSEADDR lets other programs on this host bind the same port, and SO_BROADCAST is
    // required before sendto may target a broadcast address.
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    port_ = port;
    return true;
}

bool UdpSocket::sendTo(const std::string& address, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The destination port is this socket's own bound port.
    to.sin_port = htons(port_);
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return false;
    ssize_t n;
    do n = ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    while (n < 0 && errno == EINTR);
    // Success only when the whole datagram went out in the one call.
    return n == static_cast<ssize_t>(bytes.size());
}

bool UdpSocket::receive(std::vector<std::uint8_t>& bytes, int timeoutMs) {
    if (fd_ < 0) return false;
    // With timeoutMs 0 there is no wait: recv on the non-blocking socket fails at once when
    // nothing is queued.
    if (timeoutMs > 0) {
        pollfd p{fd_, POLLIN, 0};
        int ready;
        do ready = ::poll(&p, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0) return false;
    }
    // Grown to 65536 bytes so no datagram is cut, then shrunk to the length received. A
    // zero-length datagram gives an empty vector and true.
    bytes.resize(kLargestDatagram);
    ssize_t n;
    do n = ::recv(fd_, bytes.data(), bytes.size(), 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(n));
    return true;
}

std::vector<std::string> LocalBroadcastAddresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
            // Only interfaces that are up, not loopback and broadcast-capable, and that have a
            // broadcast address, are listed.
            if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_BROADCAST)) continue;
            if (!a->ifa_broadaddr) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* b = reinterpret_cast<const sockaddr_in*>(a->ifa_broadaddr);
            if (::inet_ntop(AF_INET, &b->sin_addr, text, sizeof text)) out.emplace_back(text);
        }
        ::freeifaddrs(list);
    }
    // The fallback means callers always get at least one address.
    if (out.empty()) out.emplace_back("127.255.255.255");
    return out;
}

std::string ShortHostName() {
    char name[256] = {};
    // Passing one byte less than the buffer keeps its zeroed last byte as the terminator even when
    // the name is truncated.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    std::string text(name);
    // Without a dot, find gives npos and substr keeps the whole name.
    return text.substr(0, text.find('.'));
}

}  // namespace orvane
