#include "exchange/AdifExport.h"

#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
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
    const std::string temp = path + ".~EX";
    (void)fs.remove(temp);
    auto out = fs.open(temp, FileSystem::Open::CreateNew);
    if (!out.ok()) {
        result.message = kFileWritingFailed;
        return result;
    }
    std::uint64_t offset = 0;
    bool ok = WriteAdifLog(logs, fs, request,
                           [&](std::string_view piece) {
                               bool written = fs.writeAt(out.value, piece.data(), piece.size(), offset).ok();
                               offset += piece.size();
                               return written;
                           },
                           result.count);
    if (ok) ok = fs.sync(out.value).ok();
    if (!fs.close(out.value).ok()) ok = false;
    if (ok) ok = fs.rename(temp, path).ok();
    if (!ok) {
        (void)fs.remove(temp);
        result.message = kFileWritingFailed;
        return result;
    }
    (void)fs.syncDirectory(DirectoryOf(path));
    result.ok = true;
    result.message = "Export file " + path + " written (" + std::to_string(result.count) + " QSOs).";
    return result;
}

}  // namespace orvane
