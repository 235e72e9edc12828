// The sound card through Qt Multimedia: voice played from memory on the default output, the
// station audio recorded from the default input into a wave file.
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QFile>

#include <memory>

#include "radio/AudioDevices.h"

class QAudioSink;
class QAudioSource;

namespace orvane {

class QtAudioOut final : public AudioOut {
public:
    QtAudioOut();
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
    QByteArray samples_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

class QtAudioIn final : public AudioIn {
public:
    QtAudioIn();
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
    std::unique_ptr<SampleTap> tap_;
    std::unique_ptr<QAudioSource> listener_;
    std::unique_ptr<WaveWriter> writer_;
    std::unique_ptr<QAudioSource> source_;
    WaveFormat format_;
};

}  // namespace orvane
