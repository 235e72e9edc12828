/*
 * Ties TelnetFilter and LineCutter into one connection: received bytes pass through the filter
 * first, and only its data reaches the cutter.
 */
#include "cluster/TelnetSession.h"

#include "cluster/TncLine.h"

namespace orvane {

TelnetSession::TelnetSession(TelnetSessionOptions options)
    : o_(std::move(options)), filter_(o_.terminalType, o_.location) {}

std::string TelnetSession::opened() {
    // A new connection negotiates anew.
    filter_ = TelnetFilter(o_.terminalType, o_.location);
    // This also drops a half line left over from the previous connection.
    cutter_.clear();
    if (!o_.autoLogin || o_.ownCall.empty()) return {};
    return TelnetFilter::escape(LoginText(o_.ownCall));
}

TelnetSession::Received TelnetSession::received(std::string_view bytes) {
    TelnetFilter::Output out = filter_.feed(bytes);
    Received r;
    r.answer = std::move(out.answer);
    // The lines are cut before the data is moved into text.
    r.lines = cutter_.feed(out.data);
    r.text = std::move(out.data);
    return r;
}

std::string TelnetSession::typed(std::string_view line) { return TelnetFilter::escape(line) + "\r\n"; }

}  // namespace orvane
