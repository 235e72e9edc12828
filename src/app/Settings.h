// The settings model and its codec: the settings image "Orvane.ST2" and the operator section,
// field by field at the offsets of SettingsLayout. Ranges owned by subsystems not built yet
// are carried in `kept` so that a file from another station loses nothing through a save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/LastFrequency.h"
#include "app/SettingsLayout.h"

#include "base/WindowSlot.h"

namespace orvane {

using SettingsBytes = std::vector<std::uint8_t>;

// The encoded settings as written: the station's file and the active operator's section
// (empty for the chief, whose section is part of the station's file).
struct SavedSettingsImages {
    SettingsBytes stationImage;
    SettingsBytes operatorImage;
    bool operator==(const SavedSettingsImages&) const = default;
};

struct OwnCountryRecord {
    std::string prefix;  // at most 5
    std::uint8_t continent = 0;
    std::array<std::uint8_t, 6> cqZones{};
    std::array<std::uint8_t, 12> ituZones{};
    std::string name;     // at most 30
    char areaDigit = 0;   // "0".."9" once the own call was resolved
    double longitude = 0; // hundredths of a degree, east positive
    double latitude = 0;  // hundredths of a degree, north positive
    bool operator==(const OwnCountryRecord&) const = default;
};

inline constexpr int kQtcTextCount = 11;

struct OperatorSection {
    std::string ownCall, ownName, ownQth;  // at most 15, 12, 22
    OwnCountryRecord country;
    std::string ownLocator;  // at most 8
    std::uint8_t qsoOptions = 0;
    std::array<std::uint16_t, kBandCount> powerW{};
    std::uint8_t workedSearch = 3;  // bit 0 master list, bit 1 locator list, bit 2 manager list
    std::array<std::uint8_t, 9> keyer{};
    std::uint32_t windowFlags = 0;
    std::array<WindowSlot, kWindowSlotCount> windowSlots{};
    std::uint8_t callbookSwitch = 0, receiveWindowSwitch = 0, telnetWindowSwitch = 0;
    std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
    std::uint8_t workedRows = 10;
    std::uint8_t qsoBand = 4, qsoMode = 0;
    std::array<std::string, kQtcTextCount> qtcSend, qtcReceive;  // at most 31 each
    // The section as last read (or zeros): the ranges of other subsystems come from here.
    SettingsBytes kept = SettingsBytes(kOperatorSectionSize, 0);
    bool operator==(const OperatorSection&) const = default;
};

inline constexpr int kTelnetCount = 5;
inline constexpr std::size_t kPrinterNameMax = 50;
inline constexpr std::uint32_t kMapBandBits = (1u << kBandCount) - 1;
inline constexpr std::uint8_t kMapModeBits = 7;

struct Settings {
    std::uint8_t majorVersion = 6, minorVersion = 18;
    std::uint8_t helpLanguage = 1;
    std::uint16_t countryVersion = 0;
    std::array<std::uint8_t, 2> startupBytes{};
    std::string operatorName;  // as stored at 103; empty for the chief operator
    OperatorSection chief;
    std::uint8_t onlyCurrentOperator = 0;
    std::uint8_t activeTrx = 1;  // 1..5
    LastFrequency lastFrequency;
    std::array<std::string, kTelnetCount> telnetAddresses;  // at most 19 each
    std::array<std::uint16_t, kTelnetCount> telnetPorts{23, 23, 23, 23, 23};
    std::string qsoWindowText;  // at most 15
    std::string backupDirectory;
    std::string exportDirectory = "EXPORT/";
    std::string exportTemplate = "3BB   MMDD hhmm CCCCCCCCCCCC SSS sssssss RRR rrrrrrr";
    std::string importTemplate;  // up to 240, stored in two halves of 120
    std::string webAddress;
    std::string printerName;  // at most kPrinterNameMax; empty for the system's default
    // The worked-locator map's filters: band n is bit n (0..17), mode class k bit k (0..2);
    // both zero (a file from before they were kept): all bands, all modes.
    std::uint32_t mapBands = 0;
    std::uint8_t mapModes = 0;
    // The image as last read (or zeros): the ranges of other subsystems come from here.
    SettingsBytes kept = SettingsBytes(kSettingsImageSize, 0);
    bool operator==(const Settings&) const = default;
};

// Built-in values: what a first start and a rejected file work with.
OperatorSection DefaultOperatorSection();
Settings DefaultSettings();

// Exact images; every length byte read is clamped to its field.
SettingsBytes EncodeOperatorSection(const OperatorSection& section);
OperatorSection DecodeOperatorSection(const std::uint8_t* bytes);
SettingsBytes EncodeSettings(const Settings& settings);
Settings DecodeSettings(const std::uint8_t* bytes);

}  // namespace orvane
