/*
 * Implements the chooser's rules over the FileSystem interface. Names are matched against
 * ";"-separated wildcard masks in any letter case. Matching files are listed sorted, and the start
 * folder is checked. Nested subdirectories are made one part at a time, and the file "Ok" takes is
 * picked. ListMatchingFiles builds on MatchesMask; the other functions stand alone.
 */
#include "app/DirectoryChooserRules.h"

#include <algorithm>

#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Only ASCII letters are lowered; other bytes compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// After a mismatch past a "*", the star swallows one more name character and matching resumes
// after it. For "a*c" against "abxc", the star takes "b" and fails at "x", then takes "bx", and
// "c" matches.
bool Match(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one back-track point for the last "*".
    std::size_t n = 0, m = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
            ++n, ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            mark = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t semi = mask.find(';', from);
        // Blanks around each mask are trimmed; empty pieces, from ";;" or a trailing ";", match
        // nothing.
        const std::string_view one =
            TrimBlanks(mask.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from));
        if (!one.empty() && Match(name, one)) return true;
        if (semi == std::string_view::npos) return false;
        from = semi + 1;
    }
}

std::vector<std::string> ListMatchingFiles(FileSystem& fs, const std::string& dir, std::string_view mask) {
    std::vector<std::string> out;
    // An empty mask lists everything; folders are left out by asking info on each joined path.
    for (const std::string& name : fs.list(dir))
        if (MatchesMask(name, mask.empty() ? "*" : mask) && !fs.info(JoinPath(dir, name)).isDirectory)
            out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

std::string InitialDirectory(FileSystem& fs, const std::string& start) {
    if (start.empty() || start.front() != '/' || !fs.info(start).isDirectory) return {};
    return WithSlash(start);
}

std::string CreateSubdirectory(FileSystem& fs, const std::string& base, std::string_view name) {
    // A name starting with "/" is built from the root. A relative one needs a non-empty base,
    // which gets a trailing "/".
    std::string path = name.empty() ? std::string() : name.front() == '/' ? std::string() : WithSlash(base);
    if (name.empty() || (name.front() != '/' && base.empty())) return {};
    std::size_t from = 0;
    while (from <= name.size()) {
        std::size_t slash = name.find('/', from);
        std::string_view part = name.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
        // Any ".." part refuses the whole name, even when earlier folders were already made; those
        // stay.
        if (part == "..") return {};
        // Empty and "." parts are skipped. For an absolute name, the leading empty part starts the
        // path at "/".
        if (!part.empty() && part != ".") {
            path += std::string(part) + "/";
            FileInfo info = fs.info(path);
            if (!info.exists && !fs.makeDirectory(path).ok()) return {};
            // An existing entry of that name that is not a folder stops the walk.
            if (info.exists && !info.isDirectory) return {};
        } else if (path.empty()) {
            path = "/";
        }
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    return path;
}

std::string ChosenFile(const std::string& selected, const std::vector<std::string>& listed) {
    if (!selected.empty()) return selected;
    return listed.size() == 1 ? listed.front() : std::string();
}

}  // namespace orvane
