// The log export to ADIF: the log files newest first, each QSO through the period and
// operator filter, into a file that appears complete or not at all.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "exchange/AdifWriter.h"
#include "exchange/ExportDriver.h"
#include "log/LogFileTable.h"

namespace orvane {

class FileSystem;
class LogFiles;
struct QsoRecord;

struct AdifExportRequest : ExportSelection {
    std::function<int(std::string_view prefix)> dxccOfPrefix = {};
    // The moment of the export, written into the header (the station's clock).
    std::optional<UtcTime> created = {};
};

using AdifExportResult = ExportResult;

// The header and the records in export order, handed to sink in pieces; false when the sink
// failed. count receives the number of QSOs written.
bool WriteAdifLog(LogFiles& logs, FileSystem& fs, const AdifExportRequest& request,
                  const std::function<bool(std::string_view)>& sink, long& count);

AdifExportResult ExportAdifLog(LogFiles& logs, FileSystem& fs, const std::string& path, const AdifExportRequest& request);

}  // namespace orvane
