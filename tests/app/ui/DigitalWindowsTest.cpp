// The main window's RTTY part: what the engine received shows in "Received RTTY", "Auto detect"
// fills the QSO window's empty call, a clicked word goes into the focused field, and the RTTY
// log gets the completed lines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingDigitalEngine.h"
#include "TestStation.h"
#include "app/ui/DigitalWindows.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestStem.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContVHFForm.h"
#include "qso/ui/TQSOForm.h"
#include "radio/DigitalModule.h"
#include "radio/RadioModule.h"
#include "radio/ui/TRcvForm.h"

namespace orvane {
namespace {

TEST(DigitalWindows, ReceivedTextOfferedCallClickedWordAndLog) {
    std::vector<std::string> told;  // outlives the station and its engine
    TestStation t;
    std::filesystem::create_directory(t.dir / "BACKUP");  // else the start asks for a backup folder
    WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    ASSERT_EQ(form.runStartup(), StartupResult::Running);
    form.qsoForm().OpenQsoWindow();
    auto engine = std::make_unique<RecordingDigitalEngine>(told, true);
    RecordingDigitalEngine& e = *engine;
    DigitalModule& digital = t.station.radio().digital();
    digital.useEngine(std::move(engine));
    digital.StartDigital();
    DigitalWindows& windows = form.digitalWindows();
    TRcvForm& rcv = windows.receiveWindow();
    rcv.autoDetectBox()->setChecked(true);
    rcv.logBox()->setChecked(true);  // at the clock's 2026-12-11 12:05:30
    ASSERT_TRUE(rcv.logBox()->isChecked());

    e.events.push_back({DigitalEvent::Kind::Received, "CQ CQ DE DL1ABC DL1ABC K\r\n"});
    windows.takeEvents();
    EXPECT_TRUE(rcv.isVisible());
    EXPECT_EQ(rcv.view()->toPlainText(), QStringLiteral("CQ CQ DE DL1ABC DL1ABC K\n"));
    EXPECT_EQ(form.qsoForm().callField()->text(), QStringLiteral("DL1ABC"));

    form.qsoForm().nameField()->setFocus();
    rcv.wordClicked("HANS");
    rcv.wordClicked("PETER");
    EXPECT_EQ(form.qsoForm().nameField()->text(), QStringLiteral("HANS PETER"));

    rcv.logBox()->setChecked(false);
    std::ifstream in(t.dir / "RECORD/261211_120530.LOG", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "12:05: CQ CQ DE DL1ABC DL1ABC K\r\n");
}

// With a VHF contest window open, an offered call goes into its entry and a clicked word into
// its call or exchange field, as with the HF window.
TEST(DigitalWindows, AVhfContestWindowTakesCallsAndWords) {
    std::vector<std::string> told;
    TestStation t;
    std::filesystem::create_directory(t.dir / "BACKUP");
    WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    ASSERT_EQ(form.runStartup(), StartupResult::Running);
    t.station.operatorSection.ownLocator = "JO62QM";
    const ContestDescriptor& d = ContestByName("DARC UKW-Sommer-Fieldday");
    auto* vhf = qobject_cast<TContVHFForm*>(form.contestCommands().openContestWindow(
        {&d, kContestModeCw, kAllContestBands, kNumberingPrivate, true,
         ComposeStem(std::string(d.fileCode), 2026, kContestModeCw, kAllContestBands, kNumberingPrivate)}));
    ASSERT_NE(vhf, nullptr);
    auto engine = std::make_unique<RecordingDigitalEngine>(told, true);
    RecordingDigitalEngine& e = *engine;
    t.station.radio().digital().useEngine(std::move(engine));
    t.station.radio().digital().StartDigital();
    DigitalWindows& windows = form.digitalWindows();
    windows.receiveWindow().autoDetectBox()->setChecked(true);

    e.events.push_back({DigitalEvent::Kind::Received, "CQ TEST DE DK2XY DK2XY K\r\n"});
    windows.takeEvents();
    EXPECT_EQ(vhf->callField()->text(), QStringLiteral("DK2XY"));
    windows.receiveWindow().wordClicked("JO40AB");
    EXPECT_EQ(vhf->rcvdField()->text(), QStringLiteral("JO40AB"));
    vhf->close();
}

}  // namespace
}  // namespace orvane
