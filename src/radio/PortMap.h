// "PORTS.TXT" beside the settings: which serial device each COM number of the settings is on
// this computer, and which TRX slots go through Hamlib instead of the built-in protocols. The
// settings keep the numbers byte for byte as on any other station; this file keeps the rest.
//
//     ; comment
//     COM3=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
//     TRX2=HAMLIB 3073
//     TRX3=HAMLIB 2 127.0.0.1:4532
//     FLDIGI=192.168.1.20:7362
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "radio/TrxModels.h"

namespace orvane {

inline constexpr std::string_view kPortMapFile = "PORTS.TXT";
inline constexpr int kComPortCount = 15;

struct HamlibSlot {
    int model = 0;  // 0: the slot uses the built-in protocols
    std::string path;  // empty: the device of the slot's CAT port
    bool operator==(const HamlibSlot&) const = default;
};

struct PortMap {
    std::array<std::string, kComPortCount> devices;  // empty: /dev/ttyS<n-1>
    std::array<HamlibSlot, kTrxSlotCount> hamlib;
    // Where fldigi's XML-RPC server listens ("host:port"); empty: fldigi's own default on this
    // computer. A fldigi elsewhere is never started by the program.
    std::string fldigi;
    bool operator==(const PortMap&) const = default;
};

// The device of COM n: the one named in the file, else /dev/ttyS<n-1>.
std::string DeviceOfComPort(const PortMap& map, int comPort);

// Lines that cannot be read are left out and named in problems ("PORTS.TXT line 3: ...").
PortMap ParsePortMap(std::string_view text, std::vector<std::string>& problems);
// CR LF line ends, comments kept out; entries that say nothing are not written.
std::string FormatPortMap(const PortMap& map);

}  // namespace orvane
