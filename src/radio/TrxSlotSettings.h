// The stored record of one TRX slot (50 bytes, five of them in the settings image) and its
// codec, field by field:
//
// OFFSET SIZE FIELD
//      0    1 key/PTT type: 0 PTT + key line, 1 only key line, 2 no line, 3/4 WinKey port 1/2
//      1    1 CAT port: COM number, 0 none
//      2    1 key/PTT port: 1..15 COM, 16 + n parallel port n
//      3    1 key line active level
//      4    1 PTT line active level
//      5    1 model (index of the model table)
//      6   30 six transverter entries: band byte (17 unused) + signed 32-bit offset in kHz
//     36    1 CI-V address
//     37   11 serial parameters: baud 32-bit, flag word 32-bit, data bits, parity, stop bits
//     48    2 band range "Used on": lowest and highest band
#pragma once

#include <array>
#include <cstdint>

#include "platform/SerialPort.h"
#include "radio/TrxSlot.h"

namespace orvane {

inline constexpr std::size_t kTrxSlotRecordSize = 50;
using TrxSlotRecord = std::array<std::uint8_t, kTrxSlotRecordSize>;

struct TrxSlotSettings {
    std::uint8_t keyPttType = 2;
    std::uint8_t catPort = 0;
    std::uint8_t keyPttPort = 0;
    std::uint8_t keyActive = 0;
    std::uint8_t pttActive = 0;
    std::uint8_t model = 0;
    TransverterTable transverters{};
    std::uint8_t civAddress = 0;
    SerialParameters serial;
    std::uint8_t lowestBand = 0;
    std::uint8_t highestBand = 16;
    bool operator==(const TrxSlotSettings&) const = default;
};

TrxSlotRecord EncodeTrxSlot(const TrxSlotSettings& s);
// A record whose model is outside the table is not taken: the slot's defaults instead.
TrxSlotSettings DecodeTrxSlot(const std::uint8_t* record);

// 'slot' and 'filters' are not in the record.
TrxSlotConfig SlotConfigOf(int slot, const TrxSlotSettings& s, std::uint8_t filters, const AfskSettings& afsk,
                           bool otherModeByteUsb);

}  // namespace orvane
