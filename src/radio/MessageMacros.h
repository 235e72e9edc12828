// The words of a message as they are sent: macros of the active work window replaced by their
// values ("Ocall", "Pcall", "Srst", ...), "+" and "*" weighting up to the next blank, cut numbers
// in number macros, upper case and the umlauts. The text is read one word at a time, when the
// previous word is used up, so that free text typed while sending is sent too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class SendMode : std::uint8_t { Cw = 0, Voice = 1, Digital = 2, None = 3 };

struct MacroEntry {
    std::string name;                    // up to 7 characters, as written in the texts
    std::function<std::string()> value;  // read when the word is sent
    bool number = false;                 // cut numbers apply to its value
    bool spoken = false;                 // also expanded in voice mode
};

// The table a work window installs: at most 17 entries.
struct MacroTable {
    static constexpr std::size_t kMaxEntries = 17;
    std::vector<MacroEntry> entries;
    const MacroEntry* find(std::string_view word, bool spokenOnly) const;
};

// "Pgdin": the partner's greeting followed by the extra text of the QSO window when that text
// has at least two characters, and nothing otherwise.
std::string PgdinValue(std::string_view greeting, std::string_view extra);

struct CutNumbers {
    bool nine = true;  // 9 as "N"
    bool zero = false; // 0 as "T"
    bool one = false;  // 1 as "A"
};

// One character to send with its weighting: 0 normal, +1 faster ("+"), -1 slower ("*").
struct SendSymbol {
    char c = ' ';
    std::int8_t weighting = 0;
    bool operator==(const SendSymbol&) const = default;
};

// Reads the send buffer word by word. It keeps what lasts between words: the weighting, the call
// sent last ("Pcalv") and a blank to be skipped after an empty macro.
class SendTextReader {
public:
    SendTextReader(const MacroTable* macros, SendMode mode, CutNumbers cut);

    // The symbols of the next word from text[pos] on (a blank is a word of its own); pos moves
    // past what was read. Empty when text is used up at pos, or when what was read sends
    // nothing ("&", "+", a macro without value): call again while pos < text.size().
    std::vector<SendSymbol> next(std::string_view text, std::size_t& pos);
    void reset();
    void setMacros(const MacroTable* macros) { macros_ = macros; }
    void setCutNumbers(CutNumbers cut) { cut_ = cut; }
    int weighting() const { return weighting_; }
    const std::string& callSentLast() const { return callSentLast_; }

private:
    void append(std::vector<SendSymbol>& out, std::string_view chars, bool cut);

    const MacroTable* macros_;
    SendMode mode_;
    CutNumbers cut_;
    int weighting_ = 0;
    bool skipBlank_ = false;
    std::string callSentLast_;
};

// Upper case for sending, with the umlauts of Windows-1252 and of the old DOS code page.
char SendUpper(char c);

}  // namespace orvane
