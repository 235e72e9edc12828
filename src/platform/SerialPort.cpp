/*
 * Opens and drives serial ports. open takes the device exclusively with flock and TIOCEXCL, then
 * sets raw mode, framing and flow control from the parameters, then the baud rate through
 * termios2, and last the DTR and RTS lines. The descriptor stays non-blocking, so read, waitRead
 * and write wait with poll and leave failures in lastErrno_. Free functions list candidate
 * devices, probe whether one is free, and turn COM numbers into device names.
 */
#include "platform/SerialPort.h"

#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialBaudRate.h"

namespace orvane {

namespace {

constexpr std::uint32_t kStandardRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// These are rates outside the standard list; IsSerialBaudRate accepts them too.
constexpr std::uint32_t kOddRates[] = {14400, 56000, 128000, 256000};

tcflag_t DataBitsFlag(std::uint8_t bits) {
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    // Any bit count other than 5, 6 or 7 gives eight data bits.
    default: return CS8;
    }
}

SerialOpenError OpenErrorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return SerialOpenError::NotFound;
    case EBUSY:
    // A failed flock arrives here as EBUSY, because open turns its EWOULDBLOCK into that.
    case EWOULDBLOCK: return SerialOpenError::Busy;
    case EACCES:
    case EPERM: return SerialOpenError::Denied;
    default: return SerialOpenError::Failed;
    }
}

bool SetLine(int fd, int line, bool on) {
    int bits = line;
    return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

}  // namespace

bool IsSerialBaudRate(std::uint32_t baud) {
    return std::find(std::begin(kStandardRates), std::end(kStandardRates), baud) != std::end(kStandardRates) ||
           std::find(std::begin(kOddRates), std::end(kOddRates), baud) != std::end(kOddRates);
}

SerialPort::~SerialPort() { close(); }

void SerialPort::close() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    fd_ = -1;
}

bool SerialPort::open(const std::string& device, int baud, std::string& error) {
    SerialParameters p;
    p.baud = static_cast<std::uint32_t>(baud);
    return open(device, p, error);
}

bool SerialPort::open(const std::string& device, const SerialParameters& parameters, std::string& error) {
    close();
    openError_ = SerialOpenError::None;
    auto fail = [&](int fd, int err) {
        lastErrno_ = err;
        openError_ = OpenErrorOf(err);
        error = openError_ == SerialOpenError::Busy ? std::string("in use by another program") : std::strerror(err);
        if (fd >= 0) ::close(fd);
        return false;
    };
    // O_NONBLOCK keeps open from waiting for carrier and makes every later read and write
    // non-blocking; O_NOCTTY keeps the port from becoming the controlling terminal.
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(-1, errno);
    // A file that is not a tty is refused with ENOTTY, which is reported as Failed.
    if (!::isatty(fd)) return fail(fd, ENOTTY);
    // TIOCEXCL keeps other programs out (root passes it), the lock keeps out every program that
    // locks ports as we do, root or not.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(fd, errno == EWOULDBLOCK ? EBUSY : errno);
    ::ioctl(fd, TIOCEXCL);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return fail(fd, errno);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // All framing and flow bits are cleared first, so that only what the parameters ask for ends
    // up set.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    tio.c_cflag |= DataBitsFlag(parameters.dataBits);
    // Parity 1 is odd, 2 even, 3 mark and 4 space, where CMSPAR makes the parity bit constant; any
    // other value leaves parity off.
    switch (parameters.parity) {
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // One and a half stop bits exist only for five data bits on most UARTs: two is the nearest.
    if (parameters.stopBits != 0) tio.c_cflag |= CSTOPB;
    // RTS mode 2 is handshaking: it turns on CRTSCTS and leaves the RTS line to the driver.
    const std::uint32_t rts = (parameters.flags >> kSerialRtsShift) & 3;
    if ((parameters.flags & kSerialCtsOutFlow) || rts == 2) tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (parameters.flags & kSerialXonOut) tio.c_iflag |= IXON;
    if (parameters.flags & kSerialXonIn) tio.c_iflag |= IXOFF;
    // With VMIN and VTIME both zero, a read returns at once with whatever bytes are there.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) return fail(fd, errno);
    // The speed is set to 9600 through termios first, then replaced by the real rate through
    // termios2; a baud of 0 means 9600.
    if (!SetTtyBaudRate(fd, parameters.baud == 0 ? 9600 : parameters.baud)) return fail(fd, errno);
    ::tcflush(fd, TCIOFLUSH);
    // fd_ is set before the lines are driven because setDtr and setRts act only on an open port;
    // their results are not checked.
    fd_ = fd;
    // The lines as the flag word says; a pseudo-terminal has none, which is no failure.
    const std::uint32_t dtr = (parameters.flags >> kSerialDtrShift) & 3;
    setDtr(dtr != 0);
    // RTS modes 1 and 3 raise the line and mode 0 lowers it.
    if (rts != 2) setRts(rts == 1 || rts == 3);
    return true;
}

// Waits up to timeoutMs for input, then reads one batch of at most max bytes and at most 512. True
// with empty bytes means nothing arrived; false means the port failed, with lastErrno_ set.
bool SerialPort::read(std::string& bytes, std::size_t max, int timeoutMs) {
    bytes.clear();
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        lastErrno_ = errno;
        return false;
    }
    if (ready == 0) return true;
    if (p.revents & POLLNVAL) {
        lastErrno_ = EBADF;
        return false;
    }
    char buf[512];
    ssize_t n;
    do n = ::read(fd_, buf, std::min(max, sizeof buf));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        // A wake-up that finds no data on the non-blocking port is no failure.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        lastErrno_ = errno;
        return false;
    }
    if (n == 0) {
        // A hang-up without data: the device has gone.
        if (p.revents & (POLLHUP | POLLERR)) {
            lastErrno_ = EIO;
            return false;
        }
        return true;
    }
    bytes.assign(buf, static_cast<std::size_t>(n));
    return true;
}

// Waits on the port and, when wakeFd is not negative, on that descriptor too, so another thread
// can end the wait by making wakeFd readable. Data wins: when both are ready, the bytes are
// returned and the wake stays pending on wakeFd.
SerialPort::Wait SerialPort::waitRead(std::string& bytes, std::size_t max, int timeoutMs, int wakeFd) {
    bytes.clear();
    if (fd_ < 0) return Wait::Failed;
    pollfd p[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int ready;
    do ready = ::poll(p, wakeFd >= 0 ? 2 : 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        lastErrno_ = errno;
        return Wait::Failed;
    }
    if (ready == 0) return Wait::Timeout;
    if (p[0].revents != 0) {
        // A timeout of 0 collects the bytes poll announced without waiting again.
        if (!read(bytes, max, 0)) return Wait::Failed;
        if (!bytes.empty()) return Wait::Data;
    }
    // Port readiness that yields no bytes falls through to the wake check and otherwise counts as
    // Timeout.
    return wakeFd >= 0 && (p[1].revents & POLLIN) ? Wait::Woken : Wait::Timeout;
}

// Writes all the bytes, looping over partial writes. When the driver's buffer is full, it waits up
// to 200 ms for room and gives up with EAGAIN if that wait finds none. It also returns false when
// the port is closed before everything has been sent.
bool SerialPort::write(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 200) <= 0) {
                lastErrno_ = EAGAIN;
                return false;
            }
            continue;
        }
        // A write of zero bytes counts as an I/O error, so the loop cannot spin.
        if (n <= 0) {
            lastErrno_ = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return bytes.empty();
}

bool SerialPort::setDtr(bool on) { return fd_ >= 0 && SetLine(fd_, TIOCM_DTR, on); }
bool SerialPort::setRts(bool on) { return fd_ >= 0 && SetLine(fd_, TIOCM_RTS, on); }

std::vector<std::string> ListSerialDevices() {
    namespace fs = std::filesystem;
    std::vector<std::string> byId, adapters;
    std::error_code ec;
    // A missing folder sets ec and yields no entries, so a machine without /dev/serial/by-id lists
    // only the adapters.
    for (const auto& e : fs::directory_iterator("/dev/serial/by-id", ec)) byId.push_back(e.path().string());
    for (const auto& e : fs::directory_iterator("/dev", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0) adapters.push_back(e.path().string());
    }
    std::sort(byId.begin(), byId.end());
    std::sort(adapters.begin(), adapters.end());
    // by-id names come first, then the ttyUSB and ttyACM names, each group sorted on its own; one
    // adapter may appear in both forms.
    byId.insert(byId.end(), adapters.begin(), adapters.end());
    return byId;
}

SerialDeviceState ProbeSerialDevice(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return SerialDeviceState::Missing;
    // Lacking read and write permission counts as held, just like a lock file.
    if (::access(device.c_str(), R_OK | W_OK) != 0) return SerialDeviceState::Held;
    // The UUCP lock files other serial programs leave: "LCK..ttyUSB0".
    const std::string name = std::filesystem::path(device).filename().string();
    for (const char* dir : {"/var/lock/", "/run/lock/"}) {
        std::error_code ec;
        if (std::filesystem::exists(std::string(dir) + "LCK.." + name, ec)) return SerialDeviceState::Held;
    }
    return SerialDeviceState::Free;
}

// COM numbers count from 1 and ttyS from 0: COM 1 is /dev/ttyS0, and 0 or less also gives
// /dev/ttyS0.
std::string SerialDeviceOfComPort(int comPort) { return "/dev/ttyS" + std::to_string(comPort > 0 ? comPort - 1 : 0); }

}  // namespace orvane
