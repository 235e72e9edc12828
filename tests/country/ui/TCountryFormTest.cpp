// The "Choose country" window offscreen: what it shows, Enter and Escape, the search.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "TestStation.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "country/ResolveCall.h"
#include "country/ui/TCountryForm.h"

namespace orvane {
namespace {

// Writes a PNG of the widget only when the ORVANE_SHOTS environment variable names a directory,
// saved as dir/name.png; without it the test writes no file.
void SaveShot(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SHOTS")) w.grab().save(QString("%1/%2.png").arg(dir, name));
}

// The members are declared with t before data because data's constructor takes t's services. The
// constructor body then copies the fixture country file in as CNTY_OWN.TXT and imports it, so
// data's tables come from that fixture.
struct Fixture {
    Fixture() {
        WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
        EXPECT_TRUE(ImportCountryFile(data));
    }
    TestStation t;
    CountryData data{t.files, t.messages, t.startup, t.progress, t.dir.path()};
    ResolveContext context;
    CountryResult result;
};

TEST(TCountryForm, ShowsTheEntriesAndTakesTheSelectedOneOnEnter) {
    Fixture f;
    // The form is given the result of an automatic resolution, so the second test can check that
    // Escape leaves the resolved prefix F in place.
    ResolveCall(*f.data.tables(), "XE1ABC", "", f.result, 0, &f.context);
    ChooseCountryModel model(f.data, f.result, 0, false, "XE1ABC", false, &f.context);
    TCountryForm form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Choose country");
    EXPECT_TRUE(QFontInfo(form.list()->font()).fixedPitch());
    // For XE1ABC the fixture yields thirteen lines in a fixed-pitch font, and the selection starts
    // on the XE entry.
    EXPECT_EQ(form.list()->count(), 13);
    EXPECT_TRUE(form.list()->currentItem()->text().startsWith("XE    NA  Mexico"));
    // The deleted-entries button is hidden when the model's sixth argument is false; the second
    // test passes true and sees it.
    EXPECT_FALSE(form.deletedButton()->isVisible());
    SaveShot(form, "choose-country");

    // Down moves to the next entry, and Enter accepts it. Accepting writes that entry's prefix
    // into f.result and records the call in context.overrideCall.
    QTest::keyClick(form.list(), Qt::Key_Down);
    EXPECT_TRUE(form.list()->currentItem()->text().startsWith("XF4"));
    QTest::keyClick(form.list(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.result.prefix, "XF4");
    EXPECT_EQ(f.context.overrideCall, "XE1ABC");
}

TEST(TCountryForm, EscapeAbortsAndTheSearchMovesTheSelection) {
    Fixture f;
    ResolveCall(*f.data.tables(), "F1ABC", "", f.result, 0, &f.context);
    ChooseCountryModel model(f.data, f.result, 0, false, "F1ABC", true, &f.context);
    TCountryForm form(model);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.deletedButton()->isVisible());
    // The same search repeated with true then returns false, so it does not land again on the
    // entry it already stands on.
    EXPECT_TRUE(form.findText("conway", true));
    EXPECT_TRUE(form.list()->currentItem()->text().startsWith("3D2/C"));
    EXPECT_FALSE(form.findText("conway", true));
    EXPECT_TRUE(form.findText("GERMANY", false));
    EXPECT_TRUE(form.list()->currentItem()->text().startsWith("DL"));
    // Rejecting leaves f.result exactly as ResolveCall set it.
    QTest::keyClick(form.list(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(f.result.prefix, "F");  // unchanged
}

}  // namespace
}  // namespace orvane
