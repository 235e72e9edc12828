// The award windows offscreen on a station: the list window's matrix, clicks and export, the
// worked call-sign list with its hand-over to Group Modify, the QSO statistics and the DXCC
// application window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/Station.h"
#include "awards/LocatorList.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "country/CountryTables.h"
#include "qso/WorkedIndex.h"
#include "scan/ui/TAwardListForm.h"
#include "scan/ui/TDxccApplForm.h"
#include "scan/ui/TQsoStatisticsForm.h"
#include "scan/ui/TWkdCallsForm.h"

namespace orvane {
namespace {

// Country data with three entries is loaded and handed to the statistics. The worked index is
// allocated before any QSO is logged.
struct AwardStation : TestStation {
    AwardStation() {
        station.countryData = std::make_shared<CountryData>(files, messages, startup, progress, dir.path());
        CountryTables tables;
        for (auto [p, c, n] : {std::tuple{"DL", 1, "Germany"}, std::tuple{"F", 1, "France"}, std::tuple{"K", 4, "United States"}}) {
            CountryEntry e;
            e.prefix = p;
            e.continent = static_cast<std::uint8_t>(c);
            e.name = n;
            tables.entries.push_back(e);
        }
        station.countryData->setTables(std::move(tables));
        station.statistics().reset(station.countryData->tables());
        std::uint64_t kb = 0;
        EXPECT_TRUE(station.worked().AllocWorked(100, false, kb));
    }
    // All records are written as one batch and the log-file message is cleared, as in the scan
    // fixture.
    void log(std::vector<QsoRecord> recs) {
        int table = 0;
        ASSERT_TRUE(logs().AppendBatch("LOG_2026.ORV", recs, table));
        messages.clear();
    }
    static QsoRecord Q(const std::string& call, const char* country, int band, int mode, std::uint8_t qsl = 0) {
        QsoRecord r = QsoRecordBuilder().call(call).date(2026, 3, 14).time(12, 0).band(band).mode(mode);
        r.country = country;
        r.countryState = 0;
        r.qslFlags = qsl;
        return r;
    }
};

// The two squares are listed in sorted order, so JN18 comes before JO62.
TEST(TAwardListForm, MatrixClicksAndExport) {
    AwardStation s;
    QsoRecord a = AwardStation::Q("DL1AA", "DL", 4, 0, qsl::kReceived);
    a.locator = "JO62";
    QsoRecord b = AwardStation::Q("F1AA", "F", 6, 1);
    b.locator = "JN18";
    s.log({a, b});
    TAwardListForm form;
    TAwardListForm::Content c;
    c.caption = "Worked Locators (Squares)";
    c.heading = "  Square";
    c.span = kHfSpan;
    const auto table = SquareTable(s.station.statistics());
    c.list = BuildLocatorList(table, kHfSpan);
    c.total = c.list.total();
    c.showMap = true;
    c.exportFile = s.dir / "LOC_wkd.TXT";
    c.exportText = [table] { return LocatorExportText(table); };
    form.setContent(std::move(c));
    form.show();
    EXPECT_EQ(form.windowTitle(), "Worked Locators (Squares)");
    ASSERT_EQ(form.matrix()->rowCount(), 2);
    EXPECT_EQ(form.matrix()->item(0, 0)->text(), "JN18");
    EXPECT_EQ(form.matrix()->columnCount(), 10);
    EXPECT_EQ(form.total()->text(), "Total: 2");
    EXPECT_TRUE(form.mapButton()->isVisible());
    EXPECT_EQ(form.details()->rowCount(), 11);
    // A cell 36 wide is split in three parts by x. x = 0, 20 and 35 fall in the first, second and
    // third part.
    EXPECT_EQ(TAwardListForm::ThirdAt(0, 36), 0);
    EXPECT_EQ(TAwardListForm::ThirdAt(20, 36), 1);
    EXPECT_EQ(TAwardListForm::ThirdAt(35, 36), 2);
    QSignalSpy spy(&form, &TAwardListForm::qsosWanted);
    // Column 0 holds the square, so column 5 is band 4 (20 m). Third 0 picks CW, and the band goes
    // out as the second argument of qsosWanted.
    form.clickCell(1, 5, 0);  // JO62, 20 m, CW
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 4);
    std::string saved;
    // The hooks replace the file dialog and the writing. saved records the proposed path and the
    // first 7 characters of the export text.
    form.chooseFile = [](const std::string&, const std::string& proposed) { return proposed; };
    form.saveExport = [&](const std::string& path, const std::string& text) { saved = path + "|" + text.substr(0, 7); };
    form.exportFile();
    EXPECT_EQ(saved, s.dir / "LOC_wkd.TXT|Wkd  CW");
}

// F1AA gets country XX, which is not in the table. K1AA is logged with country DL. Each QSO is its
// own row.
TEST(TWkdCallsForm, PagesSearchAndGroupModifyOfOneCall) {
    AwardStation s;
    std::vector<QsoRecord> recs;
    for (const char* call : {"DL1AA", "DL1AA", "F1AA", "K1AA"}) recs.push_back(AwardStation::Q(call, "DL", 4, 0));
    recs[2].country = "XX";
    s.log(recs);
    TWkdCallsForm form(s.station);
    form.open(false);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Worked Call Signs");
    ASSERT_EQ(form.rows().size(), 4u);
    EXPECT_EQ(form.grid()->item(3, 0)->text(), "K1AA");
    form.search(QStringLiteral("F"));
    EXPECT_EQ(form.scroll()->value(), 1);  // four entries: one page
    QSignalSpy group(&form, &TWkdCallsForm::groupModify);
    // Rows 0 and 1 are both DL1AA, so one groupModify carries their two QSO places.
    form.grid()->clearSelection();
    form.grid()->selectRow(0);
    form.grid()->setSelectionMode(QAbstractItemView::MultiSelection);
    form.grid()->selectRow(1);
    form.editSelected();
    ASSERT_EQ(group.count(), 1);
    const auto places = group.at(0).at(0).value<std::vector<QsoPlace>>();
    EXPECT_EQ(places.size(), 2u);
    form.grid()->selectRow(2);
    // Adding F1AA mixes calls. The form then shows the message and does not run Group Modify on
    // them.
    form.editSelected();  // DL1AA twice and F1AA
    EXPECT_EQ(s.messages.texts().back(), "Group modification of different Call Signs not supported.");
    form.grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // With true, only QSOs whose country is not in the table are listed, here F1AA with XX, and
    // the search field is hidden.
    form.open(true);
    EXPECT_EQ(form.windowTitle(), "Worked Call Signs of deleted or undefined countries");
    ASSERT_EQ(form.rows().size(), 1u);
    EXPECT_EQ(form.rows()[0].cells[0], "F1AA");
    EXPECT_FALSE(form.searchField()->isVisible());
    // The hook stands in for the country dialog and picks F. The queued Yes answers the form's
    // confirmation.
    form.chooseCountry = [](std::string_view, std::string& prefix) {
        prefix = "F";
        return true;
    };
    s.messages.answers = {Answer::Yes};
    form.grid()->selectRow(0);
    form.changeCountry();
    EXPECT_TRUE(form.rows().empty());
    // After the change the QSO leaves the list and counts for entity 2 (F) on band 4, CW.
    EXPECT_EQ(s.station.statistics().cell(2, 4, 0).worked, 1);
}

TEST(TQsoStatisticsForm, TablesCountryAndDetail) {
    AwardStation s;
    s.log({AwardStation::Q("DL1AA", "DL", 4, 0, qsl::kReceived | qsl::kSent), AwardStation::Q("DL1AA", "DL", 6, 1),
           AwardStation::Q("K1AA", "K", 4, 2)});
    // Rows of the band/mode table are mode classes. Columns 0 to 8 are the nine HF bands and
    // column 9 the row total.
    TQsoStatisticsForm form(s.station);
    form.open(kHfSpan);
    form.show();
    // The combo lists "-all-" first and then the countries in table order.
    EXPECT_EQ(form.countries()->count(), 4);  // "-all-", DL, F, K
    EXPECT_EQ(form.bandMode()->item(0, 4)->text().trimmed(), "1");
    EXPECT_EQ(form.bandMode()->item(2, 9)->text().trimmed(), "1");
    EXPECT_EQ(form.continents()->item(0, 9)->text().trimmed(), "2");  // EU total
    EXPECT_EQ(form.calls(1)->item(0, 10)->text().trimmed(), "2");    // calls total
    // One of the three QSOs has its card sent: 33 %.
    EXPECT_EQ(form.sent()->text(), "33 %");
    // Index 3 is K, after "-all-", DL and F. The tables then hold only K1AA's QSO in mode class 2
    // on 20 m.
    form.chooseCountry(3);  // K
    EXPECT_EQ(form.bandMode()->item(2, 4)->text().trimmed(), "1");
    EXPECT_EQ(form.bandMode()->item(0, 4)->text().trimmed(), "0");
    EXPECT_EQ(form.received()->text(), "0 %");
    QSignalSpy spy(&form, &TQsoStatisticsForm::qsosWanted);
    // Column c of the times table is c + 1 QSOs, so column 1 asks for the stations worked twice.
    form.detail(0, 1);  // worked twice
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<std::string>(), "Stations worked 2-fold");
}

// One received card each for DL (CW, 20 m) and K (class 1 on band 6) shows as 001 per mode and
// band and 002 under any mode.
TEST(TDxccApplForm, AvailableAndWritten) {
    AwardStation s;
    s.log({AwardStation::Q("DL1AA", "DL", 4, 0, qsl::kReceived), AwardStation::Q("K1AA", "K", 6, 1, qsl::kReceived)});
    TDxccApplForm form(s.station);
    form.open();
    form.show();
    EXPECT_EQ(form.grid()->item(1, 0)->text(), "001");  // CW
    EXPECT_EQ(form.grid()->item(4, 0)->text(), "002");  // any
    EXPECT_EQ(form.grid()->item(9, 0)->text(), "001");  // 20 m
    // Row 3 of the award list is MIXED. Checking it makes writeFile write both confirmed QSOs to
    // the proposed DXCC_rec.txt.
    form.awards()->item(3)->setCheckState(Qt::Checked);  // MIXED
    form.chooseFile = [&](const std::string& proposed) { return proposed; };
    form.writeFile();
    EXPECT_EQ(form.records()->text(), "2 records");
    EXPECT_EQ(form.cards()->text(), "2 cards");
    EXPECT_EQ(form.grid()->item(4, 2)->text(), "002");
    EXPECT_FALSE(ReadAll(s.dir / "DXCC_rec.txt").empty());
}

}  // namespace
}  // namespace orvane
