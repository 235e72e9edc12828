// Announcing a station: the "DX" command to the node (through the TNC or the telnet
// connection) or an own spot kept only in the own list (and sent on to the network).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class ClusterModule;

namespace sendmsg {
inline constexpr std::string_view kNotSupported = "Sending of spots not supported for this DX cluster mode.";
inline constexpr std::string_view kNotConnected = "The DX cluster is not connected. The spot was not sent.";
}  // namespace sendmsg

inline constexpr std::size_t kSpotCallUsed = 15;
inline constexpr std::size_t kMinSendCall = 3;

// The ways out to the node; each false when the line could not go (no connection, a failed write).
struct SpotSenders {
    std::function<bool(const std::string& text)> tnc;     // "TNC via COM port"
    std::function<bool(const std::string& line)> telnet;  // "Telnet integrated": the line, sent with CR LF
};

enum class SendOutcome { Sent, CallTooShort, NotSupported, NotConnected };

// "&Send": the call needs 3 characters; the line "DX call kHz remark" goes out by the path of
// the cluster type. A path that cannot send leaves the window open with its warning.
SendOutcome SendDxSpot(int clusterType, std::string_view call, std::string_view kHzText, std::string_view remark,
                       const SpotSenders& senders);

// "Send &Intern": the spot in the spot layout, spotted by the own call at the UTC time now,
// into the own list; true when it was taken (not a duplicate).
bool AddOwnSpot(ClusterModule& cluster, std::string_view ownCall, std::string_view kHzText, std::string_view call,
                std::string_view remark, int hour, int minute);

}  // namespace orvane
