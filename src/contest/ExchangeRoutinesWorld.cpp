// The world-wide contests: zones, US states and Canadian provinces, prefixes and continents.
#include <string>

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ExchangeRoutines.h"
#include "contest/NationalLists.h"

namespace orvane::exchange {

namespace {

std::string OwnCqZoneText(const CheckCall& c) {
    // A lowest zone of 0 counts as none and gives an empty text. CQ zones are sent unpadded, while
    // ITU zones below use TwoDigits.
    const int z = LowestCqZone(c.ctx.own.country.cqZones);
    return z ? std::to_string(z) : std::string();
}

std::string OwnItuZoneText(const CheckCall& c) {
    const int z = LowestItuZone(c.ctx.own.country.ituZones);
    return z ? TwoDigits(z) : std::string();
}

// The WPX prefix; for a call with a single-digit second part (DL1ABC/5) "??" and that digit.
std::string PrefixOrArea(const CheckCall& c) {
    if (c.w.areaDigitGiven)
        for (char ch : c.w.wpxPrefix)
            if (IsAsciiDigit(ch)) return std::string("??") + ch;
    return c.w.wpxPrefix;
}

bool BothInNorthAmerica(const CheckCall& c) { return c.w.continent == 4 && c.ownContinent() == 4; }

// The state or province of a worked W or VE station into multiplier 2; false with the message.
bool StateOrProvince(CheckCall& c, std::string_view text, std::string& message) {
    // Any station not in the USA is looked up as a Canadian province; callers use this only for
    // W/VE.
    const auto value = c.workedUsa() ? UsState(text) : VeProvince(text);
    if (!value) {
        message = exchangemsg::kWrongState;
        return false;
    }
    // Multiplier 2 is changed only when the lookup succeeds.
    c.setM2(*value);
    return true;
}

// Phase 1 of the contests with a state or province from W and VE and a country from others.
void ProposeCountryOrState(CheckCall& c) {
    if (c.phase != kPhaseCall) return;
    // For stations outside W/VE, the resolved entity is proposed only when no known exchange was
    // taken.
    if (c.workedUsa()) c.takeKnownIf(IsUsState);
    else if (c.workedIs("VE")) c.takeKnownIf(IsVeProvince);
    else if (!c.takeKnown() && c.w.status == kResolved) c.proposeRcvd(c.entity());
}

}  // namespace

std::string CheckLogHf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    c.setM1(c.entity());
    c.setPoints(1);
    return {};
}

std::string CqWorldWide(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(OwnCqZoneText(c)), std::string();
    if (c.phase == kPhaseCall)
        if (const int z = SingleCqZone(c.w.cqZones)) c.proposeRcvd(TwoDigits(z));
    const std::string rx = c.received();
    // Maritime mobile stations count for their zone only.
    if (c.w.status != kMaritimeMobile) c.setM1(c.entity());
    if (c.modeClass() == kRstDigital) {
        std::string message, zoneText = rx;
        if (c.workedWve()) {
            // State or province letters, then the zone (at least the last two characters). A
            // Cabrillo entry writes the zone first ("05 MA"): taken the other way round.
            std::string text = RemoveBlanks(c.received());
            // After blanks are removed, a leading run of digits is moved to the end: "05MA"
            // becomes "MA05". A text of only digits stays as it is.
            std::size_t digits = 0;
            while (digits < text.size() && IsAsciiDigit(text[digits])) ++digits;
            if (digits > 0 && digits < text.size()) text = text.substr(digits) + text.substr(0, digits);
            // p starts the trailing digits and is then pulled back so that at least two characters
            // remain for the zone. "MA05" splits into "MA" and "05", but "MA5" splits into "M" and
            // "A5".
            std::size_t p = text.size();
            while (p > 0 && IsAsciiDigit(text[p - 1])) --p;
            if (text.size() >= 2 && p > text.size() - 2) p = text.size() - 2;
            const auto place = c.workedUsa() ? UsState(text.substr(0, p)) : VeProvince(text.substr(0, p));
            // A "*" marks the state or province in multiplier 1. A failed lookup clears multiplier
            // 1.
            if (place) c.setM1("*" + *place);
            else c.setM1(""), message = exchangemsg::kWrongState;
            zoneText = text.substr(p);
        }
        const ZoneCheck z = CheckCqZone(zoneText, c.w.cqZones);
        // Without a valid zone nothing scores. When not logging, a state message takes precedence
        // over the zone message.
        if (!z.zone) return c.phase == kPhaseLog ? std::string() : (message.empty() ? z.message : message);
        c.setM2(TwoDigits(z.zone));
        const Relation rel = c.relation();
        // Digital modes score 1 for the own entity, 2 for the same continent and 3 otherwise.
        c.setPoints(rel == Relation::OwnEntity ? 1 : rel == Relation::SameContinent ? 2 : 3);
        return c.phase == kPhaseLog ? std::string() : message;
    }
    const ZoneCheck z = CheckCqZone(rx, c.w.cqZones);
    // Log pressed: the zone is checked once more, and a good one is kept in the record.
    const std::string final = c.phase != kPhaseLog ? std::string() : z.zone ? std::string() : z.message;
    if (c.phase == kPhaseLog && z.zone) c.r.cq = static_cast<std::uint8_t>(z.zone);
    // An empty or "0" exchange returns before any points are set.
    if (rx.empty() || rx == "0") return final;
    // Only a text starting with a digit is read as a zone. A letter-led text still scores, but
    // without multiplier 2.
    if (IsAsciiDigit(rx[0])) {
        if (!z.zone) return c.phase == kPhaseLog ? final : z.message;
        c.setM2(TwoDigits(z.zone));
    }
    // Two stations of different countries within North America score 2, as the sponsor counts.
    const Relation rel = c.relation();
    // Own entity 0, other continent 3, two North American stations 2, and everything else 1.
    c.setPoints(rel == Relation::OwnEntity        ? 0
                : rel == Relation::OtherContinent ? 3
                : BothInNorthAmerica(c)           ? 2
                                                  : 1);
    return final;
}

std::string CqWorldWide160(CheckCall& c) {
    // W/VE stations send "XXX"; others send their own entity.
    if (c.phase == kPhaseStart) return c.setSent(c.ownWve() ? "XXX" : std::string(c.ownEntity())), std::string();
    ProposeCountryOrState(c);
    // Maritime mobile stations score 5 and get no multiplier.
    if (c.w.status == kMaritimeMobile) {
        c.setPoints(5);
        return {};
    }
    std::string message;
    // The result is ignored. A bad state leaves only the message, and points are still set below.
    if (c.workedWve()) StateOrProvince(c, c.rcvd(), message);
    else c.setM1(c.entity());
    const Relation rel = c.relation();
    // Own entity 2, same continent 5, and otherwise 10.
    c.setPoints(rel == Relation::OwnEntity ? 2 : rel == Relation::SameContinent ? 5 : 10);
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Valid country/state missing." : "";
    return message;
}

std::string TaraMelee(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(c.ownWve() ? "XXX" : "001"), std::string();
    ProposeCountryOrState(c);
    std::string message;
    if (c.workedWve()) StateOrProvince(c, c.rcvd(), message);
    else c.setM1(c.entity());
    c.setPoints(1);
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Valid country/state missing." : "";
    return message;
}

std::string CqWpx(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    std::string message;
    c.setM1(c.w.wpxPrefix);
    // The message appears only for calls longer than two characters that have no prefix.
    if (c.w.wpxPrefix.empty() && c.r.callSign.view().size() > 2) message = exchangemsg::kPrefixMissingCheckCall;
    const Relation rel = c.relation();
    const bool low = c.below14();
    int points;
    // On RTTY, another continent scores 6 below 14 MHz and 3 above. The same continent scores 4 or
    // 2, whether or not both stations are in North America.
    if (c.r.mode == ModeIndex(Mode::Rtty)) {
        // The own country counts 1 on every band, as the sponsor scores RTTY.
        points = rel == Relation::OwnEntity ? 1 : rel == Relation::OtherContinent ? (low ? 6 : 3) : (low ? 4 : 2);
    } else if (rel == Relation::OwnEntity) {
        points = 1;
    } else if (rel == Relation::OtherContinent) {
        points = low ? 6 : 3;
    } else {
        // Outside RTTY, two North American stations score like RTTY's same continent (4/2), and
        // other pairs score 2/1.
        points = BothInNorthAmerica(c) ? (low ? 4 : 2) : (low ? 2 : 1);
    }
    c.setPoints(points);
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? std::string(exchangemsg::kPrefixMissing) : "";
    return message;
}

std::string Waedc(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    const bool ownEu = c.ownContinent() == 1, workedEu = c.w.continent == 1;
    std::string message;
    // Outside digital modes, a contact must cross the continent 1 border. Digital modes skip this
    // check.
    if (c.modeClass() != kRstDigital && ownEu && workedEu) message = "Wrong continent (Europe).";
    else if (c.modeClass() != kRstDigital && !ownEu && !workedEu) message = "Wrong continent (Not Europe).";
    if (message.empty()) {
        static constexpr std::string_view kCallAreas[] = {"W", "VE", "VK", "ZL", "ZS", "JA", "PY", "UA9"};
        bool byArea = false;
        for (std::string_view p : kCallAreas) byArea = byArea || c.entity() == p;
        if (!byArea) c.setM1(c.entity());
        else if (c.w.areaDigit != ' ') c.setM1(std::string(c.entity().substr(0, 2)) + c.w.areaDigit);
        // A received "-" scores 0.
        c.setPoints(TrimBlanks(c.r.rcvdNr.view()) == "-" ? 0 : 1);
    }
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Wrong continent." : "";
    return message;
}

std::string ArrlDx(CheckCall& c) {
    const bool ownWve = c.ownWve();
    if (c.phase == kPhaseStart) {
        // A band index outside the power table sends nothing. Stations outside W/VE with no power
        // for the band also send an empty exchange.
        const int watts = c.r.band < kBandCount ? c.ctx.own.powerWatts[c.r.band] : 0;
        c.setSent(ownWve ? "XXX" : watts > 0 ? std::to_string(watts) : "");
        return {};
    }
    if (c.phase == kPhaseCall) {
        if (c.workedUsa()) c.takeKnownIf(IsUsState);
        else if (c.workedIs("VE")) c.takeKnownIf(IsVeProvince);
        else c.takeKnown();
        // A Canadian call names its province by its first three characters ("VE3" gives "ON").
        if (c.workedIs("VE") && c.r.callSign.view().size() > 2)
            if (auto p = VeProvince(Sub(c.r.callSign.view(), 1, 3))) c.proposeRcvd(*p);
    }
    std::string message;
    // Stations outside W/VE count only W/VE. These score 3 even when the state is wrong; then only
    // the message and the missing multiplier show it.
    if (!ownWve) {
        if (c.workedUsa() || c.workedIs("VE")) {
            const auto value = c.workedUsa() ? UsState(c.rcvd()) : VeProvince(c.rcvd());
            if (value) c.setM1(*value);
            else message = exchangemsg::kWrongState;
            c.setPoints(3);
        } else {
            message = "Wrong country (not W/VE).";
        }
    } else if (c.workedWve()) {
        message = "Wrong country.";
    } else {
        c.setM1(c.entity());
        c.setPoints(3);
    }
    if (c.phase == kPhaseLog) {
        if (c.r.contMult1.empty()) return "Multiplier undefined.";
        // When logging, a station outside W/VE also copies its state multiplier into district.
        if (!ownWve) c.r.district = c.r.contMult1.view();
        return {};
    }
    return message;
}

std::string Arrl160(CheckCall& c) {
    const bool ownWve = c.ownWve();
    if (c.phase == kPhaseStart) return c.setSent(ownWve ? "XX" : ""), std::string();
    // Band 0 is the only band scored.
    if (c.r.band != 0) return c.phase == kPhaseLog ? "" : "Wrong band: Not 160m.";
    c.takeKnown();
    std::string message;
    if (!ownWve) {
        // Stations outside W/VE take W/VE or any entity starting with "K". The received text
        // becomes multiplier 1 unchecked.
        if (c.workedWve() || StartsWith(c.entity(), "K")) {
            c.setM1(TrimBlanks(c.r.rcvdNr.view()));
            c.setPoints(2);
        } else {
            message = "Wrong country (not W/VE/K..).";
        }
    } else if (c.workedWve()) {
        c.setM1(TrimBlanks(c.r.rcvdNr.view()));
        c.setPoints(2);
    } else {
        // DX worked by W/VE goes into multiplier 2 and scores 5.
        c.setM2(c.entity());
        c.setPoints(5);
    }
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Multiplier undefined." : "";
    return message;
}

std::string Arrl10(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(c.ownWve() ? "XXX" : "001"), std::string();
    if (c.r.band != 8) return c.phase == kPhaseLog ? "" : "Wrong band: Not 10m.";
    const bool alaska = StartsWith(c.entity(), "KL"), hawaii = c.workedIs("KH6");
    // A known exchange is taken only if it fits the worked station: a province for VE, a state for
    // the USA, and "HI" or "AK" for those entities.
    if (c.phase == kPhaseCall && c.known.valid && !c.known.text.empty()) {
        const std::string k = UpperText(TrimBlanks(c.known.text));
        const bool fits = c.workedIs("VE") ? IsVeProvince(k)
                          : c.workedUsa()  ? IsUsState(k)
                                           : (k == "HI" && hawaii) || (k == "AK" && alaska);
        if (fits) c.takeKnown();
    }
    const std::string rx = c.received();
    std::string message;
    bool valid = true;
    if (EndsWith(c.r.callSign.view(), "/MM")) {
        // For /MM calls, multiplier 1 is set only when the received text starts with "R". Points
        // follow, because valid stays true.
        if (StartsWith(rx, "R")) c.setM1(rx);
    } else if (c.workedIs("VE") || c.workedUsa()) {
        const auto value = c.workedUsa() ? UsState(rx) : VeProvince(rx);
        if (value) c.setM2(*value);
        else valid = false, message = exchangemsg::kWrongState;
    } else if (hawaii || alaska) {
        valid = rx == (hawaii ? "HI" : "AK");
        if (valid) c.setM2(rx);
        else message = exchangemsg::kWrongState;
    } else if (c.workedIs("XE")) {
        // Mexico counts by its states, as the sponsor scores it ("DF" is the capital's old code).
        const std::string state = rx == "DF" ? "CMX" : rx;
        valid = InList(state, kMexicanStates);
        if (valid) c.setM2(state);
        else message = exchangemsg::kWrongState;
    } else {
        c.setM1(c.entity());
    }
    // "/T" or "/N" in the received text keeps the state out of district. For W/VE on CW it doubles
    // the points.
    const bool noviceOrTech = rx.find("/T") != std::string::npos || rx.find("/N") != std::string::npos;
    if (!c.r.contMult2.empty() && !noviceOrTech) c.r.district = c.r.contMult2.view();
    if (valid)
        c.setPoints(c.r.mode == ModeIndex(Mode::Cw) ? (c.workedWve() && noviceOrTech ? 8 : 4) : 2);
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Multiplier undefined." : "";
    return message;
}

std::string SouthAmerica(CheckCall& c) {
    // The own continent's abbreviation is sent, and the worked one is proposed.
    if (c.phase == kPhaseStart) return c.setSent(ContinentAbbreviation(c.ownContinent())), std::string();
    if (c.phase == kPhaseCall) c.proposeRcvd(ContinentAbbreviation(c.w.continent));
    std::string message;
    const std::string prefix = PrefixOrArea(c);
    c.setM1(prefix);
    if (prefix.empty() && c.r.callSign.view().size() > 2) message = exchangemsg::kPrefixMissingCheckCall;
    int points;
    // The same entity scores 1. For own continent 5, another known continent scores 10 and the
    // rest 3. Otherwise, worked continent 5 scores 10, an unknown or equal continent 3, and any
    // other 5.
    if (c.sameEntity()) points = 1;
    else if (c.ownContinent() == 5) points = c.w.continent != 5 && c.w.continent != 0 ? 10 : 3;
    else if (c.w.continent == 5) points = 10;
    else points = c.w.continent == 0 || c.w.continent == c.ownContinent() ? 3 : 5;
    c.setPoints(points);
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? std::string(exchangemsg::kPrefixMissing) : "";
    return message;
}

std::string IaruHf(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(OwnItuZoneText(c)), std::string();
    if (c.phase == kPhaseCall) {
        if (const int z = SingleItuZone(c.w.ituZones)) c.proposeRcvd(TwoDigits(z));
        // The known exchange is taken only when the field is empty or the call ends in "HQ".
        if (c.r.rcvdNr.empty() || EndsWith(c.r.callSign.view(), "HQ")) c.takeKnown();
    }
    const std::string rx = c.received();
    std::string message;
    if (!rx.empty() && rx != "0") {
        // A text starting with a letter counts as a society and scores 1.
        if (IsLetter(rx[0])) {
            c.setM1(rx);  // a headquarters station's society
            c.setPoints(1);
        } else if (const ZoneCheck z = CheckItuZone(rx, c.w.ituZones); z.zone) {
            c.setM1(TwoDigits(z.zone));
            // The own zone is the one the station sends (multi-zone countries type it over).
            long own = NumberValue(TrimBlanks(c.r.sentNr.view()));
            if (own < 1 || own > 90) own = LowestItuZone(c.ctx.own.country.ituZones);
            if (own == 0) own = 28;
            // The same zone scores 1, another continent 5, and otherwise 3.
            c.setPoints(z.zone == own ? 1 : c.otherContinent() ? 5 : 3);
        } else {
            message = z.message;
        }
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string Gacw(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(OwnCqZoneText(c)), std::string();
    if (c.phase == kPhaseCall)
        if (const int z = SingleCqZone(c.w.cqZones)) c.proposeRcvd(TwoDigits(z));
    const std::string rx = c.received();
    c.setM1(c.entity());
    // An empty exchange keeps multiplier 1 but scores nothing.
    if (rx.empty()) return {};
    if (rx != "0" && IsAsciiDigit(rx[0])) {
        const ZoneCheck z = CheckCqZone(rx, c.w.cqZones);
        if (!z.zone) return c.phase == kPhaseLog ? "" : z.message;
        c.setM2(TwoDigits(z.zone));
    }
    // Same entity 0, unknown or same continent 1, continent 5 scores 5, and everything else 3.
    c.setPoints(c.sameEntity() ? 0 : c.w.continent == 0 || c.w.continent == c.ownContinent() ? 1 : c.w.continent == 5 ? 5 : 3);
    return {};
}

std::string OkDxRtty(CheckCall& c) {
    if (c.phase == kPhaseStart) {
        const int z = LowestCqZone(c.ctx.own.country.cqZones);
        return c.setSent(z ? TwoDigits(z) : ""), std::string();
    }
    if (c.phase == kPhaseCall)
        if (const int z = SingleCqZone(c.w.cqZones)) c.proposeRcvd(TwoDigits(z));
    const std::string rx = c.received();
    std::string message;
    // The zone is only checked for a message; no zone multiplier is set.
    if (!rx.empty() && rx != "0") message = CheckCqZone(rx, c.w.cqZones).message;
    c.setM1(c.entity());
    // For OK stations, the whole call is multiplier 2.
    if (c.workedIs("OK")) c.setM2(c.r.callSign.view());
    // Bands 1 and 2 triple the points: another continent scores 6 instead of 2, and others 3
    // instead of 1.
    const bool low = c.r.band == 1 || c.r.band == 2;
    c.setPoints(c.otherContinent() ? (low ? 6 : 2) : (low ? 3 : 1));
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Country undefined." : "";
    return message;
}

namespace {
bool YuCall(std::string_view call) {
    for (std::string_view p : {"YT", "YU", "YZ", "4N", "4O"})
        if (StartsWith(call, p)) return true;
    return false;
}
}  // namespace

std::string YuDx(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(OwnItuZoneText(c)), std::string();
    if (c.phase == kPhaseCall) {
        c.takeKnown();
        if (const int z = SingleItuZone(c.w.ituZones)) c.proposeRcvd(TwoDigits(z));
    }
    const std::string rx = c.received();
    if (!rx.empty() && rx != "0")
        if (const ZoneCheck z = CheckItuZone(rx, c.w.ituZones); z.zone) c.setM1(TwoDigits(z.zone));
    // For YU calls, the first two characters of the call become multiplier 2.
    if (YuCall(c.r.callSign.view())) c.setM2(Sub(c.r.callSign.view(), 1, 2));
    const bool bothYu = YuCall(c.r.callSign.view()) && YuCall(c.ctx.own.call);
    c.setPoints(bothYu ? 1 : c.otherContinent() ? 4 : 2);
    if (c.phase == kPhaseLog) {
        // The CodeYUL check allows bands up to 2; any other check allows bands 4 to 8.
        const bool lower = c.ctx.contest && c.ctx.contest->check == ContestCheck::CodeYUL;
        if (lower && c.r.band > 2) return "Wrong band (not 1.8...7 MHz).";
        if (!lower && (c.r.band < 4 || c.r.band > 8)) return "Wrong band (not 14...28 MHz).";
    }
    return {};
}

std::string LzDx(CheckCall& c) {
    const bool ownLz = c.ownEntityIs("LZ"), workedLz = c.workedIs("LZ");
    // LZ stations send "XX"; others send their ITU zone.
    if (c.phase == kPhaseStart) return c.setSent(ownLz ? "XX" : OwnItuZoneText(c)), std::string();
    if (c.phase == kPhaseCall) {
        c.takeKnown();
        if (!workedLz)
            if (const int z = SingleItuZone(c.w.ituZones)) c.proposeRcvd(TwoDigits(z));
    }
    const std::string rx = c.received();
    std::string message;
    if (!workedLz) {
        if (!rx.empty() && rx != "0") {
            const ZoneCheck z = CheckItuZone(rx, c.w.ituZones);
            if (z.zone) {
                c.setM1(TwoDigits(z.zone));
                c.setPoints(c.otherContinent() ? 3 : 1);
            } else {
                message = z.message;
            }
        }
    } else if (rx.size() == 2 && AllLetters(rx)) {
        c.setM2(rx);
        c.setPoints(10);
    }
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string AllAsian(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("99"), std::string();
    const bool ownAsia = c.ownContinent() == 2;
    // A worked status other than resolved or resolved-portable suppresses the entity and continent
    // messages.
    const bool statusPasses = c.w.status != kResolved && c.w.status != kResolvedPortable;
    std::string message;
    if (ownAsia) {
        if (c.sameEntity() && !statusPasses) message = "Same entity - no count.";
        c.setM1(c.entity());
    } else {
        if (c.w.continent != 2 && !statusPasses) message = "Wrong continent (not Asia).";
        c.setM1(PrefixOrArea(c));
    }
    if (message.empty()) {
        // Band 0 is tier 0, bands 1 and 8 are tier 1, and all others tier 2. For example, band 0
        // scores 9 for an Asian station working another continent and 3 otherwise.
        const int tier = c.r.band == 0 ? 0 : (c.r.band == 1 || c.r.band == 8) ? 1 : 2;
        static constexpr int kOther[] = {9, 6, 3}, kSame[] = {3, 2, 1};
        c.setPoints(ownAsia && c.otherContinent() ? kOther[tier] : kSame[tier]);
    }
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Multiplier unknown." : "";
    return message;
}

std::string TopsActivity(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    c.setM1(c.w.wpxPrefix);
    // "/MM" calls score 6 before the entity is looked at.
    int points = EndsWith(c.r.callSign.view(), "/MM") ? 6 : c.sameEntity() ? 1 : c.otherContinent() ? 6 : 2;
    const auto member = [](std::string_view t) {
        return t.find("/TOPS") != std::string_view::npos || t.find("/PRO") != std::string_view::npos;
    };
    const std::string rx = c.received();
    // A "/TOPS" or "/PRO" in the received text adds 6 when the sent text has one too, and 2
    // otherwise. Another continent therefore reaches 6 + 6 = 12.
    if (member(rx)) points += member(UpperText(c.r.sentNr.view())) ? 6 : 2;
    c.setPoints(points);
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? std::string(exchangemsg::kPrefixMissing) : "";
    return {};
}

std::string Scandinavian(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("001"), std::string();
    static constexpr std::string_view kScandinavia[] = {"LA", "JW", "JX", "OH", "OH0", "OJ0",
                                                        "OX", "OY", "OZ", "SM", "TF"};
    const auto scandinavian = [](std::string_view e) {
        for (std::string_view p : kScandinavia)
            if (e == p) return true;
        return false;
    };
    const bool own = scandinavian(c.ownEntity());
    std::string message;
    if (own) {
        c.setM1(c.entity());
        // A Scandinavian station scores 2 for continent 1 and 3 for anything else.
        c.setPoints(c.w.continent == 1 ? 2 : 3);
    } else if (!scandinavian(c.entity())) {
        message = "Wrong country (not Scandinavia).";
    } else {
        const std::string& wpx = c.w.wpxPrefix;
        // Two-letter entities gain the last character of a longer WPX prefix, so "SM" with "SM5"
        // gives "SM5".
        if (c.entity().size() > 2 || wpx.size() <= 2) c.setM1(c.entity());
        else c.setM1(std::string(c.entity()) + wpx.back());
        // Continent 1 stations, or any station on band 3 and up, score 1; the rest score 3.
        c.setPoints(c.ownContinent() == 1 || c.r.band >= 3 ? 1 : 3);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 || c.r.contMult1.empty() ? "QSO incomplete." : "";
    return message;
}

}  // namespace orvane::exchange
