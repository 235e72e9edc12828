// The port overview: who uses which COM port, what a slot may be offered, and the probe that
// never opens a port.
#include "radio/PortTable.h"

#include <gtest/gtest.h>

#include "RadioSimulator.h"
#include "TestFolder.h"

namespace orvane {
namespace {

TEST(PortTable, WhoUsesEachPortAndWhatASlotIsOffered) {
    std::array<TrxSlotSettings, kTrxSlotCount> slots{};
    slots[0].model = 4, slots[0].catPort = 3, slots[0].keyPttType = 0, slots[0].keyPttPort = 3;  // CAT/Key on one port
    slots[1].model = 1, slots[1].catPort = 5, slots[1].keyPttType = 1, slots[1].keyPttPort = 6;
    slots[2].model = 18, slots[2].catPort = 9;  // its port is gone
    slots[3].keyPttType = 3, slots[3].keyPttPort = 7;  // a keyer port
    const ComProbe probe = [](int port) {
        return port == 2 ? ComState::Others : port == 9 || port > 10 ? ComState::Missing : ComState::Free;
    };
    // Slot 3's port counts as ours even where the system no longer has it: it is named, not offered.
    ComTable t = BuildComTable(slots, 8, probe);
    EXPECT_EQ(t[2].state, ComState::Ours);
    EXPECT_EQ(t[2].catSlot, 1);
    EXPECT_EQ(t[2].lineSlot, 1);
    EXPECT_EQ(t[5].lineSlot, 2);
    EXPECT_EQ(t[6].state, ComState::Keyer);
    EXPECT_EQ(t[7].state, ComState::Cluster);
    EXPECT_EQ(t[1].state, ComState::Others);
    EXPECT_EQ(t[0].state, ComState::Free);
    EXPECT_EQ(t[14].state, ComState::Missing);

    EXPECT_TRUE(ComPortOffered(t, 3, 1));   // the slot's own port
    EXPECT_FALSE(ComPortOffered(t, 3, 2));  // another slot's
    EXPECT_FALSE(ComPortOffered(t, 2, 1));  // held by another program
    EXPECT_TRUE(ComPortOffered(t, 1, 4));
    EXPECT_FALSE(ComPortOffered(t, 15, 1));
    EXPECT_EQ(ComPortNotAvailableText(t, slots[0], 1), "");
    slots[2].catPort = 2;
    t = BuildComTable(slots, 8, probe);
    EXPECT_TRUE(ComPortOffered(t, 2, 3));  // ours now: the slot keeps it
    slots[4].model = 4, slots[4].catPort = 11;
    EXPECT_EQ(ComPortNotAvailableText(BuildComTable(slots, 0, [](int) { return ComState::Others; }), slots[0], 1), "");
    TrxSlotSettings moved = slots[0];
    moved.catPort = 2;
    EXPECT_EQ(ComPortNotAvailableText(BuildComTable(slots, 0, probe), moved, 1), " COM port 2 not available ! ");
}

TEST(PortTable, TheProbeLooksWithoutOpening) {
    RadioSimulator radio(4);
    PortMap map;
    map.devices[0] = radio.device();
    map.devices[1] = "/dev/ttyNoSuchPort";
    TestFolder t;
    WriteAll(t.dir / "plain", {1, 2, 3});
    map.devices[2] = t.dir / "plain";
    EXPECT_EQ(ProbeComPort(map, 1), ComState::Free);
    EXPECT_EQ(ProbeComPort(map, 2), ComState::Missing);
    EXPECT_EQ(ProbeComPort(map, 3), ComState::Missing);  // no character device
}

}  // namespace
}  // namespace orvane
