// The print job: cards of up to q rows by call and route at the next labels, every QSO marked
// sent with its send date, "LAST~QSL.TMP" for the repeat, which takes a QSO only while it is
// still the entry's.
#include <gtest/gtest.h>

#include "QslFixture.h"
#include "base/DateTime.h"
#include "qsl/QslMarking.h"
#include "qsl/PrintListAdif.h"
#include "qsl/QslPrintJob.h"

namespace orvane {
namespace {

struct RecordingCanvas final : CardCanvas {
    bool drawCard(const CardData& card, const LabelPlace& place) override {
        cards.push_back(card);
        places.push_back(place);
        return true;
    }
    std::vector<CardData> cards;
    std::vector<LabelPlace> places;
};

TEST(QslPrintJob, CardsMarksAndTheRepeatFile) {
    QslLog t;
    PrintList list;
    for (int i = 0; i < 5; ++i) {
        QsoRecord r = QsoRecordBuilder().call("DL1ABC").time(10, i);
        if (i == 0) r.qslFlags = 1;  // "P": print later
        const int at = t.log(r);
        list.add({"DL1ABC", "DL", "", false, at, 1, true, "", false});
    }
    list.add({"DE1SWL", "DL", "", false, 0, 0, true, "57", true});
    QslLayout layout = DefaultQslLayout();
    layout.qsosPerCard = 3;
    layout.perRow = 2;
    layout.perColumn = 2;
    PrintJobServices s{t.logs(), t.files, t.clock, t.dir.path()};
    RecordingCanvas canvas;
    PrintJobResult r = RunPrintJob(s, list.entries(), layout, {2, 2, false}, &canvas);
    EXPECT_EQ(r.cards, 3);
    EXPECT_EQ(r.marked, 5);
    EXPECT_TRUE(r.repeatFile);
    ASSERT_EQ(canvas.cards.size(), 3u);
    EXPECT_TRUE(canvas.cards[0].swl);  // DE1SWL sorts before DL1ABC
    EXPECT_EQ(canvas.cards[0].rows.at(0).rst, "57");
    EXPECT_EQ(canvas.cards[1].rows.size(), 3u);
    EXPECT_EQ(canvas.cards[2].rows.size(), 2u);
    EXPECT_EQ(canvas.cards[1].callText, "DL1ABC");
    EXPECT_EQ(canvas.cards[1].rows[0].time, "10:00");
    EXPECT_EQ(canvas.places[0], (LabelPlace{0, 2, 2}));
    EXPECT_EQ(canvas.places[1], (LabelPlace{1, 1, 1}));
    EXPECT_EQ(t.world.statistics().qslSent(), 5);

    CallQsos after = FindCallQsos(t.logs(), t.world.worked(), "DL1ABC", {});
    ASSERT_EQ(after.qsos.size(), 5u);
    for (const LoggedQso& q : after.qsos) {
        EXPECT_EQ(q.record.qslFlags, qsl::kSent);  // the "P" mark went
        EXPECT_EQ(q.record.sendDate, UtcNow(t.clock));
    }

    // The repeat reads the list back; a QSO that is another one now is passed over.
    std::vector<PrintEntry> repeat = ReadLastPrint(t.files, t.dir.path());
    ASSERT_EQ(repeat, list.entries());
    QsoRecord other = after.qsos[4].record;
    other.callSign = "DL9ZZZ";
    ASSERT_TRUE(RewriteLoggedQso(t.logs(), after.qsos[4], other));
    RecordingCanvas again;
    PrintJobResult rr = RunPrintJob(s, repeat, layout, {1, 1, true}, &again);
    EXPECT_EQ(rr.skipped, 1);
    EXPECT_EQ(rr.marked, 0);  // all sent before
    EXPECT_EQ(rr.cards, 3);

    // A job without output still marks and keeps the list.
    QslLog u;
    PrintList one;
    one.add({"F5XYZ", "F", "", false, u.log(QsoRecordBuilder().call("F5XYZ"), "F"), 1, true, "", false});
    PrintJobServices us{u.logs(), u.files, u.clock, u.dir.path()};
    PrintJobResult kept = RunPrintJob(us, one.entries(), layout, {}, nullptr);
    EXPECT_EQ(kept.marked, 1);
    EXPECT_EQ(ReadLastPrint(u.files, u.dir.path()).size(), 1u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(PrintListAdif, ExportMarksSentLeavesListenersOutAndImportsBack) {
    QslLog t;
    PrintList list;
    list.add({"DL1ABC", "DL", "", false, t.log(QsoRecordBuilder().call("DL1ABC").time(9, 1)), 1, true, "", false});
    list.add({"F5XYZ", "F", "DL5XX", false, t.log(QsoRecordBuilder().call("F5XYZ").time(9, 2).mode(1), "F"), 1, true,
              "", false});
    list.add({"DE1SWL", "DL", "", false, 0, 0, true, "57", true});
    PrintJobServices s{t.logs(), t.files, t.clock, t.dir.path()};
    const std::string path = t.dir / "QSL_PRT.ADI";
    PrintListAdifResult r = ExportPrintListAdif(s, list.entries(), path, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.message, "Export file QSL_PRT.ADI written (2 QSOs).");
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("<call:6>DL1ABC"), std::string::npos) << text;
    EXPECT_NE(text.find("<call:5>F5XYZ"), std::string::npos);
    EXPECT_EQ(text.find("DE1SWL"), std::string::npos);
    EXPECT_EQ(t.world.statistics().qslSent(), 2);

    // Read back: both QSOs are found in the log; a record of a QSO not logged is said.
    const std::string other = text + "<CALL:5>K1ABC <QSO_DATE:8>20261211 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
    WriteAll(path, std::vector<std::uint8_t>(other.begin(), other.end()));
    PrintList back;
    PrintListImportResult in = ImportPrintListAdif(s, t.world.worked(), path, back);
    EXPECT_EQ(in.added, 2);
    EXPECT_EQ(in.skipped, 1);
    EXPECT_EQ(in.message, "1 ADIF QSOs skipped (not in log).");
    ASSERT_EQ(back.entries().size(), 2u);
    EXPECT_EQ(back.entries()[0].call, "DL1ABC");
}

}  // namespace
}  // namespace orvane
