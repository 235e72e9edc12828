/*
 * Turns the command line into Switches and builds the help text for the terminal. Each argument is
 * upper-cased only for comparison. The first argument that matches no switch becomes the working
 * directory, and later unmatched ones are ignored.
 */
#include "base/Switches.h"

#include "platform/Paths.h"

namespace orvane {

Switches ParseSwitches(const std::vector<std::string>& args) {
    Switches s;
    for (const std::string& arg : args) {
        // An argument containing "?" anywhere, such as "/?", asks for help, and so does any
        // spelling of "--help" in any case.
        std::string a = UpperName(arg);
        // "--help" and "-h" as every Linux program takes them, never a folder's name.
        if (a.find('?') != std::string::npos || a == "--HELP" || a == "-HELP" || a == "-H") s.help = true;
        else if (a == "-LOG_TRX") s.debugFlags |= debug::kTrx;
        else if (a == "-LOG_MEM") s.debugFlags |= debug::kMem;
        else if (a == "-LOG_ERR") s.debugFlags |= debug::kErr;
        else if (a == "-LOG_SOUND") s.debugFlags |= debug::kSound;
        else if (a == "-OUT_DB") s.outDb = true;
        else if (a == "-THREADS") s.threads = true;
        else if (a == "-NOSOUND") s.noSound = true;
        else if (a == "-SIMPLEZERO") s.simpleZero = true;
        else if (a == "-ONLYQSL" || a == "-QSL") s.onlyQsl = true;
        else if (a == "-NOPACKET") s.noPacket = true;
        // A folder path keeps its case: Linux file names are case-sensitive.
        else if (!s.workingDir) s.workingDir = arg;
    }
    // Switches may come before or after the working directory, since each argument is tested on
    // its own.
    return s;
}

std::string SwitchHelpForTerminal() {
    std::string text =
        "Usage: orvane [switches] [working directory]\n"
        "Without a working directory: $ORVANE_HOME, else ~/Orvane.\n";
    std::string_view help = kSwitchHelp;
    // Splits kSwitchHelp at its "\r\n" breaks into "\n" lines. After the last line, end is
    // help.size(), so at = end + 2 passes the size and the loop stops.
    for (std::size_t at = 0; at < help.size();) {
        std::size_t end = help.find("\r\n", at);
        if (end == std::string_view::npos) end = help.size();
        text += help.substr(at, end - at);
        text += '\n';
        at = end + 2;
    }
    // These switches are parsed but are absent from kSwitchHelp, so they are listed here.
    text += "Further parameters:  -QSL  -NOPACKET  -OUT_DB  --help\n";
    return text;
}

}  // namespace orvane
