// The QSO Work window on the offscreen platform: the keyboard table, the focus moves and the
// colours, over the station's real log writer in a temporary folder.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/SettingsFile.h"
#include "base/Modes.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"
#include "qso/ui/TQSOForm.h"
#include "qso/ui/TCallBookForm.h"
#include "qso/ui/TRoundForm.h"
#include "qso/ui/TWkdListForm.h"
#include "qso/WorkedList.h"
#include "country/ReferenceLists.h"
#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace orvane {
namespace {

class RecordingSender final : public QsoSenderLink {
public:
    void sendKey(int key) override { sent.push_back(key); }
    bool sendingKey(SendingKey key) override {
        if (key != SendingKey::Modifier) keys.push_back(key);
        return key != SendingKey::Other && key != SendingKey::Typing && key != SendingKey::Up && key != SendingKey::Down &&
               key != SendingKey::Escape;
    }
    void preferAlternateVoice() override { ++alternates; }
    void editMessage(int key) override { edited.push_back(key); }
    std::vector<int> sent;
    std::vector<int> edited;
    std::vector<SendingKey> keys;
    int alternates = 0;
};

struct FormFixture {
    // prepare: the operator's settings as the window finds them when it opens.
    explicit FormFixture(const std::function<void(Station&)>& prepare = {}) {
        t.enableBackup();
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.station.worked().AllocWorked(100, false, kb));
        if (prepare) prepare(t.station);
        form = std::make_unique<TQSOForm>(t.station, QsoLinks{nullptr, &sender, nullptr, nullptr});
        form->OpenQsoWindow();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QsoEntryController& c() { return form->controller(); }
    std::size_t LoggedCount() { return ReadAll(t.dir / "LOG_2026.ORV").size() / kQsoRecordSize; }
    void Type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }

    TestStation t;
    RecordingSender sender;
    std::unique_ptr<TQSOForm> form;
};

TEST(TQSOForm, CallFieldKeys) {
    FormFixture f;
    QLineEdit* call = f.form->callField();
    f.Type(call, "dl0ab-p");
    EXPECT_EQ(f.c().record().callSign.str(), "DL0AB/P");
    EXPECT_EQ(call->text(), QString::fromUtf8("DL\u00D8AB/P"));  // the zero shown slashed
    call->clear();
    f.Type(call, "f5xyz.");
    EXPECT_EQ(f.c().record().callSign.str(), "F5XYZ/P");

    // Space: to the sent report, the cursor after its first character; then on to the name.
    QTest::keyClick(call, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), f.form->sentField());
    // The report is typed over: the character after the cursor is the one the next key replaces.
    EXPECT_EQ(f.form->sentField()->selectionStart(), 1);
    EXPECT_EQ(f.form->sentField()->selectedText(), "9");
    QTest::keyClick(f.form->sentField(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), f.form->rcvdField());
    QTest::keyClick(f.form->rcvdField(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), f.form->nameField());
}

// After Space the cursor stands after the first character of "599": the reports type over
// what they hold while they have the focus, whatever the program-wide mode, which comes back
// when they lose it.
// "Add Call Sign" parks the typed station in "Round members" beside the window; Right and Left
// then step through the members whatever field has the focus, and a click chooses one.
TEST(TQSOForm, RoundMembersWindow) {
    FormFixture f;
    QPushButton* add = f.form->button("Add &Call Sign");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEnabled());
    f.Type(f.form->callField(), "oh2bh");
    EXPECT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    TRoundForm& round = f.form->roundForm();
    EXPECT_TRUE(round.isVisible());
    EXPECT_EQ(round.windowTitle(), "Round members");
    ASSERT_EQ(round.list()->count(), 2);
    EXPECT_EQ(round.list()->item(0)->text(), "OH2BH");
    EXPECT_EQ(round.list()->currentRow(), 1);
    EXPECT_EQ(f.form->callField()->text(), "");
    f.Type(f.form->callField(), "w1aw");
    EXPECT_EQ(round.list()->item(1)->text(), "W1AW");

    QTest::keyClick(f.form->callField(), Qt::Key_Right);  // to the free line
    EXPECT_EQ(f.form->callField()->text(), "");
    QTest::keyClick(f.form->callField(), Qt::Key_Right);  // round to the first member
    EXPECT_EQ(f.form->callField()->text(), "OH2BH");
    emit round.lineChosen(1);
    EXPECT_EQ(f.form->callField()->text(), "W1AW");

    // Logged, W1AW leaves; OH2BH comes back into the window.
    QTest::keyClick(f.form->callField(), Qt::Key_Return);
    EXPECT_EQ(f.LoggedCount(), 1u);
    EXPECT_EQ(f.form->callField()->text(), "OH2BH");
    EXPECT_EQ(round.list()->count(), 2);
    QTest::keyClick(f.form->callField(), Qt::Key_Return);
    EXPECT_FALSE(round.isVisible());
}

// The "Call Book" window answers for the typed call from CALLBOOK.CSV and copies the first
// name and district into the entry.
TEST(TQSOForm, CallBookWindowAnswersAndCopiesTheName) {
    FormFixture f;
    const std::string book = "DL1ABC;Meier, Hans;Hauptstr. 1;12345 Berlin;D01\n";
    WriteAll(f.t.dir / "CALLBOOK.CSV", std::vector<std::uint8_t>(book.begin(), book.end()));
    TCallBookForm& callbook = f.form->callbookForm();
    callbook.show();
    f.Type(f.form->callField(), "dl1abc");
    EXPECT_EQ(callbook.text()->toPlainText(), "DL1ABC\nMeier, Hans\nHauptstr. 1\n12345 Berlin");
    EXPECT_EQ(f.form->nameField()->text(), "MEIER");
    EXPECT_EQ(f.c().record().district.str().substr(0, 3), "D01");
    f.form->callField()->clear();
    f.Type(f.form->callField(), "k1zz");
    EXPECT_TRUE(callbook.text()->toPlainText().isEmpty());
}

TEST(TQSOForm, ReportsAreTypedOver) {
    for (bool overwriteBefore : {false, true}) {
        SCOPED_TRACE(overwriteBefore ? "overwrite on before" : "insert before");
        FormFixture f;
        if (overwriteBefore) f.t.station.entryFields.toggleOverwrite();
        QLineEdit* call = f.form->callField();
        f.Type(call, "dl1abc");
        QTest::keyClick(call, Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), f.form->sentField());
        f.Type(f.form->sentField(), "79");
        EXPECT_EQ(f.form->sentField()->text(), "579");
        QTest::keyClick(f.form->sentField(), Qt::Key_Space);
        f.Type(f.form->rcvdField(), "5");
        EXPECT_EQ(f.form->rcvdField()->text(), "559");
        // Typing on past the end appends the exchange.
        f.form->rcvdField()->end(false);
        f.Type(f.form->rcvdField(), "12");
        EXPECT_EQ(f.form->rcvdField()->text(), "55912");
        QTest::keyClick(f.form->rcvdField(), Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), f.form->nameField());
        EXPECT_EQ(f.t.station.entryFields.overwrite(), overwriteBefore);
        f.Type(f.form->nameField(), "hans");
        QTest::keyClick(f.form->nameField(), Qt::Key_Home);
        f.Type(f.form->nameField(), "x");
        EXPECT_EQ(f.form->nameField()->text().toUpper(), overwriteBefore ? "XANS" : "XHANS");

        QTest::keyClick(call, Qt::Key_Return);
        ASSERT_EQ(f.LoggedCount(), 1u);
        const auto bytes = ReadAll(f.t.dir / "LOG_2026.ORV");
        const QsoRecord logged = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data(), kQsoRecordSize));
        EXPECT_EQ(logged.sentRst.str(), "579");
        EXPECT_EQ(logged.sentNr.str(), "");
        EXPECT_EQ(logged.rcvdRst.str(), "559");
        EXPECT_EQ(logged.rcvdNr.str(), "12");
    }
}

// A decimal kHz value with either separator, and the band it lies in; "???" outside the bands.
TEST(TQSOForm, KhzFieldTakesDecimalsAndShowsTheBand) {
    FormFixture f;
    QLineEdit* khz = f.form->frequencyField();
    EXPECT_EQ(f.form->bandList()->count(), 18);
    EXPECT_EQ(f.form->bandList()->itemText(17), "???");
    struct Case {
        const char* typed;
        std::int64_t hz;
        const char* band;
    } cases[] = {
        {"7025,5", 7025500, "40M"},
        {"14074.25", 14074250, "20M"},
        {"144300", 144300000, "2M"},
        {"3.5", 3500, "???"},       // kilohertz: far below every band
        {"5354", 5354000, "???"},   // between the bands
    };
    for (const Case& c : cases) {
        khz->selectAll();
        QTest::keyClick(khz, Qt::Key_Delete);
        f.Type(khz, c.typed);
        EXPECT_EQ(khz->text(), c.typed);
        EXPECT_EQ(f.c().record().frequencyHz, c.hz) << c.typed;
        EXPECT_EQ(f.form->bandList()->currentText(), c.band) << c.typed;
    }
    EXPECT_EQ(khz->palette().color(QPalette::Text), QColor(Qt::blue));  // outside the bands
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) f.form->grab().save(QString::fromUtf8(dir) + "/qso-work-out-of-band.png");
}

TEST(TQSOForm, WindowKeysWinOverTheFieldShortcuts) {
    FormFixture f;
    QLineEdit* call = f.form->callField();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int mode;
    } modes[] = {{Qt::Key_S, Qt::ControlModifier, 1}, {Qt::Key_R, Qt::ControlModifier, 2},
                 {Qt::Key_C, Qt::ControlModifier, 0}, {Qt::Key_M, Qt::AltModifier, 1},
                 {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, 0}};
    for (const Case& k : modes) {
        QTest::keyClick(call, k.key, k.mods);
        EXPECT_EQ(f.c().record().mode, k.mode);
        EXPECT_EQ(f.form->modeList()->currentIndex(), k.mode);
    }
    const int band = f.c().record().band;
    QTest::keyClick(call, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.c().record().band, band + 1);
    QTest::keyClick(call, Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.c().record().band, band);
    QTest::keyClick(call, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(f.c().record().printMark(), 1);

    f.Type(f.form->nameField(), "hans");
    QTest::keyClick(call, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.form->nameField()->text(), "");
    QTest::keyClick(call, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.form->nameField()->text(), "HANS");
    QTest::keyClick(call, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(f.form->locatorBox()->hasFocus());
}

TEST(TQSOForm, EnterLogsEscRemovesAndKeypadPlusSendsF3OnlyAfterLogging) {
    FormFixture f;
    QLineEdit* call = f.form->callField();
    QTest::keyClick(call, Qt::Key_C, Qt::ControlModifier);
    f.Type(call, "dl1abc");
    f.form->rcvdField()->setFocus();
    f.form->rcvdField()->end(false);
    QTest::keyClick(f.form->rcvdField(), Qt::Key_Plus);  // CW: "+" is written as PLUS
    EXPECT_EQ(f.form->rcvdField()->text(), "599PLUS");
    QTest::keyClick(f.form->modeList(), Qt::Key_Return);  // not while the mode list has the focus
    EXPECT_EQ(f.LoggedCount(), 0u);
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(f.LoggedCount(), 1u);
    EXPECT_EQ(call->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), call);

    QTest::keyClick(call, Qt::Key_Plus, Qt::KeypadModifier);  // no call: nothing logged, nothing sent
    EXPECT_TRUE(f.sender.sent.empty());
    EXPECT_EQ(QApplication::focusWidget(), call);
    EXPECT_TRUE(call->hasSelectedText() || call->text().isEmpty());
    f.Type(call, "f5xyz");
    QTest::keyClick(call, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(f.LoggedCount(), 2u);
    EXPECT_EQ(f.sender.sent, std::vector<int>{3});

    f.Type(call, "vk2ab");
    QTest::keyClick(call, Qt::Key_Escape);
    EXPECT_EQ(call->text(), "");
    EXPECT_EQ(f.c().recallCount(), 1u);
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_EQ(f.sender.sent.back(), 2);
}

// Every key goes to the message sending first: its keys are used up there, the others (F-keys,
// typing) keep their meaning in the window; Ctrl+Shift with an F-key asks for the "~" voice files,
// Ctrl alone for the message's text.
TEST(TQSOForm, SendingKeysGoToTheSenderFirst) {
    FormFixture f;
    QLineEdit* call = f.form->callField();
    QTest::keyClick(call, Qt::Key_F12, Qt::AltModifier);
    QTest::keyClick(call, Qt::Key_F12, Qt::ControlModifier);
    QTest::keyClick(call, Qt::Key_PageDown);
    QTest::keyClick(call, Qt::Key_ScrollLock);
    EXPECT_TRUE(f.sender.sent.empty());  // no F12 set step
    f.Type(call, "k");
    EXPECT_EQ(call->text(), "K");
    QTest::keyClick(call, Qt::Key_F2);
    QTest::keyClick(call, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.sender.sent, (std::vector<int>{2, 3}));
    EXPECT_EQ(f.sender.alternates, 1);
    // Ctrl alone with an F-key: the message's text, to edit; nothing is sent.
    QTest::keyClick(call, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(f.sender.edited, (std::vector<int>{5}));
    EXPECT_EQ(f.sender.sent, (std::vector<int>{2, 3}));
    EXPECT_EQ(call->text(), "K");
    const std::vector<SendingKey> expected{SendingKey::Tune,     SendingKey::Carrier, SendingKey::SpeedDown,
                                           SendingKey::FreeText, SendingKey::Typing,  SendingKey::Other,
                                           SendingKey::Other,    SendingKey::Other};
    EXPECT_EQ(f.sender.keys, expected);
}

TEST(TQSOForm, EditedTimeIsYellowAndChangeModeShowsItself) {
    FormFixture f;
    f.form->setLogsLoaded(true);
    f.Type(f.form->callField(), "dl1abc");
    QTest::keyClick(f.form->callField(), Qt::Key_Return);
    ASSERT_EQ(f.LoggedCount(), 1u);
    EXPECT_TRUE(f.form->button(QStringLiteral("&Undo Log"))->isEnabled());

    f.form->utcField()->selectAll();
    f.Type(f.form->utcField(), "1130");
    EXPECT_TRUE(f.c().timeEdited());
    EXPECT_EQ(f.form->utcField()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));

    ASSERT_TRUE(f.c().ChangeQso(0));
    f.form->render();
    EXPECT_EQ(f.form->entryGroup()->title(), "Change QSO");
    EXPECT_EQ(f.form->entryGroup()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xD0));
    EXPECT_NE(f.form->button(QStringLiteral("Delete QSO")), nullptr);
    EXPECT_FALSE(f.form->button(QStringLiteral("&Recall QSO"))->isEnabled());
    EXPECT_FALSE(f.form->utcField()->isEnabled());
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) f.form->grab().save(QString::fromUtf8(dir) + "/qso-work-change.png");
    // Closing the window ends Change mode; the QSO is in the index again.
    f.form->close();
    EXPECT_FALSE(f.c().changeMode());
    EXPECT_EQ(f.t.station.worked().count(), 1u);
    EXPECT_EQ(f.t.station.operatorSection.windowFlags & kQsoWorkWindowFlag, 0u);
}

TEST(TQSOForm, WorkedStatusColour) {
    FormFixture f;
    f.Type(f.form->callField(), "dl1abc");
    QTest::keyClick(f.form->callField(), Qt::Key_Return);
    f.Type(f.form->callField(), "dl1abc");
    EXPECT_EQ(f.form->statusLabel()->text(), " Worked same band/mode");
    EXPECT_EQ(f.form->statusLabel()->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) f.form->grab().save(QString::fromUtf8(dir) + "/qso-work.png");
}


TEST(TQSOForm, RecallButtonTakesTheChosenEntry) {
    FormFixture f;
    std::vector<std::string> offered;
    f.form->chooseRecall = [&](const std::vector<std::string>& lines) {
        offered = lines;
        return 0;
    };
    for (const char* call : {"dl1abc", "f5xyz"}) {
        f.Type(f.form->callField(), call);
        QTest::keyClick(f.form->callField(), Qt::Key_Escape);
    }
    f.Type(f.form->callField(), "vk2ab");
    f.form->button(QStringLiteral("&Recall QSO"))->click();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(f.form->callField()->text(), "DL1ABC");
    EXPECT_EQ(f.c().recallBuffer().back().callSign.str(), "VK2AB");
}


TEST(TQSOForm, OpensWhereTheOperatorLeftIt) {
    FormFixture f([](Station& st) { st.operatorSection.windowSlots[2] = {120, 60, 0, 0}; });  // top, left
    EXPECT_EQ(f.form->pos(), QPoint(60, 120));
    f.form->move(30, 40);
    EXPECT_EQ(f.t.station.operatorSection.windowSlots[2].top, 40);
    EXPECT_EQ(f.t.station.operatorSection.windowSlots[2].left, 30);
    EXPECT_TRUE(SettingsNeedSaving(f.t.station));

    // A place off the desktop is not taken; its top is forgotten.
    FormFixture other([](Station& st) { st.operatorSection.windowSlots[2] = {30000, 60, 0, 0}; });
    EXPECT_NE(other.form->pos(), QPoint(60, 30000));
}

// The name of the field that has the keyboard (a locator or manager box for its line).
QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return {};
    if (w->objectName().isEmpty() && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
    return w->objectName();
}

TEST(TQSOForm, TabFollowsTheRowsAsSeen) {
    FormFixture f;
    QStringList order{FocusName()};
    for (int i = 0; i < 18 && order.back() != "Remarks"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << FocusName();
    }
    EXPECT_EQ(order.mid(0, 11), (QStringList{"Call", "Sent", "Rcvd", "Name", "QTH", "Band", "Mode", "kHz", "UTC",
                                             "Locator", "Manager"}));
    EXPECT_EQ(order.back(), "Remarks");
}

// Typing a call shows the "Worked" list beside the window with the calls beginning with it
// and the call's earlier QSOs; the keyboard stays in the call field.
TEST(TQSOForm, WorkedListFollowsTheTypedCall) {
    FormFixture f;
    TWkdListForm& list = f.form->undoList();
    EXPECT_FALSE(list.isVisible());
    f.Type(f.form->callField(), "dl1abc");
    EXPECT_TRUE(list.isVisible());
    QTest::keyClick(f.form->callField(), Qt::Key_Return);

    f.Type(f.form->callField(), "dl1ab");
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), " Worked");
    EXPECT_EQ(list.earlierGrid()->rowCount(), 0);
    ASSERT_EQ(list.similarGrid()->count(), 1);
    EXPECT_EQ(list.similarGrid()->item(0)->text(), "DL1ABC");
    EXPECT_TRUE(f.form->callField()->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), f.form.get());

    f.Type(f.form->callField(), "c");
    ASSERT_EQ(list.earlierGrid()->rowCount(), 1);
    EXPECT_EQ(list.earlierGrid()->item(0, 2)->text(), "DL1ABC");

    // The toggles start from the settings and are kept there.
    EXPECT_TRUE(list.masterSearch()->isChecked());
    EXPECT_TRUE(list.locatorSearch()->isChecked());
    EXPECT_FALSE(list.managerSearch()->isChecked());
    f.t.station.lists().AddManager("DL1ABC", "DL9ZZ", true);
    list.managerSearch()->trigger();
    EXPECT_EQ(f.t.station.operatorSection.workedSearch, worksearch::kDefault | worksearch::kManager);
    EXPECT_EQ(list.similarGrid()->item(list.similarGrid()->count() - 1)->text(), "DL1ABC via DL9ZZ");

    QTest::keyClick(f.form->callField(), Qt::Key_Return);  // logged: the list empties
    EXPECT_EQ(list.earlierGrid()->rowCount(), 0);
    EXPECT_EQ(list.similarGrid()->count(), 0);
    f.form->close();
    EXPECT_FALSE(list.isVisible());
}

// "Undo Log" lists the last QSOs with the newest chosen; Enter changes it and the keyboard is
// back in the call field.
TEST(TQSOForm, UndoLogOffersTheNewestAndGivesTheKeyboardBack) {
    FormFixture f;
    f.form->setLogsLoaded(true);
    for (const char* call : {"dl1abc", "f5xyz"}) {
        f.Type(f.form->callField(), call);
        QTest::keyClick(f.form->callField(), Qt::Key_Return);
    }
    f.form->button(QStringLiteral("&Undo Log"))->click();
    TWkdListForm& list = f.form->undoList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), " Last logged");
    QTableWidget* grid = list.earlierGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);  // downwards: the newest at the bottom
    EXPECT_LE(grid->rowHeight(0), grid->fontMetrics().height() + 6);  // one line each
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(f.c().changeMode());
    EXPECT_EQ(f.c().record().callSign.str(), "F5XYZ");
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
    EXPECT_TRUE(f.form->callField()->hasFocus());
}

TEST(TQSOForm, DxpeditionLayout) {
    FormFixture f([](Station& st) { st.operatorSection.qsoOptions = qsoopt::kDxpedition; });
    TQSOForm& form = *f.form;
    EXPECT_TRUE(form.nextCallField()->isVisible());
    EXPECT_FALSE(form.managerBox()->isVisible());
    EXPECT_FALSE(form.button(QStringLiteral("Add &Call Sign"))->isVisible());
    // Space in the call goes to "Next call sign"; in the received report back to the call.
    QTest::keyClick(form.callField(), Qt::Key_Space);
    EXPECT_TRUE(form.nextCallField()->hasFocus());
    QTest::keyClick(form.rcvdField(), Qt::Key_Space);
    EXPECT_TRUE(form.callField()->hasFocus());
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) form.grab().save(QString::fromUtf8(dir) + "/qso-work-dxpedition.png");
}

}  // namespace
}  // namespace orvane
