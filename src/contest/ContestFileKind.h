// What kind of contest log a file holds, told from its first bytes rather than its name: the
// loggers of the field name their files .LOG, .CBR, .TXT, .ADI or .EDI as they please.
#pragma once

#include <string_view>

namespace orvane {

enum class ContestFileKind { Unknown, Cabrillo, Edi, Adif };

// Cabrillo: a line "START-OF-LOG:"; EDI: a line "[REG1TEST;"; ADIF: an
// "<EOH>" or "<EOR>" tag, or a text that begins with a field tag ("<CALL:6>"). Case and leading
// blank lines, blanks or a UTF-8 byte-order mark do not matter.
ContestFileKind ContestFileKindOf(std::string_view text);

std::string_view ContestFileKindName(ContestFileKind kind);

}  // namespace orvane
