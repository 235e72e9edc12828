// Yearly logs of any bytes in a private folder: the scan, the bulk reads of the start-up
// loader and of the exports, the dates, and the log check with its repair questions answered
// with their first button.
#include <mutex>

#include "FuzzSupport.h"
#include "base/Clock.h"
#include "log/CountryHooks.h"
#include "log/LogCheck.h"
#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    fuzz::Empty();
    std::string_view bytes = fuzz::Text(data, size);
    // The whole records one log, what is left over another: a log of whole records and one
    // of any length.
    const std::size_t whole = size / kQsoRecordSize * kQsoRecordSize;
    fuzz::WriteFile(fuzz::Folder() + LogFiles::LogFileName(2024), bytes.substr(0, whole));
    if (whole < size) fuzz::WriteFile(fuzz::Folder() + LogFiles::LogFileName(2023), bytes.substr(whole));

    fuzz::QuietMessages messages;
    SystemClock clock;
    NullProgress progress;
    NullCountryHooks country;
    std::recursive_mutex section;
    std::uint8_t station = 0;
    LogFiles logs({RealFileSystem(), messages, clock, progress, country, section, station});
    logs.setDataDirectory(fuzz::Folder());
    logs.ScanLogFiles();
    for (int i = 1; i <= logs.table().count(); ++i) {
        std::string error;
        const std::string path = fuzz::Folder() + logs.table().at(i).name;
        logs.ForEachQso(i, path, error, [](const QsoRecord&, int, int) {}, true);
        logs.ForEachQsoIndexFields(i, path, error, [](const QsoRecord&, int, int) {});
        DateTimeValue first, last;
        logs.LogFileDates(path, first, last);
    }
    (void)CheckLogs(logs, RealFileSystem(), &country);
    return 0;
}
