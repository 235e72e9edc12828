// The "Operator" window, offscreen: the list of operator files, typing a name, "Chief OP".
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "TestStation.h"
#include "app/Settings.h"
#include "app/ui/TOperatorForm.h"

namespace orvane {
namespace {

// The two files differ in case, in both name and extension. The list shows each name upper-cased
// and sorted, without its extension.
TEST(TOperatorForm, ListsOperatorsTypesANameAndReturnsToTheChief) {
    TestStation t;
    OperatorSection guest = DefaultOperatorSection();
    guest.ownCall = "DJ2XY";
    WriteAll(t.dir / "guest.st2", EncodeOperatorSection(guest));
    WriteAll(t.dir / "ABC.ST2", EncodeOperatorSection(guest));
    t.station.ownCall = "DL1ABC";

    TOperatorForm form(t.station);
    form.prepare();
    ASSERT_EQ(form.operatorBox()->count(), 2);
    EXPECT_EQ(form.operatorBox()->itemText(0), "ABC");
    EXPECT_EQ(form.operatorBox()->itemText(1), "GUEST");
    EXPECT_EQ(form.operatorBox()->currentText(), "");
    EXPECT_EQ(form.windowTitle(), "Operator");

    form.show();
    form.operatorBox()->lineEdit()->clear();
    // The edit takes at most 8 characters, so the last two typed are dropped.
    QTest::keyClicks(form.operatorBox()->lineEdit(), "guest12345");  // at most 8 characters
    EXPECT_EQ(form.operatorBox()->currentText(), "guest123");
    // Lower case and a trailing blank still switch to "GUEST", and ownCall is taken from the guest
    // file.
    form.operatorBox()->setEditText("guest ");
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.apply(), OperatorSwitch::Switched);
    EXPECT_EQ(t.station.operatorName, "GUEST");
    EXPECT_EQ(t.station.ownCall, "DJ2XY");

    form.prepare();
    EXPECT_EQ(form.operatorBox()->currentText(), "GUEST");
    form.show();
    // "Chief OP" clears the operator name and brings back the station's own call, DL1ABC.
    QTest::mouseClick(form.chiefButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.apply(), OperatorSwitch::Switched);
    EXPECT_EQ(t.station.operatorName, "");
    EXPECT_EQ(t.station.ownCall, "DL1ABC");
}

}  // namespace
}  // namespace orvane
