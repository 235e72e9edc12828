// RIFF/WAVE files of voice messages and recordings: the header read with every chunk size
// checked against the file (a damaged or hostile header is a wrong format, never an allocation
// of what it claims), and the 44-byte header of a PCM file written.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

struct WaveFormat {
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    bool operator==(const WaveFormat&) const = default;
    std::uint32_t bytesPerSecond() const { return sampleRate * channels * (bitsPerSample / 8u); }
};

struct WaveData {
    WaveFormat format;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;
};

enum class WaveProblem { None, NotWave, WrongFormat };

// Voice messages must be PCM mono, 8 or 16 bits.
WaveProblem ParseWave(std::span<const std::uint8_t> file, WaveData& out);
// A header for dataBytes of PCM samples.
std::string WaveHeader(const WaveFormat& format, std::uint32_t dataBytes);

}  // namespace orvane
