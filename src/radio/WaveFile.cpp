/*
 * Reads and writes the RIFF WAVE container of the voice files. ParseWave walks the chunks to find
 * a file's format and sample data; WaveHeader builds the 44-byte header of a mono or multichannel
 * PCM stream for a given data length.
 */
#include "radio/WaveFile.h"

#include <cstring>

#include "platform/Endian.h"

namespace orvane {

namespace {
std::uint32_t Le32(const std::uint8_t* p) { return ReadLe<std::uint32_t>(p); }
std::uint16_t Le16(const std::uint8_t* p) { return ReadLe<std::uint16_t>(p); }
template <class T>
void PutLe(std::string& s, T v) {
    std::uint8_t b[sizeof(T)];
    WriteLe(b, v);
    s.append(reinterpret_cast<const char*>(b), sizeof b);
}
void PutLe32(std::string& s, std::uint32_t v) { PutLe(s, v); }
void PutLe16(std::string& s, std::uint16_t v) { PutLe(s, v); }
}  // namespace

WaveProblem ParseWave(std::span<const std::uint8_t> f, WaveData& out) {
    if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0)
        return WaveProblem::NotWave;
    // The RIFF size may undercount (trailing bytes are ignored) but never claim more than is there.
    const std::uint64_t riffEnd = std::uint64_t{Le32(f.data() + 4)} + 8;
    if (riffEnd > f.size()) return WaveProblem::WrongFormat;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk starts with an 8-byte header, four-byte id and 32-bit size, and must end within
    // the RIFF size.
    while (at + 8 <= riffEnd) {
        const std::uint8_t* chunk = f.data() + at;
        const std::uint64_t size = Le32(chunk + 4);
        const std::uint64_t bodyEnd = at + 8 + size;
        if (bodyEnd > riffEnd) return WaveProblem::WrongFormat;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Only the first 16 bytes of the format body are read; longer bodies are skipped by
            // their size.
            if (size < 16) return WaveProblem::WrongFormat;
            const std::uint16_t tag = Le16(chunk + 8);
            out.format.channels = Le16(chunk + 10);
            out.format.sampleRate = Le32(chunk + 12);
            out.format.bitsPerSample = Le16(chunk + 22);
            // Accepted are PCM (tag 1), one channel, a nonzero rate, and 8 or 16 bits.
            if (tag != 1 || out.format.channels != 1 || out.format.sampleRate == 0 ||
                (out.format.bitsPerSample != 8 && out.format.bitsPerSample != 16))
                return WaveProblem::WrongFormat;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must come before the data; the first data chunk ends the walk.
            if (!haveFormat) return WaveProblem::WrongFormat;
            out.dataOffset = at + 8;
            out.dataBytes = static_cast<std::size_t>(size);
            return WaveProblem::None;
        }
        // A 7-byte chunk at 12 puts the next header at 12 + 8 + 7 + 1 = 28.
        at = static_cast<std::size_t>(bodyEnd + (size & 1));  // chunks are padded to even sizes
    }
    // The RIFF ended without a data chunk.
    return WaveProblem::WrongFormat;
}

std::string WaveHeader(const WaveFormat& format, std::uint32_t dataBytes) {
    std::string h = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    PutLe32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    PutLe32(h, 16);
    PutLe16(h, 1);
    PutLe16(h, format.channels);
    PutLe32(h, format.sampleRate);
    PutLe32(h, format.bytesPerSecond());
    // Block alignment: bytes of one frame across all channels.
    PutLe16(h, static_cast<std::uint16_t>(format.channels * (format.bitsPerSample / 8)));
    PutLe16(h, format.bitsPerSample);
    h += "data";
    PutLe32(h, dataBytes);
    return h;
}

}  // namespace orvane
