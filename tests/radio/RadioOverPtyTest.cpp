// The slots over pseudo-terminals with a simulated radio of each protocol family on the other
// side: the poll reads it, a set reaches it, a turn of its dial comes back; a silent radio costs
// nothing, a radio that goes away is reported and taken back when it returns.
#include "radio/RadioModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "RadioSimulator.h"
#include "TestFolder.h"
#include "platform/SerialPort.h"
#include "radio/KeyingModule.h"

namespace orvane {
namespace {

constexpr int CW = 0, SSB = 1, AM = 3;

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); !done();) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct Station {
    explicit Station(int model, const std::string& device, std::uint8_t civ = 0x5A) {
        RadioSlotSetup s;
        s.settings.model = static_cast<std::uint8_t>(model);
        s.settings.catPort = 3;
        s.settings.civAddress = civ;
        s.device = device;
        radio.setSlot(1, s);
    }
    // Polls slot 1 until a reading comes that satisfies the test, keeping every event seen.
    std::optional<TrxReading> pollUntil(const std::function<bool(const TrxReading&)>& ok, int polls = 12) {
        for (int i = 0; i < polls; ++i) {
            radio.TrxCommand(TrxCommandKind::Status, 1, SSB, false, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            for (RadioEvent& e : radio.take()) {
                events.push_back(e);
                if (e.kind == RadioEvent::Reading && ok(e.reading)) return e.reading;
            }
        }
        return std::nullopt;
    }
    RadioModule radio{RadioServices{}};
    std::vector<RadioEvent> events;
};

struct FamilyCase {
    const char* name;
    int model;
};

TEST(RadioOverPty, PollSetAndFollowTheDialInEveryFamily) {
    const FamilyCase cases[] = {
        {"Yaesu classic FT-1000MP", 1}, {"Yaesu classic FT-990", 3},   {"Yaesu classic FT-840", 14},
        {"Yaesu classic FT-920", 8},    {"Yaesu classic FT-100", 15},  {"Yaesu FT-817", 5},
        {"Yaesu FT-847", 9},            {"Kenwood + K2", 4},           {"FT-2000", 17},
        {"JST-245", 10},                {"JST-135", 19},               {"Argonaut", 11},
        {"Orion", 13},                  {"ICOM addressed", 18},        {"FT-767 passive", 16},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RadioSimulator sim(c.model, 0x5A, 7'025'000, CW);
        Station st(c.model, sim.device());
        TrxOpenResult opened = st.radio.OpenTrx(1);
        ASSERT_FALSE(opened.warning) << opened.message;
        EXPECT_EQ(opened.message, "TRX 1: CAT Port COM 3 opened. ");
        // Families that ask frequency and mode apart may show the frequency first.
        ASSERT_TRUE(st.pollUntil([](const TrxReading& r) { return r.hz == 7'025'000 && r.mode == CW; }));
        if (c.model == 16) continue;  // the passive model only listens
        st.radio.TrxCommand(TrxCommandKind::Set, 1, AM, false, 14'250'000);
        ASSERT_TRUE(WaitFor([&] { return sim.frequency() == 14'250'000 && sim.mode() == AM; }))
            << sim.frequency() << " " << sim.mode();
        // Polls confirm the set before the operator turns the dial: a reading that disagrees
        // with a set still pending would send the set again.
        st.pollUntil([](const TrxReading&) { return false; }, 3);
        sim.turnTo(14'251'000, CW);
        ASSERT_TRUE(st.pollUntil([](const TrxReading& r) { return r.hz == 14'251'000 && r.mode == CW; }));
        st.radio.CloseTrx(1);
    }
}

TEST(RadioOverPty, IcomWithTransceiveReportsOnItsOwn) {
    RadioSimulator sim(7, 0x5A, 14'025'000, CW);
    Station st(7, sim.device());
    ASSERT_FALSE(st.radio.OpenTrx(1).warning);
    st.radio.TrxReadFrequency(1);
    ASSERT_TRUE(WaitFor([&] {
        for (auto& e : st.radio.take())
            if (e.kind == RadioEvent::Reading && e.reading.hz == 14'025'000) return true;
        return false;
    }));
    sim.turnTo(21'025'000, CW);
    ASSERT_TRUE(WaitFor([&] {
        for (auto& e : st.radio.take())
            if (e.kind == RadioEvent::Reading && e.reading.hz == 21'025'000) return true;
        return false;
    }));
    EXPECT_EQ(st.radio.TrxFrequency(1), 21'025'000);
}

TEST(RadioOverPty, SplitAndGarbledRepliesFromTheTable) {
    RadioSimulator sim(4, 0x5A, 7'025'000, CW);
    const std::string good = "IF00014025000     +0000" "000000" "3" "0000000;";
    ASSERT_EQ(good.size(), 38u);
    // First poll: a reply in two pieces; second: garbage where the mode digit belongs.
    sim.addRow({"IF;", {good.substr(0, 17), good.substr(17)}});
    Station st(4, sim.device());
    ASSERT_FALSE(st.radio.OpenTrx(1).warning);
    auto r = st.pollUntil([](const TrxReading& x) { return x.hz == 14'025'000; });
    ASSERT_TRUE(r);
    std::string bad = good;
    bad[29] = 'x';
    sim.addRow({"IF;", {bad}});
    sim.turnTo(3'700'000, SSB);  // the table answers, not the state
    EXPECT_FALSE(st.pollUntil([](const TrxReading& x) { return x.hz != 14'025'000; }, 4));
}

TEST(RadioOverPty, ASilentRadioCostsTheCallerNothing) {
    RadioSimulator sim(1);
    sim.setSilent(true);
    Station st(1, sim.device());
    ASSERT_FALSE(st.radio.OpenTrx(1).warning);
    for (int i = 0; i < 500; ++i) {
        st.radio.poll();
        st.radio.TrxCommand(TrxCommandKind::Set, 1, CW, false, 14'000'000 + i * 10);
    }
    st.radio.CloseTrx(1);  // returns: no hand-over waits on the main thread
    EXPECT_FALSE(st.radio.running(1));
    EXPECT_EQ(st.radio.TrxFrequency(1), 0);
}

TEST(RadioOverPty, AnUnpluggedRadioIsReportedAndTakenBack) {
    TestFolder t;
    const std::string link = t.dir / "ttyUSB-radio";
    auto first = std::make_unique<RadioSimulator>(5, 0x5A, 7'025'000, CW);
    std::filesystem::create_symlink(first->device(), link);
    Station st(5, link);
    ASSERT_FALSE(st.radio.OpenTrx(1).warning);
    ASSERT_TRUE(st.pollUntil([](const TrxReading& r) { return r.hz == 7'025'000; }));
    first->unplug();
    ASSERT_TRUE(WaitFor([&] {
        for (auto& e : st.radio.take()) st.events.push_back(e);
        for (auto& e : st.events)
            if (e.kind == RadioEvent::Lost) return true;
        return false;
    }));
    bool lost = false;
    for (auto& e : st.events)
        if (e.kind == RadioEvent::Lost) {
            lost = true;
            EXPECT_EQ(e.text.rfind("Warning: TRX 1 CAT port " + link + " lost (", 0), 0u) << e.text;
        }
    EXPECT_TRUE(lost);
    // The adapter comes back (under the same name, as /dev/serial/by-id names do).
    RadioSimulator second(5, 0x5A, 3'550'000, CW);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(second.device(), link);
    ASSERT_TRUE(WaitFor([&] {
        for (auto& e : st.radio.take()) st.events.push_back(e);
        for (auto& e : st.events)
            if (e.kind == RadioEvent::Back) return true;
        return false;
    }));
    EXPECT_TRUE(st.pollUntil([](const TrxReading& r) { return r.hz == 3'550'000; }));
}

TEST(RadioOverPty, APortThatIsMissingOrTakenIsAWarning) {
    Station st(1, "/dev/ttyNoSuchPort");
    TrxOpenResult r = st.radio.OpenTrx(1);
    EXPECT_TRUE(r.warning);
    EXPECT_EQ(r.message, "Warning: No TRX 1 COM port found.");
    EXPECT_FALSE(st.radio.running(1));
    RadioSimulator sim(1);
    Station a(1, sim.device()), b(1, sim.device());
    EXPECT_FALSE(a.radio.OpenTrx(1).warning);
    EXPECT_TRUE(b.radio.OpenTrx(1).warning);
}

// "CAT/Key": a key/PTT interface on the CAT port (with "No Protocol, DTR/RTS High") keys
// through the CAT connection instead of opening the port a second time, which the CAT holds;
// closing the CAT lets go of the lines first, and then the key port opens on its own.
TEST(RadioOverPty, KeyLinesOnTheCatPortGoThroughItsConnection) {
    RadioSimulator sim(20, 0x5A, 7'025'000, CW);
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.settings.model = 20;
    s.settings.catPort = 3;
    s.settings.keyPttType = 0;  // "PTT + Key Line"
    s.settings.keyPttPort = 3;
    s.settings.keyActive = s.settings.pttActive = 1;
    s.settings.serial.flags = 0x1011;
    s.device = s.keyDevice = sim.device();
    radio.setSlot(1, s);
    const TrxOpenResult opened = radio.OpenTrx(1);
    ASSERT_FALSE(opened.warning) << opened.message;
    EXPECT_EQ(opened.message, "TRX 1: CAT/Key Port COM 3 opened. ");
    KeyingModule& keying = radio.keying();
    EXPECT_EQ(keying.setKeyingSlot(1), "");
    EXPECT_TRUE(keying.keysThroughCat());
    ASSERT_NE(radio.catKeyLines(1), nullptr);
    keying.KeyLine(true);
    keying.PttLine(true);
    keying.KeyLine(false);
    keying.PttLine(false);
    // The port is the CAT's alone: a second open is refused.
    SerialPort second;
    std::string error;
    EXPECT_FALSE(second.open(sim.device(), 9600, error));

    radio.CloseTrx(1);
    EXPECT_FALSE(keying.keysThroughCat());
    EXPECT_EQ(radio.catKeyLines(1), nullptr);
    keying.KeyLine(true);  // no line left to key: nothing happens
    keying.KeyLine(false);
    EXPECT_EQ(keying.setKeyingSlot(1), "");
    EXPECT_FALSE(keying.keysThroughCat());

    // Another line type, or another port, is no "CAT/Key".
    s.settings.keyPttType = 2;
    EXPECT_FALSE(SharesCatAndKeyPort(s.settings));
    s.settings.keyPttType = 1;
    s.settings.keyPttPort = 4;
    EXPECT_FALSE(SharesCatAndKeyPort(s.settings));
    keying.CloseAll();
}

}  // namespace
}  // namespace orvane
