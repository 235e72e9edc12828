// What a caller asks of the shared directory and file chooser, and what it gets back. Core
// takes the chooser as a function; the window layer shows the dialog, tests answer directly.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane {

struct DirectoryRequest {
    std::string title;
    int helpContext = 0;
    bool filesMode = false;  // a file list to pick from; else a "Create new subdirectory" group
    std::string mask = "*.*";
    std::string start;  // the directory shown first
};

struct DirectoryChoice {
    std::string directory;  // absolute, with "/"
    std::string file;       // files mode: the chosen file's full path; may be empty
};

// nullopt when the user escaped.
using DirectoryChooser = std::function<std::optional<DirectoryChoice>(const DirectoryRequest&)>;

}  // namespace orvane
