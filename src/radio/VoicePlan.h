// Voice messages as the sound card plays them: each word of the expanded text from the voice
// file of that name, or spelled from the files of its letters and digits ("/" as "STROKE", a
// "P" or "M" after a stroke as "PORTABLE" or "MOBILE"), with a pause of 200 ms between words.
// The voice files are the wave files of the folder "VOICE", all in the format of the first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "radio/WaveFile.h"

namespace orvane {

inline constexpr int kVoiceWordPauseMs = 200;
inline constexpr std::size_t kMaxVoiceFiles = 200;

// One step of a spoken message: a voice file (by upper-case name without ".WAV") or a pause.
struct VoiceStep {
    std::string file;  // empty: a pause
    int pauseMs = 0;
    bool operator==(const VoiceStep&) const = default;
};

// has(name): whether a voice file of that name is loaded. preferTilde: the message was started
// so that "~" + name is taken where it exists.
std::vector<VoiceStep> VoicePlanOf(std::string_view text, const std::function<bool(const std::string&)>& has,
                                   bool preferTilde);

namespace voicemsg {
// "Warning: Wrong wave file " + name + ". File skipped." and the like.
inline constexpr std::string_view kWrongFile = "Warning: Wrong wave file ";
inline constexpr std::string_view kWrongFormat = "Warning: Wrong format of wave file ";
inline constexpr std::string_view kDifferent = "Warning: Different sampling values of wave file ";
inline constexpr std::string_view kSkipped = ". File skipped.";
}  // namespace voicemsg

// The loaded voice files.
class VoiceLibrary {
public:
    // A file of the folder: taken, or the warning that says why not.
    std::string add(const std::string& fileName, std::vector<std::uint8_t> bytes);
    bool has(const std::string& name) const { return files_.count(name) != 0; }
    // The samples of a file (empty when there is none).
    std::span<const std::uint8_t> samples(const std::string& name) const;
    const WaveFormat& format() const { return format_; }
    std::size_t size() const { return files_.size(); }

private:
    struct File {
        std::vector<std::uint8_t> bytes;
        WaveData wave;
    };
    std::map<std::string, File> files_;
    WaveFormat format_;
};

// The samples of a whole spoken message in the library's format: the files one after the other
// and the pauses as silence, for one play on the sound card.
std::vector<std::uint8_t> RenderVoiceMessage(const std::vector<VoiceStep>& plan, const VoiceLibrary& library);

}  // namespace orvane
