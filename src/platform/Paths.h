// Path helpers: folders end with "/", file names are matched case-insensitively because
// log and settings files arrive from Windows stations in any case.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class FileSystem;

// dir with a trailing "/" (empty stays empty).
std::string WithSlash(std::string dir);
std::string JoinPath(const std::string& dir, std::string_view name);
std::string FileNameOf(const std::string& path);
std::string DirectoryOf(const std::string& path);  // with trailing "/"
// ASCII upper case of a file name; paths themselves are never upper-cased.
std::string UpperName(std::string_view name);
bool EqualNoCase(std::string_view a, std::string_view b);
// The entry of dir whose name equals name ignoring case; an exact match wins. Empty when none.
std::string FindNoCase(FileSystem& fs, const std::string& dir, std::string_view name);
// dir + the existing file's own name, or dir + name when there is none yet.
std::string ResolveNoCase(FileSystem& fs, const std::string& dir, std::string_view name);
// Canonical form for comparing folders (symbolic links and "." resolved); the path itself when
// it cannot be resolved.
std::string CanonicalDirectory(const std::string& dir);
// The folder of the running program (with "/"), where the delivered data files lie; empty
// when it cannot be found.
std::string ProgramDirectory();

}  // namespace orvane
