// Stored texts are single bytes of Windows-1252, so that files move between stations
// unchanged; the windows work in Unicode. This pair converts at that boundary.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Every byte has a character: the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, so any stored byte
// survives a trip through a window.
char16_t Cp1252ToUnicode(char byte);
// "?" for a character the code page cannot hold.
char UnicodeToCp1252(char32_t ch);

std::u16string Cp1252ToUtf16(std::string_view bytes);
// A surrogate pair (one character outside the basic plane) gives one "?".
std::string Utf16ToCp1252(std::u16string_view text);

// For terminals and UTF-8 files; a malformed UTF-8 sequence gives one "?".
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view text);

}  // namespace orvane
