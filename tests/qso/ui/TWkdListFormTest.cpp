// The "Worked" list window offscreen over real log files: both grids, the mark, the toggles.
#include <gtest/gtest.h>

#include <QAction>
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

    TWkdListForm form(t.station);
    EXPECT_EQ(form.windowTitle(), " Worked");
    QsoRecord entry = QsoRecordBuilder().call("DL1AB").band(4).mode(0);
    EXPECT_EQ(form.showCall(entry), 0);
    EXPECT_EQ(form.earlierGrid()->rowCount(), 0);
    ASSERT_EQ(form.similarGrid()->count(), 2);
    EXPECT_EQ(form.similarGrid()->item(0)->text(), "DL1ABC");
    EXPECT_TRUE(form.similarGrid()->item(0)->font().bold());  // same band and class

    form.masterSearch()->setChecked(true);  // shows the entry again with the master list
    EXPECT_EQ(form.similarGrid()->count(), 3);
    EXPECT_EQ(form.similarGrid()->item(2)->text(), "DL1ABZ");

    entry.callSign = "DL1ABC";
    EXPECT_EQ(form.showCall(entry), 2);
    ASSERT_EQ(form.earlierGrid()->rowCount(), 1);
    EXPECT_EQ(form.earlierGrid()->item(0, 0)->text(), "2026-03-01");
    EXPECT_EQ(form.earlierGrid()->item(0, 7)->text(), "HANS");
}

}  // namespace
}  // namespace orvane
