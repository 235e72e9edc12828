// The command line: debug and restriction switches, compared case-insensitively, and the
// working directory (the first argument that is no switch).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

namespace debug {
inline constexpr std::uint8_t kTrx = 1;
inline constexpr std::uint8_t kMem = 2;
inline constexpr std::uint8_t kErr = 4;
inline constexpr std::uint8_t kSound = 8;
}  // namespace debug

inline constexpr std::string_view kSwitchHelp =
    "Restriction parameters:  -NOSOUND  -SIMPLEZERO  -ONLYQSL\r\n"
    "Debug parameters:  -LOG_TRX  -LOG_MEM  -LOG_SOUND  -LOG_ERR  -THREADS";

struct Switches {
    std::uint8_t debugFlags = 0;
    bool outDb = false;
    bool threads = false;
    bool noSound = false;
    bool simpleZero = false;
    bool onlyQsl = false;
    bool noPacket = false;
    bool help = false;  // an argument containing "?", or "--help": show the help text and end
    std::optional<std::string> workingDir;
};

Switches ParseSwitches(const std::vector<std::string>& args);

// What "orvane --help" (or any argument with "?") prints on the terminal: how to call the
// program, and the switches as the help box names them. Lines end with "\n".
std::string SwitchHelpForTerminal();

}  // namespace orvane
