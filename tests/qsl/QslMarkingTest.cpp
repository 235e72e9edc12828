// The QSL marks of logged QSOs: the QSOs of a call, the received and sent marks through the
// one statistics routine, the cash of a direct card, and the row texts of the QSL window.
#include <gtest/gtest.h>

#include <cerrno>

#include "QslFixture.h"
#include "qsl/QslMarking.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

// Bundles one statistics cell with the two global totals, so a single == checks everything a mark
// can move.
struct Counters {
    StatCell cell;
    long sent, received;
    bool operator==(const Counters&) const = default;
};

// Reads the cell for country 1, which holds the DL QSOs, as F5XYZ below is read at 2. Band 4 and
// class 0 are the defaults.
Counters Of(QslLog& t, int band = 4, int cls = 0) {
    WorkedStatistics& s = t.world.statistics();
    return {s.cell(1, band, cls), s.qslSent(), s.cardsReceived()};
}

TEST(QslMarking, ToggledTwiceGivesBackTheSameFlagsAndCounters) {
    QslLog t;
    t.log(QsoRecordBuilder().call("DL1ABC").time(10, 0));
    QsoRecord lotw = QsoRecordBuilder().call("DL1ABC").time(11, 0);
    // 0x04 stands for another subsystem's bit; each toggle below must leave it set.
    lotw.qslFlags = qsl::kLotw | 0x04;  // a bit of another subsystem stays as it is
    t.log(lotw);
    const Counters before = Of(t);
    ASSERT_EQ(before, (Counters{{2, 0, 1}, 0, 0}));

    // The lower-case search still finds both DL1ABC QSOs. qsos[1] is the later one, logged at
    // 11:00 with the LoTW mark.
    CallQsos found = FindCallQsos(t.logs(), t.world.worked(), "dl1abc", {});
    ASSERT_EQ(found.qsos.size(), 2u);
    LoggedQso& q = found.qsos[1];
    ASSERT_TRUE(MarkReceived(t.logs(), q, ReceivedChange::Toggle));
    EXPECT_EQ(Of(t), (Counters{{2, 1, 1}, 0, 1}));  // one count moves from worked-only to card
    EXPECT_EQ(ReceivedState(q.record.qslFlags), "R+Lotw");
    // A second toggle restores the counters and the exact flag byte, including the foreign 0x04
    // bit.
    ASSERT_TRUE(MarkReceived(t.logs(), q, ReceivedChange::Toggle));
    EXPECT_EQ(Of(t), before);
    EXPECT_EQ(q.record.qslFlags, qsl::kLotw | 0x04);

    // Set leaves a received QSO alone; the sent mark moves only its own counter.
    ASSERT_TRUE(MarkReceived(t.logs(), q, ReceivedChange::Set));
    ASSERT_TRUE(MarkReceived(t.logs(), q, ReceivedChange::Set));
    EXPECT_EQ(Of(t).received, 1);
    // Toggling Sent moves only the sent total. The cell and received count stay as Set left them.
    ASSERT_TRUE(ToggleSent(t.logs(), q));
    EXPECT_EQ(Of(t), (Counters{{2, 1, 1}, 1, 1}));
    ASSERT_TRUE(ToggleSent(t.logs(), q));
    EXPECT_EQ(Of(t).sent, 0);
    EXPECT_EQ(q.record.sendDate, 0);  // toggling "Sent" is no print job

    // What the file holds is what the list shows and the statistics count.
    CallQsos again = FindCallQsos(t.logs(), t.world.worked(), "DL1ABC", {});
    ASSERT_EQ(again.qsos.size(), 2u);
    EXPECT_EQ(again.qsos[1].record.qslFlags, qsl::kLotw | qsl::kReceived | 0x04);
}

TEST(QslMarking, AFailedWriteLeavesTheCountersAsTheFile) {
    QslLog t;
    t.log(QsoRecordBuilder().call("F5XYZ"), "F");
    CallQsos found = FindCallQsos(t.logs(), t.world.worked(), "F5XYZ", {});
    ASSERT_EQ(found.qsos.size(), 1u);
    const StatCell before = t.world.statistics().cell(2, 4, 0);
    // Makes the writer's write fail with EIO. The mark must then leave the statistics, the totals
    // and the in-memory flags unchanged.
    t.files.failAt(Op::Write, 1, EIO, true);
    EXPECT_FALSE(MarkReceived(t.logs(), found.qsos[0], ReceivedChange::Toggle));
    EXPECT_FALSE(t.messages.asked.empty());  // the writer said why
    EXPECT_EQ(t.world.statistics().cell(2, 4, 0), before);
    EXPECT_EQ(t.world.statistics().cardsReceived(), 0);
    EXPECT_EQ(found.qsos[0].record.qslFlags & qsl::kReceived, 0);
    // And the QSO is still found through the index.
    t.files.reset();
    EXPECT_EQ(FindCallQsos(t.logs(), t.world.worked(), "F5XYZ", {}).qsos.size(), 1u);
}

TEST(QslMarking, TheQsosOfACallInDateOrderWithFiltersAndTheCap) {
    QslLog t;
    auto op = [](QsoRecord r, const char* name) {
        r.op = name;
        return r;
    };
    t.log(op(QsoRecordBuilder().call("W1AW").date(2026, 3, 2).time(9, 0), ""), "K");
    t.log(op(QsoRecordBuilder().call("W1AW/P").date(2026, 1, 5).time(9, 0), ""), "K");
    t.log(op(QsoRecordBuilder().call("W1AW").date(2026, 1, 5).time(8, 59), "BOB"), "K");
    t.log(op(QsoRecordBuilder().call("W1AW").date(2025, 12, 31).time(23, 0), "ANN"), "K");
    t.log(QsoRecordBuilder().call("VE3/W1AW/QRP12").date(2026, 2, 1), "K");

    // The search trims spaces and ignores case. It includes the portable W1AW/P but not
    // VE3/W1AW/QRP12. Order is by date, then time: 08:59 before 09:00 on 2026-01-05.
    CallQsos all = FindCallQsos(t.logs(), t.world.worked(), " w1aw ", {});
    ASSERT_EQ(all.qsos.size(), 4u);  // the portable form too, in date and time order
    EXPECT_EQ(all.qsos[0].record.date.year, 2025);
    EXPECT_EQ(all.qsos[1].record.callSign.str(), "W1AW");
    EXPECT_EQ(all.qsos[2].record.callSign.str(), "W1AW/P");
    EXPECT_EQ(all.qsos[3].record.date.month, 3);

    // Only ANN's QSO is kept. The other three, including the two with an empty operator, are
    // counted in otherOperator.
    CallQsos mine = FindCallQsos(t.logs(), t.world.worked(), "W1AW", {true, "ANN"});
    ASSERT_EQ(mine.qsos.size(), 1u);
    EXPECT_EQ(mine.otherOperator, 3);
    EXPECT_EQ(OtherOperatorHint(mine.otherOperator), "3 QSOs with other OP");
    EXPECT_EQ(OtherOperatorHint(1), "1 QSO with other OP");
    EXPECT_EQ(OtherOperatorHint(0), "");

    // Twelve characters or more: only that exact call.
    CallQsos exact = FindCallQsos(t.logs(), t.world.worked(), "VE3/W1AW/QRP12", {});
    ASSERT_EQ(exact.qsos.size(), 1u);

    QslLog busy;
    // 105 QSOs over twelve months exceed the cap. The first 100 are returned sorted, and notShown
    // holds the 5 dropped.
    for (int i = 0; i < 105; ++i) busy.log(QsoRecordBuilder().call("DL0XX").date(2026, 1 + i % 12, 1 + i % 28).time(i % 24, i % 60));
    CallQsos capped = FindCallQsos(busy.logs(), busy.world.worked(), "DL0XX", {});
    EXPECT_EQ(capped.qsos.size(), kMaxCallQsos);
    EXPECT_EQ(capped.notShown, 5);
    EXPECT_EQ(NotShownHint(capped.notShown), "Only the first 100 QSOs are shown (5 more).");
    for (std::size_t i = 1; i < capped.qsos.size(); ++i) {
        const QsoRecord &a = capped.qsos[i - 1].record, &b = capped.qsos[i].record;
        EXPECT_LE(std::tuple(a.date.month, a.date.day, a.utc1.hour), std::tuple(b.date.month, b.date.day, b.utc1.hour));
    }
}

TEST(QslMarking, CashGoesOnlyIntoEmptyFieldsCutToFive) {
    QslLog t;
    t.log(QsoRecordBuilder().call("JA1XYZ").time(1, 0), "JA");
    QsoRecord paid = QsoRecordBuilder().call("JA1XYZ").time(2, 0);
    paid.cash = "IRC";
    t.log(paid, "JA");
    CallQsos found = FindCallQsos(t.logs(), t.world.worked(), "JA1XYZ", {});
    // The cash text is trimmed and cut to five characters, "2 USD". It goes only into the empty
    // field, so the QSO paid with "IRC" keeps it.
    ASSERT_TRUE(StoreCash(t.logs(), found.qsos, " 2 USD+1 "));
    CallQsos again = FindCallQsos(t.logs(), t.world.worked(), "JA1XYZ", {});
    EXPECT_EQ(again.qsos[0].record.cash.str(), "2 USD");
    EXPECT_EQ(again.qsos[1].record.cash.str(), "IRC");
}

TEST(QslMarking, RowTextsAndCursor) {
    QsoRecord r = QsoRecordBuilder().call("DL1ABC/P").date(2026, 3, 4).time(7, 5).band(4).mode(1);
    r.sentRst = "59";
    r.rcvdRst = "57";
    r.name = "HANS";
    r.remarks = "NICE";
    r.qslFlags = qsl::kSent | qsl::kLotw;
    // Logged as DL1ABC/P but searched as DL1ABC, the summary starts with the logged call.
    QslRowTexts t = RowTexts(r, "DL1ABC", true);
    EXPECT_EQ(t.now, "PRINT");
    EXPECT_EQ(t.qsl, "Sent");
    EXPECT_EQ(t.state, "LOTW");
    EXPECT_EQ(t.date, "2026-03-04");
    EXPECT_EQ(t.utc, "07:05");
    EXPECT_EQ(t.mhz, "14");
    EXPECT_EQ(t.mode, "SSB");
    EXPECT_EQ(t.summary, "DL1ABC/P - HANS, NICE");
    // With ordinary cleared and the searched call matching, the received number leads the summary
    // instead of the call.
    r.ordinary = 0;
    r.rcvdNr = "123";
    EXPECT_EQ(RowTexts(r, "DL1ABC/P", false).summary, "123, HANS, NICE");
    EXPECT_EQ(ReceivedState(qsl::kReceived), "Rcvd");
    EXPECT_EQ(ReceivedState(0), "");

    // Returns the index of the first row without the received mark. When every row is received it
    // returns 0.
    std::vector<LoggedQso> rows(3);
    rows[0].record.qslFlags = qsl::kReceived;
    EXPECT_EQ(FirstUnreceivedRow(rows), 1);
    for (LoggedQso& q : rows) q.record.qslFlags = qsl::kReceived;
    EXPECT_EQ(FirstUnreceivedRow(rows), 0);
}

}  // namespace
}  // namespace orvane
