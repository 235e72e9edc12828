/*
 * Turns a loaded contest entry into the files handed to a sponsor. LoadContestEntry fills a
 * ContestEntry from the table of known files and from the QTC file. ExportContestEntry then
 * derives the base name from the own call and takes the proposed or chosen folder. For the log
 * forms it also takes one PlannedLog per band and mode slice from PlanContestLogs, and each slice
 * is tallied on its own before its texts are written. The result lists the written paths in order,
 * together with the message to show.
 */
#include "contest/ContestExportFiles.h"

#include <algorithm>

#include "base/ExportFileName.h"
#include "base/TextHelpers.h"
#include "contest/ContestExportText.h"
#include "contest/ContestStem.h"
#include "contest/EdiExport.h"
#include "contest/QtcFile.h"
#include "exchange/AdifWriter.h"
#include "exchange/CsvWriter.h"
#include "platform/AtomicWrite.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace exportmsg {
std::string DirectoryFailed(std::string_view dir) { return "Error creating directory " + std::string(dir); }
std::string ProgramFile(std::string_view name) { return ProgramDataFileText(std::string(name)); }
std::string AdifWritten(std::string_view name, long qsos) {
    return "Export file " + std::string(name) + " written (" + std::to_string(qsos) + " QSOs).";
}
std::string StatisticsWritten(std::string_view name) { return "Statistics written to file " + std::string(name); }
}  // namespace exportmsg

namespace {

// Appended to a name for mode classes 0, 1 and 2 in turn; mode class -1 adds no letter.
constexpr std::array<char, 3> kModeLetters{'C', 'S', 'R'};

// The name prefix of an NRAU log for a contest band: bands 6 to 9 have their own, and every other
// band, kAllContestBands included, takes "7Y".
std::string NrauPrefix(int contestBand) {
    switch (contestBand) {
    case 6: return "2X";
    case 7: return "4X";
    case 8: return "6X";
    case 9: return "7X";
    default: return "7Y";
    }
}

bool IsNrau(const ContestDescriptor& c) { return (c.entryFlags & entryflag::kNrauBands) != 0; }

// Creates each missing folder of a slash-separated path from the outside in, so "a/b/" checks "a",
// then "a/b", then "a/b/". An empty prefix (a leading slash) is skipped. A folder whose creation
// failed but which exists as a folder afterwards counts as made. A prefix held by a plain file
// fails at once, and an empty path succeeds untouched.
IoStatus MakeDirectories(FileSystem& fs, const std::string& dir) {
    std::string path;
    std::size_t i = 0;
    while (i <= dir.size()) {
        const std::size_t j = std::min(dir.find('/', i), dir.size());
        path = dir.substr(0, j);
        if (!path.empty()) {
            const FileInfo info = fs.info(path);
            if (!info.exists) {
                IoStatus s = fs.makeDirectory(path);
                if (!s.ok() && !fs.info(path).isDirectory) return s;
            } else if (!info.isDirectory) {
                return IoStatus{IoCode::Failed, 0};
            }
        }
        i = j + 1;
    }
    return {};
}

IoStatus Write(FileSystem& fs, const std::string& path, const std::string& text) {
    return WriteFileAtomic(fs, path, std::vector<std::uint8_t>(text.begin(), text.end()));
}


}  // namespace

// Splits the trimmed, upper-case call at each '/' and keeps one part: a part with a digit beats
// one without, and between parts alike in that the longer wins, the first on a tie.
// "EA8/DL1ABC/MM": "EA8" is kept first, "DL1ABC" replaces it for being longer, "MM" has no digit
// and loses.
std::string ExportBaseName(std::string_view ownCall) {
    std::string best;
    std::size_t i = 0;
    const std::string call = UpperText(TrimBlanks(ownCall));
    while (i <= call.size()) {
        const std::size_t j = std::min(call.find('/', i), call.size());
        std::string part = call.substr(i, j - i);
        const bool digit = std::any_of(part.begin(), part.end(), IsAsciiDigit);
        const bool bestDigit = std::any_of(best.begin(), best.end(), IsAsciiDigit);
        // A call has a digit and letters; of several parts the longest such one.
        if ((digit && !bestDigit) || (digit == bestDigit && part.size() > best.size())) best = part;
        i = j + 1;
    }
    // Only what a file name may hold.
    best.erase(std::remove_if(best.begin(), best.end(),
                              [](char c) { return !(IsAsciiDigit(c) || (c >= 'A' && c <= 'Z')); }),
               best.end());
    return best;
}

// The year folder comes from the stem, or from fallbackYear when the stem does not decode; root
// gains a slash if it lacks one, so an empty root gives a relative path starting with the year.
std::string ContestExportDirectory(const std::string& root, std::string_view stem, const ContestDescriptor& contest,
                                   int fallbackYear) {
    const std::optional<StemFields> f = DecodeStem(stem);
    const std::string year = std::to_string(f ? f->year : fallbackYear);
    std::string dir = root;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (IsNrau(contest)) return dir + year + "/NAC/";
    return dir + year + "/" + UpperStem(stem) + "/";
}

// Crosses bands with mode classes. Without perBand there is one all-band slice; with it, one for
// each contest band below kAllContestBands that holds an undeleted QSO, and no QSO gives no plan.
// Without perMode the class is -1; with it, 0, 1 and 2.
std::vector<PlannedLog> PlanContestLogs(const ContestEntry& entry, const ContestExportChoices& choices,
                                        std::string_view base) {
    std::vector<PlannedLog> plans;
    const ContestDescriptor& contest = *entry.contest;
    const std::optional<StemFields> stem = DecodeStem(entry.stem);
    const bool nrau = IsNrau(contest);
    // NRAU logs and summaries share one extension: the three characters of the upper-case stem
    // from its fourth on.
    const std::string nrauExt = UpperStem(entry.stem).substr(3, 3);
    std::vector<int> bands{kAllContestBands};
    if (choices.perBand) {
        bands.clear();
        for (int b = 0; b < kAllContestBands; ++b)
            if (std::any_of(entry.records.begin(), entry.records.end(), [&](const QsoRecord& r) {
                    return !r.deleted() && ContestBandOfBand(r.band) == b;
                }))
                bands.push_back(b);
    }
    std::vector<int> modes{-1};
    if (choices.perMode) modes = {0, 1, 2};
    for (int band : bands)
        for (int mode : modes) {
            PlannedLog p;
            p.slice = {band, mode};
            // The NRAU prefix follows the slice's band; an all-band log uses the band decoded from
            // the stem, if any.
            const int nameBand = band != kAllContestBands ? band : stem ? stem->band : kAllContestBands;
            const std::string b = nrau ? NrauPrefix(nameBand) + std::string(base) : std::string(base);
            std::string suffix;  // the band and mode part
            // For a slice whose wavelength text is "160" in mode class 0 the suffix is "160C": log
            // "DL1ABC.160C", summary "DL1ABC_160C.SUM", list "DL1ABC_160C.DUP"; a mode-only slice
            // gives log "DL1ABC_C.CBR".
            if (band != kAllContestBands) suffix = WavelengthText(BandOfContestBand(band));
            if (mode >= 0) suffix += kModeLetters[static_cast<std::size_t>(mode)];
            const std::string logExt = nrau ? nrauExt : choices.logExtension;
            const std::string sumExt = nrau ? nrauExt : choices.scoreExtension;
            // With a band, the band and mode suffix is the log's whole extension and logExtension
            // is not used.
            if (band != kAllContestBands) p.log = b + "." + suffix;
            else if (mode >= 0) p.log = b + "_" + suffix + "." + logExt;
            else p.log = b + "." + logExt;
            // Summary and duplicate list of a separated log carry its band and mode too, so that
            // no file of the export replaces another.
            const std::string tag = suffix.empty() ? std::string() : "_" + RemoveBlanks(suffix);
            p.summary = b + tag + "." + sumExt;
            p.dup = b + tag + ".DUP";
            // The same extension for log and summary (NRAU, or as typed) must not make one file.
            if (EqualNoCase(p.summary, p.log)) p.summary = b + tag + "_SUM." + sumExt;
            if (EqualNoCase(p.dup, p.log)) p.dup = b + tag + "_DUP.DUP";
            plans.push_back(std::move(p));
        }
    return plans;
}

// Takes the last table entry whose name matches the upper stem plus the contest extension, in any
// case. An undecodable stem or unknown file fails before entry is touched. A missing or unreadable
// QTC file is passed over, leaving qtcs 0. The result is whether ForEachQso left error empty;
// records read before a failure stay in entry.
bool LoadContestEntry(LogFiles& logs, FileSystem& fs, std::string_view stem, ContestEntry& entry, std::string& error) {
    const std::string upper = UpperStem(stem);
    const std::optional<StemFields> fields = DecodeStem(upper);
    const std::string name = upper + std::string(kContestFileExtension);
    int index = 0;
    for (int i = 1; i <= logs.table().count(); ++i)
        if (EqualNoCase(logs.table().at(i).name, name)) index = i;
    if (!fields || index == 0) {
        error = "No contest file " + name + ".";
        return false;
    }
    entry = {};
    entry.contest = &ContestOfStem(upper);
    entry.stem = upper;
    entry.mode = fields->mode;
    const std::string path = ResolveNoCase(fs, logs.dataDirectory(), logs.table().at(index).name);
    error.clear();
    logs.ForEachQso(index, path, error, [&](const QsoRecord& r, int, int) { entry.records.push_back(r); }, false);
    if (entry.contest->hasQtc()) {
        const std::string qtc = FindNoCase(fs, logs.dataDirectory(), upper + ".QTC");
        if (!qtc.empty()) {
            IoResult<std::string> text = ReadWholeFile(fs, JoinPath(logs.dataDirectory(), qtc));
            if (text.ok()) {
                entry.qtcText = std::move(text.value);
                entry.qtcs = CountQtcText(entry.qtcText).qtcs;
            }
        }
    }
    return error.empty();
}

ContestExportResult ExportContestEntry(FileSystem& fs, const ContestExportRequest& req) {
    ContestExportResult result;
    const ContestEntry& entry = req.entry;
    const ContestExportChoices& choices = req.choices;
    // The request's own call wins over the header's; a call with no letter or digit left gives no
    // base and no file.
    const std::string base = ExportBaseName(req.ownCall.empty() ? req.header.call : req.ownCall);
    if (base.empty()) {
        result.message = exportmsg::kNoOwnCall;
        return result;
    }
    // A chosen destination is used as given; the proposed folder falls back on the export moment's
    // year for a stem without one.
    std::string dir = req.destination.empty()
                          ? ContestExportDirectory(req.exportRoot, entry.stem, *entry.contest, req.now.date.year)
                          : req.destination;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (!MakeDirectories(fs, dir).ok()) {
        result.message = exportmsg::DirectoryFailed(dir);
        return result;
    }
    // Every name is checked before the first file is written.
    const auto refused = [&](const std::string& path) {
        if (!IsProgramDataFile(path)) return false;
        result.message = exportmsg::ProgramFile(FileNameOf(path));
        return true;
    };
    // Remembers each written path; the first failure stops the export, and files already written
    // stay.
    const auto write = [&](const std::string& path, const std::string& text) {
        if (!Write(fs, path, text).ok()) {
            result.message = exportmsg::kWriteFailed;
            return false;
        }
        result.files.push_back(path);
        return true;
    };
    // A chosen file name is taken as the whole path; the proposed one is base plus extension in
    // the export folder.
    const auto single = [&](std::string_view ext) { return req.fileName.empty() ? dir + base + "." + std::string(ext) : req.fileName; };

    if (choices.form == ContestExportForm::Statistics || choices.form == ContestExportForm::Adif ||
        choices.form == ContestExportForm::Csv) {
        const std::string path = single(choices.form == ContestExportForm::Statistics ? "STA"
                                        : choices.form == ContestExportForm::Adif     ? "ADI"
                                                                                      : "CSV");
        if (refused(path)) return result;
        // These three forms always cover the whole entry: the empty slice takes every band and
        // mode class.
        const ContestTally tally = TallyContest(entry, {});
        std::string text;
        if (choices.form == ContestExportForm::Statistics) text = StatisticsText(entry, tally);
        else if (choices.form == ContestExportForm::Adif) {
            text = AdifHeaderText(req.now);
            AdifWriteContext context{req.dxccOfPrefix, UpperStem(entry.stem) + std::string(kContestFileExtension)};
            for (const TalliedQso& q : tally.qsos) text += AdifRecordText(*q.record, AdifLayout::Log, context);
        } else {
            text = std::string(kContestCsvHeader) + "\r\n";
            for (const TalliedQso& q : tally.qsos) text += CsvLine(ContestCsvFields(*q.record));
        }
        if (!write(path, text)) return result;
        result.ok = true;
        result.message = choices.form == ContestExportForm::Statistics
                             ? exportmsg::StatisticsWritten(FileNameOf(path))
                             : exportmsg::AdifWritten(FileNameOf(path), static_cast<long>(tally.qsos.size()));
        return result;
    }

    // The QSO lines carry the own call: the station's when the header values leave it empty.
    ContestHeaderValues header = req.header;
    if (TrimBlanks(header.call).empty()) header.call = UpperText(TrimBlanks(req.ownCall));
    ContestExportChoices planned = choices;
    // A REG1TEST entry is named ".EDI" unless another extension was chosen.
    if (choices.form == ContestExportForm::Edi && EqualNoCase(choices.logExtension, "CBR")) planned.logExtension = "EDI";
    // ExportContext below still points at the choices as given; only the plan sees the changed
    // extension.
    const std::vector<PlannedLog> plans = PlanContestLogs(entry, planned, base);
    for (const PlannedLog& p : plans)
        for (const std::string* name : {&p.log, &p.summary, &p.dup})
            if (refused(dir + *name)) return result;
    // A plain-text entry of a QTC contest takes the QTC file along.
    const bool copyQtc = choices.form == ContestExportForm::Text && entry.contest->hasQtc() && !entry.qtcText.empty();
    bool any = false;
    for (const PlannedLog& p : plans) {
        // Each slice is tallied apart, so a band or mode log counts its points, multipliers and
        // score from its own QSOs only.
        const ContestTally tally = TallyContest(entry, p.slice);
        // A band or mode without QSOs gets no file.
        if (tally.qsos.empty()) continue;
        any = true;
        ExportContext c{&entry, &tally, &header, &choices, req.now, req.ownLocator, req.ownEntity, req.ownCountry};
        // Text writes log and summary and, when asked, the duplicate list; Dup writes only the
        // list; statistics, ADIF and CSV never reach here.
        switch (choices.form) {
        case ContestExportForm::Cabrillo3:
        case ContestExportForm::Cabrillo2:
            if (!write(dir + p.log, CabrilloText(c, choices.form == ContestExportForm::Cabrillo3))) return result;
            break;
        case ContestExportForm::Text:
            if (!write(dir + p.log, PlainLogText(c)) || !write(dir + p.summary, SummaryText(c))) return result;
            if (choices.dupList && !write(dir + p.dup, DupListText(c))) return result;
            break;
        case ContestExportForm::Stf1:
            if (!write(dir + p.log, Stf1Text(c))) return result;
            break;
        case ContestExportForm::Edi:
            if (!write(dir + p.log, EdiText(c, p.slice.band))) return result;
            break;
        case ContestExportForm::Dup:
            if (!write(dir + p.dup, DupListText(c))) return result;
            break;
        default: break;
        }
    }
    // Reached when every slice was empty, and also when there was no plan at all (perBand with no
    // undeleted QSO).
    if (!any) {
        result.message = exportmsg::kNoQsos;
        return result;
    }
    // The QTC file goes once, after all logs, under the base name with ".QTC".
    if (copyQtc && !write(dir + base + ".QTC", entry.qtcText)) return result;
    result.ok = true;
    result.message = exportmsg::kWritten;
    return result;
}

}  // namespace orvane
