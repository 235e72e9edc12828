/*
 * Holds one island name per IOTA reference in a fixed table indexed by continent and number, and
 * fills it from a reference list in a folder. LoadIotaNames picks and reads the file,
 * ParseIotaNames splits the text into lines and calls set for each parsed reference, and set keeps
 * the count of named slots in step with the table.
 */
#include "awards/IotaNames.h"

#include "base/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

const std::string& IotaNames::IotaName(const IotaRef& ref) const {
    static const std::string kNone;
    // Continent 0..6 and number 1..300 map to slot continent * 301 + number. Anything else gets
    // the shared static empty string, so the returned reference stays valid.
    if (ref.continent >= 7 || ref.number == 0 || ref.number >= kNumbers) return kNone;
    return names_[ref.continent * kNumbers + ref.number];
}

void IotaNames::set(const IotaRef& ref, std::string name) {
    if (ref.continent >= 7 || ref.number == 0 || ref.number >= kNumbers) return;
    std::string& slot = names_[ref.continent * kNumbers + ref.number];
    // The count changes only when a slot goes from empty to named or back; replacing one name with
    // another leaves it as it was.
    if (slot.empty() && !name.empty()) ++count_;
    else if (!slot.empty() && name.empty()) --count_;
    slot = std::move(name);
}

std::shared_ptr<const IotaNames> ParseIotaNames(std::string_view text) {
    auto names = std::make_shared<IotaNames>();
    bool any = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimBlanksAndTabs(line);
        // "EU-005 Name" or "EU005 Name": the dash is the third character when written. The
        // name follows the reference as written, so "EU005Name" keeps its first letter.
        std::string reference;
        std::size_t written = 0;
        // The dashed form takes six characters. A line shorter than six gives a shorter reference,
        // which the size check below drops.
        if (line.size() >= 3 && line[2] == '-') {
            reference = std::string(line.substr(0, 6));
            written = 6;
        } else if (line.size() >= 5) {
            reference = std::string(line.substr(0, 2)) + "-" + std::string(line.substr(2, 3));
            written = 5;
        }
        // Exactly three digits: "EU-5 Island" is no reference.
        if (reference.size() != 6) continue;
        const std::optional<IotaRef> ref = ParseIota(reference);
        if (!ref) continue;
        // A reference without a name still makes the result non-null, with a count of 0.
        any = true;
        names->set(*ref, std::string(TrimBlanksAndTabs(line.substr(std::min(written, line.size())))));
    }
    if (!any) return nullptr;
    return names;
}

std::shared_ptr<const IotaNames> LoadIotaNames(FileSystem& fs, const std::string& dir) {
    if (dir.empty()) return nullptr;
    for (std::string_view file : {kIotaRefFile, kIotaTxtFile}) {
        const std::string found = FindNoCase(fs, dir, file);
        if (found.empty()) continue;
        const std::string path = JoinPath(dir, found);
        if (fs.info(path).isDirectory) continue;
        // A read failure returns null without trying the other file. The first file found returns
        // its parse result even when that is null.
        IoResult<std::string> bytes = ReadWholeFile(fs, path);
        if (!bytes.ok()) return nullptr;
        return ParseIotaNames(bytes.value);
    }
    return nullptr;
}

}  // namespace orvane
