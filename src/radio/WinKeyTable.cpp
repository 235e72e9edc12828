/*
 * Maps the TRX slots onto at most kEntries open WinKey connections, each a TLWinKey thread on its
 * own serial port, and forwards commands and characters to the keyer a slot uses. Entries are
 * numbered 1..kEntries and index ports_ and threads_ at e-1. slotMap_ holds each slot's entry or
 * 0, so slots on the same COM number share an entry. OpenWinKey claims an entry, CloseWinKey frees
 * it once no slot points to it, and reports reach the owner through the services tagged with the
 * entry number.
 */
#include "radio/WinKeyTable.h"

namespace orvane {

WinKeyTable::WinKeyTable(WinKeyServices services) : services_(std::move(services)) {}

WinKeyTable::~WinKeyTable() { CloseAll(); }

void WinKeyTable::setSettings(const WinKeySettings& settings) {
    settings_ = settings;
    // The settings are stored for keyers opened later and passed at once to each running keyer.
    for (auto& t : threads_)
        if (t) t->keyer().setSettings(settings);
}

int WinKeyTable::entryOf(int slot) const { return validSlot(slot) ? slotMap_[static_cast<std::size_t>(slot - 1)] : 0; }

int WinKeyTable::port(int entry) const { return entry >= 1 && entry <= kEntries ? ports_[static_cast<std::size_t>(entry - 1)] : 0; }

WinKeyer* WinKeyTable::keyerOf(int slot) {
    const int e = entryOf(slot);
    if (e == 0) return nullptr;
    auto& t = threads_[static_cast<std::size_t>(e - 1)];
    return t ? &t->keyer() : nullptr;
}

WinKeyOpenResult WinKeyTable::OpenWinKey(int slot) {
    WinKeyOpenResult r;
    // Without the slotPort service no slot can be opened; r stays not ok and carries no warning.
    if (!validSlot(slot) || !services_.slotPort) return r;
    const WinKeySlotPort sp = services_.slotPort(slot);
    // Types up to 2 do not key through a WinKey, and a port of 0 or less means none.
    if (sp.keyPttType <= 2 || sp.keyPort <= 0) return r;
    const auto s = static_cast<std::size_t>(slot - 1);
    // The key type is recorded before any entry is found; WinKeySendChar reads it per slot.
    slotType_[s] = sp.keyPttType;
    // A port that is already open is shared: the slot points to its entry and no new thread
    // starts.
    for (int e = 1; e <= kEntries; ++e) {
        if (ports_[static_cast<std::size_t>(e - 1)] == sp.keyPort) {
            slotMap_[s] = e;
            r.ok = true;
            return r;
        }
    }
    int free = 0;
    // Walking down from the top leaves free at the lowest empty entry, or at 0 when all five are
    // taken.
    for (int e = kEntries; e >= 1; --e)
        if (ports_[static_cast<std::size_t>(e - 1)] == 0) free = e;
    const std::string n = std::to_string(sp.keyPort);
    if (free == 0) {
        r.warning = true;
        r.message = std::string(winkeymsg::kWarning) + n + std::string(winkeymsg::kNotFound);
        return r;
    }
    WinKeyCallbacks callbacks;
    // The callbacks capture the entry number and run on the keyer's thread. Each one reaches its
    // service only if that service is set.
    callbacks.report = [this, free](int report) {
        if (services_.report) services_.report(free, report);
    };
    callbacks.echo = [this, free] {
        if (services_.echo) services_.echo(free);
    };
    auto thread = std::make_unique<TLWinKey>(sp.device, std::move(callbacks));
    thread->keyer().setSettings(settings_);
    std::string error;
    SerialOpenError why = SerialOpenError::None;
    // The entry is claimed only after the thread starts. A failed open therefore changes nothing
    // in the table except slotType_.
    if (!thread->start(error, why)) {
        if (services_.trace) services_.trace("WinKey COM" + n + " " + sp.device + ": " + error);
        r.warning = true;
        // A port that exists but fails to open gets the COM message; any other error reads as not
        // found.
        r.message = why == SerialOpenError::Failed
                        ? std::string(winkeymsg::kWarningCom) + n + std::string(winkeymsg::kFailed)
                        : std::string(winkeymsg::kWarning) + n + std::string(winkeymsg::kNotFound);
        return r;
    }
    const auto f = static_cast<std::size_t>(free - 1);
    ports_[f] = sp.keyPort;
    threads_[f] = std::move(thread);
    slotMap_[s] = free;
    r.ok = true;
    r.message = std::string(winkeymsg::kWinKeyComPort) + n + std::string(winkeymsg::kOpened);
    return r;
}

void WinKeyTable::CloseWinKey(int slot) {
    const int e = entryOf(slot);
    if (e == 0) return;
    slotMap_[static_cast<std::size_t>(slot - 1)] = 0;
    // While another slot still uses the same entry, the connection stays open.
    for (int m : slotMap_)
        if (m == e) return;
    const auto f = static_cast<std::size_t>(e - 1);
    // The thread is stopped before it is destroyed, and clearing the port number makes the entry
    // free again.
    if (threads_[f]) threads_[f]->stop();
    threads_[f].reset();
    ports_[f] = 0;
}

void WinKeyTable::CloseAll() {
    // Entries are claimed only through a slot, so closing every slot frees every entry in use.
    for (int slot = 1; slot <= kTrxSlotCount; ++slot) CloseWinKey(slot);
}

void WinKeyTable::WinKeyBroadcast(std::uint8_t command, std::uint8_t value) {
    for (auto& t : threads_) {
        if (!t) continue;
        WinKeyer& k = t->keyer();
        // Commands that have keyer-side state go through the keyer's own methods, so its cached
        // speed, pins and mode follow along. Command 0 is a tick and writes nothing.
        switch (command) {
        case 0: k.tick(); break;
        case 2: k.setSpeed(value); break;
        case 9: k.setSidetone(value != 0); break;
        case 14: k.setPaddleSwap(value != 0); break;
        default: k.command(command, value); break;
        }
    }
}

void WinKeyTable::WinKeyCommand(std::uint8_t command, std::uint8_t value, int slot) {
    if (WinKeyer* k = keyerOf(slot)) k->command(command, value);
}

bool WinKeyTable::WinKeySendChar(char c, int slot) {
    WinKeyer* k = keyerOf(slot);
    // keyerOf returns null for an invalid slot, so the slotType_ index below is only reached for
    // slots 1..kTrxSlotCount.
    if (!k) return true;
    return k->sendChar(c, slotType_[static_cast<std::size_t>(slot - 1)]);
}

}  // namespace orvane
