// Random byte strings of up to 400 bytes into a running station, as they come and behind a
// valid header: nothing crashes, every bad one is counted, nothing but the shared log is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "NetFixture.h"

namespace orvane {
namespace {

struct Sink final : DatagramTransport {
    void broadcast(std::span<const std::uint8_t>) override {}
};

TEST(NetFuzz, RandomDatagramsAreCountedAndWriteNothingElsewhere) {
    Sink sink;
    NetStation s("HOME", sink);
    ASSERT_TRUE(s.start());
    const auto hello = StatusOf("PEER", 9, 100);
    s.net().Receive(hello);

    std::mt19937 rng(2026);
    std::uint64_t sentBad = 0;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::uint8_t> bytes(rng() % 401);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        NetMessage probe;
        if (DecodeNetMessage(bytes, probe) != NetDecodeResult::Ok) ++sentBad;
        s.net().Receive(bytes);
        // The same bytes behind a header of a known peer, so that the handlers see them.
        NetMessage header;
        header.type = static_cast<std::uint8_t>(rng() % 14);
        header.sender = "PEER";
        header.senderId = 9;
        auto framed = EncodeNetMessage(header);
        std::copy_n(bytes.begin(), std::min(bytes.size(), framed.size() - 46), framed.begin() + 42);
        s.net().Receive(framed);
        if (i % 50 == 0) s.net().Tick();
        if (i % 500 == 0) s.net().Receive(hello);
    }
    EXPECT_GE(s.net().counters().faults, sentBad);
    for (const auto& entry : std::filesystem::directory_iterator(s.t.dir.path()))
        EXPECT_EQ(entry.path().filename(), "LOG_2026.ORV");
    EXPECT_TRUE(IsPlainLogName(s.net().sharedName()));
}

}  // namespace
}  // namespace orvane
