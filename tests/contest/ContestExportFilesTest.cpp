// The files of a contest export: names and folders, separated logs that never replace each
// other, names of the program's own files refused, a failed write that leaves no half file,
// and the header values at their bytes of the settings' contest area.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContestExportQso.h"
#include "TestFolder.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestStem.h"
#include "log/QsoRecord.h"

namespace orvane {
namespace {

// Cuts each written path down to its file name, so the expectations need not spell out the
// temporary folder that each test runs in.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& p : paths) names.push_back(std::filesystem::path(p).filename().string());
    return names;
}

TEST(ContestExportNames, BaseNameFolderAndSeparatedLogs) {
    EXPECT_EQ(ExportBaseName("DL1ABC"), "DL1ABC");
    // ExportBaseName keeps only the call itself. A suffix such as /P or /MM and a prefix such as
    // F/ or PA/ are both dropped, so "PA/DL1ABC/MM" gives "DL1ABC", and an empty call stays empty.
    EXPECT_EQ(ExportBaseName("DL1ABC/P"), "DL1ABC");
    EXPECT_EQ(ExportBaseName("F/DL1ABC"), "DL1ABC");
    EXPECT_EQ(ExportBaseName("PA/DL1ABC/MM"), "DL1ABC");
    EXPECT_EQ(ExportBaseName(""), "");
    EXPECT_EQ(ExportBaseName("../X1Y"), "X1Y");  // nothing of a path

    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    // The year passed in is 2026, but the folder's year matches the "07" in the stem "WWDX07C_".
    // The stem itself becomes the last folder, which ends in a slash.
    EXPECT_EQ(ContestExportDirectory("/w/EXPORT/", "WWDX07C_", wwdx, 2026), "/w/EXPORT/2007/WWDX07C_/");

    // The entry has one QSO on 80 m (3.51 MHz, mode 0) and one on 40 m (7.01 MHz, mode 1).
    ContestEntry e{&wwdx, "WWDX07M_", {ExportQso("K3LR", 3510000, 0), ExportQso("OH2BH", 7010000, 1)}, kContestModeMixed};
    ContestExportChoices all;
    // With default choices, the whole entry goes to a single log named after the call, with .CBR
    // for the log and .SUM for the summary.
    const auto one = PlanContestLogs(e, all, "DL1ABC");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].log, "DL1ABC.CBR");
    EXPECT_EQ(one[0].summary, "DL1ABC.SUM");
    ContestExportChoices bands;
    bands.perBand = true;
    // perBand splits the entry by band. The two QSOs give exactly two logs, 80 m first. Each log
    // name puts the band after a dot and a blank, and each summary puts "_80" or "_40" before its
    // extension.
    const auto perBand = PlanContestLogs(e, bands, "DL1ABC");
    ASSERT_EQ(perBand.size(), 2u);  // only the bands worked
    EXPECT_EQ(perBand[0].log, "DL1ABC. 80");
    EXPECT_EQ(perBand[1].log, "DL1ABC. 40");
    EXPECT_EQ(perBand[0].summary, "DL1ABC_80.SUM");
    bands.perMode = true;
    // With perMode added to perBand, the second planned log carries a mode letter after the band.
    EXPECT_EQ(PlanContestLogs(e, bands, "DL1ABC")[1].log, "DL1ABC. 80S");
    ContestExportChoices modes;
    modes.perMode = true;
    const auto perMode = PlanContestLogs(e, modes, "DL1ABC");
    std::set<std::string> distinct;
    // Each planned log puts its log, summary and dup names into one set as three strings. A set
    // three times the size of the plan proves that no two of those names coincide anywhere in the
    // export.
    for (const PlannedLog& p : perMode) distinct.insert({p.log, p.summary, p.dup});
    EXPECT_EQ(distinct.size(), perMode.size() * 3);  // no file of the export replaces another

    // NRAU: the month's folder "NAC", the band's prefix before the call, the stem's characters
    // 4 to 6 as both extensions.
    const ContestDescriptor& nrau = ContestByName("NRAU Activity Contest");
    const std::string stem = ComposeStem(StemCode(nrau, 3), 2026, kContestModeMixed, 7, 0);
    // The stem is composed for 2026, so the folder's year is 2026, and the last folder is the
    // fixed "NAC" rather than the stem.
    EXPECT_EQ(ContestExportDirectory("/w/EXPORT/", stem, nrau, 2026), "/w/EXPORT/2026/NAC/");
    ContestEntry n{&nrau, stem, {ExportQso("OH2BH", 144300000, 0)}, kContestModeMixed};
    // A single 144.3 MHz QSO, so the plan holds one log.
    const auto nac = PlanContestLogs(n, all, "DL1ABC");
    ASSERT_EQ(nac.size(), 1u);
    EXPECT_EQ(nac[0].log, "4XDL1ABC.326");
    EXPECT_EQ(nac[0].summary, "4XDL1ABC_SUM.326");  // not the log's name
    ContestExportChoices same;
    // Both extensions are set to "TXT", so the log would be "DL1ABC.TXT".
    same.logExtension = same.scoreExtension = "TXT";
    // The summary puts "_SUM" after the call, so its name still differs from the log's.
    EXPECT_EQ(PlanContestLogs(e, same, "DL1ABC")[0].summary, "DL1ABC_SUM.TXT");
}

// Each test gets its own TestFolder. Request builds a CQ WW CW entry with two mode-0 QSOs (80 m
// and 40 m) for DL1ABC, writes below the folder's EXPORT/ and uses a fixed clock. Each test
// changes only the fields it needs.
struct ExportFixture : ::testing::Test {
    TestFolder t;
    ContestExportRequest Request(ContestExportForm form) {
        ContestExportRequest r;
        r.entry = {&ContestByName("CQ World Wide DX"), "WWDX07C_", {ExportQso("K3LR", 3510000, 0), ExportQso("OH2BH", 7010000, 0)},
                   kContestModeCw};
        r.header.call = "DL1ABC";
        r.choices.form = form;
        r.exportRoot = t.dir / "EXPORT/";
        r.ownCall = "DL1ABC";
        r.now = {{2026, 12, 13}, {10, 0}};
        return r;
    }
};

TEST_F(ExportFixture, WritesIntoTheContestFolderAndLeavesNoFileForABandWithoutQsos) {
    ContestExportRequest r = Request(ContestExportForm::Text);
    r.choices.perBand = true;
    r.choices.dupList = true;
    const ContestExportResult res = ExportContestEntry(t.files, r);
    EXPECT_TRUE(res.ok) << res.message;
    EXPECT_EQ(res.message, "Export file(s) written.");
    // Per band and with dup lists, each of the two bands gets a log, a summary and a dup list, in
    // that order, band after band.
    EXPECT_EQ(Names(res.files), (std::vector<std::string>{"DL1ABC. 80", "DL1ABC_80.SUM", "DL1ABC_80.DUP", "DL1ABC. 40",
                                                          "DL1ABC_40.SUM", "DL1ABC_40.DUP"}));
    std::vector<std::string> present;
    for (const auto& f : std::filesystem::directory_iterator(t.dir / "EXPORT/2007/WWDX07C_/"))
        present.push_back(f.path().filename().string());
    // The folder holds exactly these six files, so no band without QSOs left a file behind.
    EXPECT_EQ(present.size(), 6u);
}

// A plain-text WAE entry takes its QTC file along, byte for byte; other forms do not.
TEST_F(ExportFixture, PlainTextOfAQtcContestCopiesTheQtcFile) {
    ContestExportRequest r = Request(ContestExportForm::Text);
    r.entry.contest = &ContestByName("WAEDC - Europa DX");
    r.entry.stem = "EUD26C__";
    // One QTC line ending in CRLF. The copied file must match these bytes exactly, line ending
    // included.
    r.entry.qtcText = "202608091230  40 CW    W1AW            12/10    0930 OK1XY 456                    1 R\r\n";
    ContestExportResult res = ExportContestEntry(t.files, r);
    ASSERT_TRUE(res.ok) << res.message;
    // The QTC file is the last one in res.files and is named after the call.
    ASSERT_EQ(Names(res.files).back(), "DL1ABC.QTC");
    // The file is read in binary so the CRLF is compared as it was written.
    std::ifstream in(res.files.back(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), r.entry.qtcText);
    // res is reused for the Cabrillo 3 form of the same entry, which must not carry a QTC file.
    r.choices.form = ContestExportForm::Cabrillo3;
    res = ExportContestEntry(t.files, r);
    ASSERT_TRUE(res.ok) << res.message;
    for (const std::string& name : Names(res.files)) EXPECT_FALSE(name.ends_with(".QTC")) << name;
}

TEST_F(ExportFixture, RefusesWhatWouldReplaceTheProgramsFilesAndAnExportWithoutOwnCall) {
    ContestExportRequest r = Request(ContestExportForm::Cabrillo3);
    // The extension "ORV" would name the log DL1ABC.ORV. The export is refused, the message names
    // that file, and res.files stays empty.
    r.choices.logExtension = "ORV";
    ContestExportResult res = ExportContestEntry(t.files, r);
    EXPECT_FALSE(res.ok);
    EXPECT_NE(res.message.find("DL1ABC.ORV"), std::string::npos) << res.message;
    EXPECT_TRUE(res.files.empty());
    r = Request(ContestExportForm::Csv);
    // An explicit fileName pointing at Orvane.ST2 is refused for the CSV form as well, and no such
    // file is created.
    r.fileName = t.dir / "Orvane.ST2";
    res = ExportContestEntry(t.files, r);
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "Orvane.ST2"));
    r = Request(ContestExportForm::Cabrillo3);
    r.ownCall.clear();
    // Both sources of a call are cleared, the request's own call and the header's call.
    r.header.call.clear();
    // With neither call present, the export stops with exactly the kNoOwnCall message.
    EXPECT_EQ(ExportContestEntry(t.files, r).message, exportmsg::kNoOwnCall);
}

TEST_F(ExportFixture, AFailedWriteStopsWithItsMessageAndLeavesNoHalfFile) {
    ContestExportRequest r = Request(ContestExportForm::Text);
    t.files.failAt(FaultyFiles::Op::Write, 2, ENOSPC);  // the summary sheet
    const ContestExportResult res = ExportContestEntry(t.files, r);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.message, "File writing failed !");
    // res.files lists only the log that was finished before the failure.
    EXPECT_EQ(Names(res.files), std::vector<std::string>{"DL1ABC.CBR"});
    std::vector<std::string> present;
    for (const auto& f : std::filesystem::directory_iterator(t.dir / "EXPORT/2007/WWDX07C_/"))
        present.push_back(f.path().filename().string());
    // The folder holds only that log, so the failed summary left no partial file.
    EXPECT_EQ(present, std::vector<std::string>{"DL1ABC.CBR"});
}

TEST_F(ExportFixture, AFolderThatCannotBeMadeIsTold) {
    ContestExportRequest r = Request(ContestExportForm::Cabrillo3);
    // The first directory creation fails with EACCES.
    t.files.failAt(FaultyFiles::Op::MakeDir, 1, EACCES, true);
    const ContestExportResult res = ExportContestEntry(t.files, r);
    EXPECT_FALSE(res.ok);
    // The message names the full contest folder, trailing slash included.
    EXPECT_EQ(res.message, "Error creating directory " + (t.dir / "EXPORT/2007/WWDX07C_/"));
}

TEST_F(ExportFixture, AdifAndCsvOfAContest) {
    ContestExportRequest r = Request(ContestExportForm::Csv);
    // The name holds a semicolon and double quotes, to test how the CSV form quotes a field.
    r.entry.records[0].name = "Tim; \"K3LR\"";
    ContestExportResult res = ExportContestEntry(t.files, r);
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_EQ(res.message, "Export file DL1ABC.CSV written (2 QSOs).");
    const std::vector<std::uint8_t> bytes = ReadAll(res.files[0]);
    const std::string text(bytes.begin(), bytes.end());
    // The text up to the first CRLF is the title row: one semicolon-separated column name for each
    // field.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Date;UTC1;UTC2;Frequency;Mode;CallSign;SentRST;SentNr;RcvdRST;RcvdNr;Name;QTH;Remarks;Country;Locator;"
              "IOTA;District;CQ;ITU;Manager;Ok;CBA;Award1;Count1;Award2;Count2;SentQSL;RcvdQSL;SendDate;Cash;"
              "Operator;Power;Points");
    // In the row, the date is day.month.year and both UTC columns show 1305, from ExportQso's utc1
    // {5, 13}. The frequency 3.51 MHz appears as 3510. The name is wrapped in quotes with its
    // inner quotes doubled, so the semicolon stays inside the field.
    EXPECT_NE(text.find("\r\n24.11.2007;1305;1305;3510;CW;K3LR;599;14;599;5;\"Tim; \"\"K3LR\"\"\";"), std::string::npos)
        << text;
    r = Request(ContestExportForm::Adif);
    res = ExportContestEntry(t.files, r);
    ASSERT_TRUE(res.ok) << res.message;
    const std::vector<std::uint8_t> adif = ReadAll(res.files[0]);
    const std::string a(adif.begin(), adif.end());
    // rfind at position 0 only tests for a prefix, so this checks that the file starts with this
    // header text.
    EXPECT_EQ(a.rfind("ADIF Export by Orvane, conforming to ADIF standard specification V 1.00", 0), 0u);
    // The call field carries its length, 4, before the value.
    EXPECT_NE(a.find("<call:4>K3LR"), std::string::npos) << a;
}

// The contest area of the operator section, byte for byte.
TEST(ContestHeaderArea, ValuesAtTheirOffsetsAndTheMessageSetsKept) {
    // Any byte that WriteContestArea does not touch keeps 0xEE, so it can be told apart from a
    // byte written as zero.
    std::vector<std::uint8_t> area(kContestAreaSize, 0xEE);  // as another program may have left it
    StoredContestHeader s;
    s.txId = 1;
    s.autoChangeTrx = true;
    s.categoryOperator = "SINGLE-OP";
    s.categoryPower = "LOW";
    s.soapbox = {"Line one", "", "", std::string(80, 'x')};
    s.name = "Tim";
    s.address = {"Street 1", "", "12345 Town"};
    s.email = "a@b.c";
    WriteContestArea(area, s);
    // txId is stored at byte 13 and autoChangeTrx at byte 14, each as 1.
    EXPECT_EQ(area[13], 1);
    EXPECT_EQ(area[14], 1);
    // The operator category is padded to 20 characters and followed by the power: "SINGLE-OP", 11
    // blanks and "LOW", 23 bytes in all. Its length is at byte 15 and its text starts at byte 16.
    const std::string category = "SINGLE-OP           LOW";
    EXPECT_EQ(area[15], category.size());
    EXPECT_EQ(std::string(area.begin() + 16, area.begin() + 16 + 23), category);
    // Soapbox lines start at byte 46 and are 71 bytes apart: a length byte, then the text. The
    // fourth line's length is therefore at 46 + 3 * 71 = 259.
    EXPECT_EQ(area[46], 8);
    EXPECT_EQ(std::string(area.begin() + 47, area.begin() + 55), "Line one");
    EXPECT_EQ(area[46 + 3 * 71], 70);  // cut to 70
    // The name's length is at byte 330 and its text starts at 331. Its field holds 52 characters,
    // as the test at the end shows.
    EXPECT_EQ(area[330], 3);
    EXPECT_EQ(std::string(area.begin() + 331, area.begin() + 334), "Tim");
    // Address lines start at byte 383 and are 53 bytes apart. The third line's length is at 383 +
    // 2 * 53 = 489, and its text starts at 490.
    EXPECT_EQ(area[383 + 2 * 53], 10);
    EXPECT_EQ(std::string(area.begin() + 384 + 2 * 53, area.begin() + 394 + 2 * 53), "12345 Town");
    // The email's length is at byte 542.
    EXPECT_EQ(area[542], 5);
    // Every byte outside the fields is checked. Bytes 0 to 12, 595 to 895 and 15680 to the end
    // must be zero, while 896 to 15679 keep the fill.
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(area[i], 0) << i;
    for (std::size_t i = 595; i < 896; ++i) ASSERT_EQ(area[i], 0) << i;
    for (std::size_t i = 896; i < 15680; ++i) ASSERT_EQ(area[i], 0xEE) << i;  // the message sets stay
    for (std::size_t i = 15680; i < kContestAreaSize; ++i) ASSERT_EQ(area[i], 0) << i;
    // Reading back gives every written value. The only difference is the 80-character soapbox
    // line, which comes back cut to 70, hence the resize before comparing.
    StoredContestHeader back = ReadContestArea(area);
    s.soapbox[3].resize(70);
    EXPECT_EQ(back, s);
    // A length byte beyond its field reads cut, never beyond.
    area[330] = 200;
    // A length of 200 in byte 330 reads only the 52 bytes of the name's field, 331 to 382.
    EXPECT_EQ(ReadContestArea(area).name.size(), 52u);
}

}  // namespace
}  // namespace orvane
