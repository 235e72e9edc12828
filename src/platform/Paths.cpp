/*
 * String helpers for folders and file names, plus case-insensitive lookup of names through a
 * FileSystem. Folders carry a trailing slash, so JoinPath can append a name directly and
 * DirectoryOf returns everything up to and including the last slash.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"

namespace orvane {

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string JoinPath(const std::string& dir, std::string_view name) {
    std::string p = WithSlash(dir);
    p.append(name);
    return p;
}

std::string FileNameOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string DirectoryOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    // A bare name without a slash has an empty folder part, not "./".
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string UpperName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Only ASCII letters are folded; bytes of other encodings must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string FindNoCase(FileSystem& fs, const std::string& dir, std::string_view name) {
    // One stat finds the exact name before the folder is listed, which is why an exact match wins
    // over an entry differing only in case.
    if (fs.info(JoinPath(dir, name)).exists) return std::string(name);
    for (const std::string& entry : fs.list(dir))
        if (EqualNoCase(entry, name)) return entry;
    return {};
}

std::string ResolveNoCase(FileSystem& fs, const std::string& dir, std::string_view name) {
    std::string found = FindNoCase(fs, dir, name);
    return JoinPath(dir, found.empty() ? name : std::string_view(found));
}

std::string CanonicalDirectory(const std::string& dir) {
    std::error_code ec;
    auto canon = std::filesystem::weakly_canonical(std::filesystem::path(dir), ec);
    // weakly_canonical resolves the existing leading part and keeps the rest as written; on error
    // the path is kept as given, with the slash added.
    if (ec) return WithSlash(dir);
    return WithSlash(canon.string());
}

std::string ProgramDirectory() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; its parent is the program's
    // folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return WithSlash(exe.parent_path().string());
}

}  // namespace orvane
