// The station's WinKey keyers: up to five open connections, each on its own serial port, and
// for each TRX slot the connection it keys through (slots on the same port share one). The
// table is changed on the main thread only; the keyers' threads report through callbacks that
// must not block.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "radio/TLWinKey.h"
#include "radio/TrxModels.h"

namespace orvane {

namespace winkeymsg {
// "WinKey COM port " + n + kOpened; kWarning + n + kNotFound; kWarningCom + n + kFailed.
inline constexpr std::string_view kWinKeyComPort = "WinKey COM port ";
inline constexpr std::string_view kOpened = " opened. ";
inline constexpr std::string_view kWarning = "Warning: WinKey COM port ";
inline constexpr std::string_view kNotFound = " not found.";
inline constexpr std::string_view kWarningCom = "Warning: COM port ";
inline constexpr std::string_view kFailed = " failed.";
}  // namespace winkeymsg

struct WinKeyOpenResult {
    bool ok = false;
    bool warning = false;
    std::string message;
};

// What the table needs to know of a slot.
struct WinKeySlotPort {
    int keyPttType = 2;  // 3 "WinKey Port 1", 4 "WinKey Port 2"
    int keyPort = 0;     // COM number
    std::string device;  // the device of that COM port here
};

struct WinKeyServices {
    std::function<WinKeySlotPort(int slot)> slotPort;
    // A report of the keyer of the given table entry (1..5); on the keyer's thread.
    std::function<void(int entry, int report)> report;
    // An echo of the keyer of the given entry; on the keyer's thread.
    std::function<void(int entry)> echo;
    std::function<void(const std::string&)> trace;
};

class WinKeyTable {
public:
    static constexpr int kEntries = 5;

    explicit WinKeyTable(WinKeyServices services);
    ~WinKeyTable();
    WinKeyTable(const WinKeyTable&) = delete;
    WinKeyTable& operator=(const WinKeyTable&) = delete;

    void setSettings(const WinKeySettings& settings);
    const WinKeySettings& settings() const { return settings_; }

    WinKeyOpenResult OpenWinKey(int slot);
    void CloseWinKey(int slot);
    void CloseAll();

    // 0 tick, 2 speed, 9 sidetone, 14 paddle swap, anything else the two bytes as they are.
    void WinKeyBroadcast(std::uint8_t command, std::uint8_t value);
    void WinKeyCommand(std::uint8_t command, std::uint8_t value, int slot);
    // True when the caller waits for the echo (also when nothing could be written).
    bool WinKeySendChar(char c, int slot);

    // The entry (1..5) a slot keys through, 0 for none.
    int entryOf(int slot) const;
    // The keyer a slot keys through, or null.
    WinKeyer* keyerOf(int slot);
    int port(int entry) const;

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kTrxSlotCount; }

    WinKeyServices services_;
    WinKeySettings settings_;
    std::array<int, kEntries> ports_{};
    std::array<std::unique_ptr<TLWinKey>, kEntries> threads_{};
    std::array<int, kTrxSlotCount> slotMap_{};
    std::array<int, kTrxSlotCount> slotType_{};
};

}  // namespace orvane
