/*
 * Builds lookup indexes over the filled country tables and answers call, range and list queries
 * through them. buildIndexes turns the special calls into an exact-text map plus buckets keyed by
 * first character. It sorts the ranges into buckets by first character and by first two
 * characters, and lists the WAE and R150S positions per first character; buildTranslationIndex
 * does the same for translations. Each lookup scans only one bucket, in the tables' own order, so
 * first-match and tie rules give the result a full scan would. addSpecialCall keeps the
 * special-call indexes current, but a direct change to ranges or lists needs buildIndexes again.
 */
#include "country/CountryTables.h"

#include <algorithm>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// Characters serve as array indexes, and char may be signed, so a byte above 127 would otherwise
// give a negative index.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Only patterns with a "?" anywhere or a final "*" go into the first-character buckets; all others
// are looked up by exact text.
bool IsWildcard(std::string_view pattern) {
    return pattern.find('?') != std::string_view::npos || (!pattern.empty() && pattern.back() == '*');
}

// Compressed buckets: for each cell, the range positions in sorted order.
template <class Cells>
void BuildBuckets(const std::vector<PrefixRange>& ranges, std::size_t cellCount, Cells cellsOf,
                  std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items) {
    // A counting sort. start[cell + 1] counts the ranges of each cell, and the prefix sums turn
    // start[cell] into that cell's offset in items. Example: ranges 0 and 2 in cell 5 and range 1
    // in cell 6 give start[5]=0, start[6]=2, start[7]=3 and items [0,2,1]. Ranges are walked in
    // ascending order, so each bucket lists its positions ascending.
    start.assign(cellCount + 1, 0);
    for (const PrefixRange& r : ranges) cellsOf(r, [&](std::size_t cell) { ++start[cell + 1]; });
    for (std::size_t i = 1; i <= cellCount; ++i) start[i] += start[i - 1];
    items.assign(start[cellCount], 0);
    // fill is a write cursor per cell, copied so that start keeps the offsets that the lookups
    // read.
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        cellsOf(ranges[i], [&](std::size_t cell) { items[fill[cell]++] = static_cast<std::uint32_t>(i); });
}

}  // namespace

// Dropping the final "*" switches to prefix mode, where only the pattern's own length is compared.
// Example: "DL?*" against "DL1ABC" checks three characters and "?" takes "1". Without "*", the
// call and the pattern must have the same length.
bool MatchCallPattern(std::string_view call, std::string_view pattern, bool prefixMode) {
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        prefixMode = true;
    }
    if (prefixMode ? call.size() < pattern.size() : call.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '?') {
            // Because "?" never takes "/", a pattern cannot match across the parts of a portable
            // call.
            if (call[i] == '/') return false;
        } else if (pattern[i] != call[i]) {
            return false;
        }
    }
    return true;
}

std::size_t PatternLength(std::string_view pattern) {
    return !pattern.empty() && pattern.back() == '*' ? pattern.size() - 1 : pattern.size();
}

std::string RangeText(const std::array<char, 4>& chars) { return std::string(chars.begin(), chars.end()); }

// A linear scan. When prefixes repeat, the lowest entry wins, and the result is 1-based.
int CountryTables::FindEntryByPrefix(std::string_view prefix) const {
    prefix = TrimBlanks(prefix);
    if (prefix.empty()) return 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].prefix == prefix) return static_cast<int>(i + 1);
    return 0;
}

void CountryTables::TranslatePrefix(std::string& prefix) const {
    // Only first characters "0".."Z" have a slot (43 = 'Z' - '0' + 1); any other prefix stays as
    // it is.
    if (prefix.empty() || U(prefix[0]) < '0' || U(prefix[0]) > 'Z') return;
    auto [first, last] = translationIndex[U(prefix[0]) - '0'];
    // Slots hold 1-based (first, last); an empty slot {1, 0} runs no iteration. Each candidate is
    // still compared in full, so a span is only a search window.
    for (int i = first; i <= last && i <= static_cast<int>(translations.size()); ++i) {
        if (translations[static_cast<std::size_t>(i - 1)].oldPrefix == prefix) {
            prefix = translations[static_cast<std::size_t>(i - 1)].newPrefix;
            return;
        }
    }
}

void CountryTables::buildTranslationIndex() {
    // {1, 0} marks an empty slot because last < first.
    translationIndex.fill({1, 0});
    for (std::size_t i = 0; i < translations.size(); ++i) {
        unsigned char c = U(translations[i].oldPrefix[0]);
        if (c < '0' || c > 'Z') continue;
        auto& slot = translationIndex[c - '0'];
        // first is set at the first hit for a character and last moves to each later hit. When
        // translations are grouped by first character, the span covers exactly that group.
        if (slot.second < slot.first) slot.first = static_cast<int>(i + 1);
        slot.second = static_cast<int>(i + 1);
    }
}

// A pattern whose body starts with "?", or is empty (a lone "*"), can match any first character,
// so it is checked for every call.
void CountryTables::indexWildcard(int position) {
    const std::string& p = specialCalls[static_cast<std::size_t>(position - 1)].pattern;
    std::string_view body(p.data(), PatternLength(p));
    if (body.empty() || body[0] == '?') anyFirstCalls_.push_back(position);
    else wildcardCalls_[U(body[0])].push_back(position);
}

void CountryTables::buildIndexes() {
    // Clearing first makes a rebuild after a reload start from nothing. When exact texts repeat,
    // the later position overwrites the earlier one in the map.
    exactCalls_.clear();
    for (auto& bucket : wildcardCalls_) bucket.clear();
    anyFirstCalls_.clear();
    exactCalls_.reserve(specialCalls.size());
    for (std::size_t i = 0; i < specialCalls.size(); ++i) {
        int position = static_cast<int>(i + 1);
        if (IsWildcard(specialCalls[i].pattern)) indexWildcard(position);
        else exactCalls_[specialCalls[i].pattern] = position;
    }

    BuildBuckets(
        ranges, 256,
        [](const PrefixRange& r, auto add) {
            // A range is filed under every first character between from[0] and to[0]; "DA".."DR",
            // for example, goes into cell 'D' only.
            for (unsigned c = U(r.from[0]); c <= U(r.to[0]); ++c) add(c);
        },
        range1Start_, range1_);
    BuildBuckets(
        ranges, 256 * 256,
        [](const PrefixRange& r, auto add) {
            // Each position of a range is its own interval, as matchRange checks them one by one,
            // so the range goes into every cell of the product of its first and second intervals.
            for (unsigned a = U(r.from[0]); a <= U(r.to[0]); ++a)
                for (unsigned b = U(r.from[1]); b <= U(r.to[1]); ++b) add(a * 256 + b);
        },
        range2Start_, range2_);

    // A pattern beginning with "?" is filed under every character except "/", matching
    // MatchCallPattern. Positions are appended in list order, so the first match in a bucket is
    // the first in the list.
    for (int list = 0; list < 2; ++list) {
        const auto& entriesOfList = list == 0 ? waeList : r150sList;
        for (auto& bucket : listIndex_[static_cast<std::size_t>(list)]) bucket.clear();
        for (std::size_t i = 0; i < entriesOfList.size(); ++i) {
            const std::string& p = entriesOfList[i].pattern;
            for (unsigned c = 0; c < 256; ++c)
                if (p[0] == '?' ? c != '/' : c == U(p[0]))
                    listIndex_[static_cast<std::size_t>(list)][c].push_back(static_cast<int>(i + 1));
        }
    }
}

// Exact texts are found through the map. Wildcard patterns are compared as text, not matched, by a
// scan that returns the first equal one.
int CountryTables::findSpecialCall(std::string_view pattern) const {
    if (!IsWildcard(pattern)) {
        auto it = exactCalls_.find(std::string(pattern));
        return it == exactCalls_.end() ? 0 : it->second;
    }
    for (std::size_t i = 0; i < specialCalls.size(); ++i)
        if (specialCalls[i].pattern == pattern) return static_cast<int>(i + 1);
    return 0;
}

// Re-pointing keeps the position, so every index entry stays valid. A new call is appended and
// indexed on its own, without a rebuild.
int CountryTables::addSpecialCall(std::string_view pattern, int entry) {
    if (int existing = findSpecialCall(pattern)) {
        specialCalls[static_cast<std::size_t>(existing - 1)].entry = static_cast<std::uint16_t>(entry);
        return existing;
    }
    specialCalls.push_back({std::string(pattern), static_cast<std::uint16_t>(entry)});
    int position = static_cast<int>(specialCalls.size());
    if (IsWildcard(pattern)) indexWildcard(position);
    else exactCalls_[std::string(pattern)] = position;
    return position;
}

// Candidates come from three sources: the exact hit, the bucket of the call's first character and
// the any-first patterns. The winner is decided by length and then position, not by the order of
// consideration. Example: "ABC*" at 10 and "ABC" at 20 both match "ABC" with length 3, and 20
// wins.
int CountryTables::matchSpecialCall(std::string_view call) const {
    int best = 0;
    std::size_t bestLength = 0;
    auto consider = [&](int position) {
        const std::string& p = specialCalls[static_cast<std::size_t>(position - 1)].pattern;
        if (!MatchCallPattern(call, p, false)) return;
        std::size_t length = PatternLength(p);
        if (best == 0 || length > bestLength || (length == bestLength && position > best)) {
            best = position;
            bestLength = length;
        }
    };
    if (!exactCalls_.empty()) {
        auto it = exactCalls_.find(std::string(call));
        if (it != exactCalls_.end()) consider(it->second);
    }
    if (!call.empty())
        for (int position : wildcardCalls_[U(call[0])]) consider(position);
    for (int position : anyFirstCalls_) consider(position);
    return best;
}

// The key is at most four characters padded with blanks. One character selects a first-character
// bucket, and more select a two-character bucket; positions 2 and up to the text's length are then
// checked against each range's intervals. Positions past the text are not compared, so "D" matches
// the first range whose first interval holds "D". Empty start arrays mean the indexes were never
// built.
int CountryTables::matchRange(std::string_view text) const {
    std::size_t l = std::min<std::size_t>(4, text.size());
    if (l == 0 || range1Start_.empty()) return 0;
    std::array<char, 4> key{' ', ' ', ' ', ' '};
    std::copy_n(text.begin(), l, key.begin());
    const std::uint32_t* begin;
    const std::uint32_t* end;
    if (l == 1) {
        begin = range1_.data() + range1Start_[U(key[0])];
        end = range1_.data() + range1Start_[U(key[0]) + 1u];
    } else {
        std::size_t cell = U(key[0]) * 256u + U(key[1]);
        begin = range2_.data() + range2Start_[cell];
        end = range2_.data() + range2Start_[cell + 1];
    }
    for (const std::uint32_t* it = begin; it != end; ++it) {
        const PrefixRange& r = ranges[*it];
        bool inside = true;
        for (std::size_t i = 2; i < l && inside; ++i)
            inside = U(r.from[i]) <= U(key[i]) && U(key[i]) <= U(r.to[i]);
        if (inside) return static_cast<int>(*it + 1);
    }
    return 0;
}

// List 1 is WAE and list 2 is R150S, and any other number gives 0. In prefix mode a pattern only
// has to begin the text.
int CountryTables::matchList(int countryList, std::string_view text) const {
    if ((countryList != 1 && countryList != 2) || text.empty()) return 0;
    const auto& list = countryList == 1 ? waeList : r150sList;
    for (int position : listIndex_[static_cast<std::size_t>(countryList - 1)][U(text[0])])
        if (MatchCallPattern(text, list[static_cast<std::size_t>(position - 1)].pattern, true)) return position;
    return 0;
}

}  // namespace orvane
