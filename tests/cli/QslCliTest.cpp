// orvane-cli lotw import and dxcc on the real report of a station: a log built from the
// report's own QSOs (imported as ADIF first) gets the LoTW mark on every QSO the report
// confirms and on no other, and the standings count the entities it confirms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "TestStation.h"
#include "exchange/AdifReader.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

const std::string kReport = std::string(ORVANE_TESTDATA) + "/lotw/k5dru-lotwreport.adi";

std::vector<QsoRecord> LoggedQsos(const std::string& dir) {
    std::vector<QsoRecord> all;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("LOG_", 0) != 0 || f.path().extension() != ".ORV") continue;
        std::vector<std::uint8_t> bytes = ReadAll(f.path().string());
        for (std::size_t at = 0; at + kQsoRecordSize <= bytes.size(); at += kQsoRecordSize)
            all.push_back(DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + at, kQsoRecordSize)));
    }
    return all;
}

// A QSO by call, band, date and minute (and with mode, by its mode's name too).
std::string Key(const QsoRecord& r, bool withMode = false) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %u %04u%02u%02u %02u%02u", r.callSign.str().c_str(), r.band, r.date.year,
                  r.date.month, r.date.day, r.utc1.hour, r.utc1.minute);
    return withMode ? buf + (" " + ModeText(r.mode, r.remarks.view())) : std::string(buf);
}

long Number(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    if (at == std::string::npos) return -1;
    return std::stol(text.substr(at + label.size()));
}

TEST(QslCli, RealLotwReportMarksExactlyTheConfirmedQsos) {
    TempDir work;
    CliRun import = RunCli("adif import " + work.path() + " " + kReport + " --skip-errors", true);
    ASSERT_EQ(import.exit, 0) << import.err;

    // The report's confirmations, by call, band, date and minute. The report also gives some
    // QSOs twice under two mode names (DATA unconfirmed, CONTESTI confirmed): the import keeps
    // the first, which the second then confirms.
    std::set<std::string> confirmations, confirmationsWithMode;
    long reportConfirmations = 0;
    {
        std::ifstream in(kReport, std::ios::binary);
        AdifReader reader;
        std::string line;
        QsoRecord rec;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            bool error = false;
            while (reader.ReadAdifRecord(line, false, rec, error)) {
                if (!error && (rec.qslFlags & qsl::kReceived)) {
                    confirmations.insert(Key(rec));
                    confirmationsWithMode.insert(Key(rec, true));
                    ++reportConfirmations;
                }
                line.clear();
            }
        }
    }
    ASSERT_EQ(reportConfirmations, 1714);

    const std::vector<QsoRecord> before = LoggedQsos(work.path());
    CliRun dry = RunCli("lotw import " + work.path() + " " + kReport + " --dry-run", true);
    ASSERT_EQ(dry.exit, 0) << dry.err;
    EXPECT_EQ(Number(dry.out, "Read records: "), 2899);
    EXPECT_EQ(Number(dry.out, "Matching QSL records: "), reportConfirmations);
    EXPECT_EQ(LoggedQsos(work.path()).size(), before.size());

    CliRun lotw = RunCli("lotw import " + work.path() + " " + kReport + " --yes-to-all", true);
    ASSERT_EQ(lotw.exit, 0) << lotw.err;

    // Every QSO imported as confirmed gets the mark, and a marked QSO is one the report
    // confirms to the minute: never its unconfirmed neighbour a few minutes before (KO6RM
    // 02:50 unconfirmed, 02:52 confirmed), nor one in another mode of the same minute (AC2QY:
    // HELL confirmed, THRB and OLIVIA not).
    std::set<std::string> entities;
    long marked = 0;
    for (const QsoRecord& r : LoggedQsos(work.path())) {
        const bool card = r.qslFlags & qsl::kReceived, mark = r.qslFlags & qsl::kLotw;
        if (card) {
            EXPECT_TRUE(mark) << Key(r);
        }
        if (mark) {
            EXPECT_TRUE(confirmations.count(Key(r))) << Key(r);
        } else {
            EXPECT_FALSE(confirmationsWithMode.count(Key(r, true))) << Key(r, true);
        }
        marked += mark ? 1 : 0;
        if (mark && !r.country.str().empty()) entities.insert(r.country.str());
    }
    EXPECT_EQ(Number(lotw.out, "LOTW marked: "), marked) << lotw.out;
    EXPECT_GT(marked, 1700);

    CliRun dxcc = RunCli("dxcc " + work.path(), true);
    ASSERT_EQ(dxcc.exit, 0) << dxcc.err;
    const std::size_t totals = dxcc.out.rfind("Entities: ");
    ASSERT_NE(totals, std::string::npos);
    EXPECT_EQ(Number(dxcc.out.substr(totals), "LOTW "), static_cast<long>(entities.size())) << dxcc.out.substr(totals);
    EXPECT_GT(entities.size(), 50u);

    // The same report again finds nothing new.
    CliRun again = RunCli("lotw import " + work.path() + " " + kReport, true);
    EXPECT_EQ(Number(again.out, "New QSL records: "), 0);
    EXPECT_EQ(Number(again.out, "LOTW marked: "), 0);
}

TEST(QslCli, UsageAndAMissingReport) {
    TempDir work;
    for (const char* args : {"dxcc", "lotw import", "lotw import DIR"}) {
        SCOPED_TRACE(args);
        std::string a = args;
        if (a.find("DIR") != std::string::npos) a.replace(a.find("DIR"), 3, work.path());
        EXPECT_EQ(RunCli(a, true).exit, 2);
    }
    CliRun missing = RunCli("lotw import " + work.path() + " " + work.path() + "none.adi", true);
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("Open of report file failed !"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace orvane
