// The termios port over pseudo-terminals: raw bytes both ways, every rate of the station's list,
// one holder at a time, and an unplugged device seen as a failed read.
#include "platform/SerialPort.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include <memory>
#include <unistd.h>

#include "platform/SerialBaudRate.h"

namespace orvane {
namespace {

struct Pty {
    Pty() {
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        // The slave stays open here only as long as the test needs the pair; a pty starts in
        // canonical mode with echo, which the port must switch off itself.
        ::close(slave);
        slave = -1;
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    void send(std::string_view bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    std::string take(std::size_t n) const {
        std::string out;
        char buf[256];
        while (out.size() < n) {
            ssize_t got = ::read(master, buf, std::min(sizeof buf, n - out.size()));
            if (got <= 0) break;
            out.append(buf, static_cast<std::size_t>(got));
        }
        return out;
    }
    int master = -1, slave = -1;
    char name[256] = {};
};

std::string ReadAll(SerialPort& port, std::size_t n) {
    std::string all, part;
    for (int i = 0; i < 50 && all.size() < n; ++i) {
        if (!port.read(part, n - all.size(), 100)) break;
        all += part;
    }
    return all;
}

TEST(SerialPort, PassesEveryByteUnchangedBothWays) {
    Pty pty;
    SerialPort port;
    std::string error;
    ASSERT_TRUE(port.open(pty.name, SerialParameters{}, error)) << error;
    // CR, LF, XON/XOFF, Ctrl+C, DEL and 0xFF would all be changed or eaten by a cooked tty.
    const std::string binary("\r\n\x11\x13\x03\x7f\xff\x00\xfe", 9);
    pty.send(binary);
    EXPECT_EQ(ReadAll(port, binary.size()), binary);
    ASSERT_TRUE(port.write(binary));
    EXPECT_EQ(pty.take(binary.size()), binary);
}

TEST(SerialPort, SetsTheStandardAndTheOddRatesOfTheList) {
    for (std::uint32_t baud : {110u, 1200u, 4800u, 9600u, 14400u, 19200u, 38400u, 56000u, 57600u, 115200u, 128000u, 256000u}) {
        SCOPED_TRACE(baud);
        EXPECT_TRUE(IsSerialBaudRate(baud));
        Pty pty;
        SerialPort port;
        std::string error;
        SerialParameters p;
        p.baud = baud;
        p.parity = 2;
        p.stopBits = 2;
        ASSERT_TRUE(port.open(pty.name, p, error)) << error;
        int slave = ::open(pty.name, O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        EXPECT_EQ(TtyBaudRate(slave), baud);
        termios tio{};
        ASSERT_EQ(tcgetattr(slave, &tio), 0);
        // A pseudo-terminal keeps 8 bits without parity whatever it is told; the stop bits stay.
        EXPECT_EQ(tio.c_cflag & (CSTOPB | CSIZE), static_cast<tcflag_t>(CSTOPB | CS8));
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
        ::close(slave);
    }
    EXPECT_FALSE(IsSerialBaudRate(9601));
}

TEST(SerialPort, IsHeldByOneOpenerAtATime) {
    Pty pty;
    SerialPort first, second;
    std::string error;
    ASSERT_TRUE(first.open(pty.name, SerialParameters{}, error)) << error;
    EXPECT_FALSE(second.open(pty.name, SerialParameters{}, error));
    EXPECT_EQ(second.openError(), SerialOpenError::Busy);
    EXPECT_EQ(error, "in use by another program");
    first.close();
    EXPECT_TRUE(second.open(pty.name, SerialParameters{}, error)) << error;
}

TEST(SerialPort, NamesWhyAnOpenFailed) {
    SerialPort port;
    std::string error;
    EXPECT_FALSE(port.open("/dev/ttyNoSuchPort", SerialParameters{}, error));
    EXPECT_EQ(port.openError(), SerialOpenError::NotFound);
    EXPECT_EQ(error, "No such file or directory");
    // A file is no serial port, whatever its name.
    EXPECT_FALSE(port.open("/dev/null", SerialParameters{}, error));
    EXPECT_EQ(port.openError(), SerialOpenError::Failed);
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPort, WaitsAtMostTheTimeoutAndSeesADeviceThatWentAway) {
    auto pty = std::make_unique<Pty>();
    SerialPort port;
    std::string error, bytes = "x";
    ASSERT_TRUE(port.open(pty->name, SerialParameters{}, error)) << error;
    EXPECT_TRUE(port.read(bytes, 10, 20));
    EXPECT_TRUE(bytes.empty());
    // The other side closing is what a USB adapter pulled out looks like: EIO on read.
    pty.reset();
    EXPECT_FALSE(port.read(bytes, 10, 200));
    EXPECT_EQ(port.lastErrno(), EIO);
}

TEST(SerialPort, ModemLinesOfAPseudoTerminalFailWithoutHarm) {
    Pty pty;
    SerialPort port;
    std::string error;
    EXPECT_FALSE(port.setDtr(true));  // not open
    ASSERT_TRUE(port.open(pty.name, SerialParameters{}, error)) << error;
    EXPECT_FALSE(port.setRts(true));  // ptys have no modem lines
    EXPECT_TRUE(port.write("ok"));
}

}  // namespace
}  // namespace orvane
