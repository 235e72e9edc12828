// "orvane-cli trx": opens a radio on a serial device as a TRX slot would, optionally sets it,
// prints its frequency in Hz and its mode on one line and ends; for a check of the cable and for
// scripts.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int TrxCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
