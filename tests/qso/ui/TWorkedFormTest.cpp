// The "Worked also" window offscreen: its lines, hiding when empty, the popup commands and
// saving the list.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "qso/WorkedAlso.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {
namespace {

// One form is carried through every step, so each check depends on the state the step before it
// left: a visible list, then its popup commands, saving, stored QSO places, and finally an empty
// list.
TEST(TWorkedForm, ListsLinesSavesThemAndHidesWhenEmpty) {
    TestStation t;
    TWorkedForm form(t.station);
    QsoRecord q = QsoRecordBuilder().call("DL1ABC").date(2026, 6, 1).time(12, 5).band(4).mode(0);
    q.name = "HANS";
    // The expected string shows the line layout: the log file name first, then date, time, the
    // call padded to a fixed width, band, mode and the rest of the QSO.
    std::string line = WorkedAlsoLine(q, "LOG_2026.ORV");
    EXPECT_EQ(line, "LOG_2026.ORV 2026-06-01 12:05 DL1ABC          20M   CW    599 579 HANS");
    form.setList("QSOs with country DL", {line, line});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "QSOs with country DL");
    EXPECT_EQ(form.list()->count(), 2);
    QStringList actions;
    // The actions are collected in order, and the index used below to reach "Open Editor" depends
    // on that order.
    for (QAction* a : form.list()->actions()) actions << a->text();
    EXPECT_EQ(actions, (QStringList{"Save list to file", "Open Editor"}));

    // Starting at -1 lets the check tell "never emitted" apart from row 0.
    int opened = -1;
    QObject::connect(&form, &TWorkedForm::openEditor, [&](int row) { opened = row; });
    form.list()->setCurrentRow(1);
    // Index 1 is "Open Editor", and triggering it emits openEditor with the list's current row, 1.
    form.list()->actions()[1]->trigger();
    EXPECT_EQ(opened, 1);

    // saveTo ends each line with CR LF and reports the path it wrote; a target in a directory that
    // does not exist returns false and raises an error message.
    EXPECT_TRUE(form.saveTo(t.dir / "Worked.TXT"));
    auto bytes = ReadAll(t.dir / "Worked.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), line + "\r\n" + line + "\r\n");
    EXPECT_EQ(t.messages.texts().back(), "Export file " + (t.dir / "Worked.TXT") + " written.");
    EXPECT_FALSE(form.saveTo(t.dir / "missing/Worked.TXT"));
    EXPECT_EQ(t.messages.asked.back().kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked.back().text, "File writing failed !");

    // The lines of a country know their QSOs, for "Open Editor".
    form.setList("QSOs with country DL", {line, line}, {{1, 4}, {2, 7}});
    // The third argument holds one pair per row, in row order, so row 1 gets the second pair, {2,
    // 7}; row 2 has no pair and yields first == 0.
    EXPECT_EQ(form.place(1), (std::pair<int, int>{2, 7}));
    EXPECT_EQ(form.place(2).first, 0);
    // An empty set of places replaces the earlier ones, so row 0, which held {1, 4} a step before,
    // now yields 0.
    form.setList("QSOs with country DL", {line}, {});
    EXPECT_EQ(form.place(0).first, 0);

    // An empty list hides the form instead of showing an empty window.
    form.setList("QSOs with country XX", {});
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace orvane
