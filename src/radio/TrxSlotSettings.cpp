/*
 * Converts a TRX slot's settings to and from the 50-byte stored record and builds the slot's
 * runtime configuration from them. Encode and decode use the same offsets, with multibyte fields
 * little-endian, so a record from EncodeTrxSlot decodes to equal settings.
 */
#include "radio/TrxSlotSettings.h"

#include "platform/Endian.h"

namespace orvane {

TrxSlotRecord EncodeTrxSlot(const TrxSlotSettings& s) {
    TrxSlotRecord r{};
    r[0] = s.keyPttType;
    r[1] = s.catPort;
    r[2] = s.keyPttPort;
    r[3] = s.keyActive;
    r[4] = s.pttActive;
    r[5] = s.model;
    // Each transverter entry takes five bytes, a band byte and then the 32-bit offset; entry i
    // starts at 6 + 5i, so the sixth fills bytes 31 to 35, just before the CI-V address.
    for (int i = 0; i < kTransverterCount; ++i) {
        r[6 + 5 * i] = s.transverters[i].band;
        WriteLe<std::int32_t>(&r[7 + 5 * i], s.transverters[i].offsetKHz);
    }
    r[36] = s.civAddress;
    WriteLe<std::uint32_t>(&r[37], s.serial.baud);
    WriteLe<std::uint32_t>(&r[41], s.serial.flags);
    r[45] = s.serial.dataBits;
    r[46] = s.serial.parity;
    r[47] = s.serial.stopBits;
    r[48] = s.lowestBand;
    r[49] = s.highestBand;
    return r;
}

TrxSlotSettings DecodeTrxSlot(const std::uint8_t* r) {
    TrxSlotSettings s;
    // Model 20 (lines only, no protocol) is a model like the others.
    if (r[5] >= kTrxModelCount) return s;
    s.keyPttType = r[0];
    s.catPort = r[1];
    s.keyPttPort = r[2];
    s.keyActive = r[3];
    s.pttActive = r[4];
    s.model = r[5];
    for (int i = 0; i < kTransverterCount; ++i)
        s.transverters[i] = {r[6 + 5 * i], ReadLe<std::int32_t>(&r[7 + 5 * i])};
    s.civAddress = r[36];
    s.serial.baud = ReadLe<std::uint32_t>(&r[37]);
    s.serial.flags = ReadLe<std::uint32_t>(&r[41]);
    s.serial.dataBits = r[45];
    s.serial.parity = r[46];
    s.serial.stopBits = r[47];
    s.lowestBand = r[48];
    s.highestBand = r[49];
    return s;
}

// Only the model, CI-V address and transverter table come from the stored settings; ports, line
// levels, serial parameters and band range stay out of the slot's configuration.
TrxSlotConfig SlotConfigOf(int slot, const TrxSlotSettings& s, std::uint8_t filters, const AfskSettings& afsk,
                           bool otherModeByteUsb) {
    TrxSlotConfig c;
    c.slot = slot;
    c.model = s.model;
    c.civAddress = s.civAddress;
    c.filters = filters;
    c.transverters = s.transverters;
    c.afsk = afsk;
    c.otherModeByteUsb = otherModeByteUsb;
    return c;
}

}  // namespace orvane
