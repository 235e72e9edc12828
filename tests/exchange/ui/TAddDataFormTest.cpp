// The additional-data window offscreen: the list loaded and counted, the award title only for
// the award fields, and a run that writes the managers and empties the editor.
#include "exchange/ui/TAddDataForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

// One QSO with XX0XXX goes into the yearly log, so of the list's two calls only the first has a
// QSO to receive a manager.
TEST(TAddDataForm, LoadsTheListAndWritesTheManagers) {
    TestQso t;
    std::vector<QsoRecord> recs{QsoRecordBuilder().call("XX0XXX").date(2026, 1, 5).time(10, 0)};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", recs, table));
    t.logs().ScanLogFiles();
    const std::string list = t.dir / "managers.txt";
    // Lower-case calls and managers separated by spaces, with CRLF line ends; the manager stored
    // at the end is expected in upper case.
    const std::string text = "xx0xxx        xx9yy\r\nk9zzz         k9mgr\r\n";
    WriteAll(list, std::vector<std::uint8_t>(text.begin(), text.end()));
    TAddDataForm form({t.logs(), t.files, t.messages, t.world.worked(), {}});
    // The run button stays off until a list is loaded.
    EXPECT_FALSE(form.startButton()->isEnabled());
    ASSERT_TRUE(form.loadFile(list));
    EXPECT_TRUE(form.startButton()->isEnabled());
    EXPECT_EQ(form.editor()->toPlainText().count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(form.titleEdit()->isEnabled());
    // Index 2 of the field box enables the award title; index 0 selects the field that the run
    // below writes, the manager.
    form.fieldBox()->setCurrentIndex(2);
    EXPECT_TRUE(form.titleEdit()->isEnabled());
    form.fieldBox()->setCurrentIndex(0);
    // Cleared so that the run's question is the only message compared.
    t.messages.clear();
    form.startImport();
    // One question only, for the call that is in the log, with the manager in upper case;
    // afterwards the editor is empty and the button off again.
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"XX0XXX: Write new data \"XX9YY\" ?"});
    EXPECT_TRUE(form.editor()->toPlainText().isEmpty());
    EXPECT_FALSE(form.startButton()->isEnabled());
    QsoRecord r;
    bool present = false;
    ASSERT_TRUE(t.logs().ReadQsoQuiet(r, "LOG_2026.ORV", 0, present));
    EXPECT_EQ(r.manager.str(), "XX9YY");
}

}  // namespace
}  // namespace orvane
