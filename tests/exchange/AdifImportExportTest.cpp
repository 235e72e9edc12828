// The log export and the two-pass import, on generated logs and on real files of other programs.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "QsoRecordBuilder.h"
#include "base/Bands.h"
#include "TestQso.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "exchange/CountryLookups.h"
#include "exchange/AdifEncoding.h"
#include "exchange/AdifExport.h"
#include "exchange/AdifImport.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "awards/WorkedStatistics.h"
#include "log/QsoRecordOps.h"
#include "log/RemarkConventions.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace orvane {
namespace {

class ScriptedUi final : public AdifImportUi {
public:
    AdifErrorAnswer inputError(const std::string& q) override {
        questions.push_back(q);
        return answer;
    }
    bool progress(const std::string&, int) override { return true; }
    AdifErrorAnswer answer = AdifErrorAnswer::SkipAll;
    std::vector<std::string> questions;
};

AdifImportResult Import(TestQso& t, const std::string& path, ScriptedUi& ui, bool convert = false) {
    t.logs().ScanLogFiles();
    return ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, path, {convert, ""}, ui);
}

// The hand-made country file of the tests, loaded as the station's own copy.
std::shared_ptr<CountryData> FixtureCountries(TestQso& t) {
    WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
    auto data = std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
    EXPECT_TRUE(ImportCountryFile(*data));
    return data;
}

AdifImportServices WithCountries(TestQso& t, std::shared_ptr<const CountryData> data) {
    AdifImportServices s{t.logs(), t.files, t.messages, t.progress, t.world.worked()};
    s.entityOfDxcc = [data](int dxcc) { return EntityOfDxcc(*data, dxcc); };
    s.resolveCall = [data](const std::string& call) { return ResolveCallCountry(*data, call); };
    return s;
}

std::vector<QsoRecord> Logged(TestQso& t, const std::string& name) {
    std::vector<QsoRecord> out;
    std::string error;
    t.logs().ForEachQso(-1, t.dir / name, error, [&](const QsoRecord& r, int, int) { out.push_back(r); }, false);
    return out;
}

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir / name;
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    return path;
}

TEST(AdifImport, RealFilesOfOtherPrograms) {
    struct Case {
        const char* file;
        long imported, contests;
        std::map<std::string, long> refusals;  // by message, as written to "ADIF_ERR.TXT"
    };
    // Nothing that has a call, a date and a time is refused: bands beyond the table, modes
    // and submodes it lacks and powers with units all come in (before, the official test file
    // gave 4,464 QSOs, 1,123 refused for their band, 367 for their mode, 1 for its power).
    // What is left out:
    // - the official ADIF test file's 252 contest QSOs, passed over since contests are not
    //   converted (converted, all 6,197 come in: below);
    // - DP9X has no <EOR> at all and is reported as one record never closed;
    // - no-qso-time is a confirmation report whose record has no begin time.
    // The lines about kept QSOs that lost a field are counted apart (notes).
    const Case cases[] = {
        {"1649011478026-in-SAT_log_20220403_1823.adi", 24, 0, {}},
        {"2018-06-09-Philips-Park-Manchester-with-gridsquare.ADI", 15, 0, {}},
        {"2020-12-14-test-from-loghx-shuttle1.adi", 1, 0, {}},
        {"2021-08-16-G8TJZ-RS-44-Satellite.adi", 4, 0, {}},
        {"2021-08-23-ADIF-with-bad-gridsquare.adi", 43, 0, {}},
        {"20m,-POTA-@-K-1980-06.21.21.adi", 1, 0, {}},
        {"ADIF_317_test_QSOs_2026_03_22.adi", 5945, 252, {}},
        {"DP9X.adi", 0, 0, {{"Missing <EOR>: ", 1}}},
        {"LU7HF.adi", 1, 0, {}},
        {"M0KPW_2021_07_06_144MHz.adi", 45, 0, {}},
        {"WW4N@POTA-K-5490-20210704.adi", 49, 0, {}},
        {"no-qso-time.adi", 0, 0, {{"Wrong hour  : ", 1}}},
        {"qrz-snippet.adi", 114, 0, {}},
        {"sample.adi", 4, 0, {}},
    };
    const std::string messages[] = {"Unknown mode: ",  "Unknown frequency/band: ", "Wrong year  : ",
                                    "Wrong month : ",  "Wrong day   : ",           "Wrong hour  : ",
                                    "Wrong minute: ",  "Wrong txpower: ",          "Call missing: ",
                                    "Missing <EOR>: "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestQso t;
        ScriptedUi ui;
        AdifImportResult r = Import(t, std::string(ORVANE_TESTDATA) + "/exchange/adif/" + c.file, ui);
        long rejected = 0;
        for (const auto& [message, count] : c.refusals) rejected += count;
        EXPECT_FALSE(r.aborted);
        EXPECT_EQ(r.imported, c.imported);
        EXPECT_EQ(r.contests, c.contests);
        EXPECT_EQ(r.rejected, rejected);
        EXPECT_EQ(ui.questions.size(), rejected ? 1u : 0u);  // "Yes to All" asks once
        std::map<std::string, long> tally;
        if (rejected) {
            auto bytes = ReadAll(t.dir / "ADIF_ERR.TXT");
            std::string err(bytes.begin(), bytes.end());
            for (std::size_t at = 0, nl; (nl = err.find("\r\n", at)) != std::string::npos; at = nl + 2) {
                std::string line = err.substr(at, nl - at);
                std::string message = "(none)";
                for (const std::string& m : messages)
                    if (line.rfind(m, 0) == 0) message = m;
                ++tally[message];
            }
        }
        EXPECT_EQ(tally, c.refusals);
        EXPECT_EQ(r.notes, 0);
        EXPECT_EQ(r.message.substr(0, r.message.find(" QSOs imported.")), std::to_string(c.imported));
    }
    TestQso t;
    ScriptedUi ui;
    AdifImportResult all = Import(t, std::string(ORVANE_TESTDATA) + "/exchange/adif/ADIF_317_test_QSOs_2026_03_22.adi", ui, true);
    EXPECT_EQ(all.imported, 6197);
    EXPECT_EQ(all.rejected, 0);
}

// A UTF-8 file: the log shows its letters in Windows-1252, the export gives its text back.
TEST(AdifImport, AUtf8FileComesInAsWindows1252) {
    TestQso t;
    ScriptedUi ui;
    ASSERT_EQ(Import(t, std::string(ORVANE_TESTDATA) + "/exchange/adif/qrz-snippet.adi", ui).imported, 114);
    std::map<std::string, std::string> qth;
    for (const QsoRecord& r : Logged(t, "LOG_2018.ORV")) qth[r.qth.str()] = r.callSign.str();
    EXPECT_EQ(qth.count("41900 PET\xC4J\xC4VESI"), 1u);
    EXPECT_EQ(qth.count("NOIA, A CORU\xD1" "A"), 1u);
    EXPECT_EQ(qth.count("O\xD1" "ATI GIPUZKOA"), 1u);
    EXPECT_EQ(qth.count("SILJANSN?S"), 1u);  // U+FFFD has no place in Windows-1252
}

// The export of a log that keeps text of a UTF-8 file is UTF-8 throughout: the kept originals
// as they came, the QSOs typed here (Windows-1252) converted, each length counting the bytes.
// A log without such text goes out in Windows-1252 as ever.
TEST(AdifExport, KeptUtf8TextMakesTheWholeExportUtf8) {
    auto exportOf = [](TestQso& t) {
        QsoRecord typed = QsoRecordBuilder().call("DL1ABC").date(2018, 5, 1).time(10, 0);
        typed.name = "J\xD6RG";
        std::vector<QsoRecord> batch{typed};
        int table = 0;
        EXPECT_TRUE(t.logs().AppendBatch("LOG_2018.ORV", batch, table));
        t.logs().ScanLogFiles();
        const std::string out = t.dir / "out.adi";
        EXPECT_TRUE(ExportAdifLog(t.logs(), t.files, out, {}).ok);
        const auto bytes = ReadAll(out);
        return std::string(bytes.begin(), bytes.end());
    };
    {
        TestQso t;
        ScriptedUi ui;
        ASSERT_EQ(Import(t, std::string(ORVANE_TESTDATA) + "/exchange/adif/qrz-snippet.adi", ui).imported, 114);
        const std::string text = exportOf(t);
        EXPECT_TRUE(HoldsUtf8Text(text));
        EXPECT_NE(text.find("<qth:18>41900 Pet\xC3\xA4j\xC3\xA4vesi"), std::string::npos);
        EXPECT_NE(text.find("<qth:15>Noia, A Coru\xC3\xB1" "a"), std::string::npos);
        EXPECT_NE(text.find("<name:5>J\xC3\x96RG"), std::string::npos);
    }
    {
        TestQso t;
        const std::string text = exportOf(t);
        EXPECT_NE(text.find("<name:4>J\xD6RG"), std::string::npos);
    }
}

// A power that cannot be read costs the QSO its power, with a line in "ADIF_ERR.TXT"; the
// user is not asked, since nothing else is lost.
TEST(AdifImport, AnUnreadablePowerIsDroppedWithALineAndTheQsoKept) {
    TestQso t;
    ScriptedUi ui;
    const std::string path = Write(t.dir, "in.adi",
                                   "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>60M <MODE:3>FT4 "
                                   "<TX_PWR:4>high <EOR>\n");
    AdifImportResult r = Import(t, path, ui);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.rejected, 0);
    EXPECT_EQ(r.notes, 1);
    EXPECT_TRUE(ui.questions.empty());
    const auto bytes = ReadAll(t.dir / "ADIF_ERR.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Wrong txpower: <CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>60M <MODE:3>FT4 "
              "<TX_PWR:4>HIGH\r\n");
    auto logged = Logged(t, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].power, 0);
    EXPECT_EQ(logged[0].band, kUnknownBand);
    EXPECT_EQ(logged[0].frequencyHz, 5060000);
    EXPECT_EQ(logged[0].remarks.str(), "FT4");
}

TEST(AdifImport, CountriesFromTheDxccFieldOrTheCall) {
    TestQso t;
    auto countries = FixtureCountries(t);
    std::string path = Write(t.dir, "in.adi",
                             "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>\n"
                             "<CALL:5>K1ABC <QSO_DATE:8>20260105 <TIME_ON:4>0701 <BAND:3>20M <MODE:2>CW "
                             "<STATE:2>ny <EOR>\n"
                             "<CALL:5>VK2XX <QSO_DATE:8>20260105 <TIME_ON:4>0702 <BAND:3>20M <MODE:2>CW <EOR>\n"
                             // The DXCC field wins over the call; the zones then come from CQZ/ITUZ only.
                             "<CALL:5>K1XYZ <QSO_DATE:8>20260105 <TIME_ON:4>0703 <BAND:3>20M <MODE:2>CW "
                             "<DXCC:3>230 <APP_LOGGER32_CNTY:3>B01 <ITUZ:2>28 <EOR>\n"
                             "<CALL:6>QQ9ZZZ <QSO_DATE:8>20260105 <TIME_ON:4>0704 <BAND:3>20M <MODE:2>CW <EOR>\n");
    ScriptedUi ui;
    t.logs().ScanLogFiles();
    AdifImportResult r = ImportAdif(WithCountries(t, countries), path, {}, ui);
    EXPECT_EQ(r.imported, 5);
    EXPECT_EQ(r.uncertain, 1);
    EXPECT_EQ(r.message,
              "5 QSOs imported.\r\n1 country determination(s) uncertain.\r\nCheck countries by \"View - Call "
              "Signs - Del./Undef. Countries\".");
    auto logged = Logged(t, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 5u);
    struct Expect {
        const char* call;
        const char* country;
        int continent, cq, itu;
        const char* district;
        int countryState;
    };
    const Expect expect[] = {
        {"DL1ABC", "DL", 1, 14, 28, "", 0},  {"K1ABC", "W", 4, 5, 8, "NY", 0},  {"VK2XX", "VK", 6, 30, 59, "", 0},  // the zones of New South Wales
        {"K1XYZ", "DL", 1, 0, 28, "B01", 0}, {"QQ9ZZZ", "", 0, 0, 0, "", 1},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expect[i].call);
        EXPECT_EQ(logged[i].callSign.str(), expect[i].call);
        EXPECT_EQ(logged[i].country.str(), expect[i].country);
        EXPECT_EQ(logged[i].continent, expect[i].continent);
        EXPECT_EQ(logged[i].cq, expect[i].cq);
        EXPECT_EQ(logged[i].itu, expect[i].itu);
        EXPECT_EQ(logged[i].district.str(), expect[i].district);
        EXPECT_EQ(logged[i].countryState, expect[i].countryState);
    }
}

TEST(AdifImport, AReadErrorInTheSecondPassKeepsWhatWasAppendedAndSortsIt) {
    TestQso t;
    // 1500 QSOs of two years, each year newest first, over more than one read block of 64 KiB:
    // more than may wait, so that the second pass reads the file again (appending a batch
    // whenever 400 wait), and its second block fails.
    std::string text = "<EOH>\n";
    for (int i = 0; i < 1500; ++i) {
        std::string minute = std::to_string(100 + (1499 - i) % 60).substr(1);
        std::string hour = std::to_string(100 + (1499 - i) / 60 % 24).substr(1);
        text += "<CALL:6>K" + std::to_string(10000 + i).substr(1) + "X <QSO_DATE:8>" + (i % 2 ? "2025" : "2026") +
                "0105 <TIME_ON:4>" + hour + minute + " <BAND:3>20M <MODE:2>CW <COMMENT:20>padding padding pad <EOR>\n";
    }
    ASSERT_GT(text.size(), 2u * 65536);
    std::string path = Write(t.dir, "in.adi", text);
    // The look at the encoding and the first pass read the file whole before the second pass.
    const int passReads = static_cast<int>(text.size() / 65536) + 2;  // the blocks and the end
    t.files.failAt(FaultyFiles::Op::Read, 2 * passReads + 2, EIO);
    ScriptedUi ui;
    t.logs().ScanLogFiles();
    AdifImportOptions options;
    options.waitingLimit = 400;
    AdifImportResult r = ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, path, options, ui);
    EXPECT_EQ(r.message, "Error reading file " + path + ". Import aborted.");
    EXPECT_TRUE(r.failed);
    auto y25 = Logged(t, "LOG_2025.ORV");
    auto y26 = Logged(t, "LOG_2026.ORV");
    EXPECT_GT(r.imported, 0);
    EXPECT_LT(r.imported, 1500);
    EXPECT_EQ(r.imported, static_cast<long>(y25.size() + y26.size()));
    EXPECT_EQ(r.uncertain, r.imported);  // no resolver: each appended QSO, and only those
    for (const auto* year : {&y25, &y26})
        EXPECT_TRUE(std::is_sorted(year->begin(), year->end(), [](const QsoRecord& a, const QsoRecord& b) {
            return QsoDateTime(a) < QsoDateTime(b);
        }));
}

TEST(AdifImport, ASharedLogThatFailsHalfWayCountsWhatItTook) {
    TestQso t;
    // With the network running every append goes through the writer one QSO at a time. The
    // shared file is another one: a shared log is never sorted.
    t.logs().setNetwork(true, "LOG_2025");
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += "<CALL:4>K" + std::to_string(i) + "AB <QSO_DATE:8>20260105 <TIME_ON:4>070" + std::to_string(9 - i) +
                " <BAND:3>20M <MODE:2>CW <EOR>\n";
    std::string path = Write(t.dir, "in.adi", text);
    ScriptedUi ui;
    t.logs().ScanLogFiles();
    const int writesBefore = t.files.calls(FaultyFiles::Op::Write);
    // The first write is the companion's (the QSOs' extra fields), then one a QSO.
    t.files.failAt(FaultyFiles::Op::Write, 4, ENOSPC);
    AdifImportResult r = ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, path, {}, ui);
    ASSERT_GE(t.files.calls(FaultyFiles::Op::Write) - writesBefore, 4);
    auto logged = Logged(t, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(t.messages.asked.empty());  // the writer said why
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.uncertain, 2);
    EXPECT_EQ(r.message, "2 QSOs imported.\r\n2 country determination(s) uncertain.\r\nCheck countries by "
                         "\"View - Call Signs - Del./Undef. Countries\".");
    // Appended in the order of their times: the two earliest.
    EXPECT_EQ(logged[0].callSign.str(), "K4AB");
    EXPECT_EQ(logged[1].callSign.str(), "K3AB");
}

TEST(AdifImport, EscapeIsSeenAfterEachRecordOfAOneLineFile) {
    class EscapeUi final : public AdifImportUi {
    public:
        AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
        bool progress(const std::string& text, int) override {
            return text.rfind("Importing", 0) != 0 || ++importing < 3;
        }
        int importing = 0;
    };
    TestQso t;
    std::string line;
    for (int i = 0; i < 10; ++i)
        line += "<CALL:4>K" + std::to_string(i) + "AB <QSO_DATE:8>20260105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>";
    std::string path = Write(t.dir, "in.adi", line);
    EscapeUi ui;
    t.logs().ScanLogFiles();
    AdifImportResult r = ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, path, {}, ui);
    EXPECT_EQ(r.imported, 3);  // Escape after the third QSO: the ones read stay
    EXPECT_EQ(Logged(t, "LOG_2026.ORV").size(), 3u);
}

TEST(AdifImport, EscapeWhileCheckingStillImportsTheWholeFile) {
    class EscapeUi final : public AdifImportUi {
    public:
        AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
        bool progress(const std::string& text, int) override { return text.rfind("Checking", 0) != 0; }
    };
    TestQso t;
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "<CALL:4>K" + std::to_string(i) + "AB <QSO_DATE:8>20260105 <TIME_ON:4>070" + std::to_string(9 - i) +
                " <BAND:3>20M <MODE:2>CW <SOTA_REF:10>W7W/LC-00" + std::to_string(i) + " <EOR>\n";
    EscapeUi ui;
    t.logs().ScanLogFiles();
    AdifImportResult r =
        ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, Write(t.dir, "in.adi", text), {}, ui);
    // The check ended after the first QSO; the second pass read the file again, each QSO once.
    EXPECT_EQ(r.imported, 10);
    EXPECT_EQ(r.duplicates, 0);
    auto logged = Logged(t, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 10u);
    EXPECT_EQ(logged[0].callSign.str(), "K9AB");
    EXPECT_NE(TextOf(t.dir / "LOG_2026.ADX").find("W7W/LC-009"), std::string::npos);
}

TEST(AdifImport, QsosBehindTheLastOfTheLogGoInWithoutARewrite) {
    // Each step: the file, the calls of the log afterwards, and whether the log was rewritten
    // by a sort (which keeps the log of before as ".OR~").
    struct Step {
        const char* what;
        std::string text;
        long imported;
        std::vector<std::string> calls;
        bool sorted;
    };
    auto qso = [](const char* call, const char* date, const char* time) {
        return std::string("<CALL:4>") + call + " <QSO_DATE:8>" + date + " <TIME_ON:4>" + time +
               " <BAND:3>20M <MODE:2>CW <SOTA_REF:10>W7W/LC-" + call[1] + "00 <EOR>\n";
    };
    const Step steps[] = {
        {"newest first into an empty log",
         qso("K3AB", "20260105", "0900") + qso("K1AB", "20260105", "0700") + qso("K2AB", "20260105", "0800"),
         3,
         {"K1AB", "K2AB", "K3AB"},
         false},
        {"behind the last QSO, one at its very minute",
         qso("K5AB", "20260106", "1000") + qso("K4AB", "20260105", "0900"),
         2,
         {"K1AB", "K2AB", "K3AB", "K4AB", "K5AB"},
         false},
        {"one before the last QSO",
         qso("K6AB", "20260105", "0630"),
         1,
         {"K6AB", "K1AB", "K2AB", "K3AB", "K4AB", "K5AB"},
         true},
    };
    TestQso t;
    std::uint64_t kb = 0;
    ASSERT_TRUE(t.world.worked().AllocWorked(100, false, kb));
    ScriptedUi ui;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        AdifImportResult r = Import(t, Write(t.dir, "in.adi", step.text), ui);
        EXPECT_EQ(r.imported, step.imported);
        std::vector<std::string> calls;
        for (const QsoRecord& q : Logged(t, "LOG_2026.ORV")) calls.push_back(q.callSign.str());
        EXPECT_EQ(calls, step.calls);
        EXPECT_EQ(std::filesystem::exists(t.dir / "LOG_2026.OR~"), step.sorted);
    }
    // The index points at every QSO where it now stands, and every QSO has its fields.
    LogFilesWorkedReader reader(t.files, t.logs());
    std::size_t entries = 0;
    t.world.worked().ForEachWorked([&](const WorkedEntry& e) {
        QsoRecord back;
        EXPECT_TRUE(reader.readWorked(e.fileIndex, e.recordIndex, back));
        EXPECT_EQ(back.callSign.str(), e.call());
        EXPECT_EQ(WorkedTimeKey(back.date, back.utc1), e.timeKey);
        ++entries;
        return true;
    });
    EXPECT_EQ(entries, 6u);
    const std::string companion = TextOf(t.dir / "LOG_2026.ADX");
    for (char digit : std::string("123456")) EXPECT_NE(companion.find(std::string("W7W/LC-") + digit + "00"), std::string::npos);
}

TEST(AdifImport, SameFileTwiceAddsNothing) {
    TestQso t;
    ScriptedUi ui;
    std::string path = std::string(ORVANE_TESTDATA) + "/exchange/adif/WW4N@POTA-K-5490-20210704.adi";
    ASSERT_EQ(Import(t, path, ui).imported, 49);
    auto before = ReadAll(t.dir / "LOG_2021.ORV");
    AdifImportResult again = Import(t, path, ui);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.duplicates, 49);
    EXPECT_EQ(again.message, "0 QSOs imported.\r\n49 duplicate QSO(s) skipped.");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2021.ORV"), before);
}

TEST(AdifImport, SatelliteQsosKeepTheirModeOnTheAirAndGoOutAsSatelliteAgain) {
    // A real satellite log: 6 FM and 18 SSB QSOs, every one with PROP_MODE SAT.
    TestQso t;
    ScriptedUi ui;
    const std::string path = std::string(ORVANE_TESTDATA) + "/exchange/adif/1649011478026-in-SAT_log_20220403_1823.adi";
    ASSERT_EQ(Import(t, path, ui).imported, 24);
    std::map<int, int> modes;
    for (const QsoRecord& r : Logged(t, "LOG_2022.ORV")) {
        ++modes[r.mode];
        EXPECT_TRUE(HasSatelliteMark(r.remarks.view())) << r.remarks.str();
    }
    EXPECT_EQ(modes, (std::map<int, int>{{1, 18}, {4, 6}}));

    t.logs().ScanLogFiles();
    const std::string out = t.dir / "out.adi";
    ASSERT_TRUE(ExportAdifLog(t.logs(), t.files, out, {}).ok);
    const auto bytes = ReadAll(out);
    const std::string text(bytes.begin(), bytes.end());
    auto count = [&text](const std::string& what) {
        long n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<prop_mode:3>SAT"), 24);
    EXPECT_EQ(count("<mode:2>FM <prop_mode:3>SAT"), 6);
    EXPECT_EQ(count("<mode:3>SSB <prop_mode:3>SAT"), 18);

    // Read back: the same QSOs, so every one is a duplicate.
    TestQso again;
    ASSERT_EQ(Import(again, out, ui).imported, 24);
    EXPECT_EQ(Import(again, path, ui).duplicates, 24);

    // A log that took the satellite QSO in the satellite mode, as imports did before: the
    // satellite QSO is the same QSO, an FM QSO at the same minute without the mark is not.
    TestQso before;
    std::vector<QsoRecord> logged = {
        QsoRecordBuilder().call("DJ7ZZ").date(2021, 8, 16).time(20, 24).band(10).mode(kSatelliteModeIndex)};
    int table = 0;
    ASSERT_TRUE(before.logs().AppendBatch("LOG_2021.ORV", logged, table));
    const std::string file =
        Write(before.dir, "sat.adi",
              "<CALL:5>DJ7ZZ <QSO_DATE:8>20210816 <TIME_ON:4>2024 <BAND:2>2m <MODE:2>FM <PROP_MODE:3>SAT <EOR>\r\n"
              "<CALL:5>DJ7ZZ <QSO_DATE:8>20210816 <TIME_ON:4>2024 <BAND:2>2m <MODE:2>FM <EOR>\r\n");
    const AdifImportResult r = Import(before, file, ui);
    EXPECT_EQ(r.duplicates, 1);
    EXPECT_EQ(r.imported, 1);
}

// A station as the start-up leaves it: the fixture country file, a yearly log, and its QSOs in
// the worked index and the statistics.
struct LoadedStation {
    explicit LoadedStation(std::vector<QsoRecord> logged) {
        t.world.countryData = FixtureCountries(t);
        t.world.statistics().reset(t.world.countryData->tables());
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.world.worked().AllocWorked(1000, false, kb));
        // The log store announces the appended QSOs to the index and the statistics.
        int table = 0;
        EXPECT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", logged, table));
        t.messages.clear();
        t.logs().ScanLogFiles();
    }
    // The import of the station's menu: its countries, its index and its statistics.
    AdifImportServices services() {
        return WithCountries(t, t.world.countryData);
    }
    StatCell cell(std::string_view prefix, int band, int cls) {
        return t.world.statistics().cell(t.world.statistics().EntryOfCountry(prefix), band, cls);
    }
    TestQso t;
};

QsoRecord LoggedQso(const char* call, int day, int hour, int band, int mode, const char* country) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2026, 1, day).time(hour, 0).band(band).mode(mode);
    r.country = country;
    return r;
}

TEST(AdifImport, DuplicatesThroughTheWorkedIndexAndEveryNewQsoIntoTheIndexAndTheStatistics) {
    // The logged QSOs lie after the imported ones, so that the sort after the import moves
    // every one of them and the index has to follow.
    LoadedStation s({LoggedQso("DL1ABC", 5, 10, 4, 0, "DL"), LoggedQso("DL1ABC", 5, 11, 4, 1, "DL"),
                     LoggedQso("F5AAA", 6, 12, 4, 0, "F")});
    TestQso& t = s.t;
    ASSERT_EQ(t.world.worked().count(), 3u);
    const std::string path = Write(
        t.dir, "in.adi",
        // the CW QSO of the log: a duplicate
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>1000 <BAND:3>20M <MODE:2>CW <EOR>\n"
        // another band, another minute, another report class: new
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>1000 <BAND:3>40M <MODE:2>CW <EOR>\n"
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:6>100100 <BAND:3>20M <MODE:2>CW <EOR>\n"
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>1000 <BAND:3>20M <MODE:4>RTTY <EOR>\n"
        // the phone class of the SSB QSO, but another mode: the duplicate test compares modes
        "<CALL:6>DL1ABC <QSO_DATE:8>20260105 <TIME_ON:4>1100 <BAND:3>20M <MODE:2>FM <EOR>\n"
        // new, with both QSL flags, and given twice: the second is a duplicate of the first
        "<CALL:5>F5XYZ <QSO_DATE:8>20260104 <TIME_ON:4>0900 <BAND:3>20M <MODE:3>SSB <QSL_SENT:1>Y <QSL_RCVD:1>Y <EOR>\n"
        "<CALL:5>F5XYZ <QSO_DATE:8>20260104 <TIME_ON:4>0900 <BAND:3>20M <MODE:3>SSB <QSL_SENT:1>Y <QSL_RCVD:1>Y <EOR>\n");
    ScriptedUi ui;
    AdifImportResult r = ImportAdif(s.services(), path, {}, ui);
    EXPECT_EQ(r.imported, 5);
    EXPECT_EQ(r.duplicates, 2);
    EXPECT_EQ(r.uncertain, 0);

    // The index holds the new QSOs, each entry on its record after the sort.
    WorkedIndex& index = t.world.worked();
    EXPECT_EQ(index.count(), 8u);
    auto logged = Logged(t, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 8u);
    EXPECT_EQ(logged[0].callSign.str(), "F5XYZ");  // sorted: the earliest first
    LogFilesWorkedReader reader(t.files, t.logs());
    index.ForEachWorked([&](const WorkedEntry& e) {
        QsoRecord back;
        EXPECT_TRUE(reader.readWorked(e.fileIndex, e.recordIndex, back));
        EXPECT_EQ(back.callSign.str(), e.call());
        EXPECT_EQ(WorkedTimeKey(back.date, back.utc1), e.timeKey);
        EXPECT_EQ(back.band, e.band());
        return true;
    });
    QsoRecord probe = QsoRecordBuilder().call("F5XYZ").band(4).mode(1);
    EXPECT_EQ(WorkedStatus(index, reader, probe).status, 4);  // same band and mode, card received
    probe = QsoRecordBuilder().call("DL1ABC").band(2).mode(0);
    EXPECT_EQ(WorkedStatus(index, reader, probe).status, 2);  // 40 m CW is logged now

    // The statistics rose by exactly the imported QSOs: entity, band, report class.
    struct Cell {
        const char* prefix;
        int band, cls;
        StatCell expected;
    };
    const Cell cells[] = {
        {"DL", 4, kRstCw, {2, 0, 0}},      {"DL", 2, kRstCw, {1, 0, 0}},   {"DL", 4, kRstPhone, {2, 0, 0}},
        {"DL", 4, kRstDigital, {1, 0, 0}}, {"F", 4, kRstCw, {1, 0, 0}},    {"F", 4, kRstPhone, {1, 1, 0}},
    };
    auto checkCells = [&] {
        int total = 0;
        for (const Cell& c : cells) {
            SCOPED_TRACE(std::string(c.prefix) + " band " + std::to_string(c.band) + " class " + std::to_string(c.cls));
            EXPECT_EQ(s.cell(c.prefix, c.band, c.cls), c.expected);
            total += c.expected.worked;
        }
        EXPECT_EQ(total, 8);  // the cells above are all there is
        EXPECT_EQ(t.world.statistics().qslSent(), 1);
        EXPECT_EQ(t.world.statistics().cardsReceived(), 1);
    };
    checkCells();

    // The same file again: every QSO is a duplicate; nothing in the log, the index or the
    // statistics changes.
    const auto bytes = ReadAll(t.dir / "LOG_2026.ORV");
    AdifImportResult again = ImportAdif(s.services(), path, {}, ui);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.duplicates, 7);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), bytes);
    EXPECT_EQ(index.count(), 8u);
    checkCells();
}

// A QSO logged in a contest file is a logged QSO too: the index covers every file it holds.
TEST(AdifImport, AQsoOfAnIndexedContestFileIsADuplicate) {
    LoadedStation s({});
    TestQso& t = s.t;
    QsoRecord contest = LoggedQso("K1AB", 5, 9, 4, 0, "W");
    contest.ordinary = 0;
    std::vector<QsoRecord> contestLog{contest};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("CQWW2026.ORV", contestLog, table));
    ASSERT_GT(table, 0);
    ASSERT_TRUE(t.world.worked().AddWorked(contest, table, 0));
    const std::string path = Write(t.dir, "in.adi",
                                   "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <EOR>\n");
    ScriptedUi ui;
    AdifImportResult r = ImportAdif(s.services(), path, {}, ui);
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(r.duplicates, 1);
}

TEST(AdifImport, AbortInTheFirstPassStoresNothing) {
    TestQso t;
    ScriptedUi ui;
    ui.answer = AdifErrorAnswer::Abort;
    std::string path = Write(t.dir, "in.adi",
                             "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>\n"
                             "<CALL:4>K1AC <QSO_DATE:8>20260105 <BAND:3>20M <MODE:2>CW <EOR>\n");
    AdifImportResult r = Import(t, path, ui);
    EXPECT_TRUE(r.aborted);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "ADIF input error in line:\r\n\"Wrong hour  : <CALL:4>K1AC <QSO_DATE:8>20260105 <BAND:3>20M "
              "<MODE:2>CW\"\r\nSkip incorrect line(s) ?");
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.ORV"));
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.ADX"));  // nor the good QSO's fields
}

TEST(AdifImport, ContestRecordsSkippedOrConvertedAndYearsSorted) {
    const std::string text =
        "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <CONTEST_ID:4>IARU <EOR>\n"
        "<CALL:4>K1AC <QSO_DATE:8>20260105 <TIME_ON:4>0800 <BAND:3>20M <MODE:2>CW <EOR>\n"
        "<CALL:4>K1AD <QSO_DATE:8>20250105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>\n";
    TestQso skip;
    ScriptedUi ui;
    AdifImportResult r = Import(skip, Write(skip.dir, "in.adi", text), ui);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.contests, 1);
    TestQso convert;
    r = Import(convert, Write(convert.dir, "in.adi", text), ui, true);
    EXPECT_EQ(r.imported, 3);
    auto logged = Logged(convert, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].callSign.str(), "K1AC");  // the year was sorted after the import
    EXPECT_EQ(logged[1].remarks.str(), "IARU");
    EXPECT_EQ(logged[1].ordinary, 1);
    EXPECT_EQ(convert.logs().table().currentYearEntry, convert.logs().FindLogFile("LOG_2026.ORV"));
}

// A log over every mode and band with every field the ADIF carries filled in; texts in upper
// case, since imported text is upper case. Date and time differ for every QSO, so that the
// sorted import lines up with the sorted source.
std::vector<QsoRecord> GeneratedLog() {
    std::vector<QsoRecord> recs;
    for (int i = 0; i < 3 * kModeCount; ++i) {
        const int mode = i % kModeCount;
        QsoRecord r = QsoRecordBuilder()
                          .call("K" + std::to_string(i) + "AB")
                          .date(2026, 1 + i % 12, 1 + i % 28)
                          .time(i % 24, i % 60)
                          .band(i % kUnknownBand)
                          .mode(mode)
                          .frequency(0);
        if (i % 3 == 0) r.frequencyHz = kBands[r.band].lowerEdgeKHz * 1000 + 5000;
        // Phone reports are two characters, the others three; a satellite QSO has either.
        const bool phone = RstClass(mode) == 1 || (mode == 12 && i % 2 == 0);
        r.sentRst = phone ? "59" : "599";
        r.sentNr = i % 2 ? "15" : "";
        r.rcvdRst = phone ? "57" : "579";
        r.rcvdNr = i % 4 == 1 ? "0123" : "";
        r.name = i % 2 ? "JOE" : "";
        r.qth = "BERLIN";
        r.remarks = mode == 18 ? (i % 2 ? "FT8 TNX" : "JT65") : "TNX QSO";
        if (i % 5 == 0) r.iotaNumber = static_cast<std::uint8_t>(1 + i), r.iotaContinent = static_cast<std::uint8_t>(i % 7);
        r.locator = "JO62QM";
        r.manager = i % 3 == 1 ? "DJ9ZB" : "";
        r.district = i % 4 == 2 ? "NY" : "";
        r.country = i % 2 ? "DL" : "";
        r.power = static_cast<std::uint16_t>(i * 10);
        r.qslFlags = (i % 4 == 0 ? qsl::kSent : 0) | (i % 3 == 0 ? qsl::kReceived : 0);
        if (i % 5 == 0) r.utc2 = {static_cast<std::uint8_t>((i + 3) % 60), static_cast<std::uint8_t>(i % 24)};
        recs.push_back(r);
    }
    recs[7].band = 16;
    recs[7].frequencyHz = 10368100000;  // round-trips up to 10.5 GHz
    recs[8].band = 17;
    recs[8].frequencyHz = 136000;  // below 1 MHz: "0.136" is 136 kHz
    return recs;
}

TEST(AdifExport, RoundTripGivesEqualRecordsOnTheExportedFields) {
    TestQso source;
    std::vector<QsoRecord> recs = GeneratedLog();
    int table = 0;
    ASSERT_TRUE(source.logs().AppendBatch("LOG_2026.ORV", recs, table));
    source.logs().ScanLogFiles();
    std::string path = source.dir / "out.adi";
    AdifExportRequest request;
    request.dxccOfPrefix = [](std::string_view prefix) { return prefix == "DL" ? 230 : 0; };
    AdifExportResult out = ExportAdifLog(source.logs(), source.files, path, request);
    ASSERT_TRUE(out.ok);
    const long n = static_cast<long>(recs.size());
    EXPECT_EQ(out.count, n);
    EXPECT_EQ(out.message, "Export file " + path + " written (" + std::to_string(n) + " QSOs).");

    TestQso target;
    ScriptedUi ui;
    AdifImportServices services{target.logs(), target.files, target.messages, target.progress, target.world.worked()};
    services.entityOfDxcc = [](int dxcc) { return dxcc == 230 ? std::optional<AdifEntity>({"DL", 1}) : std::nullopt; };
    target.logs().ScanLogFiles();
    AdifImportResult in = ImportAdif(services, path, {}, ui);
    EXPECT_EQ(in.imported, n);
    EXPECT_EQ(in.rejected, 0);
    auto back = Logged(target, "LOG_2026.ORV");
    ASSERT_EQ(back.size(), recs.size());
    auto sorted = Logged(source, "LOG_2026.ORV");
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QsoRecord& a, const QsoRecord& b) { return QsoDateTime(a) < QsoDateTime(b); });
    for (std::size_t i = 0; i < back.size(); ++i) {
        const QsoRecord& a = sorted[i];
        const QsoRecord& b = back[i];
        SCOPED_TRACE(a.callSign.str() + " mode " + std::to_string(a.mode));
        EXPECT_EQ(b.callSign.str(), a.callSign.str());
        EXPECT_EQ(QsoDateTime(b), QsoDateTime(a));
        EXPECT_EQ(b.utc2.hour * 60 + b.utc2.minute, a.utc2.hour * 60 + a.utc2.minute);
        EXPECT_EQ(b.band, a.band);
        // The satellite mode of older entries comes back as the mode on the air, told by the
        // report, with the satellite mark in the remarks.
        const bool satellite = a.mode == kSatelliteModeIndex;
        const int onAir = a.sentRst.length == 2 ? 1 : 0;
        EXPECT_EQ(b.mode, satellite ? onAir : a.mode);
        EXPECT_EQ(b.frequencyHz, a.frequencyHz == kBands[a.band].lowerEdgeKHz * 1000 ? 0 : a.frequencyHz);
        EXPECT_EQ(b.sentRst.str(), a.sentRst.str());
        EXPECT_EQ(b.sentNr.str(), a.sentNr.str());
        EXPECT_EQ(b.rcvdRst.str(), a.rcvdRst.str());
        EXPECT_EQ(b.rcvdNr.str(), a.rcvdNr.str());
        EXPECT_EQ(b.name.str(), a.name.str());
        EXPECT_EQ(b.qth.str(), a.qth.str());
        EXPECT_EQ(b.remarks.str(), satellite ? "SAT " + a.remarks.str() : a.remarks.str());
        EXPECT_EQ(b.iotaNumber, a.iotaNumber);
        EXPECT_EQ(b.iotaContinent, a.iotaNumber ? a.iotaContinent : b.iotaContinent);
        EXPECT_EQ(b.locator.str(), a.locator.str());
        EXPECT_EQ(b.manager.str(), a.manager.str());
        EXPECT_EQ(b.district.str(), a.district.str());
        EXPECT_EQ(b.country.str(), a.country.str());
        EXPECT_EQ(b.power, a.power);
        EXPECT_EQ(b.qslFlags & (qsl::kSent | qsl::kReceived), a.qslFlags & (qsl::kSent | qsl::kReceived));
    }
    // The same file again: every QSO is a duplicate of itself, whatever its mode.
    AdifImportResult again = ImportAdif(services, path, {}, ui);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.duplicates, n);
}

// An independent ADIF reader: the npm package adif-parser-ts, installed by scripts/adif-peer
// from the lock file beside these tests into the build folder. Empty (the test skips) only
// where node, npm or the registry cannot be had.
std::string AdifPeerModules() {
    const std::string peers = std::filesystem::path(ORVANE_CLI).parent_path() / "peers" / "adif";
    const std::string script = std::string(ORVANE_TESTDATA) + "/../../scripts/adif-peer";
    const int status = std::system(("'" + script + "' '" + peers + "'").c_str());
    return status == 0 ? peers + "/node_modules" : std::string();
}

std::string PeerScript(const char* name) { return std::string(ORVANE_TESTDATA) + "/../exchange/peers/" + name; }

// Runs a command; its exit status and what it printed.
int RunCommand(const std::string& cmd, std::string& out) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    for (std::size_t got; (got = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, got);
    return pclose(p);
}

// The peer reads the export: the same calls, dates, times, bands, modes and frequencies.
TEST(AdifExport, AnIndependentParserReadsTheExport) {
    const std::string modules = AdifPeerModules();
    if (modules.empty()) GTEST_SKIP() << "adif-parser-ts could not be installed (no node, npm or registry)";
    TestQso t;
    std::vector<QsoRecord> recs = GeneratedLog();
    recs[3].name = "J\xd6RG";  // a Windows-1252 letter: the declared lengths count bytes
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", recs, table));
    t.logs().ScanLogFiles();
    const std::string path = t.dir / "out.adi";
    ASSERT_TRUE(ExportAdifLog(t.logs(), t.files, path, {}).ok);

    std::string text;
    ASSERT_EQ(RunCommand("NODE_PATH='" + modules + "' node '" + PeerScript("adif-fields.js") + "' '" + path + "'", text), 0);

    // The export visits the file in order: one line per record, as the peer printed it.
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_EQ(lines.size(), recs.size());
    auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const QsoRecord& r = recs[i];
        std::vector<std::string> f;
        for (std::size_t at = 0;;) {
            std::size_t tab = lines[i].find('\t', at);
            f.push_back(lines[i].substr(at, tab == std::string::npos ? tab : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        ASSERT_EQ(f.size(), 6u) << lines[i];
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(f[0], r.callSign.str());
        EXPECT_EQ(f[1], std::to_string(r.date.year) + two(r.date.month) + two(r.date.day));
        EXPECT_EQ(f[2], two(r.utc1.hour) + two(r.utc1.minute));
        // The unknown band is named by the ADIF band of its frequency, when there is one.
        EXPECT_EQ(f[3], r.band == kUnknownBand && r.frequencyHz == 136000 ? "2190M" : kBands[r.band].adifName);
        std::string mode = f[4].substr(0, f[4].find(' '));  // an "other" mode is padded to six
        const std::string expectedMode = r.mode == 18 ? r.remarks.str().substr(0, r.remarks.str().find(' '))
                                         : r.mode == 12 ? (r.sentRst.str().size() == 2 ? "SSB" : "CW")
                                         : r.mode == 16 ? "CW"
                                                        : std::string(kModes[r.mode].adifName);
        EXPECT_EQ(mode, expectedMode);
        const bool bandAlone = r.frequencyHz == 0 || r.frequencyHz == kBands[r.band].lowerEdgeKHz * 1000;
        if (bandAlone) EXPECT_EQ(f[5], "");
        else EXPECT_EQ(std::llround(std::stod(f[5]) * 1e6), r.frequencyHz / 1000 * 1000);
    }
}

// Real files imported and exported again give the same QSOs with the same fields and values,
// as the peer reads both: the official ADIF test file (all 6,197 QSOs, contests converted) and
// the files of other programs. The official file is read with CR LF line ends, as it was
// published: this copy lost its CRs, and its declared lengths of multi-line values count them.
TEST(AdifExport, RealFilesRoundTripWithEveryFieldThroughAnIndependentParser) {
    const std::string modules = AdifPeerModules();
    if (modules.empty()) GTEST_SKIP() << "adif-parser-ts could not be installed (no node, npm or registry)";
    const std::string dir = std::string(ORVANE_TESTDATA) + "/exchange/adif/";
    struct Case {
        const char* file;
        long qsos;
        bool crlf;
    };
    const Case cases[] = {
        {"ADIF_317_test_QSOs_2026_03_22.adi", 6197, true},
        {"1649011478026-in-SAT_log_20220403_1823.adi", 24, false},
        {"2018-06-09-Philips-Park-Manchester-with-gridsquare.ADI", 15, false},
        {"2021-08-16-G8TJZ-RS-44-Satellite.adi", 4, false},
        {"2021-08-23-ADIF-with-bad-gridsquare.adi", 43, false},
        {"20m,-POTA-@-K-1980-06.21.21.adi", 1, false},
        {"LU7HF.adi", 1, false},
        {"M0KPW_2021_07_06_144MHz.adi", 45, false},
        {"WW4N@POTA-K-5490-20210704.adi", 49, false},
        {"qrz-snippet.adi", 114, false},
        {"sample.adi", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestQso t;
        t.enableBackup();
        std::string input = dir + c.file;
        if (c.crlf) {
            std::string text;
            for (std::uint8_t b : ReadAll(input)) {
                if (b == '\n') text += '\r';
                text += static_cast<char>(b);
            }
            input = Write(t.dir, "crlf.adi", text);
        }
        ScriptedUi ui;
        AdifImportResult in = Import(t, input, ui, true);
        ASSERT_EQ(in.imported, c.qsos);
        t.logs().ScanLogFiles();
        const std::string out = t.dir / "out.adi";
        ASSERT_TRUE(ExportAdifLog(t.logs(), t.files, out, {}).ok);
        std::string said;
        const int status = RunCommand(
            "NODE_PATH='" + modules + "' node '" + PeerScript("adif-compare.js") + "' '" + input + "' '" + out + "'", said);
        EXPECT_EQ(status, 0) << said.substr(0, 4000);
        EXPECT_EQ(said.substr(0, said.find('\n')), "records " + std::to_string(c.qsos) + " " + std::to_string(c.qsos));
    }
}

TEST(AdifExport, PeriodAndContestsAndWriteFailure) {
    TestQso t;
    std::vector<QsoRecord> y25{QsoRecordBuilder().call("A").date(2025, 6, 1)};
    std::vector<QsoRecord> y26{QsoRecordBuilder().call("B").date(2026, 1, 1), QsoRecordBuilder().call("C").date(2026, 2, 1)};
    QsoRecord contest = QsoRecordBuilder().call("D").date(2026, 1, 1);
    contest.ordinary = 0;
    std::vector<QsoRecord> cq{contest};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2025.ORV", y25, table));
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", y26, table));
    ASSERT_TRUE(t.logs().AppendBatch("CQWW2026.ORV", cq, table));
    t.logs().ScanLogFiles();
    t.logs().table().registerFile("CQWW2026.ORV", EncodeDate(2026, 1, 1));
    AdifExportRequest january{{EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31) + EncodeTime(23, 59)}};
    AdifExportResult r = ExportAdifLog(t.logs(), t.files, t.dir / "jan.adi", january);
    EXPECT_EQ(r.count, 1);
    january.includeContests = true;
    r = ExportAdifLog(t.logs(), t.files, t.dir / "jan.adi", january);
    EXPECT_EQ(r.count, 2);
    auto text = ReadAll(t.dir / "jan.adi");
    std::string s(text.begin(), text.end());
    EXPECT_EQ(s.rfind("ADIF Export by Orvane, conforming to ADIF standard specification V 1.00\r\n<adif_ver:5>3.1.7 "
                      "<programid:6>Orvane <programversion:4>6.18\r\n<eoh>\r\n",
                      0),
              0u);
    EXPECT_NE(s.find("<contest_id:4>CQWW"), std::string::npos);

    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    r = ExportAdifLog(t.logs(), t.files, t.dir / "jan.adi", january);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "File writing failed !");
    EXPECT_EQ(ReadAll(t.dir / "jan.adi"), text);  // the earlier export stays whole
}

// The gauge goes from 0 to 100 over the records of the chosen files, never backwards, with a
// step every few hundred records, so the window is repainted while a big log is exported.
TEST(AdifExport, TheGaugeFollowsTheRecords) {
    TestQso t;
    std::vector<QsoRecord> y25(700, QsoRecordBuilder().call("A").date(2025, 6, 1));
    std::vector<QsoRecord> y26(300, QsoRecordBuilder().call("B").date(2026, 1, 1));
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2025.ORV", y25, table));
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", y26, table));
    t.logs().ScanLogFiles();
    std::vector<int> gauge;
    AdifExportRequest all;
    all.progress = [&](int percent) { gauge.push_back(percent); };
    AdifExportResult r = ExportAdifLog(t.logs(), t.files, t.dir / "all.adi", all);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 1000);
    ASSERT_GE(gauge.size(), 1000 / kExportProgressEvery + 2);
    EXPECT_EQ(gauge.front(), 0);
    EXPECT_EQ(gauge.back(), 100);
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_EQ(gauge[3], 768 * 100 / 1000);  // the third step: after 768 of 1000 records
}

TEST(AdifExport, AFailureAtAnyStepKeepsTheEarlierFileAndNoTemporary) {
    TestQso t;
    std::vector<QsoRecord> y26{QsoRecordBuilder().call("B").date(2026, 1, 1)};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", y26, table));
    t.logs().ScanLogFiles();
    const AdifExportRequest all{{EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31) + EncodeTime(23, 59)}};
    const std::string path = t.dir / "all.adi";
    WriteAll(path, {'o', 'l', 'd'});
    struct Fault {
        FaultyFiles::Op op;
        int err;
    } faults[] = {{FaultyFiles::Op::Open, EIO},  {FaultyFiles::Op::Write, ENOSPC}, {FaultyFiles::Op::Sync, EIO},
                  {FaultyFiles::Op::Close, EIO}, {FaultyFiles::Op::Rename, EIO}};
    for (const Fault& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.op));
        t.files.failPath(f.op, "all.adi.~EX", f.err);
        AdifExportResult r = ExportAdifLog(t.logs(), t.files, path, all);
        t.files.reset();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "File writing failed !");
        EXPECT_EQ(ReadAll(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        EXPECT_FALSE(std::filesystem::exists(path + ".~EX"));
    }
    // Once renamed the export is there, even when the folder could not be synced.
    t.files.failAt(FaultyFiles::Op::SyncDir, 1, EIO);
    AdifExportResult r = ExportAdifLog(t.logs(), t.files, path, all);
    t.files.reset();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.count, 1);
    EXPECT_NE(ReadAll(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(path + ".~EX"));
}

}  // namespace
}  // namespace orvane
