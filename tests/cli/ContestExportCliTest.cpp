// orvane-cli contest export as a user runs it: a contest file made from the QSOs of a real
// entry is exported in each form, the Cabrillo 3.0 file passes the strict reader of
// scripts/check-cabrillo and claims the score "contest score" computes for the entry; the
// strict reader itself gives the known verdicts on the sample files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CliRun.h"
#include "FakeMessages.h"
#include "TestFolder.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestStem.h"
#include "country/CountryFileParser.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Sample Cabrillo logs. Tests that need them skip when the folder is absent.
const std::string kSamples = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/";
// The checker is a Python script. Its path is quoted because it runs through the shell.
const std::string kChecker = "python3 '" ORVANE_TESTDATA "/../../scripts/check-cabrillo'";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Like RunCli but for any command, with stderr always joined. It gives -1 when popen fails or the
// command does not end normally.
int RunShell(const std::string& command, std::string& out) {
    out.clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With --expect the checker compares each sample's verdict with the known one; exit 0 means they
// all matched.
TEST(StrictCabrilloReader, GivesTheKnownVerdictsOfTheSampleFiles) {
    if (!std::filesystem::exists(kSamples + "CQWPX.log")) GTEST_SKIP() << "no sample files here";
    std::string out;
    EXPECT_EQ(RunShell(kChecker + " --expect '" + kSamples + "'", out), 0) << out;
}

// The contest file of an entry: its QSOs through the contest's checks, as the window logs them.
std::string MakeContestFile(const TempDir& dir, const std::string& log, long long& computed) {
    // These stand in for the messages, startup lines and progress that the country parser takes.
    FakeMessages m;
    StartupLines s;
    NullProgress p;
    const std::optional<CountryTables> tables =
        ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT", {m, s, p});
    const CabrilloRead read = ReadCabrillo(Slurp(log));
    // An empty stem on any failure makes the ASSERT_EQ on the stem in the test fail.
    if (!tables || !read.log) return {};
    const ContestDescriptor* d = ContestOfCabrilloName(read.log->tag("CONTEST"));
    if (!d) return {};
    const CabrilloScore score = ScoreCabrillo(*read.log, *d, *tables, true);
    // computed is only set once the log is read and its contest is known.
    computed = score.scorer->score();
    // The stem is composed from the contest's code, the year of the first QSO, CW and all bands.
    // front() needs the log to hold at least one QSO.
    const std::string stem = ComposeStem(StemCode(*d, 0), read.log->qsos.front().date.year, kContestModeCw,
                                         kAllContestBands, 0);
    std::ofstream out(dir / (stem + ".ORV"), std::ios::binary);
    for (const ScoredCabrilloQso& q : score.qsos) {
        QsoRecord r = q.record;
        // These fields are changed before padding, and the checksum is set last so that it covers
        // every change.
        r.ordinary = 0;
        r.utc2 = r.utc1;
        PadQsoRecord(r);
        SetRecordChecksum(r);
        const QsoBytes bytes = EncodeQsoRecord(r);
        // Records are written back to back in encoded form, so the file is a plain run of records.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return stem;
}

TEST(ContestExportCli, ARealEntryInEveryFormAndThroughTheStrictReader) {
    const std::string log = kSamples + "real/2025_CQ-160-cw_kd4d.log";
    if (!std::filesystem::exists(log)) GTEST_SKIP() << "no real logs here";
    TempDir dir;
    long long computed = 0;
    const std::string stem = MakeContestFile(dir, log, computed);
    ASSERT_EQ(stem, "W16025C_");
    // The first line of the header is a comment; the rest are Cabrillo tags that go into the
    // export.
    std::ofstream(dir / "header.txt") << "# the entry's organiser data\n"
                                         "CALLSIGN: KD4D\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-POWER: HIGH\n"
                                         "NAME: Kevin\nADDRESS: Somewhere\nSOAPBOX: Fun.\nLOG: KHZ\n";
    const std::string d = "'" + dir.path() + "'";
    const std::string header = " --header '" + dir / "header.txt" + "'";

    CliRun r = RunCli("contest export " + d + " " + stem + header, true);
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    // The export goes to EXPORT/<year>/<stem>/<own call>.CBR under the folder.
    const std::string cbr = dir.path() + "EXPORT/2025/W16025C_/KD4D.CBR";
    EXPECT_EQ(r.out, cbr + "\n");
    EXPECT_EQ(r.err, "Export file(s) written.\n");
    std::string out;
    EXPECT_EQ(RunShell(kChecker + " '" + cbr + "'", out), 0) << out;
    const CabrilloRead back = ReadCabrillo(Slurp(cbr));
    ASSERT_TRUE(back.log) << back.error;
    // The claimed score in the file must equal the score computed from the QSOs.
    EXPECT_EQ(back.log->tag("CLAIMED-SCORE"), std::to_string(computed));
    EXPECT_EQ(back.log->qsos.size(), 798u);
    // And what "contest score" says of our file is what it says of the entry.
    CliRun score = RunCli("contest score '" + cbr + "'", true);
    // The "\n" after the number makes the match whole: for 1234, "score=12345" would not match.
    EXPECT_NE(score.out.find("score=" + std::to_string(computed) + "\n"), std::string::npos) << score.out;

    struct Form {
        std::string args;
        std::vector<std::string> files;
    } const forms[] = {
        {"--form cabrillo2", {"KD4D.CBR"}},
        {"--form text --dup-list", {"KD4D.CBR", "KD4D.SUM", "KD4D.DUP"}},
        {"--form stf1", {"KD4D.CBR"}},
        {"--form dup", {"KD4D.DUP"}},
        {"--form stat", {"KD4D.STA"}},
        {"--form csv", {"KD4D.CSV"}},
        {"--form adif", {"KD4D.ADI"}},
    };
    // Every form writes into the same export folder, overwriting earlier files of the same name.
    // The output lists one path per line in the expected order.
    for (const Form& f : forms) {
        CliRun run = RunCli("contest export " + d + " " + stem + header + " " + f.args, true);
        EXPECT_EQ(run.exit, 0) << f.args << run.err;
        std::string expected;
        for (const std::string& name : f.files) expected += dir.path() + "EXPORT/2025/W16025C_/" + name + "\n";
        EXPECT_EQ(run.out, expected) << f.args;
    }
    // The STF1 form runs after cabrillo2 and text, so KD4D.CBR now holds the STF1 content.
    EXPECT_NE(Slurp(dir.path() + "EXPORT/2025/W16025C_/KD4D.CBR").find("QsoList"), std::string::npos);  // the STF1 last

    // Refusals: an unknown form, a file that is not there, no own call.
    EXPECT_EQ(RunCli("contest export " + d + " " + stem + " --form xml").exit, 2);
    // No contest file with this stem exists in the folder.
    r = RunCli("contest export " + d + " WWDX07C_", true);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("No contest file WWDX07C_.ORV."), std::string::npos) << r.err;
    // Without --header no own call is known, so the export is refused.
    r = RunCli("contest export " + d + " " + stem, true);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("No own call"), std::string::npos) << r.err;
    std::ofstream(dir / "bad.txt") << "CALLSIGN: KD4D\nCOLOUR: blue\n";
    // The error names the line of the header that holds the unknown tag.
    r = RunCli("contest export " + d + " " + stem + " --header '" + dir / "bad.txt" + "'", true);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Line 2: unknown tag COLOUR."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orvane
