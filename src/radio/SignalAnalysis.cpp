/*
 * Turns sound-card samples into what the signal window draws: 16-bit PCM becomes floats, samples
 * become per-column minimum and maximum, and a Hann-windowed block becomes a spectrum in dB
 * through an in-place radix-2 FFT. A spectrum in turn becomes a waterfall row that keeps the
 * strongest bin for each pixel. On empty input these functions return an empty or zero-filled
 * vector rather than an error.
 */
#include "radio/SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

bool Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    if (n == 0 || (n & (n - 1)) != 0) return false;
    // Bit-reversal reordering, where j is i with its bits mirrored, built by a reversed increment.
    // For n = 8 this swaps 1 with 4 and 3 with 6; the i < j test swaps each pair only once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Butterflies over doubling sizes with twiddle e^(-2πik/len). This is a forward transform
    // without 1/n scaling; PowerSpectrumDb divides by the window sum instead.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    return true;
}

std::vector<double> PowerSpectrumDb(std::span<const float> block) {
    const std::size_t n = block.size();
    std::vector<std::complex<double>> a(n);
    double windowSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A periodic Hann window, whose sum over n samples is n/2. For n = 1024 that makes the 0
        // dB amplitude 256.
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        windowSum += w;
        a[i] = block[i] * w;
    }
    if (!Fft(a)) return {};
    std::vector<double> out(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        // A full-scale sine gives an amplitude of windowSum / 2 in its bin: that is 0 dB.
        const double amplitude = std::abs(a[k]) / (windowSum / 2);
        // Floors tiny magnitudes at 1e-10 before the logarithm, so an all-zero block gives -200 dB
        // rather than minus infinity.
        out[k] = std::max(-200.0, 20 * std::log10(std::max(amplitude, 1e-10)));
    }
    return out;
}

std::size_t BinOfFrequency(double hz, double rate, std::size_t n) {
    // Rounds to the nearest bin. For 1000 Hz at a rate of 48000 with n = 4096, the value is 85.33,
    // so bin 85.
    return static_cast<std::size_t>(std::lround(hz * static_cast<double>(n) / rate));
}

std::vector<EnvelopeColumn> Envelope(std::span<const float> samples, std::size_t columns) {
    std::vector<EnvelopeColumn> out(columns);
    if (samples.empty() || columns == 0) return out;
    for (std::size_t c = 0; c < columns; ++c) {
        // Column c spans samples c·N/C up to (c+1)·N/C, widened to one sample when columns
        // outnumber samples. With 3 samples and 6 columns, columns 0 and 1 both show sample 0.
        const std::size_t b = c * samples.size() / columns;
        const std::size_t e = std::max(b + 1, (c + 1) * samples.size() / columns);
        const auto [lo, hi] = std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(b),
                                                  samples.begin() + static_cast<std::ptrdiff_t>(std::min(e, samples.size())));
        out[c] = {*lo, *hi};
    }
    return out;
}

std::vector<std::uint8_t> WaterfallRow(std::span<const double> spectrumDb, std::size_t width, double floorDb, double rangeDb) {
    std::vector<std::uint8_t> row(width);
    if (spectrumDb.empty() || width == 0 || rangeDb <= 0) return row;
    const std::size_t bins = spectrumDb.size();
    for (std::size_t x = 0; x < width; ++x) {
        const std::size_t b = x * bins / width;
        // Uses the same spread as Envelope, over bins instead of samples.
        const std::size_t e = std::max(b + 1, (x + 1) * bins / width);
        double strongest = -1e9;
        for (std::size_t k = b; k < e && k < bins; ++k) strongest = std::max(strongest, spectrumDb[k]);
        // Example: a floor of -100, a range of 60 and a strongest bin of -70 give a level of 0.5,
        // so the pixel is 128.
        const double level = std::clamp((strongest - floorDb) / rangeDb, 0.0, 1.0);
        row[x] = static_cast<std::uint8_t>(std::lround(level * 255));
    }
    return row;
}

std::vector<float> SamplesOfPcm16(std::span<const std::uint8_t> pcm) {
    std::vector<float> out(pcm.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Reads the low byte first as a signed value; a trailing odd byte is dropped. Bytes 00 80
        // give -32768, which becomes -1.0.
        const auto v = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
        out[i] = static_cast<float>(v) / 32768.0f;
    }
    return out;
}

}  // namespace orvane
