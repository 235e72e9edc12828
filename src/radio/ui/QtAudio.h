// The sound card through Qt Multimedia: voice played from memory, the station audio recorded
// into a wave file, on the card of the settings ("Use (only) card": 0 the system's default,
// n the n-th device the system lists, the default while there is no such device).
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QFile>

#include <functional>
#include <memory>
#include <QStringList>

#include "radio/AudioDevices.h"

class QAudioSink;
class QAudioSource;

namespace orvane {

// The names of the sound outputs, in the order the card numbers 1.. count them.
QStringList SoundCardNames();

// Which card to use, asked at each start of playing or recording; none: the default.
using SoundCardChoice = std::function<int()>;

class QtAudioOut final : public AudioOut {
public:
    explicit QtAudioOut(SoundCardChoice card = {});
    ~QtAudioOut() override;
    bool play(std::span<const std::uint8_t> pcm, const WaveFormat& format, std::string& error) override;
    void stop() override;
    bool playing() const override;
    bool startTone(int pitchHz, std::string& error) override;
    void stopTone() override;
    void setToneLevel(float level) override;
    // The tone's level as last set (for tests).
    float toneLevel() const;

private:
    class ToneFeed;
    std::unique_ptr<ToneFeed> tone_;
    std::unique_ptr<QAudioSink> toneSink_;
    SoundCardChoice card_;
    QByteArray samples_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

class QtAudioIn final : public AudioIn {
public:
    explicit QtAudioIn(SoundCardChoice card = {});
    ~QtAudioIn() override;
    bool start(const std::string& path, const WaveFormat& format, std::string& error) override;
    void stop() override;
    bool recording() const override { return source_ != nullptr; }
    double seconds() const override;
    bool listen(std::uint32_t rate, std::function<void(std::span<const float>)> sink, std::string& error) override;
    void stopListening() override;

private:
    class WaveWriter;
    class SampleTap;
    SoundCardChoice card_;
    std::unique_ptr<SampleTap> tap_;
    std::unique_ptr<QAudioSource> listener_;
    std::unique_ptr<WaveWriter> writer_;
    std::unique_ptr<QAudioSource> source_;
    WaveFormat format_;
};

}  // namespace orvane
