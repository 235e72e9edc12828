/*
 * Runs orvane-cli's "stats" and "awards" commands on a log folder. Both open the station with its
 * country file, every yearly log and the IOTA names through OpenLoaded, then work from the
 * statistics, the worked index and item scans of the logs. stats prints the QSO statistics text
 * and the worked counts of entities, squares, IOTA, CQ and ITU zones; awards builds one export
 * text (locators, IOTA, a DXCC application or a scan list) and writes it to the proposed file in
 * the working directory, to a given file, or to standard output for "-". Bad arguments exit with
 * 2, a failed open or save with 1.
 */
#include "cli/AwardCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "awards/IotaList.h"
#include "awards/IotaNames.h"
#include "awards/LocatorList.h"
#include "base/TextHelpers.h"
#include "cli/CliStation.h"
#include "scan/DxccApplication.h"
#include "scan/QsoStatistics.h"
#include "scan/ScanList.h"

namespace orvane::cli {

namespace {

// The station of the folder with its country file and every yearly log in the index and the
// statistics, as the program has them after its start.
bool OpenLoaded(CliStation& cli, const std::string& dir) {
    // The steps run in order and stop at the first failure: folder, country file, logs.
    if (!cli.open(dir) || !cli.loadCountry() || !cli.loadLogs()) return false;
    cli.station.iotaNames = LoadIotaNames(cli.station.fs(), cli.station.workingDirectory);
    return true;
}

// An item counts as worked when any of its cells has a count above zero.
int WorkedItems(const ScanList& list) {
    int n = 0;
    for (const ScanItem& item : list.items()) {
        bool worked = false;
        for (const ScanCell& c : item.cells) worked = worked || c.count > 0;
        n += worked;
    }
    return n;
}

// Splits on commas, drops empty parts and upper-cases the rest; "cw,,phone" gives CW and PHONE.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(UpperText(part));
    return out;
}

bool ParseDxccChoice(const std::string& classes, const std::string& bands, int limit, DxccChoice& choice) {
    // Each name's position is its bit in the choice, so the order of these lists matters.
    static const std::vector<std::string> kClasses{"CW", "PHONE", "RTTY", "MIXED"};
    static const std::vector<std::string> kBandNames{"160", "80", "40", "30", "20", "17", "15", "12", "10", "6", "2"};
    for (const std::string& c : Split(classes)) {
        auto it = std::find(kClasses.begin(), kClasses.end(), c);
        if (it == kClasses.end()) {
            std::fprintf(stderr, "Error: Unknown award %s.\n", c.c_str());
            return false;
        }
        // PHONE, at index 1, sets bit 1 of the classes.
        choice.classes.set(static_cast<std::size_t>(it - kClasses.begin()));
    }
    for (std::string b : Split(bands)) {
        // A trailing M is dropped, so "20m", upper-cased to "20M", matches "20" and sets bit 4.
        if (!b.empty() && b.back() == 'M') b.pop_back();
        auto it = std::find(kBandNames.begin(), kBandNames.end(), b);
        if (it == kBandNames.end()) {
            std::fprintf(stderr, "Error: Unknown band %s.\n", b.c_str());
            return false;
        }
        choice.bands.set(static_cast<std::size_t>(it - kBandNames.begin()));
    }
    // A non-numeric --limit arrives from atoi as 0 and is refused here.
    if (limit < 1 || limit > kDxccDefaultLimit) {
        std::fputs("Error: --limit takes 1 to 335.\n", stderr);
        return false;
    }
    choice.limit = limit;
    return true;
}

}  // namespace

int StatsCommand(const std::vector<std::string>& args) {
    // Without a folder the command exits 2 with no message.
    if (args.empty()) return 2;
    bool vhf = false;
    std::string country;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--vhf") {
            vhf = true;
        } else if (args[i] == "--country" && i + 1 < args.size()) {
            country = UpperText(args[++i]);
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    CliStation cli;
    if (!OpenLoaded(cli, args[0])) return 1;
    Station& st = cli.station;
    const BandSpan span = SpanOf(vhf);
    int entity = 0;
    // An empty country or kAllCountries leaves entity 0, meaning all entities.
    if (!country.empty() && country != kAllCountries) {
        // EntryOfCountry gives 0 for a country it does not know.
        entity = st.statistics().EntryOfCountry(country);
        if (entity == 0) {
            std::fprintf(stderr, "Error: Unknown country %s.\n", country.c_str());
            return 2;
        }
    }
    QsoStatistics s;
    CountIndex(st.worked(), entity, s);
    CountContinents(st.statistics(), *st.countryData->tables(), s);
    // The number of entries in the worked index is the base of both percentages.
    const long all = static_cast<long>(st.worked().count());
    // With no entity the received share is over all QSOs; with one it is that entity's share over
    // the chosen band span.
    const std::string received = entity == 0 ? SharePercent(st.statistics().cardsReceived(), all)
                                             : EntityCardShare(st.statistics(), entity, span);
    std::fputs(QsoStatisticsText(s, span, SharePercent(st.statistics().qslSent(), all), received).c_str(), stdout);

    // The worked counts of the award windows, over all bands.
    int entities = 0;
    // Entities are numbered from 1; one counts once any band and class cell shows a worked QSO,
    // and the loops stop at the first.
    for (int e = 1; e <= st.statistics().entityCount(); ++e) {
        bool worked = false;
        for (int b = 0; b < kBandCount && !worked; ++b)
            for (int c = 0; c < kStatClasses && !worked; ++c) worked = st.statistics().cell(e, b, c).worked > 0;
        entities += worked;
    }
    // Squares are counted over every band, whatever --vhf says; the IOTA list follows the span.
    const AwardList squares = BuildLocatorList(SquareTable(st.statistics()), {0, kBandCount - 1});
    const AwardList islands = BuildIotaList(IotaTable(st.statistics()), span, st.iotaNames.get());
    // NullProgress keeps the two zone scans from showing any progress.
    NullProgress quiet;
    const auto tables = st.countryData->tables();
    const ScanList cq = RunItemScan(st.fs(), st.logs(), quiet, {ScanKind::CqZones}, tables.get());
    const ScanList itu = RunItemScan(st.fs(), st.logs(), quiet, {ScanKind::ItuZones}, tables.get());
    std::printf("\nQSOs: %ld\nCalls: %ld\nEntities worked: %d\nSquares worked: %d\nIOTA worked: %d\n"
                "CQ zones worked: %d\nITU zones worked: %d\n",
                s.qsos, s.calls, entities, squares.total(), islands.total(), WorkedItems(cq), WorkedItems(itu));
    return 0;
}

int AwardsCommand(const std::vector<std::string>& args) {
    // Needs the folder and the name of the list.
    if (args.size() < 2) return 2;
    const std::string what = args[1];
    std::size_t i = 2;
    ScanRequest request;
    if (what == "districts") {
        if (args.size() < 3) return 2;
        // Districts need a further argument, upper-cased, and options start after it.
        request = {ScanKind::Districts, UpperText(args[2]), ""};
        i = 3;
    } else if (what == "award") {
        request.kind = ScanKind::Award;
        // The award name is optional; an argument starting with "--" is taken as an option
        // instead.
        if (args.size() > 2 && args[2].rfind("--", 0) != 0) {
            request.award = UpperText(args[2]);
            i = 3;
        }
    } else if (what == "cq" || what == "itu" || what == "wae") {
        request.kind = what == "cq" ? ScanKind::CqZones : what == "itu" ? ScanKind::ItuZones : ScanKind::Wae;
    } else if (what != "locators" && what != "iota" && what != "dxcc") {
        std::fprintf(stderr, "Error: Unknown award list %s.\n", what.c_str());
        return 2;
    }
    bool vhf = false;
    // Classes default to MIXED; bands left empty set no band bit.
    std::string file, classes = "MIXED", bands;
    int limit = kDxccDefaultLimit;
    for (; i < args.size(); ++i) {
        if (args[i] == "--vhf") {
            vhf = true;
        } else if (args[i] == "--file" && i + 1 < args.size()) {
            file = args[++i];
        } else if (args[i] == "--classes" && i + 1 < args.size()) {
            classes = args[++i];
        } else if (args[i] == "--bands" && i + 1 < args.size()) {
            bands = args[++i];
        } else if (args[i] == "--limit" && i + 1 < args.size()) {
            limit = std::atoi(args[++i].c_str());
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    DxccChoice choice;
    // The DXCC options are checked before the folder is opened, so a wrong one exits 2 without
    // reading any log.
    if (what == "dxcc" && !ParseDxccChoice(classes, bands, limit, choice)) return 2;
    CliStation cli;
    if (!OpenLoaded(cli, args[0])) return 1;
    Station& st = cli.station;
    const BandSpan span = SpanOf(vhf);
    std::string text;
    std::string_view proposed;
    if (what == "locators") {
        text = LocatorExportText(SquareTable(st.statistics()));
        proposed = kLocatorExportFile;
    } else if (what == "iota") {
        text = IotaExportText(IotaTable(st.statistics()), span, st.iotaNames.get());
        proposed = kIotaExportFile;
    } else if (what == "dxcc") {
        DxccResult r;
        BuildDxccApplication(st.statistics(), *st.countryData->tables(), st.worked(), st.logs(), choice, r);
        text = r.text;
        proposed = kDxccRecordFile;
        std::fprintf(stderr, "%ld records, %ld cards\n", r.records, r.cards);
    } else {
        // The other lists come from an item scan that reports through the station's progress.
        const ScanList list = RunItemScan(st.fs(), st.logs(), st.progress(), request, st.countryData->tables().get());
        // An overflowed scan is warned about, but its text is still written.
        if (list.overflowed()) std::fprintf(stderr, "%s\n", std::string(scanmsg::kOverflow).c_str());
        text = ScanExportText(list);
        proposed = kScanExportFile;
    }
    // Without --file the proposed name is used inside the working directory.
    if (file.empty()) file = st.workingDirectory + std::string(proposed);
    if (file == "-") {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // SaveAwardExport reports its own errors through the messages; its result alone decides 0 or
    // 1.
    return SaveAwardExport(st.fs(), cli.messages, file, text) ? 0 : 1;
}

}  // namespace orvane::cli
