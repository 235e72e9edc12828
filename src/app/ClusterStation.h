// The DX cluster's view of the station: how a spot is judged against the country file, the
// award statistics, the worked index and the open contests, and the own station it compares with.
#pragma once

#include <string>

#include "cluster/Bandmap.h"
#include "cluster/ClusterModule.h"
#include "cluster/SpotJudge.h"

namespace orvane {

class Station;

// Until contest scoring can tell a new multiplier, an open contest whose band and mode allow
// the spot marks a call it has not worked yet (no duplicate there).
SpotJudge ClusterJudgeOf(Station& station);
SpotOwnStation OwnSpotStation(Station& station);
// The QSO window's judgement of a bandmap row: worked when the log holds the call on the band
// and mode class, else workable; the bearing to a locator in the row's text as the first hint.
BandmapJudge QsoBandmapJudge(Station& station);

// The cluster's settings as stored, the TNC's port on the device "PORTS.TXT" names for it.
ClusterSettings StoredClusterSettings(Station& station);
// The cluster settings of the "Own Station" window: stored; a TNC without a port stops the
// cluster ("Enter COM port number or change type of DX cluster"), otherwise a change of the
// spot path restarts it ("Unexpected COM port error." when the start failed). The text for
// the window, else empty.
std::string ApplyClusterSettings(Station& station, ClusterSettings settings);

}  // namespace orvane
