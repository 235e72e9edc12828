// "Convert to QSO": every QSO of the contest moves into the yearly log or none does; the contest
// file and its QTC companion are kept as ".OR~" / ".QT~"; the worked index follows the QSOs.
#include "contest/ContestConversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestFiles.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// What the worked index would be told.
struct Recorder final : QsoObserver {
    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int first) override {
        for (std::size_t i = 0; i < records.size(); ++i)
            events.push_back("+" + std::string(records[i].callSign.view()) + "@" + std::to_string(fileIndex) + ":" +
                             std::to_string(first + static_cast<int>(i)));
        return true;
    }
    void qsoRemoved(const QsoRecord& record, int fileIndex, int index) override {
        events.push_back("-" + std::string(record.callSign.view()) + "@" + std::to_string(fileIndex) + ":" +
                         std::to_string(index));
    }
    std::vector<std::string> events;
};

QsoRecord ContestQso(const char* call, int day, int hour) {
    QsoRecord rec = QsoRecordBuilder().call(call).date(2026, 11, day).time(hour, 0).band(4).mode(0);
    rec.ordinary = 0;
    rec.sentNr.assign("001");
    return rec;
}

// A yearly log with two QSOs of 28 November and a contest file of three records, the second
// deleted, with a QTC companion; both in the working and the backup folder.
struct Station : TestLog {
    explicit Station(const std::string& stem) : stem(stem) {
        enableBackup();
        const auto yearly = LogFileImage({QsoRecordBuilder().call("OH2BH").date(2026, 11, 28).time(10, 0),
                                          QsoRecordBuilder().call("JA1XYZ").date(2026, 11, 28).time(11, 0)});
        QsoRecord deleted = ContestQso("", 21, 1);
        const auto contest = LogFileImage({ContestQso("DL1ABC", 21, 0), deleted, ContestQso("F5XYZ", 29, 2)});
        for (const std::string& d : {dir.path(), backupDir()}) {
            WriteAll(d + "LOG_2026.ORV", yearly);
            WriteAll(d + stem + ".ORV", contest);
            WriteAll(d + stem + ".QTC", {1, 2, 3});
        }
        logs().ScanLogFiles();
        ScanContestFiles(files, logs(), messages);
        logs().addObserver(recorder);
        yearlyBytes = ReadAll(dir / "LOG_2026.ORV");
        contestBytes = ReadAll(dir / (stem + ".ORV"));
    }
    ConversionOutcome convert() {
        return ConvertContestToQsoLog({logs(), files, messages, progress, nullptr, nullptr}, stem);
    }
    std::vector<std::string> yearlyCalls() {
        std::vector<std::string> calls;
        std::string error;
        logs().ForEachQso(logs().FindLogFile("LOG_2026.ORV"), dir / "LOG_2026.ORV", error,
                          [&](const QsoRecord& r, int, int) { calls.push_back(std::string(r.callSign.view())); }, false);
        EXPECT_EQ(error, "");
        return calls;
    }
    std::string stem;
    Recorder recorder;
    std::vector<std::uint8_t> yearlyBytes, contestBytes;
};

TEST(ContestConversion, RemarksNameTheContestOrSayContest) {
    struct Case {
        const char* contest;
        const char* stem;
        const char* remark;
    } cases[] = {
        {"CQ World Wide DX", "WWDX26C_", "CQ-WW-DX CONTEST"},     // a short name without "Cont"
        {"IARU HF World Championship", "IARU26C_", "IARU-HF-C."},  // ends in "C.": the name alone
        {" Check Log HF", "AB__26C_", "CONTEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(ConversionRemark(ContestByName(c.contest), c.stem), c.remark);
    }
}

TEST(ContestConversion, MovesEveryQsoKeepsTheFilesAsOrTildeAndSortsTheYearlyLog) {
    Station t("WWDX26C_");
    const int contestIndex = t.logs().FindLogFile("WWDX26C_.ORV");
    const int yearlyIndex = t.logs().FindLogFile("LOG_2026.ORV");
    ASSERT_GT(contestIndex, 0);
    t.messages.answers = {Answer::Ignore};
    ASSERT_EQ(t.convert(), ConversionOutcome::Converted);

    // 21 November comes before the log's QSOs of the 28th: the log was sorted.
    EXPECT_EQ(t.yearlyCalls(), (std::vector<std::string>{"DL1ABC", "OH2BH", "JA1XYZ", "F5XYZ"}));
    QsoRecord moved;
    bool present = false;
    ASSERT_TRUE(t.logs().ReadQsoAt(moved, "LOG_2026.ORV", 0, present));
    EXPECT_EQ(moved.remarks.view(), "CQ-WW-DX CONTEST");
    EXPECT_EQ(moved.ordinary, 1);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
    for (const std::string& d : {t.dir.path(), t.backupDir()}) {
        EXPECT_FALSE(fs::exists(d + "WWDX26C_.ORV"));
        EXPECT_EQ(ReadAll(d + "WWDX26C_.OR~"), t.contestBytes);
        EXPECT_FALSE(fs::exists(d + "WWDX26C_.QTC"));
        EXPECT_TRUE(fs::exists(d + "WWDX26C_.QT~"));
    }
    EXPECT_TRUE(t.logs().table().at(contestIndex).name.empty());
    // The QSOs entered the index under their yearly places before they left their contest places.
    EXPECT_EQ(t.recorder.events,
              (std::vector<std::string>{"+DL1ABC@" + std::to_string(yearlyIndex) + ":2",
                                        "+F5XYZ@" + std::to_string(yearlyIndex) + ":3",
                                        "-DL1ABC@" + std::to_string(contestIndex) + ":0",
                                        "-F5XYZ@" + std::to_string(contestIndex) + ":2"}));
    EXPECT_EQ(t.messages.texts().back(),
              "Contest CQ-WW-DX converted into QSO log 2026.\r\nContest files renamed to WWDX26C_.OR~");
}

TEST(ContestConversion, CancelChangesNothing) {
    Station t("AB__26C_");
    t.messages.answers = {Answer::Cancel};
    EXPECT_EQ(t.convert(), ConversionOutcome::Declined);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), t.yearlyBytes);
    EXPECT_EQ(ReadAll(t.dir / "AB__26C_.ORV"), t.contestBytes);
    EXPECT_TRUE(t.recorder.events.empty());
}

// A failure at any write, sync or rename of the conversion: either it went through whole, or
// the yearly log and the contest file are exactly as before and the index was told nothing.
TEST(ContestConversion, AFailureAtAnyStepLeavesBothLogsWhole) {
    using Op = FaultyFiles::Op;
    for (Op op : {Op::Write, Op::Sync, Op::Rename, Op::Open, Op::Truncate}) {
        for (int nth = 1; nth <= 8; ++nth) {
            SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + " call " + std::to_string(nth));
            Station t("AB__26C_");
            t.messages.answers = {Answer::Ignore};
            t.files.failAt(op, nth, ENOSPC);
            const ConversionOutcome outcome = t.convert();
            t.files.reset();  // the checks below read with real files
            const std::vector<std::string> calls = t.yearlyCalls();
            if (outcome == ConversionOutcome::Converted) {
                EXPECT_EQ(calls.size(), 4u);
                EXPECT_FALSE(fs::exists(t.dir / "AB__26C_.ORV"));
            } else {
                EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), t.yearlyBytes);
                EXPECT_EQ(ReadAll(t.dir / "AB__26C_.ORV"), t.contestBytes);
                EXPECT_FALSE(fs::exists(t.dir / "AB__26C_.OR~"));
                EXPECT_TRUE(t.recorder.events.empty());
                EXPECT_FALSE(t.logs().table().at(t.logs().FindLogFile("AB__26C_.ORV")).name.empty());
            }
        }
    }
}

}  // namespace
}  // namespace orvane
