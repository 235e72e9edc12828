// An XML-RPC server for the tests on a free port of 127.0.0.1: it takes each request whole (the
// header and Content-Length bytes of body), keeps it, and answers with what the test's handler
// returns for it: the raw bytes of the reply, sent and then the connection closed. An empty
// answer closes without a word, as a server that dies in the middle of a call.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

class FakeXmlRpcServer {
public:
    // The method name and the whole request; returns the raw reply.
    using Handler = std::function<std::string(const std::string& method, const std::string& request)>;
    explicit FakeXmlRpcServer(Handler handler);
    ~FakeXmlRpcServer();
    std::uint16_t port() const { return port_; }
    // Stops listening: later connections are refused, as when the program ended.
    void shutDown();
    std::vector<std::string> requests() const;
    std::vector<std::string> methods() const;

    // A whole HTTP reply around an XML-RPC value ("<i4>5</i4>") or fault.
    static std::string Reply(const std::string& valueXml);
    static std::string FaultReply(int code, const std::string& text);
    static std::string Http(const std::string& body);

private:
    void run();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_, methods_;  // under mutex_
    std::thread thread_;
};

}  // namespace orvane
