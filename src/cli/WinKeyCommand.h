// "orvane-cli winkey": opens a WinKey keyer on a serial device as a TRX slot would, waits for
// its host mode, prints its version and sends a text paced by its echo; for a check of the
// cable and of the keyer.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int WinKeyCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
