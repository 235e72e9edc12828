// The port overview of the "Own Station" window: for each of the 15 COM numbers whether it
// exists here and who uses it (the TRX slots for CAT and for lines, the DX cluster, a keyer, or
// another program), and which ports a slot's lists may offer.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "radio/PortMap.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {

enum class ComState : std::uint8_t { Missing = 0, Free = 1, Ours = 2, Cluster = 3, Keyer = 4, Others = 5 };

struct ComPortEntry {
    ComState state = ComState::Missing;
    int catSlot = 0;    // the TRX slot using it for CAT, 0 none
    int lineSlot = 0;   // the TRX slot using it for key/PTT lines, 0 none
};

using ComTable = std::array<ComPortEntry, kComPortCount>;

// What the system says of a port nobody of ours uses: Missing, Free or Others.
using ComProbe = std::function<ComState(int comPort)>;

// The table from the slots' settings and the cluster's port (0 none); the ports nobody of ours
// uses are probed. The CAT port of a slot may double as its key/PTT port.
ComTable BuildComTable(const std::array<TrxSlotSettings, kTrxSlotCount>& slots, int clusterPort, const ComProbe& probe);
// Whether the slot's lists may offer the port: free, or used by this slot itself.
bool ComPortOffered(const ComTable& table, int comPort, int slot);
// " COM port n not available ! " when the slot's stored CAT port is not offered, else empty.
std::string ComPortNotAvailableText(const ComTable& table, const TrxSlotSettings& settings, int slot);

// The probe of this computer: the device of the number must exist as a character device we may
// open (EACCES: held by others), and no lock file of another program may name it. Ports are never
// opened to probe them: opening raises DTR and RTS, which can key a transmitter.
ComState ProbeComPort(const PortMap& map, int comPort);

}  // namespace orvane
