// The marks of the print window's popup menu: a call already sent a card, and a call sent a
// card for every band and mode it still wants one for; and the row of a call's QSO.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "qsl/PrintListMarks.h"

namespace orvane {
namespace {

LoggedQso Qso(int record, int band, int mode, bool sent) {
    LoggedQso q{QsoRecordBuilder().call("DL1ABC").band(band).mode(mode), 1, record};
    if (sent) q.record.qslFlags |= qsl::kSent;
    return q;
}

TEST(PrintListMarks, AnySentAndAllBandsAndModesSent) {
    struct Case {
        const char* name;
        std::vector<LoggedQso> qsos;
        std::vector<int> onList;  // record numbers on the print list
        bool any, all;
    };
    const Case cases[] = {
        {"nothing sent", {Qso(0, 4, 0, false)}, {}, false, false},
        {"20 m CW sent before, a new 20 m CW", {Qso(0, 4, 0, true), Qso(1, 4, 0, false)}, {1}, true, true},
        {"20 m CW sent, a 40 m CW wants one", {Qso(0, 4, 0, true), Qso(1, 3, 0, false)}, {}, true, false},
        {"20 m CW sent, 20 m SSB wants one", {Qso(0, 4, 0, true), Qso(1, 4, 1, false)}, {}, true, false},
        {"all sent", {Qso(0, 4, 0, true), Qso(1, 3, 1, true)}, {}, true, true},
        {"a sent QSO on the list again counts itself", {Qso(0, 4, 0, true)}, {0}, true, true},
    };
    for (const Case& c : cases) {
        PrintList list;
        for (int record : c.onList) {
            PrintRequest r;
            r.call = "DL1ABC";
            r.fileIndex = 1;
            r.recordNumber = record;
            ASSERT_TRUE(list.add(r));
        }
        EXPECT_EQ(AnyCardSent(c.qsos), c.any) << c.name;
        EXPECT_EQ(AllBandModesSent(c.qsos, list), c.all) << c.name;
    }
}

TEST(PrintListMarks, RowOfACallsQso) {
    LoggedQso q{QsoRecordBuilder().call("DL1ABC").date(2026, 3, 5).time(7, 9).band(4).mode(0), 1, 3};
    q.record.qslFlags = qsl::kSent | qsl::kReceived;
    q.record.cba = 1;
    q.record.manager = "DL9XX";
    q.record.remarks = "via bureau";
    PrintList list;
    PrintRequest r;
    r.call = "DL1ABC";
    r.fileIndex = 1;
    r.recordNumber = 3;
    ASSERT_TRUE(list.add(r));
    const CallQsoRow row = CallQsoRowOf(q, list);
    EXPECT_EQ(row.now, "PRINT");
    EXPECT_EQ(row.qsl, "Sent");
    EXPECT_EQ(row.state, "Rcvd");
    EXPECT_EQ(row.date, "2026-03-05");
    EXPECT_EQ(row.utc, "07:09");
    EXPECT_EQ(row.remarks, "CBA DL9XX via bureau");
}

}  // namespace
}  // namespace orvane
