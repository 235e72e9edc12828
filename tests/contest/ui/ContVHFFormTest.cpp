// The VHF contest window: a VHF contest opens in it; a report typed with serial number and
// locator goes to the report field; distance points; the own locator stored with the serial
// number; the known-locator grid with Ctrl+L; the score table with "ODX/km"; the Swiss canton;
// the square map.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "TestStation.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/EdiImport.h"
#include "contest/SelectContestModel.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContVHFForm.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "country/ReferenceLists.h"

namespace orvane {
namespace {

struct VhfWindow {
    explicit VhfWindow(std::string_view contest, int mode = kContestModeCw, std::string ownLocator = "JO62QM",
                       std::string ownEntity = "DL")
        : commands(t.station, nullptr) {
        t.station.ownCall = "DL1XYZ";
        t.station.operatorSection.ownLocator = std::move(ownLocator);
        t.station.operatorSection.country.prefix = std::move(ownEntity);
        std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        StartupLines lines;
        NullProgress progress;
        auto data = std::make_shared<CountryData>(t.files, t.messages, lines, progress, t.dir.path());
        if (auto tables = ParseCountryText(text, "COUNTRY.TXT", {t.messages, lines, progress}))
            data->setTables(std::move(*tables));
        t.station.countryData = data;
        const ContestDescriptor& d = ContestByName(contest);
        QWidget* opened = commands.openContestWindow(
            {&d, mode, kAllContestBands, kNumberingPrivate, true,
             ComposeStem(std::string(d.fileCode), 2026, mode, kAllContestBands, kNumberingPrivate)});
        form = qobject_cast<TContVHFForm*>(opened);
        if (form) {
            form->activateWindow();
            QApplication::setActiveWindow(form);
            QCoreApplication::processEvents();
            form->callField()->setFocus();
        }
    }
    ~VhfWindow() {
        if (form) form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void type(const char* text) { QTest::keyClicks(focused(), QString::fromLatin1(text)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
    const QsoRecord& stored(std::size_t i) const { return form->contest().session.records().at(i); }

    TestStation t;
    ContestMenuCommands commands;
    TContVHFForm* form = nullptr;
};

TEST(ContVHFForm, DistanceQsoWithReportSerialAndLocator) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    EXPECT_TRUE(w.commands.windows().empty());
    EXPECT_EQ(w.commands.vhfWindows().size(), 1u);
    EXPECT_EQ(w.form->controller().record().band, 10);  // 2 m without a transceiver
    EXPECT_EQ(w.form->sentLocatorField()->text(), "JO62QM");
    EXPECT_FALSE(w.form->locatorGrid()->isVisible());

    w.type("dl2abc");
    w.key(Qt::Key_Space);
    ASSERT_EQ(w.focused(), w.form->rcvdField());
    w.type("599001JN58TD");
    EXPECT_EQ(w.form->findChild<QLineEdit*>("RcvdRst")->text(), "599");
    EXPECT_EQ(w.form->rcvdField()->text(), "001JN58TD");
    EXPECT_EQ(w.form->findChild<QLineEdit*>("Points")->text().trimmed(), "502");
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 1u);
    EXPECT_EQ(w.stored(0).sentNr.str(), "001 JO62QM");
    EXPECT_EQ(w.stored(0).rcvdNr.str(), "001 JN58TD");
    EXPECT_EQ(w.stored(0).rcvdRst.str(), "599");
    EXPECT_EQ(w.stored(0).points, 502);
    // The sent field goes on with the plain serial number (the second is typed, as in every
    // contest, before the numbers count on by themselves).
    EXPECT_EQ(w.form->sentField()->text(), "001");

    // The score table: 50 MHz to 10 GHz and "Total"; the 2 m column's longest distance.
    QTableWidget* score = w.form->scoreTable();
    ASSERT_EQ(score->columnCount(), 9);
    EXPECT_EQ(score->horizontalHeaderItem(8)->text(), "Total");
    int odxRow = -1;
    for (int row = 0; row < score->rowCount(); ++row)
        if (score->verticalHeaderItem(row) && score->verticalHeaderItem(row)->text() == "ODX/km") odxRow = row;
    ASSERT_GE(odxRow, 0);
    EXPECT_EQ(score->item(odxRow, 1)->text().trimmed(), "502");

    // The locator alone has no serial number.
    w.type("DL3ABC");
    w.key(Qt::Key_Space);
    w.type("JO40AA");
    w.key(Qt::Key_Return);
    EXPECT_TRUE(w.form->errorLine()->text().startsWith("Serial number missing.")) << w.form->errorLine()->text().toStdString();
    EXPECT_EQ(w.form->contest().session.count(), 1u);
}

TEST(ContVHFForm, KnownLocatorsStepWithCtrlL) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    ReferenceLists& lists = w.t.station.lists();
    ASSERT_TRUE(lists.AddLocator("DL2ABC", "JN58TD", true));
    ASSERT_TRUE(lists.AddLocator("DL2ABC", "JO40AA", true));
    w.type("DL2ABC");
    EXPECT_TRUE(w.form->locatorGrid()->isVisible());
    // The newest known locator is proposed and scores at once.
    EXPECT_EQ(w.form->controller().record().locator.str(), "JO40AA");
    EXPECT_NE(w.form->controller().record().points, 0);
    w.key(Qt::Key_Space);
    w.type("001");
    w.key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w.form->rcvdField()->text(), "001 JO40AA");
    w.key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w.form->rcvdField()->text(), "001 JN58TD");
    w.key(Qt::Key_L, Qt::ControlModifier);  // wraps to the first
    EXPECT_EQ(w.form->rcvdField()->text(), "001 JO40AA");
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(w.form->locatorGrid()->isVisible());
}

TEST(ContVHFForm, SwissStationFillsInItsCanton) {
    VhfWindow w("Helvetia-VHF/UHF/Microwaves", kContestModeMixed, "JN47NE", "HB");
    ASSERT_TRUE(w.form);
    QLineEdit* locator = w.form->sentLocatorField();
    EXPECT_EQ(locator->text(), "JN47NE/XX");
    w.form->callField()->setFocus();
    w.type("HB9ABC");
    w.form->rcvdField()->setFocus();
    w.type("001 JN47NE/ZH");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.form->contest().session.count(), 0u);
    ASSERT_FALSE(w.t.messages.asked.empty());
    EXPECT_EQ(w.t.messages.asked.back().text, "Update XX with Kanton letters");
    locator->setFocus();
    locator->setText(QString());
    QTest::keyClicks(locator, QStringLiteral("JN47NE/BE"));
    w.form->rcvdField()->setFocus();
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 1u);
    EXPECT_EQ(w.stored(0).sentNr.str(), "001 JN47NE/BE");
    EXPECT_EQ(w.stored(0).contMult1.str(), "ZH");
}

TEST(ContVHFForm, SquareMapGetsTheVhfMapSquares) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    std::vector<VhfMapSquare> shown, logged;
    int hours = 0;
    w.form->showSquareMap = [&](std::vector<VhfMapSquare> qsos, int h) { shown = std::move(qsos), hours = h; };
    w.form->squareLogged = [&](const VhfMapSquare& q) { logged.push_back(q); };
    w.type("DL2ABC");
    w.key(Qt::Key_Space);
    w.type("001JN58TD");
    w.key(Qt::Key_Return);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].locator, "JN58TD");
    EXPECT_EQ(logged[0].band, 10);
    w.form->findChild<QPushButton*>("SquareMap")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].locator, "JN58TD");
    EXPECT_EQ(hours, 1);
}

// A real entry (LZ1JH, IARU Region 1 May contest 2016, 63 QSOs on 2 m) imported and worked on:
// the window's serial number goes on from the file's last one, and its longest distance is the
// one the entry claims ("CODXC=UT5DV;KN18DO;663").
TEST(ContVHFForm, RealEntryGoesOnWhereItsFileEnds) {
    const std::string path = ORVANE_TESTDATA "/../../../shared/testdata/edi/LZ1JH_144.edi";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no EDI logs here";
    TestStation t;
    std::ifstream in(path, std::ios::binary);
    EdiImportRequest request{std::string(std::istreambuf_iterator<char>(in), {}), "", nullptr};
    const EdiImportResult imported = ImportEdi(t.logs(), t.files, request);
    ASSERT_TRUE(imported.ok) << imported.error;
    ASSERT_EQ(imported.qsos, 63);
    t.station.ownCall = "LZ1JH";
    t.station.operatorSection.ownLocator = "KN12PQ";
    t.station.operatorSection.country.prefix = "LZ";
    ContestMenuCommands commands(t.station, nullptr);
    const std::optional<ContestSelection> selection = SelectionOfStem(imported.fileName.substr(0, 8), false);
    ASSERT_TRUE(selection);
    auto* form = qobject_cast<TContVHFForm*>(commands.openContestWindow(*selection));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->contest().session.count(), 63u);
    EXPECT_EQ(form->sentField()->text(), "064");
    QTableWidget* score = form->scoreTable();
    int odxRow = -1;
    for (int row = 0; row < score->rowCount(); ++row)
        if (score->verticalHeaderItem(row) && score->verticalHeaderItem(row)->text() == "ODX/km") odxRow = row;
    ASSERT_GE(odxRow, 0);
    ASSERT_EQ(score->horizontalHeaderItem(1)->text().trimmed(), "144");
    ASSERT_TRUE(score->item(odxRow, 1));
    EXPECT_NEAR(score->item(odxRow, 1)->text().trimmed().toInt(), 663, 1);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane
