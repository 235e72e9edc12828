// The text import window offscreen: a file loaded, the mask typed, one year and then every
// year imported, the skipped lines kept and stored.
#include "exchange/ui/TAsciiImportForm.h"

#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "TestQso.h"
#include "exchange/MaskImport.h"

namespace orvane {
namespace {

// Reads a whole file and returns its bytes as text, to compare what storeSkipped wrote.
std::string Text(const std::string& path) {
    std::vector<std::uint8_t> b = ReadAll(path);
    return {b.begin(), b.end()};
}

TEST(TAsciiImportForm, ImportsAYearThenTheRestAndKeepsWhatItCannotRead) {
    TestQso t;
    t.logs().ScanLogFiles();
    const std::string file = t.dir / "old.txt";
    // A 2007 line, a 2007 line whose frequency field the mask cannot read, and a 2008 line.
    const std::string text = "05.03.07 1235 14.025 CW  K1BBB\r\n05.03.07 1236 ?????? CW  K1CCC\r\n"
                             "06.04.08 1237 7.010  CW  K1DDD\r\n";
    WriteAll(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string mask;
    // The mask string is bound by reference: the form fills it with the default on first use and
    // writes each edit back to it at once.
    TAsciiImportForm form({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, mask, "", nullptr);
    EXPECT_EQ(mask, kDefaultImportMask);  // a first use starts from the default
    ASSERT_TRUE(form.loadFile(file));
    EXPECT_EQ(form.lines().size(), 3u);
    form.maskEdit()->setText(QStringLiteral("DD.MM.YY hhmm HHHHHH OOO CCCCCCCCCC"));
    EXPECT_EQ(mask, "DD.MM.YY hhmm HHHHHH OOO CCCCCCCCCC");  // kept at once

    // Only lines of 2007 are taken: the first is imported, while the unreadable line and the 2008
    // line stay in the list.
    form.yearBox()->setValue(2007);
    form.importYear();
    EXPECT_EQ(t.messages.texts().back(), "1 lines imported.\r\nCheck skipped lines listed in File input field.");
    EXPECT_EQ(form.lines(), (std::vector<std::string>{"05.03.07 1236 ?????? CW  K1CCC", "06.04.08 1237 7.010  CW  K1DDD"}));

    // Importing every year takes the 2008 line as well and leaves only the unreadable one; its
    // call is then counted as worked.
    form.importAll();
    EXPECT_EQ(t.messages.texts().back(), "1 lines imported.\r\nCheck skipped lines listed in File input field.");
    EXPECT_EQ(form.lines(), std::vector<std::string>{"05.03.07 1236 ?????? CW  K1CCC"});
    EXPECT_EQ(t.world.worked().CollectWorked("K1DDD", false).size(), 1u);

    const std::string skipped = t.dir / "skipped.txt";
    // The file dialog is replaced by a callback returning the path, so storing runs without a
    // window.
    form.chooseSkippedFile = [&] { return QString::fromStdString(skipped); };
    form.storeSkipped();
    EXPECT_EQ(Text(skipped), "05.03.07 1236 ?????? CW  K1CCC\r\n");

    // A missing file fails the load and reports the path in the error message.
    EXPECT_FALSE(form.loadFile(t.dir / "missing.txt"));
    EXPECT_EQ(t.messages.texts().back(), "Error reading file " + (t.dir / "missing.txt") + ". Import aborted.");
}

}  // namespace
}  // namespace orvane
