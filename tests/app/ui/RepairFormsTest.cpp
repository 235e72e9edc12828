// The repair window and the check report in the messages window, offscreen.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "log/QsoRecordOps.h"
#include "log/ui/TRepairForm.h"

namespace orvane {
namespace {

// A PNG is written only when ORVANE_SHOTS names a folder; otherwise this does nothing.
void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The two records differ only in their call. RepairRecord hands its view to the chooser, and Take
// keeps a copy, then answers Abort.
RepairView DifferingView() {
    QsoRecord p = QsoRecordBuilder().call("DL1ABC");
    QsoRecord b = QsoRecordBuilder().call("DL1ABD");
    struct Take final : RepairChooser {
        RepairChoice choose(const RepairView& v) override {
            view = v;
            return RepairChoice::Abort;
        }
        RepairView view;
    } capture;
    RepairRecord(true, true, p, 1, b, capture, nullptr, "LOG_2026.ORV", 4);
    return capture.view;
}

TEST(TRepairForm, ShowsBothSidesWithMarkersAndOffersTheTakeButtons) {
    TRepairForm form;
    form.present(DifferingView());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Choose Repaired Data");
    // The grid has one row per field. Row 4 holds the call, and "/=" marks that its primary and
    // backup values differ.
    EXPECT_EQ(form.grid()->rowCount(), 36);
    EXPECT_EQ(form.grid()->horizontalHeaderItem(0)->text(), "Log data");
    EXPECT_EQ(form.grid()->horizontalHeaderItem(2)->text(), "Primary file");
    EXPECT_EQ(form.grid()->horizontalHeaderItem(3)->text(), "Backup file");
    EXPECT_EQ(form.grid()->item(4, 0)->text(), "call");
    EXPECT_EQ(form.grid()->item(4, 1)->text(), "/=");
    EXPECT_EQ(form.grid()->item(4, 2)->text(), "\"DL1ABC\"");
    EXPECT_EQ(form.grid()->item(4, 3)->text(), "\"DL1ABD\"");
    EXPECT_EQ(form.marker()->text(), "/=");
    EXPECT_TRUE(form.takePrimary()->isVisible());
    EXPECT_TRUE(form.takeBackup()->isVisible());
    // When the two sides differ, the form offers only the take buttons and hides accept.
    EXPECT_FALSE(form.accept()->isVisible());
    SaveShot(form, "repair-window");
    QTest::mouseClick(form.takeBackup(), Qt::LeftButton);
    EXPECT_EQ(form.choice(), RepairChoice::TakeBackup);
}

TEST(TRepairForm, ModalChoiceComesBackFromTheButton) {
    TRepairForm form;
    // choose runs the form modally. The timer, tied to the form, fires inside that modal loop and
    // presses the button. In the next step, reject stands for Escape or closing the window.
    QTimer::singleShot(50, &form, [&form] { QTest::mouseClick(form.takePrimary(), Qt::LeftButton); });
    EXPECT_EQ(form.choose(DifferingView()), RepairChoice::TakePrimary);
    QTimer::singleShot(50, &form, [&form] { form.reject(); });  // Escape or close: abort
    EXPECT_EQ(form.choose(DifferingView()), RepairChoice::Abort);
}

TEST(CheckReport, ErrorsShowTheRepairButtonAndARedSummary) {
    TestStation t;
    t.enableBackup();
    QsoRecord r = QsoRecordBuilder();
    // The checksum is set after padding, so it covers the padded record and the check finds it
    // valid.
    PadQsoRecord(r);
    SetRecordChecksum(r);
    QsoBytes b = EncodeQsoRecord(r);
    // Backup is enabled, but only the primary file is written. The only error is the missing
    // backup, which shows the repair button and "Exit".
    WriteAll(t.dir / "LOG_2026.ORV", std::vector<std::uint8_t>(b.begin(), b.end()));
    t.logs().ScanLogFiles();
    TStartUpForm messages;
    TStartForm main(t.station, messages, {t.dir.path()}, "/opt");
    main.checkLogs();
    EXPECT_EQ(messages.windowTitle(), "Log File Check");
    EXPECT_TRUE(messages.repairButton()->isVisible());
    EXPECT_EQ(messages.buttonText(), "Exit");
    EXPECT_TRUE(messages.text().contains("  Backup file missing."));
    EXPECT_TRUE(messages.text().endsWith("1 errors detected above."));
    SaveShot(messages, "check-report");

    // Writing identical bytes as the backup clears the error and hides the repair button.
    WriteAll(t.backupDir() + "LOG_2026.ORV", std::vector<std::uint8_t>(b.begin(), b.end()));
    main.checkLogs();
    EXPECT_FALSE(messages.repairButton()->isVisible());
    EXPECT_TRUE(messages.text().endsWith("All files ok."));
    EXPECT_TRUE(messages.text().startsWith("LOG_2026.ORV: Ok"));
}

}  // namespace
}  // namespace orvane
