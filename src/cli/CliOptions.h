// What every command of orvane-cli shares: its options and how it prints times.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace orvane::cli {

// "YYYY-MM-DD HH:MM", "-" for no time.
std::string FormatDateTime(DateTimeValue v);

// --name value pairs of the named options from args[from] on; flags without value map to "".
// Anything else is refused with its reason on stderr: a mistyped option must not be dropped silently.
std::optional<std::map<std::string, std::string>> ParseOptions(const std::vector<std::string>& args,
                                                               std::size_t from,
                                                               const std::vector<std::string>& flags,
                                                               const std::vector<std::string>& valued = {});

}  // namespace orvane::cli
