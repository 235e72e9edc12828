// A serial port on termios: raw 8-bit bytes at any of the station's baud rates, exclusive to
// this program, reads that wait at most a given time, and the DTR and RTS lines. One thread
// reads a port; writes from other threads are the caller's to serialise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The parameters of a port as the settings keep them: the flag word holds the bits of the
// Windows serial configuration the stations' files were written with.
struct SerialParameters {
    std::uint32_t baud = 9600;
    std::uint32_t flags = 0x1011;  // binary, DTR and RTS high
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;       // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t stopBits = 0;     // 0 one, 1 one and a half, 2 two
    bool operator==(const SerialParameters&) const = default;
};

// Bits of the flag word.
inline constexpr std::uint32_t kSerialCtsOutFlow = 1u << 2;
inline constexpr std::uint32_t kSerialDsrOutFlow = 1u << 3;
inline constexpr std::uint32_t kSerialDtrShift = 4;   // 2 bits: 0 low, 1 high, 2 handshake
inline constexpr std::uint32_t kSerialXonOut = 1u << 8;
inline constexpr std::uint32_t kSerialXonIn = 1u << 9;
inline constexpr std::uint32_t kSerialRtsShift = 12;  // 2 bits: 0 low, 1 high, 2 handshake, 3 toggle

// Why an open failed: what the port list shows and what the user is told.
enum class SerialOpenError { None, NotFound, Busy, Denied, Failed };

// The modem lines a key or PTT interface hangs on.
class LineControl {
public:
    virtual ~LineControl() = default;
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
};

class SerialPort final : public LineControl {
public:
    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Raw mode with the given parameters; the port is held exclusively (a second open, by this or
    // another program, fails as busy). The system's error text when it fails.
    bool open(const std::string& device, const SerialParameters& parameters, std::string& error);
    // 8 data bits, no parity, one stop bit, no flow control.
    bool open(const std::string& device, int baud, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    SerialOpenError openError() const { return openError_; }

    // Up to max bytes; empty after timeoutMs without any. False when the port failed (an
    // unplugged adapter: EIO or ENODEV, in lastErrno()).
    bool read(std::string& bytes, std::size_t max, int timeoutMs);
    bool write(std::string_view bytes);
    // Waits until bytes arrive, the other descriptor (a wake event) is readable, or timeoutMs
    // has passed; the bytes (up to max) are read at once.
    enum class Wait { Data, Woken, Timeout, Failed };
    Wait waitRead(std::string& bytes, std::size_t max, int timeoutMs, int wakeFd);
    int lastErrno() const { return lastErrno_; }

    bool setDtr(bool on) override;
    bool setRts(bool on) override;

private:
    int fd_ = -1;
    int lastErrno_ = 0;
    SerialOpenError openError_ = SerialOpenError::None;
};

// Whether the baud rate is one the port can be set to (the standard rates and the odd ones of
// the station's list: 14400, 56000, 128000, 256000).
bool IsSerialBaudRate(std::uint32_t baud);

// The serial devices present: the stable names of /dev/serial/by-id first, then the USB and
// ACM adapters, sorted.
std::vector<std::string> ListSerialDevices();

// A device looked at without opening it (an open raises DTR and RTS): missing (or no character
// device), held (no access for us, or a lock file of another program names it), or free.
enum class SerialDeviceState { Missing, Held, Free };
SerialDeviceState ProbeSerialDevice(const std::string& device);

// "COM n" of a settings file from Windows: the n-th serial device of this computer.
std::string SerialDeviceOfComPort(int comPort);

}  // namespace orvane
