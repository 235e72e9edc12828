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
#include <cstring>
#include <vector>

#include "radio/KeyingModule.h"
#include "radio/VoiceSender.h"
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

// One server for all tests of the suite: the sound library of the process stays with the
// first server it connected to.
class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new SoundServer;
        if (!server_->start(why_)) TearDownTestSuite();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static SoundServer* server_;
    static std::string why_;
};
SoundServer* Audio::server_ = nullptr;
std::string Audio::why_;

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

TEST_F(Audio, AVoiceMessagePlayedToANullSinkIsWhatItsMonitorRecords) {
    if (!server_) GTEST_SKIP() << "no sound server for the audio test: " << why_;

    const std::string path = (server_->path() + "/RECORD.WAV").toStdString();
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

// The samples of a recorded wave file.
std::vector<std::int16_t> Recorded(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    WaveData wave;
    if (ParseWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())), wave) !=
        WaveProblem::None)
        return {};
    std::vector<std::int16_t> s(wave.dataBytes / 2);
    std::memcpy(s.data(), bytes.data() + wave.dataOffset, s.size() * 2);
    return s;
}

TEST_F(Audio, AVoiceMessageFromItsFilesKeysPttWhileTheSoundCardPlaysIt) {
    if (!server_) GTEST_SKIP() << "no sound server for the audio test: " << why_;

    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<bool, qint64>> ptt;
    QtAudioIn recorder;
    double recordedAtPttOff = 0;
    QtAudioOut out;
    VoiceSender voice([&](bool on) {
        ptt.emplace_back(on, clock.elapsed());
        if (!on) recordedAtPttOff = recorder.seconds();
    });
    voice.setAudioOut(&out);
    auto file = [](double seconds) {
        const std::vector<std::uint8_t> tone = Tone(seconds, 441.0);
        const std::string h = WaveHeader(kFormat, static_cast<std::uint32_t>(tone.size()));
        std::vector<std::uint8_t> bytes(h.begin(), h.end());
        bytes.insert(bytes.end(), tone.begin(), tone.end());
        return bytes;
    };
    // The message begins and ends with a word of silence: the sink's monitor runs only while
    // something plays, so that the recording holds all of "CQ" and "5".
    const std::string silence = WaveHeader(kFormat, kFormat.sampleRate) + std::string(kFormat.sampleRate, '\0');
    ASSERT_EQ(voice.library().add("QUIET.WAV", {silence.begin(), silence.end()}), "");
    ASSERT_EQ(voice.library().add("CQ.WAV", file(0.4)), "");
    ASSERT_EQ(voice.library().add("5.WAV", file(0.3)), "");

    const std::string path = (server_->path() + "/VOICE.WAV").toStdString();
    std::string error;
    ASSERT_TRUE(recorder.start(path, kFormat, error)) << error;
    Spin(300);
    ASSERT_EQ(voice.start("quiet cq 5 quiet", nullptr, false), "");
    for (int i = 0; i < 500 && !voice.poll(); ++i) Spin(10);
    Spin(1500);  // the recording lags what is played
    recorder.stop();

    // PTT went on before the sound and off once the card had played it: the message lasts
    // 0.5 s + 200 ms + 0.4 s + 200 ms + 0.3 s + 200 ms + 0.5 s; the sound server may take a
    // while to start playing.
    ASSERT_EQ(ptt.size(), 2u);
    EXPECT_TRUE(ptt[0].first);
    EXPECT_FALSE(ptt[1].first);
    EXPECT_GE(ptt[1].second - ptt[0].second, 2300);
    EXPECT_LT(ptt[1].second - ptt[0].second, 6000);
    EXPECT_FALSE(out.playing());

    // The recording: a loud 0.4 s, a quiet 200 ms, a loud 0.3 s.
    const std::vector<std::int16_t> s = Recorded(path);
    std::vector<std::pair<std::size_t, std::size_t>> loud;  // runs of loud samples, gaps under 5 ms joined
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= 3000) continue;
        if (!loud.empty() && i - loud.back().second < kFormat.sampleRate / 200) loud.back().second = i;
        else loud.emplace_back(i, i);
    }
    ASSERT_EQ(loud.size(), 2u) << "the two words, apart";
    auto seconds = [](std::size_t n) { return static_cast<double>(n) / kFormat.sampleRate; };
    EXPECT_NEAR(seconds(loud[0].second - loud[0].first), 0.4, 0.03);
    EXPECT_NEAR(seconds(loud[1].first - loud[0].second), 0.2, 0.03);
    EXPECT_NEAR(seconds(loud[1].second - loud[1].first), 0.3, 0.03);
    // The recording lags the output, yet when PTT dropped it already held the last word: PTT
    // waits for the sound, not for the last sample handed to the sound server.
    EXPECT_GE(recordedAtPttOff, seconds(loud[1].second));
}

// The sidetone of CW keyed by the program, on the sound card: "t t" at 8 WPM sounds two dashes
// of 3 × 129 ms, 5 units apart, at three quarters of full scale and at the pitch.
TEST_F(Audio, TheSidetoneSoundsWhileTheProgramKeys) {
    if (!server_) GTEST_SKIP() << "no sound server for the audio test: " << why_;

    KeyingModule keying({[](int) { return WinKeySlotPort{}; }, {}, {}});
    keying.setKeyingSlot(1);
    KeyerSettings settings = keying.settings();
    settings.speedIndex = 0;
    keying.setSettings(settings);
    QtAudioOut out;
    keying.setSidetoneOut(&out);
    keying.setMonitor(true);
    ASSERT_TRUE(keying.sidetoneOn()) << (keying.take().empty() ? "" : keying.take().back().message);

    const std::string path = (server_->path() + "/SIDETONE.WAV").toStdString();
    QtAudioIn recorder;
    std::string error;
    ASSERT_TRUE(recorder.start(path, kFormat, error)) << error;
    // The sound server takes its time before it plays a new stream; the monitor is on long
    // before the first message in the shack too.
    Spin(3000);
    keying.SendMessage("t t", false);
    for (int i = 0; i < 300 && keying.sending(); ++i) Spin(10);
    Spin(800);
    recorder.stop();
    keying.setSidetoneOut(nullptr);

    const std::vector<std::int16_t> s = Recorded(path);
    std::vector<std::pair<std::size_t, std::size_t>> loud;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= 3000) continue;
        if (!loud.empty() && i - loud.back().second < kFormat.sampleRate / 200) loud.back().second = i;
        else loud.emplace_back(i, i);
    }
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    ASSERT_EQ(loud.size(), 2u) << "two dashes, apart; " << s.size() << " samples recorded, peak " << peak;
    auto seconds = [](std::size_t n) { return static_cast<double>(n) / kFormat.sampleRate; };
    // The level is taken as the sound server pulls samples: a few of its periods of slack.
    EXPECT_NEAR(seconds(loud[0].second - loud[0].first), 0.387, 0.05);
    EXPECT_NEAR(seconds(loud[1].first - loud[0].second), 0.645, 0.05);
    EXPECT_NEAR(seconds(loud[1].second - loud[1].first), 0.387, 0.05);
    double energy = 0;
    int crossings = 0;
    for (std::size_t i = loud[0].first + 1; i <= loud[0].second; ++i) {
        energy += static_cast<double>(s[i]) * s[i];
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    const double span = static_cast<double>(loud[0].second - loud[0].first);
    EXPECT_NEAR(std::sqrt(energy / span), kSidetoneLevel * 32767 / std::sqrt(2.0), 2500);
    EXPECT_NEAR(crossings / seconds(loud[0].second - loud[0].first) / 2, kDefaultCwPitchHz, 30.0);
}

}  // namespace
}  // namespace orvane
