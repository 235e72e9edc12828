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
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardItemModel>

#include "RadioSimulator.h"
#include "TestStation.h"
#include "app/InterfaceSettings.h"
#include "app/KeyingStation.h"
#include "app/SettingsLayout.h"
#include "platform/SerialPort.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"
#include "radio/KeyingModule.h"
#include "radio/ui/InterfaceGroups.h"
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

// The DX cluster group: what each type enables, the TNC's serial parameters titled "TNC", the
// file of the file types, and a TNC without a port named when the page is left (and once more
// keeping the window open when it closes).
TEST(TStationForm, TheClusterGroupsEnableRulesAndMessages) {
    TestStation t;
    t.station.ownCall = "DL1ABC";
    const std::string ports = "COM12=/dev/ttyNoSuchTnc\r\n";
    WriteAll(t.dir / "PORTS.TXT", std::vector<std::uint8_t>(ports.begin(), ports.end()));
    TStationForm form(t.station, nullptr, [] { return QStringList{}; });
    ClusterSettingsGroup* c = form.clusterGroup();
    QStringList titles;
    form.editSerial = [&titles](QWidget*, const QString& title, SerialParameters& p) {
        titles << title;
        p.baud = 1200;
        return true;
    };
    c->chooseFile = [&titles](QWidget*, const QString& title, const QString&, bool) {
        titles << title;
        return QStringLiteral("/tmp/spots.txt");
    };
    struct Case {
        int type;
        bool port, change, logFile;
    };
    const Case cases[] = {{0, false, false, false}, {1, true, true, true}, {2, false, true, false},
                          {3, false, true, false},  {4, false, true, true}, {6, false, true, true}};
    for (const Case& k : cases) {
        c->typeBox()->setCurrentIndex(k.type);
        EXPECT_EQ(c->portBox()->isEnabled(), k.port) << k.type;
        EXPECT_EQ(c->changeButton()->isEnabled(), k.change) << k.type;
        EXPECT_EQ(c->logFileBox()->isEnabled(), k.logFile) << k.type;
    }
    c->typeBox()->setCurrentIndex(0);
    EXPECT_EQ(c->summary()->text(), "---");
    c->typeBox()->setCurrentIndex(1);
    EXPECT_EQ(c->summary()->text(), "9600Bd - 8N1 - No Protocol, DTR/RTS High");
    c->changeButton()->click();
    EXPECT_EQ(c->summary()->text(), "1200Bd - 8N1 - No Protocol, DTR/RTS High");
    c->typeBox()->setCurrentIndex(4);
    EXPECT_EQ(c->summary()->text(), "DXcl_log.txt");  // the cluster log proposed
    c->typeBox()->setCurrentIndex(2);
    c->changeButton()->click();
    EXPECT_EQ(c->summary()->text(), "/tmp/spots.txt");
    EXPECT_EQ(titles, (QStringList{"TNC", "Open log file"}));

    // A TNC without a port: said when the page is left, and the cluster stays stopped.
    c->typeBox()->setCurrentIndex(1);
    c->portBox()->setCurrentIndex(0);
    form.pages()->setCurrentIndex(form.pages()->count() - 1);
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.problemText()->text(), "Enter COM port number or change type of DX cluster");
    // The TNC on a port that does not open.
    form.pages()->setCurrentIndex(form.pages()->count() - 1);
    c->portBox()->setCurrentIndex(12);
    form.problemText()->clear();
    form.show();
    form.accept();
    EXPECT_EQ(form.problemText()->text(), "Unexpected COM port error.");
    EXPECT_TRUE(form.isVisible());  // the window stays to show it
    form.accept();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(t.station.settings.kept[93832], 1);
    EXPECT_EQ(t.station.settings.kept[93819], 12);
    EXPECT_EQ(t.station.settings.kept[93820], 0xB0);  // 1200 Bd
}

// The sound card, the TX mode and the band data shown from the settings, edited, and stored at
// their bytes when the window closes; a card with no sound output is named.
TEST(TStationForm, SoundTxModeAndBandDataAreShownAndStored) {
    TestStation t;
    t.station.ownCall = "DL1ABC";
    t.station.operatorSection.kept[668] = 0x8A;  // CW Pitch 650 Hz
    t.station.operatorSection.kept[668 + 1] = 0x02;
    {
        TStationForm none(t.station, nullptr, [] { return QStringList{}; });
        InterfaceGroups* g = none.interfaceGroups();
        EXPECT_EQ(g->cardBox()->count(), 1);  // only the system's default
        EXPECT_EQ(g->pitchBox()->value(), 650);
        EXPECT_EQ(g->gainBox()->value(), 75);
        EXPECT_EQ(g->txModeBox()->currentText(), "FSK");
        EXPECT_FALSE(g->toPktButton()->isEnabled());  // only with AFSK
        EXPECT_FALSE(g->lptBox()->isEnabled());
        g->forCwSsbBox()->click();
        EXPECT_EQ(none.problemText()->text(), "No usable sound card found.");
    }
    TStationForm form(t.station, nullptr, [] { return QStringList{"Built-in Audio", "USB Audio CODEC"}; });
    InterfaceGroups* g = form.interfaceGroups();
    ASSERT_EQ(g->cardBox()->count(), 3);
    EXPECT_EQ(g->cardBox()->itemText(2), "2 - USB Audio CODEC");
    g->cardBox()->setCurrentIndex(2);
    emit g->cardBox()->activated(2);
    EXPECT_EQ(form.problemText()->text(), "");
    g->forCwSsbBox()->setChecked(true);
    g->pitchBox()->setValue(700);
    g->gainBox()->setValue(40);
    g->txModeBox()->setCurrentText("AFSK - LSB");
    EXPECT_TRUE(g->toPktButton()->isEnabled());
    g->toPktButton()->setChecked(true);
    g->afskOffsetBox()->setValue(2125);
    g->useLptBox()->setChecked(true);
    EXPECT_TRUE(g->lptBox()->isEnabled());
    g->lptBox()->setCurrentIndex(1);
    g->bandNineBox()->setChecked(true);
    g->sameFrequencyBox()->setChecked(true);
    form.accept();
    const SettingsBytes& section = t.station.operatorSection.kept;
    EXPECT_EQ(std::vector<int>(section.begin() + 656, section.begin() + 671),
              (std::vector<int>{2, 1, 40, 1, 1, 0x4D, 0x08, 0, 0, 0, 0, 0, 0xBC, 0x02, 0}));
    const SettingsBytes& image = t.station.settings.kept;
    EXPECT_EQ(image[92750], 1);
    EXPECT_EQ(image[92751], 2);
    EXPECT_EQ(image[92791], 1);
    EXPECT_EQ(image[95523], 1);
    EXPECT_EQ(t.station.radio().afsk(), (AfskSettings{AfskSettings::AfskLsb, true, 2125}));
    // The next window shows what was stored.
    TStationForm again(t.station, nullptr, [] { return QStringList{"Built-in Audio"}; });
    EXPECT_EQ(again.interfaceGroups()->read(), StoredInterfaceSettings(t.station));
    EXPECT_EQ(again.interfaceGroups()->cardBox()->currentText(), "2 - not present");
}

}  // namespace
}  // namespace orvane
