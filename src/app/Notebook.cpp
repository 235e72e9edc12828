/*
 * Converts the notebook between file bytes and text and picks its encoding. Bytes become text with
 * "\n" line ends and go back out with CR LF. The UTF-8 guess is made on the raw bytes. load resets
 * all state before reading, setText marks a change only for a different text, and save clears the
 * mark only after the file was replaced.
 */
#include "app/Notebook.h"

#include "base/Messages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

std::string NotebookTextOfBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            // CR LF counts as one line end, because the LF is skipped. For example, "a\r\nb\rc"
            // becomes "a\nb\nc".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            c = '\n';
        }
        text += c;
    }
    // The final line end is dropped because saving adds it back. "a\r\n" reads as "a" and is
    // written as "a\r\n" again.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string NotebookBytesOfText(std::string_view text) {
    if (text.empty()) return {};
    std::string bytes;
    // Leaves room for roughly one CR per sixteen characters plus the closing CR LF.
    bytes.reserve(text.size() + text.size() / 16 + 2);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    bytes += "\r\n";
    return bytes;
}

bool LooksLikeUtf8(std::string_view bytes) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // follow is the number of continuation bytes the lead byte announces: one for 110xxxxx,
        // two for 1110xxxx, three for 11110xxx. A stray continuation byte or any other lead gives
        // -1.
        int follow = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // 0xC0 and 0xC1 can only begin overlong two-byte forms.
        if (follow < 0 || b == 0xC0 || b == 0xC1) return false;
        // A sequence cut short by the end of the bytes fails.
        if (i + static_cast<std::size_t>(follow) >= bytes.size() && follow > 0) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        if (follow > 0) beyondAscii = true;
        i += static_cast<std::size_t>(follow) + 1;
    }
    // Pure ASCII returns false, so such a file is read as Windows-1252.
    return beyondAscii;
}

void Notebook::load(const std::string& dir) {
    dir_ = dir;
    text_.clear();
    utf8_ = false;
    changed_ = false;
    std::string name = FindNoCase(fs_, dir, kNotebookFile);
    if (name.empty()) return;
    IoResult<std::string> bytes = ReadWholeFile(fs_, JoinPath(dir, name));
    // An unreadable file leaves the cleared, empty state.
    if (!bytes.ok()) return;
    utf8_ = LooksLikeUtf8(bytes.value);
    text_ = NotebookTextOfBytes(bytes.value);
}

void Notebook::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed_ = true;
}

bool Notebook::save() {
    const std::string path = ResolveNoCase(fs_, dir_, kNotebookFile);
    if (!ReplaceFile(fs_, path, JoinPath(dir_, "NOTEBOOK.TX~"), NotebookBytesOfText(text_)).ok()) {
        messages_.error(kNotebookWriteFailed);
        return false;
    }
    // The change mark survives a failed write, so saveIfChanged tries again at the end.
    changed_ = false;
    return true;
}

}  // namespace orvane
