/*
 * Drives a parallel port through a ppdev descriptor. open claims the port with PPCLAIM, each
 * register read or write is one ioctl on the claimed descriptor, and close releases the claim
 * before closing. Every register call gives false when the port is not open or the ioctl fails.
 */
#include "platform/ParallelPort.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

ParallelPort::~ParallelPort() { close(); }

bool ParallelPort::open(const std::string& device, std::string& error) {
    close();
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The register ioctls need the claim, so a port that cannot be claimed is closed again and
    // reported as a failure.
    if (::ioctl(fd, PPCLAIM) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void ParallelPort::close() {
    if (fd_ < 0) return;
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

bool ParallelPort::writeData(std::uint8_t value) {
    unsigned char v = value;
    return fd_ >= 0 && ::ioctl(fd_, PPWDATA, &v) == 0;
}

bool ParallelPort::readData(std::uint8_t& value) {
    unsigned char v = 0;
    if (fd_ < 0 || ::ioctl(fd_, PPRDATA, &v) != 0) return false;
    value = v;
    return true;
}

bool ParallelPort::writeControl(std::uint8_t value) {
    unsigned char v = value;
    return fd_ >= 0 && ::ioctl(fd_, PPWCONTROL, &v) == 0;
}

bool ParallelPort::readControl(std::uint8_t& value) {
    unsigned char v = 0;
    if (fd_ < 0 || ::ioctl(fd_, PPRCONTROL, &v) != 0) return false;
    value = v;
    return true;
}

// LPT numbers count from 1 and parport devices from 0: LPT 1 is /dev/parport0.
std::string ParallelDeviceOfLptPort(int lptPort) { return "/dev/parport" + std::to_string(lptPort - 1); }

}  // namespace orvane
