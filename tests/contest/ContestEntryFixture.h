// A contest window without widgets on a fresh contest file: the log store, the contest module
// listening to it, the country tables delivered with the program, and recording fakes for the
// transceiver, keyer, bandmap and network.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FakeMessages.h"
#include "TestLog.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestStem.h"
#include "country/CountryFileParser.h"

namespace orvane {

// Builds a ContestEntryController on a newly opened contest whose log store notifies the
// ContestModule, so logged QSOs reach the session. Radio, keyer and network are recording fakes
// whose members tests set and read. Work types a QSO and presses Log. DeliveredCountryTables
// parses the shipped country file once, through a static, on first call; if reading or parsing
// fails the tables are empty.
inline const CountryTables& DeliveredCountryTables() {
    static const CountryTables tables = [] {
        std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        FakeMessages m;
        StartupLines s;
        NullProgress p;
        std::optional<CountryTables> t = ParseCountryText(text, "COUNTRY.TXT", {m, s, p});
        return t ? std::move(*t) : CountryTables();
    }();
    return tables;
}

struct FakeNetwork : ContestNetworkLink {
    // Each reserve and release call is stored as (index, number) in call order.
    std::vector<std::pair<int, int>> reserved, released;
    std::vector<std::string> announced;
    void reserve(int index, int number) override { reserved.emplace_back(index, number); }
    void release(int index, int number) override { released.emplace_back(index, number); }
    void announce(const QsoRecord& r) override { announced.push_back(r.callSign.str()); }
};

struct FakeRadio : ContestRadioLink {
    std::vector<std::pair<std::int64_t, int>> tuned;
    // slot starts at 1, and tests set slot and two directly.
    int slot = 1;
    bool two = false;
    void tune(std::int64_t hz, int mode) override { tuned.emplace_back(hz, mode); }
    int activeSlot() const override { return slot; }
    void setActiveSlot(int s) override { slot = s; }
    bool twoTransceivers() const override { return two; }
};

struct FakeKeyer : ContestKeyerLink {
    bool keying = false;
    std::vector<int> sent;
    std::vector<int> modes;  // each change of the mode class
    int alternates = 0;      // Ctrl+Shift messages
    void modeChanged(int mode) override { modes.push_back(mode); }
    void preferAlternateVoice() override { ++alternates; }
    bool sending() const override { return keying; }
    void stop() override { keying = false; }
    void send(int key) override { sent.push_back(key); }
    // Only key 2 counts as a message that sends the serial.
    bool sendsSerial(int key) const override { return key == 2; }
};

struct ContestEntryFixture {
    TestLog t;
    // Declared after t and built from its files, messages, logs and station number, so t must come
    // first.
    ContestModule contests{{t.files, t.messages, t.logs(), t.stationNumber}};
    OpenContest* open = nullptr;
    FakeNetwork network;
    FakeRadio radio;
    FakeKeyer keyer;
    std::unique_ptr<ContestEntryController> c;

    explicit ContestEntryFixture(std::string_view contest, int mode = kContestModeCw, int band = kAllContestBands,
                                 int numbering = kNumberingPrivate, std::string ownCall = "DL1AAA",
                                 std::string ownLocator = "") {
        // The module observes the log store from here until the destructor removes it.
        t.logs().addObserver(contests);
        const ContestDescriptor& d = ContestByName(contest);
        open = contests.Open({&d, mode, band, numbering, true, ComposeStem(std::string(d.fileCode), 2026, mode, band, numbering)});
        // If Open fails, c stays null, which tests catch with ASSERT_TRUE(f.c).
        if (!open) return;
        ContestEntryServices s{t.messages, t.clock, t.logs(), DeliveredCountryTables(), std::move(ownCall), "OP1"};
        // Every powerW entry is 100.
        s.powerW.fill(100);
        s.ownLocator = std::move(ownLocator);
        c = std::make_unique<ContestEntryController>(std::move(s), *open,
                                                     ContestLinks{&radio, &keyer, nullptr, nullptr, &network});
    }
    ~ContestEntryFixture() {
        // c is reset first, while the module still observes the log and open is still valid.
        c.reset();
        t.logs().removeObserver(contests);
    }
    // Types a QSO and presses Log as often as the second-press rule asks.
    LogOutcome Work(std::string_view call, std::string_view rcvd, int presses = 2) {
        c->setCall(call);
        c->setRcvd(rcvd);
        ContestField focus;
        LogOutcome out = LogOutcome::Blocked;
        // Stops at the first outcome other than Blocked, so Declined or WriteFailed returns at
        // once; the default of two presses covers the second-press rule.
        for (int i = 0; i < presses && out == LogOutcome::Blocked; ++i) out = c->Log(focus);
        return out;
    }
};

}  // namespace orvane
