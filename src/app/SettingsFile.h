// Loading and saving "Orvane.ST2" and the operator files, the operator switch, the imports
// from another working directory and the conversion of the settings of older versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/DirectoryRequest.h"
#include "app/Settings.h"

namespace orvane {

class FileSystem;
class Station;

inline constexpr std::string_view kSettingsFileName = "Orvane.ST2";
inline constexpr std::string_view kRejectedSettingsName = "ORVANE.BAD";
inline constexpr std::string_view kOldSettingsFileName = "Orvane.STN";
inline constexpr std::size_t kOldSettingsSize = 18053;
inline constexpr std::size_t kOldOperatorSize = 15316;

// True when "Orvane.ST2" was read and applied. A file of the wrong size or unreadable applies
// nothing and is kept aside as "ORVANE.BAD" before a later save replaces it.
bool LoadSettings(Station& station);
// Writes "Orvane.ST2" and, with a named operator active, that operator's file; each atomically.
// False after a failure (shown) or while the settings are frozen by an import.
bool SaveSettings(Station& station);
// Whether the running settings differ from what was last loaded or saved: a mark of a setter,
// or an encoded image (the station's or the active operator's) other than the saved one. The
// end of the program saves them then, so that no change is lost for a missing mark.
bool SettingsNeedSaving(const Station& station);
// What is running now counts as saved (after a load).
void MarkSettingsSaved(Station& station);

void ApplyOperatorSection(Station& station, const OperatorSection& section, bool atStart);
OperatorSection BuildOperatorSection(const Station& station);
bool LoadOperatorFile(Station& station, const std::string& name, bool atStart);

// 1 to 8 characters of A-Z, 0-9, "-" and "_", and never the main file's "ORVANE".
bool ValidOperatorName(std::string_view name);
// Names of the operator files of dir, upper case, sorted; invalid names and the main file skipped.
std::vector<std::string> ListOperators(FileSystem& fs, const std::string& dir);

enum class OperatorSwitch { Unchanged, Switched, Created, Declined, Refused, Failed };
// The operator typed or chosen in the "Operator" window (empty: the chief operator).
OperatorSwitch SelectOperator(Station& station, std::string_view typed);

// Once the country file is loaded: the tables take the own call, locator and country, and a
// record without a call-area digit is completed from the resolution of the own call (before
// that the tables are empty, and nothing is done).
void ResolveOwnCountry(Station& station);

// A new own call (upper case, cut to 15): its area digit is resolved again, the country tables
// take it, and the settings are saved at the end.
void SetOwnCall(Station& station, std::string_view call);
// The own position from the own locator, else from the own entity's position.
void OwnPositionFrom(Station& station, const OperatorSection& section);

// True when the settings were replaced: the program ends then.
bool ImportStationSettings(Station& station, const DirectoryChooser& choose);
void ImportQslLayout(Station& station, const DirectoryChooser& choose);

// False when writing a converted file failed; start-up ends then.
bool UpdateOldSettings(Station& station);

}  // namespace orvane
