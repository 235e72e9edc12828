/*
 * Builds XML-RPC method calls and the HTTP POST that carries them, takes a complete HTTP reply out
 * of a receive buffer, and parses the methodResponse body into a value or a fault. The request
 * side runs XmlRpcCallBody into XmlRpcHttpRequest. The reply side calls TakeHttpReply on the
 * growing buffer until it is complete, then passes the body to ParseXmlRpcResponse. The parsing
 * rests on XmlReader, whose first error sticks, so a chain of opens and closes can be checked once
 * at the end. XML escaping and base64 are done here in both directions, on byte strings.
 */
#include "radio/XmlRpc.h"

#include "platform/Paths.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace orvane {

namespace {

// The standard base64 alphabet; a character's index is its 6-bit value.
constexpr std::string_view kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The four XML whitespace characters.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// Writes one value element for each kind. A double is printed with 17 significant digits, enough
// for a double to read back to the same number.
void AppendValue(std::string& out, const XmlRpcValue& v) {
    out += "<value>";
    switch (v.kind) {
    case XmlRpcValue::Kind::Nil: out += "<nil/>"; break;
    case XmlRpcValue::Kind::Int: out += "<i4>" + std::to_string(v.number) + "</i4>"; break;
    case XmlRpcValue::Kind::Bool: out += v.number ? "<boolean>1</boolean>" : "<boolean>0</boolean>"; break;
    case XmlRpcValue::Kind::Double: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v.real);
        out += "<double>";
        out += buf;
        out += "</double>";
        break;
    }
    case XmlRpcValue::Kind::String: out += "<string>" + XmlEscape(v.text) + "</string>"; break;
    case XmlRpcValue::Kind::Bytes: out += "<base64>" + Base64Encode(v.text) + "</base64>"; break;
    }
    out += "</value>";
}

// Reads the elements of a reply one tag or text run at a time. The first fault sticks: every
// later read fails, and the caller checks once.
class XmlReader {
public:
    // Only a view is kept, so the parsed text must outlive the reader.
    explicit XmlReader(std::string_view s) : s_(s) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Only the first message is kept; later failures keep their position but not their text.
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

    // Skips blanks, the declaration, processing instructions and comments.
    void skipMisc() {
        // The loop goes on because blanks, declarations and comments may alternate before the next
        // element.
        for (;;) {
            while (p_ < s_.size() && IsBlank(s_[p_])) ++p_;
            if (s_.substr(p_).starts_with("<?")) {
                // An unterminated declaration or comment sets the fault and jumps to the end,
                // which ends the loop.
                skipPast("?>");
            } else if (s_.substr(p_).starts_with("<!--")) {
                skipPast("-->");
            } else {
                return;
            }
        }
    }

    // The name of the next tag ("value", "/value"), without consuming it; empty at text or end.
    std::string_view peekTag() {
        // The name stops at '>', '/' or a blank. Examples: "<value>" gives "value", "</value>"
        // gives "/value", and "<nil/>" gives "nil". The view points into the source text.
        skipMisc();
        if (p_ >= s_.size() || s_[p_] != '<') return {};
        std::size_t q = p_ + 1;
        while (q < s_.size() && s_[q] != '>' && s_[q] != '/' && !IsBlank(s_[q])) ++q;
        if (q == p_ + 1 && q < s_.size() && s_[q] == '/') {
            ++q;
            while (q < s_.size() && s_[q] != '>' && !IsBlank(s_[q])) ++q;
        }
        return s_.substr(p_ + 1, q - p_ - 1);
    }

    // Consumes <name> (or <name/>, then selfClosed is set).
    bool open(std::string_view name, bool* selfClosed = nullptr) {
        if (failed()) return false;
        if (peekTag() != name) {
            fail("<" + std::string(name) + "> expected");
            return false;
        }
        // Any attributes between the name and the '>' are passed over unread.
        const std::size_t end = s_.find('>', p_);
        if (end == std::string_view::npos) {
            fail("unterminated tag");
            return false;
        }
        // The tag is self-closed when the character before '>' is '/'. Callers that pass no
        // selfClosed treat such an empty element as a fault.
        const bool self = s_[end - 1] == '/';
        if (self && !selfClosed) {
            fail("<" + std::string(name) + "> is empty");
            return false;
        }
        if (selfClosed) *selfClosed = self;
        p_ = end + 1;
        return true;
    }
    bool close(std::string_view name) {
        if (failed()) return false;
        skipMisc();
        const std::string tag = "</" + std::string(name);
        // Blanks are allowed between the name and '>', but any other character after the name, as
        // in "</valuex>", fails.
        if (!s_.substr(p_).starts_with(tag)) {
            fail(tag + "> expected");
            return false;
        }
        p_ += tag.size();
        while (p_ < s_.size() && IsBlank(s_[p_])) ++p_;
        if (p_ >= s_.size() || s_[p_] != '>') {
            fail(tag + "> expected");
            return false;
        }
        ++p_;
        return true;
    }
    // The raw text up to the next tag (not unescaped).
    std::string_view text() {
        // The text runs to the next '<', or to the end when there is none. Leading blanks are
        // kept, since no skipMisc runs first.
        const std::size_t q = std::min(s_.find('<', p_), s_.size());
        const std::string_view t = s_.substr(p_, q - p_);
        p_ = q;
        return t;
    }
    bool atEnd() {
        skipMisc();
        return p_ >= s_.size();
    }

private:
    void skipPast(std::string_view end) {
        const std::size_t q = s_.find(end, p_);
        if (q == std::string_view::npos) {
            fail("unterminated markup");
            p_ = s_.size();
        } else {
            p_ = q + end.size();
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
    std::string error_;
};

// Example: " +42 " trims and drops the '+' to give 42. Empty text, trailing characters, or a value
// outside 64 bits gives nullopt.
std::optional<std::int64_t> ParseInt(std::string_view t) {
    t = Trim(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view t) {
    // The copy gives strtod a NUL-terminated string. Text that strtod leaves unread, values out of
    // range, and infinities or NaNs are all rejected.
    const std::string s(Trim(t));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Declared ahead because ReadTyped calls ReadValue for each member of a struct.
bool ReadValue(XmlReader& r, XmlRpcValue& out, std::map<std::string, XmlRpcValue>* members);

// The scalar inside <value>…</value> after its type tag.
bool ReadTyped(XmlReader& r, std::string_view type, XmlRpcValue& out, std::map<std::string, XmlRpcValue>* members) {
    // Some servers write the extension types with their namespace prefix.
    if (type == "nil" || type == "ex:nil") {
        bool self = false;
        if (!r.open(type, &self)) return false;
        // Both <nil/> and <nil></nil> are accepted; out is reset to a default-constructed value.
        if (!self && !r.close(type)) return false;
        out = {};
        return true;
    }
    if (type == "struct") {
        // A struct is only taken where a member map is given. Member values are read with no map,
        // so a struct nested inside a struct fails here.
        if (!members) {
            r.fail("a struct where a scalar was expected");
            return false;
        }
        if (!r.open("struct")) return false;
        while (r.peekTag() == "member") {
            r.open("member");
            r.open("name");
            std::string name;
            if (!XmlUnescape(Trim(r.text()), name)) r.fail("bad text in a member name");
            r.close("name");
            XmlRpcValue v;
            if (!ReadValue(r, v, nullptr)) return false;
            r.close("member");
            (*members)[name] = v;
        }
        // Failures in the member, name or member-close steps are sticky, so they surface here at
        // the latest.
        return r.close("struct");
    }
    bool self = false;
    if (!r.open(type, &self)) return false;
    // A self-closed scalar has empty text. That is a fault for int, boolean and double, and gives
    // an empty string or an empty byte string otherwise.
    const std::string_view raw = self ? std::string_view{} : r.text();
    if (!self && !r.close(type)) return false;
    if (type == "i4" || type == "int" || type == "i8" || type == "ex:i8") {
        const auto v = ParseInt(raw);
        if (!v) r.fail("bad integer \"" + std::string(raw) + "\"");
        // The value_or(0) keeps out defined, while the sticky fault still makes the read fail.
        out = XmlRpcValue::Int(v.value_or(0));
    } else if (type == "boolean") {
        const std::string_view t = Trim(raw);
        // Only "0" and "1", after trimming, are booleans.
        if (t != "0" && t != "1") r.fail("bad boolean \"" + std::string(raw) + "\"");
        out = XmlRpcValue::Bool(t == "1");
    } else if (type == "double") {
        const auto v = ParseDouble(raw);
        if (!v) r.fail("bad double \"" + std::string(raw) + "\"");
        out = XmlRpcValue::Double(v.value_or(0));
    } else if (type == "string") {
        std::string t;
        // String text is not trimmed; its blanks belong to the value.
        if (!XmlUnescape(raw, t)) r.fail("bad text in a string");
        out = XmlRpcValue::String(std::move(t));
    } else if (type == "base64") {
        std::string t;
        if (!Base64Decode(raw, t)) r.fail("bad base64 data");
        out = XmlRpcValue::Bytes(std::move(t));
    } else {
        r.fail("unsupported value type <" + std::string(type) + ">");
    }
    // The result also reflects any fault from earlier reads on this reader.
    return !r.failed();
}

bool ReadValue(XmlReader& r, XmlRpcValue& out, std::map<std::string, XmlRpcValue>* members) {
    bool self = false;
    if (!r.open("value", &self)) return false;
    if (self) {  // <value/>: an empty string
        out = XmlRpcValue::String({});
        return true;
    }
    // This text is kept in case the next tag turns out to be the close of the value.
    const std::string_view raw = r.text();
    const std::string_view tag = r.peekTag();
    if (tag == "/value") {  // a value without a type is a string
        std::string t;
        if (!XmlUnescape(raw, t)) r.fail("bad text in a value");
        out = XmlRpcValue::String(std::move(t));
    } else {
        // Blanks before the type tag, such as indentation, are allowed; any other text is a fault.
        if (!Trim(raw).empty()) {
            r.fail("text before a value's type");
            return false;
        }
        if (!ReadTyped(r, tag, out, members)) return false;
    }
    return r.close("value");
}

}  // namespace

// Turns bytes into element text. The characters '&', '<' and '>' become entities, and a CR and
// every byte of 0x80 or above become decimal references. Example: byte 0xE9 becomes "&#233;".
// Quotes are left as they are, since text here goes into element content.
std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A reader turns a bare CR into a line feed; bytes above 127 are not UTF-8 on their own.
        case '\r': out += "&#13;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x80) out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
            else out += c;
        }
    }
    return out;
}

// Accepts the five named entities and decimal or hex references up to 0xFF. Example: "&#x41;"
// gives 'A'. A bare '&', an unknown name, "&#;" or a reference above one byte makes the whole text
// fail.
bool XmlUnescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t semi = text.find(';', i);
        // The ';' must come within 10 characters of the '&', which bounds how far one entity
        // reaches.
        if (semi == std::string_view::npos || semi - i > 10) return false;
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned v = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
            // The engine's texts are bytes: a character beyond one byte has no place in them.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || v > 0xFF) return false;
            out += static_cast<char>(v);
        } else {
            return false;
        }
        // Setting i to semi lets the loop's ++i move past the ';'.
        i = semi;
    }
    return true;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for every three bytes, rounded up.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Example: "Man" (0x4D616E) becomes "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s : {18, 12, 6, 0}) out += kB64[(v >> s) & 63];
    }
    // One leftover byte gives two characters and "=="; two leftover bytes give three characters
    // and "=". Example: "M" gives "TQ==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Each character adds 6 bits, and a byte is emitted whenever 8 are held. Only the low bits of acc
// are read, so the bits it shifts out do not matter. Example: "TQ==" yields 19 then 16, which is
// 12 bits, giving one byte 0x4D with 4 bits left over and dropped.
bool Base64Decode(std::string_view text, std::string& out) {
    out.clear();
    unsigned acc = 0;
    int bits = 0, pad = 0, count = 0;
    for (const char c : text) {
        if (IsBlank(c)) continue;
        if (c == '=') {
            ++pad;
            ++count;
            continue;
        }
        const std::size_t v = kB64.find(c);
        // A symbol after any '=' is rejected.
        if (v == std::string_view::npos || pad > 0) return false;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // Pads count toward the length, which must be a multiple of four, with at most two pads.
    return count % 4 == 0 && pad <= 2;
}

// The method name is escaped. With no params the body still holds an empty params element.
std::string XmlRpcCallBody(std::string_view method, const std::vector<XmlRpcValue>& params) {
    std::string out = "<?xml version=\"1.0\"?>\n<methodCall><methodName>";
    out += XmlEscape(method);
    out += "</methodName><params>";
    for (const XmlRpcValue& p : params) {
        out += "<param>";
        AppendValue(out, p);
        out += "</param>";
    }
    out += "</params></methodCall>\n";
    return out;
}

// The request posts to /RPC2 with the port in the Host header. Connection: close lets a reply
// without a length end when the peer closes.
std::string XmlRpcHttpRequest(std::string_view host, std::uint16_t port, std::string_view body) {
    std::string out = "POST /RPC2 HTTP/1.1\r\nHost: ";
    out += host;
    out += ':';
    out += std::to_string(port);
    out += "\r\nUser-Agent: Orvane\r\nContent-Type: text/xml\r\nContent-Length: ";
    out += std::to_string(body.size());
    out += "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// Called again with the whole buffer each time more bytes arrive. A reply whose state was never
// set means the caller should read more. closed means the peer has closed, which turns an
// unfinished reply into Bad.
HttpReply TakeHttpReply(std::string_view buffer, bool closed) {
    HttpReply reply;
    const std::size_t headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        if (closed) {
            reply.state = HttpReply::State::Bad;
            reply.error = buffer.empty() ? "no reply" : "reply cut off in its header";
        }
        return reply;
    }
    const std::string_view head = buffer.substr(0, headEnd);
    const std::size_t firstEnd = std::min(head.find("\r\n"), head.size());
    const std::string_view first = head.substr(0, firstEnd);
    int status = 0;
    // The status line must read "HTTP/1.x SSS" with three digits at positions 9..11. Example:
    // "HTTP/1.1 200 OK" gives 200, while "HTTP/1.1 20" is too short.
    if (!first.starts_with("HTTP/1.") || first.size() < 12 || first[8] != ' ' ||
        std::from_chars(first.data() + 9, first.data() + 12, status).ptr != first.data() + 12) {
        reply.state = HttpReply::State::Bad;
        reply.error = "not an HTTP reply";
        return reply;
    }
    reply.status = status;
    std::optional<std::size_t> length;
    bool chunked = false;
    std::size_t pos = firstEnd;
    // pos starts on the "\r\n" that ends the previous line, and the += 2 steps over it. Lines
    // without a colon are skipped, and a later Content-Length overrides an earlier one.
    while (pos < head.size()) {
        pos += 2;
        const std::size_t end = std::min(head.find("\r\n", pos), head.size());
        const std::string_view line = head.substr(pos, end - pos);
        pos = end;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (EqualNoCase(name, "Content-Length")) {
            std::size_t n = 0;
            const auto [end2, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || ec != std::errc() || end2 != value.data() + value.size()) {
                reply.state = HttpReply::State::Bad;
                reply.error = "bad Content-Length";
                return reply;
            }
            length = n;
        } else if (EqualNoCase(name, "Transfer-Encoding") && !EqualNoCase(value, "identity")) {
            chunked = true;
        }
    }
    if (chunked) {
        reply.state = HttpReply::State::Bad;
        reply.error = "chunked replies are not read";
        return reply;
    }
    const std::string_view body = buffer.substr(headEnd + 4);
    if (length) {
        // With a length, the reply is complete once that many bytes are in; any bytes beyond it
        // are left out of the body.
        if (body.size() < *length) {
            if (closed) {
                reply.state = HttpReply::State::Bad;
                reply.error = "reply cut off after " + std::to_string(body.size()) + " of " + std::to_string(*length) + " bytes";
            }
            return reply;
        }
        reply.body = std::string(body.substr(0, *length));
    } else {
        // Without a length, the body is everything received up to the close.
        if (!closed) return reply;
        reply.body = std::string(body);
    }
    reply.state = HttpReply::State::Complete;
    return reply;
}

XmlRpcReply ParseXmlRpcResponse(std::string_view xml) {
    XmlRpcReply reply;
    XmlReader r(xml);
    // The opens and closes below are not checked one by one, because the reader's sticky fault
    // makes every later step fail and it is tested once.
    r.open("methodResponse");
    if (r.peekTag() == "fault") {
        r.open("fault");
        std::map<std::string, XmlRpcValue> members;
        XmlRpcValue ignored;
        // The fault's value must be a struct; its members are collected into the map and the value
        // itself is discarded.
        ReadValue(r, ignored, &members);
        r.close("fault");
        r.close("methodResponse");
        const auto code = members.find("faultCode");
        const auto text = members.find("faultString");
        // faultCode must be present and an Int, while faultString is optional.
        if (!r.failed() && (code == members.end() || code->second.kind != XmlRpcValue::Kind::Int))
            r.fail("fault without faultCode");
        if (!r.failed() && !r.atEnd()) r.fail("text after the reply");
        // On a parse error the error goes into faultText and kind stays as constructed, so the
        // caller can tell it from a real fault.
        if (r.failed()) {
            reply.faultText = r.error();
            return reply;
        }
        reply.kind = XmlRpcReply::Kind::Fault;
        reply.faultCode = static_cast<int>(code->second.number);
        if (text != members.end()) reply.faultText = text->second.text;
        return reply;
    }
    r.open("params");
    r.open("param");
    // Exactly one param is read, and it cannot be a struct because no member map is passed.
    ReadValue(r, reply.value, nullptr);
    r.close("param");
    r.close("params");
    r.close("methodResponse");
    // atEnd skips blanks and comments, so only real content after the reply is a fault.
    if (!r.failed() && !r.atEnd()) r.fail("text after the reply");
    if (r.failed()) {
        // A value read before a later fault is cleared, so a failed reply carries no partial
        // value.
        reply.value = {};
        reply.faultText = r.error();
        return reply;
    }
    reply.kind = XmlRpcReply::Kind::Value;
    return reply;
}

}  // namespace orvane
