// Whether an ADIF file is UTF-8: a byte order mark, or characters beyond ASCII that all form
// valid UTF-8 sequences. A file of single-byte text (Windows-1252, Latin-1) nearly never
// does; its records are read as they are.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane {

class Utf8Detector {
public:
    // The file's bytes in order, in pieces of any size.
    void feed(std::string_view bytes);
    // At the end of the file.
    bool utf8() const { return (bom_ || multiByte_) && !invalid_ && pending_ == 0; }

private:
    std::size_t seen_ = 0;
    int pending_ = 0;  // continuation bytes still due
    bool bom_ = false, multiByte_ = false, invalid_ = false;
};

// The text holds at least one character beyond ASCII written as a whole UTF-8 sequence, and
// no byte that cannot be UTF-8: kept text of a UTF-8 file, not Windows-1252.
bool HoldsUtf8Text(std::string_view text);
// The same, for a piece of text that may also hold single bytes of Windows-1252 elsewhere:
// one whole multi-byte UTF-8 sequence is enough.
bool HasUtf8Sequence(std::string_view text);

// Byte i of text continues a UTF-8 character.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace orvane
