/*
 * Connects to a cluster node over TCP, logs in through a telnet session with the given call, and
 * prints each spot the cluster module accepts as one tab-separated line on stdout. With --workdir,
 * the station's country file and logs are loaded so the module's judge can rate each spot. Without
 * it, the country file beside the program only resolves the prefix, and the last column is "-".
 * The loop runs until the node closes or the --seconds are spent.
 */
#include "cli/ClusterCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/ClusterStation.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "cluster/ClusterModule.h"
#include "cluster/SpotJudgement.h"
#include "cluster/TelnetSession.h"
#include "country/CountryFileParser.h"
#include "country/CountryMessages.h"
#include "country/ResolveCall.h"
#include "platform/TcpConnection.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage = "usage: orvane-cli cluster HOST:PORT --call CALL [--seconds N] [--workdir DIR]\n";

// Tabs and line ends of a comment would break the columns of the output.
std::string OneField(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

int ClusterCommand(const std::vector<std::string>& args) {
    std::string host;
    std::uint16_t port = 0;
    // The first argument must be HOST:PORT; the options start after it.
    if (args.empty() || !SplitHostPort(args[0], host, port)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::optional<std::map<std::string, std::string>> options =
        ParseOptions(args, 1, {}, {"--call", "--seconds", "--workdir"});
    if (!options) return 2;
    // A missing --call reads as empty through operator[], so it ends in the usage just like a
    // blank one.
    std::string call = UpperText(TrimBlanks((*options)["--call"]));
    if (call.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    long seconds = 0;
    if (options->count("--seconds")) {
        char* end = nullptr;
        seconds = std::strtol((*options)["--seconds"].c_str(), &end, 10);
        // strtol leaves end at the first character it could not read, so "10s" is refused; an
        // empty value reads 0 and is refused too.
        if (*end != '\0' || seconds <= 0) {
            std::fputs("Error: --seconds takes a whole number of seconds above 0.\n", stderr);
            return 2;
        }
    }

    CliStation cli;
    Station& st = cli.station;
    st.ownCall = call;
    std::optional<CountryTables> delivered;
    SpotJudge judge = ClusterJudgeOf(st);
    if (options->count("--workdir")) {
        if (!cli.open((*options)["--workdir"])) return 1;
        if (!cli.loadCountry() || !cli.loadLogs()) return 1;
    } else {
        // No station: the entity from the country file delivered with the program, no judgement.
        delivered = ParseCountryFile(RealFileSystem(), WithSlash(ProgramDirectory()), std::string(countrymsg::kCountryFile),
                                     {cli.messages, cli.startup, cli.progress});
        // The station's judge is dropped; only resolve is set below, and only when the delivered
        // tables parsed.
        judge = {};
        if (delivered)
            judge.resolve = [&delivered](std::string_view c) {
                SpotCountry out;
                CountryResult r;
                ResolveCall(*delivered, c, "", r, 0);
                out.status = r.status;
                out.entry = r.entry;
                // A continent of 0 from the resolver becomes -1 in the spot.
                out.continent = r.continent == 0 ? -1 : r.continent;
                out.prefix = r.prefix;
                return out;
            };
    }
    // Every judgement is made as if the log were loaded.
    judge.logLoaded = [] { return true; };
    ClusterModule& module = st.cluster();
    module.setJudge(judge);
    const bool judged = options->count("--workdir") > 0;

    TcpConnection connection;
    std::string error;
    if (!connection.connect(host, port, 10000, error)) {
        std::fprintf(stderr, "Error: Cannot connect to %s: %s.\n", args[0].c_str(), error.c_str());
        return 1;
    }
    TelnetSession session({call, true});
    if (!connection.write(session.opened())) {
        std::fprintf(stderr, "Error: Connection to %s lost.\n", args[0].c_str());
        return 1;
    }
    // Without --seconds this end time is never looked at.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string bytes;
    while (true) {
        int wait = 500;
        if (seconds > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            // Each read waits at most 500 ms, or less when the end is nearer: with 320 ms left it
            // waits 320 ms, so the run stops within its limit.
            wait = static_cast<int>(std::min<long long>(left, 500));
        }
        TcpConnection::ReadOutcome outcome = connection.read(bytes, wait);
        if (outcome == TcpConnection::ReadOutcome::Closed) {
            std::fprintf(stderr, "Connection closed by %s.\n", args[0].c_str());
            break;
        }
        // A timeout only gives the loop its chance to check the time.
        if (outcome == TcpConnection::ReadOutcome::Timeout) continue;
        TelnetSession::Received r = session.received(bytes);
        // The session's answer to the node is sent before its lines are handled; the write's
        // result is dropped.
        if (!r.answer.empty()) (void)connection.write(r.answer);
        for (const std::string& line : r.lines) {
            std::uint64_t sequence = 0;
            // Lines the module does not take as a spot are skipped; the returned sequence fetches
            // the stored spot.
            if (!module.AddClusterLine(line, SpotOrigin::Local, &sequence)) continue;
            std::optional<DxSpot> spot = module.store().spot(sequence);
            if (!spot) continue;
            std::optional<DisplayEntry> entry = module.Judge(*spot);
            std::printf("%lld\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(spot->frequencyHz), spot->call.c_str(),
                        spot->spotter.c_str(), spot->timeText.c_str(), OneField(spot->comment).c_str(),
                        entry ? entry->prefix.c_str() : "",
                        judged ? std::string(JudgementText(entry)).c_str() : "-");
            // Flushing after each spot lets a reader on a pipe see it as it arrives.
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace orvane::cli
