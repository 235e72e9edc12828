/*
 * Turns a cluster node's stored files into the text the node would send. Lines are read with CR
 * stripped, spot lines are split on "^" and each spot is laid out as a "DX de" line with its UTC
 * hhmm. NodeStream puts together the banner up to the prompt (renamed to the caller), then every
 * spot followed by two BEL and CR LF. After every 50th spot it adds a WWV line, a WCY line and an
 * announcement, cycling through the WWV and WCY files.
 */
#include "ClusterReplay.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace orvane {

namespace {
// getline drops a trailing separator, so "a^b^" gives two fields and an empty line gives none.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// A file that cannot be opened gives no lines. Reading in binary and dropping one trailing CR
// accepts CR LF and LF files alike.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}
}  // namespace

std::vector<StoredSpot> ReadStoredSpots(const std::string& path) {
    std::vector<StoredSpot> spots;
    for (const std::string& line : Lines(path)) {
        std::vector<std::string> f = Split(line, '^');
        // Lines with fewer than five fields are skipped and extra fields are ignored. stoll throws
        // if the time field is not a number.
        if (f.size() < 5) continue;
        spots.push_back({f[0], f[1], std::stoll(f[2]), f[3], f[4]});
    }
    return spots;
}

// The time is read as UTC. For example, 3 h 33 min after midnight gives "0333". Two digits each
// for hour and minute plus the terminator fit in buf.
std::string SpotTimeText(std::int64_t unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d%02d", tm.tm_hour, tm.tm_min);
    return buf;
}

std::string NodeSpotLine(const StoredSpot& s) {
    // The node's layout: spotter and ":" in 7, kHz right-aligned in 11, the call in 12, the
    // comment in 29, the time. Longer fields push the rest to the right, as the node's do.
    char buf[256];
    // The colon is padded together with the spotter, so "XE1TS:" takes the 7 columns. The
    // precisions .12 and .29 cut longer calls and comments, so only the spotter and the kHz can
    // push columns right. stod throws on a kHz that is not a number.
    std::string spotter = s.spotter + ":";
    double khz = std::stod(s.kHz);
    std::snprintf(buf, sizeof buf, "DX de %-7s%11.1f  %-12.12s %-29.29s %sZ", spotter.c_str(), khz, s.call.c_str(),
                  s.comment.c_str(), SpotTimeText(s.unixTime).c_str());
    return buf;
}

std::string NodeStream(const std::string& dataDir, const std::string& call) {
    std::string out;
    std::vector<std::string> session = Lines(dataDir + "/dxspider-session.txt");
    // The banner between "login:" and the first prompt, with the prompt naming the caller.
    bool inBanner = false;
    for (const std::string& line : session) {
        // Lines up to and including the first one starting with "login:" are not sent.
        if (line.rfind("login:", 0) == 0) {
            inBanner = true;
            continue;
        }
        if (!inBanner) continue;
        // The prompt line is kept from " de " on, with the caller's call put in front. The banner
        // ends there, and without such a line every line after the login is sent.
        if (line.find("dxspider >") != std::string::npos) {
            out += call + line.substr(line.find(" de ")) + "\r\n";
            break;
        }
        out += line + "\r\n";
    }
    std::vector<std::string> wwv = Lines(dataDir + "/dxspider-wwv.dat");
    std::vector<std::string> wcy = Lines(dataDir + "/dxspider-wcy.dat");
    std::vector<StoredSpot> spots = ReadStoredSpots(dataDir + "/dxspider-spots.dat");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        out += NodeSpotLine(spots[i]) + "\a\a\r\n";
        // This is true after spots 50, 100, ..., and k = 0, 1, ... picks the WWV and WCY lines in
        // turn, wrapping round each file.
        if (i % 50 == 49) {
            std::size_t k = i / 50;
            if (!wwv.empty()) {
                std::vector<std::string> f = Split(wwv[k % wwv.size()], '^');
                // The WWV fields are spotter, time (only its hour is shown), SFI, A, K and text. A
                // line with fewer fields is skipped.
                if (f.size() >= 6)
                    out += "WWV de " + f[0] + " <" + SpotTimeText(std::stoll(f[1])).substr(0, 2) + ">:   SFI=" + f[2] +
                           ", A=" + f[3] + ", K=" + f[4] + ", " + f[5] + "\r\n";
            }
            if (!wcy.empty()) {
                std::vector<std::string> f = Split(wcy[k % wcy.size()], '^');
                // The WCY fields are in another order: time, SFI, R, A, K, expK, and the origin in
                // field 9.
                if (f.size() >= 10)
                    out += "WCY de " + f[9] + " <" + SpotTimeText(std::stoll(f[0])).substr(0, 2) + "> : K=" + f[4] +
                           " expK=" + f[5] + " A=" + f[3] + " R=" + f[2] + " SFI=" + f[1] + "\r\n";
            }
            // The announcement is added even when a WWV or WCY line was skipped.
            out += "To ALL de K1TTT: QRV for the contest this weekend, 14025 and up\r\n";
        }
    }
    return out;
}

}  // namespace orvane
