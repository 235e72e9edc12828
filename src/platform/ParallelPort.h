// A parallel port through the kernel's ppdev driver (/dev/parportN): the data and control
// registers the keying and band-data lines hang on. Missing, or not permitted, is the case of
// a station without the port driver.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The two registers keying writes; the port below and the tests' fakes have them.
class ParallelRegisters {
public:
    virtual ~ParallelRegisters() = default;
    virtual bool writeData(std::uint8_t value) = 0;
    virtual bool writeControl(std::uint8_t value) = 0;
};

class ParallelPort final : public ParallelRegisters {
public:
    ParallelPort() = default;
    ~ParallelPort() override;
    ParallelPort(const ParallelPort&) = delete;
    ParallelPort& operator=(const ParallelPort&) = delete;

    // Opens and claims the port; the system's error text when it fails.
    bool open(const std::string& device, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    bool writeData(std::uint8_t value) override;
    bool readData(std::uint8_t& value);
    bool writeControl(std::uint8_t value) override;
    bool readControl(std::uint8_t& value);

private:
    int fd_ = -1;
};

// "LPT n" of a settings file: /dev/parport(n-1).
std::string ParallelDeviceOfLptPort(int lptPort);

}  // namespace orvane
