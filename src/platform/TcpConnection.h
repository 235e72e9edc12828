// A TCP client connection on POSIX sockets, for the command-line programs that have no event
// loop: connect with a time limit, read with a time limit, write all. The windows use Qt's socket.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class TcpConnection {
public:
    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // The error text of the system when it fails ("Connection refused").
    bool connect(const std::string& host, std::uint16_t port, int timeoutMs, std::string& error);
    enum class ReadOutcome { Data, Timeout, Closed };
    // Up to the buffer's room; Timeout when nothing came within the time.
    ReadOutcome read(std::string& bytes, int timeoutMs);
    bool write(std::string_view bytes);
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// "host:port" split; false for a missing or invalid port (1..65535).
bool SplitHostPort(std::string_view text, std::string& host, std::uint16_t& port);

}  // namespace orvane
