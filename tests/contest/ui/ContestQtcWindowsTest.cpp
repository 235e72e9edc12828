// The QTC windows of a WAE contest window: they open beside the contest window without blocking
// it, one of each, and a group finished there is stored for the contest window.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "TestStation.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "base/StartupLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContestForm.h"
#include "contest/ui/TQTCSendForm.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"

namespace orvane {
namespace {

TEST(ContestQtcWindows, SendWindowIsModelessAndStoresTheFinishedGroup) {
    TestStation t;
    ContestMenuCommands commands(t.station, nullptr);
    t.station.ownCall = "W1XYZ";
    t.station.operatorSection.country.continent = 4;  // outside Europe: this station sends QTCs
    std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    StartupLines lines;
    NullProgress progress;
    auto data = std::make_shared<CountryData>(t.files, t.messages, lines, progress, t.dir.path());
    if (auto tables = ParseCountryText(text, "COUNTRY.TXT", {t.messages, lines, progress})) data->setTables(std::move(*tables));
    t.station.countryData = data;
    const ContestDescriptor& d = ContestByName("WAEDC - Europa DX");
    TContestForm* form = commands.openContest({&d, kContestModeCw, kAllContestBands, kNumberingPrivate, true,
                                               ComposeStem(std::string(d.fileCode), 2026, kContestModeCw,
                                                           kAllContestBands, kNumberingPrivate)});
    ASSERT_TRUE(form);
    ContestEntryController& c = form->controller();
    for (const char* call : {"DL1ABC", "OK1ABC"}) {
        c.setCall(call);
        c.setRcvd("001");
        ContestField focus;
        ASSERT_EQ(c.Log(focus), LogOutcome::Logged) << c.errorLine();
    }
    c.setCall("G4ABC");
    // The QSOs logged in this window are available for QTCs at once.
    EXPECT_EQ(form->contest().qtc.available(), 2);
    form->sendQtc();
    auto* send = qobject_cast<TQTCSendForm*>(form->qtcSendWindow());
    ASSERT_TRUE(send);
    EXPECT_TRUE(send->isVisible());
    EXPECT_FALSE(send->isModal());
    form->sendQtc();  // one send window at a time
    EXPECT_EQ(form->findChildren<TQTCSendForm*>().size(), 1u);
    EXPECT_EQ(send->groupText(), "1/2");

    // The contest window goes on while the group is sent.
    c.setCall("G4XYZ");
    EXPECT_EQ(c.record().callSign.str(), "G4XYZ");
    for (int press = 0; press < 4; ++press) send->mainButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->qtcSendWindow(), nullptr);
    EXPECT_EQ(form->contest().qtc.lastGroup(), 1);
    for (const QsoRecord& r : form->contest().session.records()) EXPECT_EQ(r.qtcSerNr, 1) << r.callSign.str();
    // The QTC file names the partner of the moment the window opened.
    std::ifstream qtc(t.dir.path() + UpperText(form->contest().selection.stem) + ".QTC", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(qtc), {}};
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.substr(24, 5), "G4ABC");
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane
