/*
 * Writes the logged QSOs behind print entries as an ADIF QSL print list, and optionally marks each
 * one as sent in the log. It also reads such a list back, matches each record to a logged QSO, and
 * adds that QSO to a PrintList. Export gives WriteExportFile a producer lambda that pushes the
 * header and then one record per entry through the sink, counting what it wrote. Import reads the
 * whole file and feeds it line by line to one AdifReader, which is kept across lines. It then
 * looks up each complete record among the worked entries of its call.
 */
#include "qsl/PrintListAdif.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "exchange/AdifReader.h"
#include "exchange/AdifWriter.h"
#include "exchange/ExportDriver.h"
#include "log/LogFiles.h"
#include "platform/TextFiles.h"
#include "qsl/QslMarking.h"
#include "qso/WorkedIndex.h"

namespace orvane {

PrintListAdifResult ExportPrintListAdif(PrintJobServices& s, const std::vector<PrintEntry>& entries,
                                        const std::string& path, bool markSent,
                                        const std::function<int(std::string_view)>& dxccOfPrefix) {
    PrintListAdifResult result;
    // Taken once, so every QSO marked in this export gets the same send date.
    const DateTimeValue now = UtcNow(s.clock);
    ExportResult r = WriteExportFile(s.fs, path, [&](const std::function<bool(std::string_view)>& sink, long& count) {
        if (!sink(AdifHeaderText(s.clock.now()))) return false;
        for (const PrintEntry& e : entries) {
            LoggedQso stored{{}, e.fileIndex, e.recordNumber};
            // Listener entries, and entries whose record cannot be read, are passed over without
            // being counted or reported.
            if (e.swl || !ReadLoggedQso(s.logs, e.fileIndex, e.recordNumber, stored.record)) continue;
            const std::string name = s.logs.table().at(e.fileIndex).name;
            QsoRecord rec = stored.record;
            if (markSent) {
                rec.qslFlags |= qsl::kSent;
                // Sets the sent bit, and clears the print-mark bits only when they hold exactly 1;
                // any other value stays.
                if ((rec.qslFlags & qsl::kPrintMarkMask) == 1) rec.qslFlags &= ~qsl::kPrintMarkMask;
                rec.sendDate = now;
                // When the log rewrite fails, the unmarked stored record is exported instead, so
                // the file never shows a sent mark that the log lacks.
                if (!RewriteLoggedQso(s.logs, stored, rec)) rec = stored.record;
            }
            // A false from the sink ends the producer, and WriteExportFile then reports the
            // failure.
            if (!sink(AdifRecordText(rec, AdifLayout::QslPrintList, {dxccOfPrefix, name}))) return false;
            ++count;
        }
        return true;
    });
    result.ok = r.ok;
    result.count = r.count;
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole path is shown.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    result.message = r.ok ? "Export file " + file + " written (" + std::to_string(r.count) + " QSOs)."
                          : std::string(kFileWritingFailed);
    return result;
}

PrintListImportResult ImportPrintListAdif(PrintJobServices& s, const WorkedIndex& worked, const std::string& path,
                                          PrintList& list) {
    PrintListImportResult result;
    IoResult<std::string> text = ReadWholeFile(s.fs, path);
    // An unreadable file leaves opened false and both counts at zero.
    if (!text.ok()) return result;
    result.opened = true;
    AdifReader reader;
    QsoRecord rec;
    // True once a matching logged QSO is found, even when add refuses it because the list is full;
    // such a record is then counted as neither added nor skipped. The first worked entry that
    // matches wins.
    auto take = [&](const QsoRecord& r) {
        const std::string call(TrimBlanks(r.callSign.view()));
        for (const WorkedEntry& e : worked.CollectWorked(call, false)) {
            // The cheap band and mode-class test runs before the log read, so most candidates cost
            // no file access.
            if (e.band() != r.band || e.rstClass() != RstClass(r.mode)) continue;
            QsoRecord q;
            if (!ReadLoggedQso(s.logs, e.fileIndex, e.recordIndex, q)) continue;
            if (TrimBlanks(q.callSign.view()) != call || q.date.year != r.date.year || q.date.month != r.date.month ||
                q.date.day != r.date.day || q.utc1.hour != r.utc1.hour || q.utc1.minute != r.utc1.minute)
                continue;
            if (list.add(PrintRequestOf(q, e.fileIndex, e.recordIndex))) ++result.added;
            return true;
        }
        return false;
    };
    const std::string& all = text.value;
    // The `<=` lets a last line without '\n' be read. For "a\nb" (size 3): "a" leaves pos 2, then
    // "b" sets pos to 4 and the loop ends. An empty file yields one empty line.
    for (std::size_t pos = 0; pos <= all.size();) {
        const std::size_t nl = all.find('\n', pos);
        std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Strips the '\r' of CRLF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = nl == std::string::npos ? all.size() + 1 : nl + 1;
        bool error = false;
        // After the first record, the line is cleared so that later calls only bring out records
        // the reader still holds. Each error or unmatched record counts as skipped.
        while (reader.ReadAdifRecord(line, true, rec, error)) {
            if (error || !take(rec)) ++result.skipped;
            line.clear();
        }
    }
    if (result.skipped > 0) result.message = std::to_string(result.skipped) + " ADIF QSOs skipped (not in log).";
    return result;
}

}  // namespace orvane
