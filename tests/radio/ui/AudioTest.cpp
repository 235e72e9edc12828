// Voice playback and recording for real: a sound server of our own with a null sink, a tone
// played to it as a voice message is, and its monitor recorded with our recorder. The recorded
// wave file must hold the message: about its length, and its energy at its pitch. Without a
// sound server (no pulseaudio on the machine) the test says so and is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <vector>

#include "radio/WaveFile.h"
#include "radio/ui/QtAudio.h"

namespace orvane {
namespace {

constexpr WaveFormat kFormat{1, 11025, 16};

void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// A pulseaudio of the test's own, on a socket in a temporary folder, whose default sink is a
// null sink and default source that sink's monitor (through a remapped source).
class SoundServer {
public:
    bool start(std::string& why) {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (exe.isEmpty()) {
            why = "pulseaudio is not installed";
            return false;
        }
        const QString d = dir_.path();
        QFile conf(d + "/orvane.pa");
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("load-module module-null-sink sink_name=orvane_null rate=11025 channels=1\n"
                                  // Qt lists no monitor sources: a plain source on the monitor
                                  "load-module module-remap-source master=orvane_null.monitor source_name=orvane_in\n"
                                  "load-module module-native-protocol-unix auth-anonymous=1 socket=%1/native\n"
                                  "set-default-sink orvane_null\n"
                                  "set-default-source orvane_in\n")
                       .arg(d)
                       .toUtf8());
        conf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", d);
        env.insert("XDG_RUNTIME_DIR", d);
        env.insert("PULSE_RUNTIME_PATH", d + "/runtime");
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(exe, {"-n", "-F", d + "/orvane.pa", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                            "--log-target=stderr"});
        if (!server_.waitForStarted(5000)) {
            why = "pulseaudio did not start";
            return false;
        }
        for (int i = 0; i < 100 && !QFileInfo::exists(d + "/native"); ++i) QThread::msleep(50);
        if (!QFileInfo::exists(d + "/native")) {
            why = "pulseaudio did not open its socket: " + server_.readAll().toStdString();
            return false;
        }
        qputenv("PULSE_SERVER", ("unix:" + d + "/native").toUtf8());
        return true;
    }
    ~SoundServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) server_.kill();
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QProcess server_;
};

std::vector<std::uint8_t> Tone(double seconds, double hz) {
    std::vector<std::uint8_t> pcm;
    const int n = static_cast<int>(seconds * kFormat.sampleRate);
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / kFormat.sampleRate));
        pcm.push_back(static_cast<std::uint8_t>(v & 0xFF));
        pcm.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return pcm;
}

TEST(Audio, AVoiceMessagePlayedToANullSinkIsWhatItsMonitorRecords) {
    SoundServer server;
    std::string why;
    if (!server.start(why)) GTEST_SKIP() << "no sound server for the audio test: " << why;

    const std::string path = (server.path() + "/RECORD.WAV").toStdString();
    QtAudioIn recorder;
    std::string error;
    ASSERT_TRUE(recorder.start(path, kFormat, error)) << error;
    Spin(300);
    QtAudioOut player;
    const auto tone = Tone(1.0, 441.0);
    ASSERT_TRUE(player.play(tone, kFormat, error)) << error;
    for (int i = 0; i < 300 && player.playing(); ++i) Spin(10);
    Spin(500);
    EXPECT_GT(recorder.seconds(), 1.0);
    recorder.stop();

    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    WaveData wave;
    ASSERT_EQ(ParseWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())), wave),
              WaveProblem::None);
    EXPECT_EQ(wave.format, kFormat);
    // The loud part of the recording: its length is the message's, and it crosses zero at the
    // tone's pitch (two crossings a period).
    const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data() + wave.dataOffset);
    const std::size_t n = wave.dataBytes / 2;
    std::size_t first = n, last = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (std::abs(s[i]) > 3000) {
            first = std::min(first, i);
            last = i;
        }
    ASSERT_LT(first, last) << "nothing loud was recorded";
    const double loudSeconds = static_cast<double>(last - first) / kFormat.sampleRate;
    EXPECT_NEAR(loudSeconds, 1.0, 0.1);
    double energy = 0;
    int crossings = 0;
    for (std::size_t i = first + 1; i <= last; ++i) {
        energy += static_cast<double>(s[i]) * s[i];
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    const double rms = std::sqrt(energy / static_cast<double>(last - first));
    EXPECT_NEAR(rms, 12000 / std::sqrt(2.0), 2000);
    EXPECT_NEAR(crossings / loudSeconds / 2, 441.0, 20.0);
}

}  // namespace
}  // namespace orvane
