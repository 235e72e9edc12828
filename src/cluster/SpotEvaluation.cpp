/*
 * Spots that the band and mode filters refuse are dropped first; then a colour is picked in order:
 * own call, contest multiplier, watch list, IOTA, country. A strong colour skips the IOTA and
 * country steps and the worked-call suppression; an IOTA colour wins over the country colours and
 * their suppressions. Empty callbacks are skipped or give default answers.
 */
#include "cluster/SpotEvaluation.h"

#include <algorithm>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// A spot without a mode class counts as worked when any of the three classes was worked.
bool CallWorked(const SpotJudge& judge, const DxSpot& spot, const SpotBandMode& bm) {
    if (!judge.callWorked) return false;
    if (bm.modeClass >= 0) return judge.callWorked(TrimBlanks(spot.call), bm.band, bm.modeClass);
    for (int cls = 0; cls < 3; ++cls)
        if (judge.callWorked(TrimBlanks(spot.call), bm.band, cls)) return true;
    return false;
}

}  // namespace

std::optional<DisplayEntry> EvaluateSpot(const DxSpot& spot, const SpotFilters& filters, const SpotJudge& judge,
                                         const SpotOwnStation& own) {
    SpotBandMode bm = BandModeOfSpot(spot.frequencyHz, spot.comment);
    if (!PassesBandFilter(filters, bm.band) || !PassesModeFilter(filters, bm.modeClass)) return std::nullopt;

    DisplayEntry entry;
    // Calls are stored as cut from their columns; the own call is compared without blanks.
    std::string_view call = TrimBlanks(spot.call);
    std::string_view spotter = TrimBlanks(spot.spotter);
    if (!own.call.empty() && call == own.call) {
        entry.colour = spotcolour::kOwnCall;
        entry.country = static_cast<std::uint16_t>(own.entry);
        entry.prefix = own.prefix;
        return entry;
    }
    SpotCountry country = judge.resolve ? judge.resolve(call) : SpotCountry{};
    entry.country = static_cast<std::uint16_t>(country.entry);
    entry.prefix = country.prefix;
    // A spot by the own station is green as well and keeps the spotted call's country; it also
    // returns before every suppression.
    if (!own.call.empty() && spotter == own.call) {
        entry.colour = spotcolour::kOwnCall;
        return entry;
    }
    // Without a mode class, the contest and entity questions are asked for class 0.
    const int cls = bm.modeClass < 0 ? 0 : bm.modeClass;
    bool strong = false;  // yellow or salmon: not overruled, not suppressed by the country rules

    if (bm.insideBand() && !(filters.suppressBits & suppress::kContest) && judge.newMultiplier &&
        judge.newMultiplier(call, spot.frequencyHz, bm.band, cls)) {
        entry.colour = spotcolour::kNewMultiplier;
        strong = true;
    }
    std::optional<bool> worked;  // asked once, only when needed
    auto workedHere = [&] {
        if (!worked) worked = CallWorked(judge, spot, bm);
        return *worked;
    };
    if (!strong) {
        for (const WatchEntry& w : filters.watch) {
            std::string_view part = TrimBlanks(w.callPart);
            // The part is upper-cased and matched anywhere in the call, which is compared as
            // stored. The first match that is marked X or not yet worked wins.
            if (part.empty() || call.find(UpperText(part)) == std::string_view::npos) continue;
            if (w.alsoWorked || !workedHere()) {
                entry.colour = spotcolour::kWatched;
                strong = true;
                break;
            }
        }
    }
    bool iotaColour = false;
    if (!strong && !(filters.suppressBits & suppress::kIota)) {
        if (std::optional<IotaMatch> match = FindIotaInText(spot.comment)) {
            IotaStanding standing = judge.iota ? judge.iota(match->ref) : IotaStanding{};
            // A confirmed reference is marked only when that marking is not suppressed; otherwise
            // the country step may still colour the spot.
            if (standing.confirmed) {
                if (!(filters.suppressBits & suppress::kIotaConfirmed)) {
                    entry.colour = spotcolour::kWorkedIota;
                    iotaColour = true;
                }
            } else {
                entry.colour = standing.worked ? spotcolour::kWorkedIota : spotcolour::kNewIota;
                iotaColour = true;
            }
        }
    }
    if (bm.insideBand() && !strong) {
        // Status 5 is unknown. Statuses 0, 2 and 3 with a country entry ask the award counters;
        // other statuses leave the colour as it is.
        if (country.status == 5) {
            if (!iotaColour) entry.colour = spotcolour::kUnknownCountry;
        } else if ((country.status == 0 || country.status == 2 || country.status == 3) && country.entry > 0 &&
                   judge.entity) {
            EntityStanding e = judge.entity(country.entry, bm.band, cls);
            if (!iotaColour) {
                if (!e.workedAnywhere) entry.colour = spotcolour::kNewCountry;
                else if (e.workedHere == 0) entry.colour = spotcolour::kNewBandMode;
            }
            if (!e.confirmedAnywhere) entry.nameMark = NameMark::Blue;
            else if (e.confirmedHere) entry.nameMark = NameMark::Black;
            else if (e.workedHere > 0) entry.nameMark = NameMark::Magenta;
            // An IOTA colour keeps the spot in the list whatever the country's standing.
            if (!iotaColour) {
                if ((filters.suppressBits & suppress::kConfirmed) && e.confirmedHere) return std::nullopt;
                // A limit below 1 counts as 1. With 3, a country worked 3 times here is hidden and
                // one worked twice stays.
                if ((filters.suppressBits & suppress::kWorkedTimes) && e.workedHere >= std::max(1, filters.workedTimes))
                    return std::nullopt;
            }
        }
    }
    // The worked answer is asked at most once, reusing one from the watch list.
    if (!strong && (filters.suppressBits & suppress::kWorkedCalls) && workedHere()) return std::nullopt;
    // These spots are hidden even with a strong colour; a spotter or own station of unknown
    // continent keeps the spot.
    if ((filters.suppressBits & suppress::kOtherContinent) && own.continent >= 0 && judge.resolve) {
        SpotCountry origin = judge.resolve(spotter);
        if (origin.continent >= 0 && origin.continent != own.continent) return std::nullopt;
    }
    return entry;
}

}  // namespace orvane
