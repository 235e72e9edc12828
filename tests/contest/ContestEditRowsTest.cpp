// The contest log editor's model: the row read back with every check of its cells, the write
// that keeps what the grid does not show, the duplicate rule, the recalculation that stops at
// the first message, the cross check of received exchanges and the search.
#include "contest/ContestEditRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DeliveredCountry.h"
#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "contest/ContestCatalogue.h"
#include "country/ResolveCall.h"
#include "edit/EditServices.h"
#include "edit/FullEditor.h"
#include "edit/ShortEditorRow.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// The stem WWDX with year 24 is a CQ World Wide DX file of 2024, so the year 2024 is passed to
// StoreContestRow below.
constexpr const char* kFile = "WWDX24C_.ORV";

// Builds a contest record of 23 November 2024. ordinary 0 marks it as a contest QSO. The country
// is K with countryState 0, and the exchange is 14 sent and 05 received.
QsoRecord ContestQso(const std::string& call, int hour, int minute, int band = 4, int mode = 0) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2024, 11, 23).time(hour, minute).band(band).mode(mode);
    r.ordinary = 0;
    r.country.assign("K");
    r.countryState = 0;
    r.sentNr.assign("14");
    r.rcvdNr.assign("05");
    return r;
}

// Appends two QSOs to the contest file. The first also carries QTH, name, remarks and a QTC serial
// that the grid has no cells for.
struct Editing {
    Editing() {
        std::vector<QsoRecord> recs = {ContestQso("K1ABC", 10, 0), ContestQso("K2ABC", 10, 5)};
        recs[0].qth.assign("BOSTON");
        recs[0].name.assign("JOE");
        recs[0].remarks.assign("NICE SIGNAL");
        recs[0].qtcSerNr = 7;
        int table = 0;
        EXPECT_TRUE(t.logs().AppendBatch(kFile, recs, table));
        // Drops the messages of the append, so each test sees only its own.
        t.messages.clear();
    }
    // Bundles the log, message sink, clock, lists, country data and station data that
    // StoreContestRow works with.
    LogEditServices services() {
        return {t.logs(), t.messages, t.clock, t.world.lists(), t.world.countryData, t.world.operatorSection.powerW,
                t.world.operatorName, t.stationNumber};
    }
    QsoRecord read(int index) {
        QsoRecord r;
        bool present = false;
        t.logs().ReadQsoAt(r, kFile, index, present);
        return r;
    }
    // The whole file as a string, for byte-for-byte comparisons before and after a store.
    std::string bytes() { return Slurp(t.dir / kFile); }
    TestQso t;
};

// Cells are indexed by the column enum's value.
void Set(ContestCells& c, ContestColumn col, std::string text) { c[static_cast<std::size_t>(col)] = std::move(text); }

// Each case changes one cell of row 1 and stores it. On refusal, focus names the faulty column and
// openList is set for list-chosen columns such as Month and Mode. focus defaults to Call.
TEST(ContestEditRows, CellsAreCheckedBeforeAnythingIsWritten) {
    const struct {
        const char* what;
        ContestColumn column;
        std::string text;
        bool ok;
        ContestColumn focus = ContestColumn::Call;
        bool openList = false;
    } cases[] = {
        {"no month name", ContestColumn::Month, "Foo", false, ContestColumn::Month, true},
        {"930 is 9:30", ContestColumn::Utc, "930", true},
        {"minutes above 59", ContestColumn::Utc, "2460", false, ContestColumn::Utc},
        {"no hour", ContestColumn::Utc, "5", false, ContestColumn::Utc},
        {"day 0", ContestColumn::Day, "0", false, ContestColumn::Day},
        {"day 32", ContestColumn::Day, "32", false, ContestColumn::Day},
        {"an unknown band", ContestColumn::Band, "99", false, ContestColumn::Band},
        {"an unknown mode", ContestColumn::Mode, "XYZ", false, ContestColumn::Mode, true},
        {"points above 65535", ContestColumn::Points, "65536", false, ContestColumn::Points},
        {"an empty call", ContestColumn::Call, "", false, ContestColumn::Call},
    };
    // A fresh fixture per case keeps an accepted write from changing the next case's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editing e;
        const std::string before = e.bytes();
        ContestCells cells = ContestRowCells(e.read(1));
        Set(cells, c.column, c.text);
        LogEditServices s = e.services();
        // The arguments are the stem's year 2024, row 1, and the value the grid passes as
        // continent (elsewhere taken from the record).
        const ContestStoreResult r = StoreContestRow(s, kFile, 2024, 1, cells, 1);
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.focus, c.focus);
            EXPECT_EQ(r.openList, c.openList);
            // A refused row leaves the file byte-identical: every check runs before anything is
            // written.
            EXPECT_EQ(e.bytes(), before);
        }
    }
    Editing e;
    LogEditServices s = e.services();
    ContestCells cells = ContestRowCells(e.read(1));
    // A three-digit time is hour then minutes: "930" is stored as 09:30.
    Set(cells, ContestColumn::Utc, "930");
    ASSERT_TRUE(StoreContestRow(s, kFile, 2024, 1, cells, 1).written);
    EXPECT_EQ(e.read(1).utc1.hour, 9);
    EXPECT_EQ(e.read(1).utc1.minute, 30);

    // 31 February does not exist in the contest's year.
    Set(cells, ContestColumn::Month, "Feb");
    // The date is checked against the stem's year. February 2024 has 29 days, so 31 is refused
    // with focus on Day and 29 is written.
    Set(cells, ContestColumn::Day, "31");
    EXPECT_EQ(StoreContestRow(s, kFile, 2024, 1, cells, 1).focus, ContestColumn::Day);
    Set(cells, ContestColumn::Day, "29");
    EXPECT_TRUE(StoreContestRow(s, kFile, 2024, 1, cells, 1).written);

    // An empty call says so; an empty country is stored uncertain after Ignore.
    e.t.messages.clear();
    cells = ContestRowCells(e.read(0));
    Set(cells, ContestColumn::Call, "");
    EXPECT_FALSE(StoreContestRow(s, kFile, 2024, 0, cells, 1).ok);
    EXPECT_EQ(e.t.messages.texts(), std::vector<std::string>{std::string(editmsg::kCallRequired)});
    cells = ContestRowCells(e.read(0));
    Set(cells, ContestColumn::Country, "");
    e.t.messages.answers = {Answer::Ignore};
    EXPECT_TRUE(StoreContestRow(s, kFile, 2024, 0, cells, 1).written);
    EXPECT_EQ(e.read(0).countryState, 1);
}

TEST(ContestEditRows, WritingKeepsWhatTheGridDoesNotShow) {
    Editing e;
    LogEditServices s = e.services();
    const std::string before = e.bytes();
    // Unchanged: the file stays byte for byte.
    EXPECT_FALSE(StoreContestRow(s, kFile, 2024, 0, ContestRowCells(e.read(0)), e.read(0).continent).written);
    EXPECT_EQ(e.bytes(), before);

    // A corrected exchange: the hidden fields stay, the frequency too while the band does.
    const QsoRecord old = e.read(0);
    ContestCells cells = ContestRowCells(old);
    Set(cells, ContestColumn::NrRcvd, "04");
    ASSERT_TRUE(StoreContestRow(s, kFile, 2024, 0, cells, old.continent).written);
    QsoRecord now = e.read(0);
    EXPECT_EQ(now.rcvdNr.str(), "04");
    EXPECT_EQ(now.qth.str(), "BOSTON");
    EXPECT_EQ(now.name.str(), "JOE");
    EXPECT_EQ(now.remarks.str(), "NICE SIGNAL");
    EXPECT_EQ(now.qtcSerNr, 7);
    EXPECT_EQ(now.frequencyHz, old.frequencyHz);
    Set(cells, ContestColumn::Band, "21");
    ASSERT_TRUE(StoreContestRow(s, kFile, 2024, 0, cells, old.continent).written);
    now = e.read(0);
    EXPECT_EQ(now.band, 6);  // 15 m
    EXPECT_NE(now.frequencyHz, old.frequencyHz);

    // An emptied row asks; No restores it, Yes deletes it in its place.
    const std::uintmax_t size = std::filesystem::file_size(e.t.dir / kFile);
    e.t.messages.answers = {Answer::No};
    // Empty cells ask kSaveChanges. No restores the row, so K2ABC stays; Yes marks the row
    // deleted.
    ContestStoreResult r = StoreContestRow(s, kFile, 2024, 1, ContestCells{}, 0);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(e.t.messages.texts().back(), conteditmsg::kSaveChanges);
    EXPECT_EQ(e.read(1).callSign.str(), "K2ABC");
    e.t.messages.answers = {Answer::Yes};
    r = StoreContestRow(s, kFile, 2024, 0, ContestCells{}, 0);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(e.read(0).deleted());
    EXPECT_EQ(std::filesystem::file_size(e.t.dir / kFile), size);

    // The row after the last appends a new QSO of the stem's year.
    cells = ContestRowCells(ContestQso("K3ABC", 11, 0));
    ASSERT_TRUE(StoreContestRow(s, kFile, 2024, 2, cells, 4).written);
    EXPECT_EQ(e.read(2).callSign.str(), "K3ABC");
    EXPECT_EQ(e.read(2).date.year, 2024);
    EXPECT_EQ(e.read(2).ordinary, 0);
}

// HSC: the same call is a duplicate at 09:10 and 11:05, but not at 09:10 and 15:20. CQ WW: the
// same call and band is a duplicate whatever the time, and another band is not. Calls equal in
// their first nine characters still differ. MVP VHF: a second mode is not a duplicate.
TEST(ContestEditRows, DuplicateRule) {
    const ContestDescriptor& hsc = ContestByName("HSC-CW-Contest");
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    const ContestDescriptor& mvpVhf = ContestByName("Mecklenburg-Vorpommern VHF");
    auto pair = [](QsoRecord a, QsoRecord b) { return std::vector<QsoRecord>{a, b}; };
    const struct {
        const char* what;
        std::vector<QsoRecord> records;
        const ContestDescriptor* contest;
        bool duplicate;
    } cases[] = {
        {"HSC 09:10 and 15:20", pair(ContestQso("DL1ABC", 9, 10), ContestQso("DL1ABC", 15, 20)), &hsc, false},
        {"HSC 09:10 and 11:05", pair(ContestQso("DL1ABC", 9, 10), ContestQso("DL1ABC", 11, 5)), &hsc, true},
        {"same call and band", pair(ContestQso("DL1ABC", 9, 10), ContestQso("DL1ABC", 15, 20)), &wwdx, true},
        {"another band", pair(ContestQso("DL1ABC", 9, 10), ContestQso("DL1ABC", 9, 20, 2)), &wwdx, false},
        {"calls alike in 9 characters", pair(ContestQso("OH0/DL1ABC", 9, 10), ContestQso("OH0/DL1ABX", 9, 20)), &wwdx,
         false},
        {"MVP VHF SSB and FM", pair(ContestQso("DL1ABC", 9, 10, 10, 1), ContestQso("DL1ABC", 9, 20, 10, 3)), &mvpVhf,
         false},
        {"MVP VHF SSB twice", pair(ContestQso("DL1ABC", 9, 10, 10, 1), ContestQso("DL1ABC", 9, 20, 10, 1)), &mvpVhf, true},
    };
    // Record 1 is checked against the records before it.
    for (const auto& c : cases)
        EXPECT_EQ(EarlierDuplicate(c.records, 1, *c.contest).has_value(), c.duplicate) << c.what;
}

// "All (further)" on 100 QSOs from row 50: rows 50 on are recalculated until the first message.
TEST(ContestEditRows, AllFurtherStopsAtTheFirstMessage) {
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    // Own call DL1AAA is resolved to its country, so points follow from the two continents.
    CheckContext context{&wwdx, {}};
    context.own.call = "DL1AAA";
    ResolveCall(DeliveredCountryTables(), "DL1AAA", "", context.own.country, 0, nullptr);
    std::vector<QsoRecord> records;
    // Calls run K0AA, K1AA … K9AJ, at hour i/60 and minute i%60. For example, i 71 is K1AH at
    // 01:11. Every record starts with 99 points, so untouched rows show.
    for (int i = 0; i < 100; ++i) {
        QsoRecord r = ContestQso("K" + std::to_string(i % 10) + "A" + std::string(1, static_cast<char>('A' + i / 10)),
                                 i / 60, i % 60);
        // A zone of 55 does not exist, so row 70 raises a message.
        r.rcvdNr.assign(i == 70 ? "55" : "05");  // no zone 55
        r.points = 99;
        records.push_back(r);
    }
    FakeMessages messages;
    std::size_t row = 50;
    RecalcResult r;
    // Mimics "All (further)": recalculates from row 50 and stops at the first result other than
    // None.
    for (; row < records.size(); ++row) {
        r = RecalculateRecord(records, row, context, DeliveredCountryTables(), messages);
        if (r.stop != RecalcStop::None) break;
    }
    EXPECT_EQ(row, 70u);
    EXPECT_EQ(r.stop, RecalcStop::Message);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(records[49].points, 99);  // before the start: untouched
    EXPECT_EQ(records[50].points, 3);   // DL works K: other continent
    EXPECT_EQ(records[50].contMult1.str().empty(), false);
    EXPECT_EQ(records[71].points, 99);  // after the stop: untouched

    // A duplicate shows the earlier QSO and gets 0 points.
    records[72] = records[71];
    messages.clear();
    r = RecalculateRecord(records, 72, context, DeliveredCountryTables(), messages);
    EXPECT_EQ(r.stop, RecalcStop::Duplicate);
    EXPECT_EQ(records[72].points, 0);
    EXPECT_EQ(r.message.rfind("======== Double QSO ========\r\nNov/23 01:11 14 CW K1AH 599, 14, ", 0), 0u) << r.message;
}

// Cases are sent and received of QSO A, then of QSO B. Plain serials may differ. A changed text
// after the serial (DL, DM) is a mismatch, and so is a serial against no serial. The same sent
// serial must get the same received.
TEST(ContestEditRows, CrossCheckAndFind) {
    const struct {
        const char *sentA, *rcvdA, *sentB, *rcvdB;
        bool mismatch;
    } cases[] = {
        {"001", "001 DL", "002", "012 DM", true},
        {"001", "001", "002", "012", false},
        {"5", "001", "5", "012", true},  // the same sent serial: the received should be the same
        {"001", "001", "002", "DL", true},
        {"001", "001 DL", "002", "012 DL", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceivedMismatch(c.sentA, c.rcvdA, c.sentB, c.rcvdB), c.mismatch)
            << c.rcvdA << " / " << c.rcvdB;

    // DL1AB is worked twice with received "001 DL" and "012 DM". Searching from row 0 reports row
    // 1, with both QSOs listed as month/day and time.
    std::vector<QsoRecord> records = {ContestQso("K1ABC", 9, 0), ContestQso("DL1AB", 9, 5),
                                      ContestQso("DL1AB", 10, 5, 2), ContestQso("K1ABC", 11, 0, 2)};
    records[1].rcvdNr.assign("001 DL");
    records[2].rcvdNr.assign("012 DM");
    const std::optional<CrossCheckHit> hit = NextCrossCheck(records, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 1u);
    EXPECT_EQ(hit->title, "Correct rcvd nr of  DL1AB");
    EXPECT_EQ(hit->lines, (std::vector<std::string>{"11/23 09:05 - rcvd nr: 001 DL", "11/23 10:05 - rcvd nr: 012 DM"}));
    // Searching from row 2 finds no pair, so the pair shown at row 1 is not reported again.
    EXPECT_FALSE(NextCrossCheck(records, 2));  // "Continue" after the row checked

    // Matching ignores case. From row 2, "K1" finds row 3 when the flag is true and row 0 when it
    // is false. "W9" matches no call.
    EXPECT_EQ(FindCall(records, 0, "dl1", true), 1u);
    EXPECT_EQ(FindCall(records, 2, "K1", true), 3u);
    EXPECT_EQ(FindCall(records, 2, "K1", false), 0u);
    EXPECT_FALSE(FindCall(records, 0, "W9", true));
}

}  // namespace
}  // namespace orvane
