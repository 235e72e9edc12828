// A QSO of a contest file for the export tests: 24 Nov 2007, 13:05, reports by mode.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Bands.h"
#include "log/QsoRecord.h"

namespace orvane {

inline QsoRecord ExportQso(std::string_view call, std::int64_t hz, int mode, std::string_view sent = "14",
                           std::string_view rcvd = "5") {
    QsoRecord r;
    r.ordinary = 0;
    r.callSign = call;
    r.frequencyHz = hz;
    r.band = static_cast<std::uint8_t>(BandOfFrequency(hz));
    r.mode = static_cast<std::uint8_t>(mode);
    r.date = {24, 11, 2007};
    r.utc1 = {5, 13};
    r.utc2 = r.utc1;
    r.sentRst = mode == 1 ? "59" : "599";
    r.rcvdRst = r.sentRst.view();
    r.sentNr = sent;
    r.rcvdNr = rcvd;
    return r;
}

}  // namespace orvane
