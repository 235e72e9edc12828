/*
 * Reads and writes the port map text. Each line is trimmed, comments and blank lines are skipped,
 * and a key of COMn, TRXn or FLDIGI fills the matching field of PortMap. Bad lines are reported
 * and left out, and a later line for the same key overwrites an earlier one. DeviceOfComPort falls
 * back to the platform's device name when no path is mapped.
 */
#include "radio/PortMap.h"

#include <charconv>

#include "base/TextHelpers.h"
#include "platform/SerialPort.h"
#include "platform/TcpConnection.h"

namespace orvane {

namespace {

// The key must be the prefix followed by digits only, giving a value from 1 to max: "COM15"
// passes, but "COM", "COM0", "COM3A" and "COM16" do not.
bool NumberAfter(std::string_view key, std::string_view prefix, int max, int& value) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = key.substr(prefix.size());
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= max;
}

}  // namespace

std::string DeviceOfComPort(const PortMap& map, int comPort) {
    if (comPort >= 1 && comPort <= kComPortCount && !map.devices[comPort - 1].empty()) return map.devices[comPort - 1];
    return SerialDeviceOfComPort(comPort);
}

PortMap ParsePortMap(std::string_view text, std::vector<std::string>& problems) {
    PortMap map;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(TrimBlanks(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Every line is counted, blank and comment lines too, so the numbers named in problems
        // match the file.
        ++lineNumber;
        // A CR left by CR LF line ends is cut and the rest trimmed again before the comment check,
        // so files written by FormatPortMap read back the same.
        if (!line.empty() && line.back() == '\r') line = std::string(TrimBlanks(std::string_view(line).substr(0, line.size() - 1)));
        if (line.empty() || line[0] == ';') continue;
        auto bad = [&](const char* why) {
            problems.push_back(std::string(kPortMapFile) + " line " + std::to_string(lineNumber) + ": " + why);
        };
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            bad("no \"=\"");
            continue;
        }
        // Keys are compared in upper case, so "com3" and "Trx2" are accepted.
        const std::string key = UpperText(TrimBlanks(std::string_view(line).substr(0, eq)));
        const std::string value(TrimBlanks(std::string_view(line).substr(eq + 1)));
        int n = 0;
        if (NumberAfter(key, "COM", kComPortCount, n)) {
            if (value.empty() || value[0] != '/') bad("a device is an absolute path");
            else map.devices[n - 1] = value;
        } else if (NumberAfter(key, "TRX", kTrxSlotCount, n)) {
            std::vector<std::string> words;
            for (std::size_t at = 0; at < value.size();) {
                const std::size_t next = value.find(' ', at);
                // Runs of blanks give no empty words: "HAMLIB  2" splits into two words.
                if (next != at) words.push_back(value.substr(at, next - at));
                if (next == std::string::npos) break;
                at = next + 1;
            }
            int model = 0;
            if (words.size() < 2 || words.size() > 3 || UpperText(words[0]) != "HAMLIB" ||
                std::from_chars(words[1].data(), words[1].data() + words[1].size(), model).ec != std::errc() || model <= 0) {
                bad("TRXn=HAMLIB MODEL [DEVICE or HOST:PORT]");
                continue;
            }
            // The optional third word is kept as written, either a device path or host:port.
            map.hamlib[n - 1] = {model, words.size() == 3 ? words[2] : std::string()};
        } else if (key == "FLDIGI") {
            std::string host;
            std::uint16_t port = 0;
            // The value is stored whole only when it splits into a non-empty host and a port.
            if (!SplitHostPort(value, host, port) || host.empty()) bad("FLDIGI=HOST:PORT");
            else map.fldigi = value;
        } else {
            bad("COM1 to COM15, TRX1 to TRX5 or FLDIGI expected");
        }
    }
    return map;
}

std::string FormatPortMap(const PortMap& map) {
    std::string out = "; Serial devices of the COM numbers, and TRX slots on Hamlib\r\n";
    for (int i = 0; i < kComPortCount; ++i)
        if (!map.devices[i].empty()) out += "COM" + std::to_string(i + 1) + "=" + map.devices[i] + "\r\n";
    for (int i = 0; i < kTrxSlotCount; ++i)
        if (map.hamlib[i].model > 0) {
            out += "TRX" + std::to_string(i + 1) + "=HAMLIB " + std::to_string(map.hamlib[i].model);
            if (!map.hamlib[i].path.empty()) out += " " + map.hamlib[i].path;
            out += "\r\n";
        }
    if (!map.fldigi.empty()) out += "FLDIGI=" + map.fldigi + "\r\n";
    return out;
}

}  // namespace orvane
