// Voice messages: the speak plan of a text, the loading of voice files with their checks, and
// the free-space rules and file names of recordings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "radio/RecordingPlan.h"
#include "radio/VoicePlan.h"

namespace orvane {
namespace {

// Renders a voice plan as text: each file step by its name and each pause as "_" plus its
// milliseconds, each followed by a space. The lambda tells VoicePlanOf which file names exist.
std::string Plan(std::string_view text, const std::set<std::string>& files, bool tilde = false) {
    std::string out;
    for (const VoiceStep& s : VoicePlanOf(text, [&](const std::string& n) { return files.count(n) != 0; }, tilde))
        out += (s.file.empty() ? "_" + std::to_string(s.pauseMs) : s.file) + " ";
    return out;
}

// Letters, digits and words come from files by their upper-case name. A "/P" or "/M" suffix
// becomes STROKE followed by PORTABLE or MOBILE. The gap between words is one 200 ms pause even
// when two spaces are typed. The tilde flag picks the "~" variant of a word.
TEST(VoicePlan, WordsFromTheirFilesOrSpelled) {
    const std::set<std::string> letters = {"D", "L", "1", "A", "B", "C", "STROKE", "PORTABLE", "MOBILE", "M",
                                           "CQ", "~CQ", "5", "9"};
    EXPECT_EQ(Plan("DL1ABC/P", letters), "D L 1 A B C STROKE PORTABLE ");
    EXPECT_EQ(Plan("dl1abc/m", letters), "D L 1 A B C STROKE MOBILE ");
    EXPECT_EQ(Plan("cq  59", letters), "CQ _200 5 9 ");
    EXPECT_EQ(Plan("cq", letters, true), "~CQ ");
    EXPECT_EQ(Plan("a#x", letters), "A ");  // characters without a file are left out
}

// The first file added fixes the format. A different rate is skipped with a warning, two channels
// count as a wrong format, and data without a wave header as a wrong file. Names are looked up in
// upper case without the extension. samples() holds one entry per byte, so 100 16-bit samples give
// 200, and an unknown name gives an empty result.
TEST(VoiceLibrary, FilesMustBeMonoPcmOfOneFormat) {
    auto file = [](WaveFormat f, int samples) {
        const std::string s = WaveHeader(f, static_cast<std::uint32_t>(samples * f.bitsPerSample / 8)) +
                              std::string(static_cast<std::size_t>(samples * f.bitsPerSample / 8), '\x10');
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    VoiceLibrary lib;
    EXPECT_EQ(lib.add("cq.wav", file({1, 11025, 16}, 100)), "");
    EXPECT_EQ(lib.add("tu.wav", file({1, 8000, 16}, 100)), "Warning: Different sampling values of wave file tu.wav. File skipped.");
    EXPECT_EQ(lib.add("st.wav", file({2, 11025, 16}, 100)), "Warning: Wrong format of wave file st.wav. File skipped.");
    EXPECT_EQ(lib.add("x.wav", {'M', 'Z'}), "Warning: Wrong wave file x.wav. File skipped.");
    EXPECT_TRUE(lib.has("CQ"));
    EXPECT_FALSE(lib.has("TU"));
    EXPECT_EQ(lib.samples("CQ").size(), 200u);
    EXPECT_TRUE(lib.samples("TU").empty());
}

// At 16,000 bytes per second, free space below 4000 seconds starts no recording. From 4000 to
// 172,799 seconds recording starts with a warning in whole hours: 4000 / 3600 gives 1 and 172,799
// / 3600 gives 47. At 172,800 seconds, which is 48 hours, there is no warning.
TEST(RecordingPlan, FreeSpaceThresholdsAndNames) {
    const std::uint32_t rate = 16000;  // bytes per second
    struct Row {
        std::int64_t seconds;
        bool start;
        std::string warning;
    } rows[] = {
        {3999, false, "Low disk space on log drive, no recording started."},
        {4000, true, "Maximal 1 hours recording possible on log drive."},
        {172799, true, "Maximal 47 hours recording possible on log drive."},
        {172800, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        const RecordingCheck c = CheckRecordingSpace(static_cast<std::uint64_t>(r.seconds) * rate, rate);
        EXPECT_EQ(c.start, r.start);
        EXPECT_EQ(c.warning, r.warning);
    }
    // The name joins year, month, day, hour and minute, and second, with two-digit fields and a
    // ".WAV" suffix.
    EXPECT_EQ(RecordingFileName(2026, 12, 13, 22, 5, 31), "2026_12_13_2205_31.WAV");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Rendering concatenates file samples and writes pauses as 8-bit silence bytes of 0x80. "cq 55"
// gives 10 + 1600 + 3 + 3 = 1616 bytes, with no pause between the two digits. Index 1609 is
// therefore the last silence byte and 1610 the first "5".
TEST(VoiceMessage, FilesAndPausesRenderIntoOnePlay) {
    VoiceLibrary lib;
    auto file = [](char fill, int samples) {
        const std::string s = WaveHeader({1, 8000, 8}, static_cast<std::uint32_t>(samples)) + std::string(static_cast<std::size_t>(samples), fill);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    ASSERT_EQ(lib.add("CQ.WAV", file('c', 10)), "");
    ASSERT_EQ(lib.add("5.WAV", file('5', 3)), "");
    const auto plan = VoicePlanOf("cq 55", [&](const std::string& n) { return lib.has(n); }, false);
    const std::vector<std::uint8_t> pcm = RenderVoiceMessage(plan, lib);
    // 10 samples, 200 ms of 8-bit silence at 8 kHz, then 5 twice.
    ASSERT_EQ(pcm.size(), 10u + 1600u + 6u);
    EXPECT_EQ(pcm[0], 'c');
    EXPECT_EQ(pcm[10], 0x80);
    EXPECT_EQ(pcm[1609], 0x80);
    EXPECT_EQ(pcm[1610], '5');
}

}  // namespace
}  // namespace orvane
