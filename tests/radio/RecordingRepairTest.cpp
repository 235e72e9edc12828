// "Repair Record Files": recordings cut short keep the sizes of 0 their header started with;
// the repair gives them the sizes of what the files hold and leaves everything else alone.
#include "radio/RecordingRepair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "radio/WaveFile.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

WaveData Parsed(const std::string& path) {
    WaveData d;
    EXPECT_EQ(ParseWave(ReadAll(path), d), WaveProblem::None) << path;
    return d;
}

TEST(RecordingRepair, CutRecordingsGetTheirSizesAndOthersStayAsTheyAre) {
    TestFolder t;
    const WaveFormat mono16{1, 8000, 16};  // 2-byte frames
    // Cut short while recording: sizes 0, 1,000 bytes of samples and half a frame more.
    WriteAll(t.dir / "261214_120000.WAV", Bytes(WaveHeader(mono16, 0) + std::string(1001, '\x05')));
    // Finished properly: untouched.
    const std::string sound = WaveHeader({1, 8000, 16}, 200) + std::string(200, '\x07');
    WriteAll(t.dir / "261214_130000.wav", Bytes(sound));
    // Not recordings: a text named .WAV, a header too short, another file.
    WriteAll(t.dir / "NOTES.WAV", Bytes("not a wave file at all, but long enough to read a header from"));
    WriteAll(t.dir / "SHORT.WAV", Bytes("RIFF"));
    WriteAll(t.dir / "261214_120000.TXT", Bytes(WaveHeader(mono16, 0) + std::string(8, '\x05')));

    const RecordRepairResult r = RepairRecordFiles(t.files, t.dir.path());
    EXPECT_EQ(r.checked, 2);
    EXPECT_EQ(r.repaired, 1);
    EXPECT_TRUE(r.failed.empty());
    const WaveData cut = Parsed(t.dir / "261214_120000.WAV");
    EXPECT_EQ(cut.dataOffset, 44u);
    EXPECT_EQ(cut.dataBytes, 1000u);  // whole frames only
    EXPECT_EQ(ReadAll(t.dir / "261214_130000.wav"), Bytes(sound));
    EXPECT_EQ(ReadAll(t.dir / "NOTES.WAV"), Bytes("not a wave file at all, but long enough to read a header from"));
    EXPECT_EQ(RecordRepairText(r), "Record files checked: 2, repaired: 1.");

    // A second run finds nothing to do.
    EXPECT_EQ(RepairRecordFiles(t.files, t.dir.path()).repaired, 0);
}

TEST(RecordingRepair, AHeaderThatCannotBeWrittenIsNamed) {
    TestFolder t;
    const std::string cut = WaveHeader({1, 8000, 8}, 0) + std::string(300, '\x80');
    WriteAll(t.dir / "A.WAV", Bytes(cut));
    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    const RecordRepairResult r = RepairRecordFiles(t.files, t.dir.path());
    EXPECT_EQ(r.repaired, 0);
    EXPECT_EQ(r.failed, std::vector<std::string>{"A.WAV"});
    EXPECT_EQ(RecordRepairText(r), "Record files checked: 1, repaired: 0.\r\nRepair failed: A.WAV");
    // Nothing folder-wide to find: no folder, no recordings.
    EXPECT_EQ(RecordRepairText(RepairRecordFiles(t.files, t.dir / "RECORD")), "Record files checked: 0, repaired: 0.");
}

}  // namespace
}  // namespace orvane
