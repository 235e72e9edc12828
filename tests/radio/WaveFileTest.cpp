// Wave headers of voice files: good files, wrong formats, and headers that claim more than the
// file holds (a 2 GB data chunk in a file of a few bytes must be refused, not allocated).
#include "radio/WaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Mono16(std::uint32_t samples) { return WaveHeader({1, 11025, 16}, samples * 2) + std::string(samples * 2, '\x01'); }

void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(WaveFile, HeadersAreReadAndWrittenAlike) {
    const std::string file = Mono16(100);
    ASSERT_EQ(WaveHeader({1, 11025, 16}, 200).size(), 44u);
    WaveData d;
    ASSERT_EQ(ParseWave(Bytes(file), d), WaveProblem::None);
    EXPECT_EQ(d.format, (WaveFormat{1, 11025, 16}));
    EXPECT_EQ(d.dataOffset, 44u);
    EXPECT_EQ(d.dataBytes, 200u);
}

TEST(WaveFile, DamagedAndForeignFilesAreRefused) {
    struct Row {
        const char* name;
        std::string file;
        WaveProblem problem;
    };
    std::string stereo = WaveHeader({2, 8000, 16}, 8) + std::string(8, '\0');
    std::string float32 = Mono16(4);
    float32[20] = 3;  // format tag 3: IEEE float
    std::string huge = Mono16(4);
    Put32(huge, 40, 0x80000000u);  // a data chunk claiming 2 GB
    std::string riffTooLong = Mono16(4);
    Put32(riffTooLong, 4, 1000);
    std::string oddChunk = Mono16(4);
    oddChunk.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));  // an odd chunk with its pad byte
    Put32(oddChunk, 4, static_cast<std::uint32_t>(oddChunk.size() - 8));
    std::string noData = WaveHeader({1, 8000, 8}, 0).substr(0, 36);
    Put32(noData, 4, 28);
    Row rows[] = {
        {"text file", "hello, this is not a wave file", WaveProblem::NotWave},
        {"empty", "", WaveProblem::NotWave},
        {"stereo", stereo, WaveProblem::WrongFormat},
        {"float", float32, WaveProblem::WrongFormat},
        {"2 GB data chunk", huge, WaveProblem::WrongFormat},
        {"truncated data", Mono16(100).substr(0, 100), WaveProblem::WrongFormat},
        {"RIFF longer than the file", riffTooLong, WaveProblem::WrongFormat},
        {"no data chunk", noData, WaveProblem::WrongFormat},
        {"odd chunk before fmt", oddChunk, WaveProblem::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WaveData d;
        EXPECT_EQ(ParseWave(Bytes(r.file), d), r.problem);
    }
}

}  // namespace
}  // namespace orvane
