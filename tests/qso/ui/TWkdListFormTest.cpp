// The "Worked" list window offscreen over real log files: both grids, the mark, the toggles.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QListWidget>
#include <QTableWidget>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "country/ReferenceLists.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"
#include "qso/ui/TWkdListForm.h"

namespace orvane {
namespace {

TEST(TWkdListForm, EarlierQsosAndSimilarCalls) {
    TestStation t;
    QsoRecord a = QsoRecordBuilder().call("DL1ABC").date(2026, 3, 1).band(4).mode(0);
    a.name = "HANS";
    QsoRecord b = QsoRecordBuilder().call("DL1ABD").date(2026, 3, 2).band(4).mode(0);
    WriteAll(t.dir / "LOG_2026.ORV", LogFileImage({a, b}));
    t.logs().ScanLogFiles();
    t.station.worked().AddWorked(a, 1, 0);
    t.station.worked().AddWorked(b, 1, 1);
    t.station.lists().publishMasters(BuildMasterList({"DL1ABZ"}));

    t.station.operatorSection.workedSearch = 0;  // the toggles off, to be switched on below
    TWkdListForm form(t.station);
    EXPECT_EQ(form.windowTitle(), " Worked");
    QsoRecord entry = QsoRecordBuilder().call("DL1AB").band(4).mode(0);
    EXPECT_EQ(form.showCall(entry), 0);
    EXPECT_EQ(form.earlierGrid()->rowCount(), 0);
    ASSERT_EQ(form.similarGrid()->count(), 2);
    EXPECT_EQ(form.similarGrid()->item(0)->text(), "DL1ABC");
    EXPECT_TRUE(form.similarGrid()->item(0)->font().bold());  // same band and class

    form.masterSearch()->setChecked(true);  // shows the entry again with the master list
    EXPECT_EQ(t.station.operatorSection.workedSearch, worksearch::kMaster);  // kept with the settings
    EXPECT_EQ(form.similarGrid()->count(), 3);
    EXPECT_EQ(form.similarGrid()->item(2)->text(), "DL1ABZ");

    entry.callSign = "DL1ABC";
    EXPECT_EQ(form.showCall(entry), 2);
    ASSERT_EQ(form.earlierGrid()->rowCount(), 1);
    EXPECT_EQ(form.earlierGrid()->item(0, 0)->text(), "2026-03-01");
    EXPECT_EQ(form.earlierGrid()->item(0, 7)->text(), "HANS");
}

// The calls holding the typed characters inside come from the partial search a moment later,
// below those that begin with them; a newer entry's list never takes an older search's calls.
TEST(TWkdListForm, PartialSearchAddsCallsHoldingTheTypedCharacters) {
    TestStation t;
    int n = 0;
    for (const char* call : {"DL1ABC", "OE1ABD", "1ABX", "K7ZZ"})
        t.station.worked().AddWorked(QsoRecordBuilder().call(call).band(4).mode(0), 1, n++);
    t.station.operatorSection.workedSearch = 0;
    TWkdListForm form(t.station);
    QsoRecord entry = QsoRecordBuilder().call("1AB").band(5).mode(0);
    form.showCall(entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.similarGrid()->count() == 3; }, 5000));
    EXPECT_EQ(form.similarGrid()->item(0)->text(), "1ABX");  // begins with it: the list's own
    EXPECT_EQ(form.similarGrid()->item(1)->text(), "DL1ABC");
    EXPECT_EQ(form.similarGrid()->item(2)->text(), "OE1ABD");

    entry.callSign = "7Z";
    form.showCall(entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.similarGrid()->count() == 1; }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(form.similarGrid()->count(), 1);
    EXPECT_EQ(form.similarGrid()->item(0)->text(), "K7ZZ");
}

TEST(TWkdListForm, UndoLogListsTheLastQsosAndAsksToChangeTheChosenOne) {
    TestStation t;  // the clock's year is 2026
    TWkdListForm form(t.station);
    form.showLastLogged();
    EXPECT_EQ(form.windowTitle(), " No log");
    EXPECT_EQ(form.earlierGrid()->rowCount(), 0);

    QsoRecord deleted = QsoRecordBuilder().call("DL9DEL").date(2026, 3, 2);
    deleted.callSign.length = 0;
    WriteAll(t.dir / "LOG_2026.ORV", LogFileImage({QsoRecordBuilder().call("DL1ABC").date(2026, 3, 1).time(9, 7),
                                                   deleted, QsoRecordBuilder().call("K1AA").date(2026, 3, 3)}));
    t.logs().ScanLogFiles();
    form.showLastLogged();
    EXPECT_EQ(form.windowTitle(), " Last logged");
    ASSERT_EQ(form.earlierGrid()->rowCount(), 2);
    EXPECT_EQ(form.earlierGrid()->item(0, 0)->text(), "Mar 01");
    EXPECT_EQ(form.earlierGrid()->item(0, 1)->text(), "09:07");
    EXPECT_EQ(form.earlierGrid()->item(1, 2)->text(), "K1AA");  // downwards: the newest last
    EXPECT_TRUE(form.showDownwards()->isVisible());
    EXPECT_EQ(form.showUpwards()->text(), "Show logged upwards");
    form.showUpwards()->trigger();
    EXPECT_EQ(form.earlierGrid()->item(0, 2)->text(), "K1AA");

    // Choosing the older QSO asks for record 0, not for the row's position.
    form.show();
    QSignalSpy chosen(&form, &TWkdListForm::changeQsoRequested);
    QTableWidget* grid = form.earlierGrid();
    const QPoint older = grid->visualItemRect(grid->item(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, older);
    EXPECT_EQ(chosen.count(), 0);  // a click only selects
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, older);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(form.showsLastLogged());

    // Back to a typed call: the Worked form again.
    form.showCall(QsoRecordBuilder().call("DL1ABC"));
    EXPECT_EQ(form.windowTitle(), " Worked");
    EXPECT_FALSE(form.showDownwards()->isVisible());
}

}  // namespace
}  // namespace orvane
