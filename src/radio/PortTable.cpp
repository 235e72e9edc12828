/*
 * Builds the table of COM ports from the slot settings. The CAT ports of slots with a model and
 * the line-keyed ports belong to the program, keyer ports are marked as such, and the cluster port
 * is marked next. Only the ports still missing after that are probed. ComPortOffered and
 * ComPortNotAvailableText read this table for one slot.
 */
#include "radio/PortTable.h"

#include "platform/SerialPort.h"

namespace orvane {

ComTable BuildComTable(const std::array<TrxSlotSettings, kTrxSlotCount>& slots, int clusterPort, const ComProbe& probe) {
    ComTable table{};
    auto entry = [&](int port) -> ComPortEntry* { return port >= 1 && port <= kComPortCount ? &table[port - 1] : nullptr; };
    for (int s = 1; s <= kTrxSlotCount; ++s) {
        const TrxSlotSettings& t = slots[s - 1];
        if (t.model != 0)
            if (ComPortEntry* e = entry(t.catPort)) {
                e->state = ComState::Ours;
                e->catSlot = s;
            }
        // Key/PTT types 0 and 1 use a line of a COM port; 3 and 4 are keyer ports.
        if (ComPortEntry* e = entry(t.keyPttPort)) {
            if (t.keyPttType <= 1) {
                e->state = ComState::Ours;
                e->lineSlot = s;
            } else if (t.keyPttType >= 3 && e->state != ComState::Ours) {
                e->state = ComState::Keyer;
            }
        }
    }
    if (ComPortEntry* e = entry(clusterPort); e && e->state == ComState::Missing) e->state = ComState::Cluster;
    for (int port = 1; port <= kComPortCount; ++port)
        if (table[port - 1].state == ComState::Missing && probe) table[port - 1].state = probe(port);
    return table;
}

bool ComPortOffered(const ComTable& table, int comPort, int slot) {
    if (comPort < 1 || comPort > kComPortCount) return false;
    const ComPortEntry& e = table[comPort - 1];
    // A port shared by slot 1's CAT and slot 2's key lines is offered to slot 1 only, since the
    // CAT slot owns it.
    return e.state == ComState::Free || (e.state == ComState::Ours && (e.catSlot == slot || e.lineSlot == slot) &&
                                         (e.catSlot == 0 || e.catSlot == slot));
}

std::string ComPortNotAvailableText(const ComTable& table, const TrxSlotSettings& settings, int slot) {
    if (settings.model == 0 || settings.catPort == 0 || ComPortOffered(table, settings.catPort, slot)) return {};
    return " COM port " + std::to_string(settings.catPort) + " not available ! ";
}

ComState ProbeComPort(const PortMap& map, int comPort) {
    switch (ProbeSerialDevice(DeviceOfComPort(map, comPort))) {
    case SerialDeviceState::Missing: return ComState::Missing;
    case SerialDeviceState::Held: return ComState::Others;
    case SerialDeviceState::Free: return ComState::Free;
    }
    // Reached only for a state outside the three handled, which is treated as missing.
    return ComState::Missing;
}

}  // namespace orvane
