// The cluster in the main window: the menu entries open its windows, a double-clicked spot
// fills the QSO window, the QSO window's "DX Spot" opens "Send DX Message" with its call.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "TestStation.h"
#include "app/ClusterStation.h"
#include "app/ui/ClusterMenuCommands.h"
#include "app/ui/MainMenu.h"
#include "cluster/ClusterModule.h"
#include "cluster/ui/SpotListView.h"
#include "cluster/ui/TDXForm.h"
#include "cluster/ui/TSendDxForm.h"
#include "cluster/ui/TTelnetForm.h"
#include "cluster/ui/TbandmapForm.h"
#include <QCheckBox>
#include <QComboBox>
#include "qso/WorkedIndex.h"
#include "qso/ui/TQSOForm.h"

namespace orvane {
namespace {

// The worked index gets room for 100 entries, and the clock is set to 03:40 on 1 March 2026, two
// minutes after the 0338Z time of the test spots; the judge reports a loaded log.
struct MainFixture {
    MainFixture() {
        t.enableBackup();
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.station.worked().AllocWorked(100, false, kb));
        t.clock.time = {{2026, 3, 1}, {3, 40, 0, 0}};
        t.station.ownCall = "DL1ABC";
        menu = new MainMenu(*window.menuBar());
        // The QSO window is built without links; setQsoWindow below is what couples it to the
        // cluster commands.
        qso = new TQSOForm(t.station, QsoLinks{nullptr, nullptr, nullptr, nullptr}, &window);
        commands = new ClusterMenuCommands(t.station, *menu, &window);
        commands->setQsoWindow(qso);
        SpotJudge judge = ClusterJudgeOf(t.station);
        judge.logLoaded = [] { return true; };
        t.station.cluster().setJudge(judge);
    }
    TestStation t;
    QMainWindow window;
    MainMenu* menu = nullptr;
    TQSOForm* qso = nullptr;
    ClusterMenuCommands* commands = nullptr;
};

// The DX Cluster action can be checked: the first trigger shows the window and checks the action,
// and the second hides the window.
TEST(ClusterMenuCommands, MenuEntriesOpenTheWindows) {
    MainFixture f;
    QAction* dx = f.menu->action(QStringLiteral("DXClusterClick"));
    QAction* telnet = f.menu->action(QStringLiteral("TelnetClick"));
    ASSERT_TRUE(dx && telnet);
    EXPECT_TRUE(dx->isEnabled());
    EXPECT_TRUE(telnet->isEnabled());
    dx->trigger();
    EXPECT_TRUE(f.commands->dxForm().isVisible());
    EXPECT_TRUE(dx->isChecked());
    dx->trigger();
    EXPECT_FALSE(f.commands->dxForm().isVisible());
    telnet->trigger();
    EXPECT_TRUE(f.commands->telnetForm().isVisible());
}

TEST(ClusterMenuCommands, ADoubleClickedSpotFillsTheQsoWindow) {
    MainFixture f;
    f.qso->OpenQsoWindow();
    ASSERT_TRUE(f.t.station.cluster().AddSpotLine(
        "W3LPL:     14025.0  VP8ABC       CQ up 2                        0338Z"));
    TDXForm& dx = f.commands->dxForm();
    dx.resize(500, 400);
    dx.show();
    // tick() moves the stored spots into the list, so the double click at (20, 5) hits the first
    // row.
    dx.tick();
    QTest::mouseDClick(dx.list()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(f.qso->callField()->text(), QStringLiteral("VP8ABC"));
    // 14025.0 kHz from the spot line becomes 14025000 Hz in the record.
    EXPECT_EQ(f.qso->controller().record().frequencyHz, 14025000);
    EXPECT_TRUE(f.qso->controller().spotFlag());

    // "DX Spot" of the QSO window: the spot window with the entry's call and frequency.
    QPushButton* spot = f.qso->button(QStringLiteral("&DX Spot"));
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->isEnabled());
    spot->click();
    TSendDxForm& send = f.commands->sendDxForm();
    EXPECT_TRUE(send.isVisible());
    EXPECT_EQ(send.callField()->text(), QStringLiteral("VP8ABC"));
    EXPECT_EQ(send.frequencyField()->text(), QStringLiteral("14025.0"));
}

// With RX checked, the spot list keeps only the QSO window's band and mode: in 40 m CW that is
// K1XYZ on 7025.0, not K1SSB on 7150.0 or K1ABC on 20 m.
TEST(ClusterMenuCommands, RxCouplesTheListToTheQsoWindowsBandAndMode) {
    MainFixture f;
    f.qso->OpenQsoWindow();
    f.qso->controller().setBandAndClass(2, 0);  // 40 m CW
    ClusterModule& c = f.t.station.cluster();
    ASSERT_TRUE(c.AddSpotLine("W3LPL:     14025.0  K1ABC        CQ                             0338Z"));
    ASSERT_TRUE(c.AddSpotLine("W3LPL:      7025.0  K1XYZ        CQ                             0338Z"));
    ASSERT_TRUE(c.AddSpotLine("W3LPL:      7150.0  K1SSB        CQ                             0338Z"));
    TDXForm& dx = f.commands->dxForm();
    dx.tick();
    EXPECT_EQ(c.store().entryCount(), 3u);
    dx.rxBox()->setChecked(true);
    dx.tick();
    EXPECT_EQ(c.store().entryCount(), 1u);
    EXPECT_EQ(c.store().row(0)->spot.call, "K1XYZ");
    f.qso->controller().setBandAndClass(4, 0);  // the QSO window goes to 20 m
    dx.tick();
    EXPECT_EQ(c.store().row(0)->spot.call, "K1ABC");
    dx.rxBox()->setChecked(false);  // the own choice again: all bands and modes
    dx.tick();
    EXPECT_EQ(c.store().entryCount(), 3u);
    // Unchecking brings the operator's own filters back, here 13 band bits set.
    EXPECT_EQ(c.settings().filters.bands, 0x1FFF);
}

TEST(ClusterMenuCommands, TheWindowsOpenWhereAndAsTheyWereLeft) {
    MainFixture f;
    OperatorSection& op = f.t.station.operatorSection;
    // The slot stores top first and then left, so {120, 140} places the frame at x 140, y 120.
    op.windowSlots[kDxClusterWindowSlot] = {120, 140, 0, 0};
    op.windowFlags |= kDxClusterWindowFlag;
    f.commands->start();
    TDXForm& dx = f.commands->dxForm();
    ASSERT_TRUE(dx.isVisible());
    EXPECT_EQ(dx.frameGeometry().topLeft(), QPoint(140, 120));
    EXPECT_FALSE(f.commands->bandmapForm().isVisible());
    dx.move(200, 160);
    f.commands->bandmapForm().show();
    // Saving writes both the position of each window and whether it is open; after both are
    // hidden, both flags are cleared.
    f.commands->saveWindowFlags();
    EXPECT_EQ(op.windowSlots[kDxClusterWindowSlot].top, dx.frameGeometry().top());
    EXPECT_EQ(op.windowSlots[kDxClusterWindowSlot].left, dx.frameGeometry().left());
    EXPECT_TRUE(op.windowFlags & kBandmapWindowFlag);
    f.commands->bandmapForm().hide();
    dx.hide();
    f.commands->saveWindowFlags();
    EXPECT_FALSE(op.windowFlags & (kBandmapWindowFlag | kDxClusterWindowFlag));
}

// The bandmap follows the QSO window's band and mode. The wait gives the window time to pick up
// the change, and the 40 m phone segment starts at 7020 kHz.
TEST(ClusterMenuCommands, TheBandmapFollowsTheQsoWindow) {
    MainFixture f;
    f.qso->OpenQsoWindow();
    f.qso->controller().setBandAndClass(4, 0);
    f.qso->render();
    f.menu->action(QStringLiteral("BandmapClick"))->trigger();
    TbandmapForm& map = f.commands->bandmapForm();
    ASSERT_TRUE(map.isVisible());
    EXPECT_EQ(map.bandBox()->currentIndex(), 4);
    f.qso->controller().setBandAndClass(2, 1);  // 40 m phone
    f.qso->render();
    QTest::qWait(700);
    EXPECT_EQ(map.bandBox()->currentIndex(), 2);
    EXPECT_EQ(map.modeBox()->currentIndex(), 1);
    EXPECT_EQ(f.t.station.cluster().bandmap().segment().lowerKHz, 7020);
}

}  // namespace
}  // namespace orvane
