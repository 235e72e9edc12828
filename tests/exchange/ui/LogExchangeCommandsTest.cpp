// The log exchange entries of the main menu offscreen: a chooser left without a choice does
// nothing; the operator question comes after the file and its answer reaches the QSOs.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/TextHelpers.h"
#include "base/ui/TbarForm.h"
#include "exchange/ui/LogExchangeCommands.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

struct ExchangeFixture {
    // Runs the station in the test folder and writes, into a separate OTHER folder, a 2026 log
    // holding one padded and checksummed QSO as raw bytes.
    ExchangeFixture() {
        station.setWorkingDirectory(t.dir.path());
        std::filesystem::create_directory(other);
        QsoRecord r = QsoRecordBuilder().call("K1AB").date(2026, 3, 2).time(9, 0);
        PadQsoRecord(r);
        SetRecordChecksum(r);
        const QsoBytes b = EncodeQsoRecord(r);
        std::ofstream(other + "LOG_2026.ORV", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    TestStation t;
    TbarForm bar;
    Station station{{t.files, t.messages, t.startup, t.clock, bar}};
    LogExchangeCommands commands{station, nullptr};
    // Ends in a slash so file names can be appended directly.
    std::string other = t.dir / "OTHER/";
};

TEST(LogExchangeCommands, NoChoiceDoesNothingAndTheOperatorGoesIntoTheImportedQsos) {
    ExchangeFixture f;
    // An empty name from the chooser ends the command with no message.
    f.commands.chooseLogFile = [](const QString&) { return QString(); };
    f.commands.importNewQsos();
    EXPECT_TRUE(f.t.messages.asked.empty());

    f.station.operatorName = "DL2OP";
    f.commands.chooseLogFile = [&](const QString&) { return QString::fromStdString(f.other + "LOG_2026.ORV"); };
    // Yes to the operator question, which comes after the file was chosen.
    f.t.messages.answers = {Answer::Yes};
    f.commands.importNewQsos();
    ASSERT_GE(f.t.messages.asked.size(), 2u);  // and "New log file ... created."
    EXPECT_EQ(f.t.messages.asked.front().text, "Write operator DL2OP into all imported QSOs ?");
    // The last message counts the one imported QSO.
    EXPECT_EQ(f.t.messages.asked.back().text, "1 lines imported.");
    QsoRecord rec;
    bool present = false;
    // The QSO now stands in the station's own 2026 log at index 0.
    ASSERT_TRUE(f.station.logs().ReadQsoQuiet(rec, "LOG_2026.ORV", 0, present) && present);
    // Trimmed, since the stored field may carry blanks.
    EXPECT_EQ(TrimBlanks(rec.op.view()), "DL2OP");

    f.t.messages.clear();
    f.commands.chooseDestination = [&](const QString&) { return QString::fromStdString(f.t.dir / "COPY"); };
    // The chooser hands copyAllLogs a folder that already exists.
    std::filesystem::create_directory(f.t.dir / "COPY");
    f.commands.copyAllLogs();
    // The count covers the one log in the working directory.
    EXPECT_EQ(f.t.messages.asked.back().text, "1 (of 1) log files copied.");
    EXPECT_TRUE(std::filesystem::exists(f.t.dir / "COPY/LOG_2026.ORV"));
}

}  // namespace
}  // namespace orvane
