#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CliRun.h"

namespace orvane {
namespace {

TEST(HelperCommandsTest, QrbGivesDistanceAndBearingFromTheFirstLocator) {
    CliRun r = RunCli("qrb jo62qm IO91WM");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "JO62QM -> IO91WM: 929.1 km, bearing 268.5 deg\n");
    r = RunCli("qrb JO62QM FN20");
    EXPECT_EQ(r.out, "JO62QM -> FN20: 6480.9 km, bearing 296.5 deg\n");
    // 359.97 degrees: a hair west of north, shown as north rather than as 360.
    r = RunCli("qrb AA00AA RR99XX");
    EXPECT_EQ(r.out, "AA00AA -> RR99XX: 20011.4 km, bearing 0.0 deg\n");
}

TEST(HelperCommandsTest, QrbRefusesAnInvalidLocator) {
    CliRun r = RunCli("qrb JO62QM JS62");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "Error: JS62 is no valid locator.\n");
    EXPECT_EQ(RunCli("qrb JO62QM").exit, 2);
}

TEST(HelperCommandsTest, BandNamesTheBandOfAFrequencyOrLabel) {
    CliRun r = RunCli("band 14025,5");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "band 4, ADIF 20M, label \"  14\", frequency 14025.5 kHz\n");
    EXPECT_EQ(RunCli("band 10G").out, "band 16, ADIF 3CM, label \" 10G\", frequency 10000000 kHz\n");
    EXPECT_EQ(RunCli("band 1799").out, "band 17, ADIF (none), label \"??? \", frequency 1799 kHz\n");
    EXPECT_EQ(RunCli("band").exit, 2);
}

// The frequency field takes anything; the command refuses what is neither a frequency nor a
// band label instead of answering "???" for it.
TEST(HelperCommandsTest, BandRefusesTextThatIsNoFrequency) {
    for (const char* text : {"abc", "123456789012345678901234567890", "-14025", "14025x", "1e3", "100000001", "''"}) {
        CliRun r = RunCli(std::string("band ") + text);
        EXPECT_EQ(r.exit, 1) << text;
        EXPECT_NE(r.out.find("Error: "), std::string::npos) << text;
        EXPECT_NE(r.out.find(" is no frequency in kHz and no band label.\n"), std::string::npos) << text;
    }
    EXPECT_EQ(RunCli("band abc").out, "Error: abc is no frequency in kHz and no band label.\n");
    // Out of every band is still an answer.
    CliRun r = RunCli("band 5357");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "band 17, ADIF (none), label \"??? \", frequency 5357 kHz\n");
    EXPECT_EQ(RunCli("band 10g").out, "band 16, ADIF 3CM, label \" 10G\", frequency 10000000 kHz\n");
    EXPECT_EQ(RunCli("band 100000000").exit, 0);
}

// The converter on Debian's full data writes a file that loads (exit 0); on a malformed row
// it says why and exits 1 with nothing written to stdout.
TEST(HelperCommandsTest, CountryFromCtyExitsNonZeroOnARefusal) {
    const std::string real = "/usr/share/hamradio-files/cty.dat";
    if (std::FILE* f = std::fopen(real.c_str(), "r")) {
        std::fclose(f);
        CliRun r = RunCli("country from-cty " + real, true);
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out.rfind("=Version ", 0), 0u);
        EXPECT_EQ(r.err.find("Error"), std::string::npos) << r.err;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "orvane-cty-bad").string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/cty.dat") << "United States: 05: 08: NA: 37.53: 91.67: 5.0: K:\n    K,KH7(44),=VER20240110;\n";
    std::ofstream(dir + "/cty.csv") << "K,United States,291,NA\n";
    CliRun r = RunCli("country from-cty " + dir + "/cty.dat", true);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Error: CQ zone 44 not in 1..40 in KH7 of United States\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane
