// What the "Signal" window draws from the sound card's input: the envelope (the highest and
// lowest sample of each column), the spectrum (a Hann-windowed FFT of our own, in dB) and the
// waterfall (one row of intensities per spectrum, newest on top). Pure, so that a generated
// tone can be checked to land in its bin.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane {

// In place, radix 2; the size must be a power of two (else nothing is done and false).
bool Fft(std::vector<std::complex<double>>& data);

// The power of each of the first n/2 bins of a block of n samples (n a power of two, samples
// in -1..1), Hann-windowed, in dB relative to a full-scale sine (0 dB); at least -200 dB.
std::vector<double> PowerSpectrumDb(std::span<const float> block);

// The bin a frequency falls in for blocks of n samples at rate.
std::size_t BinOfFrequency(double hz, double rate, std::size_t n);

struct EnvelopeColumn {
    float low = 0, high = 0;
};
// The samples spread over columns, each column the range of its samples.
std::vector<EnvelopeColumn> Envelope(std::span<const float> samples, std::size_t columns);

// A spectrum as one waterfall row of width intensities (0 at floorDb or below, 255 at
// floorDb + rangeDb or above); each pixel takes the strongest bin it covers, so that a narrow
// carrier never falls between pixels.
std::vector<std::uint8_t> WaterfallRow(std::span<const double> spectrumDb, std::size_t width, double floorDb, double rangeDb);

// 16-bit little-endian mono PCM as floats in -1..1.
std::vector<float> SamplesOfPcm16(std::span<const std::uint8_t> pcm);

}  // namespace orvane
