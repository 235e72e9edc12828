/*
 * Finds a numbered command file, reads it whole and splits it into the lines to send.
 */
#include "cluster/TncCommands.h"

#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

std::optional<std::vector<std::string>> TncCommandLines(FileSystem& fs, const std::string& workingDirectory,
                                                        const std::string& programDirectory, int number) {
    const std::string name = "TNC_CMD" + std::to_string(number) + ".TXT";
    // The working directory is searched first; an empty directory name is skipped.
    for (const std::string& dir : {workingDirectory, programDirectory}) {
        if (dir.empty()) continue;
        const std::string found = FindNoCase(fs, dir, name);
        if (found.empty()) continue;
        IoResult<std::string> text = ReadWholeFile(fs, JoinPath(dir, found));
        // A file that is found but cannot be read ends the search, and the program directory is
        // not tried then.
        if (!text.ok()) return std::nullopt;
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.value.size()) {
            std::size_t end = text.value.find('\n', start);
            if (end == std::string::npos) end = text.value.size();
            std::string_view line(text.value.data() + start, end - start);
            start = end + 1;
            // Line breaks are removed first, which takes the CR of a CR LF end, so "CONNECT\r"
            // becomes "CONNECT"; a line of only blanks is then empty and left out.
            line = TrimTrailingBlanks(TrimTrailingLineBreaks(line));
            if (!line.empty()) lines.emplace_back(line);
        }
        return lines;
    }
    return std::nullopt;
}

}  // namespace orvane
