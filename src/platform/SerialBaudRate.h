// Any baud rate on a Linux tty, the odd ones included, through the kernel's termios2: kept
// apart because its header cannot live beside <termios.h>.
#pragma once

namespace orvane {

// Sets input and output speed of the open tty; false with errno set when the driver refuses.
bool SetTtyBaudRate(int fd, unsigned baud);
// The output speed the tty is set to; 0 when it cannot be read.
unsigned TtyBaudRate(int fd);

}  // namespace orvane
