// The country file's step of the start: the delivered file is placed in the working folder,
// the file is loaded, the bearings follow the own station and the log store gets its hooks.
#pragma once

#include <string>

namespace orvane {

class FileSystem;
class StartupLog;
class Station;

// Copies the program's "COUNTRY.TXT" into the working folder when the folder has none or an
// older one, so that a fresh folder starts and a new program brings its newer data along.
void InstallDeliveredCountryFile(FileSystem& fs, StartupLog& startup, const std::string& programDirectory,
                                 const std::string& workingDirectory);

// False when the country file cannot be loaded: the start ends.
bool LoadCountryFile(Station& station);

}  // namespace orvane
