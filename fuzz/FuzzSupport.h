// Helpers shared by the fuzz targets: the input as text or lines, quiet sinks, and a private
// temporary folder for the parsers that read files.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"

namespace orvane::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Lines at LF, the LF dropped; a last line without LF counts.
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Answers every box with its first button and shows nothing.
class QuietMessages final : public Messages {
public:
    Answer ask(MessageKind, std::string_view, Buttons buttons) override { return DefaultAnswer(buttons); }
};

class QuietStartup final : public StartupLog {
public:
    void add(StartupLevel, std::string) override {}
};

// A folder of this process under the system's temporary folder, emptied on request and
// removed at the end of the run.
inline const std::string& Folder() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("orvane-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("orvane-fuzz-" + std::to_string(getpid())),
                                        ignored);
        });
        return path.string() + "/";
    }();
    return dir;
}

inline void Empty() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry.path());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orvane::fuzz
