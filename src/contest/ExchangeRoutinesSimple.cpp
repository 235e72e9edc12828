// The contests with simple rules: an entity, a number or a class, fixed points; and those
// with an island reference or a locator.
#include <cmath>
#include <string>

#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ExchangeRoutines.h"

namespace orvane::exchange {

namespace {

// Entity as multiplier 1, points by continent: other, same, own entity.
void EntityPoints(CheckCall& c, int other, int same, int own) {
    c.setM1(c.entity());
    const Relation rel = c.relation();
    // Any relation other than OwnEntity or OtherContinent scores the middle value. For CqMir's (3,
    // 2, 1), another continent scores 3, the same continent 2 and the own entity 1.
    c.setPoints(rel == Relation::OwnEntity ? own : rel == Relation::OtherContinent ? other : same);
}

// A two-character number 00..99 as multiplier 1 (European HF, Funkertag).
std::string TwoDigitNumber(CheckCall& c, const std::string& rx) {
    // Any length other than two returns no message and sets no multiplier, so a half-typed "9"
    // stays silent and scores nothing.
    if (rx.size() != 2) return {};
    if (!IsNumber(rx)) return "Wrong rcvd number (not 00...99).";
    c.setM1(rx);
    return {};
}

// "EU-5" gives "EU005", "EU15" "EU015": from the first continent code to the end, which must
// be a digit, one "-" taken out, the number three digits wide. Antarctica ("AN") has island
// references too.
std::string IotaMultiplier(std::string_view text) {
    // The text is upper-cased first, so "eu-5" matches like "EU-5".
    const std::string t = UpperText(text);
    // The codes are tried in this fixed order, and the first code found anywhere in the text wins.
    // In "AS EU-5", "EU" is tried before "AS", is found at index 3, and gives "EU005".
    for (std::string_view code : {"EU", "AS", "AF", "NA", "SA", "OC", "AN"}) {
        const std::size_t at = t.find(code);
        if (at == std::string::npos) continue;
        std::string rest = t.substr(at + 2);
        // The text must end in a digit: "EU" alone or "EU5A" gives an empty result.
        if (rest.empty() || !IsAsciiDigit(rest.back())) return {};
        if (!rest.empty() && rest.front() == '-') rest.erase(0, 1);
        // More than three digits is rejected, so "EU1234" gives an empty result instead of a wider
        // reference.
        if (!IsNumber(rest) || rest.size() > 3) return {};
        // The number is padded to three digits. For "EU-5", rest is "5", which gives "EU" + "00" +
        // "5".
        return std::string(code) + std::string(3 - rest.size(), '0') + rest;
    }
    return {};
}

}  // namespace

std::string CqMir(CheckCall& c) {
    // In the start phase only the sent exchange is set. The comma operator then returns an empty
    // string, and the same form recurs in every routine.
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    EntityPoints(c, 3, 2, 1);
    // A missing multiplier is an error only when logging; the other phases return no message.
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Country missing." : "";
    return {};
}

std::string EuropeanHf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("99"), std::string();
    std::string message;
    if (c.w.continent != 1) message = "Wrong continent (not europe).";
    // The known exchange is taken even when the continent is wrong, so the field still fills.
    c.takeKnown();
    if (message.empty()) message = TwoDigitNumber(c, c.received());
    // A point needs both an empty message and multiplier 1 in the record.
    if (message.empty() && !c.r.contMult1.empty()) c.setPoints(1);
    // When logging, an earlier continent or number message is replaced by this one, or by nothing
    // once points exist.
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "Check continent/multiplier." : "";
    return message;
}

std::string CroatiaCw(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    c.setM1(c.entity());
    const bool low = c.below14();
    // For 9A stations, 10 points below 14 MHz and 6 above. Other known entities score 6/3 on
    // another continent and 2/1 otherwise. An unknown entity scores nothing.
    if (c.workedIs("9A")) c.setPoints(low ? 10 : 6);
    else if (!c.entity().empty()) c.setPoints(c.otherContinent() ? (low ? 6 : 3) : (low ? 2 : 1));
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "Country missing." : "";
    return {};
}

std::string Funkertag(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("99"), std::string();
    c.takeKnown();
    const std::string message = TwoDigitNumber(c, c.received());
    // Points are set even when the number is wrong: 5 for calls starting "DN", 3 for the rest.
    c.setPoints(StartsWith(c.r.callSign.view(), "DN") ? 5 : 3);
    // Logging never reports the number check.
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string HscCw(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("NM"), std::string();
    c.takeKnown();
    const std::string rx = c.received();
    const long member = NumberValue(rx);
    // A member number 1..99999 scores 5. "NM", or any single character, scores 1. Anything else
    // scores 0.
    if (member >= 1 && member <= 99999) c.setPoints(5);
    else if (rx == "NM" || rx.size() == 1) c.setPoints(1);
    if (c.phase == kPhaseLog) {
        // For example, a QSO at 10 UTC counts in period 1 and one at 14 UTC in period 2.
        c.r.qtcSerNr = c.r.utc1.hour >= 9 && c.r.utc1.hour <= 11 ? 1 : 2;  // the contest's two periods
        return c.r.points == 0 ? "Rcvd number wrong." : "";
    }
    return {};
}

std::string MarconiHf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    c.setM1(c.entity());
    c.setPoints(1);
    return {};
}

std::string EuropeanSprint(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001XXX"), std::string();
    c.setPoints(1);
    // The sent form "001XXX" holds a number and more. A trimmed received text of three characters
    // or fewer, such as "001", fails.
    if (c.phase == kPhaseLog) return TrimBlanks(c.r.rcvdNr.view()).size() <= 3 ? "Exchange number incomplete." : "";
    return {};
}

std::string Bartg(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    c.setM1(c.entity());
    // Only W/VE, VK and JA stations get a multiplier 2: their entity plus the first digit of the
    // call part. For entity "VK" and a call part whose first digit is 3, that gives "VK3".
    if (c.workedWve() || c.workedIs("VK") || c.workedIs("JA"))
        for (char ch : c.w.callPart)
            if (IsAsciiDigit(ch)) {
                c.setM2(std::string(c.entity()) + ch);
                break;
            }
    // Points are always 1, so at log time the check falls to multiplier 1.
    c.setPoints(1);
    if (c.phase == kPhaseLog) return c.r.points == 0 || c.r.contMult1.empty() ? "QSO incomplete." : "";
    return {};
}

std::string TenTen(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("XXXXXXXXXX"), std::string();
    // Both name and QTH are needed. The received number then lifts the score from 1 to 2.
    if (!c.r.name.empty() && !c.r.qth.empty()) c.setPoints(TrimBlanks(c.r.rcvdNr.view()).empty() ? 1 : 2);
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return {};
}

std::string OriginalQrp(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001/XXX"), std::string();
    c.setM1(c.entity());
    c.setPoints(1);
    return {};
}

std::string AgcwQrp(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001/X"), std::string();
    c.setM1(c.entity());
    const std::string rx = c.received();
    // The class is the last character: "001/A" scores 2, "001/B" 1, and anything else 0.
    const char cls = rx.empty() ? ' ' : rx.back();
    c.setPoints(cls == 'A' ? 2 : cls == 'B' ? 1 : 0);
    if (c.phase == kPhaseLog) {
        if (c.r.points == 0) return "Class A or B missing.";
        return c.r.contMult1.empty() ? "Country missing." : "";
    }
    return {};
}

std::string AgcwHappyNewYear(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001/XXXX"), std::string();
    // On a band other than 1, 2 or 4 nothing is scored. Logging returns before any points and
    // gives no message.
    if (!c.onBands({1, 2, 4})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    const std::string rx = c.received();
    // Sub counts from 1, as its other calls here show, so slash + 2 is the character just after
    // the slash. That character and those following it become the multiplier.
    if (const std::size_t slash = rx.find('/'); slash != std::string::npos) c.setM1(Sub(rx, slash + 2));
    c.setPoints(1);
    return {};
}

std::string RtcParty(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("XX"), std::string();
    if (!c.onBands({1, 2})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    const std::string rx = c.received();
    // A name, then a number or "/FM".
    std::size_t end = 0;
    while (end < rx.size() && IsLetter(rx[end])) ++end;
    const std::string name = rx.substr(0, end);
    if (!name.empty()) {
        c.setM1(name);
        // A member number after the name (a digit after the first character), or "/FM".
        const bool member = rx.find_first_of("0123456789", 1) != std::string::npos || EndsWith(rx, "/FM");
        c.setPoints(member ? 2 : 1);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return {};
}

std::string UskaXmas(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001XX"), std::string();
    std::string message;
    if (!c.workedIs("HB")) message = "Wrong country (not HB)";
    else if (TrimBlanks(c.r.rcvdNr.view()).size() >= 3) c.setPoints(c.r.band == 1 ? 2 : c.r.band == 2 ? 3 : 0);
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string Fieldday(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const std::string rx = c.received();
    std::string message;
    // A non-numeric exchange still scores; it only yields a message.
    if (!IsNumber(rx)) message = exchangemsg::kNotFigure;
    const auto portable = [](std::string_view call) {
        return EndsWith(call, "/P") || EndsWith(call, "/M") || EndsWith(call, "/MM");
    };
    // A given area digit counts as portable like a "/P", "/M" or "/MM" suffix.
    const bool workedPortable = portable(c.r.callSign.view()) || c.w.areaDigitGiven;
    const bool ownPortable = portable(c.ctx.own.call);
    const bool eu = c.w.continent == 1;
    // A portable worked station scores 4 in continent 1 and 6 elsewhere. Otherwise only a portable
    // own call scores, with 2 or 3. With neither, there are no points and no multiplier.
    if (workedPortable) c.setPoints(eu ? 4 : 6);
    else if (ownPortable) c.setPoints(eu ? 2 : 3);
    if (workedPortable || ownPortable) c.setM1(c.entity());
    if (c.phase == kPhaseLog) return c.r.points != 0 && c.r.contMult1.empty() ? "Country missing." : "";
    return message;
}

std::string RsgbIota(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const std::string ref = IotaMultiplier(c.r.rcvdNr.view());
    c.setM1(ref);
    // An island station that works another island scores 15; a mainland QSO stays at 3.
    const std::string own = IotaMultiplier(c.r.sentNr.view());
    // A received reference that differs from the own one scores 15. With the own reference empty,
    // "EU005" against nothing scores 15. Equal or missing received references score 3.
    c.setPoints(!ref.empty() && ref != own ? 15 : 3);
    return {};
}

std::string StewPerry(CheckCall& c) {
    // The first four characters of the own locator are sent.
    if (c.phase == kPhaseStart) return c.setSent(Sub(c.ctx.own.locator, 1, 4)), std::string();
    c.takeKnown();
    const std::string rx = c.received();
    double lon = 0, lat = 0;
    // The own position must be known. Otherwise nothing scores and logging reports an invalid
    // locator.
    if (IsValidLocator(rx) && LocatorToPosition(rx, lon, lat) && c.ctx.own.positionKnown) {
        double km = 0, bearing = 0;
        GreatCircle(lon, lat, c.ctx.own.longitude, c.ctx.own.latitude, km, bearing);
        // One point per started 500 km: 1249 km gives 1249 / 500 + 1 = 3, and 0 km gives 1.
        c.setPoints(static_cast<int>(std::lround(km)) / 500 + 1);
        c.r.locator = rx;
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "Locator invalid." : "";
    return {};
}

std::string SsaMonthly(CheckCall& c) {
    // The sent exchange is "01" followed by the own six-character locator.
    if (c.phase == kPhaseStart) return c.setSent("01" + std::string(Sub(c.ctx.own.locator, 1, 6))), std::string();
    std::string message;
    if (!c.workedIs("SM")) message = "Wrong country (not SM).";
    else if (!c.onBands({1, 2})) message = "Wrong band (not 80m or 40m).";
    if (c.phase == kPhaseCall && c.known.valid && c.known.text.size() >= 6)
        c.proposeRcvd(c.known.text.substr(c.known.text.size() - 6));
    const std::string rx = c.received();
    // The locator is taken as the last six received characters, so "05JO89AB" gives "JO89AB".
    const std::string loc = rx.size() >= 6 ? rx.substr(rx.size() - 6) : std::string();
    if (message.empty()) {
        if (IsValidLocator(loc)) {
            const std::string square = loc.substr(0, 4);
            // A square equal to the own square still scores 2 but adds no multiplier.
            if (square != UpperText(Sub(c.ctx.own.locator, 1, 4))) c.setM1(square);
            c.setPoints(2);
            c.r.locator = loc;
        }
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO invalid." : "";
    return message;
}

std::string NotYet(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    // Every phase after start returns the same message and scores nothing.
    return std::string(exchangemsg::kNotYet);
}

}  // namespace orvane::exchange
