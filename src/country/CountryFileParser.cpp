/*
 * Parses a country file into CountryTables with a line-driven state machine. Range lines open a
 * block; each " : " starts an entity whose fields follow on that line, and the next line is its
 * name. An empty line closes the block and gives its ranges the block's entries. Lines starting
 * "=E", "=R", "=S" or "=T" switch to the WAE, R150S, special-call or translation section; other
 * "=" lines are comments. Any error logs, shows an abort box and yields no tables. After the last
 * line the ranges are sorted and the indexes built. Helpers read the version line, list and append
 * special calls, and test-load text without questions.
 */
#include "country/CountryFileParser.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "country/CountryMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {

using namespace countrymsg;

// IsSection relies on the four sections being declared last.
enum class ParseState {
    BetweenBlocks,
    InRanges,
    EntityLine,
    ExpectName,
    AfterName,
    WaeSection,
    R150sSection,
    SpecialSection,
    TranslationSection,
};

bool IsSection(ParseState s) { return s >= ParseState::WaeSection; }
bool IsInBlock(ParseState s) {
    return s == ParseState::EntityLine || s == ParseState::ExpectName || s == ParseState::AfterName;
}
bool IsAlnum(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Upper(c);
    return out;
}

// The four characters as one number, so that ranges compare as the bytes do.
std::uint32_t Key(const std::array<char, 4>& a) {
    std::uint32_t k = 0;
    // Big-endian packing, so numeric order is the byte order. A blank (0x20) sorts before digits
    // and letters, so "DA  " < "DAA ".
    for (char c : a) k = k << 8 | static_cast<unsigned char>(c);
    return k;
}

std::string RangePairText(const PrefixRange& r) { return RangeText(r.from) + "-" + RangeText(r.to); }

// Sign and digits only; the value is held within the limit so that long numbers cannot overflow.
bool ParseWhole(std::string_view w, long& value, bool allowSign = true) {
    bool negative = false;
    if (allowSign && !w.empty() && (w[0] == '-' || w[0] == '+')) {
        negative = w[0] == '-';
        w.remove_prefix(1);
    }
    if (w.empty()) return false;
    long v = 0;
    for (char c : w) {
        if (!IsAsciiDigit(c)) return false;
        // Digits beyond the first million stop adding, so the value stays below ten million. Such
        // a value fails every range check the callers make, with no overflow.
        if (v < 1000000) v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

template <std::size_t N>
bool ParseZones(std::string_view w, int maxZone, std::bitset<N>& zones) {
    std::size_t start = 0;
    while (true) {
        std::size_t slash = w.find('/', start);
        std::string_view piece = w.substr(start, slash == std::string_view::npos ? w.npos : slash - start);
        long zone = 0;
        // Signs are refused. An empty piece, as in "14//15" or a trailing "/", fails too, and
        // "14/15" sets bits 14 and 15. The bit index is the zone number itself, so N must exceed
        // maxZone.
        if (!ParseWhole(piece, zone, false) || zone < 1 || zone > maxZone) return false;
        zones.set(static_cast<std::size_t>(zone));
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

class Parser {
public:
    Parser(std::string_view text, std::string_view fileName, const CountryLoadSinks& sinks)
        : text_(text), fileName_(fileName), sinks_(sinks) {}

    std::optional<CountryTables> run();

private:
    bool fail(std::string_view message, bool withLine = true);
    void lineNote() { sinks_.startup.add(StartupLevel::Error, std::string(kErrorInLine) + std::to_string(line_) + "."); }

    bool processLine(std::string s);
    bool newEntry();
    bool beginWord();
    bool endWord(std::string_view word);
    bool rangeWord(std::string_view word);
    bool entityField(std::string_view word);
    bool sectionField(std::string_view word);
    bool endSectionLine();
    void nameLine(std::string_view s);
    void closeBlock();
    bool closeOpenBlock();
    bool sortRanges();
    int entryOfPrefix(std::string_view prefix);

    std::string_view text_;
    std::string fileName_;
    const CountryLoadSinks& sinks_;
    CountryTables t_;
    ParseState state_ = ParseState::BetweenBlocks;
    int line_ = 0;
    int field_ = 0;
    // blockFirstRange_ is 1-based, as a count of ranges before the block plus one.
    // blockFirstEntry_ is the first entry of the block.
    std::size_t blockFirstRange_ = 1;
    int blockFirstEntry_ = 1;
    // This is the 1-based slot in specialCalls of the call read as field 1, which field 2 fills
    // in.
    int currentSpecial_ = 0;
    // The old prefix of a translation line is held from field 1 until field 2 names the new
    // prefix.
    std::string pendingOldPrefix_;
    std::unordered_map<std::string, int> specialsByText_;
    std::unordered_map<std::string, int> entryByPrefix_;  // built when the sections start
};

bool Parser::fail(std::string_view message, bool withLine) {
    if (withLine) lineNote();
    sinks_.startup.add(StartupLevel::Error, std::string(message));
    // Returns false, so every caller can end with "return fail(...)" and the parse stops at the
    // first error.
    sinks_.progress.busy(false);
    sinks_.messages.ask(MessageKind::Error, kEditFile, Buttons::AbortOnly);
    return false;
}

int Parser::entryOfPrefix(std::string_view prefix) {
    if (entryByPrefix_.empty())
        for (int i = t_.entryCount(); i >= 1; --i) entryByPrefix_[t_.entry(i).prefix] = i;
    auto it = entryByPrefix_.find(std::string(prefix));
    return it == entryByPrefix_.end() ? 0 : it->second;
}

void Parser::closeBlock() {
    // All ranges since the block's start lead to every entry added since then. For example, a
    // block starting at entry 5 that holds two entities gives each of its ranges firstEntry 5 and
    // entryCount 2.
    for (std::size_t i = blockFirstRange_ - 1; i < t_.ranges.size(); ++i) {
        t_.ranges[i].firstEntry = static_cast<std::uint16_t>(blockFirstEntry_);
        t_.ranges[i].entryCount = static_cast<std::uint8_t>(t_.entryCount() - blockFirstEntry_ + 1);
    }
    state_ = ParseState::BetweenBlocks;
}

// A block that ends at a section or at the end of the file without its empty line is closed
// all the same; its ranges would otherwise lead to no entry.
bool Parser::closeOpenBlock() {
    // Ranges with no entity line after them cannot be closed, so this is an error rather than a
    // warning.
    if (state_ == ParseState::InRanges) return fail(kBlockWithoutEntity);
    if (IsInBlock(state_)) {
        closeBlock();
        sinks_.startup.add(StartupLevel::Warning, std::string(kBlockNotClosed));
    }
    return true;
}

bool Parser::newEntry() {
    if (t_.entryCount() + 1 > kMaxCountryEntries)
        return fail(std::string(kEntryLimit) + std::to_string(kMaxCountryEntries), false);
    // A block without ranges starts here, with no ranges of its own: the ranges of the block
    // before keep leading to that block's entries only.
    if (state_ == ParseState::BetweenBlocks) {
        blockFirstRange_ = t_.ranges.size() + 1;
        blockFirstEntry_ = t_.entryCount() + 1;
    }
    // The new entry stays empty until its prefix field resets and fills it.
    t_.entries.emplace_back();
    state_ = ParseState::EntityLine;
    field_ = 0;
    return true;
}

bool Parser::beginWord() {
    switch (state_) {
        // After the name line only an empty line may follow, or a new " : " entity, which skips
        // beginWord.
        case ParseState::AfterName: return fail(kExpectEmptyLine);
        case ParseState::BetweenBlocks:
            state_ = ParseState::InRanges;
            blockFirstRange_ = t_.ranges.size() + 1;
            blockFirstEntry_ = t_.entryCount() + 1;
            [[fallthrough]];
        case ParseState::InRanges:
            // The limit is checked before each range word, so the error comes before the table
            // grows past it.
            if (static_cast<int>(t_.ranges.size()) + 1 > kMaxPrefixRanges)
                return fail(std::string(kRangeLimit) + std::to_string(kMaxPrefixRanges), false);
            return true;
        case ParseState::ExpectName: return true;
        // Entity and section words are numbered from 1 on each line; field_ is reset by newEntry
        // and at every section line.
        default: ++field_; return true;
    }
}

bool Parser::rangeWord(std::string_view w) {
    PrefixRange r;
    r.from.fill(' ');
    r.to.fill('Z');
    std::size_t dash = w.find('-');
    if (dash == std::string_view::npos) {
        // A single word spans everything it starts: "DL" becomes "DL  " to "DLZZ".
        if (w.size() > 4) return fail(std::string(kRangeWordTooLong) + "4" + " characters.");
        std::copy(w.begin(), w.end(), r.from.begin());
        std::copy(w.begin(), w.end(), r.to.begin());
    } else {
        // The "-" stands in the middle of a word of odd length; an even length would drop a
        // character of the second half without a word.
        std::size_t half = (w.size() - 1) / 2;
        // For example, "DA-DK" has length 5, half 2 and w[2] == '-', giving "DA  " to "DKZZ". The
        // longest pair is 9 characters.
        if (w.size() % 2 == 0 || w[half] != '-' || half > 4) return fail(kRangePairLength);
        std::copy_n(w.begin(), half, r.from.begin());
        std::copy_n(w.begin() + static_cast<std::ptrdiff_t>(half) + 1, half, r.to.begin());
    }
    // A pair written backwards, such as "DK-DA", is refused.
    if (Key(r.from) > Key(r.to)) return fail(kRangeStartAfterEnd);
    t_.ranges.push_back(r);
    return true;
}

bool Parser::entityField(std::string_view w) {
    CountryEntry& e = t_.entries.back();
    long v = 0;
    switch (field_) {
        case 1: {
            if (w.size() > 5) return fail(std::string(kPrefixTooLong) + "5" + " characters.");
            // The prefix field starts the entry afresh, so all other fields depend on coming after
            // it.
            e = CountryEntry{};
            e.prefix = UpperAscii(w);
            std::size_t n = 0;
            while (n < e.prefix.size() && IsAlnum(e.prefix[n])) ++n;
            e.significantLength = static_cast<std::uint8_t>(n);
            return true;
        }
        case 2: {
            static constexpr std::string_view kContinents[] = {"EU", "AS", "AF", "NA", "SA", "OC"};
            std::string upper = UpperAscii(w);
            // Continents count from 1 in file order, and 0 marks an unknown one. It is logged as
            // an error, but the load goes on.
            e.continent = 0;
            for (std::size_t i = 0; i < 6; ++i)
                if (upper == kContinents[i]) e.continent = static_cast<std::uint8_t>(i + 1);
            if (e.continent == 0) {
                lineNote();
                sinks_.startup.add(StartupLevel::Error, std::string(kWrongContinent));
            }
            return true;
        }
        case 3: return ParseZones(w, 40, e.cqZones) ? true : fail(kWrongCqZone);
        case 4: return ParseZones(w, 90, e.ituZones) ? true : fail(kWrongItuZone);
        case 5:
            if (!ParseWhole(w, v) || v < -9000 || v > 9000) return fail(kWrongLatitude);
            e.latitude = static_cast<std::int16_t>(v);
            return true;
        case 6:
            if (!ParseWhole(w, v) || v < -18000 || v > 18000) return fail(kWrongLongitude);
            e.longitude = static_cast<std::int16_t>(v);
            return true;
        case 7:
            // Unreadable or negative codes become 0 and large ones become 999, so "1234" gives
            // 999. A code of 0 is logged as an error but does not stop the load.
            if (!ParseWhole(w, v) || v < 0) v = 0;
            e.adifCode = static_cast<std::int16_t>(std::min(v, 999L));
            if (e.adifCode == 0) {
                lineNote();
                sinks_.startup.add(StartupLevel::Error, std::string(kWrongAdif));
            }
            return true;
        default: return fail(kTooManyEntityFields);
    }
}

bool Parser::sectionField(std::string_view w) {
    bool list = state_ == ParseState::WaeSection || state_ == ParseState::R150sSection;
    auto& awardList = state_ == ParseState::WaeSection ? t_.waeList : t_.r150sList;
    switch (field_) {
        case 1:
            if (w.size() > 15) return fail(std::string(kCallTooLong) + "15" + " characters.");
            if (list) {
                // The pattern goes on the list entry processLine created for this line.
                awardList.back().pattern = std::string(w);
            } else if (state_ == ParseState::SpecialSection) {
                // A repeated call replaces the earlier line in its place and takes no new slot,
                // so only a new call can reach the limit.
                auto it = specialsByText_.find(std::string(w));
                if (it != specialsByText_.end()) {
                    currentSpecial_ = it->second;
                } else {
                    if (static_cast<int>(t_.specialCalls.size()) + 1 > kMaxSpecialCalls)
                        return fail(std::string(kSpecialLimit) + std::to_string(kMaxSpecialCalls), false);
                    t_.specialCalls.push_back({std::string(w), 0});
                    currentSpecial_ = static_cast<int>(t_.specialCalls.size());
                    specialsByText_.emplace(std::string(w), currentSpecial_);
                }
            } else {
                if (w[0] < '0' || w[0] > 'Z') return fail(kNotAlphanumeric);
                // Only the first 5 characters of the old prefix are kept.
                pendingOldPrefix_ = std::string(w.substr(0, 5));
            }
            return true;
        case 2: {
            if (w.size() > 5) return fail(std::string(kPrefixTooLong) + "5" + " characters.");
            int entry = entryOfPrefix(w);
            // The prefix must name an entry already parsed; the first entry with that prefix is
            // used.
            if (entry == 0) return fail(kPrefixUnknown);
            if (list) {
                awardList.back().entry = static_cast<std::uint16_t>(entry);
                // One entry is the default when the line has no third field.
                awardList.back().entryCount = 1;
            } else if (state_ == ParseState::SpecialSection) {
                // For a repeated call this overwrites the entry of its first line.
                t_.specialCalls[static_cast<std::size_t>(currentSpecial_ - 1)].entry = static_cast<std::uint16_t>(entry);
            } else {
                char first = pendingOldPrefix_[0];
                auto at = std::find_if(t_.translations.begin(), t_.translations.end(),
                                       [&](const PrefixTranslation& p) { return p.oldPrefix[0] > first; });
                // The new translation goes before the first one whose old prefix starts with a
                // higher character. Translations stay grouped by first character, in file order
                // within a group.
                t_.translations.insert(at, {pendingOldPrefix_, std::string(w)});
            }
            return true;
        }
        case 3: {
            if (!list) return fail(kTwoFields);
            if (w.size() != 1 || !IsAsciiDigit(w[0])) return fail(kCountryNumberRange);
            int count = w[0] - '0';
            // The list entity may use the last entries of the table: entry + count - 1 is the
            // last one it names.
            if (awardList.back().entry + count - 1 > t_.entryCount()) return fail(kCountryNumberEnd);
            awardList.back().entryCount = static_cast<std::uint8_t>(count);
            return true;
        }
        default: return fail(list ? kThreeFields : kTwoFields);
    }
}

bool Parser::endWord(std::string_view word) {
    switch (state_) {
        case ParseState::InRanges: return rangeWord(word);
        case ParseState::EntityLine: return entityField(word);
        case ParseState::BetweenBlocks:
        case ParseState::ExpectName:
        // Words between blocks and on the name line are not fields; the name is taken from the
        // whole line later.
        case ParseState::AfterName: return true;
        default: return sectionField(word);
    }
}

void Parser::nameLine(std::string_view s) {
    s = TrimLeadingBlanks(s);
    CountryEntry& e = t_.entries.back();
    std::string name(s);
    // "WAE)" is tested last, so it wins when a name holds both markers.
    if (name.find("R150S)") != std::string::npos) e.kind = EntryKind::R150sOnly;
    if (name.find("WAE)") != std::string::npos) e.kind = EntryKind::WaeOnly;
    if (name.size() > 30) {
        name.resize(30);
        sinks_.startup.add(StartupLevel::Remark, std::string(kNameTruncated) + "\"" + name + "\"");
    }
    // Only the first '&' is replaced.
    if (std::size_t amp = name.find('&'); amp != std::string::npos) name[amp] = '+';
    e.name = name;
    state_ = ParseState::AfterName;
}

bool Parser::endSectionLine() {
    int fields = field_;
    field_ = 0;
    // Each section line needs at least a call or pattern and a prefix. The list sections may add a
    // count.
    if (fields < 2) return fail(kPrefixMissing);
    return true;
}

bool Parser::processLine(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    // The length is checked before tabs become blanks and trailing blanks are trimmed.
    if (s.size() > kMaxCountryLine) return fail(kLineTooLong);
    std::replace(s.begin(), s.end(), '\t', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();

    if (s.empty()) {
        // An empty line right after range lines leaves those ranges without an entity, so it is an
        // error.
        if (state_ == ParseState::InRanges) return fail(kUnexpectedEmptyLine);
        if (IsInBlock(state_)) closeBlock();
        return true;
    }
    if (s[0] == '=' && s.size() >= 2) {
        ParseState next;
        switch (Upper(s[1])) {
            case 'E': next = ParseState::WaeSection; break;
            case 'R': next = ParseState::R150sSection; break;
            case 'S': next = ParseState::SpecialSection; break;
            case 'T': next = ParseState::TranslationSection; break;
            default: return true;  // a comment
        }
        // A section line also ends any open block, as closeOpenBlock does.
        if (!closeOpenBlock()) return false;
        state_ = next;
        field_ = 0;
        return true;
    }

    bool nameCandidate = state_ == ParseState::ExpectName;
    // Every byte above 96 loses 32, so 'a' becomes 'A'. The expected name line keeps its case.
    if (!nameCandidate)
        for (char& c : s)
            if (static_cast<unsigned char>(c) > 96) c = static_cast<char>(c - 32);

    if (state_ == ParseState::WaeSection || state_ == ParseState::R150sSection) {
        bool wae = state_ == ParseState::WaeSection;
        auto& list = wae ? t_.waeList : t_.r150sList;
        int limit = wae ? kMaxWaeEntries : kMaxR150sEntries;
        if (static_cast<int>(list.size()) + 1 > limit)
            return fail(std::string(wae ? kWaeLimit : kR150sLimit) + std::to_string(limit), false);
        // Each non-empty list line gets its list entry before its words are read, so sectionField
        // can fill back().
        list.emplace_back();
    } else if (state_ == ParseState::TranslationSection) {
        if (static_cast<int>(t_.translations.size()) + 1 > kMaxTranslations)
            return fail(std::string(kTranslationLimit) + std::to_string(kMaxTranslations), false);
    }

    std::size_t pos = 0;
    const std::size_t n = s.size();
    while (pos < n) {
        char c = s[pos];
        if (c == ' ') {
            ++pos;
            continue;
        }
        bool sections = IsSection(state_);
        // Inside sections a colon is part of a word. Elsewhere " : " is a token of its own that
        // starts an entity.
        if (c == ':' && !sections) {
            // The start and the end of the line count as blanks.
            char before = pos == 0 ? ' ' : s[pos - 1];
            char after = pos + 1 < n ? s[pos + 1] : ' ';
            if (before != ' ' || after != ' ') return fail(kBlanksAroundColon);
            if (!newEntry()) return false;
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < n && s[end] != ' ' && !(s[end] == ':' && !sections)) ++end;
        if (!beginWord()) return false;
        if (!endWord(std::string_view(s).substr(pos, end - pos))) return false;
        pos = end;
    }

    if (IsSection(state_)) return endSectionLine();
    // A " : " on the expected name line turns it into an entity line, which then ends in the else
    // branch. Only a line that stayed a name line sets the name.
    if (state_ == ParseState::ExpectName && nameCandidate) nameLine(s);
    else if (state_ == ParseState::EntityLine) state_ = ParseState::ExpectName;
    return true;
}

bool Parser::sortRanges() {
    std::vector<PrefixRange> sorted;
    sorted.reserve(t_.ranges.size());
    // While every range so far came in order, the search for the insertion place can halve;
    // after an out-of-order insertion it scans as the rule is written.
    bool ordered = true;
    // Each range goes in front of the first sorted range that starts after its end. When none
    // does, it is appended after an overlap check against the last. For example, "DA-DK" and then
    // "DL" are appended in turn. A later "D" ("D   " to "DZZZ") finds no place in front and
    // overlaps "DL"'s end "DLZZ", which is an error.
    for (const PrefixRange& r : t_.ranges) {
        std::uint32_t to = Key(r.to);
        std::vector<PrefixRange>::iterator at;
        if (ordered) {
            at = std::upper_bound(sorted.begin(), sorted.end(), to,
                                  [](std::uint32_t k, const PrefixRange& x) { return k < Key(x.from); });
        } else {
            at = std::find_if(sorted.begin(), sorted.end(), [&](const PrefixRange& x) { return Key(x.from) > to; });
        }
        if (at != sorted.end()) {
            // Once a range lands behind one with a larger start, the list is no longer sorted by
            // start and upper_bound would be wrong.
            if (at != sorted.begin() && Key((at - 1)->from) > Key(r.from)) ordered = false;
            sorted.insert(at, r);
            continue;
        }
        if (!sorted.empty() && Key(sorted.back().to) >= Key(r.from))
            return fail(Overlap("Error", RangePairText(r), RangePairText(sorted.back())), false);
        sorted.push_back(r);
    }
    // A range put in front of a later one was never compared with the one it now follows.
    // Files may rely on that, so such an overlap is shown and the file still loads.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (Key(sorted[i - 1].to) >= Key(sorted[i].from))
            sinks_.startup.add(StartupLevel::Warning, Overlap("Warning", RangePairText(sorted[i]), RangePairText(sorted[i - 1])));
    t_.ranges = std::move(sorted);
    return true;
}

std::optional<CountryTables> Parser::run() {
    std::size_t eol = text_.find('\n');
    t_.versionText = CountryVersionOfText(text_.substr(0, eol));
    // Works because CountryVersionOfText always returns four characters "d.dd": "2.45" gives 245.
    t_.versionNumber = (t_.versionText[0] - '0') * 100 + (t_.versionText[2] - '0') * 10 + (t_.versionText[3] - '0');
    sinks_.startup.add(StartupLevel::Remark, Building(fileName_, t_.versionText));
    sinks_.progress.busy(true);

    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string_view::npos) end = text_.size();
        ++line_;
        if (!processLine(std::string(text_.substr(start, end - start)))) return std::nullopt;
        start = end + 1;
    }
    if (IsInBlock(state_) || state_ == ParseState::InRanges)
        if (!closeOpenBlock()) return std::nullopt;
    if (t_.entryCount() == 0) {
        fail(kNoEntries, false);
        return std::nullopt;
    }
    if (!sortRanges()) return std::nullopt;

    t_.buildTranslationIndex();
    t_.dxccEntities = 0;
    for (int i = 1; i <= t_.entryCount(); ++i)
        if (t_.entry(i).kind == EntryKind::Dxcc && (i == 1 || t_.entry(i).prefix != t_.entry(i - 1).prefix))
            ++t_.dxccEntities;

    auto& log = sinks_.startup;
    log.add(StartupLevel::Remark, std::string(kImported));
    log.add(StartupLevel::Remark, "  " + std::to_string(t_.ranges.size()) + " ranges for " + std::to_string(t_.dxccEntities) +
                   " DXCC entities,");
    log.add(StartupLevel::Remark, "  " + std::to_string(t_.translations.size()) + " index translations,");
    log.add(StartupLevel::Remark, "  " + std::to_string(t_.waeList.size()) + " WAE country entries,");
    log.add(StartupLevel::Remark, "  " + std::to_string(t_.r150sList.size()) + " R150S country entries and");
    log.add(StartupLevel::Remark, "  " + std::to_string(t_.specialCalls.size()) + " special calls found.");
    log.add(StartupLevel::Remark, "");
    sinks_.progress.busy(false);

    t_.adifTable.fill(0);
    for (int i = 1; i <= t_.entryCount(); ++i)
        if (t_.entry(i).adifCode != 0) t_.adifTable[static_cast<std::size_t>(t_.entry(i).adifCode)] = static_cast<std::uint16_t>(i);
    // Runs after the ranges are sorted and the ADIF table is filled.
    t_.buildIndexes();
    return std::move(t_);
}

}  // namespace

std::string CountryVersionOfText(std::string_view firstLine) {
    std::size_t at = firstLine.find("Version ");
    // "Version " must be followed by at least four characters. The result is then checked as
    // digit, dot, digit, digit, as in "Version 2.45" giving "2.45". Anything else gives "0.00".
    if (at == std::string_view::npos || firstLine.size() < at + 12) return "0.00";
    std::string_view v = firstLine.substr(at + 8, 4);
    if (!IsAsciiDigit(v[0]) || v[1] != '.' || !IsAsciiDigit(v[2]) || !IsAsciiDigit(v[3])) return "0.00";
    return std::string(v);
}

std::string ReadCountryFileVersion(FileSystem& fs, const std::string& path) {
    IoResult<std::string> text = ReadWholeFile(fs, path);
    // An unreadable file reads as version "0.00".
    if (!text.ok()) return "0.00";
    std::string_view all = text.value;
    return CountryVersionOfText(all.substr(0, all.find('\n')));
}

namespace {

// Calls f with every line of text: tabs and CRs as blanks, surrounding blanks removed.
template <class F>
void ForEachTrimmedLine(std::string_view all, F&& f) {
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string line(all.substr(start, end - start));
        start = end + 1;
        for (char& c : line)
            if (c == '\t' || c == '\r') c = ' ';
        f(std::string(TrimBlanks(line)));
    }
}

char SectionOfDirective(const std::string& line) {
    // Lines that are not section directives give -1, and so do comment directives.
    if (line.size() < 2 || line[0] != '=') return -1;
    char c = Upper(line[1]);
    return c == 'E' || c == 'R' || c == 'S' || c == 'T' ? c : -1;  // others are comments
}

}  // namespace

char LastCountrySection(std::string_view text) {
    // Stays 0 when the text has no section line.
    char section = 0;
    ForEachTrimmedLine(text, [&](const std::string& line) {
        if (char c = SectionOfDirective(line); c >= 0) section = c;
    });
    return section;
}

std::string SpecialCallsAppendix(std::string_view fileText, std::string_view lines) {
    // An empty set of lines adds nothing. Lines that would land in the special-call section are
    // appended as they are.
    if (lines.empty() || LastCountrySection(fileText) == 'S') return std::string(lines);
    return "\r\n=S" + std::string(lines);
}

std::vector<std::pair<std::string, std::string>> SpecialCallsOfText(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    char section = 0;
    ForEachTrimmedLine(text, [&](const std::string& line) {
        if (char c = SectionOfDirective(line); c >= 0) {
            section = c;
            return;
        }
        // Only lines of the special-call section count. A line with no blank has no prefix and is
        // skipped.
        if (section != 'S' || line.empty() || line[0] == '=') return;
        std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return;
        // The call is cut to 15 characters and the prefix to 5, uppercased, matching the limits
        // the parser takes.
        out.emplace_back(UpperText(line.substr(0, std::min<std::size_t>(blank, 15))),
                         UpperText(TrimBlanks(std::string_view(line).substr(blank)).substr(0, 5)));
    });
    return out;
}

std::optional<CountryTables> ParseCountryText(std::string_view text, std::string_view fileName,
                                              const CountryLoadSinks& sinks) {
    return Parser(text, fileName, sinks).run();
}

namespace {

class TrialMessages final : public Messages {
public:
    // Every question gets its default answer, so a trial parse never waits on a box.
    Answer ask(MessageKind, std::string_view, Buttons buttons) override { return DefaultAnswer(buttons); }
};

}  // namespace

bool CountryTextLoadsCleanly(std::string_view text, std::string_view fileName, Progress& progress,
                             std::vector<std::pair<int, std::string>>& problems) {
    TrialMessages messages;
    StartupLines lines;
    bool loads = ParseCountryText(text, fileName, {messages, lines, progress}).has_value();
    for (const StartupLine& l : lines.lines())
        if (l.level > 0) problems.emplace_back(l.level, l.text);
    return loads && problems.empty();
}

std::optional<CountryTables> ParseCountryFile(FileSystem& fs, const std::string& dir, const std::string& fileName,
                                              const CountryLoadSinks& sinks) {
    // The name is looked up in dir through ResolveNoCase. A missing or unreadable file shows an
    // abort box and gives no tables.
    std::string path = ResolveNoCase(fs, dir, fileName);
    IoResult<std::string> text = ReadWholeFile(fs, path);
    if (!text.ok()) {
        sinks.messages.ask(MessageKind::Error, MissingFile(fileName), Buttons::AbortOnly);
        return std::nullopt;
    }
    return ParseCountryText(text.value, fileName, sinks);
}

}  // namespace orvane
