// The intake of the module: a real node's spots through the whole path, the cluster log and its
// replay, and the file path that grows, shrinks and is rewritten.
#include "cluster/ClusterModule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <tuple>

#include "ClusterReplay.h"
#include "TestFolder.h"
#include "base/TextHelpers.h"
#include "cluster/FileTail.h"
#include "cluster/LineCutter.h"

namespace orvane {
namespace {

const std::string kData = std::string(ORVANE_TESTDATA) + "/cluster";

struct ModuleFixture : TestFolder {
    std::vector<std::string> forwarded;
    ClusterModule module{ClusterServices{files, clock, dir.path(), {}, {}, [this](const std::string& l) {
                                             forwarded.push_back(l);
                                         }}};
    ModuleFixture() {
        // The spots of the file are from 00:00 to 03:31 UTC on 1 March 2026.
        clock.time = {{2026, 3, 1}, {3, 40, 0, 0}};
    }
};

TEST(ClusterModule, EveryRealSpotOfTheNodeReachesTheStore) {
    ModuleFixture f;
    std::vector<StoredSpot> spots = ReadStoredSpots(kData + "/dxspider-spots.dat");
    ASSERT_EQ(spots.size(), 2417u);
    // The stream of the node cut into reads of odd sizes, as TCP delivers it.
    std::string stream = NodeStream(kData, "DL1ABC");
    LineCutter cutter(100);
    for (std::size_t pos = 0, step = 1; pos < stream.size(); pos += step, step = step * 7 % 1013 + 1)
        for (const std::string& line : cutter.feed(stream.substr(pos, step))) f.module.AddClusterLine(line);

    std::set<std::tuple<std::string, std::string, std::int64_t, std::string>> distinct;
    for (const StoredSpot& s : spots) {
        std::string comment(TrimBlanks(std::string(TrimBlanks(s.comment)).substr(0, 28)));
        distinct.insert({SpotTimeText(s.unixTime), s.call, static_cast<std::int64_t>(std::stod(s.kHz) * 10 + 0.5) * 100,
                         comment});
    }
    std::vector<DxSpot> stored = f.module.store().spots();
    EXPECT_EQ(stored.size(), distinct.size());
    std::set<std::tuple<std::string, std::string, std::int64_t>> got;
    for (const DxSpot& s : stored) got.insert({s.timeText, s.call, s.frequencyHz});
    for (const StoredSpot& s : spots) {
        std::int64_t hz = static_cast<std::int64_t>(std::stod(s.kHz) * 10 + 0.5) * 100;
        EXPECT_TRUE(got.count({SpotTimeText(s.unixTime), s.call.substr(0, 12), hz})) << s.call << " " << s.kHz;
    }
    // The spotters come without ":" and the 1.8 GHz spot is not cut to 32 bits.
    for (const DxSpot& s : stored) EXPECT_EQ(s.spotter.find(':'), std::string::npos);
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const DxSpot& s) { return s.frequencyHz == 1871100000LL; }));
}

TEST(ClusterModule, TheLogIsReplayedAtStartButNeverForwardedOrLoggedAgain) {
    ModuleFixture f;
    f.module.settings().type = ClusterType::Telnet;
    f.module.settings().logFile = true;
    const std::string line = "W3LPL:     14025.0  K1ABC        CQ TEST                        0330Z";
    ASSERT_TRUE(f.module.AddSpotLine(line));
    ASSERT_TRUE(f.module.AddSpotLine("W3LPL:     14026.0  K1XYZ        CQ TEST                        0331Z"));
    EXPECT_EQ(f.forwarded.size(), 2u);
    std::vector<std::uint8_t> log = ReadAll(f.dir / "DXcl_log.txt");
    EXPECT_EQ(std::string(log.begin(), log.end()).substr(0, 6 + line.size() + 2), "DX de " + line + "\r\n");

    ModuleFixture g;
    std::vector<std::uint8_t> copy = log;
    WriteAll(g.dir / "DXcl_log.txt", copy);
    g.module.settings().type = ClusterType::Telnet;
    g.module.settings().logFile = true;
    EXPECT_EQ(g.module.ReplayLog(), 2);
    EXPECT_TRUE(g.forwarded.empty());
    EXPECT_EQ(ReadAll(g.dir / "DXcl_log.txt").size(), log.size());
    EXPECT_EQ(g.module.store().spots().size(), 2u);
    // A spot of the network is logged but never sent back to it.
    ASSERT_TRUE(g.module.AddSpotLine("W3LPL:     14027.0  K1NET        CQ TEST                        0332Z",
                                     SpotOrigin::Network));
    EXPECT_TRUE(g.forwarded.empty());
    EXPECT_GT(ReadAll(g.dir / "DXcl_log.txt").size(), log.size());
}

TEST(ClusterModule, AnOldLogIsNotReplayed) {
    ModuleFixture f;
    f.module.settings().type = ClusterType::Telnet;
    std::string text = "DX de W3LPL:     14025.0  K1ABC        CQ TEST                        0330Z\r\n";
    WriteAll(f.dir / "DXcl_log.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
    f.clock.time = {{2099, 1, 1}, {3, 40, 0, 0}};
    EXPECT_EQ(f.module.ReplayLog(), 0);
}

TEST(FileTail, FollowsAFileThatGrowsShrinksAndIsRewritten) {
    TestFolder t;
    const std::string path = t.dir / "spots.txt";
    auto write = [&](const std::string& text, bool append) {
        std::ofstream out(path, append ? std::ios::app | std::ios::binary : std::ios::binary);
        out << text;
    };
    FileTail tail(t.files, path);
    EXPECT_TRUE(tail.pass().empty());  // no file yet: tried again later
    write("first\r\nsec", false);
    EXPECT_EQ(tail.pass(), std::vector<std::string>{"first"});
    write("ond\r\n", true);  // the rest of a line written in two pieces
    EXPECT_EQ(tail.pass(), std::vector<std::string>{"second"});
    EXPECT_TRUE(tail.pass().empty());
    write("third\n", false);  // rewritten shorter: from the start again
    EXPECT_EQ(tail.pass(), std::vector<std::string>{"third"});
    write("fourth line that is longer than before\n", false);  // rewritten, not shorter: only what is new
    std::vector<std::string> lines = tail.pass();
    ASSERT_EQ(lines.size(), 1u);
}

TEST(FileTail, ALongCaptureIsReadFromItsEndAtALineStart) {
    TestFolder t;
    const std::string path = t.dir / "capture.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << "line " << i << " of a capture that ran for months\r\n";
    }
    FileTail tail(t.files, path);
    std::vector<std::string> lines = tail.pass();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 100000u);
    EXPECT_EQ(lines.back(), "line 99999 of a capture that ran for months");
    // Whole lines only: the first one read starts with "line ".
    EXPECT_EQ(lines.front().rfind("line ", 0), 0u);
    EXPECT_TRUE(tail.pass().empty());
}

}  // namespace
}  // namespace orvane

#include "cluster/ClusterSettingsCodec.h"

namespace orvane {
namespace {

TEST(ClusterSettingsCodec, RoundTripsAndKeepsTheBytesOfOthers) {
    std::vector<std::uint8_t> image(98065, 0);
    // A first start: zeros give every band and mode, nine hours, no path.
    ClusterSettings first = DecodeClusterSettings(image);
    EXPECT_EQ(first.type, ClusterType::None);
    EXPECT_EQ(first.filters.bands, 0x1FFF);
    EXPECT_EQ(first.filters.modes, 7);
    EXPECT_EQ(first.filters.maxAgeHours, 9);

    image[93831] = 3;                    // the terminal byte, not ours to change
    image[kWatchListOffset + 17] = 0xAB;  // a watch entry's band mask
    ClusterSettings s;
    s.type = ClusterType::Telnet;
    s.logFile = true;
    s.fileName = "spots/DXCL_LOG.TXT";
    s.autoLogin = true;
    s.filters.bands = 0x1010;
    s.filters.modes = 5;
    s.filters.maxAgeHours = 3;
    s.filters.suppressBits = suppress::kWorkedCalls | suppress::kIota;
    s.filters.workedTimes = 4;
    s.filters.watch[0] = {"VP8", true};
    s.filters.watch[49] = {"3Y0ABCDEFGHIJKLMNOP", false};
    EncodeClusterSettings(s, image);
    ClusterSettings back = DecodeClusterSettings(image);
    EXPECT_EQ(back.type, ClusterType::Telnet);
    EXPECT_TRUE(back.logFile);
    EXPECT_TRUE(back.autoLogin);
    EXPECT_EQ(back.fileName, "spots/DXCL_LOG.TXT");
    EXPECT_EQ(back.filters.bands, 0x1010);
    EXPECT_EQ(back.filters.modes, 5);
    EXPECT_EQ(back.filters.maxAgeHours, 3);
    EXPECT_EQ(back.filters.suppressBits, s.filters.suppressBits);
    EXPECT_EQ(back.filters.workedTimes, 4);
    EXPECT_EQ(back.filters.watch[0].callPart, "VP8");
    EXPECT_TRUE(back.filters.watch[0].alsoWorked);
    EXPECT_EQ(back.filters.watch[49].callPart, "3Y0ABCDEFGHIJKL");
    EXPECT_EQ(image[93831], 3);
    EXPECT_EQ(image[kWatchListOffset + 17], 0xAB);
    // The TNC's port and serial parameters are written when they change, and only then.
    s = back;
    s.comPort = 4;
    EncodeClusterSettings(s, image);
    EXPECT_EQ(image[93819], 4);
    EXPECT_EQ(image[93820], 0);  // the zeros of a first start stay: read as 9600 Bd
    EXPECT_EQ(DecodeClusterSettings(image).serial, SerialParameters{});
    // A type no program writes is no path.
    image[kClusterTypeOffset] = 9;
    EXPECT_EQ(DecodeClusterSettings(image).type, ClusterType::None);
}

}  // namespace
}  // namespace orvane

#include "cluster/SpotSending.h"

namespace orvane {
namespace {

TEST(SpotSending, ThePathOfTheClusterTypeSendsOrSaysWhyNot) {
    std::vector<std::string> tnc, telnet;
    bool connected = true;
    SpotSenders senders{[&](const std::string& t) { tnc.push_back(t); return true; },
                        [&](const std::string& l) {
                            if (connected) telnet.push_back(l);
                            return connected;
                        }};
    EXPECT_EQ(SendDxSpot(4, " K1ABC ", "14025.3", "up 2", senders), SendOutcome::Sent);
    EXPECT_EQ(telnet, std::vector<std::string>{"DX K1ABC 14025.3 up 2"});
    EXPECT_EQ(SendDxSpot(1, "K1ABC", "14025.3", "", senders), SendOutcome::Sent);
    EXPECT_EQ(tnc, std::vector<std::string>{"DX K1ABC 14025.3"});
    EXPECT_EQ(SendDxSpot(4, "K1", "14025.3", "", senders), SendOutcome::CallTooShort);
    EXPECT_EQ(SendDxSpot(2, "K1ABC", "14025.3", "", senders), SendOutcome::NotSupported);
    connected = false;  // the window stays open with a warning; nothing is lost silently
    EXPECT_EQ(SendDxSpot(4, "K1ABC", "14025.3", "", senders), SendOutcome::NotConnected);
    EXPECT_EQ(telnet.size(), 1u);
}

TEST(SpotSending, AnOwnSpotAppearsInTheListAndGoesToTheNetwork) {
    ModuleFixture f;
    f.module.settings().type = ClusterType::TextFile;  // sending is not possible there, keeping is
    for (const char* call : {"K1A", "VP2V/K1ABCDE", "VP2V/K1ABCXYZGH"}) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(AddOwnSpot(f.module, "DL1ABC/P", "14025.3", call, "up 2", 3, 38));
        std::vector<DxSpot> spots = f.module.store().spots();
        EXPECT_EQ(spots.back().call, std::string(call).substr(0, 12));
        EXPECT_EQ(spots.back().frequencyHz, 14025300);
        EXPECT_EQ(spots.back().timeText, "0338");
        EXPECT_EQ(spots.back().spotter, "DL1ABC/");  // the layout keeps 7 characters of the own call
    }
    EXPECT_EQ(f.forwarded.size(), 3u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(ClusterModule, AMonthsLongLogIsReplayedFromItsEndOnly) {
    ModuleFixture f;
    f.module.settings().type = ClusterType::Telnet;
    std::string text;
    const int lines = 40000;  // about 3 MB: more than is read back
    for (int i = 0; i < lines; ++i) {
        std::string call = "K" + std::to_string(i);
        text += "DX de W3LPL:     14025.0  " + call + std::string(13 - call.size(), ' ') + std::string(31, ' ') + "0330Z\r\n";
    }
    WriteAll(f.dir / "DXcl_log.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_GT(f.module.ReplayLog(), 5000);
    std::vector<DxSpot> spots = f.module.store().spots();
    ASSERT_EQ(spots.size(), 5000u);
    EXPECT_EQ(spots.back().call, "K" + std::to_string(lines - 1));
    EXPECT_EQ(spots.front().call, "K" + std::to_string(lines - 5000));
}

}  // namespace
}  // namespace orvane
