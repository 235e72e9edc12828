// Morse code of the characters the program keys: letters, digits, "," "." "/" "?" "@", "-" (sent
// as the double dash -...-) and the umlauts. Characters are upper case, in Windows-1252 (Ä 196,
// Ö 214, Ü 220); the umlauts of the old DOS code page (142, 153, 154) are taken too.
#pragma once

#include <string_view>

namespace orvane {

// "." and "-" for the elements; empty for a character that is not sent.
std::string_view MorseOf(char upper);

}  // namespace orvane
