/*
 * Builds the DXCC application list. For every DXCC entity of the country table, the card-confirmed
 * slots from the statistics are planned into the slots the chosen awards need. The entity's index
 * entries are then read back for card-confirmed QSOs in those slots, and a greedy choice groups
 * them into as few calls, and so cards, as possible. Each chosen QSO yields a sort line and a file
 * line, and a map keyed by the sort line orders the output and keeps each sort line once.
 * Band-award counters run across entities in table order, so the per-band limit is used up by the
 * entities met first.
 */
#include "scan/DxccApplication.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "awards/AwardMatrix.h"
#include "awards/WorkedStatistics.h"
#include "base/Bands.h"
#include "base/Modes.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "country/CountryTables.h"
#include "log/LogFiles.h"
#include "platform/TextFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Only the first kDxccBands bands are checked, although DxccSlots has kBandCount rows.
bool AnyNeeded(const DxccSlots& s, int cls) {
    for (int b = 0; b < kDxccBands; ++b)
        if (s[static_cast<std::size_t>(b)][static_cast<std::size_t>(cls)]) return true;
    return false;
}

bool AnyNeeded(const DxccSlots& s) {
    for (int c = 0; c < 3; ++c)
        if (AnyNeeded(s, c)) return true;
    return false;
}

// A trailing 'M' is dropped from the band name and the rest right-aligned in three columns.
std::string BandWord(int band) {
    std::string name(BandName(band));
    if (!name.empty() && name.back() == 'M') name.pop_back();
    return PadLeft(name, 3);
}

// Each field modulo 100; e.g. 5 March 2019 gives "05 03 19".
std::string DateWord(const QsoDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u %02u %02u", d.day % 100u, d.month % 100u, d.year % 100u);
    return buf;
}

}  // namespace

DxccSlots PlanDxccSlots(const DxccSlots& confirmed, const DxccChoice& choice, std::array<int, kDxccBands>& counters) {
    DxccSlots needed{};
    auto ok = [&](int b, int c) { return confirmed[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)]; };
    auto mark = [&](int b, int c) { needed[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = true; };
    // The band award, the chosen classes first.
    std::array<bool, kDxccBands> taken{};
    // Band award: each chosen band gets at most one slot. Pass 0 tries the chosen classes and pass
    // 1 the others, classes in order 0..2 and bands from the highest index down, so a band falls
    // back to any confirmed class when no chosen class is confirmed on it.
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < 3; ++c) {
            if (choice.classes.test(static_cast<std::size_t>(c)) != (pass == 0)) continue;
            for (int b = kDxccBands - 1; b >= 0; --b) {
                const std::size_t bi = static_cast<std::size_t>(b);
                if (!choice.bands.test(bi) || taken[bi]) continue;
                // The counters only grow, so once a band reaches the limit later entities get no
                // band-award slot there; e.g. with limit 2, the third entity confirmed on a band
                // does not get it.
                if (ok(b, c) && counters[bi] < choice.limit) {
                    if (!needed[bi][static_cast<std::size_t>(c)]) ++counters[bi];
                    mark(b, c);
                    taken[bi] = true;
                }
            }
        }
    // The class awards: the bands of the band set first, then the others.
    for (int c = 0; c < 3; ++c) {
        // A chosen class already covered by a band-award slot needs nothing more; otherwise one
        // confirmed slot of that class is taken, bands in the set first, each group from the
        // highest index down.
        if (!choice.classes.test(static_cast<std::size_t>(c)) || AnyNeeded(needed, c)) continue;
        bool done = false;
        for (int inSet = 1; inSet >= 0 && !done; --inSet)
            for (int b = kDxccBands - 1; b >= 0 && !done; --b)
                if (choice.bands.test(static_cast<std::size_t>(b)) == (inSet == 1) && ok(b, c)) {
                    mark(b, c);
                    done = true;
                }
    }
    // MIXED: one slot, 160 m only when nothing else is confirmed.
    if (choice.classes.test(3) && !AnyNeeded(needed)) {
        bool done = false;
        for (int c = 0; c < 3 && !done; ++c)
            for (int b = kDxccBands - 1; b >= 1 && !done; --b)
                if (ok(b, c)) {
                    mark(b, c);
                    done = true;
                }
        for (int c = 0; c < 3 && !done; ++c)
            if (ok(0, c)) {
                mark(0, c);
                done = true;
            }
    }
    return needed;
}

std::vector<DxccCard> ChooseDxccCards(const std::vector<DxccQso>& qsos, DxccSlots needed) {
    std::vector<DxccCard> cards;
    // Out-of-range band or class values never count as needed, so they cannot index the slot
    // arrays.
    auto isNeeded = [&](const DxccQso& q) {
        return q.band >= 0 && q.band < kBandCount && q.cls >= 0 && q.cls < 3 &&
               needed[static_cast<std::size_t>(q.band)][static_cast<std::size_t>(q.cls)];
    };
    // Each round clears at least one needed slot, since bestCount is at least 1 past the break, so
    // the loop ends.
    while (AnyNeeded(needed)) {
        std::string best, examined;
        DxccSlots bestSlots{}, slots{};
        int bestCount = 0, count = 0;
        bool open = false;
        auto close = [&] {
            if (!open) return;
            if (count > bestCount || (count == bestCount && count > 0 && examined.size() < best.size())) {
                best = examined;
                bestCount = count;
                bestSlots = slots;
            }
        };
        // Consecutive QSOs with the same call form one run whose count is the number of distinct
        // needed slots it covers; close() keeps the highest count, a tie going to the shorter
        // call, else to the run met first. E.g. needed 20 m and 40 m CW, QSOs A1 20 CW, A1 40 CW,
        // B2 20 CW: A1 covers both and gets one card.
        for (const DxccQso& q : qsos) {
            if (!isNeeded(q)) continue;
            auto& slot = slots[static_cast<std::size_t>(q.band)][static_cast<std::size_t>(q.cls)];
            if (!open || q.call != examined) {
                close();
                examined = q.call;
                open = true;
                count = 1;
                slots = {};
                slots[static_cast<std::size_t>(q.band)][static_cast<std::size_t>(q.cls)] = true;
                continue;
            }
            if (!slot) ++count;
            slot = true;
        }
        close();
        if (bestCount == 0) break;  // the needed slots left have no card QSO: they stay unwritten
        DxccCard card{best, {}};
        DxccSlots written{};
        // The first QSO of the best call for each of its best slots, taken from all its QSOs, so
        // each slot is on the card once.
        for (const DxccQso& q : qsos) {
            if (q.call != best || !isNeeded(q)) continue;
            auto& w = written[static_cast<std::size_t>(q.band)][static_cast<std::size_t>(q.cls)];
            if (!bestSlots[static_cast<std::size_t>(q.band)][static_cast<std::size_t>(q.cls)] || w) continue;
            w = true;
            card.qsos.push_back(q);
        }
        // The covered slots drop out of the next round.
        for (int b = 0; b < kBandCount; ++b)
            for (int c = 0; c < 3; ++c)
                if (bestSlots[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)])
                    needed[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = false;
        cards.push_back(std::move(card));
    }
    return cards;
}

std::string DxccModeWord(int cls) {
    static constexpr std::array<std::string_view, 3> kWords{"CW", "Phone", "RTTY"};
    // ThreeWayClass folds the class into 0..2 before indexing the three words.
    return PadOrCut(kWords[static_cast<std::size_t>(ThreeWayClass(cls))], 8);
}

std::string DxccSortLine(const DxccQso& q, bool single, int entity, std::string_view name) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", entity % 1000);
    const std::string call = PadOrCut(q.call, 17);
    // Single-QSO cards sort under "1" by band, mode and entity; multi-QSO cards sort under "2" by
    // call first, so a card's QSOs stay together after all single ones.
    if (single)
        return "1 " + BandWord(q.band) + " m  " + DxccModeWord(q.cls) + number + " " + call + DateWord(q.date) + " " +
               std::string(name);
    return "2 " + call + BandWord(q.band) + " m  " + DxccModeWord(q.cls) + number + " " + DateWord(q.date) + " " +
           std::string(name);
}

// The line that is written: call in 17 columns, date, band, mode word and entity name.
std::string DxccFileLine(const DxccQso& q, std::string_view name) {
    return PadOrCut(q.call, 17) + DateWord(q.date) + " " + "  " + BandWord(q.band) + " m  " + DxccModeWord(q.cls) + " " +
           " " + std::string(name);
}

namespace {

// The entities of the table: DXCC entries, each prefix once (a repeated prefix is skipped).
template <class Each>
void ForEachEntity(const CountryTables& tables, int counted, Each&& each) {
    // previous follows every entry, DXCC or not, so only a prefix equal to the entry just before
    // counts as repeated; entries past counted are not visited.
    std::string previous;
    for (int e = 1; e <= tables.entryCount() && e <= counted; ++e) {
        const CountryEntry& c = tables.entry(e);
        const bool repeated = e > 1 && c.prefix == previous;
        previous = c.prefix;
        if (c.kind != EntryKind::Dxcc || repeated) continue;
        each(e, c);
    }
}

DxccSlots CardSlots(const WorkedStatistics& statistics, int entity) {
    DxccSlots s{};
    for (int b = 0; b < kBandCount; ++b)
        for (int c = 0; c < 3; ++c) s[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = statistics.cell(entity, b, c).card > 0;
    return s;
}

}  // namespace

void CountDxccAvailable(const WorkedStatistics& statistics, const CountryTables& tables, DxccResult& r) {
    r.available = {};
    r.availableBands = {};
    // Each class counts once if any award band has a card in it, index 3 once if any class does,
    // and each band once if any class is confirmed on it.
    ForEachEntity(tables, statistics.entityCount(), [&](int e, const CountryEntry&) {
        const DxccSlots s = CardSlots(statistics, e);
        bool any = false;
        for (int c = 0; c < 3; ++c) {
            bool inClass = false;
            for (int b = 0; b < kDxccBands; ++b) inClass = inClass || s[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
            r.available[static_cast<std::size_t>(c)] += inClass;
            any = any || inClass;
        }
        r.available[3] += any;
        for (int b = 0; b < kDxccBands; ++b) {
            const auto& row = s[static_cast<std::size_t>(b)];
            r.availableBands[static_cast<std::size_t>(b)] += row[0] || row[1] || row[2];
        }
    });
}

void BuildDxccApplication(const WorkedStatistics& statistics, const CountryTables& tables, const WorkedIndex& index,
                          LogFiles& logs, const DxccChoice& choice, DxccResult& r) {
    CountDxccAvailable(statistics, tables, r);
    r.writtenClasses = {};
    r.writtenBands = {};
    r.records = r.cards = 0;
    r.text.clear();
    // Every entity's index entries at once, in key order (the lock is not held while reading).
    std::map<int, std::vector<WorkedEntry>> entries;
    // One walk groups the index entries by entity; entries without a country are left out.
    index.ForEachWorked([&](const WorkedEntry& e) {
        if (e.country != 0) entries[e.country].push_back(e);
        return true;
    });
    std::array<int, kDxccBands> counters{};
    std::map<std::string, std::string> lines;  // sort line -> file line, each sort line once
    ForEachEntity(tables, statistics.entityCount(), [&](int e, const CountryEntry& entity) {
        // counters live across the whole build, so the band limit applies in table order.
        const DxccSlots needed = PlanDxccSlots(CardSlots(statistics, e), choice, counters);
        if (!AnyNeeded(needed)) return;
        // Written counts follow the planned slots, before it is known whether a readable card QSO
        // exists for them; index 3 counts every entity with any slot.
        ++r.writtenClasses[3];
        for (int c = 0; c < 3; ++c) r.writtenClasses[static_cast<std::size_t>(c)] += AnyNeeded(needed, c);
        for (int b = 0; b < kDxccBands; ++b) {
            const auto& row = needed[static_cast<std::size_t>(b)];
            r.writtenBands[static_cast<std::size_t>(b)] += row[0] || row[1] || row[2];
        }
        std::vector<DxccQso> qsos;
        for (const WorkedEntry& w : entries[e]) {
            const int b = w.band(), c = ThreeWayClass(w.rstClass());
            // Only entries whose band and three-way class land in a needed slot are read, and only
            // QSOs flagged as received by card are kept.
            if (b >= kBandCount || !needed[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)]) continue;
            if (w.fileIndex < 1 || w.fileIndex > logs.table().count()) continue;
            const std::string& name = logs.table().at(w.fileIndex).name;
            QsoRecord q;
            bool present = false;
            if (name.empty() || !logs.ReadQsoQuiet(q, name, w.recordIndex, present) || !present) continue;
            if (!(q.qslFlags & qsl::kReceived)) continue;
            qsos.push_back({std::string(TrimBlanks(q.callSign.view())), b, c, q.date});
        }
        for (const DxccCard& card : ChooseDxccCards(qsos, needed)) {
            ++r.cards;
            for (const DxccQso& q : card.qsos) {
                ++r.records;
                // emplace keeps the first file line for a sort line, while records still counts
                // every chosen QSO.
                lines.emplace(DxccSortLine(q, card.qsos.size() == 1, e, entity.name), DxccFileLine(q, entity.name));
            }
        }
    });
    // The map's key order is the file order; each line ends in CR LF.
    for (const auto& [sort, line] : lines) r.text += line + "\r\n";
}

bool WriteDxccApplication(FileSystem& fs, Messages& messages, const std::string& path, const DxccResult& r) {
    // ReplaceFile gets path plus ".TMP" as its second path; any failure gives one error message
    // and false.
    if (!ReplaceFile(fs, path, path + ".TMP", r.text).ok()) {
        messages.error("File writing failed !");
        return false;
    }
    return true;
}

}  // namespace orvane
