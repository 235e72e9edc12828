// The operator's notebook "NOTEBOOK.TXT" in the working directory: loaded at start, saved on
// "Save" and at the end when it changed. Lines are kept whole, however long.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class FileSystem;
class Messages;

inline constexpr std::string_view kNotebookFile = "NOTEBOOK.TXT";
inline constexpr std::string_view kNotebookWriteFailed = "Writing of file NOTEBOOK.TXT failed !";

class Notebook {
public:
    Notebook(FileSystem& fs, Messages& messages) : fs_(fs), messages_(messages) {}

    // Reads the file of dir (found in any case); a missing or unreadable file is an empty notebook.
    void load(const std::string& dir);
    // The text with "\n" between lines, in the file's bytes (Windows-1252, or UTF-8 when the
    // file was valid UTF-8 with characters beyond ASCII).
    const std::string& text() const { return text_; }
    bool utf8() const { return utf8_; }
    bool changed() const { return changed_; }
    const std::string& directory() const { return dir_; }
    void setText(std::string text);

    // Rewrites the file with every line ended by CR LF, through a temporary file so that a
    // failure leaves the old notes whole; says "Writing of file NOTEBOOK.TXT failed !" on failure.
    bool save();
    // At the program's end: only a changed notebook is written.
    bool saveIfChanged() { return !changed_ || save(); }

private:
    FileSystem& fs_;
    Messages& messages_;
    std::string dir_;
    std::string text_;
    bool utf8_ = false;
    bool changed_ = false;
};

// The bytes read as lines: CR LF, LF and a lone CR all end a line; joined with "\n".
std::string NotebookTextOfBytes(std::string_view bytes);
// Every line ended by CR LF; an empty text is an empty file.
std::string NotebookBytesOfText(std::string_view text);
// true when bytes are well-formed UTF-8 holding at least one character beyond ASCII.
bool LooksLikeUtf8(std::string_view bytes);

}  // namespace orvane
