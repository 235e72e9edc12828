#include "exchange/AdifExport.h"

#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

bool WriteAdifLog(LogFiles& logs, FileSystem& fs, const AdifExportRequest& request,
                  const std::function<bool(std::string_view)>& sink, long& count) {
    count = 0;
    std::string buffer(kAdifHeader);
    bool ok = true;
    auto flush = [&] {
        if (ok && !buffer.empty()) ok = sink(buffer);
        buffer.clear();
    };
    const LogFileTable& table = logs.table();
    for (int i = table.count(); i >= 1 && ok; --i) {
        const std::string name = table.at(i).name;
        if (name.empty()) continue;
        if (UpperName(name).rfind("LOG_", 0) != 0 && !request.includeContests) continue;
        if (!logs.FileInPeriod(i, request.period)) continue;
        AdifWriteContext context{request.dxccOfPrefix, name};
        std::string error;
        logs.ForEachQso(i, ResolveNoCase(fs, logs.dataDirectory(), name), error,
                        [&](const QsoRecord& rec, int, int) {
                            if (!QsoInPeriod(QsoDateTime(rec), request.period)) return;
                            if (request.operatorSelected && !request.operatorSelected(rec)) return;
                            buffer += AdifRecordText(rec, AdifLayout::Log, context);
                            ++count;
                            if (buffer.size() > (1u << 20)) flush();
                        },
                        false);
    }
    flush();
    return ok;
}

AdifExportResult ExportAdifLog(LogFiles& logs, FileSystem& fs, const std::string& path,
                               const AdifExportRequest& request) {
    AdifExportResult result;
    AtomicReplace out(fs, path, AtomicReplace::TemporaryBeside(path, ".~EX"));
    if (!out.status().ok()) {
        result.message = kFileWritingFailed;
        return result;
    }
    bool ok = WriteAdifLog(logs, fs, request, [&](std::string_view piece) { return out.append(piece).ok(); },
                           result.count);
    // The export is in place once renamed; a failed folder sync does not make it unwritten.
    if (ok) (void)out.commit();
    if (!out.committed()) {
        result.message = kFileWritingFailed;
        return result;
    }
    result.ok = true;
    result.message = "Export file " + path + " written (" + std::to_string(result.count) + " QSOs).";
    return result;
}

}  // namespace orvane
