/*
 * Runs a one-thread HTTP server on the loopback address: the constructor binds and starts run,
 * which accepts and serves one connection at a time. serve reads a request until its header and
 * declared body are in, records it and its method name under mutex_, sends the handler's reply and
 * returns so run closes the socket. requests() and methods() hand copies to the test thread.
 */
#include "FakeXmlRpcServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace orvane {

FakeXmlRpcServer::FakeXmlRpcServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one, so several
    // servers can run at once.
    a.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

FakeXmlRpcServer::~FakeXmlRpcServer() { shutDown(); }

// stop_ is set and the thread joined before the listening socket closes, so run never polls a
// closed descriptor; the -1 reset makes a second call, as from the destructor, do nothing.
void FakeXmlRpcServer::shutDown() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::vector<std::string> FakeXmlRpcServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeXmlRpcServer::methods() const {
    std::lock_guard lock(mutex_);
    return methods_;
}

std::string FakeXmlRpcServer::Http(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string FakeXmlRpcServer::Reply(const std::string& valueXml) {
    return Http("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<methodResponse>\r\n<params>\r\n<param><value>" + valueXml +
                "</value></param>\r\n</params>\r\n</methodResponse>\r\n");
}

std::string FakeXmlRpcServer::FaultReply(int code, const std::string& text) {
    return Http("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<methodResponse>\r\n<fault>\r\n<value><struct>\r\n"
                "<member><name>faultCode</name>\r\n<value><i4>" + std::to_string(code) + "</i4></value></member>\r\n"
                "<member><name>faultString</name>\r\n<value><string>" + text + "</string></value></member>\r\n"
                "</struct></value>\r\n</fault>\r\n</methodResponse>\r\n");
}

void FakeXmlRpcServer::run() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout is what lets run notice stop_; a client connecting while another is
        // served waits in the backlog.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        serve(fd);
        ::close(fd);
    }
}

void FakeXmlRpcServer::serve(int fd) {
    std::string in;
    for (;;) {
        // Content-Length is parsed after its 16-character label, and with none the body counts as
        // 0 bytes. Example: a blank line found at 100 with length 50 makes the request whole at
        // 154 bytes.
        const std::size_t head = in.find("\r\n\r\n");
        if (head != std::string::npos) {
            const std::size_t at = in.find("Content-Length: ");
            const std::size_t length = at == std::string::npos ? 0 : std::strtoul(in.c_str() + at + 16, nullptr, 10);
            if (in.size() >= head + 4 + length) break;
        }
        pollfd p{fd, POLLIN, 0};
        // Two seconds without data, or a closed peer, drop the request unrecorded and unanswered.
        if (::poll(&p, 1, 2000) <= 0) return;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        in.append(buf, static_cast<std::size_t>(n));
    }
    std::string method;
    // 12 is the length of "<methodName>"; the name stays empty if either tag is missing.
    const std::size_t open = in.find("<methodName>"), close = in.find("</methodName>");
    if (open != std::string::npos && close != std::string::npos) method = in.substr(open + 12, close - open - 12);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(in);
        methods_.push_back(method);
    }
    const std::string reply = handler_(method, in);
    std::size_t done = 0;
    while (done < reply.size()) {
        // MSG_NOSIGNAL turns sending to a closed peer into an error instead of SIGPIPE; an empty
        // reply sends nothing.
        const ssize_t n = ::send(fd, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace orvane
