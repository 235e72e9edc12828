// "QTC receive" and "QTC send" driven by the keyboard: the "Ser./Nr." field, the lines counted
// down to the announced number, the count field and the three steps of the main button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "FakeMessages.h"
#include "contest/ui/TQTCForm.h"
#include "contest/ui/TQTCSendForm.h"

namespace orvane {
namespace {

// Typing "12.3x" turns the period into a slash and drops the letter, giving "12/3". The remaining
// label shows the announced 3.
TEST(QtcWindows, ReceiveCountsDownAndTheLastEnterFinishes) {
    TQTCForm form(QStringLiteral("W1AW"));
    form.show();
    QTest::keyClicks(form.serialField(), QStringLiteral("12.3x"));
    EXPECT_EQ(form.serialField()->text(), "12/3");
    EXPECT_EQ(form.remainingLabel()->text(), "3");
    QTest::keyClick(form.serialField(), Qt::Key_Space);
    form.textField()->setFocus();
    QTest::keyClicks(form.textField(), QStringLiteral("1234 DL1ABC 056"));
    QTest::keyClick(form.textField(), Qt::Key_Return);
    QTest::keyClicks(form.textField(), QStringLiteral("1240 OK1XYZ 7"));
    // With one line entered and a second one typed, the label reads 1.
    EXPECT_EQ(form.remainingLabel()->text(), "1");
    QTest::keyClick(form.textField(), Qt::Key_Return);
    // Rejected is the result of a dialog that has not finished, so the window is still waiting for
    // the third line.
    EXPECT_EQ(form.result(), QDialog::Rejected);  // still open
    QTest::keyClicks(form.textField(), QStringLiteral("1241 G4ABC"));
    // In the text field the period key inserts "/P", so the call becomes "G4ABC/P". The third
    // Return reaches the announced count and accepts.
    QTest::keyClick(form.textField(), Qt::Key_Period);  // "/P"
    QTest::keyClicks(form.textField(), QStringLiteral(" 9"));
    QTest::keyClick(form.textField(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::vector<std::string> lines = form.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "1241 G4ABC/P 9");
    // call() returns the call the window was constructed with.
    EXPECT_EQ(form.call(), "W1AW");
}

TEST(QtcWindows, SendStepsThroughTheGroup) {
    FakeMessages messages;
    std::vector<QtcToSend> qtcs;
    // QTC i gets the time "120i", the call "DLiAB" and the number "i". For example, QTC 1 is "1201
    // DL1AB 1".
    for (int i = 0; i < 10; ++i) qtcs.push_back({i, i + 1, "120" + std::to_string(i), "DL" + std::to_string(i) + "AB", std::to_string(i)});
    std::vector<std::string> sent;
    // The group number is 5. The texts are indexed by function key, F1 at index 0, so F2 is "qtc
    // Qtcnr qrv?" and F3 is "tu". Every keyed text goes to the lambda together with the group
    // text.
    TQTCSendForm form(5, qtcs, false, messages, {"", "qtc Qtcnr qrv?", "tu"},
                      [&sent](const std::string& t, const std::string& group) { sent.push_back(t + " | " + group); });
    form.show();
    QTest::keyClicks(form.countField(), QStringLiteral("25"));
    // The "5" is refused, leaving a count of 2. The group text is then "5/2" (group and count),
    // and the grid fills only rows 0 and 1.
    EXPECT_EQ(form.countField()->text(), "2");
    EXPECT_EQ(form.groupText(), "5/2");
    EXPECT_EQ(form.chosen().size(), 2u);
    EXPECT_EQ(form.grid()->item(1, 1)->text(), "DL1AB");
    EXPECT_EQ(form.grid()->item(2, 1), nullptr);
    QTest::keyClick(form.countField(), Qt::Key_Return);
    EXPECT_EQ(form.mainButton()->text(), "Send marked QTC");
    form.mainButton()->click();
    form.mainButton()->click();
    // Return and two clicks take the main button through its steps to the store stage; the third
    // click accepts the window.
    EXPECT_EQ(form.mainButton()->text(), "Finished QTCs - Store and send F3");
    form.mainButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
        // The texts go out with their macros; the group goes with them for "Qtcnr".
    EXPECT_EQ(sent, (std::vector<std::string>{"qtc Qtcnr qrv?# | 5/2", "1200 dl0ab 0# | 5/2", "1201 dl1ab 1# | 5/2",
                                              "tu# | 5/2"}));
}

TEST(QtcWindows, SendFinishedEarlyAsks) {
    FakeMessages messages;
    messages.answers.push_back(Answer::No);
    TQTCSendForm form(1, {{0, 1, "1200", "DL1AB", "1"}}, true, messages);
    form.show();
    form.finishedButton()->click();
    // When the question is answered No, the window is not accepted and exactly one question was
    // asked.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "QTC send really finished successfully ?");
}

// The keys of the QTC windows key their own texts: "Qtcnr" is the group as typed or collected;
// Enter answers each received line with "r" and the last with "r Qtcnr tu"; Escape stops the
// keyer and leaves the window open; "+" does nothing.
TEST(QtcWindows, FunctionKeysSendTheWindowsTexts) {
    TQTCForm receive(QStringLiteral("W1AW"));
    std::vector<std::string> keyed;
    int stops = 0;
    // The texts are indexed by function key: "qrv" is F2, "r" is F3, "r Qtcnr tu" is F4, and
    // "time?" is F6 at index 5.
    receive.texts = {"", "qrv", "r", "r Qtcnr tu", "", "time?"};
    receive.send = [&keyed](const std::string& t, const std::string& group) { keyed.push_back(t + " | " + group); };
    receive.stopSending = [&stops] { ++stops; };
    receive.show();
    QTest::keyClicks(receive.serialField(), QStringLiteral("7/2"));
    // Return in the "Ser./Nr." field keys F2's "qrv", tagged with the group "7/2" as typed, and
    // moves on to the lines.
    QTest::keyClick(receive.serialField(), Qt::Key_Return);
    QTest::keyClick(receive.textField(), Qt::Key_F6);
    QTest::keyClick(receive.textField(), Qt::Key_Escape);
    QTest::keyClick(receive.textField(), Qt::Key_Plus);
    EXPECT_TRUE(receive.isVisible());
    // Escape calls stopSending once, and "+" adds nothing; the window stays open.
    EXPECT_EQ(stops, 1);
    QTest::keyClicks(receive.textField(), QStringLiteral("1234 DL1ABC 056"));
    QTest::keyClick(receive.textField(), Qt::Key_Return);
    QTest::keyClicks(receive.textField(), QStringLiteral("1240 OK1XYZ 7"));
    QTest::keyClick(receive.textField(), Qt::Key_Return);
    EXPECT_EQ(keyed, (std::vector<std::string>{"qrv | 7/2", "time? | 7/2", "r | 7/2", "r Qtcnr tu | 7/2"}));
    EXPECT_EQ(receive.lines().front(), "1234 DL1ABC 056");
    // With 2 announced, the first Return keys "r" and the second keys "r Qtcnr tu" and accepts.
    EXPECT_EQ(receive.result(), QDialog::Accepted);

    FakeMessages messages;
    std::vector<std::string> sent;
    TQTCSendForm send(5, {{0, 1, "1200", "DL0AB", "1"}}, false, messages, {"", "qtc Qtcnr qrv?", "tu", "", "", "", "",
                                                                          "", "?"},
                      [&sent](const std::string& t, const std::string& group) { sent.push_back(t + " | " + group); });
    send.stopSending = [&stops] { ++stops; };
    send.show();
    // F9 keys index 8, "?", and F2 keys "qtc Qtcnr qrv?". Both go out with "#" and the group
    // "5/1", since one QTC was collected.
    QTest::keyClick(send.countField(), Qt::Key_F9);
    QTest::keyClick(send.countField(), Qt::Key_F2);
    QTest::keyClick(send.countField(), Qt::Key_Escape);
    EXPECT_TRUE(send.isVisible());
    // stops is shared with the receive window, so this Escape brings the count from 1 to 2.
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(sent, (std::vector<std::string>{"?# | 5/1", "qtc Qtcnr qrv?# | 5/1"}));
}

}  // namespace
}  // namespace orvane
