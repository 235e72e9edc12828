// The "Country" panel offscreen: fields and colours from a small log, the painted matrix, the
// QSO lists of its buttons, cell clicks, and a new call after an old one.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"
#include "qso/ui/TCountryPanel.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {
namespace {

constexpr int k20m = 4, k40m = 2, k15m = 6;

// The fixture builds a three-entity country table, adds three QSOs to both the worked index and
// the statistics, and writes the same records to LOG_2026.ORV, so the panel's colours and its QSO
// lists come from one consistent log.
struct PanelFixture {
    PanelFixture() {
        CountryTables tables;
        for (const char* p : {"F", "DL", "VK"}) {
            CountryEntry e;
            e.prefix = p;
            e.name = p;
            tables.entries.push_back(e);
        }
        // The country data needs its tables set before the statistics are reset from them; AddQso
        // further down counts against these tables.
        t.station.countryData =
            std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
        t.station.countryData->setTables(tables);
        t.station.statistics().reset(t.station.countryData->tables());
        // LOG_2026.ORV: F on 20 m CW with a card, DL on 20 m SSB, F on 40 m SSB.
        struct Q {
            const char* call;
            const char* country;
            int entry, band, mode;
            std::uint8_t qsl;
        } qsos[] = {{"F5ABC", "F", 1, k20m, 0, qsl::kReceived}, {"DL1ABC", "DL", 2, k20m, 1, 0},
                    {"F6XYZ", "F", 1, k40m, 1, 0}};
        std::vector<std::uint8_t> bytes;
        // The id returned here is the file number that AddWorked stores with each QSO, so the
        // panel can find the record in this file later.
        const int file = t.logs().table().registerFile("LOG_2026.ORV", 0);
        int index = 0;
        for (const Q& q : qsos) {
            // The minute is the loop index, which gives each record its own time: 12:00, 12:01,
            // 12:02.
            QsoRecord r = QsoRecordBuilder().call(q.call).date(2026, 6, 1).time(12, index).band(q.band).mode(q.mode);
            r.country = q.country;
            r.qslFlags = q.qsl;
            // Padding and the checksum are set before encoding, because EncodeQsoRecord writes the
            // record exactly as it is.
            PadQsoRecord(r);
            SetRecordChecksum(r);
            QsoBytes b = EncodeQsoRecord(r);
            // Records are appended in loop order. Record n in the file is the one whose index n
            // goes to AddWorked; the QSO buttons depend on this when they read the log back.
            bytes.insert(bytes.end(), b.begin(), b.end());
            // The entry numbers give F as 1 and DL as 2. VK gets no QSO, so it is the entity never
            // worked.
            t.station.worked().AddWorked(r, file, index++, static_cast<std::uint16_t>(q.entry));
            t.station.statistics().AddQso(r);
        }
        WriteAll(t.dir / "LOG_2026.ORV", bytes);
        // The data directory is set only once the log file exists on disk.
        t.logs().setDataDirectory(t.dir.path());
    }
    // Only a resolved result has a distance. With kResolved the Direction field reads "45°    850
    // km"; any other status gives a distance of 0.
    static CountryPanelInput Input(const char* prefix, int band, int cls, std::uint8_t status = kResolved,
                                   const char* locator = "") {
        CountryPanelInput in;
        in.result.prefix = prefix;
        in.result.name = std::string("Land ") + prefix;
        in.result.status = status;
        in.result.distance = status == kResolved ? 850 : 0;
        in.result.bearing = 45;
        in.band = band;
        in.modeClass = cls;
        in.locator = locator;
        return in;
    }
    // The matrix is grabbed again on every call, so each pixel shows what is painted after the
    // latest ShowCountryPanel.
    QRgb pixel(const QPoint& p) { return panel.matrix()->grab().toImage().pixel(p); }

    // Declaration order matters: the station is built before the worked form, and the panel takes
    // references to both.
    TestStation t;
    TWorkedForm worked{t.station};
    TCountryPanel panel{t.station, worked};
};

TEST(TCountryPanel, WorkedConfirmedAndNewEntityInFieldsAndMatrix) {
    PanelFixture f;
    f.panel.show();
    f.panel.ShowCountryPanel(PanelFixture::Input("F", k20m, 0));
    EXPECT_EQ(f.panel.fieldText("Country"), "F");
    EXPECT_EQ(f.panel.fieldText("CountryName"), "Land F");
    EXPECT_EQ(f.panel.fieldText("Direction"), QString::fromUtf8("45°    850 km"));
    // F has a confirmed QSO on 20 m class 0, so the Country field is lime.
    EXPECT_EQ(f.panel.fieldColour("Country"), QColor(0x00, 0xFF, 0x00));
    TCountryMatrix* m = f.panel.matrix();
    // Confirmed on 20 m CW (lime), worked on 40 m FONE (aqua), nothing on 15 m.
    EXPECT_EQ(QColor(f.pixel(m->cellRect(k20m, 0).center())), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(QColor(f.pixel(m->cellRect(k40m, 1).center())), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(QColor(f.pixel(m->cellRect(k15m, 0).center())), QColor(0xE0, 0xE0, 0xE0));
    // The current cell is framed.
    EXPECT_EQ(QColor(f.pixel(m->cellRect(k20m, 0).topLeft() + QPoint(1, 1))), QColor(0xFF, 0x30, 0x30));

    // DL was worked on 20 m class 1 without a card, so the field is aqua.
    f.panel.ShowCountryPanel(PanelFixture::Input("DL", k20m, 1));
    EXPECT_EQ(f.panel.fieldColour("Country"), QColor(0x00, 0xFF, 0xFF));
    // F has QSOs, but none on 20 m class 1, which gives this pink.
    f.panel.ShowCountryPanel(PanelFixture::Input("F", k20m, 1));
    EXPECT_EQ(f.panel.fieldColour("Country"), QColor(0xFF, 0xC0, 0xFF));
    // VK has no QSO at all, which gives the stronger magenta.
    f.panel.ShowCountryPanel(PanelFixture::Input("VK", k20m, 0));
    EXPECT_EQ(f.panel.fieldColour("Country"), QColor(0xFF, 0x60, 0xFF));
    // The matrix now follows VK, so F's 20 m class 0 QSO no longer colours the cell.
    EXPECT_EQ(QColor(f.pixel(m->cellRect(k20m, 1).center())), QColor(0xE0, 0xE0, 0xE0));
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    // A screenshot is saved only when ORVANE_SHOTS names a folder.
    if (!dir.isEmpty()) f.panel.grab().save(QString::fromUtf8(dir) + "/country-panel.png");
}

TEST(TCountryPanel, ANewCallClearsWhatThePreviousCallShowed) {
    PanelFixture f;
    f.panel.show();
    f.panel.ShowCountryPanel(PanelFixture::Input("F", k20m, 0, kResolved, "JN18"));
    // The spy starts after the first call, so it counts only the signal from the second one.
    QSignalSpy map(&f.panel, &TCountryPanel::dxPosition);
    f.panel.ShowCountryPanel(PanelFixture::Input("", k20m, 0, kChooseEntry, "JO62"));
    EXPECT_EQ(f.panel.fieldText("Country"), "");
    EXPECT_EQ(f.panel.fieldText("CountryName"), "");
    EXPECT_EQ(f.panel.fieldText("Direction"), "");
    // The locator is still shown, even though the entity is not resolved.
    EXPECT_EQ(f.panel.fieldText("Locator"), "JO62");
    EXPECT_FALSE(f.panel.fieldColour("Country").isValid());
    EXPECT_TRUE(f.panel.findChild<QLabel*>("ChooseMark")->isVisible());
    EXPECT_EQ(QColor(f.pixel(f.panel.matrix()->cellRect(k20m, 0).center())), QColor(0xE0, 0xE0, 0xE0));
    // The map is told once, and that there is no position.
    ASSERT_EQ(map.count(), 1);
    EXPECT_FALSE(map.at(0).at(0).toBool());
    f.panel.ClearCountryPanel();
    EXPECT_FALSE(f.panel.findChild<QLabel*>("ChooseMark")->isVisible());
}

TEST(TCountryPanel, ButtonsListTheEntitysQsosOnceTheLogsAreLoaded) {
    PanelFixture f;
    f.panel.show();
    f.panel.ShowCountryPanel(PanelFixture::Input("F", k40m, 1));
    auto* all = f.panel.findChild<QPushButton*>("ShowQSOs");
    auto* bandMode = f.panel.findChild<QPushButton*>("ShowBandModeQSOs");
    // Both buttons stay disabled until setLogsLoaded(true).
    EXPECT_FALSE(all->isEnabled());
    EXPECT_FALSE(bandMode->isEnabled());
    f.panel.setLogsLoaded(true);
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_TRUE(f.worked.isVisible());
    EXPECT_EQ(f.worked.windowTitle(), "QSOs with country F");
    // F5ABC and F6XYZ are listed in their file order. DL1ABC is left out because its entity is
    // different.
    ASSERT_EQ(f.worked.lines().size(), 2u);
    EXPECT_NE(f.worked.lines()[0].find("F5ABC"), std::string::npos);
    EXPECT_NE(f.worked.lines()[1].find("F6XYZ"), std::string::npos);
    f.worked.hide();
    QTest::mouseClick(bandMode, Qt::LeftButton);
    // Band k40m with class 1 gives "7 MHz" and "FONE" in the title, and only F6XYZ matches both.
    EXPECT_EQ(f.worked.windowTitle(), "QSOs with country  F     Band: 7 MHz        Mode: FONE ");
    ASSERT_EQ(f.worked.lines().size(), 1u);
    EXPECT_NE(f.worked.lines()[0].find("F6XYZ"), std::string::npos);
}

TEST(TCountryPanel, ACellClickGivesBandAndClassToTheWorkWindow) {
    PanelFixture f;
    f.panel.show();
    QSignalSpy chosen(&f.panel, &TCountryPanel::bandModeChosen);
    TCountryMatrix* m = f.panel.matrix();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(k15m, 2).center());
    EXPECT_EQ(chosen.count(), 0);  // no work window: nothing to set
    QWidget work;
    f.panel.setWorkWindow(&work);
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(k15m, 2).center());
    EXPECT_EQ(chosen.count(), 0);  // a closed work window takes nothing either
    work.show();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(k15m, 2).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), k15m);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 2);
    // On the VHF range the same column is a VHF band.
    f.panel.toggleRange();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(10, 0).center());
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 10);
    EXPECT_EQ(f.panel.bandLabelsText(), "  50 144 4321240230034005600 10G ???");
    // Each label fits over its column with room to spare: they do not run together.
    for (QLabel* l : f.panel.findChild<QWidget*>("BandLabels")->findChildren<QLabel*>()) {
        // Each label's text must be narrower than its width minus 2, and each label must be as
        // wide as a matrix cell.
        EXPECT_LT(l->fontMetrics().horizontalAdvance(l->text()), l->width() - 2) << l->text().toStdString();
        EXPECT_EQ(l->width(), m->cellRect(9, 0).width());
    }
}

}  // namespace
}  // namespace orvane
