/*
 * Copies the country file delivered beside the program into the working directory when the working
 * copy is missing or carries a lower version. The delivered file is found case-insensitively and
 * is read whole. Its text must load without problems before it may replace anything, and a refused
 * file leaves the target untouched while the reasons go to the start-up log. The write goes
 * through a temporary file in the working directory, and a failed read or write is reported as one
 * start-up warning.
 */
#include "country/DeliveredCountryFile.h"

#include "base/Progress.h"
#include "base/StartupLog.h"
#include "country/CountryFileParser.h"
#include "country/CountryMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {
constexpr std::string_view kCountryTempFile = "COUNTRY.OR~";
}

void InstallDeliveredCountryFile(FileSystem& fs, StartupLog& startup, const std::string& programDirectory,
                                 const std::string& workingDirectory) {
    // With no program directory, or when both names lead to the same folder in canonical form,
    // there is nothing to copy.
    if (programDirectory.empty() || CanonicalDirectory(programDirectory) == CanonicalDirectory(workingDirectory))
        return;
    std::string delivered = FindNoCase(fs, programDirectory, countrymsg::kCountryFile);
    if (delivered.empty()) return;
    std::string deliveredPath = JoinPath(programDirectory, delivered);
    std::string target = ResolveNoCase(fs, workingDirectory, countrymsg::kCountryFile);
    // Only a strictly greater version replaces an existing file, so equal versions are left as
    // they are.
    if (fs.info(target).exists &&
        ReadCountryFileVersion(fs, deliveredPath) <= ReadCountryFileVersion(fs, target))
        return;
    IoResult<std::string> bytes = ReadWholeFile(fs, deliveredPath);
    // A file that does not load is not placed over one that does; the lines say why.
    NullProgress progress;
    std::vector<std::pair<int, std::string>> problems;
    // A failed read skips this check and is reported below through the copy warning instead.
    if (bytes.ok() && !CountryTextLoadsCleanly(bytes.value, countrymsg::kCountryFile, progress, problems)) {
        std::string_view head(bytes.value);
        // The refusal names the version found in the first line of the delivered text.
        startup.add(StartupLevel::Warning, countrymsg::ProgramFileRefused(CountryVersionOfText(head.substr(0, head.find('\n')))));
        for (auto& [level, text] : problems) startup.add(static_cast<StartupLevel>(level), text);
        return;
    }
    IoStatus st = bytes.status;
    // The temporary name COUNTRY.OR~ is passed to ReplaceFile beside the target.
    if (st.ok()) st = ReplaceFile(fs, target, JoinPath(workingDirectory, kCountryTempFile), bytes.value);
    if (!st.ok()) startup.add(StartupLevel::Warning, "Copy of " + std::string(countrymsg::kCountryFile) + " into the working directory failed.");
}

}  // namespace orvane
