/*
 * Turns one call's country resolution into the Country panel's view, and supplies helpers for the
 * panel and its QSO lists. BuildCountryPanel starts from ClearedCountryPanel. It then fills in the
 * locator and IOTA colours from the worked statistics, and the place name from island or district
 * names the caller looked up beforehand with IslandName or DistrictName. For a clear resolution it
 * also fills the entity texts, the band x class matrix from CollectEntityMatrix and the entity
 * colour. EntityQsoLines walks the worked index and reads each matching QSO back from its log
 * file.
 */
#include "qso/CountryPanelModel.h"

#include <cstdio>

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "awards/IotaNames.h"
#include "log/IotaReference.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"
#include "log/LogFiles.h"
#include "qso/WorkedAlso.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Joins the zones that are set from 1 up to last with '/' between them, never testing bit 0 and
// never going past the set's own size. With zones 14 and 15 set this gives "14/15"; an empty set
// gives an empty text.
template <class Set>
std::string Zones(const Set& zones, int last) {
    std::string out;
    for (int z = 1; z <= last && z < static_cast<int>(zones.size()); ++z) {
        if (!zones.test(static_cast<std::size_t>(z))) continue;
        if (!out.empty()) out += '/';
        out += std::to_string(z);
    }
    return out;
}

// Only a non-empty stem of ASCII letters and digits passes, so a prefix with a slash, dot or blank
// never becomes part of a file name.
bool PlainFileStem(std::string_view prefix) {
    if (prefix.empty()) return false;
    for (char c : prefix)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The colour rule shared by the locator and IOTA cells: unworked keeps the panel background, and a
// confirmation outranks a plain QSO.
std::uint32_t WorkedColour(bool worked, bool confirmed) {
    if (!worked) return kPanelColour;
    return confirmed ? kConfirmedHere : kWorkedHere;
}

}  // namespace

// The prefix is looked up once. An empty prefix or an unknown entity (entry 0) returns the
// all-zero matrix, which the panel colour logic reads as never worked.
EntityMatrix CollectEntityMatrix(const WorkedStatistics& statistics, std::string_view prefix) {
    EntityMatrix m{};
    const int entry = prefix.empty() ? 0 : statistics.EntryOfCountry(prefix);
    if (entry == 0) return m;
    for (int b = 0; b < kStatBands; ++b)
        for (int c = 0; c < kPanelClasses; ++c) m[b][c] = statistics.cell(entry, b, c);
    return m;
}

// A card outranks LOTW for the colour. With card 1 and lotw 1 the cell is lime with the green
// third; card 0 and lotw 2 give LOTW green; worked with neither stays aqua. A cell with no QSO
// keeps the matrix background.
CellFill MatrixCellFill(const StatCell& cell) {
    CellFill fill;
    if (cell.worked <= 0) return fill;
    fill.colour = cell.card > 0 ? kConfirmedHere : cell.lotw > 0 ? kLotwGreen : kWorkedHere;
    fill.lotwThird = cell.card > 0 && cell.lotw > 0;
    return fill;
}

std::string ZoneText(const CqZoneSet& zones) { return Zones(zones, 40); }
std::string ZoneText(const ItuZoneSet& zones) { return Zones(zones, 90); }

// A distance of 0 stands for no position, so no direction is shown. The kilometres are
// right-aligned in seven places so the unit stays in one column.
std::string DirectionText(int bearing, int distance) {
    if (distance == 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d\xC2\xB0%7d km", bearing, distance);
    return buf;
}

// Codes 1 to 6 index the table; 0 and any other value give an empty view.
std::string_view ContinentText(int continent) {
    static constexpr std::string_view kNames[] = {"", "EU", "AS", "AF", "NA", "SA", "OC"};
    return continent >= 1 && continent <= 6 ? kNames[continent] : std::string_view();
}

// Clamps to 0..2 so the result can index the matrix classes and the class names. For example, -1
// gives 0 (CW) and 5 gives 2 (REST).
int PanelClass(int modeClass) { return modeClass < 0 ? 0 : modeClass > 2 ? 2 : modeClass; }

// A band outside the statistics bands keeps the current range. Otherwise bands from kRangeBands up
// are VHF: band 9 gives true, band 3 false.
bool RangeForBand(bool vhf, int band) {
    if (band < 0 || band >= kStatBands) return vhf;
    return band >= kRangeBands;
}

// Compares each listed file name in upper case with "<PREFIX>.LST"; when several names match, the
// last one listed is used. The file is then scanned line by line (CRLF allowed). The trimmed rest
// of the first line that starts with the trimmed district and a blank is returned. District "NY"
// matches "NY New York" but not "NYC Town" or a bare "NY". Any failure gives nullopt.
std::optional<std::string> DistrictName(FileSystem& fs, const std::string& dir, std::string_view prefix,
                                        std::string_view district) {
    const std::string key(TrimBlanks(district));
    if (key.empty() || dir.empty() || !PlainFileStem(prefix)) return std::nullopt;
    const std::string wanted = UpperText(prefix) + ".LST";
    std::string path;
    for (const std::string& entry : fs.list(dir))
        if (UpperText(entry) == wanted) path = JoinPath(dir, entry);
    if (path.empty()) return std::nullopt;
    IoResult<std::string> read = ReadWholeFile(fs, path);
    if (!read.ok()) return std::nullopt;
    const std::string& text = read.value;
    std::size_t pos = 0;
    // The <= lets a last line without a newline be checked; after it, pos passes the size and the
    // loop ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ')
            return std::string(TrimBlanks(line.substr(key.size() + 1)));
        pos = end + 1;
    }
    return std::nullopt;
}

// Only band and range are set, so every text is empty, every colour is the background and empty()
// is true.
CountryPanelView ClearedCountryPanel(bool vhf, int band) {
    CountryPanelView v;
    v.band = band;
    v.vhf = RangeForBand(vhf, band);
    return v;
}

CountryPanelView BuildCountryPanel(const CountryPanelInput& in, bool vhf, const CountryPanelSources& sources) {
    // Always from an empty panel: a call that leaves the entity open must not show the last one.
    CountryPanelView v = ClearedCountryPanel(vhf, in.band);
    v.modeClass = PanelClass(in.modeClass);
    const CountryResult& r = in.result;
    // A band outside 0..kStatBands-1 is looked up as kUnknownBand in the square, IOTA and matrix
    // cells.
    const int band = in.band >= 0 && in.band < kStatBands ? in.band : kUnknownBand;

    v.locator = in.locator;
    v.iota = in.iota;
    if (sources.statistics) {
        // Only the locator's first four characters count, and only when they form a counted
        // square; otherwise the locator colour stays the background.
        if (IsCountedSquare(std::string_view(in.locator).substr(0, 4))) {
            SquareCell s = sources.statistics->square(std::string_view(in.locator).substr(0, 4), band, v.modeClass);
            v.locatorColour = WorkedColour(s.worked > 0, s.confirmed > 0);
        }
        // An IOTA text that does not parse leaves the IOTA colour at the background.
        if (std::optional<IotaRef> ref = ParseIota(in.iota)) {
            IotaCell c = sources.statistics->iota(ref->continent, ref->number, band, v.modeClass);
            v.iotaColour = WorkedColour(c.worked > 0, c.confirmed > 0);
        }
    }
    // An island name outranks the district name. The district name is shown only for a resolved or
    // resolved-portable result.
    if (sources.islandName) v.placeName = *sources.islandName;
    else if (sources.districtName && (r.status == kResolved || r.status == kResolvedPortable))
        v.placeName = *sources.districtName;

    v.direction = DirectionText(r.bearing, r.distance);
    // The mark flags results the user must settle: several entries, maritime mobile or unknown.
    v.chooseMark = r.status == kChooseEntry || r.status == kMaritimeMobile || r.status == kUnknown;
    // Maritime mobile still fills the entity texts and matrix, although it also sets the choose
    // mark.
    if (r.status == kResolved || r.status == kResolvedPortable || r.status == kMaritimeMobile) {
        v.prefix = r.prefix;
        v.name = r.name;
        v.continent = std::string(ContinentText(r.continent));
        if (sources.statistics) v.matrix = CollectEntityMatrix(*sources.statistics, r.prefix);
        // With no QSO on any band or class the entity is kNeverWorked. With one on the current
        // band and class it is aqua, or lime when a card or LOTW confirms it. With QSOs only
        // elsewhere it is kWorkedElsewhere. Example: one carded QSO on band 3 CW, viewed on band 3
        // CW, gives lime; viewed on band 5 CW it gives kWorkedElsewhere.
        if (!r.prefix.empty()) {
            bool everWorked = false;
            for (const auto& bandCells : v.matrix)
                for (const StatCell& c : bandCells) everWorked = everWorked || c.worked > 0;
            const StatCell& here = v.matrix[band][v.modeClass];
            if (!everWorked) v.countryColour = kNeverWorked;
            else if (here.worked > 0) v.countryColour = here.card == 0 && here.lotw == 0 ? kWorkedHere : kConfirmedHere;
            else v.countryColour = kWorkedElsewhere;
        }
        v.cq = ZoneText(r.cqZones);
        v.itu = ZoneText(r.ituZones);
        v.entityLongitude = WholeHundredths(r.longitude);
    }
    // The map gets the entity's position once, at the end, or none at all.
    if (r.distance != 0 && (!v.prefix.empty() || r.status == kResolved)) {
        v.hasPosition = true;
        // Dividing the hundredths by 100 and truncating toward zero gives whole degrees: -7345
        // becomes -73.
        v.latitudeDegrees = static_cast<int>(r.latitude / 100);
        v.longitudeDegrees = static_cast<int>(r.longitude / 100);
    }
    return v;
}

// Returns nothing when there is no list, when the text is no reference, or when the list's name
// for the reference is empty; a found name is returned as a copy.
std::optional<std::string> IslandName(const IotaNames* names, std::string_view iota) {
    if (!names) return std::nullopt;
    const std::optional<IotaRef> ref = ParseIota(iota);
    if (!ref) return std::nullopt;
    const std::string& name = names->IotaName(*ref);
    if (name.empty()) return std::nullopt;
    return name;
}

// With no entity shown, the greeting uses the station's own longitude, turned into whole
// hundredths, and an empty prefix.
void PartnerGreeting(Greetings& greetings, const CountryPanelView& view, double ownLongitude, int utcHour) {
    if (view.empty()) Greeting(greetings, true, WholeHundredths(ownLongitude), "", utcHour);
    else Greeting(greetings, true, view.entityLongitude, view.prefix, utcHour);
}

std::string EntityQsosTitle(std::string_view prefix) { return "QSOs with country " + std::string(prefix); }

// The class is clamped before it indexes the padded names, so modeClass 7 prints "REST ".
std::string EntityBandModeQsosTitle(std::string_view prefix, int band, int modeClass) {
    static constexpr std::string_view kClassNames[] = {"CW   ", "FONE ", "REST "};
    return "QSOs with country  " + std::string(prefix) + "     Band: " + std::string(TrimmedBandLabel(band)) +
           " MHz        Mode: " + std::string(kClassNames[PanelClass(modeClass)]);
}

}  // namespace orvane

namespace orvane {

// Works in two passes. First the index is walked, keeping (file, record) pairs that pass the
// entity test and, for band >= 0, also match the band and clamped class; the callback returns
// false to stop the walk once limit pairs are held. Then each record is read back. Pairs whose
// file index is outside the table, whose read fails or whose record is absent are dropped, so
// lines and places stay aligned but may be fewer than the pairs.
std::vector<std::string> EntityQsoLines(const WorkedIndex& index, LogFiles& logs,
                                        const std::function<bool(int country)>& entity, int band, int modeClass,
                                        std::size_t limit, std::vector<std::pair<int, int>>* places) {
    std::vector<std::pair<int, int>> where;
    const int cls = PanelClass(modeClass);
    index.ForEachWorked([&](const WorkedEntry& e) {
        if (!entity(e.country)) return true;
        if (band >= 0 && (e.band() != band || PanelClass(e.rstClass()) != cls)) return true;
        where.emplace_back(e.fileIndex, e.recordIndex);
        return where.size() < limit;
    });
    std::vector<std::string> lines;
    const LogFileTable& table = logs.table();
    for (const auto& [file, record] : where) {
        if (file < 1 || file > table.count()) continue;
        const std::string name = table.at(file).name;
        QsoRecord rec;
        bool present = false;
        if (!logs.ReadQsoQuiet(rec, name, record, present) || !present) continue;
        lines.push_back(WorkedAlsoLine(rec, name));
        if (places) places->emplace_back(file, record);
    }
    return lines;
}

}  // namespace orvane
