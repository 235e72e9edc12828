/*
 * Turns a message text into a sequence of voice files and pauses, keeps the loaded wave files in
 * one shared format, and joins a plan's samples into one buffer. VoicePlanOf only asks a has()
 * callback, so a VoiceLibrary's has() can feed it. RenderVoiceMessage then takes each step's
 * samples from that library, in the format fixed by its first added file.
 */
#include "radio/VoicePlan.h"

#include "base/TextHelpers.h"

namespace orvane {

std::vector<VoiceStep> VoicePlanOf(std::string_view text, const std::function<bool(const std::string&)>& has,
                                   bool preferTilde) {
    std::vector<VoiceStep> plan;
    // The "~" variant is taken only when preferTilde is set and it exists; otherwise the plain
    // name is returned, even when only the tilde file matched.
    auto file = [&](const std::string& name) {
        if (preferTilde && has("~" + name)) return "~" + name;
        return name;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ') ++end;
        // Only trailing spaces were left, so no word follows.
        if (end == pos) break;
        const std::string word = UpperText(text.substr(pos, end - pos));
        pos = end;
        // A pause goes before every word but the first, so "CQ TEST" gives CQ, a 200 ms pause,
        // TEST; a word that yields no file still adds its pause.
        if (!plan.empty()) plan.push_back({{}, kVoiceWordPauseMs});
        if (has(word) || (preferTilde && has("~" + word))) {
            plan.push_back({file(word), 0});
            continue;
        }
        // When spelling, a character with no file is skipped silently: "DL1/P" without a file "1"
        // gives D, L, STROKE, PORTABLE.
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            std::string name;
            if (c == '/') name = "STROKE";
            else if ((c == 'P' || c == 'M') && i > 0 && word[i - 1] == '/') name = c == 'P' ? "PORTABLE" : "MOBILE";
            else name = std::string(1, c);
            if (has(name) || (preferTilde && has("~" + name))) plan.push_back({file(name), 0});
        }
    }
    return plan;
}

// Files are keyed upper case without ".WAV", so a later file with the same name replaces the
// earlier one; once 200 are held, further files are dropped with no warning.
std::string VoiceLibrary::add(const std::string& fileName, std::vector<std::uint8_t> bytes) {
    std::string name = UpperText(fileName);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".WAV") name.resize(name.size() - 4);
    auto warn = [&](std::string_view why) { return std::string(why) + fileName + std::string(voicemsg::kSkipped); };
    if (files_.size() >= kMaxVoiceFiles) return {};
    File f;
    switch (ParseWave(bytes, f.wave)) {
    case WaveProblem::NotWave: return warn(voicemsg::kWrongFile);
    case WaveProblem::WrongFormat: return warn(voicemsg::kWrongFormat);
    case WaveProblem::None: break;
    }
    // The first accepted file fixes the format, and every later one must match it exactly.
    if (files_.empty()) format_ = f.wave.format;
    else if (!(f.wave.format == format_)) return warn(voicemsg::kDifferent);
    f.bytes = std::move(bytes);
    files_[name] = std::move(f);
    return {};
}

std::span<const std::uint8_t> VoiceLibrary::samples(const std::string& name) const {
    const auto it = files_.find(name);
    if (it == files_.end()) return {};
    // Offset and length are those ParseWave found in these same bytes, so only the data chunk is
    // returned.
    return std::span<const std::uint8_t>(it->second.bytes).subspan(it->second.wave.dataOffset, it->second.wave.dataBytes);
}

std::vector<std::uint8_t> RenderVoiceMessage(const std::vector<VoiceStep>& plan, const VoiceLibrary& library) {
    std::vector<std::uint8_t> out;
    const WaveFormat& f = library.format();
    // Silence is the middle of the range: 128 for unsigned 8-bit samples, 0 for signed 16-bit.
    const std::uint8_t quiet = f.bitsPerSample == 8 ? 0x80 : 0x00;
    for (const VoiceStep& s : plan) {
        if (s.file.empty()) {
            // Division by 1000 comes before the frame multiply, so the pause is whole frames: 8000
            // Hz, mono, 16-bit, 200 ms gives 8000 * 200 / 1000 * 2 = 3200 bytes.
            const std::size_t frame = f.channels * (f.bitsPerSample / 8u);
            out.insert(out.end(), static_cast<std::size_t>(f.sampleRate) * static_cast<std::size_t>(s.pauseMs) / 1000 * frame, quiet);
            continue;
        }
        // A name the library lacks gives an empty span and adds nothing.
        const auto samples = library.samples(s.file);
        out.insert(out.end(), samples.begin(), samples.end());
    }
    return out;
}

}  // namespace orvane
