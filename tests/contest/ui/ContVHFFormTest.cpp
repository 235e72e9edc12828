// The VHF contest window: a VHF contest opens in it; a report typed with serial number and
// locator goes to the report field; distance points; the own locator stored with the serial
// number; the known-locator grid with Ctrl+L; the score table with "ODX/km"; the Swiss canton;
// the square map.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "ChartedQsos.h"
#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/EdiImport.h"
#include "contest/SelectContestModel.h"
#include "contest/ContestChart.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContChartForm.h"
#include "contest/ui/TMultiForm.h"
#include "log/LogFiles.h"
#include "qso/CountryPanelModel.h"
#include "qso/WorkedIndex.h"
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/TContestForm.h"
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

// The VHF window has its own chart, rebuilt after every QSO, and "Worked Multipliers" follows
// it as it follows an HF window.
TEST(ContVHFForm, ChartAndWorkedMultipliersFollowTheWindow) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    w.type("DL2ABC");
    w.key(Qt::Key_Space);
    w.type("001JN58TD");
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 1u);

    w.form->showChartButton()->click();
    TContChartForm* chart = w.form->chartForm();
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(chart->parent(), w.form);
    EXPECT_EQ(w.commands.chartForm(), nullptr);  // not the menu's chart of a chosen file
    EXPECT_EQ(chart->windowTitle(), ContestChartCaption(w.form->contest().selection.stem));
    chart->showView(ChartView::Qsos);
    EXPECT_EQ(ChartedQsos(*chart), 1);
    w.form->callField()->setFocus();
    w.type("DL3ABC");
    w.key(Qt::Key_Space);
    w.type("002JO40AA");
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 2u);
    EXPECT_EQ(ChartedQsos(*chart), 2);

    ASSERT_TRUE(w.commands.toggleWorkedMultis());
    TMultiForm* multi = w.commands.multiForm();
    multi->refresh();
    const ContestEntryController& c = w.form->controller();
    const std::string expected = WorkedMultipliersText(*w.form->contest().selection.descriptor, c.scorer().lists(),
                                                       ContestBandOfBand(c.record().band), c.record().mode, 1000);
    EXPECT_NE(expected.find("JN58"), std::string::npos) << expected;
    const QString shown = multi->memo()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("JN58")) && shown.contains(QStringLiteral("JO40"))) << shown.toStdString();
    // Closed, the window leaves nothing to show.
    w.form->close();
    w.form = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    multi->refresh();
    EXPECT_TRUE(multi->memo()->toPlainText().isEmpty());
}

// Earlier QSOs of the call in the log: one locator they all carry fills the empty locator;
// locators that disagree, or one too short, leave it to the operator.
TEST(ContVHFForm, EarlierQsosFillAnEmptyLocator) {
    struct Case {
        std::vector<const char*> locators;
        const char* expected;
    };
    const Case cases[] = {
        {{"JO50AA"}, "JO50AA"},
        {{"JO50AA", "JO50AA"}, "JO50AA"},
        {{"jo50aa12"}, "JO50AA"},
        {{"JO50AA", "JO51BB"}, ""},
        {{"JO50"}, ""},
    };
    for (const Case& k : cases) {
        VhfWindow w("DARC UKW-Sommer-Fieldday");
        ASSERT_TRUE(w.form);
        std::vector<QsoRecord> earlier;
        for (const char* locator : k.locators) {
            QsoRecord r = QsoRecordBuilder().call("DL4ABC").date(2025, 7, 5).band(10).mode(1);
            r.locator.assign(locator);
            earlier.push_back(r);
        }
        WriteAll(w.t.dir / "LOG_2025.ORV", LogFileImage(earlier));
        const int file = w.t.logs().RegisterLogFile("LOG_2025.ORV");
        ASSERT_GT(file, 0);
        for (std::size_t i = 0; i < earlier.size(); ++i)
            w.t.station.worked().AddWorked(earlier[i], file, static_cast<int>(i));
        w.form->callField()->setFocus();
        w.type("DL4ABC");
        EXPECT_EQ(w.form->controller().record().locator.str(), k.expected) << k.locators.front();
        if (*k.expected) { EXPECT_GT(w.form->controller().record().points, 0); }
    }
}

// The main window shows the worked station when the call is resolved, and again each time the
// received exchange brings another locator (resolved with it), not on every key.
TEST(ContVHFForm, MainWindowFollowsTheReceivedLocator) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    std::vector<CountryPanelInput> shown;
    w.form->showWorkedStation = [&](const CountryPanelInput& station) { shown.push_back(station); };
    w.type("DL2ABC");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().result.prefix, "DL");
    EXPECT_EQ(shown.back().locator, "");
    EXPECT_EQ(shown.back().band, 10);
    w.key(Qt::Key_Space);
    const std::size_t beforeRcvd = shown.size();
    w.type("001JN58T");
    EXPECT_EQ(shown.size(), beforeRcvd);  // no locator yet
    w.type("D");
    ASSERT_EQ(shown.size(), beforeRcvd + 1);
    EXPECT_EQ(shown.back().locator, "JN58TD");
    EXPECT_EQ(shown.back().result.prefix, "DL");
    w.key(Qt::Key_Backspace);
    ASSERT_EQ(shown.size(), beforeRcvd + 2);
    EXPECT_EQ(shown.back().locator, "");
}

// With an HF and a VHF contest open, the worked multipliers are those of the active window, else
// of the one opened last.
TEST(ContVHFForm, WorkedMultipliersFollowTheActiveWindowOfEitherKind) {
    VhfWindow w("DARC UKW-Sommer-Fieldday");
    ASSERT_TRUE(w.form);
    const ContestDescriptor& hfContest = ContestByName("CQ World Wide DX");
    TContestForm* hf = w.commands.openContest(
        {&hfContest, kContestModeCw, kAllContestBands, kNumberingPrivate, true,
         ComposeStem(std::string(hfContest.fileCode), 2026, kContestModeCw, kAllContestBands, kNumberingPrivate)});
    ASSERT_TRUE(hf);
    QApplication::setActiveWindow(w.form);
    EXPECT_EQ(w.commands.activeEntry(), &w.form->controller());
    QApplication::setActiveWindow(hf);
    EXPECT_EQ(w.commands.activeEntry(), &hf->controller());
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(w.commands.activeEntry(), &hf->controller());  // opened last
    hf->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.commands.activeEntry(), &w.form->controller());
}

}  // namespace
}  // namespace orvane
