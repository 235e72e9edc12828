// What the main window's "Country" panel shows for the call being entered: entity texts,
// the worked colour of the entity, locator and IOTA colours, the district or island name and
// the band x class matrix of the entity's worked counters. Built from scratch for every call,
// so nothing of the previous call survives.
#pragma once

#include <array>
#include <functional>
#include <vector>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Greeting.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryResult.h"

namespace orvane {

class FileSystem;
class IotaNames;

// Colours as RGB; kPanelColour stands for the panel's own background.
inline constexpr std::uint32_t kPanelColour = 0xFFFFFFFFu;
inline constexpr std::uint32_t kNeverWorked = 0xFF60FF;
inline constexpr std::uint32_t kWorkedHere = 0x00FFFF;      // aqua
inline constexpr std::uint32_t kConfirmedHere = 0x00FF00;   // lime
inline constexpr std::uint32_t kWorkedElsewhere = 0xFFC0FF;
inline constexpr std::uint32_t kLotwGreen = 0x00D800;
inline constexpr std::uint32_t kMatrixBackground = 0xE0E0E0;
inline constexpr std::uint32_t kCurrentCellFrame = 0xFF3030;

inline constexpr int kRangeBands = 9;
inline constexpr int kPanelClasses = 3;  // CW, FONE, REST

// Worked, card and LOTW counters of one entity by band (0..17) and class (0..2).
using EntityMatrix = std::array<std::array<StatCell, kPanelClasses>, kStatBands>;

// The counters of the first entity with the prefix (where the statistics add them).
EntityMatrix CollectEntityMatrix(const WorkedStatistics& statistics, std::string_view prefix);

struct CellFill {
    std::uint32_t colour = kMatrixBackground;
    bool lotwThird = false;  // right third in green: card and LOTW both
};
CellFill MatrixCellFill(const StatCell& cell);

// "14/15": the zones of the set, ascending.
std::string ZoneText(const CqZoneSet& zones);
std::string ZoneText(const ItuZoneSet& zones);
// "45°    850 km" (UTF-8 degree sign); empty when the distance is 0.
std::string DirectionText(int bearing, int distance);
std::string_view ContinentText(int continent);
// Classes above REST count as REST.
int PanelClass(int modeClass);
// true for the VHF range (bands 9..17); the range switches when the band lies outside it.
bool RangeForBand(bool vhf, int band);

// The name of the district from "<prefix>.LST" in the folder (found case-insensitively):
// the rest of the first line that begins with the district and a blank. Prefixes that are no
// plain file name (such as "3D2/C") have no list.
std::optional<std::string> DistrictName(FileSystem& fs, const std::string& dir, std::string_view prefix,
                                        std::string_view district);

struct CountryPanelInput {
    CountryResult result;
    std::string locator;
    std::string iota;
    int band = 0;
    int modeClass = 0;
    std::string district;
};

struct CountryPanelView {
    std::string prefix;
    std::string name;
    std::string continent;
    std::string cq;
    std::string itu;
    std::string direction;
    std::string locator;
    std::string iota;
    std::string placeName;  // island or district
    std::uint32_t countryColour = kPanelColour;
    std::uint32_t locatorColour = kPanelColour;
    std::uint32_t iotaColour = kPanelColour;
    bool chooseMark = false;
    // The position the map is told; none when the distance is 0 or the panel is empty.
    bool hasPosition = false;
    int latitudeDegrees = 0;
    int longitudeDegrees = 0;
    // The entity's longitude in whole hundredths, for the partner greeting while it is shown.
    std::int32_t entityLongitude = 0;
    int band = 0;
    int modeClass = 0;
    bool vhf = false;
    EntityMatrix matrix{};
    bool empty() const { return prefix.empty(); }
};

// The empty panel; the range follows the band.
CountryPanelView ClearedCountryPanel(bool vhf, int band);

// Everything the panel shows for one resolution. islandName is the IOTA list's name when the
// reference is valid and the list is loaded; districtName the lookup above (called only when
// the resolution is clear and there is a district).
struct CountryPanelSources {
    const WorkedStatistics* statistics = nullptr;
    std::optional<std::string> islandName;
    std::optional<std::string> districtName;
};
CountryPanelView BuildCountryPanel(const CountryPanelInput& in, bool vhf, const CountryPanelSources& sources);

// The island of a valid reference from the IOTA list; none without a list, for a text that is
// no reference, and for a reference the list names none (the district name may stand there).
std::optional<std::string> IslandName(const IotaNames* names, std::string_view iota);

// The partner greeting: by the shown entity's longitude and prefix (German-style letters for
// DL, OE and HB), or by the own longitude and no call while the panel shows no entity.
void PartnerGreeting(Greetings& greetings, const CountryPanelView& view, double ownLongitude, int utcHour);

// The title of the "Worked also" list of "Show QSOs" and of "... act.band+mode".
std::string EntityQsosTitle(std::string_view prefix);
std::string EntityBandModeQsosTitle(std::string_view prefix, int band, int modeClass);

}  // namespace orvane

namespace orvane {

class LogFiles;
class WorkedIndex;

// The "Worked also" lines of the QSOs whose entity passes the test, in the index's order,
// at most limit; band -1 takes every band, else band and class (above REST counts as REST).
// places, when given, gets the (file index, record index) of each line, for "Open Editor".
inline constexpr std::size_t kEntityQsoLimit = 500;
std::vector<std::string> EntityQsoLines(const WorkedIndex& index, LogFiles& logs,
                                        const std::function<bool(int country)>& entity, int band, int modeClass,
                                        std::size_t limit = kEntityQsoLimit,
                                        std::vector<std::pair<int, int>>* places = nullptr);

}  // namespace orvane
