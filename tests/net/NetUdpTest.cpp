// Three Stations in one process, each with its own folder, name and UDP socket on one port of
// 127.0.0.1, talking by broadcast to 127.255.255.255 as three programs on one host do.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <unistd.h>

#include "NetFixture.h"

namespace orvane {
namespace {

struct UdpTrio : ::testing::Test {
    std::vector<std::unique_ptr<UdpTransport>> transports;
    std::vector<std::unique_ptr<NetStation>> st;

    void SetUp() override {
        std::mt19937 rng(static_cast<unsigned>(getpid()));
        const auto port = static_cast<std::uint16_t>(20000 + rng() % 40000);
        for (const char* name : {"SHACK-1", "SHACK-2", "SHACK-3"}) {
            auto t = std::make_unique<UdpTransport>();
            std::string error;
            if (!t->open({port, {"127.255.255.255"}}, error)) GTEST_SKIP() << "no UDP socket: " << error;
            st.push_back(std::make_unique<NetStation>(name, *t));
            transports.push_back(std::move(t));
        }
    }
    // Everything on the wire handed in, answers included, until the wire is quiet.
    void settle() {
        for (int quiet = 0; quiet < 2;) {
            int n = 0;
            for (std::size_t i = 0; i < st.size(); ++i) n += transports[i]->Drain(st[i]->net(), 5);
            quiet = n == 0 ? quiet + 1 : 0;
        }
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            for (auto& s : st) s->net().Tick();
            settle();
        }
    }
    bool agree() {
        const auto first = st[0]->records();
        return std::all_of(st.begin(), st.end(), [&](auto& s) { return s->records() == first; });
    }
};

TEST_F(UdpTrio, QsoReplicatesByteForByteAndALateStationCatchesUp) {
    ASSERT_TRUE(st[0]->start());
    ASSERT_TRUE(st[1]->start());
    run(8);
    for (int n = 0; n < 40; ++n) ASSERT_TRUE(st[n % 2]->log(NthQso(n, n % 2 ? "JA1" : "W1")));
    settle();
    ASSERT_EQ(st[0]->records().size(), 40u);
    EXPECT_EQ(st[1]->records(), st[0]->records());
    EXPECT_TRUE(st[2]->records().empty());

    ASSERT_TRUE(st[2]->start());
    int ticks = 0;
    while (!agree() && ticks < 800) run(1), ++ticks;
    ASSERT_TRUE(agree()) << "the late station never caught up";
    const auto all = st[2]->records();
    EXPECT_EQ(std::set<QsoBytes>(all.begin(), all.end()).size(), 40u);
}

TEST_F(UdpTrio, TwoStationsReservingOneSerialNeverBothGetIt) {
    std::vector<FakeContestWindow> windows(3);
    for (std::size_t i = 0; i < 3; ++i) {
        st[i]->net().attachContest(&windows[i]);
        ASSERT_TRUE(st[i]->start("WAEDC", NetMode::Contest));
    }
    run(8);
    for (int number = 1; number <= 20; ++number) {
        // Two of the three, changing pairs, ask for the same number in the same moment.
        const std::size_t a = static_cast<std::size_t>(number) % 3, b = (a + 1) % 3;
        st[a]->net().ReserveSerialNumber(number, 14);
        st[b]->net().ReserveSerialNumber(number, 14);
        run(6);
        int granted = 0;
        for (auto& w : windows) granted += static_cast<int>(std::count(w.granted.begin(), w.granted.end(), std::pair{14, number}));
        EXPECT_EQ(granted, 1) << "serial " << number;
    }
}

}  // namespace
}  // namespace orvane
