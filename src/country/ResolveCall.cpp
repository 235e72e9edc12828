/*
 * Resolves a call sign to a country entry, a position and a bearing. ResolveCall upper-cases the
 * call and splits it at slashes. It drops maritime and neutral suffixes and turns a lone digit
 * suffix into a changed area digit or a W candidate. Each remaining part is matched against the
 * special calls, the chosen WAE or R150S list and the prefix ranges, and the part with less text
 * beyond its entity prefix wins. TakeEntry, SetWpxPrefix, RefineCallArea and FromOwnStation then
 * fill the result, and a valid locator overrides the position last. FromOwnStation reads t.own,
 * which ComputeEntryBearings sets while it writes every entry's bearing and distance.
 */
#include "country/ResolveCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

// One slash part under test: entity comes from a special call or a range, entryCount is how many
// entries that range covers, listEntry is the WAE or R150S entry, tooShort marks a range match
// whose entity needs more characters, and prefixLength feeds the choice between two parts.
struct Candidate {
    std::string text;
    int entity = 0;
    int entryCount = 1;
    int listEntry = 0;
    bool resolved = false;
    bool tooShort = false;
    int prefixLength = 0;
};

// The call-area digit of a call: the first digit from the second character on; when the
// second and third characters are both digits (S51ABC), the third. -1 when there is none.
int CallAreaDigitIndex(const std::string& part) {
    // The search starts at index 1, so a leading digit never counts: "9A1A" gives 2, "DL1ABC"
    // gives 2, "S51ABC" gives 2 by the first test.
    if (part.size() >= 3 && IsAsciiDigit(part[1]) && IsAsciiDigit(part[2])) return 2;
    for (std::size_t i = 1; i < part.size(); ++i)
        if (IsAsciiDigit(part[i])) return static_cast<int>(i);
    return -1;
}

bool IsNeutralSuffix(const std::string& s) {
    static constexpr std::string_view kNeutral[] = {"P", "M", "A", "B", "LT", "LH", "LS", "LGT", "QRP"};
    if (s.size() >= 4) return false;
    return std::find(std::begin(kNeutral), std::end(kNeutral), s) != std::end(kNeutral);
}

// The US blocks K, W, N and AA..AL; other "A" prefixes (A6, AP) belong to other countries.
bool IsUsCall(std::string_view call) {
    if (call.empty()) return false;
    char f = call[0];
    if (f == 'K' || f == 'W' || f == 'N') return true;
    // "AA1A" and "AL7X" are US; "AM" or "A6" fall through to false.
    return f == 'A' && call.size() > 1 && call[1] >= 'A' && call[1] <= 'L';
}

void FromOwnStation(const CountryTables& t, double latitude, double longitude, CountryResult& r) {
    // Without a known own position, bearing and distance stay 0.
    if (!t.own.known) {
        r.bearing = 0;
        r.distance = 0;
        return;
    }
    double km = 0, deg = 0;
    GreatCircle(longitude, latitude, t.own.longitude, t.own.latitude, km, deg);
    long bearing = std::lround(deg);
    // A bearing of 359.6 rounds to 360 and is stored as 0; the distance is whole kilometres.
    r.bearing = static_cast<std::int16_t>(bearing >= 360 ? bearing - 360 : bearing);
    r.distance = static_cast<std::uint16_t>(std::lround(km));
}

// An empty cq list leaves the zones of the entry untouched, as the W rows do.
struct AreaRefinement {
    std::string_view prefix;
    char digit;
    bool vo;  // VE2 calls starting with "VO" (Labrador) differ from the other VE2 calls
    std::int16_t latitude;
    std::int16_t longitude;
    std::initializer_list<int> cq;
    std::initializer_list<int> itu;
};

// Positions of the call areas of the three large entities, and the zones of the VE and VK
// areas; W areas change the position only.
const AreaRefinement kRefinements[] = {
    {"W", '0', false, 4200, -9700, {}, {}},   {"W", '1', false, 4400, -7000, {}, {}},
    {"W", '2', false, 4300, -7600, {}, {}},   {"W", '3', false, 4000, -7700, {}, {}},
    {"W", '4', false, 3400, -8200, {}, {}},   {"W", '5', false, 3300, -9800, {}, {}},
    {"W", '6', false, 3700, -11900, {}, {}},  {"W", '7', false, 4100, -11500, {}, {}},
    {"W", '8', false, 4000, -8500, {}, {}},   {"W", '9', false, 4200, -8800, {}, {}},
    {"VE", '1', false, 4600, -6000, {5}, {9}}, {"VE", '2', true, 5700, -7000, {5}, {9}},
    {"VE", '2', false, 5300, -7500, {2, 5}, {4, 9}}, {"VE", '3', false, 5200, -8800, {4}, {3, 4}},
    {"VE", '4', false, 5500, -9800, {4}, {3, 4}},    {"VE", '5', false, 5500, -10600, {4}, {3}},
    {"VE", '6', false, 5500, -11500, {4}, {2}},      {"VE", '7', false, 5500, -12500, {3}, {2}},
    {"VE", '8', false, 6500, -11000, {1}, {2, 3}},   {"VE", '9', false, 4700, -6600, {5}, {9}},
    {"VK", '1', false, -3700, 15000, {30}, {59}},    {"VK", '2', false, -3300, 14700, {30}, {59}},
    {"VK", '3', false, -3700, 14500, {30}, {59}},    {"VK", '4', false, -2200, 14500, {30}, {55}},
    {"VK", '5', false, -3000, 13500, {30}, {59}},    {"VK", '6', false, -2500, 12200, {29}, {58}},
    {"VK", '7', false, -4200, 14700, {30}, {59}},    {"VK", '8', false, -1800, 13300, {29}, {55}},
};

void RefineCallArea(CountryResult& r) {
    bool vo = r.callPart.rfind("VO", 0) == 0;
    for (const AreaRefinement& a : kRefinements) {
        // The first row matching both prefix and area digit wins; the prefix and digit come from
        // TakeEntry and SetWpxPrefix, so this runs after them.
        if (a.prefix != r.prefix || a.digit != r.areaDigit) continue;
        if (a.prefix == "VE" && a.digit == '2' && a.vo != vo) continue;
        r.latitude = a.latitude;
        r.longitude = a.longitude;
        // When zones are given, both zone sets are replaced whole, not merged.
        if (a.cq.size() != 0) {
            r.cqZones.reset();
            for (int z : a.cq) r.cqZones.set(static_cast<std::size_t>(z));
            r.ituZones.reset();
            for (int z : a.itu) r.ituZones.set(static_cast<std::size_t>(z));
        }
        return;
    }
}

// The WPX prefix: the call's letters and digits up to its call-area digit.
void SetWpxPrefix(const std::string& base, const std::string& full, CountryResult& r) {
    // Looks for a digit among the first four characters, taking the rightmost of those four:
    // "DL1ABC" gives found 3 and "DL1"; "W1AW" gives found 2 and "W1"; "S51ABC" gives found 3, and
    // since "5" before it is a digit the area digit becomes '5'.
    int found = 0;
    for (int d = static_cast<int>(std::min<std::size_t>(base.size(), 4)); d >= 2; --d) {
        if (IsAsciiDigit(base[static_cast<std::size_t>(d - 1)])) {
            found = d;
            break;
        }
    }
    if (found) {
        r.areaDigit = base[static_cast<std::size_t>(found - 1)];
        if (found > 2 && IsAsciiDigit(base[static_cast<std::size_t>(found - 2)]))
            r.areaDigit = base[static_cast<std::size_t>(found - 2)];
        r.wpxPrefix = base.substr(0, static_cast<std::size_t>(found));
        while (!r.wpxPrefix.empty() && r.wpxPrefix.back() == ' ') r.wpxPrefix.pop_back();
    } else {
        // No digit: "RAEM" gives "RA0", and the single-part "F" of F/DL1ABC gives "F0".
        r.wpxPrefix = base.substr(0, 2) + "0";
        r.areaDigit = ' ';
    }
    // A full call under 2 characters, or of 2 whose second character is 'A' or above, gets no WPX
    // prefix.
    if (full.size() < 2 || (full.size() == 2 && static_cast<unsigned char>(full[1]) >= 65)) r.wpxPrefix.clear();
}

}  // namespace

void ClearResult(CountryResult& result, ResolveContext* context) {
    // Forgetting the override call makes the next ResolveCall of that call resolve anew.
    result = CountryResult{};
    if (context) context->overrideCall.clear();
}

void TakeEntry(const CountryTables& t, int entry, CountryResult& r) {
    const CountryEntry& e = t.entry(entry);
    r.prefix = e.prefix;
    r.dxccPrefix = e.prefix;
    r.continent = e.continent;
    r.cqZones = e.cqZones;
    r.ituZones = e.ituZones;
    r.name = e.name;
    r.bearing = e.bearing;
    r.distance = static_cast<std::uint16_t>(e.distance);
    r.longitude = e.longitude;
    r.latitude = e.latitude;
    r.entry = entry;
}

void ResolveCall(const CountryTables& t, std::string_view callIn, std::string_view locator, CountryResult& r,
                 int countryList, ResolveContext* context) {
    // Spots and imports arrive in any case; the ranges and patterns are upper case.
    std::string call = UpperText(callIn);
    // A call equal to the context's override call keeps the result as it stands, before
    // ClearResult could erase the hand-picked entity.
    if (context && !call.empty() && call == context->overrideCall) return;
    ClearResult(r, context);
    // The first 15 characters serve the special-call match and the WPX prefix.
    std::string full = call.substr(0, 15);
    bool locatorValid = !locator.empty() && IsValidLocator(locator);

    // An empty call yields only a position and bearing, and only when both locators are present.
    if (call.empty()) {
        double lon = 0, lat = 0;
        if (locatorValid && !t.own.locator.empty() && LocatorToPosition(locator, lon, lat)) {
            r.latitude = lat;
            r.longitude = lon;
            FromOwnStation(t, lat, lon, r);
        }
        return;
    }

    // Empty parts ("//", a leading "/") are skipped, each part keeps its first 6 characters, and
    // text after a third slash is dropped.
    std::array<std::string, 3> part;
    int n = 0;
    std::string current;
    for (char c : call) {
        if (c == '/') {
            if (current.empty()) continue;
            part[static_cast<std::size_t>(n++)] = current;
            current.clear();
            if (n == 3) break;
            continue;
        }
        if (current.size() < 6) current += c;
    }
    // A trailing slash adds an empty part here, which the empty-part step below removes: "DL1ABC/"
    // ends as one part.
    if (n < 3) part[static_cast<std::size_t>(n++)] = current;

    bool maritime = false;
    // A call that is only "MM" returns with the cleared result.
    if (part[static_cast<std::size_t>(n - 1)] == "MM" || part[static_cast<std::size_t>(n - 1)] == "AM") {
        maritime = true;
        if (--n == 0) return;
    }
    // Of three parts the third goes: F/DL1ABC/P keeps F and DL1ABC.
    if (n > 2) n = 2;
    // A call of only slashes leaves one empty part and returns here.
    if (part[static_cast<std::size_t>(n - 1)].empty() && --n == 0) return;
    if (n == 2 && IsNeutralSuffix(part[1])) n = 1;
    // Kept before the digit handling, so a lone digit suffix still counts as portable.
    const int parts = n;

    std::array<std::string, 2> text{part[0], n == 2 ? part[1] : std::string()};
    int candidates = n;
    // K1ABC/5 gets a second candidate "W5" to match the W ranges; DL1ABC/5 becomes the one
    // candidate "DL5ABC", or stays unchanged when it has no area digit.
    if (n == 2 && part[1].size() == 1 && IsAsciiDigit(part[1][0])) {
        r.areaDigitGiven = 1;
        if (IsUsCall(call)) {
            text[1] = "W" + part[1];
        } else {
            candidates = 1;
            int at = CallAreaDigitIndex(part[0]);
            if (at >= 0) text[0][static_cast<std::size_t>(at)] = part[1][0];
        }
    }

    // The match index is 1-based with 0 for none; a special call fixes the entity of every
    // candidate and skips the ranges.
    int special = t.matchSpecialCall(full);
    std::array<Candidate, 2> cand;
    for (int i = 0; i < candidates; ++i) {
        Candidate& c = cand[static_cast<std::size_t>(i)];
        c.text = text[static_cast<std::size_t>(i)];
        if (special) {
            c.resolved = true;
            c.entity = t.specialCalls[static_cast<std::size_t>(special - 1)].entry;
        }
        if (int li = t.matchList(countryList, c.text)) {
            // List 1 reads the WAE list, any other the R150S list.
            const auto& list = countryList == 1 ? t.waeList : t.r150sList;
            c.listEntry = list[static_cast<std::size_t>(li - 1)].entry;
        }
        if (!special) {
            if (int ri = t.matchRange(c.text)) {
                const PrefixRange& range = t.ranges[static_cast<std::size_t>(ri - 1)];
                // At most 4 characters count: with a significantLength of 2, the part "D" is too
                // short and ends as kNotResolved rather than kUnknown.
                std::size_t l = std::min<std::size_t>(4, c.text.size());
                if (range.firstEntry == 0) {
                    // a range of a block without entity cannot resolve
                } else if (t.entry(range.firstEntry).significantLength > l) {
                    c.tooShort = true;
                } else {
                    c.resolved = true;
                    c.entity = range.firstEntry;
                    c.entryCount = range.entryCount;
                }
            }
        }
        // Entity 0 never counts as resolved, whatever matched.
        if (c.resolved && c.entity == 0) c.resolved = false;
        c.prefixLength = c.resolved ? static_cast<int>(t.entry(c.entity).prefix.size()) : 0;
    }

    int chosen = 0;
    // With entity prefixes "DL" and "F", DL1ABC/F gives a = 6 - 2 = 4 and b = 1 - 1 = 0, so part 1
    // wins; F/DL1ABC gives a = 0 and b = 4, so part 0 wins. When the second part is unresolved,
    // the first is taken even if it is unresolved too.
    if (candidates == 2 && cand[1].prefixLength != 0) {
        // The part that is mostly prefix names the location: DL1ABC/F and F/DL1ABC are in F.
        int len1 = static_cast<int>(cand[0].text.size()), len2 = static_cast<int>(cand[1].text.size());
        int a = len1 - cand[0].prefixLength;
        int b = len2 - cand[1].prefixLength;
        chosen = (a < b || (a == b && len1 <= len2)) ? 0 : 1;
    }
    const Candidate& c = cand[static_cast<std::size_t>(chosen)];

    // A list pattern without a DXCC entity stays unknown, so that no DXCC count takes it.
    if (!c.resolved) {
        r.status = c.tooShort ? kNotResolved : kUnknown;
    } else {
        r.callPart = c.text;
        // A list entry supplies the shown fields and a single entry, while dxccPrefix and entry
        // below keep the DXCC entity, which WaeCountryOfCall compares against.
        if (c.listEntry) {
            TakeEntry(t, c.listEntry, r);
            r.entryCount = 1;
        } else {
            TakeEntry(t, c.entity, r);
            r.entryCount = static_cast<std::uint16_t>(c.entryCount);
        }
        r.dxccPrefix = t.entry(c.entity).prefix;
        r.entry = c.entity;
        // Maritime outranks the others; a range of several entries asks the user to choose.
        r.status = maritime ? kMaritimeMobile : (r.entryCount > 1 ? kChooseEntry : kResolved);
    }

    // The WPX prefix of a call with a portable digit keeps the call's own prefix letters
    // (K1ABC/5 is K5, DJ1ABC/5 is DJ5), as the WPX rules have it.
    std::string base;
    // An unresolved call uses the whole call; a one-character suffix replaces the area digit
    // (DJ1ABC/5 to DJ5ABC, "DJ5"), or is appended to the entity prefix when there is none to
    // replace.
    if (r.prefix.empty()) {
        base = full;
    } else if (parts == 2 && part[1].size() == 1 && part[1][0] <= '9') {
        base = part[0];
        int at = CallAreaDigitIndex(base);
        if (at >= 0 && IsAsciiDigit(part[1][0])) base[static_cast<std::size_t>(at)] = part[1][0];
        else base = r.prefix + part[1];
    } else {
        base = r.callPart;
    }
    SetWpxPrefix(base, full, r);

    // A neutral suffix was already dropped, so DL1ABC/P stays kResolved.
    if (r.status == kResolved && parts > 1) r.status = kResolvedPortable;
    if (!r.prefix.empty()) RefineCallArea(r);
    // Only these three entities get a bearing from the refined area position; the others keep the
    // entry's precomputed values from TakeEntry.
    if (r.prefix == "W" || r.prefix == "VE" || r.prefix == "VK") FromOwnStation(t, r.latitude, r.longitude, r);

    double lon = 0, lat = 0;
    // A valid locator overrides position and bearing even for an unresolved call.
    if (locatorValid && LocatorToPosition(locator, lon, lat)) {
        r.latitude = lat;
        r.longitude = lon;
        FromOwnStation(t, lat, lon, r);
    }
}

std::string WaeCountryOfCall(const CountryTables& t, std::string_view call) {
    CountryResult r;
    ResolveCall(t, call, "", r, 1, nullptr);
    // Empty unless the entity is on continent 1 and the list prefix differs from the DXCC prefix;
    // no context is passed, so no override is honoured.
    if (r.continent == 1 && r.prefix != r.dxccPrefix) return r.prefix;
    return {};
}

void ComputeEntryBearings(CountryTables& t, std::string_view ownLocator, std::string_view ownCountryPrefix,
                          std::string_view ownCall) {
    OwnPosition own;
    double lon = 0, lat = 0;
    // The upper-cased locator is stored so that ResolveCall can place a locator-only lookup.
    if (!ownLocator.empty() && IsValidLocator(ownLocator) && LocatorToPosition(ownLocator, lon, lat)) {
        own = {true, lat, lon, UpperText(ownLocator)};
    } else {
        bool unplaced = false;
        // The last entry with the own prefix gives the position; any such entry at 0,0 leaves the
        // own position unknown.
        for (const CountryEntry& e : t.entries) {
            if (e.prefix != ownCountryPrefix) continue;
            if (e.latitude == 0 && e.longitude == 0) {
                unplaced = true;
                break;
            }
            own = {true, static_cast<double>(e.latitude), static_cast<double>(e.longitude), {}};
        }
        if (unplaced) own = {};
        if (!unplaced && !ownCall.empty()) {
            // t.own must be set before resolving, because FromOwnStation reads it; when the own
            // call resolves to the own country, its area-refined position replaces the entry's.
            t.own = own;
            CountryResult r;
            ResolveCall(t, ownCall, "", r, 0, nullptr);
            if (!r.prefix.empty() && r.prefix == ownCountryPrefix)
                own = {true, std::round(r.latitude), std::round(r.longitude), {}};
        }
    }
    t.own = own;
    // Every entry is written, so that no value of an earlier own station stays behind.
    for (CountryEntry& e : t.entries) {
        e.bearing = 0;
        e.distance = 0;
        // Skipped entries keep 0: no own position, the own country, or an entry at 0,0.
        if (!own.known || e.prefix == ownCountryPrefix || (e.latitude == 0 && e.longitude == 0)) continue;
        double km = 0, deg = 0;
        GreatCircle(e.longitude, e.latitude, own.longitude, own.latitude, km, deg);
        long bearing = std::lround(deg);
        e.bearing = static_cast<std::int16_t>(bearing >= 360 ? bearing - 360 : bearing);
        // Rounded to 10 km: 1234.6 km becomes 123 and then 1230.
        e.distance = static_cast<std::int16_t>(std::lround(km / 10) * 10);
    }
}

}  // namespace orvane
