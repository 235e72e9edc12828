/*
 * Maps a Cabrillo "CONTEST:" value or a typed name to a catalogue row, builds the own station from
 * the header and the first QSO, and scores each QSO line. ContestOfCabrilloName strips a trailing
 * mode word, then tries the catalogue's Cabrillo names and, after them, the alias table.
 * ScoreCabrillo builds the own station before the scorer, because the scorer receives it in its
 * context. It then feeds the scorer each line's record with the received call resolved and
 * zone-widened, and adds QTC points last.
 */
#include "contest/CabrilloScore.h"

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "contest/EntityZones.h"
#include "country/ResolveCall.h"

namespace orvane {

namespace {

// The mode words a Cabrillo contest name may end in.
bool IsModeWord(std::string_view w) {
    for (std::string_view m : {"CW", "SSB", "PH", "PHONE", "RTTY", "RY", "DIGI", "MIXED", "FM"})
        if (w == m) return true;
    return false;
}

// Names that sponsors and loggers write for contests whose catalogue name differs.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"DARC-WAEDC", "WAE"}, {"WAEDC", "WAE"}, {"WAE-DX", "WAE"}, {"CQ-WW", "CQ-WW-"}, {"CQ-160", "CQ-160-"},
    {"CQ-WPX", "CQ-WPX-"}, {"ARRL-DX", "ARRL-DX-"}, {"IARU", "IARU-HF"}};

}  // namespace

const ContestDescriptor* ContestOfCabrilloName(std::string_view name) {
    std::string n = UpperText(TrimBlanks(name));
    // Without a trailing mode word: "WAE CW", "CQ-WW-CW", "ARRL-DX-SSB".
    for (std::size_t cut = n.size(); cut > 0; --cut)
        if ((n[cut - 1] == ' ' || n[cut - 1] == '-') && IsModeWord(std::string_view(n).substr(cut))) {
            n = n.substr(0, cut - (n[cut - 1] == ' ' ? 1 : 0));
            break;
        }
    auto matches = [](std::string_view cabrillo, std::string_view n) {
        // A catalogue name ending in '-' also matches the same text without it, so "CQ-WW-" takes
        // both "CQ-WW-" and "CQ-WW". A row with an empty Cabrillo name never matches.
        return !cabrillo.empty() && (cabrillo == n || (cabrillo.back() == '-' && cabrillo.substr(0, cabrillo.size() - 1) == n));
    };
    for (const ContestDescriptor& d : ContestCatalogue())
        if (matches(d.cabrilloName, n)) return &d;
    std::string_view trimmed = n;
    // Aliases are keyed without a trailing hyphen, so "WAEDC-CW", cut to "WAEDC-", finds "WAE".
    // The alias target must equal a catalogue Cabrillo name exactly, including any trailing '-'.
    if (!trimmed.empty() && trimmed.back() == '-') trimmed.remove_suffix(1);
    for (const auto& [alias, cabrillo] : kAliases)
        if (alias == trimmed)
            for (const ContestDescriptor& d : ContestCatalogue())
                if (d.cabrilloName == cabrillo) return &d;
    return nullptr;
}

const ContestDescriptor* FindContestByName(std::string_view text) {
    const std::string t = UpperText(TrimBlanks(text));
    for (const ContestDescriptor& d : ContestCatalogue())
        if (UpperText(d.name) == t || (!d.isCheckLog() && UpperText(d.fileCode) == t)) return &d;
    return ContestOfCabrilloName(t);
}

namespace {

// The zone the station sends in the contests whose exchange is a zone: its own zone of a
// multi-zone country, kept when the entity has it.
void TakeSentZone(const CabrilloLog& log, const ContestDescriptor& contest, const CountryTables& tables,
                  CountryResult& own) {
    // The zone is taken only from the first QSO's sent exchange. An empty log leaves the resolved
    // zones as they are.
    if (log.qsos.empty()) return;
    const ContestCheck c = contest.check;
    const bool cq = c == ContestCheck::CodeWWDX || c == ContestCheck::CodeGACW || c == ContestCheck::CodeOKRY ||
                    c == ContestCheck::CodeJIDX;
    const bool itu = c == ContestCheck::CodeIARU || c == ContestCheck::CodeLZDX || c == ContestCheck::CodeYUL ||
                     c == ContestCheck::CodeYUU;
    if (!cq && !itu) return;
    std::string report, exchange;
    SplitExchange(log.qsos.front().sent, report, exchange);
    long zone = 0;
    for (char ch : exchange) {
        // Any non-digit stops the parse, and the zone > 90 test before each digit keeps the value
        // from growing. "14" gives 14; "123" gives 123, which no range below takes; an empty
        // exchange gives 0, which no range takes either.
        if (!IsAsciiDigit(ch) || zone > 90) return;
        zone = zone * 10 + (ch - '0');
    }
    // The test runs against a widened copy, so own keeps its zones unless the sent zone is
    // accepted. An entity with no zones accepts any zone in range, and an accepted zone replaces
    // all others.
    CountryResult entity = own;
    EntityZones(tables).widen(entity);
    const auto z = static_cast<std::size_t>(zone);
    if (cq && zone >= 1 && zone <= 40 && (entity.cqZones.none() || entity.cqZones.test(z))) {
        own.cqZones.reset();
        own.cqZones.set(z);
    }
    if (itu && zone >= 1 && zone <= 90 && (entity.ituZones.none() || entity.ituZones.test(z))) {
        own.ituZones.reset();
        own.ituZones.set(z);
    }
}

}  // namespace

OwnStation OwnStationOfCabrillo(const CabrilloLog& log, const ContestDescriptor& contest, const CountryTables& tables) {
    OwnStation own;
    own.call = UpperText(TrimBlanks(log.tag("CALLSIGN")));
    // Without "CALLSIGN:" the call falls back to the first QSO's own call. With neither, the call
    // stays empty.
    if (own.call.empty() && !log.qsos.empty()) own.call = log.qsos.front().sentCall;
    ResolveCall(tables, own.call, "", own.country, contest.countryList, nullptr);
    TakeSentZone(log, contest, tables, own.country);
    std::string locator = UpperText(TrimBlanks(log.tag("GRID-LOCATOR")));
    if (locator.empty()) locator = UpperText(TrimBlanks(log.tag("HQ-GRID-LOCATOR")));
    if (IsValidLocator(locator)) {
        own.locator = locator;
        own.positionKnown = LocatorToPosition(locator, own.longitude, own.latitude);
    }
    return own;
}

CabrilloScore ScoreCabrillo(const CabrilloLog& log, const ContestDescriptor& contest, const CountryTables& tables,
                            bool keepQsos) {
    CabrilloScore result;
    // The own station, zone included, must be complete here because it is handed to the scorer in
    // the context.
    CheckContext context{&contest, OwnStationOfCabrillo(log, contest, tables)};
    result.scorer = std::make_unique<ContestScorer>(std::move(context));
    if (keepQsos) result.qsos.reserve(log.qsos.size());
    const EntityZones zones(tables);
    CountryResult worked;
    for (const CabrilloQso& line : log.qsos) {
        QsoRecord record = CabrilloRecord(line);
        // worked is reused for every line. Each received call is resolved and widened before its
        // prefix goes into the record, so the scorer sees the country in both arguments.
        ResolveCall(tables, line.rcvdCall, "", worked, contest.countryList, nullptr);
        zones.widen(worked);
        record.country = worked.prefix;
        ScoredQso scored = result.scorer->add(record, worked);
        // Each kept entry points at its line inside log.qsos, so the log must outlive the result
        // and its QSO vector must not be resized or moved.
        if (keepQsos) result.qsos.push_back({&line, record, worked, std::move(scored)});
    }
    // QTC lines add points only for contests with QTC traffic; elsewhere qtcs stays 0.
    if (contest.hasQtc()) {
        result.qtcs = log.qtcLines;
        result.scorer->addQtcPoints(log.qtcLines);
    }
    return result;
}

}  // namespace orvane
