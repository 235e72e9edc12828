// The VHF contests: a serial number and a Maidenhead locator, points by the great-circle
// distance from the own position, the locator square as multiplier 2. Also the two Brandenburg
// club contests (one routine for HF and VHF) and the EME contest with its states and provinces.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "contest/ExchangeRoutines.h"
#include "contest/VhfLocator.h"

namespace orvane::exchange {

namespace {

constexpr int k80 = 1, k2m = 10, k70cm = 11;
constexpr std::size_t kRcvdCapacity = 19;

// Phase 1: the known locator of the call (from an earlier QSO or the locator list) becomes the
// received exchange; otherwise the record's locator fills an empty field or replaces a bare one.
void TakeKnownLocator(CheckCall& c) {
    if (c.phase != kPhaseCall) return;
    const std::string known = UpperText(c.known.text);
    int p = 0;
    if (FindLocatorInText(known, p)) {
        c.r.rcvdNr = known.substr(static_cast<std::size_t>(p - 1), 6);
        c.known.cursor = 0;
        return;
    }
    const std::string loc = UpperText(TrimBlanks(c.r.locator.view()));
    const std::size_t length = TrimmedLength(c.r.rcvdNr.view());
    if (!loc.empty() && (length == 0 || length == 6)) c.r.rcvdNr = loc;
}

// The locator found in the received exchange with its 1-based position; empty when none.
struct Found {
    std::string locator;
    int position = 0;
};
Found FindLocator(const std::string& rx) {
    Found f;
    if (FindLocatorInText(rx, f.position)) f.locator = rx.substr(static_cast<std::size_t>(f.position - 1), 6);
    return f;
}

// Steps 2 and 3 of the common check: the locator, its square, the entity and the distance.
// Returns what was found so that the final phase can normalise around it.
Found CommonLocator(CheckCall& c, bool distancePoints = true) {
    TakeKnownLocator(c);
    c.r.locator.clear();
    const Found f = FindLocator(c.received());
    if (f.locator.empty()) return f;
    if (distancePoints) {
        const std::optional<long> km = VhfDistanceKm(c.ctx.own, f.locator);
        if (!km) return {};
        c.setPoints(static_cast<int>(std::max(1L, std::min(*km, 65535L))));
    }
    c.r.locator = f.locator;
    c.setM2(f.locator.substr(0, 4));
    c.setM1(c.entity());
    return f;
}

// Phase 3: serial number and locator as "001 JO62QM". False when the locator stands first and
// no serial number follows it.
bool Normalise(CheckCall& c, const Found& f) {
    if (c.r.points == 0 || f.locator.empty()) return true;
    const std::string rx = c.received();
    const std::size_t at = static_cast<std::size_t>(f.position - 1);
    std::string result;
    if (at > 0) {
        if (rx[at - 1] == ' ') return true;
        result = rx.substr(0, at) + " " + rx.substr(at);
    } else {
        // What follows the locator is the serial number (typed with or without a blank).
        const std::string rest(TrimBlanks(std::string_view(rx).substr(6)));
        if (rest.empty()) return false;
        result = rest + " " + f.locator;
    }
    // A text that no longer fits keeps its form rather than losing the locator's last letter.
    if (result.size() <= kRcvdCapacity) c.r.rcvdNr = result;
    return true;
}

std::string DarcFinal(CheckCall& c, const Found& f, bool serialRequired) {
    if (c.r.points == 0) return "Locator invalid.";
    if (!Normalise(c, f) && serialRequired) return "Serial number missing.";
    return {};
}

// Helvetia: the canton after the locator ("001 JN47NE/ZH") of a Swiss station.
bool HasCantonSuffix(std::string_view text) { return text.size() > 8 && text[text.size() - 3] == '/'; }

}  // namespace

std::string CheckLogVhf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    CommonLocator(c);
    return {};
}

std::string DarcVhf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const Found f = CommonLocator(c);
    return c.phase == kPhaseLog ? DarcFinal(c, f, true) : std::string();
}

std::string RegionalVhf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const Found f = CommonLocator(c);
    return c.phase == kPhaseLog ? DarcFinal(c, f, false) : std::string();
}

std::string AgcwVhf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001/C/"), std::string();
    CommonLocator(c);
    return c.phase == kPhaseLog && c.r.points == 0 ? "Locator invalid." : "";
}

std::string HelvetiaVhf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const bool swiss = c.workedIs("HB");
    CommonLocator(c);
    // The known canton goes behind the known locator that the common check took first.
    if (c.phase == kPhaseCall && swiss && c.known.valid) {
        const std::string known = UpperText(TrimBlanks(c.known.text));
        const std::string rx = c.received();
        if (HasCantonSuffix(known) && !HasCantonSuffix(rx) && rx.size() + 3 <= kRcvdCapacity)
            c.r.rcvdNr = rx + known.substr(known.size() - 3);
    }
    c.r.contMult1.clear();
    std::string message;
    const std::string rx = c.received();
    if (swiss && HasCantonSuffix(rx)) {
        const std::string canton = rx.substr(rx.size() - 2);
        if (std::find(kHelvetiaCantons.begin(), kHelvetiaCantons.end(), canton) != kHelvetiaCantons.end())
            c.setM1(canton);
        else
            message = "Wrong canton.";
    }
    if (c.phase == kPhaseLog) return swiss && c.r.contMult1.empty() ? "HB canton missing." : "";
    return message;
}

std::string Eme(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(""), std::string();
    std::string message;
    if (!c.entity().empty()) {
        c.setPoints(100);
        c.r.district.clear();
        const std::string rx = c.received();
        if (c.workedUsa() || c.workedIs("VE")) {
            const auto place = c.workedUsa() ? UsState(rx) : VeProvince(rx);
            if (place) c.setM1(std::string(c.workedUsa() ? "W-" : "VE-") + *place);
            else message = exchangemsg::kWrongState;
            c.r.district = rx.substr(0, std::min<std::size_t>(rx.size(), 8));
        } else {
            c.setM1(c.entity());
        }
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "Country missing." : "";
    return message;
}

std::string DarcVhfRtty(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const Found f = CommonLocator(c, false);
    if (!f.locator.empty()) c.setPoints(c.band() == k2m ? 1 : 2);
    return c.phase == kPhaseLog ? DarcFinal(c, f, true) : std::string();
}

std::string Nrau(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(""), std::string();
    TakeKnownLocator(c);
    c.r.locator.clear();
    const std::string rx = c.received();
    if (const std::optional<long> points = NrauPoints(c.ctx.own, rx, c.band())) {
        c.setPoints(static_cast<int>(*points));
        c.r.locator = rx;
        c.setM2(rx.substr(0, 4));
        c.setM1(c.entity());
    }
    return c.phase == kPhaseLog && c.r.points == 0 ? "Locator invalid." : "";
}

std::string BrandenburgKlub(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("XXX"), std::string();
    if (c.phase == kPhaseCall && c.known.valid && c.known.text.size() == 3) c.proposeRcvd(c.known.text);
    if (!c.onBands({k80, k2m, k70cm})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    c.setPoints(1);
    const std::string rx = c.received();
    if (c.workedIs("DL") && rx.size() == 3 && rx[0] == 'Y' && IsAsciiDigit(rx[1]) && IsAsciiDigit(rx[2])) {
        c.setM1(rx);
        c.r.district = rx;
    }
    return {};
}

}  // namespace orvane::exchange
