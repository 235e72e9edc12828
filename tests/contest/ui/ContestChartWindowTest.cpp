// The contest chart window on a real contest: a whole entry of 12,000 QSOs imported and drawn,
// every view chosen from the popup menu, and the chart saved as PNG.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "../DeliveredCountry.h"
#include "TestFolder.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestChart.h"
#include "contest/ui/TContChartForm.h"
#include "country/CountryFileParser.h"

namespace orvane {
namespace {

TEST(ContestChartForm, RealContestDrawnInEveryViewAndSavedAsPng) {
    const std::string path = kRealCabrillo + "2024_cq-ww-cw_k3lr.log";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real log";
    const CountryTables* tables = &DeliveredCountryTables();
    const CabrilloRead read = ReadCabrillo(Slurp(path));
    ASSERT_TRUE(read.log);
    const ContestDescriptor& wwdx = *ContestOfCabrilloName(read.log->tag("CONTEST"));
    long uncertain = 0;
    const std::vector<QsoRecord> records = CabrilloContestRecords(*read.log, wwdx, *tables, uncertain);

    TContChartForm form;
    form.resize(1200, 600);
    form.setMinutes(ChartMinutesOf(wwdx, records), ContestChartCaption("WWDX24C_"));
    EXPECT_EQ(form.windowTitle(), "CQ-WW-DX 24");
    EXPECT_EQ(form.view(), ChartView::TotalResult);
    EXPECT_EQ(form.bars().hours, 48);
    // The last bar with data holds the score of the whole entry (the window's formula).
    long long best = 0;
    for (long long v : form.bars().series[1].values) best = std::max(best, v);
    EXPECT_EQ(best, CabrilloScore(ScoreCabrillo(*read.log, wwdx, *tables, false)).scorer->score());

    // Every view of the popup menu; the QSOs of "Number of QSOs" add up to the entry's.
    const QList<QAction*> actions = form.popupMenu()->actions();
    ASSERT_GE(actions.size(), 7);
    for (int i = 0; i < 7; ++i) actions[i]->trigger();
    EXPECT_EQ(form.view(), ChartView::TotalResult);
    form.showView(ChartView::Qsos);
    long long qsos = 0;
    for (const ChartSeries& series : form.bars().series)
        if (series.shown) qsos += *std::max_element(series.values.begin(), series.values.end());
    EXPECT_EQ(qsos, static_cast<long long>(records.size()));

    TempDir dir;
    for (ChartView view : {ChartView::TotalResult, ChartView::QsoRate}) {
        form.showView(view);
        const std::string png = dir / (view == ChartView::QsoRate ? "rate.png" : "total.png");
        ASSERT_TRUE(form.savePng(QString::fromStdString(png)));
        const QImage image(QString::fromStdString(png));
        EXPECT_EQ(image.width(), 1200);
        EXPECT_GT(std::filesystem::file_size(png), 10000u);
        if (const char* keep = std::getenv("ORVANE_KEEP_CHART")) std::filesystem::copy_file(png, std::string(keep) + "-" + std::filesystem::path(png).filename().string(), std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace orvane
