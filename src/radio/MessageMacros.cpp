/*
 * Replaces macro words of the send buffer by their values and turns the buffer into weighted,
 * upper-case symbols, one word per next() call. Blanks and "#" give one blank, "+" and "*" set the
 * CW weighting, and "&" is dropped. append applies SendUpper and, for number macros, the cut
 * numbers. The weighting, the blank skip and the last sent call persist across calls until reset.
 */
#include "radio/MessageMacros.h"

#include "base/TextHelpers.h"

namespace orvane {

namespace {
bool IsAlnum(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

const MacroEntry* MacroTable::find(std::string_view word, bool spokenOnly) const {
    for (const MacroEntry& e : entries)
        if (e.name == word && (!spokenOnly || e.spoken)) return &e;
    return nullptr;
}

std::string PgdinValue(std::string_view greeting, std::string_view extra) {
    if (extra.size() < 2) return {};
    return std::string(greeting) + " " + std::string(extra);
}

char SendUpper(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 0x84: case 0x8E: return static_cast<char>(196);  // ä Ä of the DOS code page
    case 0x94: case 0x99: return static_cast<char>(214);  // ö Ö
    case 0x81: case 0x9A: return static_cast<char>(220);  // ü Ü
    default: return UpperChar(c);
    }
}

SendTextReader::SendTextReader(const MacroTable* macros, SendMode mode, CutNumbers cut)
    : macros_(macros), mode_(mode), cut_(cut) {}

void SendTextReader::reset() {
    weighting_ = 0;
    skipBlank_ = false;
}

void SendTextReader::append(std::vector<SendSymbol>& out, std::string_view chars, bool cut) {
    for (char c : chars) {
        char u = SendUpper(c);
        // The first letter ends cutting for the rest of the value: with only nine cut, "599A9"
        // gives "5NNA9".
        if (cut && u >= 'A' && u <= 'Z') cut = false;  // the number has ended
        if (cut) {
            if (u == '9' && cut_.nine) u = 'N';
            else if (u == '0' && cut_.zero) u = 'T';
            else if (u == '1' && cut_.one) u = 'A';
        }
        out.push_back({u, static_cast<std::int8_t>(weighting_)});
    }
}

std::vector<SendSymbol> SendTextReader::next(std::string_view text, std::size_t& pos) {
    std::vector<SendSymbol> out;
    if (pos >= text.size()) return out;
    const char c = text[pos];
    if (c == ' ' || c == '#') {
        // "#" ends the items of a QTC; in CW it is a blank on both keying paths.
        ++pos;
        weighting_ = 0;
        if (skipBlank_) {
            skipBlank_ = false;
            return out;
        }
        out.push_back({' ', 0});
        return out;
    }
    // Anything but a blank cancels a pending skip, so only a blank that directly follows the empty
    // macro is swallowed.
    skipBlank_ = false;
    if (c == '+' || c == '*') {
        // In voice and digital modes the signs are still consumed but leave the weighting alone;
        // it returns to 0 at the next blank.
        if (mode_ == SendMode::Cw) weighting_ = c == '+' ? 1 : -1;
        ++pos;
        return out;
    }
    if (c == '&') {
        ++pos;
        return out;
    }
    if (!IsAlnum(c)) {
        ++pos;
        append(out, std::string_view(&c, 1), false);
        return out;
    }
    std::size_t end = pos;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    // Only words of 3 to 5 characters that start with an upper-case letter are looked up, so
    // "pcall" or "73" are sent as typed.
    const bool candidate = word.size() >= 3 && word.size() <= 5 && word[0] >= 'A' && word[0] <= 'Z';
    const MacroEntry* m = candidate && macros_ ? macros_->find(word, mode_ == SendMode::Voice) : nullptr;
    if (!m) {
        append(out, word, false);
        return out;
    }
    std::string value = m->value ? m->value() : std::string();
    // Pcalv sends nothing when it would repeat the call last sent by a Pcal… macro, compared in
    // upper case.
    if (word == "Pcalv" && UpperText(value) == callSentLast_) value.clear();
    if (value.empty()) {
        skipBlank_ = true;
        return out;
    }
    if (StartsWith(word, "Pcal")) callSentLast_ = UpperText(value);
    append(out, value, m->number);
    return out;
}

}  // namespace orvane
