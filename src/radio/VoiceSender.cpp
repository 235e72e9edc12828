/*
 * Turns a message into spoken text, renders it from the voice library and plays it on the sound
 * output with PTT held. start, poll and abort keep sending_ and the PTT line in step, so each path
 * that ends a message drops PTT.
 */
#include "radio/VoiceSender.h"

namespace orvane {

std::string SpokenText(std::string_view text, const MacroTable* macros) {
    SendTextReader reader(macros, SendMode::Voice, CutNumbers{false, false, false});
    std::string spoken;
    std::size_t pos = 0;
    // reader.next advances pos itself; each symbol's character is appended.
    while (pos < text.size())
        for (const SendSymbol& s : reader.next(text, pos)) spoken += s.c;
    return spoken;
}

void VoiceSender::setAudioOut(AudioOut* out) {
    // The old output is stopped and PTT released before switching.
    abort();
    out_ = out;
}

std::string VoiceSender::start(std::string_view text, const MacroTable* macros, bool preferTilde) {
    abort();
    if (library_.size() == 0) return std::string(voicemsg::kNoVoiceFiles);
    const std::vector<VoiceStep> plan =
        VoicePlanOf(SpokenText(text, macros), [this](const std::string& name) { return library_.has(name); }, preferTilde);
    const std::vector<std::uint8_t> pcm = RenderVoiceMessage(plan, library_);
    if (pcm.empty()) return std::string(voicemsg::kNothingToSay);
    if (!out_) return std::string(audiomsg::kWaveOutOpen) + "no sound output";
    // PTT goes up before play; if play fails it is dropped again.
    if (ptt_) ptt_(true);
    std::string error;
    if (!out_->play(pcm, library_.format(), error)) {
        if (ptt_) ptt_(false);
        return std::string(audiomsg::kWaveOutOpen) + error;
    }
    sending_ = true;
    return {};
}

bool VoiceSender::poll() {
    // Returns false while nothing is sent or the sound still plays.
    if (!sending_ || (out_ && out_->playing())) return false;
    sending_ = false;
    if (ptt_) ptt_(false);
    return true;
}

void VoiceSender::abort() {
    if (out_) out_->stop();
    if (!sending_) return;
    sending_ = false;
    if (ptt_) ptt_(false);
}

}  // namespace orvane
