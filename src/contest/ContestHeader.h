// The organiser data of a contest entry ("Contest header values"): category, operators, name,
// address, soapbox and the rest, with the values each field offers, and the part of them that
// the settings keep in the contest area of the operator section.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "contest/ContestCatalogue.h"

namespace orvane {

inline constexpr std::string_view kHeaderWindowTitle = "Contest header values ";

// The offered values of the choice fields, as the window lists them.
inline constexpr std::array<std::string_view, 12> kOperatorCategories{
    "SINGLE-OP",     "SINGLE-OP-ASSISTED", "MULTI-ONE",          "MULTI-TWO", "MULTI-MULTI",   "SWL",
    "CHECKLOG",      "SCHOOL-CLUB",        "SINGLE-OP-PORTABLE", "ROVER",     "MULTI-LIMITED", "MULTI-UNLIMITED"};
inline constexpr std::array<std::string_view, 8> kBandCategories{"160M", "80M", "40M", "20M",
                                                                 "15M",  "10M", "ALL", "LIMITED"};
inline constexpr std::array<std::string_view, 3> kPowerCategories{"HIGH", "LOW", "QRP"};
inline constexpr std::array<std::string_view, 4> kModeCategories{"CW", "SSB", "RTTY", "MIXED"};
inline constexpr std::array<std::string_view, 2> kAssistedCategories{"ASSISTED", "NON-ASSISTED"};
inline constexpr std::array<std::string_view, 2> kDxpeditionCategories{"DXPEDITION", "NON-DXPEDITION"};
inline constexpr std::array<std::string_view, 2> kTimeCategories{"12-HOURS", "24-HOURS"};

struct OffTime {
    int year = 0, month = 0, day = 0;  // 0: not given
    int begin = 0, end = 0;            // hhmm
};

// The station of a VHF entry as the REG1TEST header names it.
struct EdiStationValues {
    std::array<std::string, 2> stationAddress;  // where the station stood
    std::string postalCode, city;
    std::string transmitter, receiver, antenna, power;
    std::string antennaHeight, heightAboveSea;  // metres above ground and above sea level
};

struct ContestHeaderValues {
    std::string contest, section, call, operators, club;
    std::string categoryOperator = "SINGLE-OP", categoryBand = "ALL", categoryPower = "HIGH", categoryMode;
    std::string overlay, assisted, dxpedition, time, specific;
    std::string name, email;
    std::array<std::string, 3> address;
    std::array<std::string, 4> soapbox;
    std::array<OffTime, 3> offTimes{};
    bool kHz = false;  // "Log": frequencies in kHz instead of the band
    EdiStationValues edi;
};

// The contest area of the operator section: 30464 bytes.
inline constexpr std::size_t kContestAreaSize = 30464;
namespace contestarea {
inline constexpr std::size_t kTxId = 13, kAutoChange = 14, kCategory = 15, kSoapbox = 46, kSoapboxLine = 71;
inline constexpr std::size_t kName = 330, kAddress = 383, kAddressLine = 53, kEmail = 542;
inline constexpr std::size_t kMessageSets = 896, kMessageSetsSize = 14784;
inline constexpr std::size_t kCategoryWidth = 20, kCategoryMax = 30, kSoapboxMax = 70, kTextMax = 52;
}  // namespace contestarea

// What the settings keep of the header values (and the two switches of the contest windows).
struct StoredContestHeader {
    std::uint8_t txId = 0;       // 0 or 1
    bool autoChangeTrx = false;  // "Auto Change TRX 1/2"
    std::string categoryOperator, categoryPower;
    std::array<std::string, 4> soapbox;
    std::string name, email;
    std::array<std::string, 3> address;
    bool operator==(const StoredContestHeader&) const = default;
};

// Reads the stored values; texts with a length beyond their field are cut to it, a TX ID
// other than 0 or 1 reads as 0.
StoredContestHeader ReadContestArea(std::span<const std::uint8_t> area);
// Writes the stored values into the area; the reserved ranges become zero and the message sets
// of the contest windows stay as they are. Longer texts are cut.
void WriteContestArea(std::span<std::uint8_t> area, const StoredContestHeader& stored);

// The header values the window proposes for a contest: the stored ones, the Cabrillo name (with
// the mode appended where the contest wants it), "DX" as the section where that applies, the
// own call, the band and mode of the export, "CHECKLOG" for a check log.
struct HeaderProposal {
    const ContestDescriptor* contest = nullptr;
    std::string stem;
    std::string ownCall;
    bool ownInNorthAmerica = false;
    int band = kAllContestBands;           // the export band
    int mode = kContestModeMixed;          // the contest mode of the file
    bool onlyCheckLog = false;
};
ContestHeaderValues ProposeHeaderValues(const HeaderProposal& proposal, const StoredContestHeader& stored);
void TakeStoredValues(const ContestHeaderValues& values, StoredContestHeader& stored);

// Which fields of the header window a contest uses.
struct HeaderFieldRules {
    bool modeEnabled = true;     // not when the mode is part of the contest's name
    bool overlayEnabled = true;
    bool iotaFields = false;     // "DXpedition" and "Time"
    std::string specificLabel;   // "IOTA Island Name", "DOK"; empty: the field is off
};
HeaderFieldRules HeaderFieldsOf(const ContestDescriptor& contest);

// Header values from text lines "TAG: value" with the Cabrillo tag names (CONTEST, CALLSIGN,
// LOCATION or ARRL-SECTION, CATEGORY-OPERATOR, -BAND, -POWER, -MODE, -OVERLAY, -ASSISTED,
// -DXPEDITION, -TIME, SPECIFIC or IOTA-ISLAND-NAME, OPERATORS, CLUB, NAME, EMAIL, up to 3
// ADDRESS, up to 4 SOAPBOX and 3 OFFTIME lines "yyyy-mm-dd hhmm hhmm", LOG: KHZ or BAND; for
// the REG1TEST entry up to 2 STATION-ADDRESS, POSTAL-CODE, CITY, TRANSMITTER, RECEIVER,
// ANTENNA, POWER, ANTENNA-HEIGHT, HEIGHT-ASL); a
// given tag replaces the proposed value. Empty lines and lines starting with "#" are passed
// over. False with "Line n: ..." for a line that does not read.
bool ReadHeaderValuesText(std::string_view text, ContestHeaderValues& values, std::string& error);

// "CQ-WW-CW": the contest's Cabrillo name, with the mode text of the export for contests that
// name the mode; a check log's code; the display name where no Cabrillo name exists.
std::string CabrilloContestName(const ContestDescriptor& contest, std::string_view stem, int mode);
// "CW", "SSB", "RTTY", "MIXED" for a contest mode.
std::string_view CategoryModeText(int contestMode);
// "160M" ... "10M", "6M", "2M", "432" ... "10G" for a contest band, "ALL" for all bands.
std::string_view CategoryBandText(int contestBand);

}  // namespace orvane
