/*
 * Works out, from the per-entity worked statistics, which DXCC entities are worked or confirmed in
 * each band and mode class, and adds them up for the window and the totals. EntityStandings copies
 * each listed entity's cells for every band into a row. SummaryOf and TotalsOf then only read
 * those rows. Band ranges come from FirstBand and LastBand, and confirmation always goes through
 * CountsConfirmed, so one rule decides a cell everywhere.
 */
#include "qsl/DxccStandings.h"

#include "country/CountryTables.h"

namespace orvane {

// A cell with both a card and a LoTW confirmation counts for CardsOrLotw, Cards and Lotw, but for
// neither of the two "Only" rules.
bool CountsConfirmed(const StatCell& c, ConfirmRule rule) {
    switch (rule) {
        case ConfirmRule::CardsOrLotw: return c.card > 0 || c.lotw > 0;
        case ConfirmRule::Cards: return c.card > 0;
        case ConfirmRule::Lotw: return c.lotw > 0;
        case ConfirmRule::OnlyCards: return c.card > 0 && c.lotw == 0;
        case ConfirmRule::OnlyLotw: return c.card == 0 && c.lotw > 0;
    }
    // Reached only for an enum value outside the five cases; such a cell counts as unconfirmed.
    return false;
}

// HF is bands 0 to 8 (nine bands). Every other range starts at band 9.
int FirstBand(AwardRange range) { return range == AwardRange::Hf ? 0 : 9; }
// The VHF range runs to the last statistics band, so the two ranges together cover every band
// exactly once.
int LastBand(AwardRange range) { return range == AwardRange::Hf ? 8 : kStatBands - 1; }

// A negative cls means any class. The loops stop at the first worked cell found, and an empty
// range (first > last) gives false.
bool EntityStanding::workedIn(int first, int last, int cls) const {
    for (int b = first; b <= last; ++b)
        for (int c = 0; c < kStatClasses; ++c)
            if ((cls < 0 || c == cls) && cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)].worked > 0)
                return true;
    return false;
}

// Same scan as workedIn, but each cell is judged by CountsConfirmed under the given rule.
bool EntityStanding::confirmedIn(int first, int last, ConfirmRule rule, int cls) const {
    for (int b = first; b <= last; ++b)
        for (int c = 0; c < kStatClasses; ++c)
            if ((cls < 0 || c == cls) &&
                CountsConfirmed(cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)], rule))
                return true;
    return false;
}

// Entries are numbered from 1. previous tracks the entry just before, whatever its kind, so an
// entry is dropped when it shares the prefix of its direct predecessor even if that predecessor
// was not a DXCC entry.
std::vector<EntityStanding> EntityStandings(const WorkedStatistics& stats, const CountryTables& tables, AwardRange range,
                                            bool onlyWorked) {
    std::vector<EntityStanding> rows;
    const std::string* previous = nullptr;
    for (int e = 1; e <= tables.entryCount(); ++e) {
        const CountryEntry& entry = tables.entry(e);
        const bool sameAsBefore = previous && *previous == entry.prefix;
        // Set before the kind check so that the comparison above always uses the immediately
        // preceding entry.
        previous = &entry.prefix;
        if (entry.kind != EntryKind::Dxcc || sameAsBefore) continue;
        EntityStanding row;
        row.entry = e;
        row.prefix = entry.prefix;
        row.name = entry.name;
        // All bands are copied, not only the range, so later calls can use any range on the same
        // rows.
        for (int b = 0; b < kStatBands; ++b)
            for (int c = 0; c < kStatClasses; ++c)
                row.cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = stats.cell(e, b, c);
        // The filter uses any class within the range; without onlyWorked every DXCC entity is
        // listed.
        if (onlyWorked && !row.workedIn(FirstBand(range), LastBand(range))) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

// An entity counts once per band and class in which a cell is worked. Example: worked in CW on
// bands 4 and 5 gives 1 in each band's CW, a CW Sum of 2 and a CW Total of 1.
StandingsSummary SummaryOf(const std::vector<EntityStanding>& rows, AwardRange range, ConfirmRule rule) {
    StandingsSummary s;
    const int first = FirstBand(range), last = LastBand(range);
    for (const EntityStanding& r : rows) {
        for (int b = first; b <= last; ++b) {
            bool anyWorked = false, anyConfirmed = false;
            for (int c = 0; c < kStatClasses; ++c) {
                const StatCell& cell = r.cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
                if (cell.worked > 0) {
                    ++s.workedPerBand[static_cast<std::size_t>(b)].perClass[static_cast<std::size_t>(c)];
                    anyWorked = true;
                }
                if (CountsConfirmed(cell, rule)) {
                    ++s.confirmedPerBand[static_cast<std::size_t>(b)].perClass[static_cast<std::size_t>(c)];
                    anyConfirmed = true;
                }
            }
            if (anyWorked) ++s.workedPerBand[static_cast<std::size_t>(b)].any;
            if (anyConfirmed) ++s.confirmedPerBand[static_cast<std::size_t>(b)].any;
        }
        // The totals count distinct entities, so here each row adds at most 1 per class and 1 to
        // any.
        for (int c = 0; c < kStatClasses; ++c) {
            if (r.workedIn(first, last, c)) ++s.workedTotal.perClass[static_cast<std::size_t>(c)];
            if (r.confirmedIn(first, last, rule, c)) ++s.confirmedTotal.perClass[static_cast<std::size_t>(c)];
        }
        if (r.workedIn(first, last)) ++s.workedTotal.any;
        if (r.confirmedIn(first, last, rule)) ++s.confirmedTotal.any;
    }
    // The sums add the per-band counts over the range only; bands outside it stay 0 in the
    // per-band arrays.
    for (int b = first; b <= last; ++b) {
        for (int c = 0; c < kStatClasses; ++c) {
            s.workedSum.perClass[static_cast<std::size_t>(c)] +=
                s.workedPerBand[static_cast<std::size_t>(b)].perClass[static_cast<std::size_t>(c)];
            s.confirmedSum.perClass[static_cast<std::size_t>(c)] +=
                s.confirmedPerBand[static_cast<std::size_t>(b)].perClass[static_cast<std::size_t>(c)];
        }
        s.workedSum.any += s.workedPerBand[static_cast<std::size_t>(b)].any;
        s.confirmedSum.any += s.confirmedPerBand[static_cast<std::size_t>(b)].any;
    }
    return s;
}

// Uses every band regardless of range, and the Cards and Lotw rules rather than the window's rule.
// An entity confirmed both ways therefore counts in card and in lotw.
EntityTotals TotalsOf(const std::vector<EntityStanding>& rows) {
    EntityTotals t;
    for (const EntityStanding& r : rows) {
        if (r.workedIn(0, kStatBands - 1)) ++t.worked;
        if (r.confirmedIn(0, kStatBands - 1, ConfirmRule::Cards)) ++t.card;
        if (r.confirmedIn(0, kStatBands - 1, ConfirmRule::Lotw)) ++t.lotw;
    }
    return t;
}

}  // namespace orvane
