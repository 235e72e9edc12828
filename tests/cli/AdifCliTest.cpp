// orvane-cli adif export and import as a user runs them: the usage on wrong arguments and the
// country data of the working folder in both directions.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "CliRun.h"
#include "TestStation.h"

namespace orvane {
namespace {

// Each case lacks a required argument: export needs DIR, import needs DIR and FILE, and
// "--skip-errors" is not taken as the file. Every case ends with exit 2, the usage on standard
// error and nothing on standard output.
TEST(AdifCli, MissingArgumentsGiveTheUsage) {
    TempDir dir;
    struct Case {
        std::string args;
        const char* usage;
    };
    const std::string exportUsage =
        "usage: orvane-cli adif export DIR [--from YYYY-MM-DD --to YYYY-MM-DD] [--contests] > FILE\n";
    const std::string importUsage =
        "usage: orvane-cli adif import DIR FILE [--skip-errors] [--convert-contests] [--backup DIR]\n";
    const Case cases[] = {
        {"adif export", exportUsage.c_str()},
        {"adif export --contests", exportUsage.c_str()},
        {"adif import", importUsage.c_str()},
        {"adif import " + dir.path(), importUsage.c_str()},
        {"adif import " + dir.path() + " --skip-errors", importUsage.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun r = RunCli(c.args, true);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, c.usage);
        EXPECT_EQ(r.out, "");
    }
    // Checking the folder afterwards shows that argument checking happens before the working
    // folder is touched.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing was written, no country file either
}

TEST(AdifCli, ImportAndExportUseTheCountryData) {
    TempDir dir;
    TempDir work;
    const std::string in = dir / "in.adi";
    // Three records. The country data places the first two, which later export with a dxcc field.
    // The third is the one the export leaves without a dxcc field, matching the one uncertain
    // determination in the import summary.
    const std::string text =
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>\n"
        "<CALL:5>K1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0701 <BAND:3>20M <MODE:3>SSB <EOR>\n"
        "<CALL:6>QQ9ZZZ <QSO_DATE:8>20260105 <TIME_ON:4>0702 <BAND:3>20M <MODE:2>CW <EOR>\n";
    WriteAll(in, std::vector<std::uint8_t>(text.begin(), text.end()));

    // The one-line summary goes to standard output, and the message text goes to standard error.
    CliRun import = RunCli("adif import " + work.path() + " " + in, true);
    EXPECT_EQ(import.exit, 0) << import.err;
    EXPECT_EQ(import.out, "imported 3, duplicates 0, contests 0, rejected 0, uncertain 1\n");
    EXPECT_NE(import.err.find("3 QSOs imported. 1 country determination(s) uncertain."), std::string::npos)
        << import.err;
    // The delivered country file was placed in the working folder, as the program does at start.
    EXPECT_TRUE(std::filesystem::exists(work / "COUNTRY.TXT"));

    CliRun exported = RunCli("adif export " + work.path(), true);
    EXPECT_EQ(exported.exit, 0) << exported.err;
    EXPECT_EQ(exported.err, "3 QSOs exported.\n");
    // Finds a record in the export by its lower-case call tag with the call's length, and returns
    // its text up to "<eor>". It returns "" if the call is absent.
    auto record = [&](const std::string& call) {
        std::size_t at = exported.out.find("<call:" + std::to_string(call.size()) + ">" + call);
        return at == std::string::npos ? std::string() : exported.out.substr(at, exported.out.find("<eor>", at) - at);
    };
    // The blank after each number makes sure the whole dxcc value matched, not just a prefix of a
    // longer one.
    EXPECT_NE(record("DL1ABC").find("<dxcc:3>230 "), std::string::npos) << record("DL1ABC");
    EXPECT_NE(record("K1ABC").find("<dxcc:3>291 "), std::string::npos) << record("K1ABC");
    EXPECT_EQ(record("QQ9ZZZ").find("<dxcc:"), std::string::npos) << record("QQ9ZZZ");

    // Importing the same file again into the same folder finds all three QSOs already there and
    // counts them as duplicates.
    CliRun again = RunCli("adif import " + work.path() + " " + in, true);
    EXPECT_EQ(again.out, "imported 0, duplicates 3, contests 0, rejected 0, uncertain 0\n");
}

TEST(AdifCli, AnImportThatLostItsBackupEndsNonZero) {
    TempDir dir;
    TempDir work;
    std::filesystem::create_directory(work / "BACKUP");
    const std::string in = dir / "in.adi";
    const std::string text = "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>\n";
    WriteAll(in, std::vector<std::uint8_t>(text.begin(), text.end()));
    // log add creates LOG_2026.ORV, so the backup folder's file of the same name has an actual
    // file to be compared against.
    ASSERT_EQ(RunCli("log add " + work.path() + " --call A1A --date 2026-01-01 --time 0101 --band 20M --mode CW").exit, 0);
    WriteAll(work / "BACKUP/LOG_2026.ORV", std::vector<std::uint8_t>(728, 0));  // a twin of other records

    CliRun import = RunCli("adif import " + work.path() + " " + in, true);
    // The QSO is still imported, but the mismatch makes the run end with exit 1 and the
    // backup-disabled error.
    EXPECT_EQ(import.exit, 1);
    EXPECT_EQ(import.out, "imported 1, duplicates 0, contests 0, rejected 0, uncertain 0\n");
    EXPECT_NE(import.err.find("Backup file different to actual file LOG_2026.ORV."), std::string::npos) << import.err;
    EXPECT_NE(import.err.find("Error: Backup disabled. Check and repair the log files.\n"), std::string::npos)
        << import.err;
}

// The log as text on standard output: the form chosen, the period, and the usage for a wrong
// form.
TEST(AdifCli, TextExportInEachForm) {
    TempDir dir;
    TempDir work;
    const std::string in = dir / "in.adi";
    const std::string text =
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <COMMENT:6>TNX;73 <EOR>\n"
        "<CALL:5>K1ABC <QSO_DATE:8>20260206 <TIME_ON:4>0701 <BAND:3>20M <MODE:3>SSB <EOR>\n";
    WriteAll(in, std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(RunCli("adif import " + work.path() + " " + in, true).exit, 0);

    // Without --form, the short form is used: a header line, then day.month.year dates.
    CliRun shortForm = RunCli("export " + work.path(), true);
    EXPECT_EQ(shortForm.exit, 0) << shortForm.err;
    EXPECT_EQ(shortForm.err, "2 QSOs exported.\n");
    EXPECT_EQ(shortForm.out.rfind("Date       UTC    Freq.  Mode   Call", 0), 0u);
    EXPECT_NE(shortForm.out.find("05.01.2026 0700    14    CW     DL1ABC"), std::string::npos) << shortForm.out;

    // --from and --to limit the export to January, so only the first QSO appears. In CSV, the
    // comment containing ';' is quoted.
    CliRun csv = RunCli("export " + work.path() + " --form csv --from 2026-01-01 --to 2026-01-31", true);
    EXPECT_EQ(csv.exit, 0) << csv.err;
    EXPECT_EQ(csv.err, "1 QSOs exported.\n");
    EXPECT_NE(csv.out.find(";DL1ABC;599;599;;;\"TNX;73\";"), std::string::npos) << csv.out;
    EXPECT_EQ(csv.out.find("K1ABC"), std::string::npos);

    CliRun wrong = RunCli("export " + work.path() + " --form xml", true);
    // An unknown form is an argument error: exit 2, with the valid forms listed in the message.
    EXPECT_EQ(wrong.exit, 2);
    EXPECT_EQ(wrong.err, "Error: Unknown form xml (short, full or csv).\n");
}

}  // namespace
}  // namespace orvane
