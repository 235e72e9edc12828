/*
 * A loopback TCP server that replays a node stream to one client at a time. The constructor binds
 * a free port on the loopback address and starts a thread in run(). run() polls every 50 ms so it
 * sees stop_, accepts a client, gives it an empty login and received slot under the mutex, and
 * serves it to the end before accepting the next. serve() sends a telnet greeting and "login: ",
 * waits for a line and sends NodeStream in random bursts between reads. logins() and received()
 * return copies under the mutex, indexed by connection number.
 */
#include "ClusterReplayServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "ClusterReplay.h"

namespace orvane {

namespace {
// send() may write only part of the data, so this loops until all is sent. MSG_NOSIGNAL makes a
// closed peer give an error instead of SIGPIPE. Zero or an error returns false.
bool SendAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}
// The text a client typed, without its telnet commands (verbs of three bytes, SB ... IAC SE).
std::string WithoutCommands(const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A 0xFF as the last byte has no verb and stays as text.
        if (in[i] != '\xff' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        unsigned char verb = static_cast<unsigned char>(in[i + 1]);
        // 0xFF 0xFF is one data byte 0xFF: one is kept and the second is skipped.
        if (verb == 0xFF) {
            out += in[i++];
        } else if (verb == 0xFA) {
            // A subnegotiation is dropped through its IAC SE. Without one, the rest of the input
            // is dropped.
            std::size_t se = in.find("\xff\xf0", i);
            i = se == std::string::npos ? in.size() : se + 1;
        } else {
            // WILL, WONT, DO and DONT carry an option byte, so three bytes go in all. Other verbs
            // take two. For example "\xff\xfb\x18DL1AA" becomes "DL1AA".
            i += verb >= 0xFB ? 2 : 1;
        }
    }
    return out;
}
}  // namespace

ClusterReplayServer::ClusterReplayServer(ReplayServerOptions options) : o_(std::move(options)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Port 0 in the zeroed address lets the system choose a port, which getsockname then reads
    // back into port_.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The socket is listening before the thread starts, so a client can connect as soon as the
    // constructor returns.
    thread_ = std::thread([this] { run(); });
}

ClusterReplayServer::~ClusterReplayServer() {
    // Setting stop_ ends the polls in run() and serve() within their timeouts. Only after the join
    // is the listen socket closed.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::vector<std::string> ClusterReplayServer::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

std::vector<std::string> ClusterReplayServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void ClusterReplayServer::run() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Both slots are added before serve(), so the connection number always indexes them. A
        // second client waits in the backlog until serve() returns.
        int number = connections_++;
        {
            std::lock_guard lock(mutex_);
            logins_.emplace_back();
            received_.emplace_back();
        }
        serve(fd, number);
        ::close(fd);
    }
}

void ClusterReplayServer::serve(int fd, int number) {
    // Returns true on data or timeout, false when the peer closed or recv failed. The raw bytes,
    // telnet commands included, are kept under the mutex.
    auto readSome = [&](int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return true;
        char buf[512];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        std::lock_guard lock(mutex_);
        received_[static_cast<std::size_t>(number)].append(buf, static_cast<std::size_t>(n));
        return true;
    };
    // The node asks for the terminal type and for the login, and waits for a line end.
    const char negotiate[] = {'\xff', '\xfd', '\x18', '\xff', '\xfb', '\x03'};
    if (!SendAll(fd, negotiate, sizeof negotiate) || !SendAll(fd, "login: ", 7)) return;
    std::string call;
    // Each pass reads for up to 50 ms and strips the commands from everything received so far. The
    // text before the first LF, with trailing CR and spaces removed, is the login. The server
    // gives up after 10 s or when the client closes.
    for (auto start = std::chrono::steady_clock::now(); !stop_;) {
        if (!readSome(50)) return;
        std::lock_guard lock(mutex_);
        std::string got = WithoutCommands(received_[static_cast<std::size_t>(number)]);
        std::size_t lf = got.find('\n');
        if (lf != std::string::npos) {
            call = got.substr(0, lf);
            while (!call.empty() && (call.back() == '\r' || call.back() == ' ')) call.pop_back();
            logins_[static_cast<std::size_t>(number)] = call;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return;
    }
    // With an empty login the prompt still names a call.
    std::string stream = NodeStream(o_.dataDir, call.empty() ? "N0CALL" : call);
    // Adding the connection number gives each connection different but repeatable burst sizes.
    std::mt19937 random(o_.seed + static_cast<unsigned>(number));
    std::uniform_int_distribution<std::size_t> burst(1, 1500);
    // Only the first connection is cut after dropAfterBytes. A client that reconnects gets the
    // whole stream.
    std::size_t limit = number == 0 && o_.dropAfterBytes > 0 ? o_.dropAfterBytes : stream.size();
    // Bursts of 1 to 1500 bytes. After each one the server reads the client's input for up to
    // pauseMs and stops if the client closed.
    for (std::size_t pos = 0; pos < limit && !stop_;) {
        std::size_t n = std::min(burst(random), limit - pos);
        if (!SendAll(fd, stream.data() + pos, n)) return;
        pos += n;
        if (!readSome(o_.pauseMs)) return;
    }
    if (number == 0 && o_.dropAfterBytes > 0) return;
    // Without closeAtEnd the connection stays open, reading input until the client closes or stop_
    // is set.
    if (o_.closeAtEnd) return;
    while (!stop_ && readSome(50)) {
    }
}

}  // namespace orvane
