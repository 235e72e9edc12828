/*
 * Turns the spot window's two actions into effects: SendDxSpot builds the node's DX command and
 * hands it to the sender for the cluster type, while AddOwnSpot builds a spot line and gives it to
 * the cluster's own list.
 */
#include "cluster/SpotSending.h"

#include "base/TextHelpers.h"
#include "cluster/ClusterModule.h"
#include "cluster/SpotLine.h"

namespace orvane {

SendOutcome SendDxSpot(int clusterType, std::string_view call, std::string_view kHzText, std::string_view remark,
                       const SpotSenders& senders) {
    // The call is trimmed and cut to 15 before the length check, so "  K1  " counts as 2
    // characters and is refused.
    std::string_view used = TrimBlanks(call).substr(0, kSpotCallUsed);
    if (used.size() < kMinSendCall) return SendOutcome::CallTooShort;
    const std::string line = DxCommandLine(used, kHzText, remark);
    // An unset sender counts as not connected, the same as one that returns false.
    if (clusterType == static_cast<int>(ClusterType::Tnc))
        return senders.tnc && senders.tnc(line) ? SendOutcome::Sent : SendOutcome::NotConnected;
    if (clusterType == static_cast<int>(ClusterType::Telnet))
        return senders.telnet && senders.telnet(line) ? SendOutcome::Sent : SendOutcome::NotConnected;
    return SendOutcome::NotSupported;
}

bool AddOwnSpot(ClusterModule& cluster, std::string_view ownCall, std::string_view kHzText, std::string_view call,
                std::string_view remark, int hour, int minute) {
    std::string line = BuildSpotLine(ownCall, kHzText, TrimBlanks(call).substr(0, kSpotCallUsed), remark, hour, minute);
    return cluster.AddSpotLine(line, SpotOrigin::Local);
}

}  // namespace orvane
