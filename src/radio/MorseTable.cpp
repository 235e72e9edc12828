/*
 * Maps one upper-case character to its Morse elements through a letter table indexed from 'A', a
 * digit table indexed from '0', and a switch for punctuation and both umlaut encodings.
 */
#include "radio/MorseTable.h"

namespace orvane {

std::string_view MorseOf(char upper) {
    static constexpr std::string_view kLetters[26] = {
        ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",   ".---", "-.-",  ".-..", "--",
        "-.",   "---",  ".--.", "--.-", ".-.", "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--..",
    };
    static constexpr std::string_view kDigits[10] = {
        "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",
    };
    // Without the unsigned cast, characters above 127 would be negative and could never match the
    // umlaut cases.
    const auto u = static_cast<unsigned char>(upper);
    if (u >= 'A' && u <= 'Z') return kLetters[u - 'A'];
    if (u >= '0' && u <= '9') return kDigits[u - '0'];
    switch (u) {
    case ',': return "--..--";
    case '.': return ".-.-.-";
    case '/': return "-..-.";
    case '?': return "..--..";
    case '@': return ".--.-.";
    case '-': return "-...-";
    case 196: case 142: return ".-.-";  // Ä
    case 214: case 153: return "---.";  // Ö
    case 220: case 154: return "..--";  // Ü
    default: return {};
    }
}

}  // namespace orvane
