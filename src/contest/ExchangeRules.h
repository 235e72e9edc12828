// What the exchange-check routines share: the call being checked with its accessors, the
// continent comparison, the zone, state and province sub-checks and safe text helpers that
// never read past a short text.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "contest/ExchangeCheck.h"

namespace orvane::exchange {

enum class Relation { OwnEntity, SameContinent, OtherContinent };

// One call of a routine.
struct CheckCall {
    const CheckContext& ctx;
    QsoRecord& r;
    const CountryResult& w;
    int phase;
    const KnownExchange& known;

    std::string rcvd() const { return r.rcvdNr.str(); }
    // The received exchange upper-cased, without surrounding blanks.
    std::string received() const;
    bool onBands(std::initializer_list<int> bands) const;
    std::string_view entity() const { return w.prefix; }
    std::string_view ownEntity() const { return ctx.own.country.prefix; }
    int ownContinent() const { return ctx.own.country.continent; }
    std::string call() const { return r.callSign.str(); }
    int band() const { return r.band; }  // record band
    bool below14() const { return r.band < 4; }  // 1.8 to 10 MHz
    int modeClass() const;
    bool ownEntityIs(std::string_view p) const { return ownEntity() == p; }
    bool workedIs(std::string_view p) const { return entity() == p; }
    bool workedUsa() const { return entity() == "W" || entity() == "K"; }
    bool ownUsa() const { return ownEntity() == "W" || ownEntity() == "K"; }
    bool workedWve() const { return workedUsa() || entity() == "VE"; }
    bool ownWve() const { return ownUsa() || ownEntity() == "VE"; }
    bool sameEntity() const { return !entity().empty() && entity() == ownEntity(); }
    // Other continent: the worked continent differs from the own one. An unknown worked
    // continent counts as the own one unless unknownIsOther.
    Relation relation(bool unknownIsOther = false) const;
    bool otherContinent(bool unknownIsOther = false) const;

    void setPoints(int p) { r.points = static_cast<std::uint16_t>(p < 0 ? 0 : p); }
    void setM1(std::string_view t) { r.contMult1 = t; }
    void setM2(std::string_view t) { r.contMult2 = t; }
    void setSent(std::string_view t) { r.sentNr = t; }
    // Phase 1: a valid, non-empty known exchange fills an empty received field (typed text is
    // never overwritten).
    bool takeKnown();
    bool takeKnownIf(bool (*accept)(std::string_view text));
    void proposeRcvd(std::string_view t) {
        if (r.rcvdNr.empty()) r.rcvdNr = t;
    }
};

using Routine = std::string (*)(CheckCall&);

// Sub-checks. A zone check gives the zone (1..max) or 0 with the message.
struct ZoneCheck {
    int zone = 0;
    std::string message;
};
ZoneCheck CheckCqZone(std::string_view text, const CqZoneSet& zones);
ZoneCheck CheckItuZone(std::string_view text, const ItuZoneSet& zones);
// The single zone of a set, 0 when it has none or several.
int SingleCqZone(const CqZoneSet& zones);
int SingleItuZone(const ItuZoneSet& zones);
int LowestCqZone(const CqZoneSet& zones);
int LowestItuZone(const ItuZoneSet& zones);
std::string TwoDigits(int n);
// A US state of the W/VE list after the usual spellings are mended; none when unknown.
std::optional<std::string> UsState(std::string_view text);
// A Canadian province of the W/VE list, also by its aliases; none when unknown.
std::optional<std::string> VeProvince(std::string_view text);
bool IsUsState(std::string_view text);
bool IsVeProvince(std::string_view text);

// Text helpers.
bool IsNumber(std::string_view text);  // one or more digits, nothing else
// The value of a number of at most 9 digits, -1 otherwise.
long NumberValue(std::string_view text);
bool IsLetter(char c);
bool AllLetters(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// 1-based, clamped as a Pascal Copy: never past the end.
std::string_view Sub(std::string_view text, std::size_t from1, std::size_t count = std::string_view::npos);
bool InList(std::string_view text, MultiplierList list);
// The part from the first letter on (the code typed after a serial number); empty when none.
std::string_view LetterPart(std::string_view text);
// "EU", "AS", ... for continents 1..6; empty for 0.
std::string_view ContinentAbbreviation(int continent);

}  // namespace orvane::exchange
