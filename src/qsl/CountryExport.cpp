/*
 * Renders the country standings as fixed-width CR LF text for five export kinds, each with its own
 * file name. CountryExportText picks a builder: CountBlocks for the worked and confirmed count
 * tables, LackingBlocks for lists of entities not worked or not confirmed, and SummaryText for
 * per-band totals from SummaryOf. The builders walk the classes in kClassNames order and, within a
 * block, the rows in the order given.
 */
#include "qsl/CountryExport.h"

#include <algorithm>
#include <cstdio>

#include "base/Bands.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

constexpr const char* kEol = "\r\n";
// The full band range of the statistics, used by the "in any band" tests that decide which rows
// appear.
constexpr int kAllFirst = 0, kAllLast = kStatBands - 1;

// Pads on the left to width and never cuts. Right(42, 5) gives "   42", while a longer text comes
// back whole and widens its column.
std::string Right(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}
std::string Right(int n, int width) { return Right(std::to_string(n), width); }

const StatCell& Cell(const EntityStanding& r, int band, int cls) {
    return r.cells[static_cast<std::size_t>(band)][static_cast<std::size_t>(cls)];
}

std::string CountBlocks(const std::vector<EntityStanding>& rows, bool confirmed, bool allMode, ConfirmRule rule) {
    std::string out;
    for (int c = 0; c < kStatClasses; ++c) {
        out += PadOrCut(kClassNames[static_cast<std::size_t>(c)], 7);
        for (int b = 0; b < kStatBands; ++b) out += Right(std::string(TrimmedBandLabel(b)), 5) + " ";
        out += kEol;
        out += kEol;
        for (const EntityStanding& r : rows) {
            // A worked table lists every row in allMode, otherwise only rows worked on some band
            // in that class. A confirmed table lists rows confirmed under rule on some band,
            // whatever allMode says.
            const bool listed = confirmed ? r.confirmedIn(kAllFirst, kAllLast, rule, c)
                                          : allMode || r.workedIn(kAllFirst, kAllLast, c);
            if (!listed) continue;
            out += PadOrCut(r.prefix, 7);
            for (int b = 0; b < kStatBands; ++b)
                out += Right(confirmed ? ConfirmedCount(Cell(r, b, c), rule) : Cell(r, b, c).worked, 5) + " ";
            out += kEol;
        }
        out += kEol;
        out += kEol;
    }
    return out;
}

std::string LackingBlocks(const std::vector<EntityStanding>& rows, bool missing, ConfirmRule rule) {
    auto lacks = [&](const EntityStanding& r, int cls) {
        return missing ? !r.workedIn(kAllFirst, kAllLast, cls) : !r.confirmedIn(kAllFirst, kAllLast, rule, cls);
    };
    std::string out;
    // c starts at -1 so a MIXED block comes before the per-class blocks, and -1 is passed as the
    // class to workedIn and confirmedIn for it.
    for (int c = -1; c < kStatClasses; ++c) {
        out += c < 0 ? std::string("MIXED") : PadOrCut(kClassNames[static_cast<std::size_t>(c)], 7);
        out += kEol;
        out += std::string("--------") + kEol;
        for (const EntityStanding& r : rows)
            if (lacks(r, c)) out += PadOrCut(r.prefix, 7) + kEol;
        out += kEol;
        out += kEol;
    }
    return out;
}

std::string SummaryLine(const std::string& label, const StandingsSummary::Figures& w,
                        const StandingsSummary::Figures& q) {
    // The layout is a 6-wide label, then a 6-wide figure per class and the total for worked, one
    // space, and the same for confirmed. This lines up with the heading in SummaryText.
    std::string line = Right(label, 6);
    for (int n : w.perClass) line += Right(n, 6);
    line += Right(w.any, 6) + " ";
    for (int n : q.perClass) line += Right(n, 6);
    line += Right(q.any, 6);
    return line + kEol;
}

std::string SummaryText(const std::vector<EntityStanding>& rows, AwardRange range, ConfirmRule rule) {
    const StandingsSummary s = SummaryOf(rows, range, rule);
    std::string out = std::string("                Worked                     QSL") + kEol;
    std::string heading = "   MHz";
    for (int side = 0; side < 2; ++side) {
        for (const char* name : kClassNames) heading += Right(name, 6);
        // The space after the first Total matches the space SummaryLine puts between the worked
        // and QSL figures.
        heading += side == 0 ? " Total " : " Total";
    }
    out += heading + kEol;
    out += std::string(57, '-') + kEol;
    for (int b = FirstBand(range); b <= LastBand(range); ++b)
        out += SummaryLine(std::string(TrimmedBandLabel(b)), s.workedPerBand[static_cast<std::size_t>(b)],
                           s.confirmedPerBand[static_cast<std::size_t>(b)]);
    // The Sum and Total rows come from separate figures of SummaryOf and follow the per-band rows
    // of the range.
    out += SummaryLine("   Sum", s.workedSum, s.confirmedSum);
    out += SummaryLine(" Total", s.workedTotal, s.confirmedTotal);
    return out;
}

}  // namespace

std::string CountryExportFileName(CountryExportKind kind) {
    switch (kind) {
        case CountryExportKind::Worked: return "CntWrkd.TXT";
        case CountryExportKind::Confirmed: return "CntCfmd.TXT";
        case CountryExportKind::Unconfirmed: return "CntUcfmd.TXT";
        case CountryExportKind::Missing: return "CntMissg.TXT";
        case CountryExportKind::Summary: return "CntSum.TXT";
    }
    // Reached only by a value outside the enumeration, and it gives an empty name.
    return {};
}

int ConfirmedCount(const StatCell& cell, ConfirmRule rule) {
    // A cell that does not count as confirmed under rule gives 0, even when it holds card or lotw
    // confirmations.
    if (!CountsConfirmed(cell, rule)) return 0;
    switch (rule) {
        // When either confirmation counts, the larger of the two counts is taken: card 2 and lotw
        // 3 give 3.
        case ConfirmRule::CardsOrLotw: return std::max(cell.card, cell.lotw);
        case ConfirmRule::Cards:
        case ConfirmRule::OnlyCards: return cell.card;
        case ConfirmRule::Lotw:
        case ConfirmRule::OnlyLotw: return cell.lotw;
    }
    return 0;
}

std::string CountryExportText(CountryExportKind kind, const std::vector<EntityStanding>& rows, bool allMode,
                              AwardRange range, ConfirmRule rule) {
    switch (kind) {
        case CountryExportKind::Worked: return CountBlocks(rows, false, allMode, rule);
        case CountryExportKind::Confirmed: return CountBlocks(rows, true, allMode, rule);
        case CountryExportKind::Unconfirmed: return LackingBlocks(rows, false, rule);
        case CountryExportKind::Missing: return LackingBlocks(rows, true, rule);
        case CountryExportKind::Summary: return SummaryText(rows, range, rule);
    }
    return {};
}

}  // namespace orvane
