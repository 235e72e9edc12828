/*
 * Opens a client connection by trying each address the resolver returns until one connects within
 * the time limit. Reads and writes then run on that non-blocking descriptor, with poll doing the
 * waiting. The descriptor fd_ is the only state: close sets it back to -1, and connect closes any
 * earlier connection first. SplitHostPort turns "host:port" text into the arguments connect takes.
 */
#include "platform/TcpConnection.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane {

TcpConnection::~TcpConnection() { close(); }

void TcpConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TcpConnection::connect(const std::string& host, std::uint16_t port, int timeoutMs, std::string& error) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
    if (rc != 0) {
        error = ::gai_strerror(rc);
        return false;
    }
    error = "Connection failed";
    // Each resolved address, IPv4 or IPv6 as AF_UNSPEC allows, gets its own socket. Error keeps
    // the text of the latest failure, so the reason reported is that of the last address tried.
    for (addrinfo* a = list; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect reports EINPROGRESS, so poll waits up to timeoutMs for
        // writability and SO_ERROR gives the outcome. When poll times out, soError stays ETIMEDOUT
        // and the failure reads as a timeout.
        if (result != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int ready;
            do ready = ::poll(&p, 1, timeoutMs);
            while (ready < 0 && errno == EINTR);
            int soError = ETIMEDOUT;
            socklen_t len = sizeof soError;
            if (ready > 0) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            result = soError == 0 ? 0 : -1;
            errno = soError;
        }
        if (result == 0) {
            fd_ = fd;
            break;
        }
        error = std::strerror(errno);
        ::close(fd);
    }
    ::freeaddrinfo(list);
    return fd_ >= 0;
}

TcpConnection::ReadOutcome TcpConnection::read(std::string& bytes, int timeoutMs) {
    bytes.clear();
    if (fd_ < 0) return ReadOutcome::Closed;
    pollfd p{fd_, POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return ReadOutcome::Timeout;
    if (ready < 0) return ReadOutcome::Closed;
    char buf[4096];
    ssize_t n;
    // One call takes at most 4096 bytes, so a larger burst arrives over several reads.
    do n = ::recv(fd_, buf, sizeof buf, 0);
    while (n < 0 && errno == EINTR);
    // A readiness report that yields nothing counts as a timeout, while recv returning 0 means the
    // peer closed.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadOutcome::Timeout;
    if (n <= 0) return ReadOutcome::Closed;
    bytes.assign(buf, static_cast<std::size_t>(n));
    return ReadOutcome::Data;
}

bool TcpConnection::write(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A full send buffer gets up to five seconds to make room, and a partial send loops on the
        // remainder.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return bytes.empty();
}

bool SplitHostPort(std::string_view text, std::string& host, std::uint16_t& port) {
    // The last colon splits the text, so "[::1]:7300" gives host "::1" and port 7300.
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return false;
    unsigned long value = 0;
    for (char c : text.substr(colon + 1)) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Checked at each digit, so a long run of digits fails before the value can overflow.
        if (value > 65535) return false;
    }
    // Port 0 is refused, as are an empty host or port such as ":80" and "host:".
    if (value == 0) return false;
    host = std::string(text.substr(0, colon));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace orvane
