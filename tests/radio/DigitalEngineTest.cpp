// The RTTY/PSK engine over a fake fldigi (its XML-RPC methods on a local port): what it is told
// in which order, what it received, its going away; and the module above it that the Send and
// receive windows use, over a recording engine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeXmlRpcServer.h"
#include "RecordingDigitalEngine.h"
#include "base/Modes.h"
#include "radio/DigitalModule.h"
#include "radio/FldigiEngine.h"
#include "radio/XmlRpc.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// Takes the engine's events until one of the kind comes (or 5 s pass).
std::vector<DigitalEvent> WaitFor(DigitalEngine& e, DigitalEvent::Kind kind) {
    std::vector<DigitalEvent> all;
    for (int i = 0; i < 500; ++i) {
        for (DigitalEvent& ev : e.take()) all.push_back(std::move(ev));
        for (const DigitalEvent& ev : all)
            if (ev.kind == kind) return all;
        std::this_thread::sleep_for(10ms);
    }
    return all;
}

std::vector<std::string> CallsBesidesPolls(const FakeXmlRpcServer& s) {
    std::vector<std::string> out;
    for (const std::string& m : s.methods())
        if (m != "rx.get_data") out.push_back(m);
    return out;
}

struct FakeFldigi {
    std::atomic<int> polls{0};
    FakeXmlRpcServer server{[this](const std::string& method, const std::string&) -> std::string {
        if (method == "fldigi.version") return FakeXmlRpcServer::Reply("<string>4.1.26</string>");
        if (method == "rx.get_data") {
            // The backlog taken at start, then a CQ, then nothing.
            const int n = polls++;
            if (n == 0) return FakeXmlRpcServer::Reply("<base64>" + Base64Encode("old text") + "</base64>");
            if (n == 1) return FakeXmlRpcServer::Reply("<base64>" + Base64Encode("CQ DE \xc3\x84" "A1B\n") + "</base64>");
            return FakeXmlRpcServer::Reply("<base64></base64>");
        }
        if (method == "modem.set_by_name") return FakeXmlRpcServer::Reply("<string>BPSK31</string>");
        if (method == "no.mode") return FakeXmlRpcServer::FaultReply(-1, "bad");
        return FakeXmlRpcServer::Reply("<nil/>");
    }};
    FldigiSettings settings() {
        FldigiSettings s;
        s.port = server.port();
        s.startProgram = false;
        s.pollMs = 10;
        s.callTimeoutMs = 500;
        return s;
    }
};

TEST(FldigiEngine, SendsInOrderReceivesAndNoticesItGoing) {
    FakeFldigi fake;
    FldigiEngine engine(fake.settings());
    engine.start();
    auto events = WaitFor(engine, DigitalEvent::Kind::Received);
    ASSERT_TRUE(engine.ready());
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, DigitalEvent::Kind::Ready);
    EXPECT_EQ(events[0].text, "fldigi 4.1.26");
    // The backlog from before the start is not shown; UTF-8 comes back as Windows-1252.
    EXPECT_EQ(events[1].kind, DigitalEvent::Kind::Received);
    EXPECT_EQ(events[1].text, "CQ DE \xc4" "A1B\n");

    engine.setMode("RTTY");
    engine.setCarrier(1500);
    engine.setSquelch(true);
    engine.setAfc(false);
    engine.transmit(true);
    engine.send("CQ DE DL1ABC\x01\r\n");
    engine.transmit(false);
    engine.abort();
    for (int i = 0; i < 500 && CallsBesidesPolls(fake.server).size() < 11; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(CallsBesidesPolls(fake.server),
              (std::vector<std::string>{"fldigi.version", "modem.set_by_name", "modem.set_carrier", "main.set_squelch",
                                        "main.set_afc", "main.tx", "text.add_tx", "text.add_tx", "main.abort",
                                        "text.clear_tx", "main.rx"}));
    // The text without the control character, and "^r": back to receive after it.
    std::vector<std::string> adds;
    for (const std::string& r : fake.server.requests())
        if (r.find("text.add_tx") != std::string::npos) adds.push_back(r.substr(r.find("<string>")));
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_TRUE(adds[0].starts_with("<string>CQ DE DL1ABC&#13;\n</string>")) << adds[0];
    EXPECT_TRUE(adds[1].starts_with("<string>^r</string>")) << adds[1];

    // fldigi ends: the next poll notices, says so once, and nothing more goes out.
    fake.server.shutDown();
    events = WaitFor(engine, DigitalEvent::Kind::Gone);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().text, digitalmsg::kGone);
    EXPECT_FALSE(engine.ready());
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(engine.take().empty());
}

TEST(FldigiEngine, MissingProgramOrServerIsReportedOnce) {
    FldigiSettings s;
    {
        FakeXmlRpcServer closed([](const std::string&, const std::string&) { return std::string(); });
        s.port = closed.port();
    }  // nobody listens there now
    s.callTimeoutMs = 300;
    s.startProgram = true;
    s.program = "orvane-no-such-engine";
    FldigiEngine missing(s);
    missing.start();
    auto events = WaitFor(missing, DigitalEvent::Kind::Message);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, digitalmsg::kFldigiNotFound);
    missing.start();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(missing.take().empty());

    s.startProgram = false;
    FldigiEngine notRunning(s);
    notRunning.start();
    events = WaitFor(notRunning, DigitalEvent::Kind::Message);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, std::string(digitalmsg::kNoAnswer) + std::to_string(s.port) + ".");
    EXPECT_FALSE(notRunning.ready());
}

TEST(DigitalModule, MessageGoesOutWithMacrosAndLineEnds) {
    std::vector<std::string> log;
    RecordingDigitalEngine* engine = nullptr;
    DigitalModule digital([&](DigitalEngineChoice c) -> std::unique_ptr<DigitalEngine> {
        if (c == DigitalEngineChoice::None) return std::make_unique<NoDigitalEngine>();
        auto e = std::make_unique<RecordingDigitalEngine>(log, true);
        engine = e.get();
        return e;
    });
    MacroTable macros;
    macros.entries.push_back({"Pcall", [] { return std::string("dl1abc"); }, false, true});
    macros.entries.push_back({"Srst", [] { return std::string("599"); }, true, true});
    // "No" can send nothing and says so once.
    EXPECT_FALSE(digital.sendText("x", &macros));
    digital.StartDigital();
    digital.StartDigital();
    DigitalTick t = digital.tick();
    EXPECT_EQ(t.messages, std::vector<std::string>{std::string(digitalmsg::kNoEngine)});

    digital.setChoice(DigitalEngineChoice::Fldigi);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // the mode was on: the new engine starts
    log.clear();
    // The "#" of a message is a line end in digital mode (placed as " \r\n"); 9 is never cut.
    // The modem follows the entry's mode, told once.
    digital.setModem(EngineModemOf(ModeIndex(Mode::Rtty)));
    digital.setModem(EngineModemOf(ModeIndex(Mode::Rtty)));
    digital.setModem(EngineModemOf(ModeIndex(Mode::Cw)));
    ASSERT_TRUE(digital.sendText("Pcall ur Srst \r\n73", &macros));
    digital.setModem(EngineModemOf(ModeIndex(Mode::Psk)));
    EXPECT_EQ(log, (std::vector<std::string>{"mode RTTY", "tx", "send DL1ABC UR 599 \r\n73", "rx after text", "mode BPSK31"}));
    log.clear();
    digital.DigitalAbort();
    digital.StopDigital();
    digital.setChoice(DigitalEngineChoice::None);
    EXPECT_EQ(log, (std::vector<std::string>{"abort", "stop", "close"}));
}

TEST(DigitalModule, ReceivedTextFeedsTheWindowAndAutoDetect) {
    std::vector<std::string> log;
    RecordingDigitalEngine* engine = nullptr;
    DigitalModule digital([&](DigitalEngineChoice) -> std::unique_ptr<DigitalEngine> {
        auto e = std::make_unique<RecordingDigitalEngine>(log, true);
        engine = e.get();
        return e;
    });
    digital.received().autoDetect = true;
    digital.received().detector().setOwnCall("DK9XY");
    // Nothing is taken into the window while the digital mode is off.
    engine->events.push_back({DigitalEvent::Kind::Received, "stale "});
    EXPECT_FALSE(digital.tick().textChanged);
    digital.StartDigital();
    engine->events.push_back({DigitalEvent::Kind::Received, "CQ CQ DE dl1a"});
    engine->events.push_back({DigitalEvent::Kind::Received, "bc DL1ABC K\r\n"});
    engine->events.push_back({DigitalEvent::Kind::Gone, std::string(digitalmsg::kGone)});
    const DigitalTick t = digital.tick();
    EXPECT_TRUE(t.textChanged);
    EXPECT_EQ(t.offeredCalls, std::vector<std::string>{"DL1ABC"});
    EXPECT_EQ(t.messages, std::vector<std::string>{std::string(digitalmsg::kGone)});
    ASSERT_EQ(digital.received().lines().size(), 2u);
    EXPECT_EQ(digital.received().lines()[0], "CQ CQ DE dl1abc DL1ABC K");
}

}  // namespace
}  // namespace orvane
