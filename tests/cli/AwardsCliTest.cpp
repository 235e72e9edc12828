// orvane-cli stats and awards as a user runs them over a folder of yearly logs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "QsoRecordBuilder.h"
#include "TestStation.h"

namespace orvane {
namespace {

// Runs the binary whose path is given by ORVANE_CLI with standard error merged into the output. It
// returns the exit code, or -1 if the process did not exit normally, together with everything it
// printed.
std::pair<int, std::string> RunCli(const std::string& args) {
    std::string out;
    FILE* p = popen((std::string(ORVANE_CLI) + " " + args + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Every record shares one date, time, band 4 and mode 0, so only call, country, locator, CQ zone
// and QSL flags vary.
QsoRecord Q(const char* call, const char* country, const char* locator, int cq, std::uint8_t qsl) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2025, 5, 4).time(9, 30).band(4).mode(0);
    r.country = country;
    r.countryState = 0;
    r.locator = locator;
    r.cq = static_cast<std::uint8_t>(cq);
    r.qslFlags = qsl;
    return r;
}

TEST(AwardsCli, StatisticsAndExports) {
    TempDir dir;
    // Four QSOs: DL1ABC twice gives 3 calls. DL and F give 2 entities, and the empty country adds
    // none. JO62QM and JO62 share a square with JN18 as the second. Zone 14 is the only CQ zone,
    // and 1 of 4 QSLs received gives 25 %.
    WriteAll(dir / "LOG_2025.ORV", LogFileImage({Q("DL1ABC", "DL", "JO62QM", 14, qsl::kReceived),
                                                  Q("DL1ABC", "DL", "JO62", 14, 0), Q("F5XYZ", "F", "JN18", 14, 0),
                                                  Q("K1AA", "", "", 0, 0)}));
    auto [exit, out] = RunCli("stats " + dir.path());
    ASSERT_EQ(exit, 0) << out;
    for (const char* line : {"\nQSOs: 4\n", "\nCalls: 3\n", "\nEntities worked: 2\n", "\nSquares worked: 2\n",
                             "\nCQ zones worked: 1\n", "\nITU zones worked: 0\n", "QSL received: 25 %"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("\nCW          0      0      0      0      4      0      0      0      0      4\n"), std::string::npos) << out;
    // The country is given in lower case and still matches. Of the two DL QSOs, one has a received
    // QSL, giving 50 %.
    auto [dlExit, dl] = RunCli("stats " + dir.path() + " --country dl");
    EXPECT_EQ(dlExit, 0);
    EXPECT_NE(dl.find("QSL received: 50 %"), std::string::npos) << dl;
    EXPECT_EQ(RunCli("stats " + dir.path() + " --country QQQ").first, 2);

    // Without --file, the locators award writes LOC_wkd.TXT into the log folder with CRLF lines.
    // JO62 counts both DL1ABC QSOs.
    auto [locExit, loc] = RunCli("awards " + dir.path() + " locators");
    EXPECT_EQ(locExit, 0) << loc;
    const auto file = ReadAll(dir / "LOC_wkd.TXT");
    const std::string text(file.begin(), file.end());
    EXPECT_EQ(text.substr(0, 7), "Wkd  CW");
    EXPECT_NE(text.find("\r\nJO62          0     0     0     0     2"), std::string::npos);
    // --file - writes the list to standard output. Zone 14 counts all three QSOs that have a zone.
    auto [cqExit, cq] = RunCli("awards " + dir.path() + " cq --file -");
    EXPECT_EQ(cqExit, 0);
    EXPECT_NE(cq.find("\r\n14                 0     0     0     0     3"), std::string::npos) << cq;
    auto [dxccExit, dxcc] = RunCli("awards " + dir.path() + " dxcc --classes MIXED --file -");
    EXPECT_EQ(dxccExit, 0);
    EXPECT_NE(dxcc.find("DL1ABC           04 05 25    20 m  CW"), std::string::npos) << dxcc;
    // An unknown class and an unknown award give exit 2. A folder that does not exist, because
    // "missing" is appended without a separator, gives exit 1.
    EXPECT_EQ(RunCli("awards " + dir.path() + " dxcc --classes FT8").first, 2);
    EXPECT_EQ(RunCli("awards " + dir.path() + " everything").first, 2);
    EXPECT_EQ(RunCli("awards " + dir.path() + "missing locators").first, 1);
}

}  // namespace
}  // namespace orvane
