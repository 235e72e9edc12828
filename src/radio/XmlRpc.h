// The XML-RPC calls that drive the digital-mode engine: a call written as the bytes of its HTTP
// request, and the engine's HTTP reply taken apart into a value or a fault. Pure functions, so
// that every byte is checked in tests; the connection is XmlRpcClient's.
//
// Values are the scalar kinds the engine uses: nil, int (i4), boolean, double, string and base64
// bytes. An array or struct in a reply is reported as malformed rather than guessed at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct XmlRpcValue {
    enum class Kind : std::uint8_t { Nil, Int, Bool, Double, String, Bytes };
    Kind kind = Kind::Nil;
    std::int64_t number = 0;  // Int and Bool
    double real = 0;          // Double
    std::string text;         // String and Bytes (decoded)

    static XmlRpcValue Int(std::int64_t v) { return {Kind::Int, v, 0, {}}; }
    static XmlRpcValue Bool(bool v) { return {Kind::Bool, v ? 1 : 0, 0, {}}; }
    static XmlRpcValue Double(double v) { return {Kind::Double, 0, v, {}}; }
    static XmlRpcValue String(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }
    static XmlRpcValue Bytes(std::string v) { return {Kind::Bytes, 0, 0, std::move(v)}; }
    bool operator==(const XmlRpcValue&) const = default;
};

// The <methodCall> document of a call.
std::string XmlRpcCallBody(std::string_view method, const std::vector<XmlRpcValue>& params);
// The whole HTTP request that carries it to host:port (one request per connection).
std::string XmlRpcHttpRequest(std::string_view host, std::uint16_t port, std::string_view body);

// Text escaped for an XML text node, and back; a character reference outside one byte, or an
// unknown entity, makes the text invalid (false).
std::string XmlEscape(std::string_view text);
bool XmlUnescape(std::string_view text, std::string& out);

std::string Base64Encode(std::string_view bytes);
// false for a character outside the alphabet or a broken end; blanks and line ends are skipped.
bool Base64Decode(std::string_view text, std::string& out);

// How far the HTTP reply in a receive buffer has come.
struct HttpReply {
    enum class State : std::uint8_t { Incomplete, Complete, Bad };
    State state = State::Incomplete;
    int status = 0;    // the status code of the first line
    std::string body;  // Complete: exactly Content-Length bytes
    std::string error; // Bad: why
};
// A reply without Content-Length is complete only when the server closed (closed = true).
HttpReply TakeHttpReply(std::string_view buffer, bool closed);

struct XmlRpcReply {
    enum class Kind : std::uint8_t { Value, Fault, Malformed };
    Kind kind = Kind::Malformed;
    XmlRpcValue value;       // Value
    int faultCode = 0;       // Fault
    std::string faultText;   // Fault: the server's faultString; Malformed: what was wrong
};
// The <methodResponse> document.
XmlRpcReply ParseXmlRpcResponse(std::string_view xml);

}  // namespace orvane
