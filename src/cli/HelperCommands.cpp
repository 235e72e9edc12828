#include "cli/HelperCommands.h"

#include <cmath>
#include <cstdio>

#include "base/Bands.h"
#include "base/Frequency.h"
#include "log/BandFromText.h"
#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "log/QsoRecord.h"

namespace orvane::cli {

int Qrb(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fputs("usage: orvane-cli qrb LOC1 LOC2\n", stderr);
        return 2;
    }
    double lon[2], lat[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (!LocatorToPosition(args[i], lon[i], lat[i])) {
            std::fprintf(stderr, "Error: %s is no valid locator.\n", args[i].c_str());
            return 1;
        }
    }
    double km = 0, deg = 0;
    GreatCircle(lon[1], lat[1], lon[0], lat[0], km, deg);
    // A hair west of north would print as "360.0".
    deg = std::round(deg * 10) / 10;
    if (deg >= 360) deg = 0;
    std::printf("%s -> %s: %.1f km, bearing %.1f deg\n", UpperText(args[0]).c_str(), UpperText(args[1]).c_str(),
                km, deg);
    return 0;
}

int Band(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: orvane-cli band FREQ_KHZ\n", stderr);
        return 2;
    }
    // Read as the frequency field reads it: a band label or kilohertz. The field counts any
    // other text as 0 kHz; here that would print the unknown band as if it were an answer.
    if (!IsBandLabel(args[0]) && !IsKHzText(args[0])) {
        std::fprintf(stderr, "Error: %s is no frequency in kHz and no band label.\n", args[0].c_str());
        return 1;
    }
    StreamMessages messages(stderr);
    QsoRecord rec;
    BandFromText(args[0], rec, true, messages);
    const BandInfo& b = kBands[rec.band];
    std::printf("band %d, ADIF %s, label \"%s\", frequency %s kHz\n", rec.band,
                b.adifName.empty() ? "(none)" : std::string(b.adifName).c_str(), std::string(b.label).c_str(),
                FormatKHz(rec.frequencyHz).c_str());
    return 0;
}

}  // namespace orvane::cli
