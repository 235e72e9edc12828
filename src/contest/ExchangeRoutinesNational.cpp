// The national contests: districts, provinces, counties and oblasts of the sponsor's country.
#include <string>

#include "base/TextHelpers.h"
#include "contest/ExchangeRoutines.h"
#include "contest/NationalLists.h"

namespace orvane::exchange {

namespace {

bool OneOf(std::string_view text, std::initializer_list<std::string_view> values) {
    for (std::string_view v : values)
        if (text == v) return true;
    return false;
}

// European Russia is "UA" in the country file ("UA3" in older ones).
bool IsRussia(std::string_view e) { return OneOf(e, {"UA", "UA3", "UA2", "UA9"}); }
bool IsRussianDxEntity(std::string_view e) { return IsRussia(e) || OneOf(e, {"R1F", "R1FJ", "R1M", "R1MV", "VP8#6"}); }
bool IsItaly(std::string_view e) { return OneOf(e, {"I", "IT", "IT9", "IS", "IS0"}); }
bool IsJapan(std::string_view e) { return e == "JA" || StartsWith(e, "JD"); }
bool IsFrench(std::string_view e) {
    return OneOf(e, {"F", "TK", "FG", "FH", "FK", "FM", "FO", "FP", "FR", "FS", "FW", "FY"}) || StartsWith(e, "FT");
}

// Each code is preceded by a space, so a list {"AA", "BB"} gives " AA BB" and the messages read
// "Not AA BB.".
std::string ListText(CodeList list) {
    std::string t;
    for (std::string_view v : list) t += " " + std::string(v);
    return t;
}

// The first digit of a text as a number, -1 when none.
int FirstDigit(std::string_view t) {
    for (char ch : t)
        if (IsAsciiDigit(ch)) return ch - '0';
    return -1;
}

// Phase 1: the code part of a known exchange (from its first letter on).
void TakeKnownCode(CheckCall& c) {
    // Acts only in phase 1 and only with a valid known exchange; the upper-cased letter part is
    // proposed, so a known "12ab" proposes "AB".
    if (c.phase == kPhaseCall && c.known.valid) c.proposeRcvd(LetterPart(UpperText(c.known.text)));
}

// The letters typed after a serial number: a district or canton of two letters; one letter is
// still being typed and is left out. Returns the code and a message for a wrong one.
std::string LetterCode(std::string_view rcvd, CodeList list, std::string_view wrong, std::string& message) {
    // Letters are gathered from anywhere in the text, so "12ZH" and "Z1H" both give "ZH"; the
    // message is only written, never cleared, and a wrong code is still returned for the caller to
    // store.
    std::string code;
    for (char ch : rcvd)
        if (IsLetter(ch)) code += ch;
    if (code.size() == 1) return {};
    if (code.size() > 2 || (code.size() == 2 && !InList(code, list))) message = wrong;
    return code;
}

// The district message of a 3-letter OK or OM code: empty when found where the call says,
// "District uncertain" when found elsewhere, "Unknown district." when nowhere.
std::string OkOmDistrict(const CheckCall& c, const std::string& code) {
    // Without a resolved call or a digit as its area there is nothing to compare against, so no
    // message is given.
    if (c.w.status != kResolved || !IsAsciiDigit(c.w.areaDigit)) return {};
    const int digit = c.w.areaDigit - '0';
    // Searches the OK1 and OK2 lists when called with true, otherwise every OM region from 0 to 8.
    auto inAll = [&](bool ok) {
        if (ok) return InList(code, kOk1Districts) || InList(code, kOk2Districts);
        for (int r = 0; r <= 8; ++r)
            if (InList(code, OmRegion(r))) return true;
        return false;
    };
    if (c.workedIs("OK")) {
        // An OK call with area 1 or 2 must use that area's list, so an OK1 call sending a code
        // from the OK2 list gets "District uncertain"; other OK calls are checked only against
        // both lists together.
        if (StartsWith(c.r.callSign.view(), "OK") && (digit == 1 || digit == 2)) {
            if (InList(code, digit == 1 ? CodeList(kOk1Districts) : CodeList(kOk2Districts))) return {};
            return inAll(true) ? "District uncertain" : "Unknown district.";
        }
        return inAll(true) ? "" : "Unknown district.";
    }
    // Any other worked station is checked as OM: against its area digit's region when that region
    // has a list, otherwise against all regions.
    if (!OmRegion(digit).empty()) {
        if (InList(code, OmRegion(digit))) return {};
        return inAll(false) ? "District uncertain" : "Unknown district.";
    }
    return inAll(false) ? "" : "Unknown district.";
}

}  // namespace

std::string RussianDistricts(CheckCall& c) {
    const bool ownRussia = IsRussia(c.ownEntity()), workedRussia = IsRussia(c.entity());
    if (c.phase == kPhaseStart) return c.setSent(ownRussia ? "XXXX" : "001"), std::string();
    std::string message;
    if (workedRussia) {
        c.takeKnown();
        const std::string rx = c.received();
        std::string rda;
        if (rx.size() > 3)
            rda = rx.find('-') == std::string::npos ? rx.substr(0, 2) + "-" + rx.substr(2, 2) : rx;
        if (rda.size() > 4 && IsLetter(rda[0]) && IsLetter(rda[1]) && IsAsciiDigit(rda[3]) && IsAsciiDigit(rda[4]))
            c.setM1(rda);
    }
    // A non-Russian station scores 10 points only for Russian QSOs; a Russian station working
    // abroad scores 3 or 5, takes the entity as second multiplier and expects a numeric exchange.
    if (!ownRussia) {
        if (!workedRussia) message = "Wrong country (not Russia)";
        else c.setPoints(10);
    } else if (!workedRussia) {
        if (!IsNumber(c.received())) message = exchangemsg::kNotFigure;
        c.setM2(c.entity());
        c.setPoints(c.otherContinent() ? 5 : 3);
    } else {
        // Between two Russian stations an unknown continent counts as another.
        c.setPoints(c.otherContinent(true) ? 2 : 1);
    }
    if (c.phase == kPhaseLog) {
        if (c.r.contMult1.empty() && c.r.contMult2.empty()) return "Country/RDA missing.";
        // The award fields are written only here at Log, for non-Russian stations with an RDA
        // multiplier, and they are not among the fields the dispatcher clears.
        if (!ownRussia && !c.r.contMult1.empty()) {
            c.r.award1 = "RDA";
            c.r.count1 = c.r.contMult1.view();
        }
        return {};
    }
    return message;
}

std::string UbaDx(CheckCall& c) {
    const bool ownOn = c.ownEntityIs("ON"), workedOn = c.workedIs("ON");
    if (c.phase == kPhaseStart) return c.setSent(ownOn ? "001XX" : "001"), std::string();
    std::string message;
    if (workedOn) {
        c.setM1(c.w.wpxPrefix);
        const std::string rx = c.received();
        // The province is the last two characters when both are letters and the text has at least
        // three, so "012WV" gives "WV"; only a listed province earns the 10 points, and a QSO left
        // at 0 points blocks at Log.
        if (rx.size() >= 3 && IsLetter(rx[rx.size() - 1]) && IsLetter(rx[rx.size() - 2])) {
            const std::string province = rx.substr(rx.size() - 2);
            if (InList(province, kUbaProvinces)) {
                c.setM2(province);
                c.setPoints(10);
            } else {
                message = "Wrong province: Not" + ListText(kUbaProvinces) + ".";
            }
        }
    } else {
        // Outside ON, listed entities are multipliers worth 3 points, and all others are worth 1
        // point.
        const bool listed = InList(c.entity(), kUbaEntities);
        if (listed) c.setM1(c.entity());
        c.setPoints(listed ? 3 : 1);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string RussianDx(CheckCall& c) {
    const bool ownRussian = IsRussianDxEntity(c.ownEntity()), workedRussian = IsRussianDxEntity(c.entity());
    if (c.phase == kPhaseStart) return c.setSent(ownRussian ? "XX" : "001"), std::string();
    const std::string rx = c.received();
    c.setM1(c.entity());
    if (workedRussian && rx.size() > 1 && AllLetters(rx)) c.setM2(rx);
    // Folds UA2 and UA3 into UA, so on the same continent a UA3 station working a UA one scores
    // the same-entity 2 points, while UA9 stays apart and scores 3.
    const auto russia3 = [](std::string_view e) { return e == "UA2" || e == "UA3" ? std::string_view("UA") : e; };
    if (!ownRussian) {
        // A VP8#6 station counts as Russian only once its exchange has given a second multiplier;
        // otherwise it scores by relation like any foreign one.
        const bool counts = workedRussian && (c.entity() != "VP8#6" || !c.r.contMult2.empty());
        const Relation rel = c.relation(true);
        c.setPoints(counts ? 10 : rel == Relation::OwnEntity ? 2 : rel == Relation::OtherContinent ? 5 : 3);
    } else if (c.otherContinent(true)) {
        c.setPoints(5);
    } else {
        c.setPoints(russia3(c.entity()) == russia3(c.ownEntity()) ? 2 : 3);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return {};
}

std::string UkrainianDx(CheckCall& c) {
    const bool ownUr = c.ownEntityIs("UR"), workedUr = c.workedIs("UR");
    if (c.phase == kPhaseStart) return c.setSent(ownUr ? "XX" : "001"), std::string();
    std::string message;
    c.setM1(c.entity());
    if (!ownUr && workedUr) {
        c.takeKnown();
        const std::string rx = c.received();
        // Only a two-letter exchange is checked; an unlisted one still scores 10 points but gives
        // no second multiplier.
        if (rx.size() == 2 && AllLetters(rx)) {
            if (InList(rx, kUkrainianOblasts)) c.setM2(rx);
            else message = "Unknown UR oblast code.";
        }
        c.setPoints(10);
    } else {
        const Relation rel = c.relation(true);
        // Every other pair, UR with UR included, scores 1 within an entity, 3 across continents
        // and 2 otherwise.
        c.setPoints(rel == Relation::OwnEntity ? 1 : rel == Relation::OtherContinent ? 3 : 2);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string JapanDx(CheckCall& c) {
    const bool ownJa = IsJapan(c.ownEntity()), workedJa = IsJapan(c.entity());
    if (c.phase == kPhaseStart) {
        // A non-Japanese station sends its lowest CQ zone, or nothing when LowestCqZone gives 0.
        const int z = LowestCqZone(c.ctx.own.country.cqZones);
        return c.setSent(ownJa ? "99" : z ? std::to_string(z) : ""), std::string();
    }
    // For every counted pair, band index 0 scores 4, indices 1 and 8 score 2, and all others score
    // 1.
    const int points = c.r.band == 0 ? 4 : (c.r.band == 1 || c.r.band == 8) ? 2 : 1;
    std::string message;
    if (!ownJa) {
        if (!workedJa) {
            message = "Wrong country (not JA/JD).";
        } else {
            const std::string rx = c.received();
            // A prefecture must be exactly two characters worth 1 to 50, so "07" counts and "7"
            // does not.
            const long prefecture = rx.size() == 2 ? NumberValue(rx) : -1;
            if (prefecture >= 1 && prefecture <= 50) c.setM1(rx);
            c.setPoints(points);
        }
    } else if (workedJa) {
        message = "Wrong country (JA/JD).";
    } else {
        // In phase 1 the worked entity's zone is proposed only when SingleCqZone finds one; a
        // received "0" skips the zone check.
        if (c.phase == kPhaseCall)
            if (const int z = SingleCqZone(c.w.cqZones)) c.proposeRcvd(TwoDigits(z));
        c.setM1(c.entity());
        const std::string rx = c.received();
        if (rx != "0") {
            const ZoneCheck z = CheckCqZone(rx, c.w.cqZones);
            if (z.zone) c.setM2(TwoDigits(z.zone));
            else message = z.message;
        }
        c.setPoints(points);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string KingOfSpain(CheckCall& c) {
    const bool ownEa = StartsWith(c.ownEntity(), "EA"), workedEa = StartsWith(c.entity(), "EA");
    if (c.phase == kPhaseStart) return c.setSent(ownEa ? "XX" : "001"), std::string();
    std::string message;
    const bool low = c.below14();
    if (workedEa) {
        const std::string rx = c.received();
        const std::string_view call = c.r.callSign.view();
        // The province list is chosen by the call's third character, so a call with '4' there uses
        // EaProvinces(4); with no digit there or an empty list, any received text becomes the
        // multiplier.
        const char area = call.size() >= 3 ? call[2] : ' ';
        const CodeList provinces = area >= '1' && area <= '9' ? EaProvinces(area - '0') : CodeList();
        if (provinces.empty() || InList(rx, provinces)) c.setM1(rx);
        else message = "Wrong province (not" + ListText(provinces) + ").";
        // Every pair scores more below 14 MHz.
        c.setPoints(ownEa ? (low ? 5 : 2) : c.ownContinent() == 1 ? (low ? 5 : 2) : (low ? 8 : 4));
    } else {
        c.setM2(c.entity());
        // Non-Spanish QSOs score by continent; for example, an EA station working another
        // continent below 14 MHz gets 8.
        if (c.otherContinent(true)) c.setPoints(ownEa ? (low ? 8 : 4) : (low ? 6 : 3));
        else c.setPoints(ownEa ? (low ? 5 : 2) : (low ? 3 : 1));
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string Pacc(CheckCall& c) {
    const bool ownPa = c.ownEntityIs("PA");
    if (c.phase == kPhaseStart) return c.setSent(ownPa ? "XX" : "001"), std::string();
    std::string message;
    if (!ownPa) {
        if (!StartsWith(c.entity(), "PA")) {
            message = "Wrong country (not PA).";
        } else {
            const std::string rx = c.received();
            // A single received character neither counts nor warns.
            if (rx.size() > 1) {
                if (InList(rx, kPaProvinces)) c.setM1(rx);
                else message = "Wrong province.";
            }
            c.setPoints(1);
        }
    } else {
        // The call areas of the large countries count apiece.
        if (OneOf(c.entity(), {"W", "VE", "VK", "ZL", "ZS", "JA", "PY", "LU", "CE", "UA9"})) {
            // The entity's first two characters plus the area digit, when one was found, so W with
            // area 6 gives "W6" and UA9 gives "UA" plus its digit.
            std::string m(c.entity().substr(0, 2));
            if (c.w.areaDigit != ' ') m += c.w.areaDigit;
            c.setM1(m);
        } else {
            c.setM1(c.entity());
        }
        c.setPoints(1);
    }
    if (c.phase == kPhaseLog) return c.r.points == 0 ? "QSO incomplete." : "";
    return message;
}

std::string AriDx(CheckCall& c) {
    const bool ownI = IsItaly(c.ownEntity()), workedI = IsItaly(c.entity());
    if (c.phase == kPhaseStart) return c.setSent(ownI ? "XX" : "001"), std::string();
    std::string message;
    if (workedI) {
        std::string rx = c.received();
        const std::string_view call = c.r.callSign.view();
        // Only two-character exchanges or ROMA are checked, with PU renamed to PS and ROMA to RM
        // first.
        if (call.size() > 2 && (rx.size() == 2 || rx == "ROMA")) {
            if (rx == "PU") rx = "PS";
            if (rx == "ROMA") rx = "RM";
            std::string area(Sub(call, 1, 3));
            // Unless the characters Sub takes from the call are one of the five listed areas, the
            // area is "I" plus the call's first digit, and it is empty when the call has none.
            if (!OneOf(area, {"IX1", "IN3", "IV3", "IT9", "IS0"})) {
                const int digit = FirstDigit(call);
                area = digit < 0 ? std::string() : "I" + std::to_string(digit);
            }
            const CodeList provinces = ItalianProvinces(area);
            if (provinces.empty()) message = "Warning: Province not checkable.";
            else if (!InList(rx, provinces)) message = "Wrong province (not" + ListText(provinces) + ").";
            // The second multiplier is kept when the province matched or could not be checked; a
            // mismatch warns and leaves it out, though the QSO still scores 10.
            if (message.empty() || provinces.empty()) c.setM2(rx);
        }
        c.setPoints(10);
    } else {
        c.setM1(c.entity());
        const Relation rel = c.relation(true);
        // Non-Italian QSOs within the own entity score 0 but still carry the entity multiplier, so
        // they pass Log.
        c.setPoints(rel == Relation::OwnEntity ? 0 : rel == Relation::OtherContinent ? 3 : 1);
    }
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "QSO incomplete." : "";
    return message;
}

std::string SpDx(CheckCall& c) {
    const bool ownSp = c.ownEntityIs("SP"), workedSp = c.workedIs("SP");
    if (c.phase == kPhaseStart) return c.setSent(ownSp ? "X" : "001"), std::string();
    std::string message;
    if (!ownSp) {
        if (!workedSp) {
            message = "Wrong country (not SP).";
        } else {
            c.takeKnown();
            const std::string rx = c.received();
            if (rx.size() == 1) {
                c.setM1(rx);
                // A single-character voivodeship becomes the multiplier even when unlisted; longer
                // texts only warn.
                if (!InList(rx, kSpVoivodeships)) message = "Unknown voivodeship.";
            } else if (rx.size() > 1) {
                message = "Voivodeship wrong.";
            }
            c.setPoints(3);
        }
    } else {
        c.setM1(c.entity());
        // A QSO between two Polish stations counts nothing.
        if (workedSp) message = "Contacts with SP do not count.";
        else c.setPoints(c.w.continent != 0 && c.w.continent != 1 ? 3 : 1);
    }
    if (c.phase == kPhaseLog) {
        if (c.r.contMult1.empty()) return "Multiplier missing.";
        // SP-to-SP QSOs have a multiplier but no points, so they are blocked here with "Country
        // unclear.".
        return c.r.points == 0 ? "Country unclear." : "";
    }
    return message;
}

std::string OkOmDx(CheckCall& c) {
    const bool ownOkOm = c.ownEntityIs("OK") || c.ownEntityIs("OM");
    const bool workedOkOm = c.workedIs("OK") || c.workedIs("OM");
    if (c.phase == kPhaseStart) return c.setSent(ownOkOm ? "XXX" : "001"), std::string();
    std::string message;
    if (!ownOkOm) {
        if (!workedOkOm) {
            message = "Wrong country (not OK/OM).";
        } else {
            c.takeKnown();
            const std::string rx = c.received();
            if (rx.size() == 3) {
                c.setM1(rx);
                // A three-character code becomes the multiplier, and OkOmDistrict's result
                // replaces the message, possibly with an empty one.
                message = OkOmDistrict(c, rx);
            }
        }
        c.setPoints(c.ownContinent() != 1 && c.w.continent != 0 ? 3 : 1);
    } else {
        c.setM1(c.w.wpxPrefix);
        // Calls of two characters or fewer get no missing-prefix message.
        if (c.w.wpxPrefix.empty() && c.r.callSign.view().size() > 2) message = exchangemsg::kPrefixMissingCheckCall;
        c.setPoints(c.w.continent == 0 || c.w.continent == 1 ? 1 : 3);
    }
    if (c.phase == kPhaseLog) return c.r.contMult1.empty() ? "Multiplier undefined." : "";
    return message;
}

std::string HungarianDx(CheckCall& c) {
    const bool ownHa = c.ownEntityIs("HA"), workedHa = c.workedIs("HA");
    if (c.phase == kPhaseStart) return c.setSent(ownHa ? "XX" : "001"), std::string();
    std::string message;
    if (ownHa) {
        c.setM1(c.entity());
        const Relation rel = c.relation();
        c.setPoints(rel == Relation::OwnEntity ? 1 : rel == Relation::OtherContinent ? 5 : 3);
    } else if (workedHa) {
        c.takeKnown();
        const std::string rx = c.received();
        if (rx.size() > 1) {
            c.setM1(rx);
            // An unlisted county still becomes the multiplier; the warning does not block, and HA
            // QSOs always score 6 points.
            if (!InList(rx, kHaCounties)) message = "Unknown HA country code.";
        }
        c.setPoints(6);
    } else {
        c.setPoints(c.otherContinent() ? 3 : 1);
    }
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string RefFrench(CheckCall& c) {
    const bool ownFrench = IsFrench(c.ownEntity()), workedFrench = IsFrench(c.entity());
    if (c.phase == kPhaseStart) return c.setSent(ownFrench ? "XX" : "001"), std::string();
    std::string message;
    if (workedFrench) {
        c.takeKnown();
        const std::string rx = c.received();
        if (rx.size() == 2) {
            // Only entity F requires a numeric department; other French entities accept any two
            // characters.
            if (c.workedIs("F") && !IsNumber(rx)) message = "Wrong department number";
            else c.setM1(rx);
        }
    }
    // A French station scores 6, or 15 across continents, for French QSOs, and 1 or 2 for others,
    // which also give the entity as second multiplier; a foreign station scores 1 or 3, and only
    // for French QSOs.
    if (!ownFrench) {
        if (!workedFrench) message = "Wrong country (not French).";
        else c.setPoints(c.otherContinent() ? 3 : 1);
    } else if (!workedFrench) {
        c.setM2(c.entity());
        c.setPoints(c.otherContinent() ? 2 : 1);
    } else {
        c.setPoints(c.otherContinent() ? 15 : 6);
    }
    if (c.phase == kPhaseLog)
        return c.r.contMult1.empty() && c.r.contMult2.empty() ? "Country undefined." : "";
    return message;
}

std::string YoDx(CheckCall& c) {
    const bool ownYo = c.ownEntityIs("YO"), workedYo = c.workedIs("YO");
    if (c.phase == kPhaseStart) return c.setSent(ownYo ? "XX" : "001"), std::string();
    std::string message;
    if (workedYo) {
        c.takeKnown();
        const std::string rx = c.received();
        if (rx.size() > 1) {
            c.setM2(rx);
            // The county list is picked by the first digit of the worked station's WPX prefix; the
            // county becomes the second multiplier even when it is not in that list.
            if (!InList(rx, YoCounties(FirstDigit(c.w.wpxPrefix)))) message = "Wrong district.";
        }
        c.setPoints(8);
    } else {
        c.setM1(c.entity());
        const Relation rel = c.relation();
        c.setPoints(rel == Relation::OwnEntity ? 1 : rel == Relation::OtherContinent ? 4 : 2);
    }
    return c.phase == kPhaseLog ? std::string() : message;
}

std::string AustrianHf(CheckCall& c) {
    const bool ownOe = c.ownEntityIs("OE"), workedOe = c.workedIs("OE");
    if (c.phase == kPhaseStart) return c.setSent(ownOe ? "001XX" : "001"), std::string();
    std::string message;
    c.setM1(c.entity());
    if (workedOe) {
        TakeKnownCode(c);
        // The district goes into the record's district field only when LetterCode returns one,
        // which needs at least two letters.
        const std::string district = LetterCode(c.received(), kOeDistricts, "Wrong district.", message);
        c.setM2(district);
        if (!district.empty()) c.r.district = district;
    } else if (!IsNumber(c.received())) {
        message = exchangemsg::kNotFigure;
    }
    c.setPoints(1);
    if (c.phase == kPhaseLog) {
        if (c.r.contMult1.empty()) return "Country missing.";
        // At Log, a QSO with an OE station, or whose record already names OE as country, needs a
        // district.
        if ((c.r.country.view() == "OE" || workedOe) && c.r.contMult2.empty()) return "OE district missing.";
        return {};
    }
    return message;
}

std::string Helvetia(CheckCall& c) {
    const bool ownHb = c.ownEntityIs("HB"), workedHb = c.workedIs("HB");
    if (c.phase == kPhaseStart) return c.setSent(ownHb ? "001XX" : "001"), std::string();
    std::string message;
    if (!ownHb && !workedHb) message = "Wrong country (not HB).";
    if (workedHb) {
        TakeKnownCode(c);
        // The canton comes from the letters of the received text; own-HB stations also need a
        // number from non-Swiss stations.
        c.setM1(LetterCode(c.received(), kHelvetiaCantons, "Wrong canton.", message));
    } else if (ownHb && !IsNumber(c.received())) {
        message = exchangemsg::kNotFigure;
    }
    // A Swiss station scores every QSO 1 or 3 by continent, with the entity as second multiplier;
    // a foreign station scores 3 per HB QSO.
    if (ownHb) {
        c.setM2(c.entity());
        c.setPoints(c.otherContinent() ? 3 : 1);
    } else if (workedHb) {
        c.setPoints(3);
    }
    // Only an HB QSO without a canton blocks; wrong-country and wrong-canton messages never stop
    // logging.
    if (c.phase == kPhaseLog) return workedHb && c.r.contMult1.empty() ? "HB canton missing." : "";
    return message;
}

}  // namespace orvane::exchange
