/*
 * Turns a parsed Cabrillo log into what the import needs: a contest selection, scored contest
 * records and the QTC lines of the new contest file. CabrilloSelection decides the file to make,
 * and CabrilloContestRecords fills it. ImportCabrilloQtcs is then given that file's stem; it
 * splits the QTC lines with QtcLinesOfCabrillo and writes the readable ones through
 * WriteImportedQtcFile. The two category mappers only turn header text into the numbers the
 * selection takes, with -1 where the header names nothing they know.
 */
#include "contest/CabrilloImport.h"

#include "base/TextHelpers.h"
#include "contest/CabrilloScore.h"
#include "contest/QtcTraffic.h"
#include "log/LogFiles.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {

// "CATEGORY-MODE:" as a contest mode; -1 for none or one we do not know.
int ContestModeOfCategory(std::string_view category) {
    // The text is trimmed and upper-cased first, so " ph " counts as fone.
    const std::string m = UpperText(TrimBlanks(category));
    if (m == "CW") return kContestModeCw;
    if (m == "SSB" || m == "PH" || m == "FM") return kContestModeFone;
    if (m == "RTTY" || m == "RY" || m == "DIGI" || m == "DG") return kContestModeRtty;
    if (m == "MIXED") return kContestModeMixed;
    return -1;
}

// "CATEGORY-BAND:" as a contest band; -1 for ALL, none or one we have no contest band for.
int ContestBandOfCategory(std::string_view category) {
    // The numbers run from 160M at 0 to 10G at 13; "ALL" is not listed and so gives -1.
    static constexpr std::pair<std::string_view, int> kBands[] = {
        {"160M", 0}, {"80M", 1}, {"40M", 2},   {"20M", 3},   {"15M", 4},   {"10M", 5},  {"6M", 6},
        {"2M", 7},   {"432", 8}, {"1.2G", 9}, {"2.3G", 10}, {"3.4G", 11}, {"5.7G", 12}, {"10G", 13}};
    const std::string b = UpperText(TrimBlanks(category));
    for (const auto& [name, band] : kBands)
        if (b == name) return band;
    return -1;
}

}  // namespace

std::optional<ContestSelection> CabrilloSelection(const CabrilloLog& log, const ContestDescriptor& contest,
                                                  std::string& reason) {
    if (log.qsos.empty()) {
        reason = "The log holds no QSO line.";
        return std::nullopt;
    }
    std::vector<QsoRecord> records;
    records.reserve(log.qsos.size());
    // Each QSO is converted without scoring and handed to ImportSelection with the header's mode
    // and band, each -1 when the header gives none this file knows.
    for (const CabrilloQso& q : log.qsos) records.push_back(CabrilloRecord(q));
    return ImportSelection(contest, records, ContestModeOfCategory(log.tag("CATEGORY-MODE")),
                           ContestBandOfCategory(log.tag("CATEGORY-BAND")), reason);
}

std::vector<QsoRecord> CabrilloContestRecords(const CabrilloLog& log, const ContestDescriptor& contest,
                                              const CountryTables& tables, long& uncertain) {
    uncertain = 0;
    // uncertain is reset first, so it counts only the calls of this log.
    CabrilloScore score = ScoreCabrillo(log, contest, tables, true);
    std::vector<QsoRecord> records;
    records.reserve(score.qsos.size());
    for (ScoredCabrilloQso& q : score.qsos) {
        QsoRecord& r = q.record;
        const CountryResult& worked = q.worked;
        // A call is certain only when it resolved, portable or not, to a nonempty prefix; any
        // other status is counted and marks the record with countryState 1.
        const bool certain = (worked.status == kResolved || worked.status == kResolvedPortable) && !worked.prefix.empty();
        if (!certain) ++uncertain;
        r.continent = worked.continent;
        // A zone the check routine took from the exchange stays; else the entity's one zone.
        if (r.cq == 0) r.cq = OnlyZone(worked.cqZones);
        if (r.itu == 0) r.itu = OnlyZone(worked.ituZones);
        r.countryState = certain ? 0 : 1;
        records.push_back(r);
    }
    return records;
}

CabrilloQtcs QtcLinesOfCabrillo(const CabrilloLog& log) {
    CabrilloQtcs result;
    const std::string own = UpperText(TrimBlanks(log.tag("CALLSIGN")));
    for (const std::string& value : log.qtcValues) {
        CabrilloQtc q;
        std::string error = ReadCabrilloQtc(value, q);
        // A line that reads still fails when CALLSIGN is missing or matches neither receiver nor
        // sender; every failure lands in refused with the raw value.
        if (error.empty() && (own.empty() || (q.receiver != own && q.sender != own)))
            error = "names the own station " + (own.empty() ? std::string("(no CALLSIGN:)") : own) + " on neither side.";
        if (!error.empty()) {
            result.refused.push_back("QTC: " + value + ": " + error);
            continue;
        }
        QtcLine l;
        l.year = q.date.year;
        l.date = q.date;
        l.time = q.time;
        l.band = q.band;
        l.mode = q.mode;
        // When the own call is the receiver, the QTC counts as received and the sender is the
        // partner; otherwise it was sent and the receiver is the partner.
        l.received = q.receiver == own;
        l.partner = l.received ? q.sender : q.receiver;
        l.group = q.group;
        l.qtc = q.qtc;
        result.lines.push_back(std::move(l));
    }
    return result;
}

bool WriteImportedQtcFile(LogFiles& logs, FileSystem& fs, std::string_view stem, const std::vector<QtcLine>& lines,
                          std::string& error, std::string& warning) {
    std::string text;
    // Each line is reserved with two extra bytes for its CRLF.
    text.reserve(lines.size() * (kQtcLineLength + 2));
    for (const QtcLine& l : lines) text += FormatQtcLine(l) + "\r\n";
    const std::string path = QtcFilePath(fs, logs.dataDirectory(), stem);
    // The file is written through a .TMP path beside the target, and only the working file's
    // failure makes the call return false.
    if (!ReplaceFile(fs, path, path + ".TMP", text).ok()) {
        error = "Writing of QTC file " + path + " failed.";
        return false;
    }
    // A failed backup twin does not fail the call: it still returns true, sets warning and
    // switches the backup off for later writes.
    if (logs.backupOn()) {
        const std::string twin = QtcFilePath(fs, logs.backupDirectory(), stem);
        if (!ReplaceFile(fs, twin, twin + ".TMP", text).ok()) {
            warning = "Writing of backup QTC file " + twin + " failed.\r\nBackup disabled.";
            logs.setBackupOn(false);
        }
    }
    return true;
}

QtcImportResult ImportCabrilloQtcs(LogFiles& logs, FileSystem& fs, const CabrilloLog& log,
                                   const ContestDescriptor& contest, std::string_view stem) {
    QtcImportResult result;
    // A log without QTC lines yields an empty result with an empty message.
    if (log.qtcValues.empty()) return result;
    // For a contest without QTC traffic every QTC line counts as refused and no file is touched.
    if (!contest.hasQtc()) {
        result.refused = static_cast<long>(log.qtcValues.size());
        result.message = std::to_string(result.refused) + " QTC lines not imported: the contest has no QTC traffic.";
        return result;
    }
    const CabrilloQtcs qtcs = QtcLinesOfCabrillo(log);
    result.refused = static_cast<long>(qtcs.refused.size());
    std::string error, warning;
    // With no readable QTC line no file is written, yet the message still reports 0 QTCs imported.
    if (!qtcs.lines.empty() && !WriteImportedQtcFile(logs, fs, stem, qtcs.lines, error, warning)) {
        result.failed = true;
        result.message = error;
        return result;
    }
    result.imported = static_cast<long>(qtcs.lines.size());
    result.message = std::to_string(result.imported) + " QTCs into file " + UpperText(stem) + ".QTC imported.";
    if (!warning.empty()) result.message += "\r\n" + warning;
    if (result.refused > 0) {
        result.message += "\r\n" + std::to_string(result.refused) + " QTC lines not imported:";
        // Only the first ten refused lines are named; a trailing "..." shows that more were
        // refused.
        for (std::size_t i = 0; i < qtcs.refused.size() && i < 10; ++i) result.message += "\r\n" + qtcs.refused[i];
        if (qtcs.refused.size() > 10) result.message += "\r\n...";
    }
    return result;
}

}  // namespace orvane
