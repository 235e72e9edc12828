/*
 * Computes the figures of the QSO Statistics window from the worked index and the entity
 * statistics, without reading log files. WalkCalls groups consecutive index entries with the same
 * call key and reports each group's QSO count and number of distinct bands. CountIndex uses this
 * to fill the band and class table and the times-worked and bands-worked histograms.
 * CountContinents sums entity worked counters per continent. TimesRow and BandsRow fold the
 * histograms into table columns, StationsWorked reuses the walk to list the QSOs behind one cell,
 * and QsoStatisticsText renders everything as text.
 */
#include "scan/QsoStatistics.h"

#include <algorithm>
#include <bitset>
#include <functional>

#include "awards/WorkedStatistics.h"
#include "base/Bands.h"
#include "country/CountryTables.h"

namespace orvane {

namespace {

// Caps for StationsWorked: at most 50 entries per call and 1000 in all.
constexpr std::size_t kCallsPerDetail = 50;
constexpr std::size_t kDetailLines = 1000;

// Key order: one call is the run of entries with the same key; done(count, bands, first, last) is
// called for each run, the last one included.
template <class Done, class Each>
void WalkCalls(const WorkedIndex& index, Done&& done, Each&& each) {
    CallKey key{};
    bool open = false;
    int count = 0;
    std::bitset<kBandCount> bands;
    index.ForEachWorked([&](const WorkedEntry& e) {
        // A run starts at the first entry or on a change of key, and the finished run is reported
        // before the counters reset. Keys A, A, B give done(2, …) when B arrives and done(1, …)
        // after the walk.
        if (!open || e.callKey != key) {
            if (open) done(count, static_cast<int>(bands.count()));
            key = e.callKey;
            open = true;
            count = 0;
            bands.reset();
        }
        ++count;
        // The bitset counts each band once: two QSOs on 20 m and one on 40 m give count 3 and 2
        // bands.
        bands.set(static_cast<std::size_t>(ValidBandIndex(e.band())));
        each(e);
        return true;
    });
    if (open) done(count, static_cast<int>(bands.count()));
}

}  // namespace

// Every field is reset first, so the result never mixes with an earlier run. qsos counts every
// entry, but bandClass counts only entries of the chosen entity, or all entries when entity is 0.
// Counts above 50 go to index 50; band counts are clamped to kBandCount.
void CountIndex(const WorkedIndex& index, int entity, QsoStatistics& out) {
    out.bandClass = {};
    out.timesWorked = {};
    out.bandsWorked = {};
    out.calls = 0;
    out.qsos = 0;
    WalkCalls(
        index,
        [&](int count, int bands) {
            ++out.timesWorked[static_cast<std::size_t>(std::min(count, kMaxTimesCounted))];
            ++out.bandsWorked[static_cast<std::size_t>(std::min(bands, kBandCount))];
            ++out.calls;
        },
        [&](const WorkedEntry& e) {
            ++out.qsos;
            if (entity == 0 || e.country == entity)
                ++out.bandClass[static_cast<std::size_t>(ThreeWayClass(e.rstClass()))]
                               [static_cast<std::size_t>(ValidBandIndex(e.band()))];
        });
}

void CountContinents(const WorkedStatistics& statistics, const CountryTables& tables, QsoStatistics& out) {
    out.bandContinent = {};
    // Only entity numbers present in both tables are summed, and entities whose continent is
    // outside 1..6 are skipped. Each continent total adds the worked counters over all bands and
    // all statistic classes.
    const int n = std::min(tables.entryCount(), statistics.entityCount());
    for (int e = 1; e <= n; ++e) {
        const int continent = tables.entry(e).continent;
        if (continent < 1 || continent > 6) continue;
        for (int b = 0; b < kBandCount; ++b)
            for (int c = 0; c < kStatClasses; ++c)
                out.bandContinent[static_cast<std::size_t>(continent)][static_cast<std::size_t>(b)] +=
                    statistics.cell(e, b, c).worked;
    }
}

// Integer division truncates: 2 of 3 gives "66 %". A whole of zero or less gives "--".
std::string SharePercent(long part, long whole) {
    if (whole <= 0) return "--";
    return std::to_string(part * 100 / whole) + " %";
}

// Sums cards and worked counters over the bands of the span and every statistic class, so the
// share is per QSO count, not per band.
std::string EntityCardShare(const WorkedStatistics& statistics, int entity, BandSpan span) {
    long cards = 0, worked = 0;
    for (int b = span.first; b <= span.last; ++b)
        for (int c = 0; c < kStatClasses; ++c) {
            const StatCell cell = statistics.cell(entity, b, c);
            cards += cell.card;
            worked += cell.worked;
        }
    return SharePercent(cards, worked);
}

// Calls worked 1 to 20 times go to columns 0 to 19. Everything from 21 to 50 lands in column 20
// (">=21"), and the last cell totals all calls. A call with 30 QSOs adds 1 to column 20 and 1 to
// the total.
CallTableRow TimesRow(const QsoStatistics& s) {
    CallTableRow row;
    for (int x = 1; x <= kMaxTimesCounted; ++x) {
        const long v = s.timesWorked[static_cast<std::size_t>(x)];
        row.cells[static_cast<std::size_t>(std::min(x, kCallTableColumns + 1) - 1)] += v;
        row.cells[kCallTableColumns + 1] += v;
    }
    return row;
}

// Band counts 1..kBandCount fill the first columns directly, and the last cell totals them; calls
// with no band are not counted.
CallTableRow BandsRow(const QsoStatistics& s) {
    CallTableRow row;
    for (int x = 1; x <= kBandCount; ++x) {
        row.cells[static_cast<std::size_t>(x - 1)] = s.bandsWorked[static_cast<std::size_t>(x)];
        row.cells[kCallTableColumns + 1] += s.bandsWorked[static_cast<std::size_t>(x)];
    }
    return row;
}

// The current call's entries are buffered in call. When its run ends, they are copied if the call
// matches, at most 50 of them, and the buffer is cleared. Because the 1000 cap is checked per
// entry, the last copied call can be cut short.
std::vector<WorkedEntry> StationsWorked(const WorkedIndex& index, CallTableKind kind, int x, bool atLeast) {
    std::vector<WorkedEntry> out, call;
    auto matches = [&](int count, int bands) {
        const int v = kind == CallTableKind::Times ? count : bands;
        return atLeast ? v >= x : v == x;
    };
    WalkCalls(
        index,
        [&](int count, int bands) {
            if (matches(count, bands))
                for (std::size_t i = 0; i < call.size() && i < kCallsPerDetail && out.size() < kDetailLines; ++i)
                    out.push_back(call[i]);
            call.clear();
        },
        [&](const WorkedEntry& e) { call.push_back(e); });
    return out;
}

std::string StationsWorkedTitle(CallTableKind kind, int x) {
    return kind == CallTableKind::Times ? "Stations worked " + std::to_string(x) + "-fold"
                                        : "Stations worked on " + std::to_string(x) + " bands";
}

// Band columns are seven wide and labels are padded to six. line returns its row total, so the
// mode table can print a grand total of the three class rows in eight columns. Continent 0 is
// never printed. Each call-table row holds 22 cells of six: columns 1..20, ">=21" and the total.
std::string QsoStatisticsText(const QsoStatistics& s, BandSpan span, const std::string& sentShare,
                              const std::string& receivedShare) {
    std::string out;
    auto heading = [&](std::string_view title) {
        out += std::string(title) + "\n" + std::string(6, ' ');
        for (int b = span.first; b <= span.last; ++b) out += PadLeft(TrimmedBandLabel(b), 7);
        out += PadLeft(" Total", 7) + "\n";
    };
    auto line = [&](std::string_view label, const std::array<long, kBandCount>& v) {
        long total = 0;
        out += std::string(label) + std::string(6 - std::min<std::size_t>(label.size(), 6), ' ');
        for (int b = span.first; b <= span.last; ++b) {
            out += PadLeft(v[static_cast<std::size_t>(b)], 7);
            total += v[static_cast<std::size_t>(b)];
        }
        out += PadLeft(total, 7) + "\n";
        return total;
    };
    heading("QSOs per band and mode with country");
    long grand = 0;
    // The grand total covers only the bands of the span, since each row total does.
    for (int c = 0; c < 3; ++c) grand += line(kAwardClassNames[static_cast<std::size_t>(c)], s.bandClass[static_cast<std::size_t>(c)]);
    out += PadLeft(grand, 8) + "\n\n";
    heading("QSOs per band and continent");
    static constexpr std::array<std::string_view, 7> kContinents{"", "EU", "AS", "AF", "NA", "SA", "OC"};
    for (int k = 1; k <= 6; ++k) line(kContinents[static_cast<std::size_t>(k)], s.bandContinent[static_cast<std::size_t>(k)]);
    out += "\nMultiple QSOs and bands\n" + std::string(15, ' ');
    for (int x = 1; x <= kCallTableColumns; ++x) out += PadLeft(x, 6);
    out += PadLeft(">=21", 6) + "  Calls total\n";
    auto callRow = [&](std::string_view label, const CallTableRow& row) {
        out += std::string(label);
        for (long v : row.cells) out += PadLeft(v, 6);
        out += "\n";
    };
    callRow("wkd X times    ", TimesRow(s));
    callRow("wkd on X bands ", BandsRow(s));
    out += "\nQSL sent: " + sentShare + "\nQSL received: " + receivedShare + "\n";
    return out;
}

}  // namespace orvane
