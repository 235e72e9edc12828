/*
 * Reads a LoTW ADIF report line by line and hands each complete record to a callback. The dry run
 * and the real import share that reader. For each record with the received flag, FindLoggedQso
 * picks the logged QSO it confirms. The dry run only counts and writes memo lines. The import
 * copies the record, sets the LoTW flag, lets ApplyLotwCorrections take over zones, locator and
 * IOTA, and rewrites the QSO. One answer memory serves the whole import, so a "Yes to All" or "No
 * to All" holds for every later question of any kind.
 */
#include "qsl/LotwImport.h"

#include <cstdlib>

#include "base/Bands.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "exchange/AdifReader.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "platform/TextFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Width the call is padded or cut to in a "NEW QSL" memo line.
constexpr std::size_t kCallColumn = 12;
// Number of leading locator characters that make the square, for example "JO31".
constexpr std::size_t kCompareSquare = 4;
// Number of leading locator characters that make the subsquare, for example "JO31AB".
constexpr std::size_t kCompareSubsquare = 6;

// Minutes since midnight, for example 23:58 gives 1438. There is no wrap across midnight, since
// FindLoggedQso also requires the same date.
int MinuteOfDay(const QsoTime& t) { return t.hour * 60 + t.minute; }

// An IOTA number of 0 means the record carries no IOTA reference.
bool HasIota(const QsoRecord& r) { return r.iotaNumber != 0; }
std::string IotaOf(const QsoRecord& r) { return IotaText({r.iotaNumber, r.iotaContinent}); }

// Every record of the report to handle(error, message, record); false when the file could not
// be read (said in a box).
bool ForEachReportRecord(FileSystem& fs, Messages& messages, const std::string& path,
                         const std::function<void(bool, const std::string&, const QsoRecord&)>& handle) {
    // Existence is checked first, so a missing file and an unreadable one give different messages.
    if (!fs.info(path).exists) {
        messages.error(lotwmsg::kOpenFailed);
        return false;
    }
    IoResult<std::string> text = ReadWholeFile(fs, path);
    if (!text.ok()) {
        messages.error(lotwmsg::kReadError);
        return false;
    }
    AdifReader reader;
    reader.reset();
    QsoRecord rec;
    const std::string& all = text.value;
    // Lines are split on LF, and a trailing CR is removed. The real line end (CR LF, LF, or none
    // for a last line without one) is passed to the reader separately.
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t nl = all.find('\n', pos);
        std::size_t end = nl == std::string::npos ? all.size() : nl;
        std::string line = all.substr(pos, end - pos);
        std::string_view lineEnd = nl == std::string::npos ? std::string_view() : std::string_view("\n");
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            lineEnd = "\r\n";
        }
        pos = nl == std::string::npos ? all.size() : nl + 1;
        bool error = false;
        // The record is reset before every read, so fields of the previous record never carry into
        // the next.
        InitQsoRecord(rec, 0);
        // One line may complete several records. After the first one, the line and its end are
        // cleared, so the same text is not fed again while the reader returns further records.
        // Only the first record of a line gets the line text.
        while (reader.ReadAdifRecord(line, false, rec, error, lineEnd)) {
            handle(error, line, rec);
            line.clear();
            lineEnd = {};
            InitQsoRecord(rec, 0);
        }
    }
    // A record never closed is said, not silently lost.
    if (std::string rest = reader.unclosedRecord(); !rest.empty())
        handle(true, std::string(adifmsg::kMissingEor) + rest, rec);
    return true;
}

// Only records the reader marked as received confirm a QSO; all others are skipped by both passes.
bool Confirms(const QsoRecord& report) { return report.qslFlags & qsl::kReceived; }

std::string ModeName(const QsoRecord& r) { return std::string(TrimBlanks(ModeText(r.mode, r.remarks.view()))); }

// Yes or No, by the answer memory or a question that may set it.
bool Agree(const AskAll& ask, const std::string& question, int& memory) {
    // Memory 1 is No to all and 2 is Yes to all; neither asks again. With no question function the
    // answer is No.
    if (memory == 1) return false;
    if (memory == 2) return true;
    if (!ask) return false;
    switch (ask(question, true)) {
        case AllAnswer::Yes: return true;
        // Remembered answers are stored here, in the caller's memory, so they apply to later
        // records too.
        case AllAnswer::YesToAll: memory = 2; return true;
        case AllAnswer::NoToAll: memory = 1; return false;
        case AllAnswer::No: return false;
    }
    return false;
}

// After a Yes to a zone change: false when the new zone is not one of the entity's and the
// user keeps the old one.
template <class ZoneSet>
bool ZoneCheckPasses(Messages& messages, const std::string& call, const ZoneSet& zones, int oldZone, int newZone,
                     std::string_view kind) {
    // An empty zone set means the entity's zones are not known, and the change passes. The index
    // is checked against size() before test() is called.
    if (zones.none() || (newZone >= 0 && static_cast<std::size_t>(newZone) < zones.size() && zones.test(newZone)))
        return true;
    const std::string text = "!!!  " + call + " not in " + std::string(kind) + " zone " + std::to_string(newZone) +
                             "  !!!\r\n???  KEEP old zone " + std::to_string(oldZone) +
                             " UNCHANGED  ???\r\nSelect YES if you are unsure.";
    // The question asks whether to keep the old zone, so Yes (keep) returns false and only No lets
    // the new zone through.
    return messages.ask(MessageKind::Warning, text, Buttons::YesNo) == Answer::No;
}

}  // namespace

// Example: "JO31AB12" checks "JO31AB" with IsValidLocator, then needs digits at positions 6 and 7.
// Lengths 5 or 7 are rejected before any check.
bool IsReportLocator(std::string_view l) {
    if (l.size() != 4 && l.size() != 6 && l.size() != 8) return false;
    if (!IsValidLocator(l.substr(0, std::min<std::size_t>(l.size(), kCompareSubsquare)))) return false;
    return l.size() < 8 || (l[6] >= '0' && l[6] <= '9' && l[7] >= '0' && l[7] <= '9');
}

std::optional<LoggedQso> FindLoggedQso(LogFiles& logs, const WorkedIndex& worked, const QsoRecord& report) {
    const std::string call(TrimBlanks(report.callSign.view()));
    // A report without a call matches nothing.
    if (call.empty()) return std::nullopt;
    const int cls = RstClass(report.mode);
    std::optional<LoggedQso> best;
    // Starts at 12, one above the largest possible distance (2 × 5 + 1 = 11), so any candidate in
    // the window beats it.
    int bestDistance = 2 * kLotwTimeWindowMinutes + 2;
    // The hits are taken under the index's lock, the records read after it.
    for (const WorkedEntry& e : worked.CollectWorked(call, false)) {
        // Band and RST class must match exactly; the mode itself only breaks ties below.
        if (e.band() != report.band || e.rstClass() != cls) continue;
        LoggedQso q{{}, e.fileIndex, e.recordIndex};
        if (!ReadLoggedQso(logs, e.fileIndex, e.recordIndex, q.record)) continue;
        // The key is cut at 11 characters: the record's own call decides.
        if (TrimBlanks(q.record.callSign.view()) != call) continue;
        if (q.record.date.year != report.date.year || q.record.date.month != report.date.month ||
            q.record.date.day != report.date.day)
            continue;
        // Of two logged QSOs in the window the nearer one is confirmed, so that a report never
        // marks the QSO a few minutes before the one it confirms; of two as near, the one in
        // the report's own mode.
        const int minutes = std::abs(MinuteOfDay(q.record.utc1) - MinuteOfDay(report.utc1));
        if (minutes > kLotwTimeWindowMinutes) continue;
        // Doubling the minutes makes a mode mismatch weigh less than one minute. Example: report
        // at 12:04 USB; a log QSO at 12:03 LSB scores 3, one at 12:05 USB scores 2 and wins. On
        // equal scores the one found first stays.
        const int distance = 2 * minutes + (q.record.mode == report.mode ? 0 : 1);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::move(q);
        }
    }
    return best;
}

LotwDryRun LotwDryRunOf(LotwServices& s, const std::string& reportPath) {
    LotwDryRun run;
    run.opened = ForEachReportRecord(s.fs, s.messages, reportPath, [&](bool error, const std::string& text,
                                                                       const QsoRecord& report) {
        // Every record is counted as read, including records with ADIF errors.
        ++run.counters.read;
        if (error) {
            run.memo.push_back("ADIF error in line : " + text);
            return;
        }
        if (!Confirms(report)) return;
        std::optional<LoggedQso> found = FindLoggedQso(s.logs, s.worked, report);
        if (!found) return;
        ++run.counters.matching;
        const QsoRecord& log = found->record;
        // Already LoTW-marked QSOs count as matching but not as fresh, and get no correction
        // lines.
        if (log.qslFlags & qsl::kLotw) return;
        ++run.counters.fresh;
        const std::string call(TrimBlanks(log.callSign.view()));
        run.memo.push_back("NEW QSL: " + PadOrCut(call, kCallColumn) + std::string(kBands[ValidBandIndex(log.band)].label) +
                           "  " + PadOrCut(ModeName(log), 5) + " " + std::to_string(log.date.year));
        // Zone lines appear only when both zones are nonzero. The real pass fills a zero log zone
        // without asking, and those fills are not listed here.
        if (report.cq != 0 && log.cq != 0 && report.cq != log.cq)
            run.memo.push_back("Correction CQ zone  : " + call + " " + std::to_string(log.cq) + " --> " +
                               std::to_string(report.cq));
        if (report.itu != 0 && log.itu != 0 && report.itu != log.itu)
            run.memo.push_back("Correction ITU zone : " + call + " " + std::to_string(log.itu) + " --> " +
                               std::to_string(report.itu));
        const std::string_view reportLoc = TrimBlanks(report.locator.view()), logLoc = TrimBlanks(log.locator.view());
        // Only a difference in the first four characters is listed. The real pass also acts on
        // subsquare differences and rejects report locators that are not valid.
        if (!reportLoc.empty() && !logLoc.empty() &&
            reportLoc.substr(0, kCompareSquare) != logLoc.substr(0, kCompareSquare))
            run.memo.push_back("Correction Gridsquare : " + call + " " + std::string(logLoc) + " --> " +
                               std::string(reportLoc));
        if (HasIota(report) && HasIota(log) &&
            (report.iotaNumber != log.iotaNumber || report.iotaContinent != log.iotaContinent))
            run.memo.push_back("Correction IOTA : " + call + " " + IotaOf(log) + " --> " + IotaOf(report));
    });
    return run;
}

bool ApplyLotwCorrections(LotwServices& s, const QsoRecord& report, QsoRecord& log, int& memory) {
    bool changed = false;
    const std::string call(TrimBlanks(log.callSign.view()));
    std::optional<CallZones> zones;
    bool zonesAsked = false;
    // The zone lookup runs at most once per QSO, and only when a zone change was agreed. Without a
    // zonesOfCall function the result stays nullopt and the zone check is skipped.
    auto entityZones = [&]() -> const std::optional<CallZones>& {
        if (!zonesAsked && s.zonesOfCall) zones = s.zonesOfCall(call);
        zonesAsked = true;
        return zones;
    };
    // Zones.
    if (report.cq != 0 && report.cq != log.cq) {
        // A zero log zone is filled from the report without a question; a nonzero one needs
        // agreement and then the zone check.
        bool take = log.cq == 0;
        if (!take && Agree(s.askCorrection,
                           "Change CQ zone for " + call + " from " + std::to_string(log.cq) + " to " +
                               std::to_string(report.cq) + " ?",
                           memory))
            take = !entityZones() || ZoneCheckPasses(s.messages, call, entityZones()->cq, log.cq, report.cq, "CQ");
        if (take) {
            log.cq = report.cq;
            changed = true;
        }
    }
    if (report.itu != 0 && report.itu != log.itu) {
        bool take = log.itu == 0;
        if (!take && Agree(s.askCorrection,
                           "Change ITU zone for " + call + " from " + std::to_string(log.itu) + " to " +
                               std::to_string(report.itu) + " ?",
                           memory))
            take = !entityZones() || ZoneCheckPasses(s.messages, call, entityZones()->itu, log.itu, report.itu, "ITU");
        if (take) {
            log.itu = report.itu;
            changed = true;
        }
    }
    // Locator: only a valid one, and never a coarser one over a finer one of the log.
    const std::string reportLoc = UpperText(TrimBlanks(report.locator.view()));
    const std::string logLoc(TrimBlanks(log.locator.view()));
    // The block runs only when the first six characters differ, so an 8-character report locator
    // that only extends the log's subsquare changes nothing.
    if (IsReportLocator(reportLoc) && reportLoc.substr(0, kCompareSubsquare) != logLoc.substr(0, kCompareSubsquare)) {
        const bool sameSquare = !logLoc.empty() && reportLoc.substr(0, kCompareSquare) == logLoc.substr(0, kCompareSquare);
        bool take = false;
        // Within the same square a finer or equally fine report locator is taken without asking, a
        // coarser one never. Example: log "JO31AB", report "JO31AC" is taken; report "JO31" is
        // not.
        if (logLoc.empty()) take = true;
        else if (sameSquare) take = reportLoc.size() >= logLoc.size();
        else
            take = Agree(s.askCorrection, "Change gridsquare for " + call + " from " + logLoc + " to " + reportLoc + " ?",
                         memory);
        if (take) {
            log.locator.assign(reportLoc);
            changed = true;
        }
    }
    // IOTA (the reader takes only a reference it can read).
    if (HasIota(report) && (report.iotaNumber != log.iotaNumber || report.iotaContinent != log.iotaContinent)) {
        // A log without IOTA takes the report's reference without asking; a differing one needs
        // agreement.
        bool take = !HasIota(log) ||
                    Agree(s.askCorrection, "Change IOTA for " + call + " from " + IotaOf(log) + " to " + IotaOf(report) + " ?",
                          memory);
        if (take) {
            log.iotaNumber = report.iotaNumber;
            log.iotaContinent = report.iotaContinent;
            changed = true;
        }
    }
    return changed;
}

LotwImportResult ImportLotwReport(LotwServices& s, const std::string& reportPath) {
    LotwImportResult result;
    // Shared by every record's questions for the whole report: 0 ask, 1 No to all, 2 Yes to all.
    int memory = 0;
    result.opened = ForEachReportRecord(s.fs, s.messages, reportPath, [&](bool error, const std::string&,
                                                                          const QsoRecord& report) {
        if (error || !Confirms(report)) return;
        std::optional<LoggedQso> found = FindLoggedQso(s.logs, s.worked, report);
        // QSOs that already carry the LoTW mark are left alone entirely, so importing the same
        // report again neither re-marks nor re-asks.
        if (!found || (found->record.qslFlags & qsl::kLotw)) return;
        QsoRecord changed = found->record;
        changed.qslFlags |= qsl::kLotw;
        // Corrections are decided on the copy before the write. If the write fails, the log keeps
        // its old record even though questions may have been answered.
        const bool corrected = ApplyLotwCorrections(s, report, changed, memory);
        if (!RewriteLoggedQso(s.logs, *found, changed)) {
            ++result.writeFailed;
            return;
        }
        // Counted only after a successful rewrite; corrected is a subset of marked.
        ++result.marked;
        if (corrected) ++result.corrected;
    });
    return result;
}

}  // namespace orvane
