// "orvane-cli digital": drives an RTTY/PSK engine (fldigi over XML-RPC) as the Send and receive
// windows do: connects (or starts it), sets the modem and carrier, transmits a text, and prints
// what it received for some seconds; for a check of the engine and for scripts.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int DigitalCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
