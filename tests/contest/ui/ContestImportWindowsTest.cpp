// The contest menu's imports on a station: a real Cabrillo entry imported through the menu
// command and opened in its contest window, whose score is the entry's; the worked-multiplier
// window on that contest window; the ASCII import window with its skipped lines.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "../DeliveredCountry.h"
#include "TestStation.h"
#include "base/Progress.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestChart.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestMaskImport.h"
#include "contest/ContestModule.h"
#include "contest/ui/ContestImportCommands.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContestAsciiForm.h"
#include "contest/ui/TContestForm.h"
#include "contest/ui/TMultiForm.h"
#include "base/ui/TSelYearForm.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

struct Imports {
    Imports() : period(t.station.periodDialogServices(), nullptr), menu(t.station, nullptr), imports(t.station, period, nullptr) {
        t.station.ownCall = "DL1XYZ";
        StartupLines lines;
        NullProgress progress;
        auto data = std::make_shared<CountryData>(t.files, t.messages, lines, progress, t.dir.path());
        if (auto tables = ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT",
                                           {t.messages, lines, progress}))
            data->setTables(std::move(*tables));
        t.station.countryData = data;
        imports.selectContest = [](ContestMenuFilter) { return std::optional<ContestSelection>(); };
    }
    TestStation t;
    TSelYearForm period;
    ContestMenuCommands menu;
    ContestImportCommands imports;
};

TEST(ContestImports, CabrilloEntryOpensWithItsOwnScore) {
    const std::string path = kRealCabrillo + "2025_CQ-160-cw_kd4d.log";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real log";
    Imports c;
    c.imports.chooseFile = [&](const QString&, const QString&) { return path; };
    c.imports.importCabrillo();
    ASSERT_FALSE(c.t.messages.asked.empty());
    EXPECT_EQ(c.t.messages.asked.back().text, "798 QSOs into file W16025C1 imported.");
    EXPECT_EQ(c.t.messages.asked.back().kind, MessageKind::Information);

    // The contest window on the new file counts what the entry scores.
    const CabrilloRead read = ReadCabrillo(Slurp(path));
    ASSERT_TRUE(read.log);
    const ContestDescriptor& d = *ContestOfCabrilloName(read.log->tag("CONTEST"));
    const long long entryScore = ScoreCabrillo(*read.log, d, *c.t.station.countryData->tables(), false).scorer->score();
    TContestForm* form = c.menu.openContest(*SelectionOfStem("W16025C1", false));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->contest().session.count(), 798u);
    EXPECT_EQ(form->controller().scorer().score(), entryScore);

    // A second import of the same entry is refused: no merging.
    c.t.messages.answers = {Answer::Abort};
    c.imports.importCabrillo();
    EXPECT_EQ(c.t.messages.asked.back().text, importmsg::kExisting);

    // The worked multipliers of the window's band: what the score counted on it.
    ASSERT_TRUE(c.menu.toggleWorkedMultis());
    TMultiForm* multi = c.menu.multiForm();
    multi->refresh();
    const std::string expected = WorkedMultipliersText(d, form->controller().scorer().lists(),
                                                       ContestBandOfBand(form->controller().record().band),
                                                       form->controller().record().mode, 1000);
    EXPECT_FALSE(multi->memo()->toPlainText().isEmpty());
    int texts = 0;
    for (const QString& word : multi->memo()->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        texts += word.isEmpty() ? 0 : 1;
    const ContestScorer& s = form->controller().scorer();
    EXPECT_EQ(texts, s.lists().onBand(1, 0) + s.lists().onBand(2, 0));  // 160 m: every multiplier of the entry
    EXPECT_FALSE(expected.empty());
    EXPECT_FALSE(c.menu.toggleWorkedMultis());
    // Ctrl+W in the contest window brings it back.
    form->show();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form->callField(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(multi->isVisible());
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A WAE entry of a station that sent QTCs: its QTC lines become the contest's QTC file, and the
// contest window opened on the file scores the entry's claim.
TEST(ContestImports, WaeEntryWithItsQtcsScoresItsClaim) {
    const std::string path = kRealCabrillo + "2024_wae-cw_AA3B.log";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real log";
    Imports c;
    c.imports.chooseFile = [&](const QString&, const QString&) { return path; };
    c.imports.importCabrillo();
    ASSERT_FALSE(c.t.messages.asked.empty());
    EXPECT_EQ(c.t.messages.asked.back().kind, MessageKind::Information);
    EXPECT_NE(c.t.messages.asked.back().text.find("1672 QTCs into file EUDX24C_.QTC imported."), std::string::npos)
        << c.t.messages.asked.back().text;
    TContestForm* form = c.menu.openContest(*SelectionOfStem("EUDX24C_", false));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->contest().session.count(), 1708u);
    EXPECT_EQ(form->controller().scorer().score(), 1348563);
    form->close();
}

// An ADIF group of a contest the program does not know asks for it with its key and the date of
// its first QSO.
TEST(ContestImports, AdifGroupAsksWithItsKeyAndDate) {
    Imports c;
    TempDir dir;
    std::ofstream(dir / "x.adi") << "<EOH>\n<CALL:5>K1ABC<QSO_DATE:8>20211030<TIME_ON:4>1200<BAND:3>20m<MODE:2>CW"
                                    "<CONTEST_ID:7>MY-TEST<SRX:2>05<EOR>\n";
    c.imports.chooseFile = [&](const QString&, const QString&) { return dir / "x.adi"; };
    std::string key;
    QsoDate first;
    c.imports.selectImportContest = [&](const std::string& k, const QsoDate& d) {
        key = k;
        first = d;
        return std::optional<ContestSelection>();
    };
    c.imports.importAdif();
    EXPECT_EQ(key, "MY-TEST");
    EXPECT_EQ(first.year, 2021);
    EXPECT_EQ(first.month, 10);
    EXPECT_EQ(first.day, 30);
}

TEST(ContestImports, AsciiWindowKeepsTheSkippedLines) {
    std::vector<std::string> received;
    TContestAsciiForm form({"20   1123 0000 K1ABC        599 14      599 05", "garbage"}, std::string(kDefaultContestMask),
                           [&](const std::vector<std::string>& lines, const std::string& mask, std::vector<std::string>& skipped) {
                               received = lines;
                               EXPECT_EQ(mask, kDefaultContestMask);
                               skipped = {"garbage"};
                               return std::string("1 lines imported.");
                           });
    std::string shown;
    form.showResult = [&](const std::string& box) { shown = box; };
    EXPECT_FALSE(form.storeButton()->isEnabled());
    form.startButton()->click();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(shown, "1 lines imported.");
    EXPECT_EQ(form.input()->toPlainText(), "garbage\n");
    EXPECT_EQ(form.startButton()->text(), "Exit");
    EXPECT_TRUE(form.storeButton()->isEnabled());
    TempDir dir;
    form.chooseStoreFile = [&] { return dir / "SKIPPED.TXT"; };
    form.storeButton()->click();
    EXPECT_EQ(Slurp(dir / "SKIPPED.TXT"), "garbage\r\n");
}

}  // namespace
}  // namespace orvane
