// The contest windows on a station: "Select Contest" and its refusals, the chooser, and the
// Contest menu's commands opening, continuing, deleting and converting contest logs.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "TestStation.h"
#include "contest/ContestChooserModel.h"
#include "contest/ContestFiles.h"
#include "contest/ContestModule.h"
#include "contest/ContestEntryController.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TChooseContestForm.h"
#include "contest/ui/TContestForm.h"
#include "contest/ui/TSelectContestForm.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

// Scans the list for an item whose text matches exactly and returns its row, or -1 when no item
// matches; the callers pass the result straight to setCurrentRow.
int RowOf(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

TEST(SelectContestForm, ChoicesFollowTheContestAndOkRefusesAnUnnamedCheckLog) {
    TestStation t;
    // The stem list given here, {"WWDX26C_"}, is what later makes the CQ WW choice report "
    // existing ".
    TSelectContestForm form(ContestMenuFilter::All, QDate(2026, 11, 28), {"WWDX26C_"}, {}, t.messages);
    QListWidget* list = form.contestList();
    ASSERT_GT(list->count(), 10);
    // The check log comes first; its name starts as "XXXX" and Ok refuses it.
    EXPECT_EQ(list->item(0)->text(), " Check Log HF");
    EXPECT_TRUE(form.checkLogField()->isEnabled());
    EXPECT_EQ(form.statusLabel()->text(), " Adjust file name ! ");
    // With the name still at its placeholder, Ok shows exactly one message and leaves the
    // selection empty.
    form.accept();
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"File name of check log needs to be modified."});
    EXPECT_FALSE(form.selection());
    // With the whole text selected, the typed "ab" replaces it. The field pads to four characters
    // with underscores, so the file name is "AB__" plus the year "26" from the form's date, then
    // "__.ORV".
    form.checkLogField()->selectAll();  // as the field does when it takes the focus
    QTest::keyClicks(form.checkLogField(), "ab");
    EXPECT_EQ(form.checkLogField()->text(), "AB__");
    EXPECT_EQ(form.fileNameLabel()->text(), "AB__26__.ORV");
    // With the cursor after the first character, the typed "x" replaces the "B" instead of being
    // inserted, so the text keeps its four characters: "AB__" becomes "AX__".
    form.checkLogField()->setCursorPosition(1);  // overwrite mode
    QTest::keyClicks(form.checkLogField(), "x");
    EXPECT_EQ(form.checkLogField()->text(), "AX__");

    // CQ WW: an existing file is said so; CW chosen, the stem follows.
    list->setCurrentRow(RowOf(list, "CQ World Wide DX"));
    // Leaving the check log row disables its name field.
    EXPECT_FALSE(form.checkLogField()->isEnabled());
    form.model().chooseMode(0);
    QTest::mouseClick(form.numberingButton(0), Qt::LeftButton);
    // Mode 0 and numbering 0 give the stem "WWDX26C_", which is in the stem list passed to the
    // constructor. That is why the status says " existing " and why this Ok is accepted.
    EXPECT_EQ(form.fileNameLabel()->text(), "WWDX26C_.ORV");
    EXPECT_EQ(form.statusLabel()->text(), " existing ");
    form.accept();
    ASSERT_TRUE(form.selection());
    EXPECT_EQ(form.selection()->stem, "WWDX26C_");
    // The past-work button was never pressed, so the selection stays real time.
    EXPECT_TRUE(form.selection()->realTime);
}

TEST(SelectContestForm, PastWorkTakesTheYearOfItsDate) {
    TestStation t;
    TSelectContestForm form(ContestMenuFilter::All, QDate(2026, 11, 28), {}, {}, t.messages);
    QListWidget* list = form.contestList();
    list->setCurrentRow(RowOf(list, "CQ World Wide DX"));
    // The date field stays disabled until the past-work button is checked.
    EXPECT_FALSE(form.pastDate()->isEnabled());
    form.pastButton()->click();
    EXPECT_TRUE(form.pastDate()->isEnabled());
    form.pastDate()->setDate(QDate(2019, 11, 24));
    // Characters 4 and 5 of the file name are the two-digit year. They follow the past date (2019
    // gives "19"), not the form's own date in 2026.
    EXPECT_EQ(form.fileNameLabel()->text().mid(4, 2), "19");
    // The earliest past date is 17750 days before the date given to the constructor, roughly 48½
    // years back.
    EXPECT_EQ(form.pastDate()->minimumDate(), QDate(2026, 11, 28).addDays(-17750));
}

// For an import the title names the contest's key and the date of its first QSO is preset as
// past work; an import of today's QSOs stays real time.
TEST(SelectContestForm, ImportPresetsTitleAndDate) {
    TestStation t;
    TSelectContestForm form(ContestMenuFilter::All, QDate(2026, 11, 28), {}, {}, t.messages);
    form.contestList()->setCurrentRow(RowOf(form.contestList(), "CQ World Wide DX"));
    // Presetting an import sets the title from the key and checks the past-work button. It also
    // sets the date to the first QSO's date, which sets the year "21" in the file name.
    form.presetImport(QStringLiteral("MY-TEST"), QDate(2021, 10, 30));
    EXPECT_EQ(form.windowTitle(), "Select Contest for import of \"MY-TEST\"");
    EXPECT_TRUE(form.pastButton()->isChecked());
    EXPECT_EQ(form.pastDate()->date(), QDate(2021, 10, 30));
    EXPECT_EQ(form.fileNameLabel()->text().mid(4, 2), "21");

    TSelectContestForm today(ContestMenuFilter::All, QDate(2026, 11, 28), {}, {}, t.messages);
    today.presetImport(QStringLiteral("???"), QDate(2026, 11, 28));
    // A first QSO on the form's own date counts as real time, so the past-work button stays
    // unchecked.
    EXPECT_FALSE(today.pastButton()->isChecked());
}

TEST(ChooseContestForm, SearchMovesTheChoiceAndOnlineFollowsTheLastQso) {
    TestStation t;
    LogFileTable table;
    table.insertContest({"WWDX26C_.ORV", 0, EncodeDate(2026, 11, 28), EncodeDate(2026, 11, 29)});
    table.insertContest({"WPX_26SE.ORV", 0, EncodeDate(2026, 3, 28), EncodeDate(2026, 3, 29)});
    // The stem list {"WPX_26SE"} marks that contest's window as open. The flag true offers the
    // online box, and 2026-11-30 is taken as today.
    TChooseContestForm form(ContestChooserModel(table, std::nullopt), {"WPX_26SE"}, true, EncodeDate(2026, 11, 30),
                            t.messages);
    EXPECT_EQ(form.windowTitle(), "Select contest");
    // The list starts on its last row, the WWDX entry, whose last QSO day is one day before the
    // given today. For that entry the online box is checked.
    EXPECT_EQ(form.list()->currentRow(), 1);  // the last line
    ASSERT_NE(form.onlineBox(), nullptr);
    EXPECT_TRUE(form.onlineBox()->isChecked());
    QTest::keyClicks(form.searchField(), "wpx");
    // The search "wpx" moves the choice to the WPX row. Its last QSO is from March, so the online
    // box is cleared.
    EXPECT_EQ(form.list()->currentRow(), 0);
    EXPECT_FALSE(form.onlineBox()->isChecked());
    // Its window is open: refused, nothing chosen.
    form.accept();
    // The chosen WPX contest has an open window, so Ok gives the kCloseFirst message and chooses
    // nothing.
    EXPECT_FALSE(form.chosen());
    EXPECT_EQ(t.messages.texts().back(), std::string(contestmsg::kCloseFirst));
}

struct Commands {
    Commands() : commands(t.station, nullptr) {
        t.station.ownCall = "DL1XYZ";
        // The terminate hook only sets a flag, so deleting a log ends nothing but records that the
        // program would end. The own call is set because window titles end with it.
        commands.terminate = [this] { terminated = true; };
    }
    TestStation t;
    ContestMenuCommands commands;
    bool terminated = false;
};

TEST(ContestMenuCommands, NewOpensAWindowPerContestAndContinueReopensIt) {
    Commands c;
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    // Every "New" gets this fixed CW selection of CQ WW with the stem "WWDX26C_".
    c.commands.selectContest = [&](ContestMenuFilter) {
        return std::optional<ContestSelection>({&wwdx, 0, kAllContestBands, 0, true, "WWDX26C_"});
    };
    c.commands.newContest(ContestMenuFilter::All);
    ASSERT_EQ(c.commands.windows().size(), 1u);
    TContestForm* form = c.commands.windows().front();
    // The title is built from the contest key, the bands, the mode and the own call. Opening the
    // contest also creates its .ORV file.
    EXPECT_EQ(form->windowTitle(), "  CQ-WW-DX  - All Bands - CW  -  DL1XYZ");
    EXPECT_TRUE(std::filesystem::exists(c.t.dir / "WWDX26C_.ORV"));

    // A second "New" of the same contest is refused; a second contest opens lower and further right.
    c.commands.newContest(ContestMenuFilter::All);
    EXPECT_EQ(c.commands.windows().size(), 1u);
    EXPECT_EQ(c.t.messages.texts().back(), std::string(contestmsg::kAlreadyRunning));
    c.commands.selectContest = [&](ContestMenuFilter) {
        return std::optional<ContestSelection>({&wwdx, 1, kAllContestBands, 0, true, "WWDX26S_"});
    };
    c.commands.newContest(ContestMenuFilter::All);
    ASSERT_EQ(c.commands.windows().size(), 2u);
    // A different stem (mode 1, "WWDX26S_") is not refused. Its window opens offset by 16 pixels
    // right and 8 pixels down from the first window.
    EXPECT_EQ(c.commands.windows()[1]->pos() - form->pos(), QPoint(16, 8));

    // A QSO logged into the open contest shows in its window.
    OpenContest& open = form->contest();
    QsoRecord rec;
    rec.callSign.assign("F5XYZ");
    rec.ordinary = 0;
    rec.date = {28, 11, 2026};
    rec.utc1 = rec.utc2 = {5, 10};
    rec.band = 4;
    rec.sentNr.assign("599 14");
    int index = -1;
    // The QSO is written straight into the open contest's file and table index, bypassing the
    // window. The window shows it only after refresh, with the call in column 2.
    ASSERT_TRUE(c.t.logs().WriteQso(rec, open.fileName, {.append = true}, index, open.tableIndex));
    form->refresh();
    ASSERT_EQ(form->table()->rowCount(), 1);
    EXPECT_EQ(form->table()->item(0, 2)->text(), "F5XYZ");

    // Closed, then continued from the chooser: the QSO is read back.
    for (TContestForm* w : std::vector<TContestForm*>(c.commands.windows())) w->close();
    // Closed windows are deleted later; only after the posted deferred deletions are processed are
    // the list and the station's open count empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.commands.windows().empty());
    EXPECT_EQ(c.t.station.contest().openCount(), 0);
    c.commands.chooseContest = [](bool offerOnline) {
        // The chooser stub checks that "Continue" offers the online box. It then picks the WWDX
        // file in online mode, so the reopened window reads back its one QSO.
        EXPECT_TRUE(offerOnline);
        return std::optional<ChosenContest>({"WWDX26C_", true});
    };
    c.commands.continueContest();
    ASSERT_EQ(c.commands.windows().size(), 1u);
    EXPECT_EQ(c.commands.windows().front()->contest().session.count(), 1u);
    EXPECT_EQ(c.commands.windows().front()->table()->rowCount(), 1);
    c.commands.windows().front()->close();
    // Gone before the station it works on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The band data follow the band of the contest window worked in; none while none is shown.
TEST(ContestMenuCommands, TheBandOfTheWindowWorkedInIsTheBandDataBand) {
    Commands c;
    // workBand is -1 whenever no contest window is shown. A shown window makes it that window's
    // record band, and hiding the window brings back -1.
    EXPECT_EQ(c.commands.workBand(), -1);
    c.commands.openContest({&ContestByName("CQ World Wide DX"), 0, kAllContestBands, 0, true, "WWDX26C_"});
    ASSERT_EQ(c.commands.windows().size(), 1u);
    TContestForm* form = c.commands.windows().front();
    form->show();
    EXPECT_EQ(c.commands.workBand(), form->controller().record().band);
    EXPECT_GE(c.commands.workBand(), 0);
    form->hide();
    EXPECT_EQ(c.commands.workBand(), -1);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ContestMenuCommands, DeleteEndsTheProgramAndConvertMovesTheQsos) {
    Commands c;
    QsoRecord rec;
    rec.callSign.assign("OH2BH");
    rec.ordinary = 0;
    rec.date = {28, 11, 2026};
    rec.utc1 = rec.utc2 = {5, 10};
    rec.band = 4;
    // Both contest files get the same single QSO, dated 2026.
    for (const char* name : {"AB__26C_.ORV", "CD__26C_.ORV"}) {
        int tableIndex = 0, index = -1;
        ASSERT_TRUE(CreateContestFile(c.t.logs(), name, tableIndex));
        ASSERT_TRUE(c.t.logs().WriteQso(rec, name, {.append = true}, index, tableIndex));
    }
    std::string stem = "AB__26C_";
    c.commands.chooseContest = [&](bool) { return std::optional<ChosenContest>({stem, false}); };

    // When the first question is answered No, nothing is deleted and terminate is not called. Two
    // Yes answers delete the file and call terminate.
    c.t.messages.answers = {Answer::No};
    c.commands.deleteContestLog();
    EXPECT_FALSE(c.terminated);
    c.t.messages.answers = {Answer::Yes, Answer::Yes};
    c.commands.deleteContestLog();
    EXPECT_TRUE(c.terminated);
    EXPECT_FALSE(std::filesystem::exists(c.t.dir / "AB__26C_.ORV"));

    stem = "CD__26C_";
    // The Ignore answer lets the conversion go ahead. The contest file is renamed to .OR~, and its
    // QSO lands in the 2026 log as last index 0.
    c.t.messages.answers = {Answer::Ignore};
    c.commands.convertContestLog();
    EXPECT_FALSE(std::filesystem::exists(c.t.dir / "CD__26C_.ORV"));
    EXPECT_TRUE(std::filesystem::exists(c.t.dir / "CD__26C_.OR~"));
    EXPECT_EQ(c.t.logs().LastQsoIndexQuiet("LOG_2026.ORV"), 0);
}

}  // namespace
}  // namespace orvane
