/*
 * Runs one network station without windows until a signal arrives or --seconds runs out. NetRun
 * reads the options, opens and locks the station folder, names the station and opens a
 * UdpTransport on the endpoint. It then starts the NetModule sharing either "LOG_" plus the year
 * or the contest file named by --contest. Its loop ticks the module, lets the transport drain
 * between ticks, logs the random QSOs from RandomQso at their due times and prints the state each
 * second. In contest mode, CliContest passes other stations' records into the shared file and
 * hands granted or refused serial numbers back to the loop.
 */
#include "cli/NetCommands.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <unistd.h>

#include "base/Bands.h"
#include "base/Clock.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "log/QsoRecordOps.h"
#include "net/NetContestHooks.h"
#include "net/NetModule.h"
#include "net/UdpTransport.h"

namespace orvane::cli {

namespace {

// Written only by OnSignal and polled by the main loop's condition, which then ends after its
// current pass.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

using Steady = std::chrono::steady_clock;

// The contest side of the command: records of the others go into the shared file, a QSO of
// its own waits for its serial number.
class CliContest final : public NetContestHooks {
public:
    explicit CliContest(NetModule& net) : net_(net) {}
    // The records of other stations go into the shared file through the module.
    bool takeRecord(const QsoRecord& record) override { return net_.TakeIntoSharedLog(record); }
    void newHighestSerial(int, int) override {}
    // Only numbers for all contest bands are kept, and 0 means nothing is pending. The loop reads
    // and clears these fields.
    void serialGranted(int index, int number) override {
        if (index == kAllContestBands) granted = number;
    }
    void serialRefused(int index, int number) override {
        if (index == kAllContestBands) refused = number;
    }
    void serialReleasedElsewhere(int, int) override {}
    int granted = 0, refused = 0;

private:
    NetModule& net_;
};

// The call is "K", one digit and three letters, such as K7ABC. Date and time come from the station
// clock, the band is one of five fixed indices, the mode is index 0, the frequency is the band's
// lower edge, and both reports are 599.
QsoRecord RandomQso(std::mt19937& rng, const Clock& clock) {
    static constexpr int kBandsUsed[] = {1, 2, 4, 6, 8};
    QsoRecord rec;
    InitQsoRecord(rec, 0);
    std::string call = "K";
    call += static_cast<char>('0' + rng() % 10);
    for (int i = 0; i < 3; ++i) call += static_cast<char>('A' + rng() % 26);
    rec.callSign.assign(call);
    const UtcTime now = clock.now();
    rec.date = {static_cast<std::uint8_t>(now.date.day), static_cast<std::uint8_t>(now.date.month),
                static_cast<std::uint16_t>(now.date.year)};
    rec.utc1 = {static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
    rec.utc2 = rec.utc1;
    rec.band = static_cast<std::uint8_t>(kBandsUsed[rng() % 5]);
    rec.mode = 0;
    rec.frequencyHz = BandLowerEdgeHz(rec.band);
    rec.sentRst.assign("599");
    rec.rcvdRst.assign("599");
    return rec;
}

}  // namespace

int NetRun(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("Error: DIR is missing.\n", stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 1, {}, {"--name", "--port", "--broadcast", "--key", "--seconds", "--qsos", "--within",
                                          "--contest", "--seed"});
    if (!opts) return 2;
    // An absent option gives the fallback; an option given with an empty value gives the empty
    // text.
    auto value = [&](const char* name, const std::string& fallback = {}) {
        auto it = opts->find(name);
        return it == opts->end() ? fallback : it->second;
    };
    // An absent or empty option gives the fallback. Trailing text or a negative number gives -1,
    // which the check below turns down: "10s" gives -1.
    auto number = [&](const char* name, long fallback) {
        const std::string v = value(name);
        if (v.empty()) return fallback;
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        return end && *end == 0 && n >= 0 ? n : -1;
    };
    const long seconds = number("--seconds", 0), qsos = number("--qsos", 0), within = number("--within", 60);
    const long port = number("--port", 0), seed = number("--seed", static_cast<long>(getpid()));
    // Port 0 keeps the port from the environment's endpoint. --within must be at least 1, since it
    // sets the range the due times are drawn from.
    if (seconds < 0 || qsos < 0 || within <= 0 || port < 0 || port > 65535 || seed < 0) {
        std::fputs("Error: invalid number.\n", stderr);
        return 2;
    }

    CliStation cli;
    if (!cli.open(args[0]) || !cli.lockForWriting()) return 1;
    cli.scanLogs();
    Station& st = cli.station;
    NetModule& net = st.net();
    net.setStationName(value("--name", StationNameFromEnvironment()));
    // An empty name after setStationName is reported with the name-too-long message.
    if (net.stationName().empty()) {
        std::fprintf(stderr, "%s\n", netmsg::NameTooLong(static_cast<int>(kMaxStationName)).c_str());
        return 1;
    }
    const char* envKey = std::getenv("ORVANE_STATION_KEY");
    // The key comes from --key, else from ORVANE_STATION_KEY, else it is empty.
    net.setStationKey(value("--key", envKey ? envKey : ""));

    NetEndpoint endpoint = EndpointFromEnvironment();
    if (port > 0) endpoint.port = static_cast<std::uint16_t>(port);
    // --broadcast replaces the environment's list and is split at commas, with empty pieces
    // skipped: "a,,b" gives "a" and "b", and "a," gives "a" alone.
    if (!value("--broadcast").empty()) {
        endpoint.broadcast.clear();
        std::string list = value("--broadcast");
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start) endpoint.broadcast.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
    }
    UdpTransport transport;
    std::string error;
    if (!transport.open(endpoint, error)) {
        std::fprintf(stderr, "%s (%s)\n", std::string(netmsg::kNoSocket).c_str(), error.c_str());
        return 1;
    }
    // The module keeps a pointer to transport, which lives until NetRun returns.
    net.setTransport(&transport);

    const std::string contest = UpperText(value("--contest"));
    const bool contestMode = !contest.empty();
    // In contest mode the shared name is the upper-cased --contest text; otherwise it is "LOG_"
    // followed by the station clock's year.
    const std::string shared = contestMode ? contest : "LOG_" + std::to_string(st.clock().now().date.year);
    CliContest hooks(net);
    // The hooks are attached only in contest mode, and before Start.
    if (contestMode) net.attachContest(&hooks);
    if (!net.Start(shared, contestMode ? NetMode::Contest : NetMode::QsoLog, error)) {
        std::fprintf(stderr, "Error: %s\n", error.c_str());
        return 1;
    }
    const std::string file = shared + ".ORV";
    std::fprintf(stdout, "net: %s (identifier %d) shares %s on port %u\n", net.stationName().c_str(), net.identifier(),
                 file.c_str(), endpoint.port);
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::mt19937 rng(static_cast<unsigned>(seed));
    // Each QSO gets a random offset from 0 to within*1000-1 ms after the start. The list is sorted
    // in descending order, so the earliest is at the back and pop_back removes it.
    std::vector<Steady::duration> due;
    for (long i = 0; i < qsos; ++i)
        due.push_back(std::chrono::milliseconds(std::uniform_int_distribution<long>(0, within * 1000 - 1)(rng)));
    std::sort(due.begin(), due.end(), std::greater<>());

    const auto begin = Steady::now();
    auto nextTick = begin;
    auto nextReport = begin + std::chrono::seconds(1);
    int logged = 0, failed = 0, waitingNumber = 0;
    std::set<int> ownSerials;
    auto logOne = [&](int serial) {
        QsoRecord rec = RandomQso(rng, st.clock());
        if (serial > 0) rec.sentNr.assign(std::to_string(serial));
        int index = -1, table = 0;
        if (st.logs().WriteQso(rec, file, {.create = true, .append = true}, index, table)) ++logged;
        else ++failed;
    };
    // A --seconds of 0 runs until SIGINT or SIGTERM.
    while (!gStop && (seconds == 0 || Steady::now() - begin < std::chrono::seconds(seconds))) {
        const auto now = Steady::now();
        if (now >= nextTick) {
            net.Tick();
            // Adding to nextTick rather than to now keeps a 100 ms cadence; after a stall, passes
            // tick back to back until the loop has caught up.
            nextTick += std::chrono::milliseconds(100);
        }
        if (contestMode) {
            // A granted number is recorded and logged with a QSO, and clearing waitingNumber lets
            // the next due QSO ask for a number.
            if (hooks.granted) {
                ownSerials.insert(hooks.granted);
                logOne(hooks.granted);
                hooks.granted = waitingNumber = 0;
            } else if (hooks.refused) {
                // After a refusal the loop asks again one above the larger of the highest known
                // serial and the refused number: with a highest of 12 and a refused 12, it asks
                // for 13.
                waitingNumber = std::max<int>(static_cast<int>(net.highestSerial(kAllContestBands)), hooks.refused) + 1;
                hooks.refused = 0;
                net.ReserveSerialNumber(waitingNumber, kAllContestBands);
            }
        }
        // A due QSO waits while a number request is open. In contest mode it only asks for the
        // highest serial plus one here, and the QSO is logged once that number is granted.
        if (!due.empty() && now - begin >= due.back() && waitingNumber == 0) {
            due.pop_back();
            if (contestMode) {
                waitingNumber = static_cast<int>(net.highestSerial(kAllContestBands)) + 1;
                net.ReserveSerialNumber(waitingNumber, kAllContestBands);
            } else {
                logOne(0);
            }
        }
        if (now >= nextReport) {
            nextReport += std::chrono::seconds(1);
            int peers = 0;
            // Only peers with a known name are counted.
            for (const NetPeer& p : net.peers()) peers += p.name.empty() ? 0 : 1;
            std::fprintf(stdout, "net: %.1f s logged %d highest %d fingerprint %016llx peers %d faults %llu\n",
                         std::chrono::duration<double>(now - begin).count(), logged,
                         st.logs().keyTable().highestIndex(),
                         static_cast<unsigned long long>(st.logs().keyTable().fingerprint()), peers,
                         static_cast<unsigned long long>(net.counters().faults));
            std::fflush(stdout);
        }
        // The time left until the next tick is clamped to 1..100 ms, so an overdue tick still
        // gives Drain a 1 ms wait.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Steady::now()).count();
        transport.Drain(net, static_cast<int>(std::clamp<long long>(wait, 1, 100)));
    }
    net.Stop();
    std::fprintf(stdout, "net: stopped, logged %d here, %d failed\n", logged, failed);
    if (contestMode) {
        std::fprintf(stdout, "net: serials of this station:");
        for (int s : ownSerials) std::fprintf(stdout, " %d", s);
        std::fprintf(stdout, "\n");
    }
    // Any failed write makes the exit code 1.
    return failed > 0 ? 1 : 0;
}

}  // namespace orvane::cli
