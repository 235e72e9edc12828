// The "Other Interfaces" settings kept in the settings: the bytes at their offsets, the reading
// of values out of range, that only changed fields are written, the sound card rule, and the
// settings put to work (RTTY by AFSK in the radio, the DX cluster stopped or restarted).
#include "app/InterfaceSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RadioSimulator.h"
#include "TestStation.h"
#include "app/ClusterStation.h"
#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "cluster/ClusterSettingsCodec.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {
namespace {

struct Images {
    std::vector<std::uint8_t> section = std::vector<std::uint8_t>(kOperatorSectionSize, 0);
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kSettingsImageSize, 0);
};

TEST(InterfaceSettings, ZerosAreTheDefaultsOfAFirstStart) {
    Images z;
    const InterfaceSettings s = DecodeInterfaceSettings(z.section, z.image);
    EXPECT_EQ(s, InterfaceSettings{});
    EXPECT_EQ(s.cwPitchHz, 800);
    EXPECT_EQ(s.gainPercent, 75);
    // What the radio did before the setting was kept: FSK.
    EXPECT_EQ(s.afsk.txMode, AfskSettings::Fsk);
}

TEST(InterfaceSettings, EveryFieldAtItsOffsetAndNothingElseWritten) {
    Images z;
    InterfaceSettings s;
    s.soundCard = 3;
    s.soundForCwSsb = true;
    s.gainPercent = 40;
    s.cwPitchHz = 650;
    s.afsk = {AfskSettings::AfskUsb, true, 2125};
    s.useLpt = true;
    s.bandDataLpt = 2;
    s.bandNineZero = true;
    s.sameFrequency = true;
    EncodeInterfaceSettings(s, z.section, z.image);
    const std::pair<std::size_t, std::uint8_t> sectionBytes[] = {
        {656, 3}, {657, 1}, {658, 40}, {659, 2}, {660, 1}, {661, 0x4D}, {662, 0x08}, {668, 0x8A}, {669, 0x02}};
    const std::pair<std::size_t, std::uint8_t> imageBytes[] = {{92750, 1}, {92751, 2}, {92791, 1}, {95523, 1}};
    std::vector<std::uint8_t> section(kOperatorSectionSize, 0), image(kSettingsImageSize, 0);
    for (auto [at, v] : sectionBytes) section[at] = v;
    for (auto [at, v] : imageBytes) image[at] = v;
    EXPECT_EQ(z.section, section);
    EXPECT_EQ(z.image, image);
    EXPECT_EQ(DecodeInterfaceSettings(z.section, z.image), s);
    // LSB and FSK have their own bytes.
    s.afsk.txMode = AfskSettings::AfskLsb;
    EncodeInterfaceSettings(s, z.section, z.image);
    EXPECT_EQ(z.section[659], 1);
    s.afsk.txMode = AfskSettings::Fsk;
    EncodeInterfaceSettings(s, z.section, z.image);
    EXPECT_EQ(z.section[659], 0);
}

TEST(InterfaceSettings, ValuesOutOfRangeReadAsDefaultsAndStayUntilChanged) {
    Images z;
    // A file of another station: every field out of range, the unused bytes set.
    const std::pair<std::size_t, std::uint8_t> section[] = {{656, 9}, {657, 7}, {658, 101}, {659, 5}, {660, 3},
                                                           {661, 0xB9}, {662, 0x0B}, {663, 0xEE}, {668, 0x32}, {669, 0}};
    for (auto [at, v] : section) z.section[at] = v;
    z.image[92750] = 2;
    z.image[92751] = 5;
    z.image[92791] = 9;
    z.image[95523] = 4;
    const Images before = z;
    const InterfaceSettings s = DecodeInterfaceSettings(z.section, z.image);
    EXPECT_EQ(s, InterfaceSettings{});  // card 9, pitch 50 Hz, gain 101 %, offset 3001 Hz, LPT 5 ...
    // Stored again unchanged: not a byte moves.
    EncodeInterfaceSettings(s, z.section, z.image);
    EXPECT_EQ(z.section, before.section);
    EXPECT_EQ(z.image, before.image);
    // One field changed: only its bytes.
    InterfaceSettings pitch = s;
    pitch.cwPitchHz = 1500;
    EncodeInterfaceSettings(pitch, z.section, z.image);
    EXPECT_EQ(z.section[668], 0xDC);
    EXPECT_EQ(z.section[669], 0x05);
    z.section[668] = before.section[668];
    z.section[669] = before.section[669];
    EXPECT_EQ(z.section, before.section);
    // Short images give the defaults and are left alone.
    std::vector<std::uint8_t> shortSection(10, 0xFF), shortImage(10, 0xFF);
    EXPECT_EQ(DecodeInterfaceSettings(shortSection, shortImage), InterfaceSettings{});
    EncodeInterfaceSettings(pitch, shortSection, shortImage);
    EXPECT_EQ(shortSection, std::vector<std::uint8_t>(10, 0xFF));
}

TEST(InterfaceSettings, NoUsableSoundCard) {
    struct Case {
        int card;
        bool forCwSsb;
        int outputs;
        bool problem;
    };
    const Case cases[] = {
        {0, false, 0, false},  // the system's default asks for nothing
        {0, true, 0, true},    {1, false, 0, true}, {1, false, 1, false},
        {3, false, 2, true},   {2, true, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundCardProblem(c.card, c.forCwSsb, c.outputs),
                  c.problem ? std::string("No usable sound card found.") : std::string())
            << c.card << " " << c.forCwSsb << " " << c.outputs;
}

// The TX mode reaches the radio: RTTY on an AFSK-USB slot is set as USB, the dial below the
// mark frequency by the offset, and the setting is read again at the next start.
TEST(InterfaceSettings, TheTxModeIsWhatTheRadioSends) {
    TestStation t;
    RadioSimulator kenwood(4, 0x5A, 14'025'000, 0);
    TrxSlotSettings k;
    k.model = 4;
    k.catPort = 3;
    const TrxSlotRecord r = EncodeTrxSlot(k);
    std::copy(r.begin(), r.end(), t.station.settings.kept.begin() + Img("trxSlots"));
    const std::string ports = "COM3=" + kenwood.device() + "\r\n";
    WriteAll(t.dir / "PORTS.TXT", std::vector<std::uint8_t>(ports.begin(), ports.end()));
    ConfigureRadio(t.station);
    OpenTransceivers(t.station);
    ASSERT_TRUE(t.station.radio().running(1));

    InterfaceSettings s = StoredInterfaceSettings(t.station);
    s.afsk = {AfskSettings::AfskUsb, false, 2125};
    EXPECT_EQ(ApplyInterfaceSettings(t.station, s), "");
    EXPECT_TRUE(t.station.settingsChanged);
    EXPECT_EQ(t.station.radio().afsk(), s.afsk);
    ASSERT_TRUE(t.station.radio().running(1));  // opened again with the new arithmetic
    t.station.radio().TrxCommand(TrxCommandKind::Set, 1, 2, true, 14'082'125);
    for (int i = 0; i < 100 && kenwood.frequency() != 14'080'000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(kenwood.frequency(), 14'080'000);
    // The Kenwood mode digit "2": USB.
    std::string sent;
    for (const std::string& c : kenwood.commands()) sent += c + "|";
    EXPECT_NE(sent.find("MD2"), std::string::npos) << sent;

    // Read back as a new start reads it.
    t.station.radio().CloseAll();
    t.station.radio().setAfsk({}, false);
    ConfigureRadio(t.station);
    EXPECT_EQ(t.station.radio().afsk(), s.afsk);
}

TEST(InterfaceSettings, ABandDataPortThatDoesNotOpenIsSaid) {
    TestStation t;
    InterfaceSettings s;
    s.useLpt = true;
    s.bandDataLpt = 4;
    // No parallel port driver here (or no /dev/parport3).
    EXPECT_EQ(ApplyInterfaceSettings(t.station, s), "Warning: LPT port driver not installed.");
    EXPECT_EQ(t.station.radio().keying().bandDataPort(), 4);
    EXPECT_EQ(t.station.settings.kept[92750], 1);
    EXPECT_EQ(t.station.settings.kept[92751], 4);
    s.useLpt = false;
    EXPECT_EQ(ApplyInterfaceSettings(t.station, s), "");
    EXPECT_EQ(t.station.radio().keying().bandDataPort(), 0);
    EXPECT_EQ(t.station.settings.kept[92751], 4);  // the port stays chosen
}

TEST(ClusterSettings, ATncWithoutPortStopsTheClusterAndAChangeRestartsIt) {
    TestStation t;
    // A text file path: the reader runs.
    ClusterSettings s = StoredClusterSettings(t.station);
    s.type = ClusterType::TextFile;
    s.fileName = "SPOTS.TXT";
    WriteAll(t.dir / "SPOTS.TXT", std::vector<std::uint8_t>{});
    EXPECT_EQ(ApplyClusterSettings(t.station, s), "");
    EXPECT_EQ(t.station.settings.kept[93832], 2);
    EXPECT_TRUE(t.station.settingsChanged);

    s.type = ClusterType::Tnc;
    s.comPort = 0;
    EXPECT_EQ(ApplyClusterSettings(t.station, s), "Enter COM port number or change type of DX cluster");
    EXPECT_FALSE(t.station.cluster().SendTncLine("x"));

    // A TNC on a port that is not there: the start fails.
    s.comPort = 9;
    s.serial.baud = 1200;
    s.serial.stopBits = 2;
    const std::string ports = "COM9=/dev/ttyNoSuchTnc\r\n";
    WriteAll(t.dir / "PORTS.TXT", std::vector<std::uint8_t>(ports.begin(), ports.end()));
    EXPECT_EQ(ApplyClusterSettings(t.station, s), "Unexpected COM port error.");
    EXPECT_EQ(t.station.cluster().settings().tncDevice, "/dev/ttyNoSuchTnc");
    // The port and its serial parameters at 93819 and 93820 (11 bytes), read back.
    EXPECT_EQ(t.station.settings.kept[93819], 9);
    const std::uint8_t serial[11] = {0xB0, 0x04, 0, 0, 0x11, 0x10, 0, 0, 8, 0, 2};
    EXPECT_TRUE(std::equal(std::begin(serial), std::end(serial), t.station.settings.kept.begin() + 93820));
    const ClusterSettings back = DecodeClusterSettings(t.station.settings.kept);
    EXPECT_EQ(back.comPort, 9);
    EXPECT_EQ(back.serial, s.serial);
    // Nothing changed: no restart, no message.
    EXPECT_EQ(ApplyClusterSettings(t.station, s), "");
}

}  // namespace
}  // namespace orvane
