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

// The filters kept with the settings: the window opens with them (painting and controls),
// gives back each change the user makes, and the contest mode adds its bands without storing.
TEST(TSquareMapForm, OpensWithTheStoredFiltersAndGivesBackChanges) {
    WorkedStatistics stats;
    QsoRecord r = QsoRecordBuilder().band(10).mode(0);
    r.locator = "JO73";
    stats.AddQso(r);
    SquareFilters stored{(1u << 4) | (1u << 5), 1};  // 20 m and 17 m, CW
    std::vector<SquareFilters> given;
    TSquareMapForm form([&] { return SquareTable(stats); }, [] { return std::string("JO62QM"); });
    form.storedFilters = [&] { return stored; };
    QObject::connect(&form, &TSquareMapForm::filtersChanged, [&](const SquareFilters& f) { given.push_back(f); });
    QCheckBox* ssb = nullptr;
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->text() == "SSB") ssb = box;
    ASSERT_NE(ssb, nullptr);

    form.show();
    EXPECT_EQ(form.filters().bands, stored.bands);
    EXPECT_EQ(form.filters().modes, 1);
    for (int b = 0; b < 18; ++b)
        EXPECT_EQ(form.bands()->item(b)->checkState() == Qt::Checked, b == 4 || b == 5) << b;
    EXPECT_FALSE(ssb->isChecked());
    EXPECT_NE(At(form, "JO73", false), kSquareWorked);  // 2 m is off
    EXPECT_TRUE(given.empty());

    form.bands()->item(10)->setCheckState(Qt::Checked);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given.back().bands, (1u << 4) | (1u << 5) | (1u << 10));
    EXPECT_EQ(given.back().modes, 1);
    EXPECT_EQ(At(form, "JO73", false), kSquareWorked);
    ssb->setChecked(true);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given.back().modes, 3);
    form.close();

    // Reopened: what is stored now, not what the window had.
    stored = {1u << 17, 4};
    form.show();
    EXPECT_EQ(form.bands()->item(17)->checkState(), Qt::Checked);
    EXPECT_EQ(form.bands()->item(10)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(ssb->isChecked());
    form.close();

    form.showContest({{"JO62QM", 10, 0, 1}}, 2);
    EXPECT_EQ(form.filters().bands, (1u << 17) | 0x1FE00u);
    EXPECT_EQ(form.filters().modes, 7);
    EXPECT_EQ(given.size(), 2u);
    form.close();
}

}  // namespace
}  // namespace orvane
