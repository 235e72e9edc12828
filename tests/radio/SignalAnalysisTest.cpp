// The signal display's numbers: a generated tone lands in its bin, the envelope and the waterfall
// row keep what matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "radio/SignalAnalysis.h"

namespace orvane {
namespace {

std::vector<float> Tone(double hz, double rate, std::size_t n, double amplitude) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

TEST(SignalAnalysis, A1000HzTonePeaksInItsBin) {
    for (const double rate : {8000.0, 11025.0, 48000.0}) {
        const std::size_t n = 2048;
        const auto spectrum = PowerSpectrumDb(Tone(1000, rate, n, 0.5));
        ASSERT_EQ(spectrum.size(), n / 2);
        const auto peak = static_cast<std::size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
        EXPECT_EQ(peak, BinOfFrequency(1000, rate, n)) << rate;
        // Half scale is -6 dB (within the window's scalloping); far bins are far below.
        EXPECT_NEAR(spectrum[peak], -6.0, 1.6) << rate;
        EXPECT_LT(spectrum[BinOfFrequency(3000, rate, n)], -80) << rate;
    }
    EXPECT_TRUE(PowerSpectrumDb(std::vector<float>(1000)).empty());  // not a power of two
}

TEST(SignalAnalysis, FftOfAnImpulseIsFlat) {
    std::vector<std::complex<double>> a(8);
    a[0] = 1;
    ASSERT_TRUE(Fft(a));
    for (const auto& v : a) EXPECT_NEAR(std::abs(v), 1.0, 1e-12);
}

TEST(SignalAnalysis, EnvelopeAndWaterfallKeepTheExtremes) {
    std::vector<float> s(100, 0.0f);
    s[57] = 0.9f;
    s[58] = -0.7f;
    const auto env = Envelope(s, 10);
    EXPECT_FLOAT_EQ(env[5].high, 0.9f);
    EXPECT_FLOAT_EQ(env[5].low, -0.7f);
    EXPECT_FLOAT_EQ(env[4].high, 0.0f);
    EXPECT_EQ(Envelope(s, 1000).size(), 1000u);  // more columns than samples

    // A carrier in one bin of 1024 still lights its pixel of 100.
    std::vector<double> db(1024, -120.0);
    db[93] = -10;
    const auto row = WaterfallRow(db, 100, -100, 100);
    EXPECT_EQ(row[9], 230);
    EXPECT_EQ(row[50], 0);
    EXPECT_EQ(SamplesOfPcm16(std::vector<std::uint8_t>{0x00, 0x80, 0xff, 0x7f, 0x01}),
              (std::vector<float>{-1.0f, 32767.0f / 32768.0f}));
}

}  // namespace
}  // namespace orvane
