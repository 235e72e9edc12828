// The editor pair on a contest file: the contest log editor's "&Edit Full" opens the full editor
// on the same file, its "Edit Short" the contest editor again, until one closes otherwise; a
// contest open in its window is not edited beside it.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/ui/EditMenuCommands.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestFiles.h"
#include "contest/ContestModule.h"
#include "contest/ui/TContEditForm.h"
#include "edit/ui/TEditForm.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

TEST(EditMenuCommands, ContestEditorAndFullEditorAlternate) {
    TestStation t;
    std::filesystem::create_directory(t.dir / "BACKUP");
    WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    ASSERT_EQ(form.runStartup(), StartupResult::Running);
    int table = 0;
    ASSERT_TRUE(CreateContestFile(t.logs(), "WWDX26C_.ORV", table));
    std::vector<QsoRecord> qsos;
    for (int i = 0; i < 3; ++i) qsos.push_back(QsoRecordBuilder().call("K" + std::to_string(i) + "AB").date(2026, 11, 28).time(10, i));
    ASSERT_TRUE(t.logs().AppendBatch("WWDX26C_.ORV", qsos, table));

    std::vector<std::string> shown;
    int steps = 0;
    std::function<void()> drive = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* contest = qobject_cast<TContEditForm*>(modal)) {
            shown.push_back("contest");
            if (++steps < 3) contest->editFull();
            else contest->exitAndSave();
        } else if (auto* full = qobject_cast<TEditForm*>(modal)) {
            shown.push_back("full " + full->model().fileName());
            for (QPushButton* b : full->findChildren<QPushButton*>())
                if (b->text() == "Edit Short") {
                    b->click();
                    break;
                }
        }
        if (steps < 3 && shown.size() < 6) QTimer::singleShot(50, drive);
    };
    QTimer::singleShot(50, drive);
    std::string file = "WWDX26C_.ORV";
    int position = -1;
    form.editCommands().OpenLogEditors(false, false, file, position);
    EXPECT_EQ(shown, (std::vector<std::string>{"contest", "full WWDX26C_.ORV", "contest", "full WWDX26C_.ORV",
                                               "contest"}));

    // While the contest's window is open, neither editor comes up.
    ASSERT_TRUE(t.station.contest().Open({&ContestOfStem("WWDX26C_"), 0, kAllContestBands, 0, true, "WWDX26C_"}));
    shown.clear();
    form.editCommands().OpenLogEditors(true, false, file, position);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(t.messages.texts().back(), std::string(contestmsg::kCloseFirst));
}

}  // namespace
}  // namespace orvane
