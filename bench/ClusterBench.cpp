// The DX cluster under load.
// - Intake and judging of a real node's 2,417 spots against the lifetime log (1,000,000 QSOs
//   in the worked index and the statistics, the full country file), per spot, beside a floor
//   of the same run: cutting the same lines apart only. Target: under 20 microseconds a spot.
// - A flood of 10,000 spots a second for 10 seconds through the telnet client on the main
//   thread, beside the same timer without a flood. Target: the longest gap of a 10 ms timer
//   stays under 20 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "ClusterReplay.h"
#include "LifetimeLogs.h"
#include "app/ClusterStation.h"
#include "app/Station.h"
#include "app/TFileLoad.h"
#include "awards/WorkedStatistics.h"
#include "cluster/ClusterModule.h"
#include "cluster/SpotLine.h"
#include "cluster/ui/ClusterTelnet.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "country/CtyConverter.h"
#include "country/ReferenceLists.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"
#include "qso/WorkedIndex.h"

namespace {

using namespace orvane;
using namespace orvane::bench;

// Turns every stored spot of the data file into the line a node would send.
std::vector<std::string> NodeLines() {
    std::vector<std::string> lines;
    for (const StoredSpot& s : ReadStoredSpots(std::string(ORVANE_CLUSTER_DATA) + "/dxspider-spots.dat"))
        lines.push_back(NodeSpotLine(s));
    return lines;
}

// The lifetime log in the index and the statistics, with the country file of Debian's
// hamradio-files: every spot is resolved and judged against a real million QSOs.
struct JudgedStation {
    BenchStation bench;
    // Stays false unless every step of the constructor succeeds; both benchmarks then skip.
    bool ready = false;
    JudgedStation() {
        Station& st = bench.station;
        auto dat = ReadWholeFile(RealFileSystem(), "/usr/share/hamradio-files/cty.dat");
        auto csv = ReadWholeFile(RealFileSystem(), "/usr/share/hamradio-files/cty.csv");
        // Without both country files, or when their converted text fails to parse, the constructor
        // returns early.
        if (!dat.ok() || !csv.ok()) return;
        std::optional<CountryTables> tables =
            ParseCountryText(ConvertCtyToCountryFile(dat.value, csv.value).text, "COUNTRY.TXT",
                             {bench.messages, bench.startup, bench.progress});
        if (!tables) return;
        st.countryData = std::make_shared<CountryData>(RealFileSystem(), bench.messages, bench.startup, bench.progress,
                                                       LifetimeLogs().dir);
        st.countryData->setTables(std::move(*tables));
        // Reset after the tables are set, so that the statistics use the full country file.
        st.statistics().reset(st.countryData->tables());
        std::uint64_t kb = 0;
        (void)st.worked().AllocWorked(std::size_t{kYears} * kQsosPerYear, false, kb);
        TFileLoad loader({RealFileSystem(), st.logs(), st.worked(), &st.statistics(), st.lists(), {}}, {"", "", false, false});
        loader.run(LogFileJobs(RealFileSystem(), st.logs()));
        st.ownCall = "DL1ABC";
        // Ready only when the index holds every QSO of the lifetime log.
        ready = st.worked().count() == std::size_t{kYears} * kQsosPerYear;
    }
};

// Built on the first call and shared by both benchmarks, so the million QSOs load once.
JudgedStation& Judged() {
    static JudgedStation station;
    return station;
}

// The spots' own clock: their times (00:00 to 03:31 UTC) are all within the list's age.
class SpotClock final : public Clock {
public:
    // A fixed instant nine minutes after the latest spot time, so that the judging never depends
    // on the running clock.
    UtcTime now() const override { return {{2026, 3, 1}, {3, 40, 0, 0}}; }
};

void BM_SpotIntakeAndJudging(benchmark::State& state) {
    JudgedStation& j = Judged();
    if (!j.ready) {
        state.SkipWithError("hamradio-files is not installed or the lifetime log did not load");
        return;
    }
    Station& st = j.bench.station;
    const std::vector<std::string> lines = NodeLines();
    SpotClock clock;
    double intake = 0, floor = 0;
    std::size_t stored = 0, marked = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const std::string& line : lines) {
            // The floor only converts each line and cuts it apart; lines that give no spot are
            // skipped.
            std::optional<std::string> spot = ConvertClusterLine(line);
            if (spot) benchmark::DoNotOptimize(CutSpotLine(*spot));
        }
        auto t1 = std::chrono::steady_clock::now();
        SpotJudge judge = ClusterJudgeOf(st);
        // The judge is told the log is loaded, so that every spot is judged against it.
        judge.logLoaded = [] { return true; };
        // A fresh module each iteration starts with an empty store. Its construction falls between
        // t1 and t2 and counts toward the intake.
        ClusterModule cluster({RealFileSystem(), clock, LifetimeLogs().dir, judge, [&st] { return OwnSpotStation(st); }, {}});
        for (const std::string& line : lines) cluster.AddClusterLine(line);
        auto t2 = std::chrono::steady_clock::now();
        floor += std::chrono::duration<double>(t1 - t0).count();
        intake += std::chrono::duration<double>(t2 - t1).count();
        // Overwritten each iteration: the counters show the last iteration's store.
        stored = cluster.store().spotCount();
        marked = 0;
        // A spot counts as marked when its row's colour is anything but white.
        for (const DisplayRow& r : cluster.store().rows(0, kSpotCapacity)) marked += r.entry.colour != spotcolour::kWhite;
    }
    const double spots = static_cast<double>(state.iterations()) * static_cast<double>(lines.size());
    // Total intake time over iterations times lines; for example 0.1 s over 5 × 2,000 spots gives
    // 10 microseconds.
    state.counters["us_per_spot"] = intake / spots * 1e6;  // target: < 20
    state.counters["cut_only_us_per_spot"] = floor / spots * 1e6;
    state.counters["intake_to_cut"] = intake / floor;
    state.counters["spots_stored"] = static_cast<double>(stored);
    state.counters["spots_marked"] = static_cast<double>(marked);
}

// A node that floods: after the login, 100 spot lines every 10 ms (10,000 a second), each new.
class FloodNode {
public:
    // Binds to an ephemeral loopback port (port 0 in the zeroed address); getsockname reveals the
    // port before the thread starts.
    explicit FloodNode(std::vector<std::string> lines) : lines_(std::move(lines)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    // The flood thread is stopped and joined before the listening socket closes.
    ~FloodNode() {
        stop = true;
        thread_.join();
        ::close(fd_);
    }
    std::uint16_t port = 0;
    std::atomic<bool> stop{false};
    // Written by the flood thread after each burst and read by the main thread to end the wait.
    std::atomic<long> sent{0};
    int seconds = 10;
    int perTick = 100;

private:
    // Waits at most 5 seconds for the client and returns without flooding if none connects. It
    // sends a login prompt and reads one reply before the first burst.
    void run() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return;
        int c = ::accept(fd_, nullptr, nullptr);
        ::send(c, "login: ", 7, MSG_NOSIGNAL);
        char buf[256];
        ::recv(c, buf, sizeof buf, 0);
        auto next = std::chrono::steady_clock::now();
        const auto end = next + std::chrono::seconds(seconds);
        long n = 0;
        while (!stop && next < end) {
            std::string burst;
            for (int i = 0; i < perTick; ++i, ++n) {
                // Every line a new spot: the comment carries its number.
                std::string line = lines_[static_cast<std::size_t>(n) % lines_.size()];
                std::string mark = "#" + std::to_string(n);
                line.replace(40, mark.size(), mark);
                burst += line + "\r\n";
            }
            // A failed send, such as after the client closed, ends the flood. MSG_NOSIGNAL keeps
            // it from raising SIGPIPE.
            if (::send(c, burst.data(), burst.size(), MSG_NOSIGNAL) < 0) break;
            sent = n;
            // Each tick is due 10 ms after the previous one's due time, not after the send, so the
            // rate holds whatever the send takes.
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
        ::close(c);
    }
    std::vector<std::string> lines_;
    int fd_ = -1;
    std::thread thread_;
};

void BM_FloodLongestTimerGap(benchmark::State& state) {
    int argc = 1;
    char name[] = "orvane_bench";
    char* argv[] = {name, nullptr};
    // One QCoreApplication for the whole process, created only when none exists yet.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    JudgedStation& j = Judged();
    if (!j.ready) {
        state.SkipWithError("hamradio-files is not installed or the lifetime log did not load");
        return;
    }
    Station& st = j.bench.station;
    const std::vector<std::string> lines = NodeLines();
    SpotClock spotClock;
    double longestFlood = 0, longestQuiet = 0, taken = 0;
    for (auto _ : state) {
        // The floor: the same timer on the same loop without a flood, for one second.
        auto gapsOver = [](int ms, const std::function<bool()>& until) {
            QElapsedTimer clock;
            clock.start();
            // The first gap counts from the start of the measurement.
            qint64 last = clock.elapsed(), longest = 0;
            QTimer timer;
            timer.setTimerType(Qt::PreciseTimer);
            timer.setInterval(10);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                const qint64 now = clock.elapsed();
                longest = std::max(longest, now - last);
                last = now;
            });
            timer.start();
            while (clock.elapsed() < ms && !until()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            return static_cast<double>(longest);
        };
        longestQuiet = std::max(longestQuiet, gapsOver(1000, [] { return false; }));

        SpotJudge judge = ClusterJudgeOf(st);
        judge.logLoaded = [] { return true; };
        ClusterModule cluster({RealFileSystem(), spotClock, LifetimeLogs().dir, judge, [&st] { return OwnSpotStation(st); }, {}});
        // Constructed after the cluster and before the telnet client, so the client is destroyed
        // first and the node joins its thread afterwards.
        FloodNode node(lines);
        ClusterTelnet telnet(cluster);
        telnet.connectTo(QStringLiteral("127.0.0.1"), node.port, "DL1ABC", true);
        // Ends when all 100,000 lines (10 seconds at 10,000 a second) are sent and the node has
        // closed the connection, or after 12 seconds.
        longestFlood = std::max(longestFlood, gapsOver(12000, [&] { return node.sent >= 100000 && !telnet.isConnected(); }));
        taken += static_cast<double>(cluster.linesTaken());
    }
    // The worst gap over all iterations, set beside the quiet floor.
    state.counters["longest_gap_ms"] = longestFlood;  // target: < 20
    state.counters["quiet_gap_ms"] = longestQuiet;   // the floor
    state.counters["spots_taken"] = taken / static_cast<double>(state.iterations());
}

BENCHMARK(BM_SpotIntakeAndJudging)->Unit(benchmark::kMillisecond)->Iterations(5);
// One iteration, as the flood alone runs about ten seconds.
BENCHMARK(BM_FloodLongestTimerGap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
