#include "country/NameList.h"

#include <algorithm>
#include <array>
#include <new>

#include "base/Messages.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace namemsg {
std::string AllocFailed(unsigned long long kb) { return MemoryAllocationFailed(kb, "Name list not loaded."); }
}  // namespace namemsg

namespace {

// The bytes the memory message counts per entry: call and name with their length bytes.
constexpr std::size_t kNameEntryBytes = (kNameCallLength + 1) + (kNameLength + 1);

bool IsBlankLine(std::string_view line) {
    return TrimBlanksAndTabs(line).empty();
}

// The call and the name of a line, or false when the line is skipped: fewer than two
// words, a call shorter than 3 or a name shorter than 2 characters.
bool ParseNameLine(std::string_view line, NameEntry& entry) {
    std::array<Token, kMaxTokens> tokens{};
    if (Tokenize(line, tokens) < 2 || tokens[0].length < 3 || tokens[1].length < 2) return false;
    entry.call = UpperText(TokenText(line, tokens[0]).substr(0, kNameCallLength));
    entry.name = UpperText(TokenText(line, tokens[1]).substr(0, kNameLength));
    return true;
}

bool CallLess(const NameEntry& a, const NameEntry& b) { return a.call < b.call; }

}  // namespace

std::string NameList::LookupName(std::string_view callIn, std::size_t maxLength) const {
    std::string call = UpperText(callIn.substr(0, kNameLookupLength));
    std::string key;
    if (call.find('/') != std::string::npos) {
        std::replace(call.begin(), call.end(), '/', ' ');
        std::array<Token, kMaxTokens> tokens{};
        int n = Tokenize(call, tokens);
        int longest = -1;
        for (int i = 0; i < n; ++i)
            if (longest < 0 || tokens[i].length > tokens[longest].length) longest = i;
        if (longest >= 0) key = TokenText(call, tokens[longest]);
    } else {
        key = call;
        while (!key.empty() && key.back() == ' ') key.pop_back();
    }
    // The list holds calls of at most 11 characters; a longer part is cut like them.
    key = key.substr(0, kNameCallLength);
    if (key.empty()) return {};
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const NameEntry& e, const std::string& k) { return e.call < k; });
    if (it == entries.end() || it->call != key) return {};
    return it->name.substr(0, maxLength);
}

std::shared_ptr<const NameList> LoadNameList(FileSystem& fs, const std::string& path, StartupLog& startup,
                                             Messages& messages, std::size_t capacityLimit) {
    if (path.empty()) return nullptr;
    IoResult<std::string> text = ReadWholeFile(fs, path);
    if (!text.ok()) {
        if (text.status.code != IoCode::NotFound) startup.add(StartupLevel::Warning, std::string(namemsg::kReadFailed));
        return nullptr;
    }
    std::vector<std::string_view> lines;
    std::string_view all = text.value;
    while (!all.empty()) {
        std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
    }

    // First pass: the skipped lines are reported and the others counted. The second pass
    // takes exactly the counted lines, so it never holds more than was allocated.
    NameEntry entry;
    std::size_t counted = 0;
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) continue;  // an empty line is no line of the list
        if (!ParseNameLine(lines[i], entry)) {
            startup.add(StartupLevel::Warning, namemsg::LineSkipped(lines[i]));
            continue;
        }
        taken[i] = true;
        ++counted;
    }

    auto list = std::make_shared<NameList>();
    const unsigned long long kb = (static_cast<unsigned long long>(counted) * kNameEntryBytes + 999) / 1000;
    bool allocated = counted <= capacityLimit;
    if (allocated) {
        try {
            list->entries.reserve(counted);
        } catch (const std::bad_alloc&) {
            allocated = false;
        }
    }
    if (!allocated) {
        messages.error(namemsg::AllocFailed(kb));
        return nullptr;
    }

    // Second pass. A stable sort keeps the lines of one call in file order, so that the last
    // of them is the one kept: a later line replaces the name.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!taken[i] || !ParseNameLine(lines[i], entry)) continue;
        list->entries.push_back(std::move(entry));
    }
    std::stable_sort(list->entries.begin(), list->entries.end(), CallLess);
    std::vector<NameEntry>& e = list->entries;
    std::size_t out = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (i + 1 < e.size() && e[i + 1].call == e[i].call) continue;
        if (out != i) e[out] = std::move(e[i]);
        ++out;
    }
    e.erase(e.begin() + static_cast<std::ptrdiff_t>(out), e.end());

    startup.add(StartupLevel::Remark, namemsg::Loaded(e.size()));
    return list;
}

}  // namespace orvane
