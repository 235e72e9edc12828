// The QSL menu's print path as a user goes it: "R&epeat print" shows the cards of the last job in
// the print window, "Print" asks "Start print to '...' ?" and the cards go to a PDF file where
// no printer is installed, the QSOs marked sent.
#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/ui/QslMenuCommands.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "log/LogFiles.h"
#include "qsl/PrintList.h"
#include "qsl/ui/TQslPrintForm.h"

namespace orvane {
namespace {

TEST(QslMenuCommands, RepeatPrintShowsTheLastJobAndPrintsItToPdf) {
    // A "Yes" would go to a real printer where one is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    TestStation t;
    std::filesystem::create_directory(t.dir / "BACKUP");
    WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    ASSERT_EQ(form.runStartup(), StartupResult::Running);
    int index = 0, table = 0;
    QsoRecord qso = QsoRecordBuilder().call("F5XYZ").date(2026, 12, 1).time(9, 0);
    ASSERT_TRUE(t.logs().WriteQso(qso, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
    PrintList last;
    PrintRequest r;
    r.call = "F5XYZ";
    r.countryPrefix = "F";
    r.fileIndex = table;
    r.recordNumber = index;
    ASSERT_TRUE(last.add(r));
    const std::vector<std::uint8_t> bytes = EncodeLastPrint(last.entries());
    WriteAll(t.dir / std::string(kLastPrintFile), bytes);

    QslMenuCommands& commands = form.qslCommands();
    const std::string pdf = t.dir / "cards.pdf";
    int chosen = 0;
    commands.choosePrinter = [&](QPrinter& printer) {
        ++chosen;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    int lines = -1;
    QTimer::singleShot(50, [&] {
        auto* window = qobject_cast<TQslPrintForm*>(QApplication::activeModalWidget());
        if (!window) return;
        lines = window->list()->count();
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Print")) b->click();
        if (window->isVisible()) window->reject();
    });
    t.messages.clear();
    commands.repeatPrint();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(chosen, 1);  // no printer here: the file is chosen as the job starts
    const std::vector<std::string> texts = t.messages.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().rfind("Start print to '", 0), 0u) << texts.front();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    QsoRecord back;
    bool present = false;
    ASSERT_TRUE(t.logs().ReadQsoAt(back, "LOG_2026.ORV", index, present));
    EXPECT_TRUE(back.qslFlags & qsl::kSent);
}

}  // namespace
}  // namespace orvane
