// orvane-cli cluster against the replay of a real node: the login with the own call, and every
// spot of the node printed as the intake took it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CliRun.h"
#include "ClusterReplay.h"
#include "ClusterReplayServer.h"
#include "TestFolder.h"

namespace orvane {
namespace {

// Folder of the node's replay data; the test also reads the node's stored spots from it, so the
// spots the server sends and the spots checked come from the same place.
const std::string kData = std::string(ORVANE_TESTDATA) + "/cluster";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) f.push_back(part);
    // std::getline yields no empty field after a final tab, so one is added here. For example,
    // "a\tb\t" gives "a" and "b" from the loop, then "" here, which makes 3 fields.
    if (!line.empty() && line.back() == '\t') f.emplace_back();
    return f;
}

TEST(ClusterCli, PrintsEverySpotOfTheNode) {
    ClusterReplayServer server({kData, 0, true});
    // The call is given in lower case with slashes, and the login check below expects exactly
    // "DL_OK1ABC" from it. stderr is kept apart so that r.out holds only spot lines.
    CliRun r = RunCli("cluster 127.0.0.1:" + std::to_string(server.port()) + " --call dl/ok1abc/p --seconds 60", true);
    EXPECT_EQ(r.exit, 0) << r.err;
    ASSERT_EQ(server.logins().size(), 1u);
    EXPECT_EQ(server.logins()[0], "DL_OK1ABC");

    std::set<std::string> printed;
    std::istringstream out(r.out);
    int lines = 0;
    for (std::string line; std::getline(out, line); ++lines) {
        std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 7u) << line;
        // The key puts field 3, field 1, field 0 and field 2 in the same order as the key built
        // from the store below: time, call, Hz, spotter.
        printed.insert(f[3] + " " + f[1] + " " + f[0] + " " + f[2]);
    }
    std::vector<StoredSpot> spots = ReadStoredSpots(kData + "/dxspider-spots.dat");
    for (const StoredSpot& s : spots) {
        // Rounds the stored kHz text to a tenth of a kHz, then scales it to Hz. For example,
        // "14025.37" gives 140253.7 + 0.5, truncated to 140254, times 100, which is 14025400.
        auto hz = static_cast<long long>(std::stod(s.kHz) * 10 + 0.5) * 100;
        std::string key = SpotTimeText(s.unixTime) + " " + s.call.substr(0, 12) + " " + std::to_string(hz) + " " + s.spotter;
        // Only checks that each stored spot was printed. Extra printed lines do not fail the test.
        EXPECT_TRUE(printed.count(key)) << key;
    }
}

TEST(ClusterCli, RefusesWhatItCannotUse) {
    // Each of these exits with 2: no port, a port above 65535, no --call, and a --seconds that is
    // not a number.
    for (const char* args : {"cluster localhost --call DL1ABC", "cluster localhost:99999 --call DL1ABC",
                             "cluster localhost:7300", "cluster localhost:7300 --call DL1ABC --seconds x"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunCli(args).exit, 2);
    }
    // Nothing listens on the port a closed server had.
    std::uint16_t port;
    {
        // The server closes at the end of this block, so its port is free again but known.
        ClusterReplayServer gone({kData});
        port = gone.port();
    }
    CliRun r = RunCli("cluster 127.0.0.1:" + std::to_string(port) + " --call DL1ABC --seconds 2", true);
    EXPECT_EQ(r.exit, 1);
    // Only the prefix of the message is checked, not the port.
    EXPECT_NE(r.err.find("Error: Cannot connect to 127.0.0.1:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orvane
