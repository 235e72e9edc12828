// The keyer table, its threads and the message sender against a keyer simulator on a
// pseudo-terminal; the simulator itself is checked against captured sessions of a real keyer,
// and the bytes we write for each command against the bytes of those sessions.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "WinKeySimulator.h"
#include "radio/CwKeyer.h"
#include "radio/MessageSender.h"
#include "radio/WinKeyTable.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// Builds a string from integer byte values, one char per value, so protocol bytes such as 0 or
// values above 0x7F can be written inline; B({0, 3}) is two characters, the first of them NUL.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// One line of a capture: what the host wrote (TX) or one answer of the keyer (RX), with the
// comment the capture gives it.
struct CaptureLine {
    bool tx = false;
    // For a TX line, every hex byte before the comment; for an RX line, at most its first hex
    // byte, or nothing at all.
    std::string bytes;
    std::string comment;
};

// Only a two-character token made of hex digits counts, so a word such as "ECHO" or a quoted
// character ends the byte list; the cast to unsigned char keeps isxdigit defined for bytes above
// 0x7F.
bool IsHexByte(const std::string& t) {
    return t.size() == 2 && std::isxdigit(static_cast<unsigned char>(t[0])) && std::isxdigit(static_cast<unsigned char>(t[1]));
}

// "   1.948  TX 00 02   # admin host open", "   4.371     RX 50  ECHO 'P'", "RX (nothing)": an RX
// line carries one byte (what follows it is its reading), a TX line its bytes up to the comment.
std::vector<CaptureLine> ReadCapture(const std::string& name) {
    // A capture that cannot be opened reads as no lines at all, which the simulator test catches
    // with ASSERT_FALSE(capture.empty()).
    std::ifstream in(std::string(ORVANE_TESTDATA) + "/radio/winkeyer/" + name);
    std::vector<CaptureLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The comment is everything after the first '#', untrimmed; the words are parsed from what
        // precedes it, or from the whole line when there is no '#', because substr(0, npos) takes
        // the rest.
        const auto hash = line.find('#');
        CaptureLine c;
        if (hash != std::string::npos) c.comment = line.substr(hash + 1);
        std::istringstream words(line.substr(0, hash));
        std::string time, kind, token;
        words >> time >> kind;
        // Lines whose second word is neither TX nor RX, such as headers or blank lines, are
        // dropped.
        if (kind != "TX" && kind != "RX") continue;
        c.tx = kind == "TX";
        // Collection stops at the first word that is not a hex byte. An RX line also stops after
        // one byte, so a reading that happens to look like hex, for example "DE", is not taken as
        // a second byte.
        while (words >> token && IsHexByte(token)) {
            c.bytes += static_cast<char>(std::stoi(token, nullptr, 16));
            if (!c.tx) break;
        }
        lines.push_back(c);
    }
    return lines;
}

// The bytes a session's TX line matching the comment wrote.
std::string CapturedTx(const std::string& file, const std::string& comment) {
    // The file is read again on every call. The first TX line in file order whose comment contains
    // the text as a substring wins, so a short text like "10 WPM" depends on which line comes
    // first.
    for (const CaptureLine& c : ReadCapture(file))
        if (c.tx && c.comment.find(comment) != std::string::npos) return c.bytes;
    // ADD_FAILURE fails the test but lets it continue; the empty string returned then also fails
    // the caller's comparison.
    ADD_FAILURE() << "no TX \"" << comment << "\" in " << file;
    return {};
}

// Replays the host writes of each capture into the simulator and checks that everything the
// simulator answers, taken together, equals the RX bytes the capture lists over the same span.
TEST(WinKeySimulator, AnswersAsTheCapturedKeyer) {
    // Sessions (or their beginnings) whose answers do not depend on keying time.
    struct Row {
        const char* file;
        // How many TX lines of the file are replayed; RX lines after the last replayed TX line are
        // not expected.
        std::size_t txLines;
    } rows[] = {{"k1el-probe1.log", 99}, {"k1el-probe2.log", 99}, {"k1el-probe3.log", 5}, {"k1el-probe4.log", 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const auto capture = ReadCapture(r.file);
        ASSERT_FALSE(capture.empty());
        WinKeySimulator sim;
        SerialPort port;
        std::string error;
        ASSERT_TRUE(port.open(sim.device(), WinKeySerialParameters(), error)) << error;
        std::string expected;
        std::size_t tx = 0;
        for (const CaptureLine& c : capture) {
            // tx counts TX lines only, so the loop leaves at the first TX line past the limit,
            // before writing its bytes.
            if (c.tx && ++tx > r.txLines) break;
            if (c.tx) {
                const std::size_t before = sim.received().size();
                ASSERT_TRUE(port.write(c.bytes));
                // Waiting until the simulator has taken every written byte, plus 20 ms, lets it
                // answer each command before the next one arrives, which keeps its answers in
                // capture order.
                ASSERT_TRUE(sim.waitReceived(before + c.bytes.size(), 2s));
                std::this_thread::sleep_for(20ms);
            } else {
                // The port is not read during replay, so the answers queue in the pseudo-terminal
                // until the drain below.
                expected += c.bytes;
            }
        }
        std::string got, part;
        while (port.read(part, 64, 100) && !part.empty()) got += part;
        EXPECT_EQ(got, expected);
    }
}

// Appends every write to one string and always reports success, so a test can compare either the
// tail or the whole of what was written.
struct RecordingLink : WinKeyLink {
    bool write(std::string_view bytes) override {
        out += bytes;
        return true;
    }
    std::string out;
};

// Walks a keyer through open, the handshake and single commands, and compares the bytes written
// for each one with the TX line of a real session.
TEST(WinKeyer, WritesTheBytesOfTheCapturedSessionsForEachCommand) {
    RecordingLink link;
    WinKeyer k(link, {});
    WinKeySettings settings;
    settings.speedWpm = 12;
    k.setSettings(settings);
    k.open();
    k.timeout();
    k.receive(0x55);
    // After the 0x55 answer to the echo test, the last two bytes written must be the captured
    // host-open command.
    EXPECT_EQ(link.out.substr(link.out.size() - 2), CapturedTx("k1el-probe1.log", "admin host open"));
    // The write that completes the handshake ends with two one-byte commands: the speed-pot
    // request, then the status request. The checks read the final byte and the byte before it.
    k.receive(WinKeySimulator::kVersion);
    EXPECT_EQ(link.out.substr(link.out.size() - 1), CapturedTx("k1el-probe1.log", "request status"));
    EXPECT_EQ(link.out.substr(link.out.size() - 2, 1), CapturedTx("k1el-probe1.log", "get speed pot"));
    struct Row {
        const char* file;
        const char* comment;
        std::function<void()> action;
    } rows[] = {
        {"k1el-probe3.log", "speed 20 WPM", [&] { k.setSpeed(20); }},
        {"k1el-probe4.log", "10 WPM", [&] { k.setSpeed(10); }},
        {"k1el-probe4.log", "key immediate ON", [&] { k.command(winkey::kKeyImmediate, 1); }},
        {"k1el-probe4.log", "key immediate OFF", [&] { k.command(winkey::kKeyImmediate, 0); }},
        {"k1el-probe3.log", "clear buffer", [&] { k.clearBuffer(); }},
        {"k1el-probe4.log", "text MMMM", [&] { for (int i = 0; i < 4; ++i) k.sendChar('M', 3); }},
        {"k1el-probe1.log", "admin host close", [&] { k.close(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.comment);
        // Clearing before each action leaves only that command's bytes to compare.
        link.out.clear();
        r.action();
        EXPECT_EQ(link.out, CapturedTx(r.file, r.comment));
    }
}

// A station with its keyers on simulators: slot 1 (and 2 when asked) on COM 3.
struct Station {
    // Every slot is mapped to port number 3 on the simulator's device. Reports go into a list
    // under the mutex, echoes are passed on to the sender, and the fourth callback is left empty.
    explicit Station(WinKeySimulator& sim, bool useSpeedPot = true)
        : table({[&sim](int) { return WinKeySlotPort{3, 3, sim.device()}; },
                 [this](int, int report) {
                     std::lock_guard lock(mutex);
                     reports.push_back(report);
                 },
                 [this](int entry) { sender.onWinKeyEcho(entry); },
                 {}}),
          keyer(cwLock),
          sender(cwLock, keyer, {[this](const std::string& m) {
                     std::lock_guard lock(mutex);
                     ended.push_back(m);
                 }}) {
        WinKeySettings s;
        s.useSpeedPot = useSpeedPot;
        s.speedWpm = 20;
        table.setSettings(s);
    }
    ~Station() {
        // The sender is detached from the keyer first, so it no longer points at a keyer when
        // CloseAll closes the slots.
        sender.setWinKey(nullptr, 0, 0);
        table.CloseAll();
    }
    bool open(int slot = 1) {
        const WinKeyOpenResult r = table.OpenWinKey(slot);
        // The sender is handed the slot's keyer and table entry only when the open succeeded.
        if (r.ok) sender.setWinKey(table.keyerOf(slot), table.entryOf(slot), 3);
        return r.ok;
    }
    // Only slot 1 is checked. It polls every 10 ms until that slot has a keyer and the keyer is
    // ready, or until the time runs out.
    bool waitReady(std::chrono::milliseconds within = 3s) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            if (table.keyerOf(1) && table.keyerOf(1)->ready()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    template <typename T>
    bool waitFor(std::vector<T>& v, std::size_t n, std::chrono::milliseconds within = 5s) {
        const auto end = std::chrono::steady_clock::now() + within;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (v.size() >= n) return true;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(10ms);
        }
    }
    bool waitReport(int report, std::chrono::milliseconds within = 5s) {
        const auto end = std::chrono::steady_clock::now() + within;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (std::find(reports.begin(), reports.end(), report) != reports.end()) return true;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(10ms);
        }
    }
    // Hands over the reports gathered so far and leaves an empty list under the lock, so later
    // waits see only new reports.
    std::vector<int> takeReports() {
        std::lock_guard lock(mutex);
        return std::exchange(reports, {});
    }

    // Guards reports and ended, which are filled by callbacks on other threads while the test
    // thread polls them.
    std::mutex mutex;
    std::vector<int> reports;
    std::vector<std::string> ended;
    // Members are built in declaration order, so cwLock and keyer exist before sender takes them,
    // and the lists and mutex exist before any callback can touch them.
    WinKeyTable table;
    std::mutex cwLock;
    CwKeyer keyer;
    MessageSender sender;
};

TEST(WinKeyOverPty, HandshakeThenAMessagePacedByItsEchoes) {
    WinKeySimulator sim;
    Station st(sim);
    ASSERT_TRUE(st.open());
    ASSERT_TRUE(st.waitReady());
    EXPECT_TRUE(sim.hostOpen());
    // The expected defaults come from the table's own settings and the simulator's version, so
    // this check follows whatever those settings produce.
    const WinKeyDefaults d = WinKeyDefaultsBlock(st.table.settings(), WinKeySimulator::kVersion);
    // 27 bytes in all: 7 for the echo test, 2 for host open, 16 for the defaults block and 2 for
    // the pot and status requests.
    ASSERT_TRUE(sim.waitReceived(27, 1s));
    EXPECT_EQ(sim.received(), B({0x13, 0x13, 0x13, 0x13, 0, 4, 0x55, 0, 2}) + d.bytes + B({0x07, 0x15}));
    // The status answer to the handshake's request says break-in off; the pot (16 WPM in the
    // captured keyer) is reported with "Use Speed Pot" on.
    ASSERT_TRUE(st.waitFor(st.reports, 2));
    EXPECT_EQ(st.takeReports(), (std::vector<int>{16, 0}));

    const std::size_t before = sim.received().size();
    st.sender.start("cq de oe1xyz ");
    ASSERT_TRUE(st.waitFor(st.ended, 1));
    // An empty end message is a normal finish; a keyer that stays silent gets an error text
    // instead.
    EXPECT_EQ(st.ended[0], "");
    // The lower-case text arrives in upper case, and each blank arrives as four '|' characters.
    EXPECT_EQ(sim.received().substr(before), "CQ||||DE||||OE1XYZ||||");
    EXPECT_FALSE(sim.xoffSeen());
}

TEST(WinKeyOverPty, ALongMessageNeverFillsTheKeyerBuffer) {
    WinKeySimulator sim;
    // A 2 ms character time keeps the 200 characters of the message quick to send.
    sim.setCharTime(2ms);
    Station st(sim);
    ASSERT_TRUE(st.open());
    ASSERT_TRUE(st.waitReady());
    std::string text;
    for (int i = 0; i < 40; ++i) text += "test ";
    st.sender.start(text);
    ASSERT_TRUE(st.waitFor(st.ended, 1, 20s));
    EXPECT_FALSE(sim.xoffSeen());
    // The simulator's fullest buffer during the whole message must not exceed kMaxWrite.
    EXPECT_LE(sim.maxBuffered(), winkey::kMaxWrite);
}

TEST(WinKeyOverPty, AbortClearsTheKeyerAndBreakInAndSpeedArriveAsReports) {
    WinKeySimulator sim;
    // At 300 ms per character, an abort after 100 ms arrives while the first character is still
    // being keyed.
    sim.setCharTime(300ms);
    Station st(sim);
    ASSERT_TRUE(st.open());
    ASSERT_TRUE(st.waitReady());
    ASSERT_TRUE(st.waitFor(st.reports, 2));
    st.takeReports();
    st.sender.start("paris paris ");
    std::this_thread::sleep_for(100ms);
    st.sender.abort();
    ASSERT_TRUE(sim.waitSent("\xC0", 2s));  // the keyer's status after the clear
    // The last byte the simulator received must be 0x0A, which the abort sent.
    EXPECT_EQ(sim.received().back(), '\x0A');
    EXPECT_FALSE(st.sender.sending());

    sim.touchPaddle();
    sim.turnPot(24);
    EXPECT_TRUE(st.waitReport(kWinKeyBreakInOn));
    EXPECT_TRUE(st.waitReport(24));
}

TEST(WinKeyOverPty, ALostEchoIsReportedAndASilentKeyerEndsSendingWithAMessage) {
    WinKeySimulator sim;
    Station st(sim, false);
    ASSERT_TRUE(st.open());
    ASSERT_TRUE(st.waitReady());
    // With echoes switched off, the keyer is never told that the character was sent. The
    // broadcasts below must then lead to the echo time-out report within 3 s.
    sim.setEchoes(false);
    st.takeReports();
    st.sender.start("e ");
    for (int i = 0; i < WinKeyer::kEchoTicks; ++i) st.table.WinKeyBroadcast(0, 0);
    EXPECT_TRUE(st.waitReport(kWinKeyEchoTimeout, 3s));

    WinKeySimulator silent;
    silent.setSilent(true);
    // A keyer that never answers still opens. Sending then ends with the not-ready message rather
    // than waiting for ever.
    Station quiet(silent);
    ASSERT_TRUE(quiet.open());
    quiet.sender.start("test ");
    ASSERT_TRUE(quiet.waitFor(quiet.ended, 1));
    EXPECT_EQ(quiet.ended[0], "WinKey keyer not ready: sending stopped.");
    EXPECT_FALSE(quiet.sender.sending());
}

TEST(WinKeyOverPty, SlotsOnOnePortShareTheKeyerAndTheLastCloseEndsHostMode) {
    WinKeySimulator sim;
    Station st(sim);
    const WinKeyOpenResult first = st.table.OpenWinKey(1);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.message, "WinKey COM port 3 opened. ");
    const WinKeyOpenResult second = st.table.OpenWinKey(2);
    EXPECT_TRUE(second.ok);
    // Opening a second slot on a port that is already open gives no message and shares that slot's
    // table entry.
    EXPECT_EQ(second.message, "");
    EXPECT_EQ(st.table.entryOf(1), st.table.entryOf(2));
    ASSERT_TRUE(st.waitReady());
    st.table.CloseWinKey(1);
    EXPECT_NE(st.table.keyerOf(2), nullptr);
    EXPECT_TRUE(sim.hostOpen());
    st.table.CloseWinKey(2);
    EXPECT_EQ(st.table.port(1), 0);
    // Only the last close writes the final bytes and leaves host mode; the earlier close kept the
    // keyer for slot 2.
    EXPECT_EQ(sim.received().substr(sim.received().size() - 2), B({0, 3}));
    EXPECT_FALSE(sim.hostOpen());
}

TEST(WinKeyOverPty, AMissingPortIsAWarning) {
    // A device path that does not exist makes the open fail with a warning, and the message names
    // the second field of the port (7).
    WinKeyTable table({[](int) { return WinKeySlotPort{4, 7, "/dev/orvane-no-such-port"}; }, {}, {}, {}});
    const WinKeyOpenResult r = table.OpenWinKey(1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.warning);
    EXPECT_EQ(r.message, "Warning: WinKey COM port 7 not found.");
    // With 0 in the first field the open fails with no message, even though /dev/null exists.
    WinKeyTable noKeyer({[](int) { return WinKeySlotPort{0, 7, "/dev/null"}; }, {}, {}, {}});
    const WinKeyOpenResult n = noKeyer.OpenWinKey(1);
    EXPECT_FALSE(n.ok);
    EXPECT_EQ(n.message, "");
}

}  // namespace
}  // namespace orvane
