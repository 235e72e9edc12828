// A cluster node for the tests: listens on a free port of 127.0.0.1, asks for the login as the
// real node does, then plays the node's banner, prompt and its 2,417 spots (with WWV, WCY and
// announcement lines between them) in bursts cut at arbitrary byte boundaries. It can drop a
// connection after a number of bytes, to test the reconnect, and accepts the next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

struct ReplayServerOptions {
    std::string dataDir;              // the folder of the node's files
    std::size_t dropAfterBytes = 0;   // 0: never; else the first connection ends after so many stream bytes
    bool closeAtEnd = false;          // end the connection after the last spot
    unsigned seed = 1;                // of the burst sizes
    int pauseMs = 0;                  // between bursts
};

class ClusterReplayServer {
public:
    explicit ClusterReplayServer(ReplayServerOptions options);
    ~ClusterReplayServer();
    std::uint16_t port() const { return port_; }
    // What the clients sent before their first line end, one entry per connection.
    std::vector<std::string> logins() const;
    // Every byte the clients sent, per connection.
    std::vector<std::string> received() const;
    int connections() const { return connections_.load(); }

private:
    void run();
    void serve(int fd, int number);

    ReplayServerOptions o_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> logins_;    // under mutex_
    std::vector<std::string> received_;  // under mutex_
    std::thread thread_;
};

}  // namespace orvane
