// A serial port on termios: raw 8-bit bytes, a baud rate, reads that wait at most a given time.
// One thread owns a port; nothing here is shared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Raw mode, 8 data bits, no parity, one stop bit, no flow control. The system's error text
    // when it fails.
    bool open(const std::string& device, int baud, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Up to max bytes; empty after timeoutMs without any. False when the port failed.
    bool read(std::string& bytes, std::size_t max, int timeoutMs);
    bool write(std::string_view bytes);

private:
    int fd_ = -1;
};

// "COM n" of a settings file from Windows: the n-th serial device of this computer.
std::string SerialDeviceOfComPort(int comPort);

}  // namespace orvane
