// The map of worked squares offscreen: the world and the zoom picture with their labels, the
// filters of the band list and the mode boxes, the contest mode hour by hour. With
// ORVANE_SQUARE_MAP_PNG set the two pictures are written there to be looked at.
#include "map/ui/TSquareMapForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <cstdlib>

#include "QsoRecordBuilder.h"
#include "awards/LocatorList.h"

namespace orvane {
namespace {

QRgb At(const TSquareMapForm& form, const char* square, bool zoom) {
    const auto r = zoom ? ZoomSquareRect(ZoomOriginOf("JO62QM"), square) : WorldSquareRect(square);
    return form.picture().pixel(22 + r->left + 1, 14 + r->top + 1) & 0xFFFFFF;
}

TEST(TSquareMapForm, WorldAndZoomWithFiltersAndOwnSquare) {
    WorkedStatistics stats;
    auto add = [&](const char* loc, int band, int mode, std::uint8_t qsl) {
        QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
        r.locator = loc;
        r.qslFlags = qsl;
        stats.AddQso(r);
    };
    for (const char* loc : {"JO61", "JO72", "JN58", "IO91", "KO85", "FN20", "PM95", "QF56", "GG66"}) add(loc, 4, 0, 0);
    for (const char* loc : {"JO50", "JO40", "IO83", "KP20"}) add(loc, 4, 1, qsl::kReceived);
    add("JO73", 10, 0, qsl::kReceived);  // confirmed on 2 m only
    TSquareMapForm form([&] { return SquareTable(stats); }, [] { return std::string("JO62QM"); });
    form.show();
    EXPECT_EQ(form.windowTitle(), "Worked Locators (Squares)");
    EXPECT_EQ(At(form, "JO62", false), kSquareOwn);
    EXPECT_EQ(At(form, "JO61", false), kSquareWorked);
    EXPECT_EQ(At(form, "IO83", false), kSquareConfirmed);
    EXPECT_EQ(At(form, "JO73", false), kSquareConfirmed);
    EXPECT_EQ(form.picture().size(), QSize(742, 374));

    // 2 m off in the band list: JO73 is left unpainted.
    form.bands()->item(10)->setCheckState(Qt::Unchecked);
    EXPECT_NE(At(form, "JO73", false), kSquareConfirmed);
    EXPECT_NE(At(form, "JO73", false), kSquareWorked);
    if (const char* dir = std::getenv("ORVANE_SQUARE_MAP_PNG")) form.picture().save(QString::fromLocal8Bit(dir) + "/squares-world.png");

    form.setZoom(true);
    EXPECT_EQ(At(form, "JO62", true), kSquareOwn);
    EXPECT_EQ(At(form, "JO50", true), kSquareConfirmed);
    EXPECT_EQ(At(form, "JN58", true), kSquareWorked);
    if (const char* dir = std::getenv("ORVANE_SQUARE_MAP_PNG")) form.picture().save(QString::fromLocal8Bit(dir) + "/squares-zoom.png");
    form.close();
}

TEST(TSquareMapForm, NoOwnLocatorNoZoomContestByHour) {
    WorkedStatistics stats;
    TSquareMapForm form([&] { return SquareTable(stats); }, [] { return std::string(); });
    form.show();
    EXPECT_FALSE(form.zoomBox()->isEnabled());
    form.showContest({{"JO62QM", 10, 0, 1}, {"JN79", 10, 1, 2}}, 24);
    EXPECT_TRUE(form.contestMode());
    EXPECT_EQ(At(form, "JO62", false), kSquareWorked);
    EXPECT_EQ(At(form, "JN79", false), kSquareWorked);
    form.setOneHour(true);
    form.setHour(1);
    EXPECT_EQ(At(form, "JO62", false), kSquareWorked);
    EXPECT_NE(At(form, "JN79", false), kSquareWorked);
    form.contestQso({"JO30", 10, 0, 1});
    EXPECT_EQ(At(form, "JO30", false), kSquareWorked);
    form.close();
    EXPECT_FALSE(form.contestMode());
}

}  // namespace
}  // namespace orvane
