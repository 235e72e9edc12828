/*
 * Builds the three text forms of a log export. WriteTextLog writes the header once, then one line
 * for each QSO that VisitExportQsos hands over, buffering the text and passing it to a sink in
 * pieces; ExportTextLog points that sink at WriteExportFile. The Short and Full lines both start
 * from Start (date, times, frequency, mode, call) and then pad or cut each field to its column.
 * The CSV line reuses the contest's field list with each report and its number joined.
 */
#include "exchange/TextExport.h"

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "exchange/CsvWriter.h"
#include "exchange/QsoTexts.h"
#include "log/QsoRecord.h"
#include "platform/FileSystem.h"

namespace orvane {

namespace {

constexpr std::string_view kCsvHeader =
    "Date;UTC1;UTC2;Frequency;Mode;CallSign;SentRST;RcvdRST;Name;QTH;Remarks;Country;Locator;IOTA;District;CQ;ITU;"
    "Manager;Ok;CBA;Award1;Count1;Award2;Count2;SentQSL;RcvdQSL;SendDate;Cash;Operator;Power;Points";

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

std::string RightAligned(std::string_view s, std::size_t n) {
    // A text longer than n is returned whole, not cut.
    return s.size() >= n ? std::string(s) : std::string(n - s.size(), ' ') + std::string(s);
}

// Whole kHz right-aligned in 8, or the band's label: in 7 and a blank for 160 and 80 m, in 5
// and three blanks for the others.
std::string FrequencyColumn(const QsoRecord& r) {
    if (HasExactFrequency(r)) return RightAligned(std::to_string(r.frequencyHz / 1000), 8);
    const int band = ValidBandIndex(r.band);
    const std::string label(TrimmedBandLabel(band));
    // Both label cases fill 8 columns, 7+1 or 5+3, the same width as an exact frequency, so the
    // columns after it stay aligned.
    return band <= 1 ? RightAligned(label, 7) + " " : RightAligned(label, 5) + "   ";
}

std::string Start(const QsoRecord& r, bool withEnd) {
    std::string line = DottedDate(r.date.day, r.date.month, r.date.year) + " " + HourMinute(r.utc1) + " ";
    if (withEnd) line += HourMinute(r.utc2) + " ";
    line += FrequencyColumn(r) + " " + PadOrCut(ModeText(r), 7) + PadOrCut(Trimmed(r.callSign.view()), 16);
    return line;
}

std::string ShortLine(const QsoRecord& r) {
    std::string line = Start(r, false);
    line += PadOrCut(r.sentRst.view(), 3) + PadOrCut(r.sentNr.view(), 3) + " ";
    line += PadOrCut(r.rcvdRst.view(), 3) + PadOrCut(r.rcvdNr.view(), 3) + " ";
    // Cutting to 43 first leaves the 44th column blank, a separator before the S mark.
    line += PadOrCut(PadOrCut(ShortSummary(r), 43), 44);
    line += (r.qslFlags & qsl::kSent) ? "S" : " ";
    // " R" is appended only when received, so short lines differ in length by two.
    if (r.qslFlags & qsl::kReceived) line += " R";
    return line;
}

std::string FullLine(const QsoRecord& r) {
    std::string line = Start(r, true);
    line += PadOrCut(r.sentRst.view(), 3) + PadOrCut(r.sentNr.view(), 4) + " ";
    line += PadOrCut(r.rcvdRst.view(), 3) + PadOrCut(r.rcvdNr.view(), 4) + " ";
    line += PadOrCut(r.name.view(), 13) + PadOrCut(r.qth.view(), 23) + PadOrCut(r.remarks.view(), 40);
    line += PadOrCut(r.country.view(), 8) + PadOrCut(r.locator.view(), 9);
    const std::string iota = IotaTextOf(r);
    line += (iota.empty() ? std::string(6, ' ') : iota) + " ";
    line += PadOrCut(r.district.view(), 9) + TwoDigits(r.cq) + " " + TwoDigits(r.itu) + " ";
    line += PadOrCut(r.manager.view(), 9) + (r.ok ? "Ok " : "   ") + (r.cba ? " CBA " : "     ");
    for (std::string_view v : {r.award1.view(), r.count1.view(), r.award2.view(), r.count2.view()}) line += PadOrCut(v, 12);
    line += (r.qslFlags & qsl::kSent) ? "S" : " ";
    // When both received and LoTW flags are set, R is written, not L.
    line += (r.qslFlags & qsl::kReceived) ? " R " : (r.qslFlags & qsl::kLotw) ? " L " : "   ";
    const std::string sent = SendDateText(r);
    line += sent.empty() ? std::string(11, ' ') : sent + " ";
    line += PadOrCut(r.cash.view(), 6) + PadOrCut(r.op.view(), 9) + PadOrCut(std::to_string(r.power), 4);
    return line;
}

}  // namespace

std::string_view TextFormExtension(TextForm form) { return form == TextForm::Csv ? "CSV" : "TXT"; }

std::string TextExportHeader(TextForm form) {
    switch (form) {
        case TextForm::Short:
            return "Date       UTC    Freq.  Mode   Call            Sent   Rcvd   Name / QTH / Remarks                        "
                   "QSL\r\n" +
                   std::string(108, '-') + "\r\n";
        case TextForm::Full: {
            std::string h = PadOrCut("Date", 11) + "UTC1 UTC2 " + "   Freq. Mode   " + PadOrCut("Call", 16) +
                            PadOrCut("Sent", 8) + PadOrCut("Rcvd", 8) + PadOrCut("Name", 13) + PadOrCut("QTH", 23) +
                            PadOrCut("Remarks", 40) + PadOrCut("Country", 8) + PadOrCut("Locator", 9) + "IOTA   " +
                            PadOrCut("District", 9) + "CQ IT " + PadOrCut("Manager", 9) + " Ok CBA ";
            for (const char* t : {"Award1", "Count1", "Award2", "Count2"}) h += PadOrCut(t, 12);
            h += "S R " + PadOrCut("SendDate", 11) + PadOrCut("Cash", 6) + PadOrCut("Operator", 9) + "Power";
            return h + "\r\n";
        }
        case TextForm::Csv: return std::string(kCsvHeader) + "\r\n";
    }
    return {};
}

std::string ShortSummary(const QsoRecord& r) {
    std::string s;
    // "via" appears only with a manager, and "ok" only after it; CBA can stand alone.
    if (const std::string manager = Trimmed(r.manager.view()); !manager.empty()) {
        s = "via " + manager;
        if (r.ok) s += " ok";
    }
    if (r.cba) s += " CBA";
    for (const std::string& part : {Trimmed(r.cash.view()), IotaTextOf(r), Trimmed(r.locator.view()),
                                    Trimmed(r.name.view()), Trimmed(r.qth.view()), Trimmed(r.remarks.view())})
        s = Trimmed(s + " " + part);
    return s;
}

std::vector<std::string> LogCsvFields(const QsoRecord& r) {
    // The contest's columns with the report and its number joined, as the log's header has them.
    std::vector<std::string> f = ContestCsvFields(r);
    // Columns 6 and 7, and 8 and 9, are joined. Erasing 9 before 7 keeps index 7 pointing at the
    // original column when the second erase runs.
    f[6] += f[7];
    f[8] += f[9];
    f.erase(f.begin() + 9);
    f.erase(f.begin() + 7);
    return f;
}

std::string TextExportLine(TextForm form, const QsoRecord& rec) {
    switch (form) {
        case TextForm::Short: return ShortLine(rec);
        case TextForm::Full: return FullLine(rec);
        case TextForm::Csv: {
            std::string line = CsvLine(LogCsvFields(rec));
            // CsvLine's line ends with CR LF, which is stripped here because WriteTextLog adds its
            // own line end.
            line.resize(line.size() - 2);  // without its CR LF
            return line;
        }
    }
    return {};
}

bool WriteTextLog(LogFiles& logs, FileSystem& fs, const TextExportRequest& request,
                  const std::function<bool(std::string_view)>& sink, long& count) {
    count = 0;
    std::string buffer = TextExportHeader(request.form);
    bool ok = true;
    // Once the sink fails, ok stays false, later buffers are discarded and the visitor ignores the
    // remaining QSOs.
    auto flush = [&] {
        if (ok && !buffer.empty()) ok = sink(buffer);
        buffer.clear();
    };
    VisitExportQsos(logs, fs, request, ExportFileIndexes(logs, request), [&](int, const QsoRecord& rec) {
        if (!ok) return;
        buffer += TextExportLine(request.form, rec);
        buffer += "\r\n";
        ++count;
        // Flushing past 1 MiB bounds the memory the buffer holds on large logs.
        if (buffer.size() > (1u << 20)) flush();
    });
    // The final flush also writes the header alone when no QSO was visited.
    flush();
    return ok;
}

TextExportResult ExportTextLog(LogFiles& logs, FileSystem& fs, const std::string& path, const TextExportRequest& request) {
    return WriteExportFile(fs, path, [&](const std::function<bool(std::string_view)>& sink, long& count) {
        return WriteTextLog(logs, fs, request, sink, count);
    });
}

}  // namespace orvane
