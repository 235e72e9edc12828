// The text helpers of the whole program: the upper-casing of calls, names, keys and file
// names (a byte map over Windows-1252, the code page of every stored text), padding, cutting
// and splitting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/CountedString.h"

namespace orvane {

// "a".."z" to "A".."Z" and the small letters of Windows-1252 to their capitals (224..254
// but 247 minus 32; 154, 156, 158 to 138, 140, 142; 255 to 159); every other byte stays,
// ASCII outside the letters included.
char UpperChar(char c);
// The same, and whether the result is a name character: "A".."Z", blank, and the umlauts and
// "ß" of Windows-1252 (196 Ä, 214 Ö, 220 Ü, 223 ß).
char UpperChar(char c, bool& isNameChar);
bool IsNameChar(char upper);
std::string UpperText(std::string_view text);
void UpperTextInPlace(std::string& text);

// Blanks after the content up to character position n (1-based), never past the capacity;
// the length stays.
void PadBlanks(std::span<char> chars, std::size_t length, std::size_t n);
template <std::size_t N>
void PadBlanks(CountedString<N>& text, std::size_t n) {
    PadBlanks(std::span<char>(text.chars), text.length, n);
}

// Exactly n characters: blank-padded or cut.
std::string PadOrCut(std::string_view text, std::size_t n);
// The text n times; empty for n <= 0.
std::string RepeatText(std::string_view text, int n);
std::string RemoveBlanks(std::string_view text);
// Whether c is one of '0'..'9' (no other digits of any code page or locale).
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The trims below each strip exactly the bytes they name; 0xA0 and every byte above 0x7F stay.
// The length without trailing blanks (' ').
std::size_t TrimmedLength(std::string_view text);
// Without leading and trailing blanks (' ').
std::string_view TrimBlanks(std::string_view text);
// Without leading blanks (' ').
std::string_view TrimLeadingBlanks(std::string_view text);
// Without trailing blanks (' ').
std::string_view TrimTrailingBlanks(std::string_view text);
// Without leading and trailing blanks and tabs (' ', '\t').
std::string_view TrimBlanksAndTabs(std::string_view text);
// Without leading and trailing blanks, tabs, CRs and LFs (' ', '\t', '\r', '\n').
std::string_view TrimBlanksTabsAndLineBreaks(std::string_view text);
// Without trailing CRs and LFs ('\r', '\n').
std::string_view TrimTrailingLineBreaks(std::string_view text);
// Without leading and trailing blanks and control characters (every byte up to 0x20).
std::string_view TrimSpace(std::string_view text);

inline constexpr int kMaxTokens = 20;
// Positions are stored in bytes, so only the first 255 characters are split.
inline constexpr std::size_t kMaxTokenizedLength = 255;

struct Token {
    std::uint8_t start = 0;   // 1-based
    std::uint8_t length = 0;
};

// Tokens separated by runs of tab, blank, ",", ":" and ";"; at most 20. Returns the count.
int Tokenize(std::string_view text, std::array<Token, kMaxTokens>& tokens);
// The text of a token from Tokenize.
std::string_view TokenText(std::string_view text, const Token& token);

// The n-th blank-separated word (1-based); empty when there are fewer.
std::string NthWord(std::string_view text, int n);

}  // namespace orvane
