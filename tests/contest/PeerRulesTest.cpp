// The bands and modes of our contests against the rules another contest logger of the field
// ships (the Debian package tlf, installed by the setup): its band weights name the bands a
// contest counts, its per-mode points and RTTY variants the modes, and a few rule files are
// named after their only band. Where tlf says nothing about a contest's bands, nothing is
// compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "contest/ContestCatalogue.h"

namespace orvane {
namespace {

constexpr const char* kRulesDir = "/usr/share/tlf/rules/";

// A band in metres as tlf names it ("160", "80", ...) as our contest band index.
int ContestBandOfMetres(int metres) {
    static const std::map<int, int> kBands = {{160, 0}, {80, 1}, {40, 2}, {20, 3}, {15, 4}, {10, 5}, {6, 6}, {2, 7}};
    auto it = kBands.find(metres);
    return it == kBands.end() ? -1 : it->second;
}

struct PeerRule {
    std::set<int> weightedBands;  // from BANDWEIGHT_POINTS / BANDWEIGHT_MULTIS
    bool cwPoints = false, ssbPoints = false;
};

PeerRule ReadRule(const std::string& path) {
    PeerRule rule;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("CWPOINTS")) rule.cwPoints = true;
        if (line.starts_with("SSBPOINTS")) rule.ssbPoints = true;
        if (line.starts_with("BANDWEIGHT_POINTS=") || line.starts_with("BANDWEIGHT_MULTIS=")) {
            std::string list = line.substr(line.find('=') + 1);
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t end = list.find_first_of(",;", at);
                const std::string item = list.substr(at, end - at);
                rule.weightedBands.insert(ContestBandOfMetres(std::stoi(item.substr(0, item.find(':')))));
                at = end == std::string::npos ? list.size() : end + 1;
            }
        }
    }
    return rule;
}

TEST(PeerRules, BandsAndModesAgreeWithTheRulesOfTlf) {
    if (!std::filesystem::is_directory(kRulesDir)) GTEST_SKIP() << "tlf is not installed (scripts/setup installs it)";
    struct Case {
        const char* rule;
        const char* contest;
        int onlyBand;  // the band the rule file is named after, or -1
        bool rtty;     // an RTTY variant of the rules
    } cases[] = {
        {"cqww", "CQ World Wide DX", -1, false},
        {"wpx", "CQ World Wide WPX", -1, false},
        {"arrldx_dx", "ARRL International DX", -1, false},
        {"arrl10m_dx", "ARRL 10m", 5, false},
        {"arrl160m_usa", "ARRL 160m", 0, false},
        {"stewperry", "Stew Perry Topband Distance Challenge", 0, false},
        {"waedc_dx", "WAEDC - Europa DX", -1, false},
        {"waedc_dx_rtty", "WAEDC - Europa DX", -1, true},
        {"aadx_dx", "All Asian DX", -1, false},
        {"pacc_dx", "PACC", -1, false},
        {"spdx_dx", "SP DX", -1, false},
        {"lzdx", "LZ DX", -1, false},
        {"eusprint", "European Sprint", -1, false},
        {"ssa_mt", "SSA Monthly HF (SM)", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string path = std::string(kRulesDir) + c.rule;
        if (!std::filesystem::exists(path)) continue;  // an older or newer tlf without this rule
        const ContestDescriptor& d = ContestByName(c.contest);
        ASSERT_EQ(d.name, c.contest);
        const PeerRule rule = ReadRule(path);
        if (!rule.weightedBands.empty()) {
            std::set<int> ours;
            for (int band = 0; band < 6; ++band)
                if (d.hasBand(band)) ours.insert(band);
            EXPECT_EQ(ours, rule.weightedBands);
        }
        if (c.onlyBand >= 0) {
            for (int band = 0; band < 14; ++band) EXPECT_EQ(d.hasBand(band), band == c.onlyBand) << "band " << band;
        }
        if (c.rtty) { EXPECT_TRUE(d.hasMode(kContestModeRtty)); }
        if (rule.cwPoints) { EXPECT_TRUE(d.hasMode(kContestModeCw) || d.hasMode(kContestModeMixed)); }
        if (rule.ssbPoints) { EXPECT_TRUE(d.hasMode(kContestModeFone) || d.hasMode(kContestModeMixed)); }
    }
}

}  // namespace
}  // namespace orvane
