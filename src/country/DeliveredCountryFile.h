// The country file delivered beside the program and its place in the working folder.
#pragma once

#include <string>

namespace orvane {

class FileSystem;
class StartupLog;

// Copies the program's "COUNTRY.TXT" into the working folder when the folder has none or an
// older one, so that a fresh folder starts and a new program brings its newer data along.
void InstallDeliveredCountryFile(FileSystem& fs, StartupLog& startup, const std::string& programDirectory,
                                 const std::string& workingDirectory);

}  // namespace orvane
