// The rules of the shared directory and file chooser, kept out of the window: which files a
// mask lists (any letter case: files arrive from Windows), where the chooser starts, how a new
// subdirectory is made, and which file "Ok" takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileSystem;

// "*" and "?" wildcards, ignoring case; several masks separated by ";" ("*.ST2;*.STN").
bool MatchesMask(std::string_view name, std::string_view mask);
// The files (not folders) of dir matching mask, sorted.
std::vector<std::string> ListMatchingFiles(FileSystem& fs, const std::string& dir, std::string_view mask);
// start with "/" when it is an existing folder; otherwise empty (the chooser then starts elsewhere).
std::string InitialDirectory(FileSystem& fs, const std::string& start);
// Makes base/name with every missing parent and returns it with "/"; empty when name is empty,
// climbs with "..", or a folder cannot be made.
std::string CreateSubdirectory(FileSystem& fs, const std::string& base, std::string_view name);
// The file "Ok" takes: the selected one, or the only one listed; empty otherwise.
std::string ChosenFile(const std::string& selected, const std::vector<std::string>& listed);

}  // namespace orvane
