// The shared state of the entry fields and the small rules of the progress gauge and of the
// export file name.
#include <gtest/gtest.h>

#include "base/EntryFieldMode.h"
#include "base/ExportFileName.h"
#include "base/Progress.h"

namespace orvane {
namespace {

TEST(EntryFieldMode, ForcingIsNotCountedAndRestoresThePreviousMode) {
    EntryFieldMode m;
    m.ForceOverwrite();
    m.ForceOverwrite();  // a second forcing must not save the forced state
    EXPECT_TRUE(m.overwrite());
    m.RestoreOverwrite();
    EXPECT_FALSE(m.overwrite());
    m.RestoreOverwrite();  // not counted: still the saved mode
    EXPECT_FALSE(m.overwrite());

    m.toggleOverwrite();
    m.ForceOverwrite();
    m.toggleOverwrite();  // Insert pressed in a forced field
    m.RestoreOverwrite();
    EXPECT_TRUE(m.overwrite());

    EXPECT_FALSE(m.changesSuppressed());
    {
        EntryFieldMode::Quiet outer(m);
        EntryFieldMode::Quiet inner(m);
        EXPECT_TRUE(m.changesSuppressed());
    }
    EXPECT_FALSE(m.changesSuppressed());
}

TEST(EntryFieldMode, SelectionArithmetic) {
    EXPECT_EQ(OverwriteSelection(3, 1).start, 1);
    EXPECT_EQ(OverwriteSelection(3, 1).length, 1);
    EXPECT_EQ(OverwriteSelection(3, 3).length, 0);  // at the end: typing appends
    EXPECT_EQ(OverwriteSelection(0, 0).length, 0);
    EXPECT_EQ(MoveOverwriteSelection(3, 0, -1).start, 0);
    EXPECT_EQ(MoveOverwriteSelection(3, 2, 1).start, 3);
    EXPECT_EQ(MoveOverwriteSelection(3, 3, 1).start, 3);
    EXPECT_EQ(NextPickListEntry(2, 3), 0);
    EXPECT_EQ(NextPickListEntry(0, 3), 1);
    EXPECT_EQ(NextPickListEntry(-1, 3), 0);
    EXPECT_EQ(NextPickListEntry(0, 0), -1);
}

TEST(ProgressGauge, RepaintsOnlyOnChangeAndConsumesTheCancelOnce) {
    ProgressGauge g;
    EXPECT_TRUE(g.set(0));
    EXPECT_FALSE(g.set(0));
    EXPECT_TRUE(g.set(40));
    EXPECT_FALSE(g.set(40));
    EXPECT_TRUE(g.set(250));
    EXPECT_EQ(g.percent(), 100);
    EXPECT_FALSE(g.takeCancel());
    g.cancel();
    EXPECT_TRUE(g.takeCancel());
    EXPECT_FALSE(g.takeCancel());
    g.cancel();
    g.reset();  // a cancel of finished work does not stop the next one
    EXPECT_FALSE(g.takeCancel());
}

TEST(ExportFileName, ProposalAndExtension) {
    EXPECT_EQ(ProposedExportFile("/home/op/Orvane/", "ADI", 2026), "/home/op/Orvane/LOG_2026.ADI");
    // The year of the period's end; the current year when the end is not set or lies ahead.
    EXPECT_EQ(ExportFileYear(EncodeDate(2025, 12, 31) + EncodeTime(23, 59), 2026), 2025);
    EXPECT_EQ(ExportFileYear(EncodeDate(2026, 12, 31), 2026), 2026);
    EXPECT_EQ(ExportFileYear(EncodeDate(2099, 12, 31), 2026), 2026);
    EXPECT_EQ(ExportFileYear(0, 2026), 2026);
    struct Case {
        const char* chosen;
        const char* taken;
    } cases[] = {
        {"/d/MYLOG", "/d/MYLOG.ADI"},
        {"/d/mylog.adi", "/d/mylog.adi"},
        {"/d/mylog.txt", "/d/mylog.txt"},
        {"/d/MYLOG.", "/d/MYLOG.ADI"},
        {"/d.old/MYLOG", "/d.old/MYLOG.ADI"},  // a dot in the folder is no extension
        {"/d/.log", "/d/.log.ADI"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExportFileWithExtension(c.chosen, "ADI"), c.taken) << c.chosen;
}

}  // namespace
}  // namespace orvane
