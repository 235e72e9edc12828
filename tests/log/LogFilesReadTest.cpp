// Reading: the scan into the file table, the date range of a file, single and bulk reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <tuple>
#include <utime.h>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Builds raw file content: each record is padded, given its checksum, and its encoding appended.
// recs are taken by value, so the caller's records are not padded.
std::vector<std::uint8_t> Records(std::initializer_list<QsoRecord> recs) {
    std::vector<std::uint8_t> out;
    for (QsoRecord r : recs) {
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// A record whose call length is zero is treated as deleted by the reads.
QsoRecord Deleted(const char* call) {
    QsoRecord r = QsoRecordBuilder().call(call);
    r.callSign.length = 0;
    return r;
}

class LogRead : public ::testing::Test {
protected:
    TestLog t;
};

// Only LOG_yyyy.ORV names with an accepted year enter the table. The .BAK file, the over-long name
// and the directory are passed over without a box, while a bad year is reported as an Error.
TEST_F(LogRead, ScanSortsNewestFirstAndRefusesWrongNames) {
    QsoRecord r = QsoRecordBuilder();
    WriteAll(t.dir / "LOG_2024.ORV", Records({r}));
    // A lower-case name is accepted and enters the table under its upper-case name, as at(1)
    // shows.
    WriteAll(t.dir / "log_2026.orv", Records({r, r}));  // copied from Windows
    WriteAll(t.dir / "LOG_2025.ORV", Records({r, r, r}));
    WriteAll(t.dir / "LOG_1900.ORV", Records({r}));
    WriteAll(t.dir / "LOG_20X6.ORV", Records({r}));
    WriteAll(t.dir / "LOG_2023.ORV", std::vector<std::uint8_t>(365));
    WriteAll(t.dir / "LOG_2026.BAK", Records({r}));
    WriteAll(t.dir / "LOG_12345.ORV", Records({r}));  // longer than 12 characters
    std::filesystem::create_directory(t.dir / "LOG_2022.ORV");

    // A torn last record costs only itself: the year is kept with its whole records.
    EXPECT_EQ(t.logs().ScanLogFiles(), 7);
    // The scan's 7 is the sum of whole records in the accepted files: 2 + 3 + 1, plus the one
    // whole record left of the 365-byte 2023 file.
    const LogFileTable& table = t.logs().table();
    // Entries are 1-based and ordered newest year first.
    ASSERT_EQ(table.count(), 4);
    EXPECT_EQ(table.at(1).name, "LOG_2026.ORV");
    EXPECT_EQ(table.at(2).name, "LOG_2025.ORV");
    EXPECT_EQ(table.at(3).name, "LOG_2024.ORV");
    EXPECT_EQ(table.at(4).name, "LOG_2023.ORV");
    EXPECT_EQ(table.currentYearEntry, 1);  // the clock says 2026
    // The torn tail is cut off on disk, not only skipped in memory.
    EXPECT_EQ(std::filesystem::file_size(t.dir / "LOG_2023.ORV"), 364u);
    std::vector<std::string> expected = {
        "File LOG_1900.ORV: Wrong year. File ignored.",
        "File LOG_20X6.ORV: Wrong year. File ignored.",
    };
    EXPECT_EQ(t.messages.texts(), expected);
    for (const auto& a : t.messages.asked) EXPECT_EQ(a.kind, MessageKind::Error);
}

// Of two names differing only in case, LOG_2026.ORV is kept and the other is reported. The 1
// returned is its single record.
TEST_F(LogRead, ScanTakesOneOfTwoNamesThatDifferOnlyInCase) {
    QsoRecord r = QsoRecordBuilder();
    WriteAll(t.dir / "LOG_2026.ORV", Records({r}));
    WriteAll(t.dir / "Log_2026.orv", Records({r, r}));
    EXPECT_EQ(t.logs().ScanLogFiles(), 1);
    ASSERT_EQ(t.logs().table().count(), 1);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"File Log_2026.orv: Same name in other case. File ignored."});
}

// first and last come from the first and last live records, so deleted records at either end do
// not widen the range.
TEST_F(LogRead, DateRangeSkipsDeletedRecordsAtBothEnds) {
    WriteAll(t.dir / "LOG_2026.ORV",
             Records({Deleted("X"), QsoRecordBuilder().date(2026, 1, 3).time(4, 5), QsoRecordBuilder().date(2026, 7, 8).time(9, 10),
                      Deleted("Y")}));
    DateTimeValue first = 0, last = 0;
    t.logs().LogFileDates(t.dir / "LOG_2026.ORV", first, last);
    EXPECT_EQ(first, EncodeDateTime({2026, 1, 3}, 4, 5));
    EXPECT_EQ(last, EncodeDateTime({2026, 7, 8}, 9, 10));
}

// With no live QSO, both ends fall back to the file's modification time, converted into the
// DateTimeValue scale.
TEST_F(LogRead, DateRangeOfAFileWithoutQsosIsItsModificationTime) {
    WriteAll(t.dir / "LOG_2026.ORV", Records({Deleted("X")}));
    const utimbuf noon20070105{1167998400, 1167998400};
    ASSERT_EQ(utime((t.dir / "LOG_2026.ORV").c_str(), &noon20070105), 0);
    DateTimeValue first = 0, last = 0;
    t.logs().LogFileDates(t.dir / "LOG_2026.ORV", first, last);
    EXPECT_DOUBLE_EQ(first, 39087.5);
    EXPECT_DOUBLE_EQ(last, 39087.5);
}

// For records with versionMajor 5, the stored stampSecond of 99 is replaced by (index % 30) * 2.
// Index 7 gives 14, 29 gives 58, and 31 wraps to 2.
TEST_F(LogRead, OldRecordsGetTheirStampSecondFromTheirPosition) {
    QsoRecord old = QsoRecordBuilder();
    old.versionMajor = 5;
    old.stampSecond = 99;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 32; ++i) {
        auto one = Records({old});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    WriteAll(t.dir / "LOG_2026.ORV", bytes);
    for (int index : {0, 7, 29, 31}) {
        QsoRecord rec;
        bool present = false;
        ASSERT_TRUE(t.logs().ReadQsoAt(rec, "LOG_2026.ORV", index, present));
        EXPECT_TRUE(present);
        EXPECT_EQ(rec.stampSecond, (index % 30) * 2);
        // The checksum still matches after the replacement.
        EXPECT_TRUE(RecordChecksumOk(rec));
    }
    // LastQsoIndex is zero-based, so 32 records end at 31.
    EXPECT_EQ(t.logs().LastQsoIndex("LOG_2026.ORV"), 31);
}

TEST_F(LogRead, BulkReadSkipsInvalidAndDeletedAndCountsEveryIndex) {
    // 1203 records: more than two blocks of 500, so the block edges are crossed.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 1203; ++i) {
        QsoRecord r = QsoRecordBuilder().call("K" + std::to_string(i));
        if (i == 499) r.band = 40;           // out of range: skipped, counted
        if (i == 500) r.callSign.length = 0;  // deleted
        if (i == 1000) r.callSign = "   ";    // blank call is no QSO
        auto one = Records({r});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    WriteAll(t.dir / "LOG_2026.ORV", bytes);
    std::vector<int> indexes;
    std::string error;
    t.logs().ForEachQso(3, t.dir / "LOG_2026.ORV", error,
                        [&](const QsoRecord& r, int table, int index) {
                            EXPECT_EQ(table, 3);
                            EXPECT_EQ(r.callSign.str(), "K" + std::to_string(index));
                            indexes.push_back(index);
                        },
                        false);
    EXPECT_TRUE(error.empty());
    // Three of the 1203 records are skipped, leaving 1200. The last index of 1202 shows that
    // indexes count raw file positions, skipped records included.
    EXPECT_EQ(indexes.size(), 1200u);
    EXPECT_EQ(indexes.back(), 1202);
    // Only the out-of-range band counts as a load error; the deleted and blank records do not.
    EXPECT_EQ(t.logs().loadErrors(), 1);

    int all = 0;
    // With the last argument true, two more records reach the callback: 1202 of 1203.
    t.logs().ForEachQso(3, t.dir / "LOG_2026.ORV", error, [&](const QsoRecord&, int, int) { ++all; }, true);
    EXPECT_EQ(all, 1202);
}

// The loader's read decodes only some fields: it hands over the same records as the full read
// (damaged, deleted and blank ones skipped alike), and those fields as the full read has them
// after validation (the old QSL marks converted); the others stay at their defaults.
TEST_F(LogRead, LoaderReadGivesTheIndexFieldsOfTheFullRead) {
    // The fixed seed produces the same random records on every run.
    std::mt19937 rng(11);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 1100; ++i) {
        QsoBytes b;
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        // Clamping those bytes keeps four records in five mostly valid, so both reads have plenty
        // to deliver. Every fifth record stays wholly random and exercises the skips.
        if (i % 5 != 0) {  // most in range, the rest anything
            b[9] %= 16, b[73] %= 18, b[74] %= 19, b[152] %= 8, b[160] %= 7, b[161] %= 3, b[211] %= 9, b[222] %= 7;
            b[320] = static_cast<std::uint8_t>(4 + i % 4);  // versions before and after the QSL-mark change
        }
        if (i % 50 == 1) b[9] = 0;  // deleted
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteAll(t.dir / "LOG_2026.ORV", bytes);
    std::vector<QsoRecord> full, light;
    std::vector<int> fullIndexes, lightIndexes;
    std::string error;
    t.logs().ForEachQso(
        3, t.dir / "LOG_2026.ORV", error,
        [&](const QsoRecord& r, int, int i) { full.push_back(r), fullIndexes.push_back(i); }, false);
    // Saved before the light read, which adds its errors to the same counter. The doubled total
    // shows it rejects as many records as the full read.
    const long fullErrors = t.logs().loadErrors();
    t.logs().ForEachQsoIndexFields(3, t.dir / "LOG_2026.ORV", error,
                                   [&](const QsoRecord& r, int, int i) { light.push_back(r), lightIndexes.push_back(i); });
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(t.logs().loadErrors(), 2 * fullErrors);
    // These two floors make sure the random data exercises both rejection and delivery.
    EXPECT_GT(fullErrors, 100);
    ASSERT_GT(full.size(), 800u);
    // Equal index lists mean both reads skipped the same records.
    ASSERT_EQ(lightIndexes, fullIndexes);
    auto fields = [](const QsoRecord& r) {
        return std::tuple(r.date.day, r.date.month, r.date.year, r.utc1.minute, r.utc1.hour, r.callSign.length,
                          r.callSign.str(), r.band, r.mode, r.qslFlags, r.country.length, r.country.str(), r.continent,
                          r.countryState, r.qtcSerNr, r.locator.length, r.locator.str(), r.iotaNumber, r.iotaContinent,
                          r.versionMajor, r.versionMinor);
    };
    for (std::size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(fields(light[i]), fields(full[i])) << "record " << fullIndexes[i];
        // Fields the loader does not decode stay at their defaults.
        EXPECT_TRUE(light[i].remarks.empty() && light[i].frequencyHz == 0 && light[i].stamp == 0);
    }
}

// The entry spans from its first to its last QSO. FileInPeriod is true when a period overlaps that
// span, and a default Period matches everything.
TEST_F(LogRead, PeriodFilters) {
    t.logs().table().registerFile("LOG_2025.ORV", 0);
    LogFileEntry& e = t.logs().table().at(1);
    e.first = EncodeDateTime({2025, 3, 1}, 10, 0);
    e.last = EncodeDateTime({2025, 9, 1}, 10, 0);
    Period before{EncodeDate(2024, 1, 1), EncodeDate(2025, 2, 28) + 0.9999};
    Period sameDay{EncodeDate(2025, 9, 1), EncodeDate(2025, 12, 31)};
    EXPECT_FALSE(t.logs().FileInPeriod(1, before));
    // The period starts at midnight of the file's last day, before its last QSO at 10:00, so the
    // two overlap.
    EXPECT_TRUE(t.logs().FileInPeriod(1, sameDay));
    EXPECT_TRUE(t.logs().FileInPeriod(1, Period{}));
    EXPECT_TRUE(QsoInPeriod(12345, Period{}));
    EXPECT_TRUE(QsoInPeriod(EncodeDateTime({2025, 9, 1}, 10, 0), sameDay));
    // A QSO one minute before the period's first midnight falls outside it.
    EXPECT_FALSE(QsoInPeriod(EncodeDateTime({2025, 8, 31}, 23, 59), sameDay));
}

}  // namespace
}  // namespace orvane
