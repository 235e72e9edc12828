#include "exchange/AdifExport.h"

#include <algorithm>

#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/AdifEncoding.h"
#include "exchange/AdifExtras.h"
#include "log/CompanionFile.h"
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
    std::string buffer = AdifHeaderText(request.created);
    bool ok = true;
    auto flush = [&] {
        if (ok && !buffer.empty()) ok = sink(buffer);
        buffer.clear();
    };
    const LogFileTable& table = logs.table();
    auto chosen = [&](int i) {
        const std::string& name = table.at(i).name;
        return !name.empty() && (UpperName(name).rfind("LOG_", 0) == 0 || request.includeContests) &&
               logs.FileInPeriod(i, request.period);
    };
    // The gauge counts records of the chosen files, read or left out.
    std::uint64_t total = 0, seen = 0;
    if (request.progress)
        for (int i = table.count(); i >= 1; --i)
            if (chosen(i)) total += fs.info(ResolveNoCase(fs, logs.dataDirectory(), table.at(i).name)).size / kQsoRecordSize;
    auto step = [&] {
        if (!request.progress || ++seen % kExportProgressEvery != 0) return;
        request.progress(total == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(100, seen * 100 / total)));
    };
    // The fields the QSOs of each chosen file brought along, by their keys. Text kept from a
    // UTF-8 file makes the whole export UTF-8, so that no file mixes the two encodings.
    std::vector<std::pair<int, std::unordered_map<std::string, std::string>>> files;
    bool utf8 = false;
    for (int i = table.count(); i >= 1; --i) {
        if (!chosen(i)) continue;
        std::unordered_map<std::string, std::string> extras;
        if (std::string companion = FindNoCase(fs, logs.dataDirectory(), CompanionName(table.at(i).name));
            !companion.empty()) {
            CompanionContents contents;
            if (ReadCompanion(fs, JoinPath(logs.dataDirectory(), companion), contents)) {
                extras = CompanionByKey(contents.entries);
                for (auto it = extras.begin(); !utf8 && it != extras.end(); ++it) utf8 = HasUtf8Sequence(it->second);
            }
        }
        files.emplace_back(i, std::move(extras));
    }
    if (request.progress) request.progress(0);
    for (auto& [i, extras] : files) {
        if (!ok) break;
        const std::string name = table.at(i).name;
        AdifWriteContext context{request.dxccOfPrefix, name};
        std::string error;
        std::string record;
        logs.ForEachQso(i, ResolveNoCase(fs, logs.dataDirectory(), name), error,
                        [&](const QsoRecord& rec, int, int) {
                            step();
                            if (!QsoInPeriod(QsoDateTime(rec), request.period)) return;
                            if (request.operatorSelected && !request.operatorSelected(rec)) return;
                            auto kept = extras.empty() ? extras.end() : extras.find(QsoExtraKey(rec));
                            record.clear();
                            if (kept == extras.end()) record = AdifRecordText(rec, AdifLayout::Log, context);
                            else AppendMergedRecord(record, AdifRecordText(rec, AdifLayout::Log, context), kept->second);
                            buffer += utf8 ? RecordTextInUtf8(record) : record;
                            ++count;
                            if (buffer.size() > (1u << 20)) flush();
                        },
                        false);
    }
    flush();
    if (request.progress) request.progress(100);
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
