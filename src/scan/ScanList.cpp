/*
 * Builds the item scans (districts of a country, CQ and ITU zones, award counts, WAE countries)
 * and their displays. ScanList keeps items_ sorted by text, with places_ mapping each text to its
 * index. insert shifts every stored place at or after the new slot so the map stays in step, and
 * adopt rebuilds the map from an already sorted vector. RunItemScan reads each log file once,
 * derives up to two item texts per QSO with ItemsInto and passes them to a ScanTally, whose
 * finished list it returns. BuildScanList turns a list into the award table, and ScanExportText
 * turns it into a text export.
 */
#include "scan/ScanList.h"

#include <algorithm>
#include <cstdio>

#include "base/Modes.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "country/CountryTables.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "scan/ScanTally.h"

namespace orvane {

// Unlike has, find does not cut the text to kScanItemLength, so callers cut it first. The returned
// pointer refers into items_ and goes stale after the next insert, since vector insertion moves
// the elements behind the slot.
ScanItem* ScanList::find(std::string_view text) {
    auto it = places_.find(text);
    return it == places_.end() ? nullptr : &items_[it->second];
}

// A new item sorted in; the items behind it move one place on.
ScanItem& ScanList::insert(std::string_view text) {
    // The text must not be present yet; callers check with find first. The cost is linear: every
    // map entry is checked and the vector tail moves. Example: items "A", "C" and then inserting
    // "B" gives "B" place 1 and moves "C" from 1 to 2.
    auto at = std::lower_bound(items_.begin(), items_.end(), text,
                               [](const ScanItem& item, std::string_view t) { return item.text < t; });
    const auto place = static_cast<std::uint32_t>(at - items_.begin());
    for (auto& [key, p] : places_)
        if (p >= place) ++p;
    places_.emplace(std::string(text), place);
    ScanItem item;
    item.text = std::string(text);
    return *items_.insert(at, std::move(item));
}

// The vector must already be sorted by text, since insert's lower_bound relies on that order. For
// a duplicate text, emplace keeps the first index.
void ScanList::adopt(std::vector<ScanItem> sortedItems, bool overflowed) {
    items_ = std::move(sortedItems);
    overflow_ = overflowed;
    places_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i) places_.emplace(items_[i].text, i);
}

// Cuts the text as add does, so a long text finds the item its cut form was stored under.
bool ScanList::has(std::string_view text) const {
    return places_.find(text.substr(0, kScanItemLength)) != places_.end();
}

// A preset item starts with no counts. A text already present is ignored, and a full list only
// sets overflow.
void ScanList::preset(std::string_view text) {
    text = text.substr(0, kScanItemLength);
    if (find(text)) return;
    if (items_.size() >= kScanListCapacity) {
        overflow_ = true;
        return;
    }
    insert(text);
}

// The cell index is band * 3 + class. A cell at kScanCellLimit ignores further QSOs entirely:
// count, card and reference all stay unchanged.
void ScanList::count(ScanItem& item, int band, int cls, bool card, ScanRef ref) {
    ScanCell& c = item.cells[static_cast<std::size_t>(ValidBandIndex(band) * 3 + ThreeWayClass(cls))];
    if (c.count >= kScanCellLimit) return;
    ++c.count;
    if (card) ++c.cards;
    // Room for a few QSOs, then for all a cell keeps: no cell grows step by step.
    if (c.refs.empty()) c.refs.reserve(4);
    else if (c.refs.size() == c.refs.capacity()) c.refs.reserve(kScanCellLimit);
    c.refs.push_back(ref);  // also the first QSO of a new item: its list shows every counted QSO
}

// Texts that differ only beyond kScanItemLength share one item. When the list is full, a QSO for a
// new item is dropped and overflow is set.
void ScanList::add(std::string_view text, int band, int cls, bool card, ScanRef ref) {
    text = text.substr(0, kScanItemLength);
    ScanItem* item = find(text);
    if (!item) {
        if (items_.size() >= kScanListCapacity) {
            overflow_ = true;
            return;
        }
        item = &insert(text);
    }
    count(*item, band, cls, card, ref);
}

// Never creates an item: a QSO whose text was not added before is not counted.
void ScanList::addExisting(std::string_view text, int band, int cls, bool card, ScanRef ref) {
    if (ScanItem* item = find(text.substr(0, kScanItemLength))) count(*item, band, cls, card, ref);
}

std::string ScanCaption(const ScanRequest& r) {
    switch (r.kind) {
        case ScanKind::Districts: return "Scan result for districts of " + r.country;
        case ScanKind::CqZones: return "Scan result for CQ zones";
        case ScanKind::ItuZones: return "Scan result for ITU zones";
        case ScanKind::Award: return "Scan result for award " + r.award;
        case ScanKind::Wae: return "Scan result for WAE";
    }
    return {};
}

// The prefix goes before an item text, as in "CQ zone " followed by "05".
std::string ScanItemPrefix(const ScanRequest& r) {
    switch (r.kind) {
        case ScanKind::Districts: return "country " + r.country + " - district ";
        case ScanKind::CqZones: return "CQ zone ";
        case ScanKind::ItuZones: return "ITU zone ";
        case ScanKind::Award: return "award " + r.award + " = ";
        case ScanKind::Wae: return "WAE country ";
    }
    return {};
}

namespace {

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// "00" ... "99": the zone items, without a text made for every QSO.
const std::array<std::string, 100>& TwoDigitTexts() {
    // Built once, on the first call. The strings live for the rest of the program, so ItemsInto
    // can hand out views of them.
    static const std::array<std::string, 100> texts = [] {
        std::array<std::string, 100> t;
        for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = TwoDigits(i);
        return t;
    }();
    return texts;
}

// Only text is upper-cased; upper must already be in capitals. Texts of different lengths fail at
// once.
bool SameUpper(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (UpperChar(text[i]) != upper[i]) return false;
    return true;
}

// The items of a QSO as views into the record (or the zone texts); their number. upperAward:
// the chosen award name trimmed and in capitals.
int ItemsInto(const ScanRequest& r, std::string_view upperAward, const QsoRecord& q, std::array<std::string_view, 2>& out) {
    // Districts and the two zone kinds give at most one item, while Award and Wae give up to two,
    // which fits out. Views into the record are valid only while q is.
    int n = 0;
    switch (r.kind) {
        case ScanKind::Districts:
            // A QSO without a district is no district of the country.
            if (TrimBlanks(q.country.view()) == TrimBlanks(r.country)) {
                std::string_view d = TrimBlanks(q.district.view());
                if (!d.empty()) out[static_cast<std::size_t>(n++)] = d;
            }
            break;
        case ScanKind::CqZones:
            // Zones outside the world's 40 (a damaged byte) are no zone.
            if (q.cq >= 1 && q.cq <= 40) out[static_cast<std::size_t>(n++)] = TwoDigitTexts()[q.cq];
            break;
        case ScanKind::ItuZones:
            if (q.itu >= 1 && q.itu <= 90) out[static_cast<std::size_t>(n++)] = TwoDigitTexts()[q.itu];
            break;
        case ScanKind::Award: {
            // Empty counts are skipped. With no award chosen, any award's count is taken;
            // otherwise the trimmed award name must match the chosen one without regard to case.
            auto take = [&](const auto& award, const auto& count) {
                std::string_view c = TrimBlanks(count.view());
                if (c.empty()) return;
                if (upperAward.empty() || SameUpper(TrimBlanks(award.view()), upperAward)) out[static_cast<std::size_t>(n++)] = c;
            };
            take(q.award1, q.count1);
            take(q.award2, q.count2);
            break;
        }
        case ScanKind::Wae: {
            // The caller keeps only the preset items; the WAE country comes first.
            std::string_view wae = TrimBlanks(q.waeCountry.view());
            std::string_view country = TrimBlanks(q.country.view());
            if (!wae.empty()) out[static_cast<std::size_t>(n++)] = wae;
            // The country is left out when it equals the WAE country, so one QSO never counts the
            // same item twice.
            if (!country.empty() && country != wae) out[static_cast<std::size_t>(n++)] = country;
            break;
        }
    }
    return n;
}

}  // namespace

// The views are copied into strings, so the result outlives the record.
std::vector<std::string> ScanItemsOf(const ScanRequest& r, const QsoRecord& q) {
    std::array<std::string_view, 2> items;
    const int n = ItemsInto(r, UpperText(TrimBlanks(r.award)), q, items);
    return {items.begin(), items.begin() + n};
}

// Collects the prefixes of European DXCC entries (continent 1) and of WAE-only entries. Empty
// prefixes are skipped, and a linear search drops repeats, so the order is first appearance in the
// table.
std::vector<std::string> WaePresets(const CountryTables& tables) {
    std::vector<std::string> out;
    for (int e = 1; e <= tables.entryCount(); ++e) {
        const CountryEntry& c = tables.entry(e);
        const bool european = c.kind == EntryKind::Dxcc && c.continent == 1;
        if ((european || c.kind == EntryKind::WaeOnly) && !c.prefix.empty() &&
            std::find(out.begin(), out.end(), c.prefix) == out.end())
            out.push_back(c.prefix);
    }
    return out;
}

ScanList RunItemScan(FileSystem& fs, LogFiles& logs, Progress& progress, const ScanRequest& request, const CountryTables* tables) {
    // The WAE scan takes its preset items only.
    ScanTally tally(request.kind == ScanKind::Wae);
    // Zones are preset so each of the 40 CQ or 90 ITU zones shows even when unworked.
    if (request.kind == ScanKind::CqZones)
        for (int z = 1; z <= 40; ++z) tally.preset(TwoDigitTexts()[static_cast<std::size_t>(z)]);
    if (request.kind == ScanKind::ItuZones)
        for (int z = 1; z <= 90; ++z) tally.preset(TwoDigitTexts()[static_cast<std::size_t>(z)]);
    // With no country tables, the WAE scan gets no presets.
    if (request.kind == ScanKind::Wae && tables)
        for (const std::string& p : WaePresets(*tables)) tally.preset(p);

    ProgressShown shown(progress, std::string(scanmsg::kReading), std::string(scanmsg::kWait), false);
    // One read of the files; the tally counts the confirmed QSOs first, as a second pass over
    // the files would take them, in the same order.
    const std::string upperAward = UpperText(TrimBlanks(request.award));
    const int files = logs.table().count();
    for (int f = 1; f <= files; ++f) {
        const std::string name = logs.table().at(f).name;
        if (name.empty()) continue;  // a converted contest's emptied entry
        std::string error;
        logs.ForEachQso(f, ResolveNoCase(fs, logs.dataDirectory(), name), error, [&](const QsoRecord& q, int fileIndex, int recordIndex) {
            std::array<std::string_view, 2> items;
            int n = ItemsInto(request, upperAward, q, items);
            if (n == 0) return;
            // Exactly one item is counted for a WAE QSO. With WAE country X and country Y, X
            // counts when it is a preset item, otherwise Y.
            if (request.kind == ScanKind::Wae && n > 1) {
                // The WAE country when it is an item, else the country.
                if (!tally.isPreset(items[0])) items[0] = items[1];
                n = 1;
            }
            // Only the received-card flag counts as confirmed here.
            const bool card = q.qslFlags & qsl::kReceived;
            const ScanRef ref{static_cast<std::uint16_t>(fileIndex), recordIndex};
            const int cls = RstClass(q.mode);
            for (int i = 0; i < n; ++i) tally.add(items[static_cast<std::size_t>(i)], q.band, cls, card, ref);
        }, false);
        progress.StepProgress(f * 100 / std::max(files, 1));
    }
    return tally.finish();
}

// There is one figure line per band of the span and one row per item, with three thirds per band.
// A band line counts an item once per class worked, and its totals once per band. The "All" line
// counts an item once per class and once overall. Example: an item worked in CW on 20 m and 40 m,
// with a card only on 40 m, adds 1 to both bands' CW worked, 1 to 40 m CW confirmed, and 1 each to
// All CW worked and confirmed.
AwardList BuildScanList(const ScanList& list, BandSpan span) {
    AwardList out;
    for (int b = span.first; b <= span.last; ++b) out.groups.push_back({std::string(kBands[static_cast<std::size_t>(b)].label)});
    out.all.label = "  All";
    for (const ScanItem& item : list.items()) {
        AwardRow row;
        row.text = item.text;
        row.thirds.assign(static_cast<std::size_t>(span.count()) * 3, Third::Empty);
        std::array<bool, 3> classWorked{}, classCard{};
        bool anyWorked = false, anyCard = false;
        for (int b = span.first; b <= span.last; ++b) {
            AwardFigureLine& g = out.groups[static_cast<std::size_t>(b - span.first)];
            bool bandWorked = false, bandCard = false;
            for (int c = 0; c < 3; ++c) {
                const ScanCell& cell = item.cell(b, c);
                const std::size_t ci = static_cast<std::size_t>(c);
                if (cell.count > 0) {
                    ++g.worked[ci];
                    bandWorked = classWorked[ci] = anyWorked = true;
                    row.thirds[static_cast<std::size_t>(b - span.first) * 3 + ci] =
                        cell.cards > 0 ? Third::Confirmed : Third::Worked;
                }
                if (cell.cards > 0) {
                    ++g.confirmed[ci];
                    bandCard = classCard[ci] = anyCard = true;
                }
            }
            g.workedTotal += bandWorked;
            g.confirmedTotal += bandCard;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            out.all.worked[c] += classWorked[c];
            out.all.confirmed[c] += classCard[c];
        }
        out.all.workedTotal += anyWorked;
        out.all.confirmedTotal += anyCard;
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Six blocks, worked then confirmed for each of the three classes. They cover every band, not only
// a span, and use CRLF line ends, item texts 15 wide and counts 5 wide.
std::string ScanExportText(const ScanList& list) {
    std::string out;
    for (int kind = 0; kind < 2; ++kind)
        for (int c = 0; c < 3; ++c) {
            out += kind == 0 ? "Worked    " : "Confirmed ";
            out += kAwardClassNames[static_cast<std::size_t>(c)];
            for (int b = 0; b < kBandCount; ++b) out += PadLeft(TrimmedBandLabel(b), 5) + " ";
            out += "\r\n";
            for (const ScanItem& item : list.items()) {
                out += PadOrCut(item.text, 15);
                for (int b = 0; b < kBandCount; ++b) {
                    const ScanCell& cell = item.cell(b, c);
                    out += PadLeft(kind == 0 ? cell.count : cell.cards, 5) + " ";
                }
                out += "\r\n";
            }
            out += "\r\n\r\n";
        }
    return out;
}

}  // namespace orvane
