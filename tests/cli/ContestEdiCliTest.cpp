// orvane-cli with a REG1TEST entry of another program, as a user runs it: "contest score"
// computes the points from the station's locator, "contest import" makes a contest file of
// it (once), and "contest export --form edi" writes it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CliRun.h"
#include "TestFolder.h"

namespace orvane {
namespace {

const std::string kEdi = ORVANE_TESTDATA "/../../../shared/testdata/edi/";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// LZ1JH claims 17,634 points for 63 QSOs on 144 MHz; our distances give the same within a
// kilometre a QSO.
TEST(ContestEdiCli, ScoreOfARealEntry) {
    const std::string file = kEdi + "LZ1JH_144.edi";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no EDI logs here";
    const CliRun r = RunCli("contest score '" + file + "'", true);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("Contest: IARU-Region-1 VHF-Wettbewerb (MAY VHF/UHF Contest 2016), own call LZ1JH (LZ) in KN12PQ"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(", claimed 17634"), std::string::npos) << r.out;
    const std::string last = LastLine(r.out);
    const std::size_t at = last.find("points=");
    ASSERT_NE(at, std::string::npos) << last;
    const long points = std::stol(last.substr(at + 7));
    EXPECT_LE(std::labs(points - 17634), 63) << last;
}

TEST(ContestEdiCli, ImportOnceAndExportAgain) {
    const std::string file = kEdi + "LZ1JH_144.edi";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no EDI logs here";
    TempDir dir;
    const CliRun first = RunCli("contest import '" + dir.path() + "' '" + file + "'", true);
    ASSERT_EQ(first.exit, 0) << first.err;
    EXPECT_EQ(first.out, "IA1V16_7.ORV: 63 QSOs imported, 0 skipped.\n");
    // A second import never touches the contest file the first one made.
    const CliRun again = RunCli("contest import '" + dir.path() + "' '" + file + "'", true);
    EXPECT_EQ(again.exit, 1);
    EXPECT_EQ(again.err, "Error: Contest file IA1V16_7.ORV exists already: nothing imported.\n");
    EXPECT_EQ(std::filesystem::file_size(dir / "IA1V16_7.ORV"), 63u * 364u);

    std::ofstream(dir / "header.txt") << "CALLSIGN: LZ1JH\n";
    const CliRun out = RunCli("contest export '" + dir.path() + "' IA1V16_7 --form edi --header '" + dir / "header.txt" +
                                  "' --out '" + dir / "out" + "'",
                              true);
    ASSERT_EQ(out.exit, 0) << out.err;
    const std::string edi = Slurp(dir / "out/LZ1JH.EDI");
    EXPECT_TRUE(edi.starts_with("[REG1TEST;1]\r\n")) << edi.substr(0, 40);
    EXPECT_NE(edi.find("PBand=144 MHz\r\n"), std::string::npos);
    EXPECT_NE(edi.find("CQSOP=17634\r\n"), std::string::npos);  // the station's own points kept
    EXPECT_NE(edi.find("CODXC=UT5DV;KN18DO;663\r\n"), std::string::npos);
    EXPECT_NE(edi.find("[QSORecords;63]\r\n160507;1401;LZ6Z;1;59;001;59;001;;KN13OL;89;;N;N;\r\n"), std::string::npos);
}

TEST(ContestEdiCli, FilesThatAreNoEntry) {
    TempDir dir;
    std::ofstream(dir / "x.log") << "START-OF-LOG: 3.0\n";
    std::ofstream(dir / "nb.edi") << "[REG1TEST;1]\r\nPBand=\r\n[QSORecords;0]\r\n";
    const CliRun cabrillo = RunCli("contest import '" + dir.path() + "' '" + dir / "x.log" + "'", true);
    EXPECT_EQ(cabrillo.exit, 1);
    // A Cabrillo log without its contest goes to the Cabrillo import, which asks for the contest.
    EXPECT_TRUE(cabrillo.err.ends_with("Error: Unknown contest \"\": name it with --contest.\n")) << cabrillo.err;
    const CliRun noBand = RunCli("contest import '" + dir.path() + "' '" + dir / "nb.edi" + "'", true);
    EXPECT_EQ(noBand.exit, 1);
    EXPECT_TRUE(noBand.err.ends_with("Error: Band \"\" unknown: the QSO lines have no band of their own.\n")) << noBand.err;
}

}  // namespace
}  // namespace orvane
