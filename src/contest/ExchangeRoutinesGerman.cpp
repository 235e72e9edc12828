// The German contests: DOKs (the district codes of the German society's local clubs), typed
// alone or directly after the serial number.
#include <string>

#include "base/TextHelpers.h"
#include "contest/ExchangeRoutines.h"

namespace orvane::exchange {

namespace {

bool StartsWithAny(std::string_view t, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (StartsWith(t, p)) return true;
    return false;
}

constexpr int k160 = 0, k80 = 1, k40 = 2, k10 = 8, k2m = 10, k70cm = 11, k3cm = 16;

// Serial number and DOK typed together: the DOK starts at the first letter among the second
// to fourth characters (at the fourth when there is none) and runs to the end.
struct SerialAndDok {
    std::string serial, dok;
};
// The split position is searched from index 1, so a DOK typed alone such as "P03" gives serial
// "P03" and an empty DOK; "001P03" splits into "001" and "P03", "15P03" into "15" and "P03".
SerialAndDok SplitSerialAndDok(const std::string& rx) {
    std::size_t at = 3;
    for (std::size_t i = 1; i < 4 && i < rx.size(); ++i)
        if (IsLetter(rx[i])) {
            at = i;
            break;
        }
    if (at > rx.size()) at = rx.size();
    return {rx.substr(0, at), rx.substr(at)};
}

// Three characters are needed: "V" and two digits, or one of the six listed prefixes; longer texts
// match on their start, so "V123" counts too.
bool IsMvpDok(std::string_view t) {
    if (t.size() < 3) return false;
    if (t[0] == 'V' && IsAsciiDigit(t[1]) && IsAsciiDigit(t[2])) return true;
    return StartsWithAny(t, {"Z87", "Z89", "MCM", "MVP", "DVV", "YLV"});
}

}  // namespace

std::string Wag(CheckCall& c) {
    const bool ownDl = c.ownEntityIs("DL"), workedDl = c.workedIs("DL");
    // The comma expression stores the default sent exchange and returns an empty message; phase 0
    // does nothing else.
    if (c.phase == kPhaseStart) return c.setSent(ownDl ? "XXX" : "001"), std::string();
    std::string message;
    if (workedDl) {
        // For a German station the known exchange may be taken over, and the trimmed received text
        // goes into the district field.
        c.takeKnown();
        c.r.district = TrimBlanks(c.r.rcvdNr.view());
    }
    const std::string rx = c.received();
    // A station outside DL scores only German QSOs, 3 points each, with the DOK's first letter as
    // multiplier; a German station scores 1, 3 or 5 by relation and expects a number from
    // non-German stations.
    if (!ownDl) {
        if (!workedDl) {
            message = "Wrong country (not DL)";
        } else {
            const std::string_view dok = LetterPart(rx);
            if (!dok.empty()) c.setM1(dok.substr(0, 1));
            c.setPoints(3);
        }
    } else {
        if (!workedDl && !IsNumber(rx)) message = exchangemsg::kNotFigure;
        c.setM1(c.entity());
        const Relation rel = c.relation();
        c.setPoints(rel == Relation::OwnEntity ? 1 : rel == Relation::OtherContinent ? 5 : 3);
    }
    // At Log only an empty first multiplier blocks; the phase-2 messages are dropped there, so a
    // wrong country or a non-numeric number never stops logging.
    if (c.phase == kPhaseLog && c.r.contMult1.empty()) return ownDl ? "Country missing." : "DOK letter missing.";
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string DarcXmas(CheckCall& c) {
    const bool workedDl = c.workedIs("DL");
    if (c.phase == kPhaseStart) return c.setSent(c.ownEntityIs("DL") ? "XXX" : "001"), std::string();
    // Off these bands the QSO keeps no points or multipliers, and logging is not blocked; only
    // phase 2 shows the band message.
    if (!c.onBands({k80, k40})) return c.phase == kPhaseLog ? "" : "Wrong band: Not 80 or 40m.";
    std::string message;
    c.setM1(c.w.wpxPrefix);
    if (workedDl) {
        c.takeKnown();
        const std::string rx = c.received();
        // A German exchange of two or more characters that is not all digits is a DOK and the
        // second multiplier; a three-character one with "O" in the middle only warns.
        if (rx.size() > 1 && !IsNumber(rx)) {
            c.setM2(rx);
            c.r.district = rx;
            if (rx.size() == 3 && rx[1] == 'O') message = "Wrong rcvd DOK, check figure 0 - letter O.";
        }
    }
    c.setPoints(1);
    if (c.phase == kPhaseLog) {
        if (workedDl && c.received().size() < 2) return "Missing rcvd number.";
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Multiplier missing." : "";
    }
    return message;
}

std::string Darc10(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(c.ownEntityIs("DL") ? "001XXX" : "001"), std::string();
    if (c.r.band != k10) return c.phase == kPhaseLog ? "" : "Wrong band: Not 10m.";
    std::string message;
    const std::string rx = c.received();
    c.setM1(c.entity());
    if (c.workedIs("DL")) {
        // The DOK part is judged only when it has three or more characters, or two ending in a
        // letter: "001P03" gives the second multiplier "P03", "00123" gives "23" and is skipped,
        // and "001234" gives the no-letter message.
        const SerialAndDok s = SplitSerialAndDok(rx);
        if (s.dok.size() > 2 || (s.dok.size() == 2 && IsLetter(s.dok[1]))) {
            if (IsNumber(s.dok)) message = "Wrong rcvd DOK (no letter).";
            else if (!IsNumber(s.serial)) message = "Missing serial number.";
            else {
                c.setM2(s.dok);
                c.r.district = s.dok;
            }
        }
    } else if (!IsNumber(rx)) {
        message = exchangemsg::kNotFigure;
    }
    c.setPoints(1);
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Country missing." : "";
    return message;
}

std::string Brandenburg(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("XXX"), std::string();
    if (!c.onBands({k80, k40, k2m, k70cm})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    const std::string rx = c.received();
    // A DOK is exactly three characters from a German station: Y or D followed by two digits, or
    // one of the five listed codes; it scores 3 points against 1 for other QSOs on the allowed
    // bands.
    const bool dok = c.workedIs("DL") && rx.size() == 3 &&
                     (((rx[0] == 'Y' || rx[0] == 'D') && IsAsciiDigit(rx[1]) && IsAsciiDigit(rx[2])) ||
                      rx == "Z20" || rx == "Z86" || rx == "Z94" || rx == "BLN" || rx == "BRA");
    if (dok) {
        c.setM1(rx);
        c.r.district = rx;
    }
    c.setPoints(dok ? 3 : 1);
    return {};
}

std::string Thueringen(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent("XXX"), std::string();
    if (c.r.band != k80 && (c.r.band < k2m || c.r.band > k3cm)) return c.phase == kPhaseLog ? "" : "Wrong band.";
    const std::string rx = c.received();
    // The multiplier is the first three characters of a German exchange starting with X or a
    // listed prefix, so "THR5" counts as "THR"; no message other than the band one is returned.
    if (c.workedIs("DL") && rx.size() >= 3 && StartsWithAny(rx, {"X", "Z83", "Z88", "Z90", "THR"})) {
        c.setM1(rx.substr(0, 3));
        c.r.district = rx.substr(0, 3);
    }
    c.setPoints(1);
    return {};
}

std::string Hsw(CheckCall& c) {
    if (c.phase == kPhaseStart) return c.setSent(c.ownEntityIs("DL") ? "001XXX" : "001"), std::string();
    if (!c.onBands({k80, k40, k2m, k70cm})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    std::string message;
    const std::string rx = c.received();
    if (c.workedIs("DL")) {
        const SerialAndDok s = SplitSerialAndDok(rx);
        const bool evaluated = s.dok.size() > 2 || (s.dok.size() == 2 && IsLetter(s.dok[1]));
        // The checks run in order and only the first failing one is reported; the multiplier needs
        // all of them passed and a DOK starting with H, S or W or exactly matching a listed code.
        if (evaluated) {
            if (s.dok.size() > 3) message = "Wrong rcvd DOK, too long.";
            else if (IsNumber(s.dok)) message = "Wrong rcvd DOK (no letter).";
            else if (s.dok.size() == 3 && s.dok[1] == 'O') message = "Wrong rcvd DOK, check figure 0 - letter O.";
            else if (!IsNumber(s.serial)) message = exchangemsg::kNotFigure;
            if (message.empty() &&
                (StartsWithAny(s.dok, {"H", "S", "W"}) ||
                 InList(s.dok, std::initializer_list<std::string_view>{"Z01", "Z08", "Z35", "Z47", "Z78", "Z84", "Z85",
                                                                       "Z91", "DN", "SAX", "DSA", "DVH", "DVS", "DVW",
                                                                       "JR"})))
                c.setM1(s.dok);
        }
    } else if (!IsNumber(rx)) {
        message = exchangemsg::kNotFigure;
    }
    c.setPoints(1);
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string Mvp(CheckCall& c) {
    const bool vhf = c.ctx.contest && IsVhf(*c.ctx.contest);
    if (c.phase == kPhaseStart) return c.setSent(vhf ? "XXX" : "XXX/NNNNN"), std::string();
    if (!c.onBands({k160, k80, k2m, k70cm})) return c.phase == kPhaseLog ? "" : "Wrong band.";
    const std::string rx = c.received();
    const bool workedDl = c.workedIs("DL");
    // Membership is read from the own sent exchange, trimmed and upper-cased, so it follows
    // whatever SentNr holds at each call.
    const bool ownMvp = c.ownEntityIs("DL") && IsMvpDok(UpperText(TrimBlanks(c.r.sentNr.view())));
    const bool mvpDok = workedDl && IsMvpDok(rx);
    std::string message;
    // A member scores 3 points for an MVP DOK and 1 otherwise, with German DOKs and foreign
    // entities as multipliers; a non-member scores only MVP DOKs and sees "Not MVP." for other
    // exchanges longer than two characters.
    if (ownMvp) {
        if (workedDl && rx.size() > 2 && !IsNumber(rx)) c.setM1(rx.substr(0, 3));
        if (!workedDl) c.setM2(c.entity());
        c.setPoints(mvpDok ? 3 : 1);
    } else {
        if (rx.size() > 2 && !mvpDok) message = "Not MVP.";
        if (mvpDok) {
            c.setM1(rx.substr(0, 3));
            c.setPoints(1);
        }
    }
    return c.phase == kPhaseLog ? std::string() : message;
}

}  // namespace orvane::exchange
