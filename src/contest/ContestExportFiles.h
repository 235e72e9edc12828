// The files of a contest export: where they go ("EXPORT/" of the settings, the contest year
// and the stem), their names (the own base call, the band and mode of separated logs), and the
// writing of each file complete or not at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ContestExport.h"

namespace orvane {

class FileSystem;
class LogFiles;

namespace exportmsg {
inline constexpr std::string_view kWritten = "Export file(s) written.";
inline constexpr std::string_view kWriteFailed = "File writing failed !";
inline constexpr std::string_view kNoOwnCall = "No own call set: enter it in Settings - Station first.";
inline constexpr std::string_view kNoQsos = "The contest file holds no QSO.";
std::string DirectoryFailed(std::string_view dir);    // "Error creating directory " + dir
std::string ProgramFile(std::string_view name);       // a name that would replace a log or settings file
std::string AdifWritten(std::string_view name, long qsos);  // "Export file X written (n QSOs)."
std::string StatisticsWritten(std::string_view name);
}  // namespace exportmsg

struct ContestExportRequest {
    ContestEntry entry;
    ContestHeaderValues header;
    ContestExportChoices choices;
    std::string exportRoot;   // the export folder of the settings, with its slash
    std::string destination;  // a chosen folder instead of the proposed one; empty: proposed
    std::string fileName;     // statistics, ADIF, CSV: a chosen file name; empty: proposed
    std::string ownCall;
    std::string ownLocator, ownEntity, ownCountry;  // the REG1TEST header's station
    UtcTime now{};
    // The ADIF DXCC number of a country prefix (ADIF export); may be empty.
    std::function<int(std::string_view)> dxccOfPrefix;
};

struct ContestExportResult {
    bool ok = false;
    std::vector<std::string> files;  // written, in order
    std::string message;             // the closing box
};

// The base of the file names: the part of the own call that holds the station's call
// ("DL1ABC" of "DL1ABC/P" and of "PA/DL1ABC"); empty without a call.
std::string ExportBaseName(std::string_view ownCall);
// The proposed folder: root, the contest year, "/", the stem, "/" (NRAU contests: root, year, "/NAC/").
std::string ContestExportDirectory(const std::string& root, std::string_view stem, const ContestDescriptor& contest,
                                   int fallbackYear);

// One log of the export: the QSOs it takes and its file names (no folder).
struct PlannedLog {
    ExportSlice slice;
    std::string log, summary, dup;
};
// All bands in one log, or one log per band and/or mode class; every name distinct.
std::vector<PlannedLog> PlanContestLogs(const ContestEntry& entry, const ContestExportChoices& choices,
                                        std::string_view base);

// The contest file of a stem from the table of known files: its contest, mode and QSOs in file
// order. False with the text to show when the table does not know it or it cannot be read.
bool LoadContestEntry(LogFiles& logs, FileSystem& fs, std::string_view stem, ContestEntry& entry, std::string& error);

ContestExportResult ExportContestEntry(FileSystem& fs, const ContestExportRequest& request);

}  // namespace orvane
