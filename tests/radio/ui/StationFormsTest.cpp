// The "Own Station" window and the "COM port settings" dialog offscreen: a slot set up in the
// window is stored in the settings and PORTS.TXT and its radio opened; the dialog's protocol
// choice and summary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardItemModel>

#include "RadioSimulator.h"
#include "TestStation.h"
#include "app/KeyingStation.h"
#include "app/SettingsLayout.h"
#include "platform/SerialPort.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"
#include "radio/KeyingModule.h"
#include "radio/ui/KeyerSettingsGroup.h"
#include "radio/ui/TComSettingsForm.h"
#include "radio/ui/TStationForm.h"

namespace orvane {
namespace {

// Shown to a new user, the window waits for the own call: typing goes into "Call".
TEST(TStationForm, TypingStartsInTheCallField) {
    TestStation t;
    TStationForm form(t.station);
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(form.callField()->text(), QStringLiteral("DL1ABC"));
    // The own position follows the locator as soon as the window is closed with OK.
    form.locatorField()->setText(QStringLiteral("JO62QM"));
    form.accept();
    EXPECT_NEAR(t.station.ownLatitude, 5252, 10);
    EXPECT_NEAR(t.station.ownLongitude, 1346, 10);
}

TEST(TStationForm, ASlotSetUpInTheWindowIsStoredAndOpened) {
    TestStation t;
    RadioSimulator radio(18, 0x94, 14'025'000, 0);
    TStationForm form(t.station);
    form.editSerial = [](QWidget*, const QString& title, SerialParameters& p) {
        EXPECT_EQ(title, "TRX 5");
        p.baud = 19200;
        return true;
    };
    form.callField()->setText("dl1abc");
    form.pages()->setCurrentIndex(1);
    form.slotBox()->setValue(5);  // the fifth slot can be chosen
    EXPECT_EQ(form.serialSummary()->text(), "---");
    EXPECT_FALSE(form.catPortBox()->isEnabled());
    form.modelBox()->setCurrentIndex(18);
    EXPECT_TRUE(form.catPortBox()->isEnabled());
    EXPECT_FALSE(form.civField()->isHidden());
    form.catPortBox()->setCurrentIndex(4);
    EXPECT_EQ(form.deviceBox()->currentText(), "/dev/ttyS3");
    form.deviceBox()->setEditText(QString::fromStdString(radio.device()));
    form.civField()->setText("94");
    form.findChild<QLineEdit*>("TransverterOffset1")->setText("116000");  // no band chosen: none
    form.keyPortBox()->setCurrentIndex(4);  // CAT/Key on one port
    form.bandDataBox()->setChecked(true);
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == "Change") b->click();
    EXPECT_EQ(form.serialSummary()->text(), "19200Bd - 8N1 - No Protocol, DTR/RTS High");
    form.accept();
    EXPECT_EQ(form.problemText()->text(), "Name missing  QTH missing");

    const TrxSlotSettings stored = DecodeTrxSlot(t.station.settings.kept.data() + Img("trxSlots") + 4 * kTrxSlotRecordSize);
    EXPECT_EQ(stored.model, 18);
    EXPECT_EQ(stored.catPort, 4);
    EXPECT_EQ(stored.civAddress, 0x94);
    EXPECT_EQ(stored.serial.baud, 19200u);
    EXPECT_EQ(stored.transverters[0].band, 17);
    EXPECT_EQ(stored.keyPttPort, 4);
    EXPECT_EQ(t.station.settings.kept[Img("stationDialog93672")], 1 << 5);
    const std::vector<std::uint8_t> ports = ReadAll(t.dir / "PORTS.TXT");
    EXPECT_NE(std::string(ports.begin(), ports.end()).find("COM4=" + radio.device() + "\r\n"), std::string::npos);
    EXPECT_TRUE(t.station.radio().running(5));
    EXPECT_EQ(t.station.ownCall, "DL1ABC");
    t.station.radio().CloseAll();
}

TEST(TStationForm, APortThatDoesNotOpenIsTheProblemText) {
    TestStation t;
    TStationForm form(t.station);
    form.pages()->setCurrentIndex(1);
    form.modelBox()->setCurrentIndex(4);
    form.catPortBox()->setCurrentIndex(2);
    form.deviceBox()->setEditText("/dev/ttyNoSuchPort");
    form.pages()->setCurrentIndex(0);  // leaving the page applies it
    EXPECT_EQ(form.problemText()->text(), "Warning: No TRX 1 COM port found.");
    EXPECT_FALSE(t.station.radio().running(1));
}

TEST(TStationForm, ThePortGridAndTheOfferedPorts) {
    TestStation t;
    TStationForm form(t.station);
    form.probe = [](int port) { return port == 2 ? ComState::Others : port > 4 ? ComState::Missing : ComState::Free; };
    form.modelBox()->setCurrentIndex(4);
    form.catPortBox()->setCurrentIndex(3);
    form.refreshPorts();
    QTableWidget* grid = form.portGrid();
    EXPECT_EQ(grid->item(1, 1)->background().color(), QColor(0xFF, 0x00, 0x00));  // held by another program
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(0x00, 0xFF, 0x00));  // free
    EXPECT_EQ(grid->item(1, 2)->background().color(), QColor(0xFF, 0xFF, 0x00));  // this slot's CAT
    EXPECT_EQ(grid->item(1, 2)->text(), "1");
    EXPECT_EQ(grid->item(1, 9)->text(), " -");  // not existing
    auto* model = qobject_cast<QStandardItemModel*>(form.catPortBox()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(2)->isEnabled());
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_TRUE(model->item(3)->isEnabled());
}

TEST(TComSettingsForm, ProtocolsAndTheUserDefinedFlags) {
    SerialParameters p;
    p.flags = 0x1011 | 0x20;  // no preset
    TComSettingsForm dialog("TRX 1", p);
    EXPECT_EQ(dialog.windowTitle(), "TRX 1 COM port settings");
    EXPECT_EQ(dialog.protocolBox()->currentText(), "User defined");
    EXPECT_FALSE(dialog.userFlags()->isHidden());
    EXPECT_EQ(dialog.parameters().flags, 0x1031u);
    dialog.protocolBox()->setCurrentIndex(4);  // "Hardw. RTS/CTS"
    EXPECT_TRUE(dialog.userFlags()->isHidden());
    dialog.baudBox()->setCurrentText("14400");
    const SerialParameters out = dialog.parameters();
    EXPECT_EQ(out.flags, 0x2005u);
    EXPECT_EQ(out.baud, 14400u);
}

TEST(TStationForm, TheKeyerFieldsOfOtherInterfacesAreStoredInTheKeyerBytes) {
    TestStation t;
    t.station.ownCall = "DL1ABC";
    t.station.operatorSection.keyer = {7, 3, 0x23, 0x04, 0, 10, 0, 0, 0};
    ConfigureKeying(t.station);
    TStationForm form(t.station);
    KeyerSettingsGroup* k = form.keyerGroup();
    EXPECT_EQ(k->charGapBox()->value(), 3);
    EXPECT_EQ(k->blankGapBox()->value(), 2);
    EXPECT_EQ(k->pttLeadBox()->value(), 30);
    k->charGapBox()->setValue(4);
    k->blankGapBox()->setValue(7);
    k->pttLeadBox()->setValue(150);
    k->speedPotBox()->setChecked(true);
    k->paddleSwapBox()->setChecked(true);
    form.accept();
    EXPECT_EQ(t.station.operatorSection.keyer, (KeyerBytes{7, 15, 0x74, 0x06, 0, 10, 0, 1, 0}));
    EXPECT_TRUE(t.station.radio().keying().settings().paddleSwap);
}

}  // namespace
}  // namespace orvane
