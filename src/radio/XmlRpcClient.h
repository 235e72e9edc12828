// Calls on an XML-RPC server at host:port, one connection per call, each within a time limit.
// Blocking: it runs on the engine's own thread, never on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "radio/XmlRpc.h"

namespace orvane {

struct XmlRpcResult {
    enum class Kind : std::uint8_t {
        Value,      // the call succeeded: value
        Fault,      // the server refused the call: faultCode, message
        NoServer,   // nobody answers at host:port (connection refused or timed out)
        Lost,       // the server went away or fell silent in the middle of the call
        Malformed,  // the reply could not be read
    };
    Kind kind = Kind::NoServer;
    XmlRpcValue value;
    int faultCode = 0;
    std::string message;
    bool ok() const { return kind == Kind::Value; }
};

class XmlRpcClient {
public:
    XmlRpcClient(std::string host, std::uint16_t port, int timeoutMs = 2000)
        : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}
    XmlRpcResult call(std::string_view method, const std::vector<XmlRpcValue>& params = {}) const;
    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }

private:
    std::string host_;
    std::uint16_t port_;
    int timeoutMs_;
};

}  // namespace orvane
