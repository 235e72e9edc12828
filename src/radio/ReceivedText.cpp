/*
 * Turns received bytes into display lines and words. append feeds each byte into the current word
 * and the current line: separators end the word, which the CallDetector sees when autoDetect is
 * on, and a line feed or a full line moves the line to the completed list and opens a new one.
 * WordAt and LooksLikeCall work on single clicked words.
 */
#include "radio/ReceivedText.h"

#include <algorithm>

#include "base/Locator.h"
#include "radio/MessageMacros.h"

namespace orvane {

namespace {
// "/" counts as part of a word, so a call such as "DL/K1ABC" stays whole.
bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
}
// What ends a word for "Auto detect".
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '-' || c == ':' || c == ';' || c == '\n'; }
std::string Upper(std::string_view w) {
    std::string u;
    for (const char c : w) u += SendUpper(c);
    return u;
}
}  // namespace

// Other characters are stripped first, so "K1ABC." becomes "K1ABC". A word that is too short or
// too long keeps the detector armed, and the own call disarms it without being offered.
std::optional<std::string> CallDetector::word(std::string_view raw) {
    std::string w;
    for (const char c : raw)
        if (IsWordChar(c)) w += c;
    if (w.empty()) return std::nullopt;
    w = Upper(w);
    if (w == "DE") {
        armed_ = true;
        return std::nullopt;
    }
    if (!armed_ || w.size() < 3 || w.size() > 15) return std::nullopt;
    armed_ = false;
    if (!ownCall_.empty() && w == Upper(ownCall_)) return std::nullopt;
    return w;
}

std::vector<std::string> ReceivedText::append(std::string_view bytes) {
    for (const char c : bytes) {
        // CR is dropped before the word handling, so it neither ends a word nor enters a line.
        if (c == '\r') continue;
        if (IsSeparator(c)) endWord();
        else word_ += c;
        // The check runs before the character is added, so the 81st character opens the next line;
        // lines_ is trimmed back to kReceivedLines from the front.
        if (c == '\n' || lines_.back().size() >= kReceivedLineWidth) {
            completed_.push_back(lines_.back());
            lines_.emplace_back();
            if (lines_.size() > kReceivedLines) lines_.pop_front();
        }
        if (c != '\n') lines_.back() += c;
    }
    return std::exchange(offers_, {});
}

void ReceivedText::endWord() {
    if (autoDetect) {
        if (auto call = detector_.word(word_)) offers_.push_back(*call);
    }
    word_.clear();
}

// One empty line is kept so lines_.back() stays valid. Completed lines, pending offers and the
// detector's arming are left as they are.
void ReceivedText::clear() {
    lines_.clear();
    lines_.emplace_back();
    word_.clear();
}

bool LooksLikeCall(std::string_view word) {
    if (word.size() < 3 || word.size() > 15 || IsValidLocator(word)) return false;
    // Never two digits in front (a serial), a letter before the last digit (not "5NN") and a
    // letter after the first one (the suffix).
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // A word such as "12ABC" starts with two digits and is taken for a serial.
    if (isDigit(word[0]) && isDigit(word[1])) return false;
    std::size_t firstDigit = word.size(), lastDigit = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!isDigit(word[i]) && !isLetter(word[i]) && word[i] != '/') return false;
        if (isDigit(word[i])) {
            firstDigit = std::min(firstDigit, i);
            lastDigit = i;
        }
    }
    if (firstDigit == word.size()) return false;
    const auto letterIn = [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i)
            if (isLetter(word[i])) return true;
        return false;
    };
    // For "DL1ABC" the only digit is at 2, with letters before and after it, so it is a call. For
    // "5NN" there is no letter before the last digit, so it is not.
    return letterIn(0, lastDigit) && letterIn(firstDigit + 1, word.size());
}

std::string WordAt(std::string_view line, std::size_t column) {
    // A column past the end or on a non-word character gives an empty word; otherwise the word
    // grows both ways from the column.
    if (column >= line.size() || !IsWordChar(line[column])) return {};
    std::size_t b = column, e = column;
    while (b > 0 && IsWordChar(line[b - 1])) --b;
    while (e < line.size() && IsWordChar(line[e])) ++e;
    return std::string(line.substr(b, e - b));
}

}  // namespace orvane
