// The telnet window and the "DX Cluster" window against the replay of a real node: the login
// with the own call, every spot of the node in the store and the list, the take-over of a
// double-clicked spot, and the connection made again after the node dropped it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <set>
#include <tuple>

#include "ClusterReplay.h"
#include "ClusterReplayServer.h"
#include "TestStation.h"
#include "app/ClusterStation.h"
#include "base/TextHelpers.h"
#include "cluster/ClusterModule.h"
#include "cluster/ui/ClusterTelnet.h"
#include "cluster/ui/SpotListView.h"
#include "cluster/ui/TDXForm.h"
#include "cluster/ui/TTelnetForm.h"

namespace orvane {
namespace {

// The directory that ClusterReplayServer and DistinctSpots read the node's data from.
const std::string kData = std::string(ORVANE_TESTDATA) + "/cluster";

// QTest::qWait runs the event loop, so sockets, timers and window updates in this thread keep
// working while the test waits. The limit defaults to 60 s.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// The spots the node's file holds, told apart as the store tells duplicates apart.
std::size_t DistinctSpots() {
    // The key is the time text, the call, the frequency rounded to 100 Hz, and the comment
    // trimmed, cut to 28 characters and trimmed again. For example "14025.38" kHz gives 140253.8 +
    // 0.5, cut to 140254, times 100, so 14025400 Hz.
    std::set<std::tuple<std::string, std::string, std::int64_t, std::string>> distinct;
    for (const StoredSpot& s : ReadStoredSpots(kData + "/dxspider-spots.dat")) {
        std::string comment(TrimBlanks(std::string(TrimBlanks(s.comment)).substr(0, 28)));
        distinct.insert({SpotTimeText(s.unixTime), s.call, static_cast<std::int64_t>(std::stod(s.kHz) * 10 + 0.5) * 100, comment});
    }
    return distinct.size();
}

// A station with its telnet client and telnet window. Members start in declaration order, so t
// exists before telnet and form, which refer to its station.
struct ClusterFixture {
    ClusterFixture() {
        // The node's spots are from 00:00 to 03:31 UTC.
        t.clock.time = {{2026, 3, 1}, {3, 40, 0, 0}};
        t.station.ownCall = "DL1ABC";
        // The judge comes from the station, with logLoaded replaced by one that always reports
        // true.
        SpotJudge judge = ClusterJudgeOf(t.station);
        judge.logLoaded = [] { return true; };
        t.station.cluster().setJudge(judge);
        // A short reconnect delay keeps the reconnection test quick.
        telnet.setReconnectDelay(200);
    }
    // Types the host and the replay server's port into the window, ticks the auto box and clicks
    // Connect.
    void connectTo(const ClusterReplayServer& server) {
        form.hostBox()->setEditText(QStringLiteral("127.0.0.1"));
        form.portBox()->setEditText(QString::number(server.port()));
        form.autoBox()->setChecked(true);
        form.ConnectClick();
    }
    ClusterModule& cluster() { return t.station.cluster(); }
    TestStation t;
    ClusterTelnet telnet{t.station.cluster()};
    TTelnetForm form{t.station, telnet};
};

TEST(ClusterWindows, EverySpotOfTheNodeReachesTheStoreAndTheList) {
    ClusterFixture f;
    ClusterReplayServer server({kData});
    f.connectTo(server);
    // The store must end up with exactly one spot per distinct key, so duplicates in the node's
    // data are not counted.
    const std::size_t expected = DistinctSpots();
    ASSERT_TRUE(WaitFor([&] { return f.cluster().store().spots().size() == expected; }))
        << f.cluster().store().spots().size() << " of " << expected;
    // One connection logs in once, with the station's own call.
    ASSERT_EQ(server.logins().size(), 1u);
    EXPECT_EQ(server.logins()[0], "DL1ABC");
    EXPECT_EQ(f.form.connectButton()->text(), QStringLiteral("Disconnect"));
    // The terminal keeps the last 500 lines: the node's last spot without its bells.
    std::string lastLine = NodeSpotLine(ReadStoredSpots(kData + "/dxspider-spots.dat").back());
    EXPECT_TRUE(f.form.terminal()->toPlainText().contains(QString::fromLatin1(lastLine.c_str())));
    EXPECT_LE(f.form.terminal()->document()->blockCount(), 500);
    // The host is kept as the most recent one.
    EXPECT_EQ(f.t.station.settings.telnetAddresses[0], "127.0.0.1");
    EXPECT_EQ(f.t.station.settings.telnetPorts[0], server.port());
    EXPECT_EQ(f.cluster().settings().type, ClusterType::Telnet);

    TDXForm dx(f.t.station);
    dx.resize(500, 600);
    dx.show();
    dx.tick();
    // The counter shows the same count twice, once for each number, when no filter is set.
    EXPECT_EQ(dx.counter()->text(), QStringLiteral("%1 / %1").arg(expected));
    // The list follows the newest entry: its last entry is the node's last spot.
    std::vector<DxSpot> spots = f.cluster().store().spots();
    std::vector<SpotTakeOver> taken;
    f.cluster().takeSpot = [&](const SpotTakeOver& s) { taken.push_back(s); };
    SpotListView* list = dx.list();
    // The list is scrolled to the newest entry. The last entry's visible row is the entry count
    // minus one minus the scroll position, and y = row times entry height + 5 lands inside it.
    const int last = static_cast<int>(f.cluster().store().entryCount()) - 1 - list->verticalScrollBar()->value();
    // A double-click hands the spot to takeSpot with the call and frequency of the newest stored
    // spot.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, last * list->entryHeight() + 5));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].call, spots.back().call);
    EXPECT_EQ(taken[0].frequencyHz, spots.back().frequencyHz);

    // A filter hides what it should at once: nothing but 160 m.
    for (int b = 0; b < dx.bandList()->count(); ++b)
        dx.bandList()->item(b)->setCheckState(b == 0 ? Qt::Checked : Qt::Unchecked);
    dx.tick();
    std::size_t topBand = 0;
    // Each comparison adds 1 for a spot inside the range.
    for (const DxSpot& s : spots) topBand += s.frequencyHz >= 1800000 && s.frequencyHz <= 1950000;
    EXPECT_EQ(f.cluster().store().entryCount(), topBand);

    // Clicking Connect while connected disconnects, and the button text goes back to "Connect".
    f.form.ConnectClick();
    EXPECT_TRUE(WaitFor([&] { return !f.telnet.isConnected(); }));
    EXPECT_EQ(f.form.connectButton()->text(), QStringLiteral("Connect"));
}

TEST(ClusterWindows, AConnectionTheNodeDroppedIsMadeAgain) {
    ClusterFixture f;
    ClusterReplayServer server({kData, 30000});
    f.connectTo(server);
    // Waits until the client has connected to the server a second time.
    ASSERT_TRUE(WaitFor([&] { return server.connections() >= 2; }));
    const std::size_t expected = DistinctSpots();
    // After reconnecting, the store still holds one spot per distinct key, so nothing is stored
    // twice across the two connections.
    ASSERT_TRUE(WaitFor([&] { return f.cluster().store().spots().size() == expected; }));
    ASSERT_GE(server.logins().size(), 2u);
    EXPECT_EQ(server.logins()[1], "DL1ABC");
    // A disconnect by the operator is final.
    f.form.ConnectClick();
    // The wait is longer than the 200 reconnect delay, so an unwanted reconnection would show up
    // as a third connection.
    QTest::qWait(600);
    EXPECT_EQ(server.connections(), 2);
}

}  // namespace
}  // namespace orvane

#include <QLineEdit>

#include "FakeMessages.h"
#include "cluster/ui/TSendDxForm.h"

namespace orvane {
namespace {

TEST(SendDxForm, SendsToTheNodeOrWarnsAndKeepsTheWindowOpen) {
    ClusterFixture f;
    std::vector<std::string> sent;
    bool connected = false;
    // The sender callback records a line only while connected, and its return value tells the form
    // whether the line went out.
    TSendDxForm form(f.t.station, {{}, [&](const std::string& line) {
                                       if (connected) sent.push_back(line);
                                       return connected;
                                   }});
    f.cluster().settings().type = ClusterType::Telnet;
    // The form opens with the call and 14025380 Hz shown as "14025.3".
    form.SendDxMessage("K1ABC", 14025380, "", false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.frequencyField()->text(), QStringLiteral("14025.3"));
    form.remarkField()->setText(QStringLiteral("up 2"));
    form.SendClick();  // not connected: warned, still open
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(f.t.messages.texts().empty());
    EXPECT_EQ(f.t.messages.texts().back(), "The DX cluster is not connected. The spot was not sent.");
    connected = true;
    // A call of two characters is refused: nothing is sent and the form stays open.
    form.callField()->setText(QStringLiteral("K1"));
    form.SendClick();  // two characters: stays open
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(sent.empty());
    form.callField()->setText(QStringLiteral("K1ABC"));
    form.SendClick();
    EXPECT_FALSE(form.isVisible());
    // The sent line has the same form DxCommandLine builds.
    EXPECT_EQ(sent, std::vector<std::string>{"DX K1ABC 14025.3 up 2"});

    // Another path: the warning of the text file path, and "Send Intern" keeps it in the own list.
    f.cluster().settings().type = ClusterType::TextFile;
    form.SendDxMessage("VP8ABC", 14025380, "", false);
    form.SendClick();
    EXPECT_EQ(f.t.messages.texts().back(), "Sending of spots not supported for this DX cluster mode.");
    EXPECT_TRUE(form.isVisible());
    // "Send Intern" stores the spot with the own call as spotter and the cut frequency, 14025300.
    form.InternClick();
    EXPECT_FALSE(form.isVisible());
    std::vector<DxSpot> spots = f.cluster().store().spots();
    ASSERT_FALSE(spots.empty());
    EXPECT_EQ(spots.back().call, "VP8ABC");
    EXPECT_EQ(spots.back().spotter, "DL1ABC");
    EXPECT_EQ(spots.back().frequencyHz, 14025300);
}

}  // namespace
}  // namespace orvane

#include "base/Modes.h"
#include "cluster/ui/TbandmapForm.h"

namespace orvane {
namespace {

TEST(BandmapForm, ShowsTheSpotsOfItsSegmentAndHandsAClickedOneOver) {
    ClusterFixture f;
    ClusterModule& c = f.cluster();
    // AddSpotLine takes a node line without "DX de ".
    ASSERT_TRUE(c.AddSpotLine("W3LPL:     14025.3  K1ABC        CQ                             0330Z"));
    TbandmapForm form(f.t.station);
    // The stub judges K1WKD as worked and every other call as workable.
    form.judge = [](const BandmapRow& row, int, int) {
        return RowJudgement{row.call == "K1WKD" ? RowStatus::Worked : RowStatus::Workable, "-", "-"};
    };
    form.SetBandmapView(0, 4, "QSO");
    form.resize(360, 600);
    form.show();
    // In this segment 14025.3 kHz lands on row 127; the second spot, 14010.0 kHz, lands on row 51.
    EXPECT_EQ(c.bandmap().row(127).call, "K1ABC");
    EXPECT_EQ(c.bandmap().row(127).status, RowStatus::Workable);
    // A spot arriving while the map is shown lands on it and is judged with the next pass.
    ASSERT_TRUE(c.AddSpotLine("W3LPL:     14010.0  K1WKD        CQ                             0331Z"));
    // The spot added while the map is shown is judged only by recalcAge.
    form.recalcAge();
    EXPECT_EQ(c.bandmap().row(51).status, RowStatus::Worked);

    std::vector<SpotTakeOver> taken;
    c.takeSpot = [&](const SpotTakeOver& s) { taken.push_back(s); };
    BandmapView* view = form.view();
    view->centre(127);
    // The same offset of one row as in the centring check of the next test (row - 1 - visible /
    // 2). Adding 2 puts the click inside the row.
    const int y = (127 - 1 - view->verticalScrollBar()->value()) * view->rowHeight() + 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, y));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].call, "K1ABC");
    EXPECT_EQ(taken[0].frequencyHz, 14025300);
    // Taking over a row also marks it as the transceiver's row.
    EXPECT_EQ(c.bandmap().trxRow(), 127);
    // Next station: the worked one is skipped, the search wraps to K1ABC again.
    EXPECT_TRUE(form.setNextQSO());
    EXPECT_EQ(taken.back().call, "K1ABC");
    form.hide();
    // Hiding the form switches the bandmap off.
    EXPECT_FALSE(c.bandmap().active());
}

TEST(BandmapForm, FollowsTheTransceiverAndTakesItsBandAndMode) {
    ClusterFixture f;
    ClusterModule& c = f.cluster();
    TbandmapForm form(f.t.station);
    form.SetBandmapView(0, 4, "QSO");  // 20 m CW
    form.resize(360, 300);
    form.show();
    EXPECT_FALSE(form.trxButton()->isEnabled());  // no transceiver yet

    // A reading inside the segment marks and centres its row.
    form.takeTransceiverReading(14080000, ModeIndex(Mode::Cw));
    // The reading lies inside the segment, so rowOf has a value.
    const int row = *c.bandmap().rowOf(14080000);
    EXPECT_EQ(c.bandmap().trxRow(), row);
    BandmapView* view = form.view();
    const int visible = view->viewport()->height() / view->rowHeight();
    // Centred means the scroll position is the row less one less half the visible rows.
    EXPECT_EQ(view->verticalScrollBar()->value(), row - 1 - visible / 2);
    ASSERT_TRUE(form.trxButton()->isEnabled());

    // The transceiver goes to 40 m SSB: the map stays until "<-- TRX" takes band and mode class.
    form.takeTransceiverReading(7150000, ModeIndex(Mode::Ssb));
    EXPECT_EQ(c.bandmap().trxRow(), -1);
    EXPECT_EQ(form.bandBox()->currentIndex(), 4);
    QTest::mouseClick(form.trxButton(), Qt::LeftButton);
    // The button sets the band box to 2 and the mode box to 1, then marks the reading's row in the
    // new segment.
    EXPECT_EQ(form.bandBox()->currentIndex(), 2);
    EXPECT_EQ(form.modeBox()->currentIndex(), 1);
    EXPECT_EQ(c.bandmap().trxRow(), *c.bandmap().rowOf(7150000));

    // The transceiver lost: no row marked, the button off.
    form.setTransceiverAvailable(false);
    EXPECT_EQ(c.bandmap().trxRow(), -1);
    EXPECT_FALSE(form.trxButton()->isEnabled());
}

}  // namespace
}  // namespace orvane

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLineEdit>
#include <thread>

#include "cluster/ui/TWebForm.h"

namespace orvane {
namespace {

// A web server with one page, for as many requests as come.
class OnePageServer {
public:
    // Binding without a port lets the system pick a free one, and getsockname reads it back into
    // port. For each connection the thread reads the request once, replies with the page and
    // closes.
    explicit OnePageServer(std::string page) : page_(std::move(page)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                // The 50 ms poll timeout lets the loop check stop_ even when no request comes.
                if (::poll(&p, 1, 50) <= 0) continue;
                int c = ::accept(fd_, nullptr, nullptr);
                char buf[2048];
                ::recv(c, buf, sizeof buf, 0);
                std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                    std::to_string(page_.size()) + "\r\n\r\n" + page_;
                ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    // The thread is joined before the socket is closed, so it never polls a closed descriptor.
    ~OnePageServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::uint16_t port = 0;

private:
    std::string page_;
    int fd_ = -1;
    // Atomic because the test thread writes it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(WebForm, TheSpotRowsOfTheStoredPageGoIntoTheList) {
    ClusterFixture f;
    // The header row uses th cells, and two rows carry spots.
    OnePageServer server("<html><body><table><tr><th>de</th><th>QRG</th><th>DX</th></tr>"
                         "<tr><td>W3LPL</td><td>14025.0</td><td>K1ABC</td><td>CQ up 2</td><td>0330Z</td></tr>"
                         "<tr><td>DL8LAS-#</td><td>7035.00</td><td>OH2BH</td><td>CW 24 dB</td><td>0329Z</td></tr>"
                         "</table></body></html>");
    f.t.station.settings.webAddress = "http://127.0.0.1:" + std::to_string(server.port) + "/spots.html";
    TWebForm form(f.t.station);
    bool read = false;
    QObject::connect(&form, &TWebForm::pageRead, [&] { read = true; });
    form.start();
    ASSERT_TRUE(WaitFor([&] { return read; }, 10000));
    std::vector<DxSpot> spots = f.cluster().store().spots();
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].call, "OH2BH");  // the oldest first
    EXPECT_EQ(spots[0].frequencyHz, 7035000);
    EXPECT_EQ(spots[1].call, "K1ABC");
    // Only the two spot rows count as taken.
    EXPECT_EQ(form.spotsTaken(), 2);
    form.stop();
}

}  // namespace
}  // namespace orvane

#include <pty.h>
#include <termios.h>

#include <QPlainTextEdit>
#include <fstream>

namespace orvane {
namespace {

TEST(DXFormTerminal, TalksToATncOnAPseudoTerminal) {
    ClusterFixture f;
    termios raw{};
    cfmakeraw(&raw);
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
    ClusterModule& c = f.cluster();
    c.settings().type = ClusterType::Tnc;
    // The cluster opens the pseudo-terminal's slave side by its name, and the test writes and
    // reads on the master.
    c.settings().tncDevice = name;
    std::string error;
    ASSERT_EQ(c.StartDxCluster(error), 0) << error;
    { std::ofstream(f.t.dir / "tnc_cmd1.txt") << "C DB0ABC\r\nSH/DX 10\r\n\r\n"; }
    TDXForm dx(f.t.station);
    dx.showFilters();
    dx.show();

    // The spot ends with CR only.
    const std::string spot = "DX de W3LPL:     14025.0  K1ABC        CQ TEST                        0330Z\r";
    ASSERT_EQ(write(master, spot.data(), spot.size()), static_cast<ssize_t>(spot.size()));
    // tick is called inside the wait so the received line reaches the store and the terminal.
    ASSERT_TRUE(WaitFor([&] {
        dx.tick();
        return c.store().spots().size() == 1;
    }, 10000));
    EXPECT_TRUE(dx.terminal()->toPlainText().contains(QStringLiteral("K1ABC")));

    // Reads what the cluster wrote to the TNC until n bytes have arrived or read fails.
    auto received = [&](std::size_t n) {
        std::string out;
        char buf[256];
        while (out.size() < n) {
            ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0) break;
            out.append(buf, static_cast<std::size_t>(got));
        }
        return out;
    };
    dx.terminalInput()->setText(QStringLiteral("SH/DX"));
    QTest::keyClick(dx.terminalInput(), Qt::Key_Escape);  // writes "ESC" at the cursor
    EXPECT_EQ(dx.terminalInput()->text(), QStringLiteral("SH/DXESC"));
    dx.sendTerminalLine();
    // The trailing "ESC" went out as byte 0x1B, followed by CR: 7 bytes.
    EXPECT_EQ(received(7), "SH/DX\x1b\r");
    dx.sendCommandFile(1);
    EXPECT_EQ(received(18), "C DB0ABC\rSH/DX 10\r");
    // When the command file is missing a message names it, and nothing is written to the TNC.
    dx.sendCommandFile(2);  // no such file: said, nothing sent
    EXPECT_EQ(f.t.messages.texts().back(), "File TNC_CMD2.TXT not found.");
    // The cluster is stopped before the pseudo-terminal's descriptors are closed.
    c.StopDxCluster();
    close(master);
    close(slave);
}

}  // namespace
}  // namespace orvane
