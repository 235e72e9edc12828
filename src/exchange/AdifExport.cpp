/*
 * WriteAdifLog builds the ADIF text in one buffer, starting with the header, and hands it to the
 * sink whenever it passes one mebibyte and once more at the end. Before any record is written, it
 * reads each chosen file's companion index. The kept fields in that index are merged into a QSO's
 * record by its key, and any UTF-8 text among them decides the encoding of the whole export.
 * ExportAdifLog only passes this writer to WriteExportFile.
 */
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
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

bool WriteAdifLog(LogFiles& logs, FileSystem& fs, const AdifExportRequest& request,
                  const std::function<bool(std::string_view)>& sink, long& count) {
    count = 0;
    std::string buffer = AdifHeaderText(request.created);
    bool ok = true;
    // Once the sink fails, ok stays false: later flushes only clear the buffer, and later QSOs are
    // neither written nor counted.
    auto flush = [&] {
        if (ok && !buffer.empty()) ok = sink(buffer);
        buffer.clear();
    };
    const LogFileTable& table = logs.table();
    const std::vector<int> chosen = ExportFileIndexes(logs, request);
    // The fields the QSOs of each chosen file brought along, by their keys. Text kept from a
    // UTF-8 file makes the whole export UTF-8, so that no file mixes the two encodings.
    std::unordered_map<int, CompanionIndex> extrasOf;
    bool utf8 = false;
    for (int i : chosen) {
        CompanionIndex& extras = extrasOf[i];
        // When no companion file is found, the entry stays default, and that file's QSOs get no
        // kept fields.
        if (std::string companion = FindNoCase(fs, logs.dataDirectory(), CompanionName(table.at(i).name));
            !companion.empty() && ReadCompanionIndex(fs, JoinPath(logs.dataDirectory(), companion), extras))
            utf8 = utf8 || HasUtf8Sequence(extras.text);
    }
    int contextFile = -1;
    AdifWriteContext context;
    const std::unordered_map<std::string_view, std::string_view>* extras = nullptr;
    std::string record;
    VisitExportQsos(logs, fs, request, chosen, [&](int i, const QsoRecord& rec) {
        if (!ok) return;
        // The context and the extras pointer are rebuilt only when the file index differs from the
        // previous QSO's.
        if (i != contextFile) {
            contextFile = i;
            context = AdifWriteContext{request.dxccOfPrefix, table.at(i).name};
            // Pointers to unordered_map elements stay valid across rehashing, so this pointer
            // holds even if the lookup inserts an entry.
            extras = &extrasOf[i].byKey;
        }
        // An empty table skips computing the record's key.
        auto kept = extras->empty() ? extras->end() : extras->find(QsoExtraKey(rec));
        record.clear();
        if (kept == extras->end()) record = AdifRecordText(rec, AdifLayout::Log, context);
        else AppendMergedRecord(record, AdifRecordText(rec, AdifLayout::Log, context), kept->second);
        // Records are converted one by one only when some companion held UTF-8 text; otherwise
        // their bytes go out unchanged.
        buffer += utf8 ? RecordTextInUtf8(record) : record;
        ++count;
        // 1u << 20 is 1,048,576 bytes, so the buffer stays near one mebibyte plus one record.
        if (buffer.size() > (1u << 20)) flush();
    });
    flush();
    return ok;
}

AdifExportResult ExportAdifLog(LogFiles& logs, FileSystem& fs, const std::string& path,
                               const AdifExportRequest& request) {
    return WriteExportFile(fs, path, [&](const std::function<bool(std::string_view)>& sink, long& count) {
        return WriteAdifLog(logs, fs, request, sink, count);
    });
}

}  // namespace orvane
