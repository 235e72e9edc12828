/*
 * Builds the bytes of TNC command lines and the login text sent after connecting.
 */
#include "cluster/TncLine.h"

#include "base/TextHelpers.h"

namespace orvane {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string TncLineBytes(std::string_view text) {
    std::string in(text);
    // Only the first "ESC" becomes the byte 27.
    if (std::size_t esc = in.find("ESC"); esc != std::string::npos) in.replace(esc, 3, 1, '\x1b');
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A $ with two hex digits gives that byte, so "$0D" gives 13; a $ without two hex digits
        // after it stays as it is.
        if (in[i] == '$' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    out += '\r';
    return out;
}

std::string LoginText(std::string_view ownCall) {
    std::string call(TrimBlanks(ownCall));
    std::string out;
    for (std::size_t i = 0; i < call.size(); ++i) {
        if (call[i] == '/') {
            // A slash among the first four characters becomes "_" and a later one ends the call:
            // "EA8/DL1ABC" sends "EA8_DL1ABC", and "DL1ABC/P" sends "DL1ABC".
            if (i < 4) {
                out += '_';
                continue;
            }
            break;
        }
        out += call[i];
    }
    return out + "\n";
}

}  // namespace orvane
