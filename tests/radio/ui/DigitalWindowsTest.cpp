// The RTTY/PSK windows offscreen: "Received RTTY" with a click on a call, the Send window's
// digital path through an engine that writes down what it is told, and the signal window's
// waterfall of a 1,000 Hz tone, also saved as a picture to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <cmath>
#include <numbers>

#include "RecordingDigitalEngine.h"
#include "TestStation.h"
#include "app/RadioStation.h"
#include "radio/DigitalModule.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"
#include "radio/SignalAnalysis.h"
#include "radio/ui/TRcvForm.h"
#include "radio/ui/TSendForm.h"
#include "radio/ui/TSignalForm.h"
#include "radio/ui/TStationForm.h"

namespace orvane {
namespace {

TEST(TRcvForm, ShowsTheNewestTextAndHandsAClickedCall) {
    ReceivedText text;
    TRcvForm form(text);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Received RTTY"));
    for (int i = 0; i < 40; ++i) text.append("RYRYRY " + std::to_string(i) + "\n");
    text.append("CQ CQ DE DL1ABC/P DL1ABC/P K\n");
    form.refresh();
    QScrollBar* bar = form.view()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());  // the newest line is in view

    std::string clicked;
    form.wordClicked = [&](const std::string& w) { clicked = w; };
    QTextCursor c(form.view()->document()->findBlockByNumber(40));
    c.setPosition(c.block().position() + 12);  // within "DL1ABC/P"
    const QPoint at = form.view()->cursorRect(c).center();
    QTest::mouseClick(form.view()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked, "DL1ABC/P");
    // Beside the end of a line there is nothing to take.
    clicked.clear();
    c.setPosition(c.block().position() + c.block().length() - 1);
    QTest::mouseClick(form.view()->viewport(), Qt::LeftButton, {}, form.view()->cursorRect(c).center() + QPoint(200, 0));
    EXPECT_EQ(clicked, "");

    form.autoDetectBox()->setChecked(true);
    EXPECT_TRUE(text.autoDetect);
    form.clearButton()->click();
    EXPECT_EQ(form.view()->toPlainText(), QString());
}

TEST(TSendForm, DigitalModeSendsThroughTheEngine) {
    std::vector<std::string> log;
    DigitalModule digital([&](DigitalEngineChoice) { return std::make_unique<RecordingDigitalEngine>(log, true); });
    KeyingModule keying({[](int) { return WinKeySlotPort{}; }, {}, {}, {}});
    keying.messageSets().setText(1, static_cast<int>(SendMode::Digital), 1, "cq de Ocall#");
    TSendForm form(keying);
    form.setDigital(&digital);
    form.setMacroSource([] {
        MacroTable t;
        t.entries = {{"Ocall", [] { return std::string("oe1xyz"); }, false, true}};
        return t;
    });
    form.setSendMode(SendMode::Digital);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Send Digital"));
    EXPECT_FALSE(form.moxBox()->isEnabled());
    EXPECT_EQ(form.messageBox(1)->text(), QStringLiteral("cq de Ocall#"));
    // "#" is a line end, and an overwritten buffer ends with a blank as in CW.
    form.SendMessage(1, false, false);
    QTest::keyClicks(form.freeText(), "tu 73");
    QTest::keyClick(form.freeText(), Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Escape);
    form.setSendMode(SendMode::Cw);
    EXPECT_TRUE(form.moxBox()->isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "tx", "send CQ DE OE1XYZ \r\n ", "rx after text", "tx",
                                             "send TU 73\r\n", "rx after text", "abort", "stop"}));
}

TEST(TSignalForm, WaterfallOfA1000HzTone) {
    TSignalForm form(nullptr);
    form.resize(400, 120);
    form.showView(TSignalForm::View::Waterfall);
    form.show();
    EXPECT_TRUE(form.problemLabel()->isVisible());  // no sound input here
    EXPECT_TRUE(form.waitLabel()->isVisible());
    form.setLogsLoaded(true);
    EXPECT_FALSE(form.waitLabel()->isVisible());
    // Half a second of silence, then the tone with a little noise: the picture shows the tone
    // starting as a bright line at a quarter of the width (1,000 of 4,000 Hz).
    const double rate = TSignalForm::kRate;
    std::uint32_t noise = 1;
    std::size_t n = 0;
    for (int block = 0; block < 100; ++block) {
        std::vector<float> s(400);
        for (float& v : s) {
            noise = noise * 1664525u + 1013904223u;
            const double hiss = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * 0.002;
            v = static_cast<float>((block >= 20 ? 0.5 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(n) / rate) : 0) + hiss);
            ++n;
        }
        form.feed(s);
        form.step();
    }
    const QImage& w = form.waterfall();
    ASSERT_EQ(w.width(), form.width());
    const std::vector<double>& spectrum = form.spectrum();
    const auto peak = static_cast<std::size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    EXPECT_EQ(peak, BinOfFrequency(1000, rate, TSignalForm::kBlock));
    const int x = form.width() / 4;
    const auto bright = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
    EXPECT_GT(bright(w.pixel(x, 0)), 600);         // the newest row: the tone, near white
    EXPECT_LT(bright(w.pixel(x / 2, 0)), 300);     // 500 Hz: dark
    EXPECT_LT(bright(w.pixel(3 * x, 0)), 300);     // 3,000 Hz: dark
    EXPECT_LT(bright(w.pixel(x, 100)), 300);       // an old row, from before the tone
    w.save(QStringLiteral("signal-waterfall-1000hz.png"));
}

// "RTTY/PSK" of the station settings: stored in the operator's settings and in effect at once.
TEST(TStationForm, RttyPskChoosesTheEngine) {
    TestStation t;
    t.station.operatorSection.ownCall = "DL1ABC";
    TStationForm form(t.station);
    QComboBox* box = form.digitalEngineBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("No"));
    box->setCurrentIndex(2);
    EXPECT_EQ(box->currentText(), QStringLiteral("fldigi (running)"));
    form.callField()->setText(QStringLiteral("DL1ABC"));
    form.accept();
    EXPECT_EQ(t.station.operatorSection.kept[kDigitalEngineAt], 2);
    EXPECT_EQ(t.station.radio().digital().choice(), DigitalEngineChoice::FldigiRunning);
    EXPECT_EQ(StoredDigitalEngine(t.station), DigitalEngineChoice::FldigiRunning);
    // A value no engine has reads as "No".
    t.station.operatorSection.kept[kDigitalEngineAt] = 9;
    EXPECT_EQ(StoredDigitalEngine(t.station), DigitalEngineChoice::None);
}

}  // namespace
}  // namespace orvane
