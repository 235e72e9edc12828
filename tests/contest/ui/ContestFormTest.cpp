// The contest window's keyboard: typed calls and exchanges, Space between the fields, Enter and
// its second press, the Ctrl keys that win over the fields' own shortcuts, Escape, the Up key
// that opens the last QSO for change, "L&ock", and the colours of the sent field.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "ChartedQsos.h"
#include "TestStation.h"
#include "base/Bands.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContChartForm.h"
#include "contest/ui/TContEditForm.h"
#include "contest/ui/TContestForm.h"
#include "qso/CountryPanelModel.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"

namespace orvane {
namespace {

struct Window {
    explicit Window(std::string_view contest, int mode = kContestModeCw, int numbering = kNumberingPrivate)
        : commands(t.station, nullptr) {
        t.station.ownCall = "DL1XYZ";
        std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        StartupLines lines;
        NullProgress progress;
        auto data = std::make_shared<CountryData>(t.files, t.messages, lines, progress, t.dir.path());
        if (auto tables = ParseCountryText(text, "COUNTRY.TXT", {t.messages, lines, progress})) data->setTables(std::move(*tables));
        t.station.countryData = data;
        const ContestDescriptor& d = ContestByName(contest);
        form = commands.openContest(
            {&d, mode, kAllContestBands, numbering, true, ComposeStem(std::string(d.fileCode), 2026, mode, kAllContestBands, numbering)});
        if (form) {
            form->show();
            form->activateWindow();
            QApplication::setActiveWindow(form);
            form->callField()->setFocus();
        }
    }
    ~Window() {
        if (form) form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void type(const char* text) { QTest::keyClicks(focused(), QString::fromLatin1(text)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }

    TestStation t;
    ContestMenuCommands commands;
    TContestForm* form = nullptr;
};

TEST(ContestForm, TypedQsoWithSpaceAndEnterIsLogged) {
    Window w("CQ World Wide DX");
    ASSERT_TRUE(w.form);
    w.type("k1abc");
    EXPECT_EQ(w.form->callField()->text(), "K1ABC");
    w.key(Qt::Key_Space);
    EXPECT_EQ(w.focused(), w.form->rcvdField());
    w.type("5");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.form->contest().session.count(), 1u);
    EXPECT_EQ(w.focused(), w.form->callField());
    EXPECT_TRUE(w.form->callField()->text().isEmpty());
    EXPECT_EQ(w.form->table()->rowCount(), 1);
    // The score table has the six HF bands and the total; its QSO row counts the QSO.
    ASSERT_EQ(w.form->scoreTable()->columnCount(), 7);
    EXPECT_EQ(w.form->scoreTable()->horizontalHeaderItem(6)->text(), "Total");
    EXPECT_EQ(w.form->scoreTable()->item(0, 6)->text(), "1");

    // A duplicate shows at once; an empty exchange asks for a second Enter.
    w.type("K1ABC");
    EXPECT_EQ(w.form->findChild<QLabel*>("Double")->text(), " ### DOUBLE ###");
    w.key(Qt::Key_Escape);
    EXPECT_TRUE(w.form->callField()->text().isEmpty());
    w.type("K2ABC");  // a W station: no zone proposed
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.form->errorLine()->text(), "Missing received number. Press <Log> again to ignore.");
    EXPECT_EQ(w.focused(), w.form->rcvdField());
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.form->contest().session.count(), 2u);

    // A proposed zone (France has one) is typed over, not appended to.
    w.type("F5ABC");
    w.key(Qt::Key_Space);
    EXPECT_EQ(w.form->rcvdField()->text(), "14");
    w.type("14");
    EXPECT_EQ(w.form->rcvdField()->text(), "14");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.form->contest().session.count(), 3u);
    EXPECT_TRUE(w.form->errorLine()->text().isEmpty());
}

// The main window's country panel follows the call typed in the contest window, as it does for
// the QSO window; an emptied call leaves the panel as it was.
TEST(ContestForm, TheMainWindowShowsTheStationOfTheTypedCall) {
    Window w("CQ World Wide DX");
    ASSERT_TRUE(w.form);
    std::vector<CountryPanelInput> shown;
    w.form->showWorkedStation = [&](const CountryPanelInput& station) { shown.push_back(station); };
    w.type("JA1A");
    ASSERT_EQ(shown.size(), 4u);  // every key of the call
    EXPECT_EQ(shown.back().result.prefix, "JA");
    EXPECT_EQ(shown.back().band, w.form->controller().record().band);
    EXPECT_EQ(shown.back().modeClass, 0);  // CW
    for (int i = 0; i < 4; ++i) w.key(Qt::Key_Backspace);
    EXPECT_EQ(shown.size(), 7u);  // "JA1", "JA", "J"; not the empty call

    int equipped = 0;
    w.commands.equipHfWindow = [&](TContestForm&) { ++equipped; };
    const ContestDescriptor& d = ContestByName("CQ World Wide WPX");
    ASSERT_TRUE(w.commands.openContest({&d, kContestModeCw, kAllContestBands, kNumberingPrivate, true,
                                        ComposeStem(std::string(d.fileCode), 2026, kContestModeCw, kAllContestBands,
                                                    kNumberingPrivate)}));
    EXPECT_EQ(equipped, 1);
}

// Ctrl with an F-key opens that message's text in the Send window for editing; nothing is sent.
TEST(ContestForm, CtrlWithAnFKeyEditsTheMessage) {
    Window w("CQ World Wide DX");
    ASSERT_TRUE(w.form);
    std::vector<int> edited;
    w.t.station.radio().keying().editMessage = [&](int functionKey) { edited.push_back(functionKey); };
    w.type("DL1ABC");
    w.key(Qt::Key_F4, Qt::ControlModifier);
    w.key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(edited, (std::vector<int>{4, 11}));
    EXPECT_FALSE(w.t.station.radio().keying().sending());
    EXPECT_EQ(w.form->controller().record().callSign.str(), "DL1ABC");
}

TEST(ContestForm, CtrlKeysWinOverTheFieldShortcuts) {
    Window w("CQ World Wide DX", kContestModeMixed);
    ASSERT_TRUE(w.form);
    auto* mode = w.form->findChild<QComboBox*>("Mode");
    ASSERT_TRUE(mode->isEnabled());
    w.type("K1ABC");
    w.form->callField()->selectAll();
    w.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(w.form->findChild<QLineEdit*>("SentRst")->text(), "59");
    w.key(Qt::Key_C, Qt::ControlModifier);  // CW, not copy
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_EQ(w.form->callField()->text(), "K1ABC");
    const int band = w.form->controller().record().band;
    w.key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_NE(w.form->controller().record().band, band);
    w.key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.form->controller().record().band, band);

    Window cw("CQ World Wide WPX");
    ASSERT_TRUE(cw.form);
    EXPECT_FALSE(cw.form->findChild<QComboBox*>("Mode")->isEnabled());
}

// The keys of the message sending act in the contest window as in the Send window, and a mode
// of another class stops the message.
TEST(ContestForm, SendingKeysActInTheWindow) {
    Window w("CQ World Wide DX", kContestModeMixed);
    ASSERT_TRUE(w.form);
    KeyingModule& k = w.t.station.radio().keying();
    w.key(Qt::Key_F12, Qt::AltModifier);
    EXPECT_TRUE(k.tuning());
    w.type("k");  // any key ends tuning; the letter still reaches the call
    EXPECT_FALSE(k.tuning());
    EXPECT_EQ(w.form->callField()->text(), "K");
    const int speed = k.speedIndex();
    w.key(Qt::Key_PageUp);
    EXPECT_EQ(k.speedIndex(), speed + 1);
    w.key(Qt::Key_Pause);
    EXPECT_TRUE(k.sendUntilCursor());
    w.key(Qt::Key_Pause);
    w.key(Qt::Key_F12, Qt::ControlModifier);  // the carrier, no step through the sets
    EXPECT_TRUE(k.tuning());
    EXPECT_EQ(k.currentSet(), 1);
    w.key(Qt::Key_Escape);  // ends the carrier and nothing else
    EXPECT_FALSE(k.tuning());
    EXPECT_EQ(w.form->callField()->text(), "K");

    w.key(Qt::Key_C, Qt::ControlModifier);
    k.setSendMode(SendMode::Cw);
    k.SendMessage("paris paris paris", false);
    ASSERT_TRUE(k.sending());
    w.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(k.sendMode(), SendMode::Voice);
    EXPECT_FALSE(k.sending());
}

TEST(ContestForm, UpOpensTheLastQsoForChangeAndEscapeAsksToDelete) {
    Window w("CQ World Wide DX");
    ASSERT_TRUE(w.form);
    w.type("K1ABC");
    w.key(Qt::Key_Space);
    w.type("5");
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 1u);
    w.key(Qt::Key_Up);
    EXPECT_TRUE(w.form->controller().changeMode());
    EXPECT_EQ(w.form->callField()->text(), "K1ABC");
    EXPECT_EQ(w.form->findChild<QGroupBox*>("Entry")->title(), "Change QSO");
    w.t.messages.answers = {Answer::No};
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(w.form->controller().changeMode());
    EXPECT_EQ(w.form->contest().session.count(), 1u);
    w.key(Qt::Key_Up);
    w.t.messages.answers = {Answer::Yes};
    w.key(Qt::Key_Escape);
    EXPECT_EQ(w.form->contest().session.count(), 0u);
}

TEST(ContestForm, LockAndTheSharedSentField) {
    Window w("CQ World Wide WPX", kContestModeCw, kNumberingShared);
    ASSERT_TRUE(w.form);
    QLineEdit* sent = w.form->sentField();
    EXPECT_EQ(sent->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(sent->focusPolicy(), Qt::ClickFocus);  // skipped by Tab
    w.type("K1ABC");
    w.key(Qt::Key_Space);  // asks for the number: granted at once while no network runs
    EXPECT_FALSE(w.form->controller().reservationWaiting());
    EXPECT_EQ(w.form->controller().sentState(), SentState::Reserved);
    w.form->refresh();
    EXPECT_EQ(sent->palette().color(QPalette::Base), QColor(0x00, 0xFF, 0x00));

    auto* lock = w.form->findChild<QPushButton*>("Lock");
    EXPECT_EQ(lock->text(), "L&ock");
    lock->click();
    EXPECT_EQ(lock->text(), "Un&lock");
    EXPECT_TRUE(w.form->findChild<QLineEdit*>("SentRst")->isReadOnly());
    lock->click();
    EXPECT_FALSE(w.form->findChild<QLineEdit*>("SentRst")->isReadOnly());

    // Any key in "TX ID" toggles it for every contest window.
    auto* tx = w.form->findChild<QLineEdit*>("TxId");
    tx->setFocus();
    QTest::keyClick(tx, Qt::Key_X);
    EXPECT_EQ(w.t.station.contestTxId, 1);
    EXPECT_EQ(tx->text(), "1");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The active transceiver's readings reach the open contest windows through the menu commands:
// band, frequency and mode of the entry follow.
TEST(ContestForm, TheEntryFollowsTheTransceiver) {
    Window w("CQ World Wide DX", kContestModeMixed);
    ASSERT_TRUE(w.form);
    w.commands.takeTransceiverReading(7025300, 0);
    EXPECT_EQ(w.form->controller().record().band, BandOfFrequency(7025300));
    EXPECT_EQ(w.form->controller().record().frequencyHz, 7025300);
    w.commands.takeTransceiverReading(14250000, 1);
    EXPECT_EQ(w.form->controller().record().band, BandOfFrequency(14250000));
    EXPECT_EQ(w.form->controller().record().mode, 1);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// "Show &Chart" follows every QSO the window takes in; "&Edit Log" opens the editor on the
// window's file at its last QSO, and what the editor changed reaches the QSO list, the score and
// the chart when it closes.
TEST(ContestForm, EditLogAndChartFollowTheFile) {
    Window w("CQ World Wide DX");
    ASSERT_TRUE(w.form);
    for (const char* call : {"K1ABC", "W1AW"}) {
        w.type(call);
        w.key(Qt::Key_Space);
        w.type("5");
        w.key(Qt::Key_Return);
    }
    ASSERT_EQ(w.form->contest().session.count(), 2u);
    w.form->showChartButton()->click();
    TContChartForm* chart = w.form->chartForm();
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), ContestChartCaption(w.form->contest().selection.stem));
    chart->showView(ChartView::Qsos);
    EXPECT_EQ(ChartedQsos(*chart), 2);
    w.form->callField()->setFocus();
    w.type("F5ABC");
    w.key(Qt::Key_Space);
    w.key(Qt::Key_Return);
    ASSERT_EQ(w.form->contest().session.count(), 3u);
    EXPECT_EQ(ChartedQsos(*chart), 3);  // rebuilt after the QSO, in the view chosen

    // The editor opens at the last QSO; a QSO in change mode goes back first.
    w.form->controller().ChangeQso(0);
    int opened = -2;
    w.form->editContestLog = [&](const std::string& stem, int position) {
        EXPECT_FALSE(w.form->controller().changeMode());
        opened = position;
        TContEditForm editor(w.t.station, stem, position, w.form);
        editor.grid()->setCurrentCell(1, 0);
        editor.deleteRow();
        w.t.messages.answers = {Answer::Yes};
        EXPECT_TRUE(editor.storeRow());
    };
    w.form->editLogButton()->click();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(w.form->contest().session.count(), 2u);
    EXPECT_EQ(w.form->table()->rowCount(), 2);
    EXPECT_EQ(w.form->table()->item(1, 2)->text(), "F5ABC");
    EXPECT_EQ(w.form->scoreTable()->item(0, 6)->text(), "2");
    EXPECT_EQ(ChartedQsos(*chart), 2);
    EXPECT_EQ(w.focused(), w.form->callField());
}

}  // namespace
}  // namespace orvane
