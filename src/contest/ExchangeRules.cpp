/*
 * Gives the exchange routines their shared checks. CheckCall wraps the context, the QSO record and
 * the worked country result of one call; its accessors read them, and its setters and takeKnown
 * methods write back into the record. The zone, US-state and province sub-checks tidy the text and
 * then test it against zone bit sets or the shared W/VE list. The text helpers parse digits and
 * cut substrings without reading past the end. The zone checks read numbers through NumberValue,
 * so text that is not all digits after trimming never yields a zone.
 */
#include "contest/ExchangeRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Modes.h"
#include "base/TextHelpers.h"

namespace orvane::exchange {

int CheckCall::modeClass() const { return RstClass(r.mode); }

std::string CheckCall::received() const { return UpperText(TrimBlanks(r.rcvdNr.view())); }

// Compares the record's band, as an int, with each listed band; an empty list gives false.
bool CheckCall::onBands(std::initializer_list<int> bands) const {
    return std::find(bands.begin(), bands.end(), static_cast<int>(r.band)) != bands.end();
}

// The own entity is tested before any continent, so a QSO with one's own entity is OwnEntity even
// when the continent data are unknown or differ.
Relation CheckCall::relation(bool unknownIsOther) const {
    if (sameEntity()) return Relation::OwnEntity;
    return otherContinent(unknownIsOther) ? Relation::OtherContinent : Relation::SameContinent;
}

bool CheckCall::otherContinent(bool unknownIsOther) const {
    if (w.continent == 0) return unknownIsOther;
    // The own continent is not checked for 0, so an own continent of 0 differs from every known
    // worked continent.
    return w.continent != ownContinent();
}

bool CheckCall::takeKnown() {
    // All four conditions must hold, and true comes back only when the copy was made, so the
    // caller can tell whether the field came from the known exchange.
    if (phase != kPhaseCall || !known.valid || known.text.empty() || !r.rcvdNr.empty()) return false;
    r.rcvdNr = known.text;
    return true;
}

bool CheckCall::takeKnownIf(bool (*accept)(std::string_view)) {
    // The acceptor runs only once phase and validity pass, thanks to short-circuiting, and sees
    // the known text before takeKnown checks that the received field is empty; a rejected text
    // leaves the record untouched.
    if (phase != kPhaseCall || !known.valid || known.text.empty() || !accept(known.text)) return false;
    return takeKnown();
}

namespace {

template <class Set>
ZoneCheck CheckZone(std::string_view text, const Set& zones, int max, std::string_view wrongZone) {
    ZoneCheck c;
    // Letters, a sign or more than nine digits make NumberValue give -1, which falls into the
    // not-a-zone case along with 0 and values above max; for CQ (max 40) " 05" gives 5 and "41"
    // gives kNotZone.
    const long z = NumberValue(TrimBlanks(text));
    if (z < 1 || z > max) {
        c.message = exchangemsg::kNotZone;
        return c;
    }
    // An empty set accepts any zone in range, while a non-empty one must contain it, e.g. {14,15}
    // rejects 16 with wrongZone; on both failures the zone stays 0.
    if (zones.any() && !zones.test(static_cast<std::size_t>(z))) {
        c.message = wrongZone;
        return c;
    }
    c.zone = static_cast<int>(z);
    return c;
}

template <class Set>
int Single(const Set& zones, int max) {
    // Leaves early unless exactly one bit is set, then returns that bit's index by scanning
    // 1..max, so bit 0 is never returned.
    if (zones.count() != 1) return 0;
    for (int z = 1; z <= max; ++z)
        if (zones.test(static_cast<std::size_t>(z))) return z;
    return 0;
}

template <class Set>
int Lowest(const Set& zones, int max) {
    // Gives the first set zone from 1 upward, or 0 for an empty set; unlike Single, it does not
    // care how many are set.
    for (int z = 1; z <= max; ++z)
        if (zones.test(static_cast<std::size_t>(z))) return z;
    return 0;
}

// Entries 0..48 of kWveList are searched as US states and those from 49 on as provinces; UsState
// and VeProvince split their scans here, so the list and this count must change together.
constexpr std::size_t kUsStates = 49;

// The province aliases; the modern "NL", "NT" and "PE" are taken as the list's "NF", "NWT"
// and "PEI", since stations send them today.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kProvinceAliases{{
    {"VO1", "NF"}, {"NL", "NF"},   {"VO2", "LB"},  {"LAB", "LB"}, {"VE2", "QC"}, {"QU", "QC"},
    {"VE3", "ON"}, {"VE4", "MB"},  {"MAN", "MB"},  {"VE5", "SK"}, {"SAS", "SK"}, {"VE6", "AB"},
    {"ALB", "AB"}, {"VE7", "BC"},  {"NW", "NWT"},  {"VE8", "NWT"}, {"NT", "NWT"}, {"VY0", "NU"},
    {"YU", "YT"},  {"VY1", "YT"},  {"PE", "PEI"},  {"VY2", "PEI"},
}};

}  // namespace

ZoneCheck CheckCqZone(std::string_view text, const CqZoneSet& zones) {
    return CheckZone(text, zones, 40, exchangemsg::kWrongCqZone);
}
ZoneCheck CheckItuZone(std::string_view text, const ItuZoneSet& zones) {
    return CheckZone(text, zones, 90, exchangemsg::kWrongItuZone);
}
int SingleCqZone(const CqZoneSet& zones) { return Single(zones, 40); }
int SingleItuZone(const ItuZoneSet& zones) { return Single(zones, 90); }
int LowestCqZone(const CqZoneSet& zones) { return Lowest(zones, 40); }
int LowestItuZone(const ItuZoneSet& zones) { return Lowest(zones, 90); }

std::string TwoDigits(int n) {
    std::string t = std::to_string(n);
    // Pads a one-character result with a leading zero: 7 gives "07", while 12 and 123 pass
    // unchanged.
    return t.size() < 2 ? "0" + t : t;
}

std::optional<std::string> UsState(std::string_view text) {
    std::string t = UpperText(TrimBlanks(text));
    if (t.size() < 2) return std::nullopt;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSpellings{
        {{"DL", "DE"}, {"MIS", "MS"}, {"TEX", "TX"}, {"QU", "PQ"}, {"ILL", "IL"}}};
    // Each spelling is replaced at its first occurrence anywhere in the text, in table order:
    // "TEX" becomes "TX", and "MISS" becomes "MSS", which the cut below turns into "MS".
    for (const auto& [from, to] : kSpellings)
        if (std::size_t p = t.find(from); p != std::string::npos) t.replace(p, from.size(), to);
    // Only the first two characters are compared, so trailing letters are ignored and "NYC" is
    // tested as "NY".
    t = t.substr(0, 2);
    for (std::size_t i = 0; i < kUsStates; ++i)
        if (kWveList[i] == t) return t;
    return std::nullopt;
}

std::optional<std::string> VeProvince(std::string_view text) {
    std::string t = UpperText(TrimBlanks(text));
    if (t.size() < 2) return std::nullopt;
    // Up to three characters are kept and must equal an alias or a list entry exactly: " ve3"
    // becomes "VE3" and maps to "ON".
    t = t.substr(0, 3);
    for (const auto& [alias, province] : kProvinceAliases)
        if (alias == t) return std::string(province);
    // Only the province part of the list is searched, so a US state code is not accepted here.
    for (std::size_t i = kUsStates; i < kWveList.size(); ++i)
        if (kWveList[i] == t) return t;
    return std::nullopt;
}

bool IsUsState(std::string_view text) { return UsState(text).has_value(); }
bool IsVeProvince(std::string_view text) { return VeProvince(text).has_value(); }

bool IsNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(c); });
}

long NumberValue(std::string_view text) {
    if (!IsNumber(text)) return -1;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.size() > 9) return -1;
    long v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

// Accepts ASCII letters only; no locale is consulted.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool AllLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsLetter(c); });
}

// substr clamps to the text, so a prefix longer than the text compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view Sub(std::string_view text, std::size_t from1, std::size_t count) {
    if (from1 < 1) from1 = 1;
    // A start of 0 counts as 1, a start past the end yields empty, and substr clamps the count:
    // Sub("ABCDE", 2, 3) is "BCD", Sub("AB", 2, 9) is "B" and Sub("AB", 3) is empty.
    if (from1 > text.size()) return {};
    return text.substr(from1 - 1, count);
}

bool InList(std::string_view text, MultiplierList list) {
    // Needs exact, case-sensitive equality with one entry, with no trimming or prefix matching.
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::string_view LetterPart(std::string_view text) {
    // Skips every leading non-letter, not only digits: "599 14 K" gives "K".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsLetter(text[i])) return text.substr(i);
    return {};
}

std::string_view ContinentAbbreviation(int continent) {
    static constexpr std::string_view kNames[] = {"", "EU", "AS", "AF", "NA", "SA", "OC"};
    // Index 0 and anything outside 0..6 give an empty view.
    return continent >= 0 && continent <= 6 ? kNames[continent] : std::string_view();
}

}  // namespace orvane::exchange
