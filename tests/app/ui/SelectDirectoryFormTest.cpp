// The shared directory and file chooser, offscreen: directory mode creates a subdirectory and
// returns it; files mode lists the mask's files in any case and takes the only one.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "TestStation.h"
#include "app/ui/TSelectDirectoryForm.h"

namespace orvane {
namespace {

TEST(TSelectDirectoryForm, DirectoryModeCreatesTheTypedSubdirectory) {
    TestStation t;
    DirectoryRequest r{"Select backup directory", 520, false, "*.ORV", t.dir.path()};
    TSelectDirectoryForm form(t.files, r);
    EXPECT_EQ(form.windowTitle(), "Select backup directory");
    EXPECT_EQ(form.currentDirectory(), t.dir.path());
    form.show();
    EXPECT_TRUE(form.createGroup()->isVisible());
    EXPECT_EQ(form.createGroup()->title(), "Create new subdirectory");
    EXPECT_FALSE(form.fileList()->isVisible());
    EXPECT_TRUE(form.helpButton()->isVisible());

    QTest::keyClicks(form.createEdit(), "save/2026");
    QTest::keyClick(form.createEdit(), Qt::Key_Return);  // makes the folder, the window stays
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(t.dir / "save/2026"));
    EXPECT_EQ(form.currentDirectory(), t.dir / "save/2026/");

    QTest::keyClicks(form.createEdit(), "inner");  // Ok with a typed name also makes it
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.choice().directory, t.dir / "save/2026/inner/");
    EXPECT_EQ(form.choice().file, "");
}

TEST(TSelectDirectoryForm, FilesModeTakesTheOnlyListedFile) {
    TestStation t;
    WriteAll(t.dir / "orvane.st2", {1});
    WriteAll(t.dir / "LOG_2026.ORV", {1});
    DirectoryRequest r{"Import settings from other Orvane work directory", 550, true, "Orvane.ST2", t.dir.path()};
    TSelectDirectoryForm form(t.files, r);
    form.show();
    EXPECT_FALSE(form.createGroup()->isVisible());
    ASSERT_EQ(form.fileList()->count(), 1);
    EXPECT_EQ(form.fileList()->item(0)->text(), "orvane.st2");
    form.maskEdit()->setText("*.*");
    EXPECT_EQ(form.fileList()->count(), 2);
    form.maskEdit()->setText("*.ST2");
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(form.choice().directory, t.dir.path());
    EXPECT_EQ(form.choice().file, t.dir / "orvane.st2");

    DirectoryRequest missing{"x", 0, true, "*.*", t.dir / "nothere"};
    TSelectDirectoryForm fallback(t.files, missing);
    EXPECT_NE(fallback.currentDirectory(), t.dir / "nothere/");  // a start that does not exist is dropped
    fallback.show();
    EXPECT_FALSE(fallback.helpButton()->isVisible());
}

}  // namespace
}  // namespace orvane
