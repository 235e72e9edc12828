// The tables read from the country file: entities, sorted prefix ranges, the WAE and R150S
// lists, special calls and prefix translations, with the indexes that make a resolution fast
// while giving exactly the results of a plain scan. One filled set is an immutable snapshot;
// a change (a stored special call, new bearings) builds a new one.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane {

// The limits of the tables. They hold the full third-party country data with room to spare.
inline constexpr int kMaxCountryEntries = 2000;
inline constexpr int kMaxPrefixRanges = 30000;
inline constexpr int kMaxWaeEntries = 1000;
inline constexpr int kMaxR150sEntries = 1500;
inline constexpr int kMaxSpecialCalls = 60000;
inline constexpr int kMaxTranslations = 100;
inline constexpr std::size_t kMaxCountryLine = 255;

using CqZoneSet = std::bitset<48>;
using ItuZoneSet = std::bitset<96>;

enum class EntryKind : std::uint8_t { Dxcc = 0, WaeOnly = 1, R150sOnly = 2 };

// The worked counters of an entity are kept by the award statistics, indexed by entry number.
struct CountryEntry {
    std::string prefix;  // at most 5 characters, upper case
    std::uint8_t significantLength = 0;
    std::uint8_t continent = 0;  // 1 EU, 2 AS, 3 AF, 4 NA, 5 SA, 6 OC; 0 unknown
    CqZoneSet cqZones;
    ItuZoneSet ituZones;
    std::string name;  // at most 30 characters
    EntryKind kind = EntryKind::Dxcc;
    std::int16_t latitude = 0;   // hundredths of a degree, north positive
    std::int16_t longitude = 0;  // hundredths of a degree, east positive
    std::int16_t bearing = 0;    // degrees from the own station
    std::int16_t distance = 0;   // km from the own station, a multiple of 10
    std::int16_t adifCode = 0;
};

struct PrefixRange {
    std::array<char, 4> from{};
    std::array<char, 4> to{};
    std::uint16_t firstEntry = 0;
    std::uint8_t entryCount = 0;
};

struct AwardListEntry {
    std::string pattern;  // at most 15 characters
    std::uint16_t entry = 0;
    std::uint8_t entryCount = 1;
};

struct SpecialCall {
    std::string pattern;  // a call, or "?" for one character other than "/" and a final "*"
    std::uint16_t entry = 0;
};

struct PrefixTranslation {
    std::string oldPrefix;
    std::string newPrefix;
};

// Where the own station is, for bearings and distances. Set on the main thread only.
struct OwnPosition {
    bool known = false;
    double latitude = 0;   // hundredths of a degree
    double longitude = 0;
    std::string locator;  // the own locator of the settings, when valid
};

// "?" matches any one character other than "/"; a final "*" (or prefixMode) lets the call go on.
bool MatchCallPattern(std::string_view call, std::string_view pattern, bool prefixMode);
// The length that decides between matching special calls: without a final "*".
std::size_t PatternLength(std::string_view pattern);
// 4 characters: "DA" padded with blanks, or with "Z".
std::string RangeText(const std::array<char, 4>& chars);

class CountryTables {
public:
    // Entries are numbered from 1; 0 means none.
    std::vector<CountryEntry> entries;
    std::vector<PrefixRange> ranges;  // sorted; first match wins
    std::vector<AwardListEntry> waeList;
    std::vector<AwardListEntry> r150sList;
    std::vector<SpecialCall> specialCalls;  // file order; a later line of the same call replaced it
    std::vector<PrefixTranslation> translations;  // ordered by the first character of oldPrefix
    // Per first character "0".."Z": the 1-based (first, last) positions in translations.
    std::array<std::pair<int, int>, 43> translationIndex{};
    std::array<std::uint16_t, 1000> adifTable{};  // ADIF number -> last entry carrying it
    std::string versionText = "0.00";
    int versionNumber = 0;
    int dxccEntities = 0;
    OwnPosition own;

    int entryCount() const { return static_cast<int>(entries.size()); }
    const CountryEntry& entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }
    CountryEntry& entry(int n) { return entries[static_cast<std::size_t>(n - 1)]; }

    // First entry whose prefix equals the text without surrounding blanks; 0 when none.
    int FindEntryByPrefix(std::string_view prefix) const;
    // Replaces an old prefix by the current one when a translation names it.
    void TranslatePrefix(std::string& prefix) const;
    void buildTranslationIndex();

    // The indexes below follow the tables; rebuilt after a load, kept up by addSpecialCall.
    void buildIndexes();
    // Adds the call, or re-points it when it exists; returns its 1-based position.
    int addSpecialCall(std::string_view pattern, int entry);
    // 1-based position of the special call with exactly this text; 0 when none.
    int findSpecialCall(std::string_view pattern) const;

    // The special call that decides the call (longest pattern, a later one on a tie); 0 when none.
    int matchSpecialCall(std::string_view call) const;
    // First range (1-based) that holds the key in its first l positions; 0 when none.
    int matchRange(std::string_view text) const;
    // First list entry (1-based) whose pattern begins the text; 0 when none.
    int matchList(int countryList, std::string_view text) const;

private:
    // Special calls without wildcards by their text; the others by first character.
    std::unordered_map<std::string, int> exactCalls_;
    std::array<std::vector<int>, 256> wildcardCalls_;
    std::vector<int> anyFirstCalls_;  // patterns that may match any first character
    // Ranges holding a first character, and a first and second character, in sorted order.
    std::vector<std::uint32_t> range1Start_, range1_;
    std::vector<std::uint32_t> range2Start_, range2_;
    std::array<std::array<std::vector<int>, 256>, 2> listIndex_;

    void indexWildcard(int position);
};

}  // namespace orvane
