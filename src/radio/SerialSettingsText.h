// The serial parameters as the "COM port settings" dialog shows and edits them: the baud list,
// the protocol presets of the flag word, the summary beside "Change", and the CI-V address and
// transverter entries as typed in the station settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SerialPort.h"
#include "radio/TrxSlot.h"

namespace orvane {

inline constexpr std::array<std::uint32_t, 15> kBaudRates{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                                          19200, 38400, 56000, 57600, 115200, 128000, 256000};

// The presets of the flag word's bits 2 and up; the last is "User defined".
inline constexpr int kUserDefinedProtocol = 5;
inline constexpr std::array<std::string_view, 6> kProtocolNames{
    "No Protocol, DTR/RTS High", "Xon/Xoff", "Hardware all", "No Protocol, DTR/RTS Low", "Hardw. RTS/CTS", "User defined"};
inline constexpr std::array<std::uint32_t, 5> kProtocolFlags{0x1010, 0x300, 0x202C, 0x0, 0x2004};
// The check list of "User defined": flag bits 2 to 14 in this order.
inline constexpr std::array<std::string_view, 13> kUserFlagNames{
    "CTS output flow control", "DSR output flow control", "DTR flow control bit 0 (0=disable,   1=enable,",
    "DTR flow control bit 1", "DSR sensitivity", "XOFF continues Tx ", "XON/XOFF out flow control",
    "XON/XOFF in flow control", "enable error replacement", "enable null stripping",
    "RTS flow control bit 0 (0=disable,       1=enable,", "RTS flow control bit 1", "abort reads/writes on error"};

// The preset a flag word matches (bits 0 and 1 aside); kUserDefinedProtocol for none.
int ProtocolOfFlags(std::uint32_t flags);
// The flag word with a preset's bits; bits 0 and 1 stay. "User defined" keeps the word.
std::uint32_t FlagsWithProtocol(std::uint32_t flags, int protocol);
// A parity other than "No" sets flag bit 1, "No" clears it.
std::uint32_t FlagsWithParity(std::uint32_t flags, std::uint8_t parity);

// "9600Bd - 8N2 - No Protocol, DTR/RTS High"
std::string SerialSummary(const SerialParameters& p);

// "ICOM addr." in hexadecimal: 00 to FF; anything else keeps the previous address.
std::uint8_t ParseCivAddress(std::string_view text, std::uint8_t previous);
std::string CivAddressText(std::uint8_t address);

// A transverter pair as typed: a band index and an offset in kHz. An empty or unreadable offset,
// or a band outside the table, is no transverter (band 17).
TransverterOffset ParseTransverter(int band, std::string_view offsetKHz);

}  // namespace orvane
