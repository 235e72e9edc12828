// The worked-locator map of the award menu keeps its band and mode filters with the station's
// settings: it opens with the stored ones and a change goes into the image saved next.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

#include "TestStation.h"
#include "app/Settings.h"
#include "app/ui/AwardMenuCommands.h"
#include "app/ui/EditMenuCommands.h"
#include "app/ui/MainMenu.h"
#include "base/ui/TSelYearForm.h"
#include "map/ui/TSquareMapForm.h"
#include "platform/Endian.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {
namespace {

TEST(AwardMenuCommands, SquareMapFiltersComeFromAndGoToTheSettings) {
    TestStation t;
    QMainWindow window;
    auto* menu = new MainMenu(*window.menuBar());
    auto* period = new TSelYearForm(t.station.periodDialogServices(), &window);
    auto* edit = new EditMenuCommands(t.station, *menu, *period, &window);
    auto* worked = new TWorkedForm(t.station, &window);
    AwardMenuCommands commands(t.station, *menu, *worked, *edit, [] { return false; }, &window);
    TSquareMapForm& map = commands.mapForm();

    // Nothing stored yet: every band and mode.
    map.show();
    EXPECT_EQ(map.filters().bands, 0x3FFFFu);
    EXPECT_EQ(map.filters().modes, 7);
    map.close();

    t.station.settings.mapBands = (1u << 10) | (1u << 11);  // 2 m and 70 cm
    t.station.settings.mapModes = 2;                        // SSB
    map.show();
    EXPECT_EQ(map.bands()->item(10)->checkState(), Qt::Checked);
    EXPECT_EQ(map.bands()->item(4)->checkState(), Qt::Unchecked);
    EXPECT_EQ(map.filters().modes, 2);

    t.station.settingsChanged = false;
    map.bands()->item(11)->setCheckState(Qt::Unchecked);
    for (QCheckBox* box : map.findChildren<QCheckBox*>())
        if (box->text() == "CW") box->setChecked(true);
    EXPECT_TRUE(t.station.settingsChanged);
    const SettingsBytes image = EncodeSettings(t.station.settings);
    EXPECT_EQ(ReadLe<std::uint32_t>(image.data() + 96943), 1u << 10);
    EXPECT_EQ(image[96947], 3);
    map.close();
}

}  // namespace
}  // namespace orvane
