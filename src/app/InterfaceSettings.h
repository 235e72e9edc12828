// The "Other Interfaces" settings besides the keyer and the cluster: the sound card, how RTTY
// is sent (AFSK or FSK), the band-data parallel port and the frequency shared by the work
// windows. They live in ranges of the settings that hold the transceiver, sound and station
// dialog settings, byte by byte:
//
// OPERATOR SECTION (the operator's transceiver and sound settings, 656..670)
//   OFFSET SIZE FIELD
//      656    1 "Use (only) card": 0 the system's default, 1..5 the n-th sound output
//      657    1 "Use for CW/SSB": 0 off, 1 on
//      658    1 "Gain" of the CW tone in percent 1..100; 0 (never set) is 75
//      659    1 "TX Mode": 0 FSK, 1 AFSK - LSB, 2 AFSK - USB (0 is what a file that never held
//               it meant: FSK)
//      660    1 "TX --> SSB" 0, "TX --> PKT" 1
//      661    2 AFSK offset in Hz, unsigned 16-bit, 0..3000
//      663    5 not used (kept as read)
//      668    2 "CW Pitch" in Hz, unsigned 16-bit, 100..1500; anything else is 800
//      670    1 "RTTY/PSK" (RadioStation)
// SETTINGS IMAGE (station settings of the station dialog)
//    92750    1 "Use LPT": 0 off, 1 band data on the band-data parallel port
//    92751    1 the band-data parallel port 1..4 (0: none chosen)
//    92791    1 "Same frequency in all work windows": 0 off, 1 on
//    95523    1 band data 0 for 6 m (band 9): 0 off, 1 on
//
// A value outside its range reads as its default; only fields that changed are written, so a
// file from another station keeps every byte the user did not touch.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "radio/CatCommands.h"

namespace orvane {

class Station;

inline constexpr int kSoundCardCount = 5;
inline constexpr int kCwPitchDefault = 800, kCwPitchMin = 100, kCwPitchMax = 1500;
inline constexpr int kGainDefault = 75;
inline constexpr int kAfskOffsetMax = 3000;
inline constexpr int kBandDataLptCount = 4;

namespace interfacemsg {
inline constexpr std::string_view kNoSoundCard = "No usable sound card found.";
inline constexpr std::string_view kClusterNeedsPort = "Enter COM port number or change type of DX cluster";
inline constexpr std::string_view kClusterPortError = "Unexpected COM port error.";
}  // namespace interfacemsg

struct InterfaceSettings {
    int soundCard = 0;
    bool soundForCwSsb = false;
    int gainPercent = kGainDefault;
    int cwPitchHz = kCwPitchDefault;
    AfskSettings afsk;
    bool useLpt = false;
    int bandDataLpt = 0;
    bool bandNineZero = false;
    bool sameFrequency = false;
    bool operator==(const InterfaceSettings&) const = default;
};

// section: an operator section (92613 bytes), image: the settings image (98065 bytes); shorter
// spans give the defaults of their fields and are not written.
InterfaceSettings DecodeInterfaceSettings(std::span<const std::uint8_t> section, std::span<const std::uint8_t> image);
void EncodeInterfaceSettings(const InterfaceSettings& s, std::span<std::uint8_t> section, std::span<std::uint8_t> image);

// The station's: the active operator's section and the settings image.
InterfaceSettings StoredInterfaceSettings(const Station& st);
// Puts the stored settings to work where they differ from what runs: RTTY's AFSK arithmetic
// in the radio module (running transceivers open again), the band-data port in the keying
// module. Called at the start, after an operator switch and by ApplyInterfaceSettings. The
// warning of a port that did not open, else empty.
std::string ConfigureInterfaces(Station& st);
// New settings from the "Own Station" window: stored (only what changed) and put to work.
std::string ApplyInterfaceSettings(Station& st, const InterfaceSettings& s);

// "No usable sound card found." when a card other than the default is chosen (or the card is to
// be used for CW/SSB) and the computer has no such output; else empty.
std::string SoundCardProblem(int card, bool forCwSsb, int outputCount);

}  // namespace orvane
