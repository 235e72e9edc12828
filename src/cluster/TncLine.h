// What goes to a TNC and what the operator logs in with: the byte texts of the cluster's
// outgoing lines.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// A line for the TNC: "ESC" (its first occurrence) becomes the escape character, "$" with two
// hexadecimal digits that byte, and CR ends it. "$" without two hex digits stays as it is.
std::string TncLineBytes(std::string_view text);

// The auto-login: the own call (trimmed) with a "/" in its first four characters sent as "_"
// and a later "/" ending it ("DL/W1AW/P" -> "DL_W1AW"), then LF.
std::string LoginText(std::string_view ownCall);

}  // namespace orvane
