// Voice messages on the sound card: the words of a message (spoken macros expanded) played from
// the voice files, with PTT on the keying slot's line around them. The main thread starts and
// polls it; the sound card plays on its own, so nothing here waits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "radio/AudioDevices.h"
#include "radio/MessageMacros.h"
#include "radio/VoicePlan.h"

namespace orvane {

namespace voicemsg {
inline constexpr std::string_view kNoVoiceFiles = "No voice files loaded (folder VOICE).";
inline constexpr std::string_view kNothingToSay = "No voice file for this message.";
}  // namespace voicemsg

// The text as it is spoken: macros that are spoken replaced by their values, upper case, no
// weighting, numbers as they are (a cut "5NN" would be spelled).
std::string SpokenText(std::string_view text, const MacroTable* macros);

class VoiceSender {
public:
    // ptt(on): the PTT line of the keying slot.
    explicit VoiceSender(std::function<void(bool)> ptt) : ptt_(std::move(ptt)) {}
    void setAudioOut(AudioOut* out);
    bool hasAudioOut() const { return out_ != nullptr; }
    VoiceLibrary& library() { return library_; }
    const VoiceLibrary& library() const { return library_; }

    // Speaks the text: PTT on, then the samples to the sound card. Empty when it plays, else
    // why not (PTT stays off then). preferTilde: "~" files first (the message was started
    // with Ctrl).
    std::string start(std::string_view text, const MacroTable* macros, bool preferTilde);
    // Called by the main thread's tick: true once when the message has been played (PTT is off
    // again).
    bool poll();
    // Stops the sound and releases PTT.
    void abort();
    bool sending() const { return sending_; }

private:
    std::function<void(bool)> ptt_;
    AudioOut* out_ = nullptr;
    VoiceLibrary library_;
    bool sending_ = false;
};

}  // namespace orvane
