#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct CliRun {
    int status;
    std::string out;
};

CliRun Cli(const std::string& args) {
    std::string cmd = std::string(ORVANE_CLI) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    CliRun r{-1, {}};
    if (!p) return r;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(HelperCommandsTest, QrbGivesDistanceAndBearingFromTheFirstLocator) {
    CliRun r = Cli("qrb jo62qm IO91WM");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "JO62QM -> IO91WM: 929.1 km, bearing 268.5 deg\n");
    r = Cli("qrb JO62QM FN20");
    EXPECT_EQ(r.out, "JO62QM -> FN20: 6480.9 km, bearing 296.5 deg\n");
    // 359.97 degrees: a hair west of north, shown as north rather than as 360.
    r = Cli("qrb AA00AA RR99XX");
    EXPECT_EQ(r.out, "AA00AA -> RR99XX: 20011.4 km, bearing 0.0 deg\n");
}

TEST(HelperCommandsTest, QrbRefusesAnInvalidLocator) {
    CliRun r = Cli("qrb JO62QM JS62");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error: JS62 is no valid locator.\n");
    EXPECT_EQ(Cli("qrb JO62QM").status, 2);
}

TEST(HelperCommandsTest, BandNamesTheBandOfAFrequencyOrLabel) {
    CliRun r = Cli("band 14025,5");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "band 4, ADIF 20M, label \"  14\", frequency 14025.5 kHz\n");
    EXPECT_EQ(Cli("band 10G").out, "band 16, ADIF 3CM, label \" 10G\", frequency 10000000 kHz\n");
    EXPECT_EQ(Cli("band 1799").out, "band 17, ADIF (none), label \"??? \", frequency 1799 kHz\n");
    EXPECT_EQ(Cli("band").status, 2);
}

// The frequency field takes anything; the command refuses what is neither a frequency nor a
// band label instead of answering "???" for it.
TEST(HelperCommandsTest, BandRefusesTextThatIsNoFrequency) {
    for (const char* text : {"abc", "123456789012345678901234567890", "-14025", "14025x", "1e3", "100000001", "''"}) {
        CliRun r = Cli(std::string("band ") + text);
        EXPECT_EQ(r.status, 1) << text;
        EXPECT_NE(r.out.find("Error: "), std::string::npos) << text;
        EXPECT_NE(r.out.find(" is no frequency in kHz and no band label.\n"), std::string::npos) << text;
    }
    EXPECT_EQ(Cli("band abc").out, "Error: abc is no frequency in kHz and no band label.\n");
    // Out of every band is still an answer.
    CliRun r = Cli("band 5357");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "band 17, ADIF (none), label \"??? \", frequency 5357 kHz\n");
    EXPECT_EQ(Cli("band 10g").out, "band 16, ADIF 3CM, label \" 10G\", frequency 10000000 kHz\n");
    EXPECT_EQ(Cli("band 100000000").status, 0);
}

}  // namespace
