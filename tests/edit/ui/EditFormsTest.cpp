// The log editing windows offscreen: the short editor's keys and cells, and the group
// modification window's field choice, input filter and rewrite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QApplication>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/StationServices.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "awards/WorkedStatistics.h"
#include "edit/GroupFields.h"
#include "edit/ui/TEditForm.h"
#include "edit/ui/TGroupModifyForm.h"
#include "edit/ui/TQSOEditForm.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

void Log(TestStation& t, int count) {
    std::vector<QsoRecord> recs;
    for (int i = 0; i < count; ++i) {
        QsoRecord r = QsoRecordBuilder().call("DL" + std::to_string(i) + "XY").date(2026, 3, 1 + i % 28).time(10, i % 60);
        r.country = "DL";
        r.countryState = 0;
        r.sentRst = "59";
        r.sentNr = "0012";
        recs.push_back(r);
    }
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", recs, table));
}

QsoRecord Read(TestStation& t, int index) {
    QsoRecord r;
    bool present = false;
    t.logs().ReadQsoAt(r, "LOG_2026.ORV", index, present);
    return r;
}

TEST(TQSOEditForm, KeysMoveAndStoreRows) {
    TestStation t;
    t.enableBackup();
    Log(t, 30);
    t.station.ownCall = "DL1ABC";
    TQSOEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare({}, -1);
    EXPECT_EQ(form.windowTitle(), "Edit Log  DL1ABC");
    EXPECT_EQ(form.page().position, 29);
    EXPECT_EQ(form.page().row(), 22);
    EXPECT_EQ(form.grid()->item(22, static_cast<int>(ShortColumn::Sent))->text(), "59 0012");

    QTest::keyClick(form.grid(), Qt::Key_PageUp);
    EXPECT_EQ(form.page().position, 6);
    QTest::keyClick(form.grid(), Qt::Key_Down);
    EXPECT_EQ(form.page().position, 7);
    // A name typed into the row, then Enter: stored, the reports as they were, on to the next.
    form.grid()->item(form.page().row(), static_cast<int>(ShortColumn::Name))->setText("hans");
    EXPECT_TRUE(form.modified());
    QTest::keyClick(form.grid(), Qt::Key_Return);
    EXPECT_FALSE(form.modified());
    EXPECT_EQ(form.page().position, 8);
    EXPECT_EQ(Read(t, 7).name.str(), "HANS");
    EXPECT_EQ(Read(t, 7).sentRst.str(), "59");
    EXPECT_EQ(Read(t, 7).sentNr.str(), "0012");

    // A refused row keeps the editor on it.
    form.grid()->item(form.page().row(), static_cast<int>(ShortColumn::Day))->setText("45");
    QTest::keyClick(form.grid(), Qt::Key_Down);
    EXPECT_EQ(form.page().position, 8);
    EXPECT_EQ(t.messages.texts().back(), "Value outside range of 1...31.");
    form.undo();
    EXPECT_FALSE(form.modified());

    // "&S" marks the card sent and moves on.
    form.toggleSent();
    EXPECT_TRUE(Read(t, 8).qslFlags & qsl::kSent);
    EXPECT_EQ(form.page().position, 9);
    EXPECT_EQ(t.station.statistics().qslSent(), 1);
}

TEST(TEditForm, KeysMoveAndTheBandComesFromTheFrequency) {
    TestStation t;
    t.enableBackup();
    Log(t, 30);
    t.station.ownCall = "DL1ABC";
    TEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare("LOG_2026.ORV", true, -1);
    EXPECT_EQ(form.windowTitle(), "Edit Log  DL1ABC");
    EXPECT_EQ(form.model().position(), 29);
    EXPECT_EQ(form.rows()->count(), kFullPageRows);
    EXPECT_EQ(form.rows()->currentRow(), 29 - form.model().first());
    EXPECT_EQ(form.field("Call")->text(), "DL29XY");

    QTest::keyClick(form.field("Call"), Qt::Key_Up);
    EXPECT_EQ(form.model().position(), 28);
    // Correct the frequency and the name, then Enter: stored and on to the next QSO.
    form.field("Frequency")->setFocus();
    form.field("Frequency")->selectAll();
    QTest::keyClicks(form.field("Frequency"), "7010");
    form.field("Name")->setFocus();
    QTest::keyClicks(form.field("Name"), "Otto");
    QTest::keyClick(form.field("Name"), Qt::Key_Return);
    EXPECT_EQ(form.model().position(), 29);
    EXPECT_EQ(Read(t, 28).name.str(), "Otto");
    EXPECT_EQ(Read(t, 28).frequencyHz, 7010000);
    EXPECT_EQ(Read(t, 28).band, 2);
    EXPECT_EQ(Read(t, 28).sentNr.str(), "0012");
    // Ctrl+P steps the print mark; a refused store keeps the QSO.
    QTest::keyClick(form.field("Call"), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(form.model().working().printMark(), 1);
    form.field("Day")->setText("31");
    form.model().working().date = {31, 2, 2026};
    QTest::keyClick(form.field("Call"), Qt::Key_Down);
    EXPECT_EQ(form.model().position(), 29);
    EXPECT_EQ(t.messages.texts().back(), "Value outside range of 1...28.");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
}

// The keys of the panel beyond moving: a typed print mark, the jumps to District, IOTA,
// Locator and Award1, the sent date only with the sent mark, and "Check countries" asking only
// for the QSOs whose country is in doubt, with "Deleted Country" kept as such.
TEST(TEditForm, PanelKeysAndCheckCountries) {
    TestStation t;
    Log(t, 12);
    QsoRecord odd = Read(t, 3);
    odd.callSign = "QQ1ZZ";  // no entity has it
    int index = 3, table = 0;
    t.logs().AnnounceRemoved(Read(t, 3), 1, 3);
    ASSERT_TRUE(t.logs().WriteQso(odd, "LOG_2026.ORV", {}, index, table));
    QsoRecord wrong = Read(t, 7);
    wrong.callSign = "F5XY";  // stored as DL
    index = 7;
    t.logs().AnnounceRemoved(Read(t, 7), 1, 7);
    ASSERT_TRUE(t.logs().WriteQso(wrong, "LOG_2026.ORV", {}, index, table));
    {
        WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
        NullProgress progress;
        t.station.countryData = std::make_shared<CountryData>(t.files, t.messages, t.startup, progress, t.dir.path());
        ASSERT_TRUE(ImportCountryFile(*t.station.countryData));
    }
    t.messages.clear();

    TEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare("LOG_2026.ORV", true, 1);  // DL0XY before it has a call of its own kind
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.printMark(), 'N');
    EXPECT_EQ(form.model().working().printMark(), 3);
    QTest::keyClick(form.printMark(), Qt::Key_P);
    EXPECT_EQ(form.model().working().printMark(), 1);
    QTest::keyClick(form.field("Call"), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.field("Locator"));
    QTest::keyClick(form.field("Call"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.field("District"));
    EXPECT_FALSE(form.sentDate()->isEnabled());
    form.findChildren<QCheckBox*>().at(0)->setFocus();
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->text() == "S") box->setChecked(true);
    EXPECT_TRUE(form.sentDate()->isEnabled());

    std::vector<std::string> asked;
    form.countryChoice = [&](QWidget*, CountryResult& result, const std::string& call, bool& deleted) {
        asked.push_back(call);
        if (call == "QQ1ZZ") return true;  // "Deleted Country" pressed: deleted stays set
        deleted = false;
        result.prefix = "F";
        return true;
    };
    form.checkCountries();
    EXPECT_EQ(asked, (std::vector<std::string>{"QQ1ZZ", "F5XY"}));
    EXPECT_EQ(Read(t, 3).countryState, 2);
    EXPECT_EQ(Read(t, 7).country.str(), "F");
    EXPECT_EQ(Read(t, 1).printMark(), 1);  // stored on the way
    EXPECT_EQ(form.model().position(), 11);
}

TEST(TQSOEditForm, CheckCountriesAsksOnlyForRowsInDoubt) {
    TestStation t;
    Log(t, 30);
    QsoRecord wrong = Read(t, 20);
    wrong.callSign = "F5XY";  // stored as DL
    int index = 20, table = 0;
    t.logs().AnnounceRemoved(Read(t, 20), 1, 20);
    ASSERT_TRUE(t.logs().WriteQso(wrong, "LOG_2026.ORV", {}, index, table));
    WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
    NullProgress progress;
    t.station.countryData = std::make_shared<CountryData>(t.files, t.messages, t.startup, progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(*t.station.countryData));
    t.messages.clear();
    TQSOEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare({}, 1);
    std::vector<std::string> asked;
    form.countryChoice = [&](QWidget*, CountryResult& result, const std::string& call, bool&) {
        asked.push_back(call);
        result.prefix = "F";
        return true;
    };
    form.checkCountries();
    EXPECT_EQ(asked, (std::vector<std::string>{"F5XY"}));
    EXPECT_EQ(Read(t, 20).country.str(), "F");
    EXPECT_EQ(form.page().position, 29);
}

// The "Worked also" list shown for a row goes again when another row is chosen, and when the
// editor closes while it is up.
TEST(TQSOEditForm, FurtherQsosBelongToTheirRow) {
    TestStation t;
    Log(t, 5);
    TQSOEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare({}, 1);
    std::vector<std::string> titles;
    int hidden = 0;
    form.showWorkedAlso = [&](const std::string& title, std::vector<std::string>, std::vector<std::pair<int, int>>) {
        titles.push_back(title);
    };
    form.hideWorkedAlso = [&] { ++hidden; };
    form.showFurtherQsos();
    EXPECT_EQ(titles, (std::vector<std::string>{"QSOs with station DL1XY"}));
    form.moveTo(1);  // the same row: the list stays
    EXPECT_EQ(hidden, 0);
    form.moveTo(2);
    EXPECT_EQ(hidden, 1);
    form.moveTo(3);  // nothing shown any more: nothing to hide
    EXPECT_EQ(hidden, 1);
    form.showFurtherQsos();
    EXPECT_TRUE(form.exitAndSave());
    EXPECT_EQ(hidden, 2);
}

TEST(TEditForm, TheYearListOpensAnotherYearAndCreatesANewOneOnRequest) {
    TestStation t;
    t.enableBackup();
    Log(t, 3);
    TEditForm form(LogEditServicesOf(t.station), t.station.ownCall);
    form.prepare("LOG_2026.ORV", true, -1);
    EXPECT_EQ(form.yearBox()->count(), 1);
    t.messages.answers = {Answer::No};
    form.takeYear("2027");
    EXPECT_EQ(form.model().fileName(), "LOG_2026.ORV");
    EXPECT_EQ(form.yearBox()->currentText(), "2026");
    t.messages.answers = {Answer::Yes};
    form.takeYear("2027");
    EXPECT_EQ(t.messages.texts().back(), "New log file " + (t.dir / "LOG_2027.ORV") + " created.");
    EXPECT_EQ(form.model().fileName(), "LOG_2027.ORV");
    EXPECT_EQ(form.model().last(), -1);
    EXPECT_EQ(form.yearBox()->count(), 2);
    form.takeYear("1900");  // not a year of the list's range: nothing happens
    EXPECT_EQ(form.model().fileName(), "LOG_2027.ORV");
}

TEST(TGroupModifyForm, ChoosesAFieldFiltersInputAndRewrites) {
    TestStation t;
    t.enableBackup();
    Log(t, 3);
    TGroupModifyForm form(GroupModifyServicesOf(t.station));
    GroupSelection sel;
    sel.period = {EncodeQsoDateTime(1, 3, 2026, 0, 0), EncodeQsoDateTime(31, 3, 2026, 59, 23)};
    form.prepare(sel);
    EXPECT_TRUE(form.qsoBox()->isChecked());
    EXPECT_FALSE(form.contestBox()->isChecked());
    form.chooseField(kGroupLocator);
    EXPECT_EQ(form.recordCount()->text(), "Concerned log records: 3");
    EXPECT_EQ(form.contents()->item(0)->text(), "< field empty >");
    form.input()->setFocus();
    QTest::keyClicks(form.input(), "jo62tx!");
    EXPECT_EQ(form.input()->text(), "JO62TX");
    EXPECT_FALSE(form.appendButton()->isEnabled());
    t.messages.answers = {Answer::Ignore};  // LAST WARNING
    GroupModifyResult r = form.modify();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.changed, 3);
    EXPECT_EQ(Read(t, 2).locator.str(), "JO62TX");
    EXPECT_EQ(form.fieldBox()->currentIndex(), -1);
    EXPECT_EQ(form.recordCount()->text(), "Concerned log records: 0");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
}

}  // namespace
}  // namespace orvane
