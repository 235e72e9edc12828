// The reader thread: a simulated TNC on a pseudo-terminal, and a text file that grows, shrinks
// and is rewritten while it is read.
#include "cluster/TDXcom.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TestFolder.h"
#include "cluster/ClusterModule.h"

namespace orvane {
namespace {

// The condition is checked before the deadline, so one that already holds returns true at once.
// Otherwise it is polled every 10 ms. A timeout returns false so the caller's ASSERT fails instead
// of hanging.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); !done();) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The TNC's side of a pseudo-terminal: what it writes the reader reads from the other side.
struct SimulatedTnc {
    // Raw mode keeps the terminal layer from translating CR and LF or echoing bytes. openpty
    // writes the slave's device path into name, and the reader opens the device by that path.
    SimulatedTnc() {
        termios raw{};
        cfmakeraw(&raw);
        EXPECT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
    }
    ~SimulatedTnc() {
        close(master);
        close(slave);
    }
    void send(const std::string& bytes) { EXPECT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // Reads from the master until at least n bytes have arrived or read returns 0 or an error.
    // Each read waits for data, so it returns early only when the descriptor fails.
    std::string received(std::size_t n) {
        std::string out;
        char buf[256];
        while (out.size() < n) {
            ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0) break;
            out.append(buf, static_cast<std::size_t>(got));
        }
        return out;
    }
    // Both descriptors stay -1 until openpty succeeds.
    int master = -1, slave = -1;
    char name[256] = {};
};

TEST(TDXcom, ReadsTheLinesOfATncAndSendsItsCommands) {
    TestFolder t;
    SimulatedTnc tnc;
    ClusterInbox inbox;
    // The reader is given the slave's device name, so what the test writes on the master reaches
    // it.
    TDXcom reader(t.files, inbox, {1, tnc.name, SerialParameters{9600}, {}, 2000});
    std::string error;
    ASSERT_TRUE(reader.start(error)) << error;
    const std::string spot = "DX de W3LPL:     14025.0  K1ABC        CQ TEST                        1234Z";
    // LF noise, a line in two pieces, bytes above 127 (left out), a line of 300 characters.
    tnc.send("\n" + spot.substr(0, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // CR ends a line, and the leading LF produces no empty line. The bytes 0xE9 and 0xE8 are
    // dropped, leaving " cmd:". The 300 x's come back as a line of 255 and a line of 45.
    tnc.send(spot.substr(30) + "\r\n\xE9\xE8 cmd:\r" + std::string(300, 'x') + "\r");
    ASSERT_TRUE(WaitFor([&] { return inbox.size() >= 4; }));
    // Takes up to ten lines; exactly four are expected.
    std::vector<std::string> lines = inbox.take(10);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], spot);
    EXPECT_EQ(lines[1], " cmd:");
    EXPECT_EQ(lines[2], std::string(255, 'x'));
    EXPECT_EQ(lines[3], std::string(45, 'x'));
    // The raw queue holds one entry per line as well.
    EXPECT_EQ(inbox.takeRaw().size(), 4u);

    // "ESC" becomes byte 0x1B and "$0D" becomes CR, then a CR ends the line. That gives 1 + 8 + 2
    // = 11 bytes.
    ASSERT_TRUE(reader.SendTncLine("ESCC DB0ABC$0D"));
    EXPECT_EQ(tnc.received(11), "\x1b" "C DB0ABC\r\r");
    reader.stop();
    // Once stopped, the reader refuses to send.
    EXPECT_FALSE(reader.SendTncLine("x"));
}

TEST(TDXcom, APortThatCannotBeOpenedStartsNothing) {
    TestFolder t;
    ClusterInbox inbox;
    // The device path does not exist, so opening must fail with an error text.
    TDXcom reader(t.files, inbox, {1, t.dir / "no-such-tty", SerialParameters{9600}, {}, 2000});
    std::string error;
    EXPECT_FALSE(reader.start(error));
    EXPECT_FALSE(error.empty());

    ClusterModule module({t.files, t.clock, t.dir.path(), {}, {}, {}});
    module.settings().type = ClusterType::Tnc;
    // StartDxCluster returns 1 when the port cannot be opened, and it also resets the cluster
    // type.
    EXPECT_EQ(module.StartDxCluster(error), 1);
    EXPECT_EQ(module.settings().type, ClusterType::None);  // no port: no DX cluster
}

TEST(TDXcom, FollowsATextFileIntoTheStore) {
    TestFolder t;
    t.clock.time = {{2026, 3, 1}, {12, 40, 0, 0}};
    ClusterModule module({t.files, t.clock, t.dir.path(), {}, {}, {}});
    module.settings().type = ClusterType::TextFile;
    module.settings().fileName = "capture.txt";
    const std::string path = t.dir / "capture.txt";
    // Opening without append truncates the file. Binary mode writes "\r\n" byte for byte.
    auto write = [&](const std::string& text, bool append) {
        std::ofstream out(path, append ? std::ios::app | std::ios::binary : std::ios::binary);
        out << text;
    };
    // Builds 6 + 69 characters: "DX de ", the 20-character spotter and frequency, the call padded
    // to 13, 31 blanks, then the time and "Z".
    auto spot = [](const char* call, const char* time) {
        return std::string("DX de W3LPL:     14025.0  ") + call + std::string(13 - std::string(call).size(), ' ') +
               std::string(31, ' ') + time + "Z";
    };
    // One full line plus the first 40 characters of the next, with no line end after them.
    write(spot("K1AAA", "1201") + "\r\n" + spot("K1BBB", "1202").substr(0, 40), false);
    std::string error;
    ASSERT_EQ(module.StartDxCluster(error), 0) << error;
    // The half line must not become a spot yet, because the next wait expects exactly two.
    ASSERT_TRUE(WaitFor([&] { return module.TakeInbox() > 0 || module.store().spots().size() == 1; }));
    write(spot("K1BBB", "1202").substr(40) + "\r\n", true);  // the rest of the half line
    // TakeInbox is called inside the condition because only it moves the reader's lines into the
    // store.
    ASSERT_TRUE(WaitFor([&] {
        module.TakeInbox();
        return module.store().spots().size() == 2;
    }));
    EXPECT_EQ(module.store().spots()[1].call, "K1BBB");
    write(spot("K1CCC", "1203") + "\r\n", false);  // rewritten shorter: read from the start
    ASSERT_TRUE(WaitFor([&] {
        module.TakeInbox();
        return module.store().spots().size() == 3;
    }));
    EXPECT_EQ(module.store().spots()[2].call, "K1CCC");
    module.StopDxCluster();
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The page file is rewritten with the newest row first. Only rows not seen in an earlier reading
// are added, and the store keeps them oldest first.
TEST(TDXcom, ReadsTheNewRowsOfAWebPageFileWhenItChanges) {
    TestFolder t;
    t.clock.time = {{2026, 3, 1}, {12, 40, 0, 0}};
    ClusterModule module({t.files, t.clock, t.dir.path(), {}, {}, {}});
    module.settings().type = ClusterType::HtmlFile;
    module.settings().fileName = "spots.htm";
    auto row = [](const char* call, const char* time) {
        return std::string("<tr><td>W3LPL</td><td>14025.0</td><td>") + call + "</td><td>CQ</td><td>" + time + "Z</td></tr>\n";
    };
    // Each call rewrites the whole file.
    auto write = [&](const std::string& rows) { std::ofstream(t.dir / "spots.htm") << "<table>" + rows + "</table>"; };
    write(row("K1BBB", "1201") + row("K1AAA", "1200"));
    std::string error;
    ASSERT_EQ(module.StartDxCluster(error), 0) << error;
    ASSERT_TRUE(WaitFor([&] {
        module.TakeInbox();
        return module.store().spots().size() == 2;
    }));
    // One row is added at the top, so the store grows by exactly one; K1BBB and K1AAA are not
    // stored again.
    write(row("K1CCC", "1202") + row("K1BBB", "1201") + row("K1AAA", "1200"));
    ASSERT_TRUE(WaitFor([&] {
        module.TakeInbox();
        return module.store().spots().size() == 3;
    }));
    std::vector<DxSpot> spots = module.store().spots();
    EXPECT_EQ(spots[0].call, "K1AAA");
    EXPECT_EQ(spots[2].call, "K1CCC");
    module.StopDxCluster();
}

}  // namespace
}  // namespace orvane
