// "Convert to Contest": the period rule, the counting pass, and the QSOs with exchanges moved
// into a new contest file and deleted in the yearly log, the others left in place.
#include "contest/LogToContest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "contest/ContestImport.h"
#include "log/LogFiles.h"
#include "log/RecordFileReader.h"

namespace orvane {
namespace {

// Each case encodes a period and the year ContestPeriodYear returns: one to three days inside one
// year give that year, while four days, a period crossing New Year or a reversed one give no year.
TEST(LogToContest, PeriodOfAtMostThreeDaysInOneYear) {
    const struct {
        CivilDate from, to;
        std::optional<int> year;
    } cases[] = {
        {{2024, 11, 1}, {2024, 11, 3}, 2024},
        {{2024, 11, 1}, {2024, 11, 1}, 2024},
        {{2024, 11, 1}, {2024, 11, 4}, std::nullopt},
        {{2024, 12, 31}, {2025, 1, 1}, std::nullopt},
        {{2024, 11, 3}, {2024, 11, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The end is the last minute of its day, as the period dialog gives it.
        const Period p{EncodeDate(c.from.year, c.from.month, c.from.day),
                       EncodeDate(c.to.year, c.to.month, c.to.day) + EncodeTime(23, 59)};
        EXPECT_EQ(ContestPeriodYear(p), c.year) << c.from.day << "." << c.from.month << " - " << c.to.day;
    }
}

// Builds a QSO at 12:00 on the given November 2024 day, band 4 and mode 0; an empty sent number
// makes it a QSO without an exchange.
QsoRecord Qso(const std::string& call, int day, const std::string& sent) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2024, 11, day).time(12, 0).band(4).mode(0);
    r.sentNr.assign(sent);
    return r;
}

// Reads every record of the file in order and skips any that fails to read; a file that cannot be
// opened gives an empty list.
std::vector<QsoRecord> Records(const std::string& path) {
    FaultyFiles fs;
    RecordFileReader reader(fs);
    std::vector<QsoRecord> out;
    if (!reader.open(path).ok()) return out;
    QsoRecord r;
    for (std::uint64_t i = 0; i < reader.records(); ++i)
        if (reader.read(i, r)) out.push_back(r);
    return out;
}

// Of the five QSOs, only days 23 and 24 fall in the period, so the total is 3; DL2AA has no sent
// number, which leaves log places 1 and 3 as contest QSOs.
TEST(LogToContest, ContestQsosMovedOthersStay) {
    TestLog t;
    const std::vector<QsoRecord> log = {Qso("DL1AA", 22, "001"), Qso("K1AB", 23, "001"), Qso("DL2AA", 23, ""),
                                        Qso("K2AB", 24, "002"), Qso("K3AB", 26, "003")};
    const std::vector<std::uint8_t> bytes = LogFileImage(log);
    std::ofstream(t.dir / "LOG_2024.ORV", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    ASSERT_GT(t.logs().RegisterLogFile("LOG_2024.ORV"), 0);

    const Period period{EncodeDate(2024, 11, 23), EncodeDate(2024, 11, 25) + EncodeTime(23, 59)};
    ASSERT_EQ(ContestPeriodYear(period), 2024);
    std::string error;
    const ContestQsosFound found = FindContestQsos(t.logs(), 2024, period, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(found.total, 3);
    EXPECT_EQ(found.places, (std::vector<int>{1, 3}));
    // The question counts the two places found against the three QSOs in the period.
    EXPECT_EQ(tocontestmsg::Question(2, found.total), "2 Contest QSOs of 3 total QSOs in period found. Convert ?");

    const ContestSelection target = *SelectionOfStem("WWDX24C_", false);
    ToContestResult r = MoveQsosToContest(t.logs(), t.files, 2024, found.places, target);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.moved, 2);
    const std::vector<QsoRecord> contest = Records(t.dir / "WWDX24C_.ORV");
    ASSERT_EQ(contest.size(), 2u);
    EXPECT_EQ(contest[0].callSign.str(), "K1AB");
    EXPECT_EQ(contest[1].callSign.str(), "K2AB");
    // The moved records come out with ordinary set to 0.
    EXPECT_EQ(contest[0].ordinary, 0);
    // The yearly log keeps all five slots: the moved places 1 and 3 read back with an empty call,
    // and the others are unchanged.
    const std::vector<QsoRecord> yearly = Records(t.dir / "LOG_2024.ORV");
    ASSERT_EQ(yearly.size(), 5u);
    const std::vector<std::string> calls = {"DL1AA", "", "DL2AA", "", "K3AB"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(yearly[i].callSign.str(), calls[i]) << i;

    // A second conversion into the same contest file is refused; nothing moves.
    r = MoveQsosToContest(t.logs(), t.files, 2024, {0}, target);
    // The contest file from the first conversion already exists, so the move fails with kExisting
    // and DL1AA stays at place 0.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, importmsg::kExisting);
    EXPECT_EQ(Records(t.dir / "LOG_2024.ORV")[0].callSign.str(), "DL1AA");

    // No yearly log is registered for 2023, so nothing is found and the error is kNoLog.
    EXPECT_FALSE(FindContestQsos(t.logs(), 2023, period, error).total);
    EXPECT_EQ(error, tocontestmsg::kNoLog);
}

}  // namespace
}  // namespace orvane
