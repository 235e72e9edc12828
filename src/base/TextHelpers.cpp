/*
 * Text helpers for Windows-1252 strings: upper-casing through a 256-entry table built at compile
 * time, padding, trimming by several character classes, and word splitting. Tokenize records each
 * word as a 1-based start and a length, which TokenText reads back. NthWord splits on spaces only.
 */
#include "base/TextHelpers.h"

#include <algorithm>

namespace orvane {

namespace {

// Stored texts are Windows-1252: its small letters to their capitals. "ß" (223), "µ" (181)
// and "ÿ"'s neighbours without a capital stay; "÷" (247) is no letter.
constexpr std::array<unsigned char, 256> MakeUpperMap() {
    std::array<unsigned char, 256> map{};
    // Starts as the identity, so every byte without a rule maps to itself.
    for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 'a' + 'A');
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) map[c] = static_cast<unsigned char>(c - 0x20);  // à..þ -> À..Þ
    map[0x9A] = 0x8A;  // š -> Š
    map[0x9C] = 0x8C;  // œ -> Œ
    map[0x9E] = 0x8E;  // ž -> Ž
    map[0xFF] = 0x9F;  // ÿ -> Ÿ
    return map;
}

constexpr std::array<unsigned char, 256> kUpperMap = MakeUpperMap();

// In Tokenize a run of these counts as one gap, so "A, B;;C" gives three tokens.
constexpr bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ',' || c == ':' || c == ';'; }

}  // namespace

// Indexes through unsigned char, so bytes above 127 never become negative indices.
char UpperChar(char c) { return static_cast<char>(kUpperMap[static_cast<unsigned char>(c)]); }

// Expects a character that is already upper case: 'a' is not a name character, 'A' is.
bool IsNameChar(char upper) {
    auto u = static_cast<unsigned char>(upper);
    // The German umlauts and "ß" of Windows-1252: Ä 196, Ö 214, Ü 220, ß 223.
    return (u >= 'A' && u <= 'Z') || u == ' ' || u == 196 || u == 214 || u == 220 || u == 223;
}

char UpperChar(char c, bool& isNameChar) {
    char u = UpperChar(c);
    isNameChar = IsNameChar(u);
    return u;
}

// Maps each byte in place through the table. The length never changes, since every letter has a
// one-byte capital here.
void UpperTextInPlace(std::string& text) {
    for (char& c : text) c = UpperChar(c);
}

std::string UpperText(std::string_view text) {
    std::string s(text);
    UpperTextInPlace(s);
    return s;
}

// Blanks positions from length up to n, never past the span's end. Nothing happens when length is
// n or more.
void PadBlanks(std::span<char> chars, std::size_t length, std::size_t n) {
    std::size_t end = std::min(n, chars.size());
    for (std::size_t i = length; i < end; ++i) chars[i] = ' ';
}

// Cuts to n or pads with spaces to exactly n: ("AB", 4) gives "AB  " and ("ABCDE", 3) gives "ABC".
std::string PadOrCut(std::string_view text, std::size_t n) {
    std::string s(text.substr(0, n));
    s.resize(n, ' ');
    return s;
}

std::string RepeatText(std::string_view text, int n) {
    std::string s;
    // An n of zero or less gives an empty string; this check also keeps the size cast below from
    // wrapping.
    if (n <= 0) return s;
    s.reserve(text.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s.append(text);
    return s;
}

std::string RemoveBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s.push_back(c);
    return s;
}

// Trailing spaces only: a trailing tab still counts toward the length.
std::size_t TrimmedLength(std::string_view text) { return TrimTrailingBlanks(text).size(); }

namespace {

template <typename Strip>
std::string_view TrimFront(std::string_view text, Strip strip) {
    while (!text.empty() && strip(text.front())) text.remove_prefix(1);
    return text;
}

template <typename Strip>
std::string_view TrimBack(std::string_view text, Strip strip) {
    while (!text.empty() && strip(text.back())) text.remove_suffix(1);
    return text;
}

template <typename Strip>
std::string_view TrimBoth(std::string_view text, Strip strip) {
    // Strips the front first, then the back: "  AB " gives "AB", and text made only of stripped
    // characters gives an empty view.
    return TrimBack(TrimFront(text, strip), strip);
}

constexpr bool IsBlank(char c) { return c == ' '; }
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsBlankTabOrLineBreak(char c) { return IsBlankOrTab(c) || IsLineBreak(c); }
// Compares as unsigned, so bytes 0..32 count as space while Windows-1252 letters above 127 stay.
constexpr bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// Each trim keeps the middle intact and returns a view into the caller's text, so that text must
// outlive the result.
std::string_view TrimBlanks(std::string_view text) { return TrimBoth(text, IsBlank); }
std::string_view TrimLeadingBlanks(std::string_view text) { return TrimFront(text, IsBlank); }
std::string_view TrimTrailingBlanks(std::string_view text) { return TrimBack(text, IsBlank); }
std::string_view TrimBlanksAndTabs(std::string_view text) { return TrimBoth(text, IsBlankOrTab); }
std::string_view TrimBlanksTabsAndLineBreaks(std::string_view text) { return TrimBoth(text, IsBlankTabOrLineBreak); }
std::string_view TrimTrailingLineBreaks(std::string_view text) { return TrimBack(text, IsLineBreak); }
std::string_view TrimSpace(std::string_view text) { return TrimBoth(text, IsSpaceOrControl); }

// Reads only the first kMaxTokenizedLength characters and keeps at most kMaxTokens tokens; further
// words are dropped. Starts are 1-based: "  CQ DX" gives {3,2} and {6,2}.
int Tokenize(std::string_view text, std::array<Token, kMaxTokens>& tokens) {
    text = text.substr(0, kMaxTokenizedLength);
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        if (i == text.size()) break;
        // Tested only once another word is found, so the return value is the number of words,
        // capped at kMaxTokens.
        if (count == kMaxTokens) break;
        std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        tokens[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(start + 1),
                                                     static_cast<std::uint8_t>(i - start)};
    }
    return count;
}

std::string_view TokenText(std::string_view text, const Token& token) {
    // A start of 0 means an empty token, and a start past the text gives an empty view. substr
    // clips a length that runs past the end.
    if (token.start == 0 || token.start > text.size()) return {};
    return text.substr(token.start - 1u, token.length);
}

// Counts words separated by single or repeated spaces, starting at 1: ("CQ  DX  TEST", 2) gives
// "DX". An n below 1 or beyond the last word gives an empty string.
std::string NthWord(std::string_view text, int n) {
    if (n < 1) return {};
    std::size_t i = 0;
    // Ends only through a return: each pass either finds a word or reaches the end of the text.
    for (int w = 1;; ++w) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) return {};
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (w == n) return std::string(text.substr(start, i - start));
    }
}

}  // namespace orvane
