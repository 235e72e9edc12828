// One telnet connection to a cluster node without its socket: what to send when it opens (the
// login with the own call), what the received bytes give (answers to the node's options, the
// text for the terminal, the complete lines for the intake), and the text the operator types.
// The window's socket and orvane-cli's both drive it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cluster/LineCutter.h"
#include "cluster/TelnetFilter.h"

namespace orvane {

inline constexpr std::size_t kTelnetLineMax = 100;

struct TelnetSessionOptions {
    std::string ownCall;
    bool autoLogin = true;
    std::string terminalType = "ANSI";
    std::string location = "Orvane";
};

class TelnetSession {
public:
    explicit TelnetSession(TelnetSessionOptions options);

    // The bytes to send once the connection is open.
    std::string opened();
    struct Received {
        std::string answer;               // to send back at once
        std::string text;                 // the node's text, for the terminal
        std::vector<std::string> lines;   // complete lines, for the intake
    };
    Received received(std::string_view bytes);
    // A typed line: sent with CR LF.
    static std::string typed(std::string_view line);
    // The text after the last line end (the node's prompt).
    const std::string& pending() const { return cutter_.pending(); }

private:
    TelnetSessionOptions o_;
    TelnetFilter filter_;
    LineCutter cutter_{kTelnetLineMax};
};

}  // namespace orvane
