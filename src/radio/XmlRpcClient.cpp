/*
 * Carries out one XML-RPC call over a TCP connection opened for that call alone. It writes the
 * full HTTP request built from XmlRpcCallBody and XmlRpcHttpRequest, then reads until
 * TakeHttpReply judges the buffered reply complete or bad, and hands the body to
 * ParseXmlRpcResponse. Each way the call can end becomes one XmlRpcResult kind with a message, so
 * the caller never deals with the HTTP layer.
 */
#include "radio/XmlRpcClient.h"

#include "platform/TcpConnection.h"

namespace orvane {

namespace {
// A reply larger than this is no reply of the engine's.
constexpr std::size_t kMaxReply = 4u << 20;
}  // namespace

XmlRpcResult XmlRpcClient::call(std::string_view method, const std::vector<XmlRpcValue>& params) const {
    XmlRpcResult result;
    TcpConnection connection;
    std::string error;
    if (!connection.connect(host_, port_, timeoutMs_, error)) {
        result.kind = XmlRpcResult::Kind::NoServer;
        result.message = error;
        return result;
    }
    if (!connection.write(XmlRpcHttpRequest(host_, port_, XmlRpcCallBody(method, params)))) {
        result.kind = XmlRpcResult::Kind::Lost;
        result.message = "the request could not be written";
        return result;
    }
    std::string buffer;
    HttpReply reply;
    // The whole buffer is judged again from its start after every chunk. A Closed read still
    // appends its last chunk first, so a reply that the server ends by closing is judged with
    // closed = true.
    for (;;) {
        std::string chunk;
        const auto outcome = connection.read(chunk, timeoutMs_);
        if (outcome == TcpConnection::ReadOutcome::Timeout) {
            result.kind = XmlRpcResult::Kind::Lost;
            result.message = "no reply within " + std::to_string(timeoutMs_) + " ms";
            return result;
        }
        const bool closed = outcome == TcpConnection::ReadOutcome::Closed;
        buffer += chunk;
        // The size is checked before parsing, so a server that never stops sending is cut off a
        // little past 4 << 20 bytes (4 MiB) and not buffered without end.
        if (buffer.size() > kMaxReply) {
            result.kind = XmlRpcResult::Kind::Malformed;
            result.message = "reply too large";
            return result;
        }
        reply = TakeHttpReply(buffer, closed);
        if (reply.state != HttpReply::State::Incomplete) break;
    }
    if (reply.state == HttpReply::State::Bad) {
        // A server that closes before its reply is complete has gone away.
        result.kind = reply.error == "no reply" || reply.error.starts_with("reply cut off") ? XmlRpcResult::Kind::Lost
                                                                                          : XmlRpcResult::Kind::Malformed;
        result.message = reply.error;
        return result;
    }
    // Only status 200 carries a method response; any other status is Malformed, even if its body
    // holds a fault document.
    if (reply.status != 200) {
        result.kind = XmlRpcResult::Kind::Malformed;
        result.message = "HTTP status " + std::to_string(reply.status);
        return result;
    }
    // A fault keeps the server's code and faultString. For Malformed, the parser's reason arrives
    // in faultText and becomes the message.
    const XmlRpcReply parsed = ParseXmlRpcResponse(reply.body);
    switch (parsed.kind) {
    case XmlRpcReply::Kind::Value:
        result.kind = XmlRpcResult::Kind::Value;
        result.value = parsed.value;
        break;
    case XmlRpcReply::Kind::Fault:
        result.kind = XmlRpcResult::Kind::Fault;
        result.faultCode = parsed.faultCode;
        result.message = parsed.faultText;
        break;
    case XmlRpcReply::Kind::Malformed:
        result.kind = XmlRpcResult::Kind::Malformed;
        result.message = parsed.faultText;
        break;
    }
    return result;
}

}  // namespace orvane
