#include "base/Switches.h"

#include "platform/Paths.h"

namespace orvane {

Switches ParseSwitches(const std::vector<std::string>& args) {
    Switches s;
    for (const std::string& arg : args) {
        std::string a = UpperName(arg);
        if (a.find('?') != std::string::npos) s.help = true;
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
    return s;
}

}  // namespace orvane
