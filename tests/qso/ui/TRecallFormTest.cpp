// The "Recall removed QSO data" window offscreen: the search, the focus move to the list, and
// what Ok, a double click and Escape give back; the placement beside the QSO window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qso/ui/TRecallForm.h"

namespace orvane {
namespace {

void SaveShot(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SHOTS")) w.grab().save(QString("%1/%2.png").arg(dir, name));
}

// Two calls share their start, so that only a longer search tells them apart; the name with an
// umlaut is a Windows-1252 byte. The lines begin with the time, which the search passes over.
const std::vector<std::string> kLines = {
    "09:12 14025.0 CW DL1ABC Hans Berlin",
    "09:15 14025.0 CW DL1ABD J\xFCrgen Hamburg",
    "10:02 7010.0 SSB K1AA Bob Boston QRP",
};
const std::vector<std::string> kCalls = {"DL1ABC", "DL1ABD", "K1AA"};

TEST(TRecallForm, SearchSelectsTheFirstLineWhoseCallBeginsWithTheText) {
    TRecallForm form(kLines, kCalls, 2, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Recall removed QSO data");
    EXPECT_EQ(form.list()->count(), 3);
    EXPECT_EQ(form.list()->item(1)->text(), QString::fromUtf8("09:15 14025.0 CW DL1ABD J\u00fcrgen Hamburg"));
    EXPECT_EQ(form.list()->currentRow(), 2);
    EXPECT_TRUE(form.searchField()->hasFocus());
    SaveShot(form, "recall-removed-qso");

    struct Step {
        const char* typed;  // appended to the field
        int row;
    } steps[] = {
        {"dl1ab", 0},  // lower case typed: the first of two
        {"d", 1},      // the second one
        {"x", -1},     // no call begins so: none selected, Ok off
    };
    for (const Step& s : steps) {
        QTest::keyClicks(form.searchField(), s.typed);
        EXPECT_EQ(form.list()->currentRow(), s.row) << form.searchField()->text().toStdString();
    }
    EXPECT_FALSE(form.okButton()->isEnabled());
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());

    // The time at the start of the lines is no call.
    form.searchField()->clear();
    QTest::keyClicks(form.searchField(), "09");
    EXPECT_EQ(form.list()->currentRow(), -1);
    form.searchField()->clear();
    QTest::keyClicks(form.searchField(), "k");
    EXPECT_EQ(form.list()->currentRow(), 2);
    EXPECT_TRUE(form.okButton()->isEnabled());
    // Enter in the search field takes the selected line.
    QTest::keyClick(form.searchField(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.chosenRow(), 2);
}

TEST(TRecallForm, DownAndPageDownMoveToTheListWhereDownSteps) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown}) {
        TRecallForm form(kLines, kCalls, 0, nullptr);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.searchField(), key);
        EXPECT_TRUE(form.list()->hasFocus());
        EXPECT_EQ(form.list()->currentRow(), 0);  // the move itself selects nothing else
        QTest::keyClick(form.list(), Qt::Key_Down);
        EXPECT_EQ(form.list()->currentRow(), 1);
        QTest::mouseClick(form.okButton(), Qt::LeftButton);
        EXPECT_EQ(form.chosenRow(), 1);
    }
}

TEST(TRecallForm, DoubleClickTakesTheLineAndEscapeEmptiesTheList) {
    {
        TRecallForm form(kLines, kCalls, 2, nullptr);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QListWidget* list = form.list();
        const QPoint at = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.chosenRow(), 1);
    }
    {
        TRecallForm form(kLines, kCalls, 2, nullptr);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.searchField(), Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(form.chosenRow(), -1);
        EXPECT_EQ(form.list()->count(), 0);
    }
    {
        TRecallForm form(kLines, kCalls, 2, nullptr);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.escapeButton(), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(form.chosenRow(), -1);
        EXPECT_EQ(form.list()->count(), 0);
    }
}

TEST(TRecallForm, ChooseShowsItBesideTheQsoWindowWithTheNewestSelected) {
    QWidget qso;
    qso.resize(400, 300);
    qso.move(200, 300);
    qso.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&qso));
    QPoint placed;
    int selected = -2;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TRecallForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        placed = form->pos();
        selected = form->list()->currentRow();
        QTest::keyClick(form->list(), Qt::Key_Up);
        QTest::mouseClick(form->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(TRecallForm::Choose(kLines, kCalls, &qso), 1);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(placed, qso.pos() + QPoint(80, -40));
}

}  // namespace
}  // namespace orvane
