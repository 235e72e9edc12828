#include "app/ExportFileName.h"

#include "platform/Paths.h"

namespace orvane {

std::string ProposedExportFile(const std::string& dir, std::string_view extension) {
    return JoinPath(dir, "LOG_xxxx." + std::string(extension));
}

std::string ExportFileWithExtension(const std::string& chosen, std::string_view extension) {
    if (chosen.empty()) return chosen;
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.rfind('.');
    // A dot that starts the name (".notes") is a hidden file's name, not an extension.
    if (dot != std::string::npos && dot > nameStart) {
        if (dot + 1 < chosen.size()) return chosen;
        return chosen + std::string(extension);  // "NAME." takes the extension only
    }
    return chosen + "." + std::string(extension);
}

}  // namespace orvane
