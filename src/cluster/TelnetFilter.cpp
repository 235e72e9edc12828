/*
 * Parses telnet bytes with a state machine whose state is kept across feed calls, splitting them
 * into the node's text and the negotiation answers. command keeps one state per option and side (0
 * unknown, 1 agreed, 2 refused) and writes a reply only when that state changes, so a DO 24
 * answered with WILL 24 is not answered a second time. subnegotiation answers a terminal-type
 * request; the location is sent right after the WILL for option 23.
 */
#include "cluster/TelnetFilter.h"

namespace orvane {

using namespace telnet;

namespace {
void Send(std::string& answer, std::uint8_t verb, std::uint8_t option) {
    answer += static_cast<char>(kIac);
    answer += static_cast<char>(verb);
    answer += static_cast<char>(option);
}
}  // namespace

std::string TelnetFilter::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        // A data byte 255 is doubled so that the node does not take it for IAC.
        if (static_cast<std::uint8_t>(c) == kIac) out += c;
    }
    return out;
}

void TelnetFilter::command(std::uint8_t verb, std::uint8_t option, std::string& answer) {
    switch (verb) {
    case kDo: {
        bool accept = option == kTerminalType || option == kSendLocation || option == kSuppressGoAhead;
        std::uint8_t want = accept ? 1 : 2;
        if (we_[option] != want) {
            we_[option] = want;
            Send(answer, accept ? kWill : kWont, option);
        }
        // The location is sent on every accepted DO for it, even when the WILL is not repeated.
        if (accept && option == kSendLocation) {
            answer += static_cast<char>(kIac);
            answer += static_cast<char>(kSb);
            answer += static_cast<char>(kSendLocation);
            answer += escape(location_);
            answer += static_cast<char>(kIac);
            answer += static_cast<char>(kSe);
        }
        break;
    }
    case kDont:
        if (we_[option] != 2) {
            we_[option] = 2;
            Send(answer, kWont, option);
        }
        break;
    case kWill: {
        // The node echoes what we type: no local echo.
        bool accept = option == kEcho || option == kSuppressGoAhead;
        std::uint8_t want = accept ? 1 : 2;
        if (they_[option] != want) {
            they_[option] = want;
            Send(answer, accept ? kDo : kDont, option);
        }
        break;
    }
    case kWont:
        if (they_[option] != 2) {
            they_[option] = 2;
            Send(answer, kDont, option);
        }
        break;
    default:
        break;
    }
}

void TelnetFilter::subnegotiation(std::string& answer) {
    // Only IAC SB 24 1 IAC SE is answered, with IAC SB 24 0, the escaped terminal type and IAC SE;
    // any other subnegotiation is dropped.
    if (sub_.size() >= 2 && static_cast<std::uint8_t>(sub_[0]) == kTerminalType &&
        static_cast<std::uint8_t>(sub_[1]) == kSend) {
        answer += static_cast<char>(kIac);
        answer += static_cast<char>(kSb);
        answer += static_cast<char>(kTerminalType);
        answer += static_cast<char>(kIs);
        answer += escape(terminalType_);
        answer += static_cast<char>(kIac);
        answer += static_cast<char>(kSe);
    }
    sub_.clear();
}

TelnetFilter::Output TelnetFilter::feed(std::string_view bytes) {
    Output out;
    for (char ch : bytes) {
        auto c = static_cast<std::uint8_t>(ch);
        switch (state_) {
        case State::Data:
            if (c == kIac) state_ = State::Iac;
            else out.data += ch;
            break;
        case State::Iac:
            if (c == kIac) {
                out.data += ch;
                state_ = State::Data;
            } else if (c == kDo || c == kDont || c == kWill || c == kWont) {
                verb_ = c;
                state_ = State::Verb;
            } else if (c == kSb) {
                sub_.clear();
                state_ = State::Sub;
            } else {
                state_ = State::Data;  // NOP, GA, AYT and the like carry no text
            }
            break;
        case State::Verb:
            // The byte after DO, DONT, WILL or WONT is always taken as the option, even when it is
            // 255.
            command(verb_, c, out.answer);
            state_ = State::Data;
            break;
        case State::Sub:
            if (c == kIac) state_ = State::SubIac;
            else if (sub_.size() < 256) sub_ += ch;
            break;
        case State::SubIac:
            if (c == kSe) {
                subnegotiation(out.answer);
                state_ = State::Data;
            } else {
                // IAC IAC inside a subnegotiation gives one byte 255; IAC followed by anything
                // other than SE returns to the subnegotiation without that byte.
                if (c == kIac && sub_.size() < 256) sub_ += ch;
                state_ = State::Sub;
            }
            break;
        }
    }
    return out;
}

}  // namespace orvane
