#include "radio/ui/QtAudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBasicTimer>
#include <QMediaDevices>

#include <vector>

#include "radio/SignalAnalysis.h"
#include "radio/ToneGenerator.h"

namespace orvane {

namespace {
QAudioFormat QtFormat(const WaveFormat& f) {
    QAudioFormat q;
    q.setSampleRate(static_cast<int>(f.sampleRate));
    q.setChannelCount(f.channels);
    q.setSampleFormat(f.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return q;
}
const char* StateError(QAudio::Error e) {
    switch (e) {
    case QAudio::NoError: return "no error";
    case QAudio::OpenError: return "the device could not be opened";
    case QAudio::IOError: return "input/output error";
    case QAudio::UnderrunError: return "underrun";
    case QAudio::FatalError: return "no usable sound device";
    }
    return "unknown";
}
QAudioDevice CardOf(const QList<QAudioDevice>& devices, const SoundCardChoice& choice, const QAudioDevice& fallback) {
    const int card = choice ? choice() : 0;
    return card >= 1 && card <= devices.size() ? devices[card - 1] : fallback;
}
}  // namespace

QStringList SoundCardNames() {
    QStringList names;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs()) names << d.description();
    return names;
}

// The samples go to the file as they come; the header is written first with sizes of 0 and
// again with the real sizes when the recording ends, so that a crash leaves a readable file
// whose sizes the repair can mend.
class QtAudioIn::WaveWriter final : public QIODevice {
public:
    WaveWriter(const QString& path, const WaveFormat& format) : file_(path), format_(format) {}
    bool begin(std::string& error) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = file_.errorString().toStdString();
            return false;
        }
        const std::string h = WaveHeader(format_, 0);
        file_.write(h.data(), static_cast<qint64>(h.size()));
        return open(QIODevice::WriteOnly);
    }
    void finish() {
        const std::string h = WaveHeader(format_, static_cast<std::uint32_t>(bytes_));
        file_.seek(0);
        file_.write(h.data(), static_cast<qint64>(h.size()));
        file_.close();
        close();
    }
    qint64 bytes() const { return bytes_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        // Recordings stop short of the 4 GB a wave header can count.
        if (bytes_ + len > 0xFFFF0000LL) return len;
        const qint64 n = file_.write(data, len);
        if (n > 0) bytes_ += n;
        return len;
    }

private:
    QFile file_;
    WaveFormat format_;
    qint64 bytes_ = 0;
};

// The signal display's feed: 16-bit samples as floats, handed on as they arrive (the source
// writes on the main thread).
class QtAudioIn::SampleTap final : public QIODevice {
public:
    explicit SampleTap(std::function<void(std::span<const float>)> sink) : sink_(std::move(sink)) {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        pending_.append(data, len);
        const qsizetype whole = pending_.size() & ~qsizetype(1);
        const std::vector<float> s = SamplesOfPcm16(
            std::span(reinterpret_cast<const std::uint8_t*>(pending_.constData()), static_cast<std::size_t>(whole)));
        pending_.remove(0, whole);
        if (!s.empty()) sink_(s);
        return len;
    }

private:
    std::function<void(std::span<const float>)> sink_;
    QByteArray pending_;
};

// The sidetone pushed to its sink: a timer keeps the sink's buffer full with the generator's
// samples, silent while the key is up.
class QtAudioOut::ToneFeed final : public QObject {
public:
    ToneFeed(int pitchHz, std::uint32_t rate) : tone_(pitchHz, rate) {}
    ToneGenerator& tone() { return tone_; }
    void start(QAudioSink& sink, QIODevice& io) {
        sink_ = &sink;
        io_ = &io;
        feed();
        timer_.start(5, this);
    }

protected:
    void timerEvent(QTimerEvent*) override { feed(); }

private:
    void feed() {
        const qsizetype bytes = sink_->bytesFree() & ~qsizetype(1);
        if (bytes <= 0) return;
        samples_.resize(static_cast<std::size_t>(bytes / 2));
        tone_.fill(samples_);
        io_->write(reinterpret_cast<const char*>(samples_.data()), bytes);
    }

    ToneGenerator tone_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    std::vector<std::int16_t> samples_;
    QBasicTimer timer_;
};

// The sidetone's format: mono 16-bit, rate enough for any pitch up to 1500 Hz.
constexpr WaveFormat kToneFormat{1, 22050, 16};

QtAudioOut::QtAudioOut(SoundCardChoice card) : card_(std::move(card)) {}
QtAudioOut::~QtAudioOut() {
    stopTone();
    stop();
}

bool QtAudioOut::startTone(int pitchHz, std::string& error) {
    stopTone();
    const QAudioDevice device = CardOf(QMediaDevices::audioOutputs(), card_, QMediaDevices::defaultAudioOutput());
    if (device.isNull()) {
        error = std::string(audiomsg::kWaveOutOpen) + "no sound output";
        return false;
    }
    tone_ = std::make_unique<ToneFeed>(pitchHz, kToneFormat.sampleRate);
    toneSink_ = std::make_unique<QAudioSink>(device, QtFormat(kToneFormat));
    // Heard soon after the key: 50 ms of samples ahead at most (the sound server takes them in
    // periods of 20 ms, and a shorter buffer holds none).
    toneSink_->setBufferSize(static_cast<qsizetype>(kToneFormat.bytesPerSecond() / 20));
    QIODevice* io = toneSink_->start();
    if (!io || toneSink_->error() != QAudio::NoError) {
        error = std::string(audiomsg::kWaveOutOpen) + StateError(toneSink_->error());
        stopTone();
        return false;
    }
    tone_->start(*toneSink_, *io);
    return true;
}

void QtAudioOut::stopTone() {
    tone_.reset();  // its timer first: it writes to the sink
    if (toneSink_) toneSink_->stop();
    toneSink_.reset();
}

void QtAudioOut::setToneLevel(float level) {
    // The keying thread calls this; the keying module takes the tone from it (under the CW
    // lock) before it stops the tone.
    if (tone_) tone_->tone().setLevel(level);
}

float QtAudioOut::toneLevel() const { return tone_ ? tone_->tone().level() : 0.0f; }

bool QtAudioOut::play(std::span<const std::uint8_t> pcm, const WaveFormat& format, std::string& error) {
    stop();
    const QAudioDevice device = CardOf(QMediaDevices::audioOutputs(), card_, QMediaDevices::defaultAudioOutput());
    if (device.isNull()) {
        error = std::string(audiomsg::kWaveOutOpen) + "no sound output";
        return false;
    }
    samples_ = QByteArray(reinterpret_cast<const char*>(pcm.data()), static_cast<qsizetype>(pcm.size()));
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, QtFormat(format));
    // A short buffer: the message starts soon after the key, and PTT drops soon after its end.
    sink_->setBufferSize(static_cast<qsizetype>(format.bytesPerSecond() / 5));
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
        error = std::string(audiomsg::kWaveOutOpen) + StateError(sink_->error());
        stop();
        return false;
    }
    return true;
}

void QtAudioOut::stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.close();
}

bool QtAudioOut::playing() const {
    // The sink reads ahead of what is heard: it plays until it runs dry (idle), not until the
    // last sample was read, or PTT would drop under the end of the message.
    return sink_ && sink_->state() == QAudio::ActiveState;
}

QtAudioIn::QtAudioIn(SoundCardChoice card) : card_(std::move(card)) {}
QtAudioIn::~QtAudioIn() {
    stopListening();
    stop();
}

bool QtAudioIn::listen(std::uint32_t rate, std::function<void(std::span<const float>)> sink, std::string& error) {
    stopListening();
    const QAudioDevice device = CardOf(QMediaDevices::audioInputs(), card_, QMediaDevices::defaultAudioInput());
    if (device.isNull()) {
        error = std::string(audiomsg::kWaveInOpen) + "no sound input";
        return false;
    }
    tap_ = std::make_unique<SampleTap>(std::move(sink));
    listener_ = std::make_unique<QAudioSource>(device, QtFormat(WaveFormat{1, rate, 16}));
    listener_->start(tap_.get());
    if (listener_->error() != QAudio::NoError) {
        error = std::string(audiomsg::kWaveInOpen) + StateError(listener_->error());
        stopListening();
        return false;
    }
    return true;
}

void QtAudioIn::stopListening() {
    if (listener_) listener_->stop();
    listener_.reset();
    tap_.reset();
}

bool QtAudioIn::start(const std::string& path, const WaveFormat& format, std::string& error) {
    stop();
    const QAudioDevice device = CardOf(QMediaDevices::audioInputs(), card_, QMediaDevices::defaultAudioInput());
    if (device.isNull()) {
        error = std::string(audiomsg::kWaveInOpen) + "no sound input";
        return false;
    }
    format_ = format;
    writer_ = std::make_unique<WaveWriter>(QString::fromStdString(path), format);
    std::string fileError;
    if (!writer_->begin(fileError)) {
        error = std::string(audiomsg::kWaveInOpen) + fileError;
        writer_.reset();
        return false;
    }
    source_ = std::make_unique<QAudioSource>(device, QtFormat(format));
    source_->start(writer_.get());
    if (source_->error() != QAudio::NoError) {
        error = std::string(audiomsg::kWaveInOpen) + StateError(source_->error());
        stop();
        return false;
    }
    return true;
}

void QtAudioIn::stop() {
    if (source_) source_->stop();
    source_.reset();
    if (writer_) writer_->finish();
    writer_.reset();
}

double QtAudioIn::seconds() const {
    if (!writer_ || format_.bytesPerSecond() == 0) return 0;
    return static_cast<double>(writer_->bytes()) / format_.bytesPerSecond();
}

}  // namespace orvane
