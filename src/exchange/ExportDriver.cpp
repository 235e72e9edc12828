/*
 * Holds what the log exports share. ExportFileIndexes picks the table entries to visit.
 * VisitExportQsos reads those files record by record and hands on each QSO that the period and
 * operator filters let through. WriteExportFile collects the output in a temporary file and puts
 * it in place only when the writer succeeded. The progress callback is driven by the visit and
 * counts every record read, not only those passed on.
 */
#include "exchange/ExportDriver.h"

#include <algorithm>

#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

ExportResult WriteExportFile(FileSystem& fs, const std::string& path,
                             const std::function<bool(const std::function<bool(std::string_view)>&, long&)>& write) {
    ExportResult result;
    // The pieces go to a temporary file beside path with the ".~EX" suffix, and only commit puts
    // it at path.
    AtomicReplace out(fs, path, AtomicReplace::TemporaryBeside(path, ".~EX"));
    // The writer is never called when the temporary could not be opened, and a failing sink makes
    // the writer return false.
    const bool ok = out.status().ok() &&
                    write([&out](std::string_view piece) { return out.append(piece).ok(); }, result.count);
    // The export is in place once renamed; a failed folder sync does not make it unwritten.
    if (ok) (void)out.commit();
    // Success follows committed(), not commit's return value. A rename that happened counts as
    // written even if commit reports a later error.
    if (!out.committed()) {
        result.message = kFileWritingFailed;
        return result;
    }
    result.ok = true;
    result.message = "Export file " + path + " written (" + std::to_string(result.count) + " QSOs).";
    return result;
}

std::vector<int> ExportFileIndexes(LogFiles& logs, const ExportSelection& selection) {
    const LogFileTable& table = logs.table();
    std::vector<int> files;
    // The walk runs from the last table entry down. An entry is taken when its upper-cased name
    // starts with "LOG_", or for any other name when contests are included, and always only if the
    // file lies in the period. Empty names are skipped.
    for (int i = table.count(); i >= 1; --i) {
        const std::string& name = table.at(i).name;
        if (!name.empty() && (UpperName(name).rfind("LOG_", 0) == 0 || selection.includeContests) &&
            logs.FileInPeriod(i, selection.period))
            files.push_back(i);
    }
    return files;
}

void VisitExportQsos(LogFiles& logs, FileSystem& fs, const ExportSelection& selection, const std::vector<int>& files,
                     const std::function<void(int, const QsoRecord&)>& each) {
    const LogFileTable& table = logs.table();
    // The gauge counts records of the chosen files, read or left out.
    std::uint64_t total = 0, seen = 0;
    // The total is estimated from file sizes divided by the record size, before any file is read.
    if (selection.progress)
        for (int i : files) total += fs.info(ResolveNoCase(fs, logs.dataDirectory(), table.at(i).name)).size / kQsoRecordSize;
    auto step = [&] {
        // The gauge reports only every 256th record. For 1000 records the report at record 256 is
        // 25%. The min keeps the value at 100 when the sizes undercount, and an empty total
        // reports 100.
        if (!selection.progress || ++seen % kExportProgressEvery != 0) return;
        selection.progress(total == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(100, seen * 100 / total)));
    };
    if (selection.progress) selection.progress(0);
    for (int i : files) {
        std::string error;
        logs.ForEachQso(i, ResolveNoCase(fs, logs.dataDirectory(), table.at(i).name), error,
                        [&](const QsoRecord& rec, int, int) {
                            step();
                            // step runs before the filters, so records left out still move the
                            // gauge.
                            if (!QsoInPeriod(QsoDateTime(rec), selection.period)) return;
                            if (selection.operatorSelected && !selection.operatorSelected(rec)) return;
                            each(i, rec);
                        },
                        false);
    }
    if (selection.progress) selection.progress(100);
}

}  // namespace orvane
