// The log as text: "Short" (a line of 108 columns a QSO, with a summary of manager, CBA,
// cash, IOTA, locator, name, QTH and remarks), "Full" (every field in fixed columns) and CSV
// (";"-separated, every field followed by ";"), each with its header, through the export
// driver the ADIF export uses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/ExportDriver.h"

namespace orvane {

class FileSystem;
class LogFiles;
struct QsoRecord;

enum class TextForm { Short, Full, Csv };

// "TXT", "TXT", "CSV": the extension the save dialog proposes.
std::string_view TextFormExtension(TextForm form);
// The lines written before the first QSO (CR LF after each).
std::string TextExportHeader(TextForm form);
// One QSO's line without its line end.
std::string TextExportLine(TextForm form, const QsoRecord& rec);
// The summary of the short form: "via XX0XXX ok CBA Hans".
std::string ShortSummary(const QsoRecord& rec);
// The fields of the log's CSV line, in the header's order.
std::vector<std::string> LogCsvFields(const QsoRecord& rec);

struct TextExportRequest : ExportSelection {
    TextForm form = TextForm::Short;
};

using TextExportResult = ExportResult;

// The header and the lines handed to sink in pieces; false when the sink failed.
bool WriteTextLog(LogFiles& logs, FileSystem& fs, const TextExportRequest& request,
                  const std::function<bool(std::string_view)>& sink, long& count);
// Into a file that appears complete or not at all.
TextExportResult ExportTextLog(LogFiles& logs, FileSystem& fs, const std::string& path, const TextExportRequest& request);

}  // namespace orvane
