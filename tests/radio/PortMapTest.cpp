// "PORTS.TXT": devices of the COM numbers and Hamlib slots, read back as written; bad lines are
// named and left out.
#include "radio/PortMap.h"
#include "radio/FldigiEngine.h"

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
        "nonsense\n"
        "FLDIGI=shack-pc\n"
        "fldigi = 192.168.1.20:7362\n",
        problems);
    EXPECT_EQ(DeviceOfComPort(map, 3), "/dev/serial/by-id/usb-FTDI-if00-port0");
    EXPECT_EQ(DeviceOfComPort(map, 15), "/dev/ttyUSB1");
    // COM4's relative device is refused, so COM4 keeps its default device.
    EXPECT_EQ(DeviceOfComPort(map, 4), "/dev/ttyS3");
    // hamlib[] is zero-based: index 1 is TRX2. A model without a device leaves the path empty.
    EXPECT_EQ(map.hamlib[1], (HamlibSlot{3073, ""}));
    EXPECT_EQ(map.hamlib[2], (HamlibSlot{2, "127.0.0.1:4532"}));
    // "HAMLIB x" is refused, so TRX1 keeps model 0.
    EXPECT_EQ(map.hamlib[0].model, 0);
    // "shack-pc" has no port and is refused; the later valid FLDIGI line is kept.
    EXPECT_EQ(map.fldigi, "192.168.1.20:7362");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "PORTS.TXT line 6: COM1 to COM15, TRX1 to TRX5 or FLDIGI expected",
                            "PORTS.TXT line 7: a device is an absolute path",
                            "PORTS.TXT line 8: TRXn=HAMLIB MODEL [DEVICE or HOST:PORT]",
                            "PORTS.TXT line 9: no \"=\"",
                            "PORTS.TXT line 10: FLDIGI=HOST:PORT",
                        }));
    std::vector<std::string> none;
    // Formatting and parsing again must give an equal map and no problems.
    EXPECT_EQ(ParsePortMap(FormatPortMap(map), none), map);
    EXPECT_TRUE(none.empty());
}

// fldigi on this computer is started when chosen so; one on another computer only reached.
TEST(PortMap, FldigiServerOfTheDigitalEngine) {
    struct Case {
        const char* server;
        DigitalEngineChoice choice;
        const char* host;
        int port;
        bool start;
    };
    const Case cases[] = {
        {"", DigitalEngineChoice::Fldigi, "127.0.0.1", 7362, true},
        {"localhost:7400", DigitalEngineChoice::Fldigi, "localhost", 7400, true},
        {"192.168.1.20:7362", DigitalEngineChoice::Fldigi, "192.168.1.20", 7362, false},
        {"[::1]:7362", DigitalEngineChoice::Fldigi, "::1", 7362, true},
        {"127.0.0.1:7362", DigitalEngineChoice::FldigiRunning, "127.0.0.1", 7362, false},
        {"broken", DigitalEngineChoice::Fldigi, "127.0.0.1", 7362, true},
    };
    for (const Case& c : cases) {
        const FldigiSettings s = FldigiSettingsFor(c.choice, c.server);
        EXPECT_EQ(s.host, c.host) << c.server;
        EXPECT_EQ(s.port, c.port) << c.server;
        EXPECT_EQ(s.startProgram, c.start) << c.server;
    }
}

}  // namespace
}  // namespace orvane
