/*
 * Sets and reads tty speeds through termios2. Clearing CBAUD and setting BOTHER for both
 * directions makes the kernel take c_ispeed and c_ospeed as plain numbers, so rates with no B
 * constant, such as 14400, work too.
 */
#include "platform/SerialBaudRate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace orvane {

bool SetTtyBaudRate(int fd, unsigned baud) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) return false;
    tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = baud;
    tio.c_ospeed = baud;
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

unsigned TtyBaudRate(int fd) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) return 0;
    return tio.c_ospeed;
}

}  // namespace orvane
