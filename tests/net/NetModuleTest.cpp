// The network of three stations over an in-process hub: replication, catching up, loss,
// serial numbers, peers and what a hostile datagram may do.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "NetFixture.h"
#include "cluster/ClusterModule.h"

namespace orvane {
namespace {

struct Trio : ::testing::Test {
    NetHub hub{7};
    NetHub::Port port{hub};
    std::vector<std::unique_ptr<NetStation>> st;

    void SetUp() override {
        for (const char* name : {"PC-A", "PC-B", "PC-C"}) {
            st.push_back(std::make_unique<NetStation>(name, port));
            hub.join(st.back()->net());
        }
    }
    NetStation& operator[](std::size_t i) { return *st[i]; }
    // Stations i and j with their contest windows on one contest file, after a status round.
    void contestPair(std::size_t i, FakeContestWindow& wi, std::size_t j, FakeContestWindow& wj) {
        st[i]->net().attachContest(&wi);
        st[j]->net().attachContest(&wj);
        ASSERT_TRUE(st[i]->start("CQWW", NetMode::Contest));
        ASSERT_TRUE(st[j]->start("CQWW", NetMode::Contest));
        run(8);
    }
    // n ticks of 100 ms on every running station.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            for (auto& s : st) s->net().Tick();
            hub.deliver();
        }
    }
    bool agree() {
        const auto first = st[0]->records();
        return std::all_of(st.begin(), st.end(), [&](auto& s) { return s->records() == first; });
    }
    // Ticks until the logs agree; the count, or -1 when they never did.
    int runUntilAgreed(int limit) {
        for (int i = 0; i < limit; i += 8) {
            run(8);
            if (agree()) return i + 8;
        }
        return -1;
    }
};

TEST_F(Trio, QsoLoggedOnOneIsInTheOtherLogsByteForByte) {
    for (auto& s : st) ASSERT_TRUE(s->start());
    run(8);  // the status round: everybody knows everybody
    ASSERT_TRUE(st[0]->log(NthQso(1)));
    hub.deliver();
    const auto a = st[0]->records();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(st[1]->records(), a);
    EXPECT_EQ(st[2]->records(), a);
    const QsoRecord got = DecodeQsoRecord(st[2]->records()[0]);
    EXPECT_EQ(got.stationNr, st[0]->net().identifier());
    // The record also reached the worked index of the others.
    EXPECT_EQ(st[1]->logs().keyTable().highestIndex(), 0);
}

// Two stations logging apart must not give their QSOs the same keys: the identifier goes into
// every new QSO, network or not.
TEST_F(Trio, StandAloneQsoCarriesTheStationIdentifier) {
    ASSERT_TRUE(st[1]->log(NthQso(1)));
    EXPECT_EQ(DecodeQsoRecord(st[1]->records()[0]).stationNr, st[1]->net().identifier());
    EXPECT_NE(st[1]->net().identifier(), 0);
}

TEST_F(Trio, ChangedQsoReplacesTheOlderVersionEverywhere) {
    for (auto& s : st) ASSERT_TRUE(s->start());
    run(8);
    ASSERT_TRUE(st[0]->log(NthQso(1)));
    hub.deliver();
    QsoRecord rec;
    bool present = false;
    ASSERT_TRUE(st[0]->logs().ReadQsoQuiet(rec, "LOG_2026.ORV", 0, present));
    rec.name = "FRED";
    st[0]->t.clock.time.time.second = 50;
    int index = 0, table = 0;
    ASSERT_TRUE(st[0]->logs().WriteQso(rec, "LOG_2026.ORV", {}, index, table));
    hub.deliver();
    ASSERT_EQ(st[1]->records().size(), 1u);
    EXPECT_EQ(st[1]->records(), st[0]->records());
    EXPECT_EQ(DecodeQsoRecord(st[2]->records()[0]).name.str(), "FRED");
}

TEST_F(Trio, LateStationCatchesUpAndNothingIsTwice) {
    ASSERT_TRUE(st[0]->start());
    ASSERT_TRUE(st[1]->start());
    run(8);
    for (int n = 0; n < 70; ++n) ASSERT_TRUE(st[n % 2]->log(NthQso(n, n % 2 ? "OK1" : "SP2")));
    hub.deliver();
    // C logged alone meanwhile, without the network.
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(st[2]->log(NthQso(n, "G4")));
    ASSERT_TRUE(st[2]->start());
    const int ticks = runUntilAgreed(2000);
    ASSERT_GE(ticks, 0) << "the logs never agreed";
    const auto all = st[2]->records();
    EXPECT_EQ(all.size(), 75u);
    EXPECT_EQ(std::set<QsoBytes>(all.begin(), all.end()).size(), all.size());
    for (auto& s : st) EXPECT_EQ(s->logs().keyTable().highestIndex(), 74);
}

TEST_F(Trio, LossDuplicatesAndReorderingStillEndInOneLog) {
    hub.loss = 0.2;
    hub.duplicates = 0.1;
    hub.reorder = 0.2;
    for (auto& s : st) ASSERT_TRUE(s->start());
    run(8);
    std::mt19937 rng(3);
    for (int n = 0; n < 150; ++n) {
        ASSERT_TRUE(st[rng() % 3]->log(NthQso(n, "EA" + std::to_string(n % 7))));
        st[0]->t.clock.time.time.second = n % 60;
        run(1);
    }
    ASSERT_GE(runUntilAgreed(4000), 0) << "the logs never agreed";
    const auto all = st[0]->records();
    EXPECT_EQ(all.size(), 150u);
    EXPECT_EQ(std::set<QsoBytes>(all.begin(), all.end()).size(), 150u);
    // The table built anew from the file at the next start is the table the network kept.
    for (auto& s : st) {
        const std::uint64_t print = s->logs().keyTable().fingerprint();
        s->net().Stop();
        ASSERT_TRUE(s->start());
        EXPECT_EQ(s->logs().keyTable().highestIndex(), 149);
        EXPECT_EQ(s->logs().keyTable().fingerprint(), print);
    }
}

TEST_F(Trio, SameSerialReservedByTwoIsGrantedToOneOnly) {
    FakeContestWindow wa, wb;
    contestPair(0, wa, 1, wb);
    st[0]->net().ReserveSerialNumber(101, 14);
    st[1]->net().ReserveSerialNumber(101, 14);
    hub.deliver();
    run(6);
    const bool aKeeps = st[0]->net().identifier() >= st[1]->net().identifier();
    FakeContestWindow& keeper = aKeeps ? wa : wb;
    FakeContestWindow& loser = aKeeps ? wb : wa;
    EXPECT_EQ(keeper.granted, (std::vector<std::pair<int, int>>{{14, 101}}));
    EXPECT_TRUE(keeper.refused.empty());
    EXPECT_EQ(loser.refused, (std::vector<std::pair<int, int>>{{14, 101}}));
    EXPECT_TRUE(loser.granted.empty());
    // The number is now the highest of index 14 everywhere, and the status carries it.
    EXPECT_EQ(st[0]->net().highestSerial(14), 101u);
    EXPECT_EQ(st[1]->net().highestSerial(14), 101u);
}

TEST_F(Trio, ReservationWithoutRivalIsGrantedAfterHalfASecond) {
    FakeContestWindow wa, wc;
    contestPair(0, wa, 2, wc);
    st[0]->net().ReserveSerialNumber(7, 3);
    hub.deliver();
    run(4);
    EXPECT_TRUE(wa.granted.empty());
    run(1);
    EXPECT_EQ(wa.granted, (std::vector<std::pair<int, int>>{{3, 7}}));
    EXPECT_EQ(wc.highest.back(), (std::pair<int, int>{3, 7}));
    // Given back: the others learn it.
    st[0]->net().ReleaseSerialNumber(7, 3);
    hub.deliver();
    EXPECT_EQ(wc.released, (std::vector<std::pair<int, int>>{{3, 7}}));
    EXPECT_EQ(st[2]->net().highestSerial(3), 6u);
}

TEST_F(Trio, SilentPeerVanishesAndAPartnerThatWentAwayIsDropped) {
    ASSERT_TRUE(st[0]->start());
    ASSERT_TRUE(st[1]->start());
    hub.leave(st[0]->net());  // A hears nothing of B's QSOs
    for (int n = 0; n < 40; ++n) ASSERT_TRUE(st[1]->log(NthQso(n)));
    hub.deliver();
    hub.join(st[0]->net());
    hub.leave(st[1]->net());  // B hears no request of A any more
    run(8);                   // statuses
    run(5);                   // A takes B as partner at its sync step and waits for its answer
    ASSERT_EQ(st[0]->net().partner(), 1);
    st[1]->net().setTransport(nullptr);  // B falls silent
    run(30);
    EXPECT_EQ(st[0]->net().peers()[0].name, "PC-B");  // 3 s: still there
    run(30);
    for (const NetPeer& p : st[0]->net().peers()) EXPECT_NE(p.name, "PC-B");
    EXPECT_EQ(st[0]->net().partner(), 0);
}

// A partner that announces more QSOs than it answers for: each unanswered request is sent a
// few times, then skipped, and the pass ends.
TEST_F(Trio, UnansweredRequestIsSkippedAfterAFewResends) {
    ASSERT_TRUE(st[0]->start());
    hub.leave(st[1]->net());
    hub.leave(st[2]->net());
    // A liar: says it holds 3 QSOs, answers the block request, never a QSO request.
    NetModule& a = st[0]->net();
    int blocks = 0;
    std::map<int, int> perKey;
    auto status = [&] { a.Receive(StatusOf("LIAR", 99, 2, 42)); };
    struct Tap final : DatagramTransport {
        std::vector<NetMessage> sent;
        void broadcast(std::span<const std::uint8_t> d) override {
            NetMessage m;
            if (DecodeNetMessage(d, m) == NetDecodeResult::Ok) sent.push_back(m);
        }
    } tap;
    a.setTransport(&tap);
    for (int i = 0; i < 400; ++i) {
        if (i % 8 == 0) status();
        a.Tick();
        for (const NetMessage& m : std::exchange(tap.sent, {})) {
            if (m.type == nettype::kBlockRequest && m.number == 0) {
                ++blocks;
                NetMessage b;
                b.type = nettype::kKeyBlock;
                b.sender = "LIAR";
                b.senderId = 99;
                b.destination = "PC-A";
                b.number = 0;
                for (int k = 0; k < 3; ++k) b.pairs[static_cast<std::size_t>(k)] = {1000 + k, 77};
                a.Receive(EncodeNetMessage(b));
            }
            if (m.type == nettype::kQsoRequest) ++perKey[m.number];
        }
    }
    // Each key is asked once and re-sent three times in a pass, then skipped; the pass ends and
    // the next one begins.
    EXPECT_GE(blocks, 2);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(perKey[1000 + k], 4);
        EXPECT_LE(perKey[1000 + k], 4 * blocks);
    }
}

TEST_F(Trio, PeerOfAnotherSharedLogIsNoPartnerAndSendsNothingIn) {
    ASSERT_TRUE(st[0]->start());
    ASSERT_TRUE(st[1]->start("CQWW", NetMode::Contest));
    run(16);
    for (const NetPeer& p : st[0]->net().peers()) EXPECT_TRUE(p.name.empty());
    ASSERT_TRUE(st[1]->log(NthQso(1), "CQWW.ORV"));
    hub.deliver();
    run(16);
    EXPECT_TRUE(st[0]->records().empty());
}

TEST_F(Trio, IdentifierOfAnotherStationSaysSoOnceAndEntersNoPeer) {
    // The same letters in another order give the same identifier.
    st[1]->net().setStationName("CP-A");
    ASSERT_EQ(st[1]->net().identifier(), st[0]->net().identifier());
    ASSERT_TRUE(st[0]->start());
    ASSERT_TRUE(st[1]->start());
    st[0]->t.messages.clear();
    run(40);  // five status rounds in 4 s: told once
    const auto texts = st[0]->t.messages.texts();
    ASSERT_EQ(std::count(texts.begin(), texts.end(), netmsg::IdentifierInUse("CP-A")), 1);
    EXPECT_EQ(texts[0], "Sorry, calculated PC identifier already in use.\r\nStop network on PC CP-A immediately.\r\n"
                        "Please change slightly the name of PC CP-A\r\nand then try again.");
    for (const NetPeer& p : st[0]->net().peers()) EXPECT_NE(p.name, "CP-A");
}

TEST_F(Trio, StationKeyKeepsOutWhoeverLacksIt) {
    for (auto& s : st) s->net().setStationKey("shack key");
    st[2]->net().setStationKey("");  // the stranger
    for (auto& s : st) ASSERT_TRUE(s->start());
    run(8);
    ASSERT_TRUE(st[2]->log(NthQso(1, "ZZ")));
    hub.deliver();
    run(40);
    EXPECT_TRUE(st[0]->records().empty());
    EXPECT_TRUE(st[1]->records().empty());
    EXPECT_GT(st[0]->net().counters().unauthenticated, 0u);
    for (const NetPeer& p : st[0]->net().peers()) EXPECT_NE(p.name, "PC-C");
    // The two with the key still share.
    ASSERT_TRUE(st[0]->log(NthQso(2)));
    hub.deliver();
    EXPECT_EQ(st[1]->records(), st[0]->records());
}

TEST_F(Trio, SharedLogNameIsLearntOnlyAsAPlainName) {
    ASSERT_TRUE(st[0]->start());
    run(8);
    EXPECT_EQ(st[1]->net().learntName(), "LOG_2026");
    for (const char* bad : {"../../ab", "/etc/pw", "A.B", "a b"}) {
        NetStation fresh("PC-D", port);
        fresh.net().Receive(StatusOf("EVIL", 5, 0, 0, bad));
        EXPECT_EQ(fresh.net().learntName(), "") << bad;
    }
    std::string error;
    EXPECT_FALSE(st[2]->net().Start("../x", NetMode::QsoLog, error));
}

TEST_F(Trio, StatusShowsFrequencyRateTextAndClock) {
    for (auto& s : st) ASSERT_TRUE(s->start());
    st[1]->net().setOwnFrequency(7012340);
    st[1]->net().setOwnRate(120);
    run(8);
    st[1]->net().SendText("QSY 40 m", "PC-A");
    hub.deliver();
    const auto& peers = st[0]->net().peers();
    auto b = std::find_if(peers.begin(), peers.end(), [](const NetPeer& p) { return p.name == "PC-B"; });
    ASSERT_NE(b, peers.end());
    EXPECT_EQ(b->frequencyHz, 7012340);
    EXPECT_EQ(b->rate, 120);
    EXPECT_EQ(b->message, "QSY 40 m");
    for (const NetPeer& p : st[2]->net().peers()) EXPECT_TRUE(p.message.empty());
}

TEST_F(Trio, SpotsGoToTheOthersOnceAndNeverBack) {
    for (auto& s : st) ASSERT_TRUE(s->start());
    run(8);
    // Logged by A's cluster intake: queued for the network, sent at a later timer step.
    ASSERT_TRUE(st[0]->t.station.cluster().AddSpotLine("W3LPL:     14026.0  K1XYZ        CQ TEST                        0331Z"));
    EXPECT_EQ(st[1]->t.station.cluster().store().spotCount(), 0u);
    run(8);
    EXPECT_EQ(st[1]->t.station.cluster().store().spotCount(), 1u);
    EXPECT_EQ(st[2]->t.station.cluster().store().spotCount(), 1u);
    run(16);  // B and C do not send it on
    EXPECT_EQ(st[0]->t.station.cluster().store().spotCount(), 1u);
    EXPECT_EQ(st[1]->t.station.cluster().store().spotCount(), 1u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Two QSOs of one station in the same minute whose uniqueness bytes give one key (a file from
// an older version, or written without the network): the start raises the later one's byte,
// rewrites it, and every station then computes the key the table holds.
TEST(NetKeys, StartGivesCollidingQsosKeysOfTheirOwn) {
    struct Sink final : DatagramTransport {
        void broadcast(std::span<const std::uint8_t>) override {}
    } sink;
    NetStation s("PC-A", sink);
    QsoRecord a = QsoRecordBuilder().call("OK1AA").time(10, 0), b = QsoRecordBuilder().call("OK1BB").time(10, 0);
    for (QsoRecord* r : {&a, &b}) {
        r->stationNr = 7;
        r->stampSecond = 20;
        r->stamp = 1000;
    }
    b.stampSecond = 21;  // 21 / 2 = 20 / 2: the same key
    ASSERT_EQ(QsoKey(a), QsoKey(b));
    WriteAll(s.t.dir / "LOG_2026.ORV", LogFileImage({a, b}));
    s.logs().ScanLogFiles();
    ASSERT_TRUE(s.start());
    QsoKeyTable& keys = s.logs().keyTable();
    EXPECT_EQ(keys.highestIndex(), 1);
    QsoRecord stored;
    bool present = false;
    ASSERT_TRUE(s.logs().ReadQsoQuiet(stored, "LOG_2026.ORV", 1, present));
    EXPECT_TRUE(RecordChecksumOk(stored));
    EXPECT_EQ(stored.callSign.str(), "OK1BB");
    EXPECT_GT(stored.stampSecond, 21);
    EXPECT_EQ(keys.at(0).key, QsoKey(a));
    EXPECT_EQ(keys.at(1).key, QsoKey(stored));
    EXPECT_NE(keys.at(0).key, keys.at(1).key);
    // Built again from the file: the same table.
    const std::uint64_t print = keys.fingerprint();
    s.net().Stop();
    ASSERT_TRUE(s.start());
    EXPECT_EQ(keys.fingerprint(), print);
    EXPECT_EQ(keys.highestIndex(), 1);
}

// An answer that comes after the pass ended still brings its QSO, but asks for nothing more;
// a block that does not follow the last one is ignored.
TEST(NetKeys, LateAnswerAndStrayBlockContinueNothing) {
    struct Tap final : DatagramTransport {
        std::vector<NetMessage> sent;
        void broadcast(std::span<const std::uint8_t> d) override {
            NetMessage m;
            if (DecodeNetMessage(d, m) == NetDecodeResult::Ok) sent.push_back(m);
        }
    } tap;
    NetStation s("PC-A", tap);
    ASSERT_TRUE(s.start());
    s.net().Receive(StatusOf("PC-B", 42, -1));
    ASSERT_EQ(s.net().partner(), 0);
    QsoRecord rec = QsoRecordBuilder().call("OH2BH");
    rec.stationNr = 42;
    SetRecordChecksum(rec);
    NetMessage answer;
    answer.type = nettype::kQsoAnswer;
    answer.sender = "PC-B";
    answer.senderId = 42;
    answer.destination = "PC-A";
    answer.record = EncodeQsoRecord(rec);
    s.net().Receive(EncodeNetMessage(answer));
    NetMessage block;
    block.type = nettype::kKeyBlock;
    block.sender = "PC-B";
    block.senderId = 42;
    block.destination = "PC-A";
    block.number = 30;
    block.pairs[0] = {12345, 9};
    s.net().Receive(EncodeNetMessage(block));
    EXPECT_EQ(s.records().size(), 1u);
    EXPECT_TRUE(tap.sent.empty());
    EXPECT_EQ(s.net().partner(), 0);
}

// A record the reading of the logs skips (a band out of range) still holds its place and key:
// without it the network would ask for the QSO and append it a second time.
TEST(NetKeys, RecordTheChecksSkipKeepsItsKey) {
    struct Sink final : DatagramTransport {
        void broadcast(std::span<const std::uint8_t>) override {}
    } sink;
    NetStation s("PC-A", sink);
    QsoRecord odd = QsoRecordBuilder().call("OK1AA"), fine = QsoRecordBuilder().call("OK1BB").time(11, 0);
    odd.band = 200;
    odd.stationNr = fine.stationNr = 7;
    WriteAll(s.t.dir / "LOG_2026.ORV", LogFileImage({odd, fine}));
    s.logs().ScanLogFiles();
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.logs().keyTable().indexOf(QsoKey(odd)), 0);
    EXPECT_EQ(s.logs().keyTable().indexOf(QsoKey(fine)), 1);
}

}  // namespace
}  // namespace orvane
