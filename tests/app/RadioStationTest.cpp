// The transceivers of a station: slots from the settings image and PORTS.TXT opened with their
// start-up messages, and the QSO entry following a simulated radio and tuning it.
#include "app/RadioStation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RadioSimulator.h"
#include "TestStation.h"
#include "app/SettingsLayout.h"
#include "app/StationServices.h"
#include "qso/QsoEntryController.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {
namespace {

// Encodes one transceiver slot and copies its record into the kept bytes of the settings image.
// Slots count from 1, so slot 1 starts at the "trxSlots" offset and slot n starts (n - 1) record
// sizes past it.
void PutSlot(Station& st, int slot, const TrxSlotSettings& s) {
    const TrxSlotRecord r = EncodeTrxSlot(s);
    std::copy(r.begin(), r.end(), st.settings.kept.begin() + Img("trxSlots") + (slot - 1) * kTrxSlotRecordSize);
}

TEST(RadioStation, TheQsoEntryFollowsTheRadioAndTunesIt) {
    TestStation t;
    RadioSimulator kenwood(4, 0x5A, 14'025'000, 0);
    TrxSlotSettings k;
    k.model = 4;
    k.catPort = 3;
    PutSlot(t.station, 1, k);
    TrxSlotSettings gone;
    gone.model = 1;
    gone.catPort = 7;
    // Slot 2 uses COM 7, which PORTS.TXT maps to a device that does not exist, so opening it ends
    // in the "No TRX 2 COM port found" warning.
    PutSlot(t.station, 2, gone);
    WriteAll(t.dir / "PORTS.TXT", [&] {
        // Lines are separated by CR LF. The third line, TRX4=HAMLIB without a model, is malformed,
        // so its PORTS.TXT warning comes first among the start-up lines.
        std::string text = "COM3=" + kenwood.device() + "\r\nCOM7=/dev/ttyNoSuchPort\r\nTRX4=HAMLIB\r\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    t.station.settings.activeTrx = 1;
    ConfigureRadio(t.station);
    OpenTransceivers(t.station);
    std::vector<std::string> lines;
    // Each start-up line is flattened to "level text", so the whole sequence and its order are
    // compared at once; the opened port has level 0 and the warnings have level 1.
    for (const StartupLine& l : t.startup.lines()) lines.push_back(std::to_string(l.level) + " " + l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1 Warning: PORTS.TXT line 3: TRXn=HAMLIB MODEL [DEVICE or HOST:PORT]",
                         "0 TRX 1: CAT Port COM 3 opened. ",
                         "1 Warning: No TRX 2 COM port found.",
                     }));

    StationRadioLink link(t.station);
    QsoEntryController entry(QsoEntryServicesOf(t.station), QsoLinks{&link});
    entry.OpenQsoWindow();
    ASSERT_TRUE(link.available());
    // The radio is read as the housekeeping polls; its reading reaches the entry.
    kenwood.turnTo(7'012'000, 1);
    bool followed = false;
    // The radio is read as the housekeeping polls, so the loop polls and waits up to 40 times 50
    // ms, about two seconds, before giving up. Only readings of slot 1 are handed to the entry.
    for (int i = 0; i < 40 && !followed; ++i) {
        t.station.radio().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const RadioEvent& e : t.station.radio().take())
            if (e.kind == RadioEvent::Reading && e.reading.slot == 1) entry.takeTransceiverReading(e.reading.hz, e.reading.mode);
        followed = entry.record().frequencyHz == 7'012'000;
    }
    ASSERT_TRUE(followed);
    EXPECT_EQ(entry.record().band, 2);
    EXPECT_EQ(entry.record().mode, 1);
    // A typed frequency reaches the radio.
    entry.setFrequencyText("7025,5");
    // "7025,5" has a decimal comma and is taken as 7025.5 kHz, so the radio must end at 7 025 500
    // Hz. The loop waits up to 100 times 20 ms for the command to reach the simulator.
    for (int i = 0; i < 100 && kenwood.frequency() != 7'025'500; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(kenwood.frequency(), 7'025'500);
    // Closes every opened transceiver port before the station and the simulator go away.
    t.station.radio().CloseAll();
}

}  // namespace
}  // namespace orvane
