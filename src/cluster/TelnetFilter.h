// The telnet layer of a cluster connection, without the socket: option negotiation is taken out
// of the received bytes and answered, IAC IAC is a data byte 255, and a sequence split between
// two reads is finished with the next one. The answers: the terminal type and the location are
// offered and sent when asked, the node echoes (no local echo), suppress-go-ahead both ways,
// every other option refused. Each option is answered once per change, so two sides that
// insist never loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

namespace telnet {
inline constexpr std::uint8_t kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
inline constexpr std::uint8_t kEcho = 1, kSuppressGoAhead = 3, kSendLocation = 23, kTerminalType = 24;
inline constexpr std::uint8_t kIs = 0, kSend = 1;
}  // namespace telnet

class TelnetFilter {
public:
    TelnetFilter(std::string terminalType, std::string location)
        : terminalType_(std::move(terminalType)), location_(std::move(location)) {}

    struct Output {
        std::string data;    // the text of the node
        std::string answer;  // bytes to send back at once
    };
    Output feed(std::string_view bytes);
    // Text to send: a data byte 255 doubled.
    static std::string escape(std::string_view text);

private:
    void command(std::uint8_t verb, std::uint8_t option, std::string& answer);
    void subnegotiation(std::string& answer);

    enum class State { Data, Iac, Verb, Sub, SubIac };
    std::string terminalType_, location_;
    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    std::string sub_;
    std::array<std::uint8_t, 256> we_{};    // 1 when we said WILL, 2 WONT
    std::array<std::uint8_t, 256> they_{};  // 1 when we said DO, 2 DONT
};

}  // namespace orvane
