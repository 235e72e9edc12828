// The shared dialogs offscreen: "Select Period" with its operator list, the progress window,
// the notebook window and the program's entry fields.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestStation.h"
#include "base/ui/DateField.h"
#include "base/ui/EntryField.h"
#include "base/ui/QtMessages.h"
#include "base/ui/PickList.h"
#include "app/ui/TNotebookForm.h"
#include "base/ui/TSelYearForm.h"
#include "base/ui/TbarForm.h"

namespace orvane {
namespace {

void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Runs f once the modal dialog is on screen.
template <class F>
void WhenShown(F f) {
    // The zero-delay timer fires only once an event loop runs, which here is the modal dialog's
    // own exec loop; so WhenShown must be called before the blocking call, and f must end the
    // dialog, or the test never returns.
    QTimer::singleShot(0, f);
}

void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The click goes to the viewport, which is what receives mouse events, at the centre of the
    // row's visual rectangle; the modifiers are passed on so a Ctrl-click can be tested.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(list->item(row)).center());
}

QStringList Selected(QListWidget* list) {
    // Collects the texts of the selected rows in row order, so a comparison with it also checks
    // their order.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out << list->item(i)->text();
    return out;
}

// Each test builds its own station and dialog, so no selection, tick or message carries over from
// one test to the next.
struct PeriodFixture {
    PeriodFixture() {
        // Yearly logs of 2005 and 2007, a contest file of 2006 between them.
        for (const char* name : {"LOG_2007.ORV", "LOG_2005.ORV", "CQWW06CS.ORV"})
            t.logs().table().registerFile(name, 0);
    }
    // Members are built in declaration order: t must come before form, since form is constructed
    // from t.station's services.
    TestStation t;
    TSelYearForm form{t.station.periodDialogServices()};
};

TEST(TSelYearForm, YearsFromTheFilesOneRunAndItsBounds) {
    PeriodFixture f;
    PeriodRequest r;
    r.kind = PeriodKind::YearsOrPeriod;
    QStringList offered, preselected, afterCtrlClick;
    WhenShown([&] {
        QListWidget* years = f.form.yearList();
        for (int i = 0; i < years->count(); ++i) offered << years->item(i)->text();
        preselected = Selected(years);
        ClickRow(years, 0);                       // 2005
        ClickRow(years, 2, Qt::ControlModifier);  // and 2007: 2006 comes along
        afterCtrlClick = Selected(years);
        SaveShot(f.form, "select-period-years");
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
    });
    // SelectPeriod blocks in the dialog until the queued clicks end it with OK; then it returns
    // true and has written the chosen span into r.
    ASSERT_TRUE(f.form.SelectPeriod(r));
    EXPECT_EQ(f.form.windowTitle(), "Select years/period");
    EXPECT_EQ(offered, (QStringList{"2005", "2006", "2007"}));
    // Before any click, only the most recent year is selected.
    EXPECT_EQ(preselected, QStringList{"2007"});
    EXPECT_EQ(afterCtrlClick, (QStringList{"2005", "2006", "2007"}));
    EXPECT_DOUBLE_EQ(r.begin, EncodeDate(2005, 1, 1));
    // Traced: rows 0 and 2 are selected with 2006 between them, so begin is the first day of 2005
    // and end is 23:59 on the last day of 2007.
    EXPECT_DOUBLE_EQ(r.end, EncodeDate(2007, 12, 31) + EncodeTime(23, 59));
    // Choosing years shows no message box at all.
    EXPECT_TRUE(f.t.messages.asked.empty());
}

TEST(TSelYearForm, OneYearWithoutThePeriodPage) {
    PeriodFixture f;
    PeriodRequest r;
    r.kind = PeriodKind::OneYear;
    r.yearlyLogsOnly = true;
    int years = 0;
    bool periodTab = true;
    WhenShown([&] {
        years = f.form.yearList()->count();
        // Tab index 1 is the period page, which this kind of request leaves hidden.
        periodTab = f.form.pages()->isTabVisible(1);
        ClickRow(f.form.yearList(), 0);
        // Return in the list accepts the dialog with the clicked row, without going through the OK
        // button.
        QTest::keyClick(f.form.yearList(), Qt::Key_Return);
    });
    ASSERT_TRUE(f.form.SelectPeriod(r));
    EXPECT_EQ(f.form.windowTitle(), "Select year");
    EXPECT_EQ(years, 2);  // the contest file's 2006 has no yearly log to sort
    EXPECT_FALSE(periodTab);
    // The single year comes back as the row's text in r.year.
    EXPECT_EQ(r.year, "2005");
}

TEST(TSelYearForm, PeriodPageOpensLimitedToTodayAndRefusesBeginAfterEnd) {
    PeriodFixture f;  // today is 11 December 2026
    PeriodRequest r;
    // PeriodFirst opens the dialog on the date page and fills both date edits from r.begin and
    // r.end.
    r.kind = PeriodKind::PeriodFirst;
    r.begin = EncodeDate(2026, 3, 1);
    r.end = EncodeDate(2027, 1, 15);
    QDate openedFrom, openedTo;
    int page = -1;
    bool stayedOpen = false;
    std::vector<std::string> boxes;
    WhenShown([&] {
        page = f.form.pages()->currentIndex();
        openedFrom = f.form.fromEdit()->date();
        openedTo = f.form.toEdit()->date();
        // From is set one day after To, so the next OK must be refused.
        f.form.fromEdit()->setDate(QDate(2026, 12, 10));
        f.form.toEdit()->setDate(QDate(2026, 12, 9));
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
        // This still runs inside the dialog's exec loop, so isVisible tells whether the refused OK
        // closed it.
        stayedOpen = f.form.isVisible();
        boxes = f.t.messages.texts();
        // Equal dates are accepted: the second OK closes the dialog with begin equal to end.
        f.form.toEdit()->setDate(QDate(2026, 12, 10));
        SaveShot(f.form, "select-period-dates");
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(f.form.SelectPeriod(r));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(openedFrom, QDate(2026, 3, 1));
    // r.end lay after today, so the To edit opened held at today's date.
    EXPECT_EQ(openedTo, QDate(2026, 12, 11));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes, std::vector<std::string>{"Begin after end."});
    // asked[0] is the box shown for the refused OK; no box came before it.
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_DOUBLE_EQ(r.begin, EncodeDate(2026, 12, 10));
    EXPECT_DOUBLE_EQ(r.end, EncodeDate(2026, 12, 10));
}

// The dates are typed in the program's own form (or numerically); a text that is no date
// keeps the dialog open with that field to type again; a day after today is held at today.
TEST(TSelYearForm, DatesAreTyped) {
    PeriodFixture f;  // today is 11 December 2026
    PeriodRequest r;
    r.kind = PeriodKind::PeriodFirst;
    r.begin = EncodeDate(2026, 3, 1);
    r.end = EncodeDate(2026, 3, 31);
    QString shownFrom;
    bool stayedOpen = false, toHadFocus = false, startedInFrom = false;
    WhenShown([&] {
        // Read before any typing: the From field shows r.begin in the program's own date form.
        shownFrom = f.form.fromEdit()->lineEdit()->text();
        startedInFrom = f.form.focusWidget() == f.form.fromEdit()->lineEdit();
        QLineEdit* from = f.form.fromEdit()->lineEdit();
        QLineEdit* to = f.form.toEdit()->lineEdit();
        from->selectAll();
        QTest::keyClicks(from, "dec 1, 2026");
        to->selectAll();
        QTest::keyClicks(to, "12.13.2026");  // no 13th month
        // The To text is no date: OK is refused without a message box, the focus goes to that
        // field and its text is selected, so the next keys replace it.
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
        stayedOpen = f.form.isVisible();
        toHadFocus = f.form.focusWidget() == to && to->selectedText() == "12.13.2026";
        to->selectAll();
        QTest::keyClicks(to, "2027-01-05");  // after today
        // This OK succeeds, since a day after today is held at today rather than refused.
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(f.form.SelectPeriod(r));
    EXPECT_EQ(shownFrom, "Mar 1, 2026");
    EXPECT_TRUE(startedInFrom);  // the keyboard starts in the first date
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(toHadFocus);
    EXPECT_TRUE(f.t.messages.texts().empty());
    // The From text typed with the month in words was read as a date.
    EXPECT_DOUBLE_EQ(r.begin, EncodeDate(2026, 12, 1));
    EXPECT_DOUBLE_EQ(r.end, EncodeDate(2026, 12, 11));
}

TEST(TSelYearForm, EscapeAndNoData) {
    PeriodFixture f;
    PeriodRequest r;
    r.kind = PeriodKind::YearsOrPeriod;
    // Escape ends the dialog, SelectPeriod returns false and r keeps its untouched begin of 0.
    WhenShown([&] { QTest::mouseClick(f.form.escapeButton(), Qt::LeftButton); });
    EXPECT_FALSE(f.form.SelectPeriod(r));
    EXPECT_DOUBLE_EQ(r.begin, 0);

    // A station with no registered files: the dialog must not open at all, because nothing is
    // queued to close it and the test would hang.
    TestStation empty;
    TSelYearForm form(empty.station.periodDialogServices());
    EXPECT_FALSE(form.SelectPeriod(r));
    // Instead of the dialog, exactly one error box with only an Abort button is shown.
    ASSERT_EQ(empty.messages.asked.size(), 1u);
    EXPECT_EQ(empty.messages.asked[0].text, "No QSO data found");
    EXPECT_EQ(empty.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(empty.messages.asked[0].buttons, Buttons::AbortOnly);
}

TEST(TSelYearForm, OperatorsAndContestsComeBackAsValues) {
    PeriodFixture f;
    // listOperators supplies the names, so the list holds exactly these two after its own first
    // line.
    f.form.listOperators = [] { return std::vector<std::string>{"DL1ABC", "GUEST"}; };
    // Given in lower case; the tick on the list's third line shows that the match ignores case.
    f.t.station.operatorName = "guest";
    PeriodRequest r;
    r.kind = PeriodKind::YearsOrPeriod;
    PeriodOpCont extra;
    QStringList lines;
    std::vector<bool> ticked;
    bool listShown = false;
    WhenShown([&] {
        QListWidget* ops = f.form.operatorList();
        listShown = ops->isVisible();
        for (int i = 0; i < ops->count(); ++i) {
            lines << ops->item(i)->text();
            ticked.push_back(ops->item(i)->checkState() == Qt::Checked);
        }
        // Row 0 is the chief operator line, ticked here in addition to the current operator.
        ops->item(0)->setCheckState(Qt::Checked);  // the chief as well
        f.form.contestBox()->setChecked(true);
        SaveShot(f.form, "select-period-operators");
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(f.form.SelectPeriodOpCont(r, extra));
    EXPECT_TRUE(listShown);
    EXPECT_EQ(lines, (QStringList{"Chief operator", "DL1ABC", "GUEST"}));
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, true}));  // the current operator
    EXPECT_TRUE(extra.includeContests);
    // The ticked lines come back as entries, the chief as an empty name and GUEST by its name; the
    // unticked second name is absent, and a "/" entry appears here as in the second run.
    EXPECT_EQ(extra.operators.entries(), (std::vector<std::string>{"", "/", "GUEST"}));
    EXPECT_TRUE(extra.operators.OperatorSelected(""));
    EXPECT_FALSE(extra.operators.OperatorSelected("DL1ABC"));
    // The dialog is closed by now, so its widgets report not visible.
    EXPECT_FALSE(f.form.contestBox()->isVisible());

    // Only the chief: no list to show, its single line comes back unticked, every QSO passes;
    // "incl. Contests" kept its state.
    f.form.listOperators = [] { return std::vector<std::string>{}; };
    // The same form is used again, so state it keeps, such as the contest tick, is seen in this
    // second run.
    f.t.station.operatorName.clear();
    bool shownAgain = true, contestsKept = false;
    WhenShown([&] {
        shownAgain = f.form.operatorList()->isVisible();
        contestsKept = f.form.contestBox()->isChecked();
        QTest::mouseClick(f.form.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(f.form.SelectPeriodOpCont(r, extra));
    EXPECT_FALSE(shownAgain);
    EXPECT_TRUE(contestsKept);
    EXPECT_EQ(extra.operators.entries(), std::vector<std::string>{"/"});
    // With only the "/" entry, any operator name passes.
    EXPECT_TRUE(extra.operators.OperatorSelected("ANYONE"));
}

TEST(TbarForm, GaugeEscapeAndModality) {
    TbarForm bar;
    // ShowProgress returns at once, with the bar shown as the application's modal widget; it does
    // not block the test.
    bar.ShowProgress("Sorting LOG_2026.ORV", "Please wait ...", kNavy, 0, kBlack);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &bar);  // no menu starts a second long operation
    EXPECT_EQ(bar.titleText(), "Sorting LOG_2026.ORV");
    EXPECT_FALSE(bar.escapeButton()->isVisible());
    EXPECT_TRUE(bar.StepProgress(0));
    EXPECT_EQ(bar.gaugeRepaints(), 0);  // the same value is not painted again
    EXPECT_TRUE(bar.StepProgress(10));
    EXPECT_TRUE(bar.StepProgress(10));
    // Traced: 0 equals the starting value, so no repaint; 10 repaints once; the second 10 changes
    // nothing, one repaint in all.
    EXPECT_EQ(bar.gaugeRepaints(), 1);
    EXPECT_EQ(bar.gaugeValue(), 10);

    // Without an offered Escape, Esc does nothing.
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.StepProgress(11));

    // Only from here on do the button and the Esc key stop the work.
    bar.ShowEscape();
    EXPECT_TRUE(bar.escapeButton()->isVisible());
    SaveShot(bar, "progress");
    QTest::mouseClick(bar.escapeButton(), Qt::LeftButton);
    // The click is held until the next StepProgress, which returns false once and clears it.
    EXPECT_FALSE(bar.StepProgress(12));
    EXPECT_TRUE(bar.StepProgress(13));  // consumed once
    // Esc now acts as the button, yet the bar stays shown; hiding is left to HideProgress.
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.StepProgress(14));

    QTest::mouseClick(bar.escapeButton(), Qt::LeftButton);
    // An Escape still pending when HideProgress runs is dropped, and hiding also hides the button
    // for the next run.
    bar.HideProgress();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(bar.escapeButton()->isVisible());
    bar.ShowProgress("Next", "", kNavy, 0, kBlack);
    EXPECT_TRUE(bar.StepProgress(1));  // an Escape of finished work does not stop the next
    bar.HideProgress();
}

// A question stands over the window the user was typing in, and the keyboard goes back to
// that window's field afterwards, not to the box's owner.
TEST(QtMessages, TheKeyboardGoesBackToTheFieldTheUserTypedIn) {
    QWidget main;
    main.show();
    QWidget work;
    auto* field = new QLineEdit(&work);
    work.show();
    work.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&work));
    field->setFocus();
    // The helper belongs to main, but the box must be parented to the window that was active,
    // work.
    QtMessages messages(&main);
    QWidget* boxParent = nullptr;
    WhenShown([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxParent = box->parentWidget();
        // The owner takes the keyboard meanwhile, as a window manager may give it.
        main.activateWindow();
        box->button(QMessageBox::Yes)->click();
    });
    // ask blocks in the box until the queued lambda clicks Yes.
    EXPECT_EQ(messages.ask(MessageKind::Confirmation, "Delete?", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(boxParent, &work);
    // Although main took the activation meanwhile, after the answer both the activation and the
    // focus are back in work's field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&work));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(EntryField, OverwriteModeForEveryField) {
    EntryFieldMode mode;
    QWidget window;
    // Both fields share one EntryFieldMode, so the overwrite state belongs to the program, not to
    // a single field.
    auto* rst = new EntryField(mode, &window);
    auto* name = new EntryField(mode, &window);
    name->move(0, 40);
    window.show();
    rst->setText("599");
    rst->setFocus();
    rst->setCursorPosition(1);
    // Insert turns overwrite on, and the character under the cursor, index 1 of "599", is shown
    // selected.
    QTest::keyClick(rst, Qt::Key_Insert);
    EXPECT_TRUE(mode.overwrite());
    EXPECT_EQ(rst->selectedText(), "9");
    QTest::keyClicks(rst, "X");
    // Typing replaces the selected character, and the next one, the final 9, becomes selected.
    EXPECT_EQ(rst->text(), "5X9");
    EXPECT_EQ(rst->selectedText(), "9");
    QTest::keyClick(rst, Qt::Key_Left);
    QTest::keyClick(rst, Qt::Key_Left);
    EXPECT_EQ(rst->selectionStart(), 0);
    QTest::keyClick(rst, Qt::Key_Up);  // held at the start
    EXPECT_EQ(rst->selectionStart(), 0);
    QTest::keyClick(rst, Qt::Key_Down);
    EXPECT_EQ(rst->selectionStart(), 1);
    // Traced: the selection sits on X at index 1; Backspace deletes the 5 to its left, giving
    // "X9", with X, now at index 0, still selected.
    QTest::keyClick(rst, Qt::Key_Backspace);  // the character on the left goes
    EXPECT_EQ(rst->text(), "X9");
    EXPECT_EQ(rst->selectedText(), "X");

    // The mode is the program's: the other field types over as well, and Insert there ends it.
    name->setText("HANS");
    name->setFocus();
    name->setCursorPosition(0);
    // Right moves the overwrite selection to index 1, so the two typed letters replace the
    // characters at indices 1 and 2.
    QTest::keyClick(name, Qt::Key_Right);
    QTest::keyClicks(name, "EI");
    EXPECT_EQ(name->text(), "HEIS");
    QTest::keyClick(name, Qt::Key_Insert);
    EXPECT_FALSE(mode.overwrite());
    // Leaving overwrite drops the selection, so the next letter is inserted at the cursor, index
    // 3.
    EXPECT_FALSE(name->hasSelectedText());
    QTest::keyClicks(name, "A");
    EXPECT_EQ(name->text(), "HEIAS");
    QTest::keyClick(name, Qt::Key_Insert);
    QTest::keyClick(name, Qt::Key_Insert);
    EXPECT_FALSE(mode.overwrite());  // twice: as before
}

TEST(EntryField, CodeThatFillsFieldsFiresNoChange) {
    EntryFieldMode mode;
    EntryField field(mode);
    QSignalSpy changed(&field, &EntryField::changed);
    {
        // Quiet keeps the mode silent for its scope: text set by code inside it emits no changed,
        // and the effect ends with the scope.
        EntryFieldMode::Quiet quiet(mode);
        field.setText("DL1ABC");
    }
    EXPECT_EQ(changed.count(), 0);
    field.setText("DL1ABD");
    EXPECT_EQ(changed.count(), 1);
}

TEST(PickList, SpaceStepsAndWrapsWithOneChange) {
    PickList list;
    list.addItems({"CW", "SSB", "RTTY"});
    list.setCurrentIndex(2);
    list.show();
    QSignalSpy changed(&list, &QComboBox::currentIndexChanged);
    // Space on the last item, index 2, wraps to index 0 and emits a single currentIndexChanged.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 1);
    // The next Space steps on by one item.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.currentText(), "SSB");
}

TEST(TNotebookForm, ButtonsFollowChangesAndEscHides) {
    TestStation t;
    // The file holds one line ending in CR LF.
    WriteAll(t.dir / "NOTEBOOK.TXT", {'D', 'L', '1', 'A', 'B', 'C', ' ', 'v', 'i', 'a', '\r', '\n'});
    TNotebookForm form(t.files, t.messages);
    form.load(t.dir.path());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Notebook");
    // The line end is not part of the edited text, and the cursor starts at the beginning.
    EXPECT_EQ(form.editor()->toPlainText(), "DL1ABC via");
    EXPECT_EQ(form.editor()->textCursor().position(), 0);
    EXPECT_FALSE(form.saveButton()->isEnabled());
    EXPECT_FALSE(form.cancelButton()->isEnabled());
    form.editor()->setFocus();
    // The keys are typed at position 0, so the text is prefixed; any edit enables Save and Cancel.
    QTest::keyClicks(form.editor(), "QSL ");
    EXPECT_TRUE(form.saveButton()->isEnabled());
    EXPECT_TRUE(form.cancelButton()->isEnabled());
    SaveShot(form, "notebook");
    // Cancel restores the loaded text and disables both buttons again.
    QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(form.editor()->toPlainText(), "DL1ABC via");
    EXPECT_FALSE(form.saveButton()->isEnabled());
    QTest::keyClicks(form.editor(), "QSL ");
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(form.saveButton()->isEnabled());
    std::vector<std::uint8_t> bytes = ReadAll(t.dir / "NOTEBOOK.TXT");
    // Saving writes the edited text back with a CR LF line end.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "QSL DL1ABC via\r\n");
    QSignalSpy keys(&form, &TNotebookForm::functionKey);
    QTest::keyClick(form.editor(), Qt::Key_F5);
    ASSERT_EQ(keys.count(), 1);
    // F5 in the editor is passed on as functionKey carrying the key's number.
    EXPECT_EQ(keys.at(0).at(0).toInt(), 5);
    // Escape in the editor hides the window.
    QTest::keyClick(form.editor(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace orvane
