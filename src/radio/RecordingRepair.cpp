/*
 * RepairRecordFiles walks the folder's ".WAV" files in name order and hands each to RepairOne.
 * RepairOne reads the first 44 bytes and skips files without the recorder's header. Otherwise it
 * compares the RIFF and data sizes with those the file length gives, and rewrites and syncs both
 * when they differ. Each outcome is counted into the result, which RecordRepairText turns into the
 * message.
 */
#include "radio/RecordingRepair.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/Endian.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {
constexpr std::size_t kHeaderBytes = 44;
// Keeps 36 + data within 32 bits.
constexpr std::uint64_t kMaxData = 0xFFFFFFFFull - 36;  // what the RIFF size can count

// Matches the extension without regard to case; a name of only ".WAV" is skipped.
bool HasWaveExtension(const std::string& name) {
    return name.size() > 4 && EqualNoCase(std::string_view(name).substr(name.size() - 4), ".WAV");
}

// The header our recorder writes: RIFF/WAVE, a PCM "fmt " of 16 bytes, "data" right after it.
bool IsRecordingHeader(const std::array<std::uint8_t, kHeaderBytes>& h) {
    // RIFF at 0, "WAVEfmt " at 8, fmt size 16 at 16, format 1 (PCM) at 20, and "data" at 36.
    return std::memcmp(h.data(), "RIFF", 4) == 0 && std::memcmp(h.data() + 8, "WAVEfmt ", 8) == 0 &&
           ReadLe<std::uint32_t>(h.data() + 16) == 16 && ReadLe<std::uint16_t>(h.data() + 20) == 1 &&
           std::memcmp(h.data() + 36, "data", 4) == 0;
}

enum class Outcome { NotRecording, Sound, Repaired, Failed };

Outcome RepairOne(FileSystem& fs, const std::string& path) {
    const IoResult<int> fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) return Outcome::Failed;
    std::array<std::uint8_t, kHeaderBytes> h{};
    const IoResult<std::uint64_t> size = fs.size(fd.value);
    const IoResult<std::size_t> got =
        size.ok() ? fs.readAt(fd.value, h.data(), h.size(), 0) : IoResult<std::size_t>{size.status, 0};
    Outcome outcome = Outcome::Failed;
    // A file shorter than a header is not a recording and is not counted.
    if (got.ok() && (got.value < kHeaderBytes || !IsRecordingHeader(h))) {
        outcome = Outcome::NotRecording;
    } else if (got.ok()) {
        // Offset 32 is the WAV block align (bytes per sample frame); 0 is taken as 1 so the modulo
        // below cannot divide by zero.
        const std::uint16_t frame = std::max<std::uint16_t>(1, ReadLe<std::uint16_t>(h.data() + 32));
        // For a frame of 4 and a file of 1,000,046 bytes: 1,000,002 data bytes, cut to 1,000,000,
        // giving a RIFF size of 1,000,036.
        std::uint64_t data = std::min(size.value - kHeaderBytes, kMaxData);
        data -= data % frame;  // a torn last frame stays behind the counted data
        const auto riff = static_cast<std::uint32_t>(36 + data), dataBytes = static_cast<std::uint32_t>(data);
        if (ReadLe<std::uint32_t>(h.data() + 4) == riff && ReadLe<std::uint32_t>(h.data() + 40) == dataBytes) {
            outcome = Outcome::Sound;
        } else {
            std::uint8_t b[4];
            WriteLe(b, riff);
            // Each write runs only if the one before it succeeded, and the sync only after both.
            bool ok = fs.writeAt(fd.value, b, 4, 4).ok();
            WriteLe(b, dataBytes);
            ok = ok && fs.writeAt(fd.value, b, 4, 40).ok() && fs.sync(fd.value).ok();
            outcome = ok ? Outcome::Repaired : Outcome::Failed;
        }
    }
    (void)fs.close(fd.value);
    return outcome;
}
}  // namespace

RecordRepairResult RepairRecordFiles(FileSystem& fs, const std::string& folder) {
    RecordRepairResult r;
    std::vector<std::string> names = fs.list(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!HasWaveExtension(name)) continue;
        const std::string path = JoinPath(folder, name);
        // A directory whose name ends in ".WAV" is skipped.
        if (fs.info(path).isDirectory) continue;
        switch (RepairOne(fs, path)) {
        case Outcome::NotRecording: break;
        case Outcome::Sound: ++r.checked; break;
        case Outcome::Repaired: ++r.checked, ++r.repaired; break;
        // A file that could not be opened or read also counts as checked and lands in failed.
        case Outcome::Failed: ++r.checked, r.failed.push_back(name); break;
        }
    }
    return r;
}

std::string RecordRepairText(const RecordRepairResult& r) {
    std::string text = "Record files checked: " + std::to_string(r.checked) + ", repaired: " + std::to_string(r.repaired) + ".";
    for (const std::string& name : r.failed) text += "\r\nRepair failed: " + name;
    return text;
}

}  // namespace orvane
