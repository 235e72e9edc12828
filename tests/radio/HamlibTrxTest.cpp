// Slots on Hamlib: its dummy radio in process, and a rigctld serving the dummy radio on
// 127.0.0.1 reached as Hamlib model 2; the same hand-over rules as the built-in protocols.
#include "radio/HamlibTrx.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "radio/RadioModule.h"

namespace orvane {
namespace {

// Program mode numbers as the tests pass them to TrxCommand and to HamlibModeOf, and as
// ProgramModeOfHamlib returns them; a mode without a name here, such as 7, is written as a bare
// number.
constexpr int CW = 0, SSB = 1, RTTY = 2, AM = 3;

// Asks slot 1 for its status up to `polls` times, 100 ms apart, and keeps only the Reading events.
// It stops early once the newest reading satisfies `until`, so 5 polls wait at most about 500 ms.
// The result can be empty, or can end on a reading that does not match.
std::vector<TrxReading> Readings(RadioModule& radio, int polls, const std::function<bool(const TrxReading&)>& until) {
    std::vector<TrxReading> out;
    for (int i = 0; i < polls; ++i) {
        radio.TrxCommand(TrxCommandKind::Status, 1, SSB, false, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (RadioEvent& e : radio.take())
            if (e.kind == RadioEvent::Reading) out.push_back(e.reading);
        // Only the latest reading is tested, so a match that is followed by an older-looking
        // reading keeps the loop going.
        if (!out.empty() && until(out.back())) break;
    }
    return out;
}

// Until rigctld accepts connections (it takes a moment to start).
bool Listens(int port) {
    // Up to 100 tries 50 ms apart, about 5 s in all. Each try uses a new socket, because a socket
    // whose connect failed is not reused. The probe connection is closed at once whether or not it
    // succeeded.
    for (int i = 0; i < 100; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Two sets in turn on slot 1 (14.025 MHz CW, then 7.1 MHz AM). Each must come back through the
// status readings, and TrxFrequency must agree with the second one.
void SetAndFollow(RadioModule& radio) {
    radio.TrxCommand(TrxCommandKind::Set, 1, CW, false, 14'025'000);
    // The set is reported at once; the reading after it is not, the radio's next one agrees.
    auto r = Readings(radio, 5, [](const TrxReading& x) { return x.hz == 14'025'000; });
    ASSERT_FALSE(r.empty());
    // front(): the set's own report must be the first reading to arrive, ahead of any earlier
    // polled reading.
    EXPECT_EQ(r.front(), (TrxReading{1, 14'025'000, CW}));
    radio.TrxCommand(TrxCommandKind::Set, 1, AM, false, 7'100'000);
    r = Readings(radio, 5, [](const TrxReading& x) { return x.hz == 7'100'000; });
    ASSERT_FALSE(r.empty());
    // back(): earlier readings in this batch may still show the 14.025 MHz state; only the last
    // one has to match.
    EXPECT_EQ(r.back(), (TrxReading{1, 7'100'000, AM}));
    EXPECT_EQ(radio.TrxFrequency(1), 7'100'000);
}

TEST(HamlibTrx, ModesBothWays) {
    AfskSettings fsk, usbPacket{AfskSettings::AfskUsb, true, 2125};
    // For SSB the second argument picks the sideband: 1 gives LSB and 4 gives USB.
    EXPECT_EQ(HamlibModeOf(SSB, 1, fsk), RIG_MODE_LSB);
    EXPECT_EQ(HamlibModeOf(SSB, 4, fsk), RIG_MODE_USB);
    EXPECT_EQ(HamlibModeOf(RTTY, 4, fsk), RIG_MODE_RTTY);
    // RTTY maps to Hamlib's RTTY with the default AfskSettings, but to packet USB with the AfskUsb
    // settings.
    EXPECT_EQ(HamlibModeOf(RTTY, 4, usbPacket), RIG_MODE_PKTUSB);
    // Hamlib's reverse CW folds back into plain CW, so the mapping back is many-to-one.
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_CWR), CW);
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_LSB), SSB);
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_PKTUSB), 7);
}

TEST(HamlibTrx, TheDummyRadioInProcess) {
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    // Model 1 is Hamlib's dummy radio, opened in this process with no device.
    s.hamlibModel = 1;
    radio.setSlot(1, s);
    TrxOpenResult opened = radio.OpenTrx(1);
    ASSERT_FALSE(opened.warning) << opened.message;
    SetAndFollow(radio);
}

TEST(HamlibTrx, ARigctldOnTheLoopback) {
    if (access("/usr/bin/rigctld", X_OK) != 0) GTEST_SKIP() << "rigctld is not installed (Debian package libhamlib-utils)";
    // A port per process, e.g. pid 12345 gives 45345, so test runs in parallel seldom collide.
    const int port = 45000 + getpid() % 1000;
    pid_t pid = fork();
    if (pid == 0) {
        execl("/usr/bin/rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port).c_str(), nullptr);
        // If exec fails, the child leaves at once without running the rest of this test or its
        // exit handlers.
        _exit(127);
    }
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.hamlibModel = 2;
    s.hamlibPath = "127.0.0.1:" + std::to_string(port);
    radio.setSlot(1, s);
    // OpenTrx only after rigctld listens. Otherwise the open would race the daemon's start.
    ASSERT_TRUE(Listens(port)) << "rigctld did not start";
    TrxOpenResult opened = radio.OpenTrx(1);
    ASSERT_FALSE(opened.warning) << opened.message;
    // The exact text, trailing space included.
    EXPECT_EQ(opened.message, "TRX 1: Hamlib model 2 " + s.hamlibPath + " opened. ");
    SetAndFollow(radio);
    // The slot is closed before rigctld is stopped. waitpid then reaps the child so no zombie is
    // left.
    radio.CloseAll();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

TEST(HamlibTrx, NoRigctldIsSaidOnceAndAMissingDeviceAtOnce) {
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.hamlibModel = 2;
    // Port 1 on the loopback, where nothing is expected to listen.
    s.hamlibPath = "127.0.0.1:1";
    radio.setSlot(1, s);
    // The connection is tried on the worker's thread: the caller does not wait for it.
    EXPECT_FALSE(radio.OpenTrx(1).warning);
    std::vector<RadioEvent> events;
    // Waits up to 100 × 20 ms for the worker to report the failed connection.
    for (int i = 0; i < 100 && events.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        events = radio.take();
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, RadioEvent::Lost);
    // rfind with start 0 is a prefix test: the Hamlib error text after the prefix may vary.
    EXPECT_EQ(events[0].text.rfind("Warning: TRX 1 Hamlib model 2 127.0.0.1:1: ", 0), 0u) << events[0].text;
    radio.CloseAll();  // returns although the radio never came

    // A device path that does not exist fails at once, in OpenTrx itself, and is reported with the
    // COM port wording.
    s.hamlibModel = 3073;
    s.hamlibPath = "/dev/ttyNoSuchPort";
    radio.setSlot(2, s);
    TrxOpenResult missing = radio.OpenTrx(2);
    EXPECT_TRUE(missing.warning);
    EXPECT_EQ(missing.message, "Warning: No TRX 2 COM port found.");
}

}  // namespace
}  // namespace orvane
