// The log export and the two-pass import, on generated logs and on real files of other programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "app/Bands.h"
#include "TestStation.h"
#include "exchange/AdifExport.h"
#include "exchange/AdifImport.h"
#include "log/QsoRecordOps.h"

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

AdifImportResult Import(TestStation& t, const std::string& path, ScriptedUi& ui, bool convert = false) {
    t.logs().ScanLogFiles();
    return ImportAdif({t.logs(), t.files, t.messages, t.progress}, path, {convert, ""}, ui);
}

std::vector<QsoRecord> Logged(TestStation& t, const std::string& name) {
    std::vector<QsoRecord> out;
    std::string error;
    t.logs().ForEachQso(-1, t.dir / name, error, [&](const QsoRecord& r, int, int) { out.push_back(r); }, false);
    return out;
}

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir / name;
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    return path;
}

TEST(AdifImport, RealFilesOfOtherPrograms) {
    struct Case {
        const char* file;
        long imported, contests, rejected;
    };
    // Why records are refused: the POTA file gives TX_PWR "6w" (not a number); the official test
    // file has modes of more than 6 characters or none of the table (CONTESTI, DIGITALVOICE, ...)
    // and bands above 10.5 GHz without a readable frequency, and 242 contest QSOs; DP9X has no
    // <EOR> at all and is reported as one unclosed record; no-qso-time lacks TIME_ON; the QRZ
    // extract has 7 DIGITALVOICE QSOs; sample.adi has one record without MODE and one "2W" power.
    const Case cases[] = {
        {"1649011478026-in-SAT_log_20220403_1823.adi", 24, 0, 0},
        {"2018-06-09-Philips-Park-Manchester-with-gridsquare.ADI", 15, 0, 0},
        {"2020-12-14-test-from-loghx-shuttle1.adi", 1, 0, 0},
        {"2021-08-16-G8TJZ-RS-44-Satellite.adi", 4, 0, 0},
        {"2021-08-23-ADIF-with-bad-gridsquare.adi", 43, 0, 0},
        {"20m,-POTA-@-K-1980-06.21.21.adi", 0, 0, 1},
        {"ADIF_317_test_QSOs_2026_03_22.adi", 4464, 242, 1491},
        {"DP9X.adi", 0, 0, 1},
        {"LU7HF.adi", 1, 0, 0},
        {"M0KPW_2021_07_06_144MHz.adi", 45, 0, 0},
        {"WW4N@POTA-K-5490-20210704.adi", 49, 0, 0},
        {"no-qso-time.adi", 0, 0, 1},
        {"qrz-snippet.adi", 107, 0, 7},
        {"sample.adi", 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestStation t;
        ScriptedUi ui;
        AdifImportResult r = Import(t, std::string(ORVANE_TESTDATA) + "/exchange/adif/" + c.file, ui);
        EXPECT_FALSE(r.aborted);
        EXPECT_EQ(r.imported, c.imported);
        EXPECT_EQ(r.contests, c.contests);
        EXPECT_EQ(r.rejected, c.rejected);
        EXPECT_EQ(ui.questions.size(), c.rejected ? 1u : 0u);  // "Yes to All" asks once
        if (c.rejected) {
            auto err = ReadAll(t.dir / "ADIF_ERR.TXT");
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.rejected);
        }
        EXPECT_EQ(r.message.substr(0, r.message.find(" QSOs imported.")), std::to_string(c.imported));
    }
}

TEST(AdifImport, SameFileTwiceAddsNothing) {
    TestStation t;
    ScriptedUi ui;
    std::string path = std::string(ORVANE_TESTDATA) + "/exchange/adif/WW4N@POTA-K-5490-20210704.adi";
    ASSERT_EQ(Import(t, path, ui).imported, 49);
    auto before = ReadAll(t.dir / "LOG_2021.ORV");
    AdifImportResult again = Import(t, path, ui);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.duplicates, 49);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2021.ORV"), before);
}

TEST(AdifImport, AbortInTheFirstPassStoresNothing) {
    TestStation t;
    ScriptedUi ui;
    ui.answer = AdifErrorAnswer::Abort;
    std::string path = Write(t.dir, "in.adi",
                             "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>\n"
                             "<CALL:4>K1AC <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>20M <EOR>\n");
    AdifImportResult r = Import(t, path, ui);
    EXPECT_TRUE(r.aborted);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "ADIF input error in line:\r\n\"Unknown mode: <CALL:4>K1AC <QSO_DATE:8>20260105 <TIME_ON:4>0705 "
              "<BAND:3>20M\"\r\nSkip incorrect line(s) ?");
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.ORV"));
}

TEST(AdifImport, ContestRecordsSkippedOrConvertedAndYearsSorted) {
    const std::string text =
        "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <CONTEST_ID:4>IARU <EOR>\n"
        "<CALL:4>K1AC <QSO_DATE:8>20260105 <TIME_ON:4>0800 <BAND:3>20M <MODE:2>CW <EOR>\n"
        "<CALL:4>K1AD <QSO_DATE:8>20250105 <TIME_ON:4>0700 <BAND:3>20M <MODE:2>CW <EOR>\n";
    TestStation skip;
    ScriptedUi ui;
    AdifImportResult r = Import(skip, Write(skip.dir, "in.adi", text), ui);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.contests, 1);
    TestStation convert;
    r = Import(convert, Write(convert.dir, "in.adi", text), ui, true);
    EXPECT_EQ(r.imported, 3);
    auto logged = Logged(convert, "LOG_2026.ORV");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].callSign.str(), "K1AC");  // the year was sorted after the import
    EXPECT_EQ(logged[1].remarks.str(), "IARU");
    EXPECT_EQ(logged[1].ordinary, 1);
    EXPECT_EQ(convert.logs().table().currentYearEntry, convert.logs().FindLogFile("LOG_2026.ORV"));
}

TEST(AdifExport, RoundTripGivesEqualRecordsOnTheExportedFields) {
    TestStation source;
    std::vector<QsoRecord> recs;
    for (int i = 0; i < 50; ++i) {
        QsoRecord r = QsoRecordBuilder()
                          .call("K" + std::to_string(i) + "AB")
                          .date(2026, 1 + i % 12, 1 + i % 28)
                          .time(i % 24, i % 60)
                          .band(i % 17)
                          .mode(i % 16)
                          .frequency(0);
        if (i % 3 == 0) r.frequencyHz = kBands[r.band].lowerEdgeKHz * 1000 + 5000;
        r.name = i % 2 ? "JOE" : "";
        r.qth = "BERLIN";
        r.remarks = "TNX QSO";
        r.locator = "JO62QM";
        r.power = static_cast<std::uint16_t>(i * 10);
        r.qslFlags = i % 4 == 0 ? qsl::kSent : 0;
        if (i % 5 == 0) r.utc2 = {static_cast<std::uint8_t>((i + 3) % 60), static_cast<std::uint8_t>(i % 24)};
        recs.push_back(r);
    }
    recs[7].band = 16;
    recs[7].frequencyHz = 10368100000;  // round-trips up to 10.5 GHz
    recs[8].band = 17;
    recs[8].frequencyHz = 136000;        // below 1 MHz: "0.136" is 136 kHz
    int table = 0;
    ASSERT_TRUE(source.logs().AppendBatch("LOG_2026.ORV", recs, table));
    source.logs().ScanLogFiles();
    std::string path = source.dir / "out.adi";
    AdifExportResult out = ExportAdifLog(source.logs(), source.files, path, {});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.count, 50);
    EXPECT_EQ(out.message, "Export file " + path + " written (50 QSOs).");

    TestStation target;
    ScriptedUi ui;
    AdifImportResult in = Import(target, path, ui);
    EXPECT_EQ(in.imported, 50);
    EXPECT_EQ(in.rejected, 0);
    auto back = Logged(target, "LOG_2026.ORV");
    ASSERT_EQ(back.size(), 50u);
    auto sorted = Logged(source, "LOG_2026.ORV");
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QsoRecord& a, const QsoRecord& b) { return QsoDateTime(a) < QsoDateTime(b); });
    for (std::size_t i = 0; i < back.size(); ++i) {
        const QsoRecord& a = sorted[i];
        const QsoRecord& b = back[i];
        SCOPED_TRACE(a.callSign.str());
        EXPECT_EQ(b.callSign.str(), a.callSign.str());
        EXPECT_EQ(QsoDateTime(b), QsoDateTime(a));
        EXPECT_EQ(b.utc2.hour * 60 + b.utc2.minute, a.utc2.hour * 60 + a.utc2.minute);
        EXPECT_EQ(b.band, a.band);
        EXPECT_EQ(b.mode, a.mode);
        EXPECT_EQ(b.frequencyHz, a.frequencyHz == kBands[a.band].lowerEdgeKHz * 1000 ? 0 : a.frequencyHz);
        EXPECT_EQ(b.sentRst.str() + b.sentNr.str(), a.sentRst.str() + a.sentNr.str());
        EXPECT_EQ(b.name.str(), a.name.str());
        EXPECT_EQ(b.locator.str(), a.locator.str());
        EXPECT_EQ(b.power, a.power);
        EXPECT_EQ(b.qslFlags, a.qslFlags);
    }
}

TEST(AdifExport, PeriodAndContestsAndWriteFailure) {
    TestStation t;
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
    EXPECT_EQ(s.rfind("ADIF Export by Orvane, conforming to ADIF standard specification V 1.00\r\n<eoh>\r\n", 0), 0u);
    EXPECT_NE(s.find("<contest_id:4>CQWW"), std::string::npos);

    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    r = ExportAdifLog(t.logs(), t.files, t.dir / "jan.adi", january);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "File writing failed !");
    EXPECT_EQ(ReadAll(t.dir / "jan.adi"), text);  // the earlier export stays whole
}

}  // namespace
}  // namespace orvane
