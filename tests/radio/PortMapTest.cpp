// "PORTS.TXT": devices of the COM numbers and Hamlib slots, read back as written; bad lines are
// named and left out.
#include "radio/PortMap.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(PortMap, ReadsWhatItWritesAndNamesBadLines) {
    std::vector<std::string> problems;
    PortMap map = ParsePortMap(
        "; comment\r\n"
        "COM3=/dev/serial/by-id/usb-FTDI-if00-port0\r\n"
        "com15 = /dev/ttyUSB1\n"
        "TRX2=HAMLIB 3073\n"
        "TRX3=hamlib 2 127.0.0.1:4532\n"
        "COM16=/dev/ttyUSB2\n"
        "COM4=ttyUSB0\n"
        "TRX1=HAMLIB x\n"
        "nonsense\n",
        problems);
    EXPECT_EQ(DeviceOfComPort(map, 3), "/dev/serial/by-id/usb-FTDI-if00-port0");
    EXPECT_EQ(DeviceOfComPort(map, 15), "/dev/ttyUSB1");
    EXPECT_EQ(DeviceOfComPort(map, 4), "/dev/ttyS3");
    EXPECT_EQ(map.hamlib[1], (HamlibSlot{3073, ""}));
    EXPECT_EQ(map.hamlib[2], (HamlibSlot{2, "127.0.0.1:4532"}));
    EXPECT_EQ(map.hamlib[0].model, 0);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "PORTS.TXT line 6: COM1 to COM15 or TRX1 to TRX5 expected",
                            "PORTS.TXT line 7: a device is an absolute path",
                            "PORTS.TXT line 8: TRXn=HAMLIB MODEL [DEVICE or HOST:PORT]",
                            "PORTS.TXT line 9: no \"=\"",
                        }));
    std::vector<std::string> none;
    EXPECT_EQ(ParsePortMap(FormatPortMap(map), none), map);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace orvane
