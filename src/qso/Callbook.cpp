/*
 * Loads a semicolon-separated callbook text file into a map from uppercased call to (code, text)
 * pairs, where each column position stands for a fixed code. lookup calls reload first, and reload
 * parses the file again only when its modification stamp or size changed. CallbookLines turns the
 * stored codes into display lines, and CallbookPersonOf picks a district and a name. The name is
 * code 25 when present, and otherwise a first name guessed by NameFromNameLine from the name line.
 */
#include "qso/Callbook.h"

#include <algorithm>

#include "base/TextHelpers.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {

// The file's columns and the codes they stand for.
constexpr int kColumnCodes[] = {1, 2, 16, 24, 6, 25};

bool IsLetterOrDigit(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Returns empty fields and an empty call for a blank line, a comment, or a call that is empty or
// longer than 15 characters. A trailing CR from CRLF files is removed first, and columns past the
// sixth are ignored. For example, "ab1cd; Name ;;Town" gives the call "AB1CD" with (1,"AB1CD"),
// (2,"Name") and (24,"Town"); the empty third column is left out.
CallbookFields ParseCallbookLine(std::string_view line, std::string& call) {
    CallbookFields fields;
    call.clear();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return fields;
    std::size_t column = 0;
    // at <= size lets a final empty column after a trailing ';' be visited; setting at to end + 1
    // past the end stops the loop.
    for (std::size_t at = 0; at <= line.size() && column < std::size(kColumnCodes); ++column) {
        const std::size_t end = std::min(line.find(';', at), line.size());
        const std::string_view value = TrimBlanks(line.substr(at, end - at));
        if (column == 0) {
            call = UpperText(value);
            if (call.empty() || call.size() > 15) {
                call.clear();
                return {};
            }
        }
        if (!value.empty()) fields.emplace_back(kColumnCodes[column], column == 0 ? call : std::string(value));
        at = end + 1;
    }
    return fields;
}

FileCallbook::FileCallbook(FileSystem& fs, const std::string& folder) : fs_(fs), folder_(folder) {}

// The file in whatever letter case it lies in the folder.
std::string FileCallbook::path() const { return ResolveNoCase(fs_, folder_, kCallbookFile); }

bool FileCallbook::available() const { return fs_.info(path()).exists; }

// A missing file empties the map and resets the stamp to -1, so the file is read again once it
// reappears. When a call appears on several lines, the last line wins, and skipped_ counts the
// non-blank, non-comment lines without a valid call.
void FileCallbook::reload() {
    const std::string path_ = path();
    const FileInfo info = fs_.info(path_);
    if (!info.exists) {
        calls_.clear();
        loadedStamp_ = -1;
        return;
    }
    // An unchanged stamp and size mean the map is current, and the file is not read again.
    if (static_cast<double>(info.modified) == loadedStamp_ && info.size == loadedSize_) return;
    auto text = ReadWholeFile(fs_, path_);
    if (!text.ok()) return;  // tried again at the next lookup
    calls_.clear();
    skipped_ = 0;
    std::string_view all = text.value;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        const std::string_view line = all.substr(at, end - at);
        std::string call;
        CallbookFields fields = ParseCallbookLine(line, call);
        if (!call.empty()) calls_[call] = std::move(fields);
        else if (!TrimBlanks(line).empty() && line.front() != '#' && line != "\r") ++skipped_;
        at = end + 1;
    }
    loadedStamp_ = static_cast<double>(info.modified);
    loadedSize_ = info.size;
}

CallbookAnswer FileCallbook::lookup(std::string_view call) {
    reload();
    // The query is trimmed and uppercased the same way as the stored keys.
    auto it = calls_.find(UpperText(TrimBlanks(call)));
    if (it == calls_.end()) return {};
    return {true, it->second};
}

// The lines follow the order of the fields; codes 1, 2, 16 and 24 are shown without a label.
std::vector<std::string> CallbookLines(const CallbookFields& fields) {
    std::vector<std::string> lines;
    for (const auto& [code, text] : fields) {
        switch (code) {
            case 1:
            case 2:
            case 16:
            case 24: lines.push_back(text); break;
            case 7: lines.push_back("Licence class:" + text); break;
            case 10: lines.push_back("Longitude: " + text); break;
            case 11: lines.push_back("Latitude : " + text); break;
            case 13: lines.push_back("County: " + text); break;
            case 14: lines.push_back("Timezone: " + text); break;
            case 15: lines.push_back("Birthday: " + text); break;
            case 19: lines.push_back("Previous call:" + text); break;
            default: break;  // 6 and 25 are kept, not shown
        }
    }
    return lines;
}

// Accepts only a first word of 2 to 10 letters, a capital followed by small letters, ended by a
// blank, a comma or the line end. The text before the first comma must not contain the listed
// group words. For example, "Max, Town" gives "MAX", while "MAX, Town" and "Max-Otto" give an
// empty name.
std::string NameFromNameLine(std::string_view line) {
    line = TrimBlanks(line);
    // The word ends at a blank, a comma or the end of the line.
    std::size_t n = 0;
    while (n < line.size() && IsLetterOrDigit(line[n])) ++n;
    // Any other character right after the word, such as '.' or '-', means the line is not taken as
    // a name.
    if (n < line.size() && line[n] != ' ' && line[n] != ',') return {};
    const std::string_view word = line.substr(0, n);
    if (word.size() < 2 || word.size() > 10) return {};
    const std::string beforeComma = UpperText(line.substr(0, std::min(line.find(','), line.size())));
    for (const char* group : {"CLUB", "CONTEST", "UNIVER", "COMPAG"})
        if (beforeComma.find(group) != std::string::npos) return {};
    if (std::any_of(word.begin(), word.end(), IsAsciiDigit)) return {};
    // The usual writing of a name: a capital, then small letters.
    if (!(word[0] >= 'A' && word[0] <= 'Z')) return {};
    if (!std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return {};
    std::string name = UpperText(word).substr(0, 12);
    if (name.find("CLUB") != std::string::npos || name.find("CONTEST") != std::string::npos) return {};
    return name;
}

// Code 25 takes precedence over the name line wherever it appears, and the district keeps its
// first 3 characters. If a code appears more than once, the last one wins.
CallbookPerson CallbookPersonOf(const CallbookFields& fields) {
    CallbookPerson p;
    std::string nameLine;
    bool firstName = false;
    for (const auto& [code, text] : fields) {
        if (code == 2) nameLine = text;
        if (code == 6) p.district = std::string(TrimBlanks(text)).substr(0, 3);
        if (code == 25) {
            p.name = UpperText(TrimBlanks(text)).substr(0, 12);
            firstName = true;
        }
    }
    if (!firstName) p.name = NameFromNameLine(nameLine);
    return p;
}

}  // namespace orvane
