// The sound card as sending and recording see it: an output that plays PCM samples (voice
// messages) and an input that records the station audio into a wave file. The windows' library
// implements them on the system's sound server; tests use fakes or a null sink.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "radio/WaveFile.h"

namespace orvane {

namespace audiomsg {
// + the system's text
inline constexpr std::string_view kWaveOutOpen = "WaveOutOpen error: ";
inline constexpr std::string_view kWaveInOpen = "WaveInOpen error: ";
}  // namespace audiomsg

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts playing a copy of the samples; false with the message when the output cannot open.
    virtual bool play(std::span<const std::uint8_t> pcm, const WaveFormat& format, std::string& error) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;

    // The CW sidetone: a continuous tone of pitchHz, silent until its level is raised; false
    // with the message when the output cannot open.
    virtual bool startTone(int pitchHz, std::string& error) {
        (void)pitchHz;
        error = std::string(audiomsg::kWaveOutOpen) + "no sound output";
        return false;
    }
    virtual void stopTone() {}
    // The tone's level, 0 (silent) to 1 (full scale). Called by the keying thread on each key
    // down and up: it must not block.
    virtual void setToneLevel(float level) { (void)level; }
};

class AudioIn {
public:
    virtual ~AudioIn() = default;
    // Records into a new wave file at path; false with the message when the input cannot open
    // or the file cannot be created.
    virtual bool start(const std::string& path, const WaveFormat& format, std::string& error) = 0;
    // Ends the recording: the file's header gets its final sizes.
    virtual void stop() = 0;
    virtual bool recording() const = 0;
    // Seconds recorded so far (the main window shows them).
    virtual double seconds() const = 0;
    // The input's samples (mono, -1..1, at rate) handed to sink on the main thread as they
    // come, for the signal display; false with the message when the input cannot open.
    virtual bool listen(std::uint32_t rate, std::function<void(std::span<const float>)> sink, std::string& error) {
        (void)rate;
        (void)sink;
        error = std::string(audiomsg::kWaveInOpen) + "no sound input";
        return false;
    }
    virtual void stopListening() {}
};

}  // namespace orvane
