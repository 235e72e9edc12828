/*
 * Converts cty.dat text and its CSV of ADIF numbers into a country file in the program's format.
 * ParseCty splits the records into entities with alias lists, and ParseAdifNumbers supplies each
 * entity's ADIF number. ConvertCtyToCountryFile checks them, links each WAE-only entity to a DXCC
 * entity and sorts every alias into one output. Prefixes of up to four characters go through
 * PrefixTrie into range words of an entity block, longer prefixes become "*" special-call
 * patterns, and exact calls become special calls. The written text is then loaded by the program's
 * own parser, and any reported problem turns the result into an error.
 */
#include "country/CtyConverter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "country/CountryFileParser.h"

namespace orvane {

namespace {

// ASCII only: no locale is involved, and bytes outside "a".."z" are left as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Zones, continent and position of an entity or of one of its prefixes.
struct Props {
    int cq = 0;
    int itu = 0;
    std::string continent;
    int latitude = 0;   // hundredths, north positive
    int longitude = 0;  // hundredths, east positive
    // The tie makes two Props equal only when all five values agree; this equality decides whether
    // an alias needs a block of its own.
    auto key() const { return std::tie(cq, itu, continent, latitude, longitude); }
    bool operator<(const Props& o) const { return key() < o.key(); }
    bool operator==(const Props& o) const { return key() == o.key(); }
};

struct Alias {
    bool exact = false;
    std::string text;
    // Starts as a copy of the owner's values, so an alias without overrides equals its entity and
    // shares its block.
    Props props;  // the owner's, with this alias's overrides
    bool overridden = false;
};

struct Entity {
    std::string name;
    std::string primary;  // as written, with "*" for WAE-only entities
    std::string prefix;   // ours
    bool waeOnly = false;
    Props props;
    int adif = 0;
    std::vector<Alias> aliases;
    // The index of the last DXCC entity with the same ADIF number; -1 until linked.
    int parent = -1;  // the DXCC entity of a WAE-only one
    // The distinct Props under which this entity's prefixes occur, with index 0 being the entity's
    // own; each variant that gets prefixes becomes a block and an entity line of its own.
    std::vector<Props> variants;
};

// Numbers of the data as a whole text: no locale, no trailing characters, no wrap-around.
std::optional<int> ReadInt(std::string_view text) {
    std::string trimmed(TrimBlanksTabsAndLineBreaks(text));
    std::string_view s = trimmed;
    // from_chars rejects a leading "+", so one is skipped; "+-5" keeps its "+" and fails. Example:
    // " +12 " gives 12, while "12a" and "" give nothing.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Degrees with decimals ("37.53", "-157.48") as whole hundredths, within +-limit.
std::optional<int> ReadHundredths(std::string_view text, double limit) {
    std::string trimmed(TrimBlanksTabsAndLineBreaks(text));
    std::string_view s = trimmed;
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    double degrees = 0;
    // fixed format rejects exponent notation, and the range check keeps the value within a
    // latitude or longitude. Example: "-157.48" with limit 180 gives -15748 through rounding.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), degrees, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(degrees) ||
        std::fabs(degrees) > limit)
        return std::nullopt;
    return static_cast<int>(std::lround(degrees * 100));
}

// One alias: "=" for an exact call, then the text, then overrides (cq) [itu] <lat/lon> {cont} ~utc~.
std::optional<Alias> ParseAlias(std::string_view a, const Props& base, std::string& error) {
    Alias out;
    out.props = base;
    if (!a.empty() && a[0] == '=') {
        out.exact = true;
        a.remove_prefix(1);
    }
    // The alias text runs up to the first override opener. Example: "VE8(2)[4]" gives text "VE8",
    // CQ zone 2 and ITU zone 4.
    std::size_t end = a.find_first_of("([<{~");
    out.text = Upper(std::string(TrimBlanksTabsAndLineBreaks(a.substr(0, end))));
    while (end != std::string_view::npos && end < a.size()) {
        char open = a[end];
        // Anything other than the four openers, including "~", is closed by "~".
        char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>' : open == '{' ? '}' : '~';
        std::size_t stop = a.find(close, end + 1);
        if (stop == std::string_view::npos) {
            error = "unclosed override in " + std::string(a);
            return std::nullopt;
        }
        std::string_view value = a.substr(end + 1, stop - end - 1);
        bool good = true;
        switch (open) {
            case '(': {
                std::optional<int> cq = ReadInt(value);
                good = cq.has_value();
                out.props.cq = cq.value_or(0);
                break;
            }
            case '[': {
                std::optional<int> itu = ReadInt(value);
                good = itu.has_value();
                out.props.itu = itu.value_or(0);
                break;
            }
            case '{': out.props.continent = Upper(std::string(value)); break;
            case '<': {
                std::size_t slash = value.find('/');
                std::optional<int> lat = ReadHundredths(value.substr(0, slash), 90);
                std::optional<int> lon = slash == std::string_view::npos ? std::nullopt
                                                                          : ReadHundredths(value.substr(slash + 1), 180);
                good = lat && lon;
                out.props.latitude = lat.value_or(0);
                // The longitude is negated, as in the entity line, so that Props holds east as
                // positive.
                out.props.longitude = -lon.value_or(0);
                break;
            }
            default: break;  // the UTC offset is not kept
        }
        if (!good) {
            error = "bad override in " + std::string(a);
            return std::nullopt;
        }
        // A UTC-offset group alone leaves overridden false.
        out.overridden = open != '~' || out.overridden;
        end = stop + 1;
    }
    // An alias that was only overrides, such as "(5)", is refused.
    if (out.text.empty()) {
        error = "empty prefix";
        return std::nullopt;
    }
    return out;
}

// Records end at ";" and hold eight ":" fields, and the alias list follows the eighth colon. Text
// after the last ";" that is not blank sets an error, so the function returns false even though it
// stops without returning early.
bool ParseCty(std::string_view dat, std::vector<Entity>& entities, std::string& error) {
    std::size_t start = 0;
    while (start < dat.size()) {
        std::size_t semicolon = dat.find(';', start);
        if (semicolon == std::string_view::npos) {
            if (!TrimBlanksTabsAndLineBreaks(dat.substr(start)).empty()) error = "data after the last entity";
            break;
        }
        std::string_view record = dat.substr(start, semicolon - start);
        start = semicolon + 1;
        std::array<std::string, 8> f;
        std::size_t pos = 0;
        for (std::string& field : f) {
            std::size_t colon = record.find(':', pos);
            if (colon == std::string_view::npos) {
                error = "entity line with fewer than 8 fields: " +
                        std::string(TrimBlanksTabsAndLineBreaks(record.substr(0, 60)));
                return false;
            }
            field = std::string(TrimBlanksTabsAndLineBreaks(record.substr(pos, colon - pos)));
            pos = colon + 1;
        }
        Entity e;
        e.name = f[0];
        e.primary = f[7];
        // A leading "*" on the primary prefix marks a WAE-only entity; the "*" is kept in primary,
        // because the ADIF map is keyed by primary.
        e.waeOnly = !e.primary.empty() && e.primary[0] == '*';
        e.prefix = Upper(e.waeOnly ? e.primary.substr(1) : e.primary);
        // The resolution's call-area table knows the United States as "W".
        if (e.prefix == "K") e.prefix = "W";
        std::optional<int> cq = ReadInt(f[1]), itu = ReadInt(f[2]);
        std::optional<int> lat = ReadHundredths(f[4], 90), lon = ReadHundredths(f[5], 180);
        if (!cq || !itu || !lat || !lon) {
            error = "bad number in the entity line of " + e.name;
            return false;
        }
        // The source longitude is negated, like every longitude here, to the east-positive
        // convention of Props.
        e.props = {*cq, *itu, Upper(f[3]), *lat, -*lon};
        std::string_view list = record.substr(pos);
        std::size_t a = 0;
        // Aliases are split at commas; empty pieces are skipped, and the first bad alias stops the
        // whole parse with its error.
        while (a < list.size()) {
            std::size_t comma = list.find(',', a);
            if (comma == std::string_view::npos) comma = list.size();
            std::string text(TrimBlanksTabsAndLineBreaks(list.substr(a, comma - a)));
            a = comma + 1;
            if (text.empty()) continue;
            std::optional<Alias> alias = ParseAlias(text, e.props, error);
            if (!alias) return false;
            e.aliases.push_back(std::move(*alias));
        }
        entities.push_back(std::move(e));
    }
    return error.empty();
}

// Lines with fewer than three commas, or a third field that is not a whole number, are skipped.
// The key is the trimmed first field, and a later line with the same key overwrites an earlier
// one.
std::map<std::string, int> ParseAdifNumbers(std::string_view csv) {
    std::map<std::string, int> adif;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find('\n', start);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = csv.substr(start, end - start);
        start = end + 1;
        std::size_t c1 = line.find(',');
        std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
        std::size_t c3 = c2 == std::string_view::npos ? c2 : line.find(',', c2 + 1);
        if (c3 == std::string_view::npos) continue;
        if (std::optional<int> number = ReadInt(line.substr(c2 + 1, c3 - c2 - 1)))
            adif[std::string(TrimBlanksTabsAndLineBreaks(line.substr(0, c1)))] = *number;
    }
    return adif;
}

// The prefixes of up to four characters, each leading to one block (entity and variant).
// Character positions run over "0".."Z"; other characters do not occur in prefixes.
class PrefixTrie {
public:
    // Node 0 is the root, and child slot 0 means no child, which is possible because no node's
    // child is the root.
    PrefixTrie() : nodes_(1) {}
    bool insert(const std::string& prefix, int block) {
        int node = 0;
        for (char c : prefix) {
            // Slots 10..16 (":".."@") are refused as well, so each accepted character is a digit
            // or an upper-case letter.
            if (c < '0' || c > 'Z' || (c > '9' && c < 'A')) return false;
            std::size_t slot = static_cast<std::size_t>(c - '0');
            if (nodes_[static_cast<std::size_t>(node)].child[slot] == 0) {
                int created = static_cast<int>(nodes_.size());
                nodes_.emplace_back();
                nodes_[static_cast<std::size_t>(node)].child[slot] = created;
            }
            node = nodes_[static_cast<std::size_t>(node)].child[slot];
        }
        // A prefix inserted twice keeps the block of the later insert.
        nodes_[static_cast<std::size_t>(node)].block = block;
        return true;
    }
    // Range words with their blocks. A node's own block covers the gaps between its children;
    // a child with children of its own is emitted as its own ranges, the rest as runs of
    // neighbouring characters with the same block.
    void emit(std::vector<std::pair<std::string, int>>& out) const { emitNode(0, "", -1, out); }

private:
    struct Node {
        std::array<int, 43> child{};
        int block = -1;
        bool hasChildren() const {
            for (int c : child)
                if (c) return true;
            return false;
        }
    };
    void emitNode(int index, const std::string& head, int inherited, std::vector<std::pair<std::string, int>>& out) const {
        const Node& node = nodes_[static_cast<std::size_t>(index)];
        // A node without a block of its own inherits its nearest ancestor's, so "OH" also covers
        // "OH5" unless "OH5" has a block of its own.
        int own = node.block >= 0 ? node.block : inherited;
        // A leaf becomes a single word. The root is never emitted bare, because ParseAlias refuses
        // empty prefixes and the empty head is skipped.
        if (!node.hasChildren()) {
            if (own >= 0 && !head.empty()) out.emplace_back(head, own);
            return;
        }
        // A call of the head alone ("OH") is compared over its own length only and takes the
        // first range in sorted order that holds it. When that range is a longer prefix's
        // ("OH0"), a word of the head and "/" sorts before it and leads to the head's entity;
        // "/" never stands inside a call part, so no call takes it otherwise.
        std::size_t firstOut = out.size();
        // Runs go over digits and letters; the signs between "9" and "A" never start or end
        // one, though a run may span them (calls do not contain them).
        int runStart = -1, runEnd = -1, runBlock = -1;
        auto flush = [&]() {
            if (runStart < 0) return;
            std::string a = head + static_cast<char>('0' + runStart);
            std::string b = head + static_cast<char>('0' + runEnd);
            // A run over every slot collapses to the head itself, so "OH" with all children in one
            // block is written as "OH" rather than "OH0-OHZ".
            if (runStart == 0 && runEnd == 42 && !head.empty()) out.emplace_back(head, runBlock);
            else out.emplace_back(runStart == runEnd ? a : a + "-" + b, runBlock);
            runStart = -1;
        };
        for (int c = 0; c < 43; ++c) {
            // The slots ":".."@" are neither visited nor able to break a run, so a run may go from
            // "9" straight to "A".
            if (c > 9 && c < 17) continue;
            int childIndex = node.child[static_cast<std::size_t>(c)];
            // Recursing for a child with children gives its own children separate words, with its
            // block as their inherited one.
            if (childIndex && nodes_[static_cast<std::size_t>(childIndex)].hasChildren()) {
                flush();
                emitNode(childIndex, head + static_cast<char>('0' + c), own, out);
                continue;
            }
            int block = own;
            if (childIndex && nodes_[static_cast<std::size_t>(childIndex)].block >= 0)
                block = nodes_[static_cast<std::size_t>(childIndex)].block;
            if (block < 0) {
                flush();
                continue;
            }
            if (runStart >= 0 && runBlock == block) {
                runEnd = c;
                continue;
            }
            flush();
            runStart = runEnd = c;
            runBlock = block;
        }
        flush();
        // Example: "OH" in block 1 and the leaf "OH0" in block 2 give "OH0" for block 2 and
        // "OH1-OHZ" for block 1, and since the first word is not block 1's, "OH/" is added for it.
        if (own >= 0 && !head.empty() && out.size() > firstOut && out[firstOut].second != own)
            out.emplace_back(head + "/", own);
    }
    std::vector<Node> nodes_;
};

// The values the country file takes: a continent of six, CQ zones 1..40, ITU zones 1..90.
// Empty when they fit, else why not.
std::string CheckProps(const Props& p) {
    // The set of continents is closed, and an upper-case code is expected; ParseCty and ParseAlias
    // convert the codes to upper case before the check.
    static constexpr std::string_view kContinents[] = {"EU", "AS", "AF", "NA", "SA", "OC"};
    if (std::find(std::begin(kContinents), std::end(kContinents), p.continent) == std::end(kContinents))
        return "wrong continent \"" + p.continent + "\"";
    if (p.cq < 1 || p.cq > 40) return "CQ zone " + std::to_string(p.cq) + " not in 1..40";
    if (p.itu < 1 || p.itu > 90) return "ITU zone " + std::to_string(p.itu) + " not in 1..90";
    return {};
}

// One entity line: prefix, continent, CQ zone, ITU zone, latitude, longitude and ADIF number, with
// positions in hundredths.
std::string EntityLine(const std::string& prefix, const Props& p, int adif) {
    return " : " + prefix + " " + p.continent + " " + std::to_string(p.cq) + " " + std::to_string(p.itu) + " " +
           std::to_string(p.latitude) + " " + std::to_string(p.longitude) + " " + std::to_string(adif);
}

const char* const kNotice[] = {
    "Country data: Copyright (c) 1994- Jim Reisert AD1C, https://www.country-files.com",
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this",
    "software and associated documentation files (the \"Software\"), to deal in the Software",
    "without restriction, including without limitation the rights to use, copy, modify, merge,",
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons",
    "to whom the Software is furnished to do so, subject to the following conditions:",
    "The above copyright notice and this permission notice shall be included in all copies or",
    "substantial portions of the Software.",
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,",
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR",
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE",
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR",
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER",
    "DEALINGS IN THE SOFTWARE.",
};

}  // namespace

std::string CtyVersionOfDate(int year, int month, int day) {
    using namespace std::chrono;
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return {};
    // The version counts whole weeks since the fixed day in the code, written as D.DD. Example:
    // 123 weeks give "1.23". A day before it, or more than 999 weeks, gives an empty text, and so
    // does an invalid calendar date.
    long days = (sys_days{date} - sys_days{std::chrono::year{2015} / January / 1}).count();
    if (days < 0 || days / 7 > 999) return {};
    int weeks = static_cast<int>(days / 7);
    std::string v = std::to_string(weeks / 100) + "." + std::to_string(weeks / 10 % 10) + std::to_string(weeks % 10);
    return v;
}

// The steps run in a fixed order: parse, validate, link, assign blocks, emit and write, then check
// by reloading. Every failure returns at once with error set and ok left false, while notes
// collect aliases that were left out.
CtyConversion ConvertCtyToCountryFile(std::string_view ctyDat, std::string_view ctyCsv, std::string_view version) {
    CtyConversion out;
    std::vector<Entity> entities;
    if (!ParseCty(ctyDat, entities, out.error)) return out;
    if (entities.empty()) {
        out.error = "no entities found";
        return out;
    }
    std::map<std::string, int> adif = ParseAdifNumbers(ctyCsv);
    std::string date;
    for (Entity& e : entities) {
        auto it = adif.find(e.primary);
        if (it == adif.end() || it->second < 1 || it->second > 999) {
            out.error = "no ADIF number for " + e.primary + " (" + e.name + ")";
            return out;
        }
        e.adif = it->second;
        if (e.prefix.size() > 5) {
            out.error = "entity prefix longer than 5 characters: " + e.primary;
            return out;
        }
        if (std::string why = CheckProps(e.props); !why.empty()) {
            out.error = why + " in the entity line of " + e.name;
            return out;
        }
        for (const Alias& a : e.aliases) {
            // The last "=VER" exact alias with eight characters after "VER" supplies the date,
            // which is read as yyyymmdd.
            if (a.exact && a.text.size() == 11 && a.text.rfind("VER", 0) == 0) date = a.text.substr(3);
            if (std::string why = CheckProps(a.props); !why.empty()) {
                out.error = why + " in " + (a.exact ? "=" : "") + a.text + " of " + e.name;
                return out;
            }
        }
    }
    // A WAE-only entity counts for DXCC as the entity with its ADIF number.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (!entities[i].waeOnly) continue;
        // When several DXCC entities share the number, the last one becomes the parent.
        for (std::size_t j = 0; j < entities.size(); ++j)
            if (!entities[j].waeOnly && entities[j].adif == entities[i].adif) entities[i].parent = static_cast<int>(j);
        if (entities[i].parent < 0) {
            out.error = "no DXCC entity with the ADIF number of " + entities[i].primary;
            return out;
        }
    }

    // A version passed by the caller wins over the date marker; either must produce "D.DD" with
    // the dot second.
    out.version = std::string(version);
    if (out.version.empty() && date.size() == 8) {
        std::optional<int> y = ReadInt(date.substr(0, 4)), m = ReadInt(date.substr(4, 2)), d = ReadInt(date.substr(6, 2));
        if (y && m && d) out.version = CtyVersionOfDate(*y, *m, *d);
    }
    if (out.version.size() != 4 || out.version[1] != '.') {
        out.error = "no version: the data carry no date marker; give one with --version D.DD";
        return out;
    }

    // Blocks: each DXCC entity with its zone variants; prefixes lead to blocks.
    for (Entity& e : entities)
        if (!e.waeOnly) e.variants.push_back(e.props);
    std::vector<std::pair<int, int>> blocks;  // entity, variant
    std::map<std::pair<int, int>, int> blockOf;
    // Finds the owner's variant equal to p or appends it, then returns the block number for
    // (entity, variant), creating the block once. The block numbers index wordsOfBlock.
    auto blockFor = [&](int entity, const Props& p) {
        Entity& owner = entities[static_cast<std::size_t>(entity)];
        int v = 0;
        while (v < static_cast<int>(owner.variants.size()) && !(owner.variants[static_cast<std::size_t>(v)] == p)) ++v;
        if (v == static_cast<int>(owner.variants.size())) owner.variants.push_back(p);
        auto [it, added] = blockOf.emplace(std::make_pair(entity, v), static_cast<int>(blocks.size()));
        if (added) blocks.emplace_back(entity, v);
        return it->second;
    };

    PrefixTrie trie;
    std::vector<std::pair<std::string, std::string>> patterns, exactCalls, waeLines;
    std::set<std::string> waeSeen;
    int zoneLost = 0, waeSlashed = 0;
    // WAE-only aliases are also indexed under their parent's blocks and prefix, so a DXCC
    // resolution never lands on a WAE-only entity.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        int dxcc = e.waeOnly ? e.parent : static_cast<int>(i);
        const std::string& dxccPrefix = entities[static_cast<std::size_t>(dxcc)].prefix;
        for (const Alias& a : e.aliases) {
            if (e.waeOnly) {
                // The WAE list is matched against one slash part of at most 6 characters.
                if (a.text.find('/') != std::string::npos) ++waeSlashed;
                else if (waeSeen.insert(a.text.substr(0, 6)).second) waeLines.emplace_back(a.text.substr(0, 6), e.prefix);
            }
            if (a.exact) {
                if (a.text.size() > 15) {
                    out.notes.push_back("exact call longer than 15 characters left out: " + a.text);
                    continue;
                }
                // A special call names its entity by prefix, which is the entity's first block.
                if (!(a.props == entities[static_cast<std::size_t>(dxcc)].props)) ++zoneLost;
                exactCalls.emplace_back(a.text, dxccPrefix);
            } else if (a.text.size() > 4) {
                // Kept as a prefix pattern with its "*" when that fits a special call.
                if (a.text.size() + 1 > 15) out.notes.push_back("prefix longer than 14 characters left out: " + a.text);
                else patterns.emplace_back(a.text + "*", dxccPrefix);
            } else if (!trie.insert(a.text, blockFor(dxcc, a.props))) {
                out.notes.push_back("prefix with a character outside 0..Z left out: " + a.text);
            }
        }
    }
    if (zoneLost)
        out.notes.push_back(std::to_string(zoneLost) +
                            " exact calls with their own zones or position get those of their entity");
    if (waeSlashed)
        out.notes.push_back(std::to_string(waeSlashed) + " WAE exact calls with \"/\" are left out of the WAE list");

    std::vector<std::pair<std::string, int>> words;
    trie.emit(words);
    // Words are grouped by block, so each variant's range lines can be written above its own
    // entity line.
    std::vector<std::vector<std::string>> wordsOfBlock(blocks.size());
    for (auto& [word, block] : words) wordsOfBlock[static_cast<std::size_t>(block)].push_back(word);

    std::string& t = out.text;
    auto line = [&](const std::string& s) { t += s + "\r\n"; };
    line("=Version " + out.version + "  country data of " +
         (date.size() == 8 ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) : "unknown date") +
         ", converted from cty.dat by orvane-cli country from-cty");
    for (const char* n : kNotice) line(std::string("= ") + n);
    line("");

    // WAE-only entities first: the ADIF table takes the last entry of a number, which must be
    // the DXCC entity they belong to.
    for (const Entity& e : entities) {
        if (!e.waeOnly) continue;
        line(EntityLine(e.prefix, e.props, e.adif));
        line(e.name.substr(0, 24) + " (WAE)");
        line("");
        ++out.entities;
    }
    // Each variant writes its range lines and then its entity line with the same prefix. Variant 0
    // is written even when it has no ranges, so that special calls naming the prefix find the
    // entity.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        if (e.waeOnly) continue;
        ++out.entities;
        for (std::size_t v = 0; v < e.variants.size(); ++v) {
            auto found = blockOf.find({static_cast<int>(i), static_cast<int>(v)});
            std::string rangeLine;
            if (found != blockOf.end()) {
                for (const std::string& w : wordsOfBlock[static_cast<std::size_t>(found->second)]) {
                    // A word starts a new line when adding it and a blank would pass 78
                    // characters.
                    if (!rangeLine.empty() && rangeLine.size() + 1 + w.size() > 78) {
                        line(rangeLine);
                        rangeLine.clear();
                    }
                    rangeLine += (rangeLine.empty() ? "" : " ") + w;
                    ++out.ranges;
                }
            }
            if (!rangeLine.empty()) line(rangeLine);
            if (v > 0 && found == blockOf.end()) continue;  // a variant only exact calls had
            line(EntityLine(e.prefix, e.variants[v], e.adif));
            line(e.name.substr(0, 30));
            line("");
            ++out.variants;
        }
    }
    line("=E");
    // Each WAE line is a pattern of at most six characters, padded to 16 columns and followed by
    // the entity's prefix.
    for (auto& [pattern, prefix] : waeLines) line(pattern + std::string(16 - pattern.size(), ' ') + prefix);
    out.waeLines = static_cast<int>(waeLines.size());
    line("=S");
    // Prefix patterns before exact calls: an exact call of the same length wins as the later line.
    for (auto* list : {&patterns, &exactCalls})
        for (auto& [call, prefix] : *list) line(call + std::string(call.size() < 16 ? 16 - call.size() : 1, ' ') + prefix);
    out.specialCalls = static_cast<int>(patterns.size() + exactCalls.size());

    // What is written must load as an update would take it: the program's own parser reads
    // it, and any error or warning line refuses the conversion.
    NullProgress progress;
    std::vector<std::pair<int, std::string>> problems;
    // The problems reported by the load are joined into the error, with "refused" used when none
    // are given.
    if (!CountryTextLoadsCleanly(out.text, "COUNTRY.TXT", progress, problems)) {
        std::string why;
        for (auto& [level, text] : problems) why += (why.empty() ? "" : " ") + std::string(TrimBlanks(text));
        out.error = "the converted file does not load: " + (why.empty() ? std::string("refused") : why);
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace orvane
