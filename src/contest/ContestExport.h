// The export of a contest entry for its sponsor: the choices of the export window, the
// counting pass over the QSOs of the file (points, new multipliers, widths, score, hourly
// statistics) and the texts of each form (Cabrillo 3.0 and 2.0, plain text with its summary
// sheet, STF1, the duplicate check list and the hourly statistics). Lines end with CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "contest/ContestHeader.h"
#include "contest/ContestScoring.h"

namespace orvane {

class ContestStats;

enum class ContestExportForm { Cabrillo3, Cabrillo2, Text, Stf1, Edi, Dup, Statistics, Adif, Csv };

// "cabrillo3", "cabrillo2", "text", "stf1", "edi", "dup", "stat", "adif", "csv".
std::string_view ContestExportFormName(ContestExportForm form);
bool ContestExportFormOfName(std::string_view name, ContestExportForm& form);

struct ContestExportChoices {
    ContestExportForm form = ContestExportForm::Cabrillo3;
    bool onlyCheckLog = false;
    bool perBand = false, perMode = false;  // "Separate logs per" "Band", "Mode"
    bool dupList = false;                   // "Duplicate check list" with the plain text
    bool dupesAsXQso = false;               // Cabrillo 3.0: duplicates as "X-QSO:" lines
    std::string logExtension = "CBR", scoreExtension = "SUM";
};

// The contest file to export: its contest, stem and QSOs in file order (deleted places left out).
struct ContestEntry {
    const ContestDescriptor* contest = nullptr;
    std::string stem;
    std::vector<QsoRecord> records;
    int mode = kContestModeMixed;  // of the stem
    long qtcs = 0;                 // QTCs of the contest's QTC file: a point each
    std::string qtcText = {};      // the QTC file itself
};

// The window's first choices for a contest file: the contest's own form (Cabrillo in 3.0),
// "Only checklog" for check logs, band logs for multi-band VHF contests that want them when more
// than one band was worked.
ContestExportChoices DefaultExportChoices(const ContestEntry& entry);

// Which QSOs a (separated) log takes: a contest band (14 all) and a mode class (-1 all).
struct ExportSlice {
    int band = kAllContestBands;
    int modeClass = -1;
    bool takes(const QsoRecord& record) const;
};

struct TalliedQso {
    const QsoRecord* record = nullptr;
    bool duplicate = false;
    bool new1 = false, new2 = false;  // the QSO made its multiplier new
};

// The counting pass: the QSOs of the slice in file order through the contest's counting.
struct ContestTally {
    ContestTally();
    ~ContestTally();
    ContestTally(ContestTally&&) noexcept;
    std::vector<TalliedQso> qsos;
    std::unique_ptr<ContestScorer> scorer;
    std::unique_ptr<ContestStats> stats;
    std::size_t widest = 0;  // the longest sent or received exchange
    long long score() const { return scorer->score(); }
};
ContestTally TallyContest(const ContestEntry& entry, const ExportSlice& slice);

struct ExportContext {
    const ContestEntry* entry = nullptr;
    const ContestTally* tally = nullptr;
    const ContestHeaderValues* header = nullptr;
    const ContestExportChoices* choices = nullptr;
    UtcTime now{};  // the moment of the export (STF1 stamp)
    // The own station as the REG1TEST header names it: locator, entity prefix and country name.
    std::string ownLocator = {}, ownEntity = {}, ownCountry = {};
};

std::string CabrilloText(const ExportContext& c, bool version3);
// The "QTC:" lines of the entry's QTC file. The file keeps the band only: a line takes the
// frequency of the last QSO logged on its band up to its minute (where the radio stood), else
// the band's.
std::vector<std::string> CabrilloQtcLines(const ExportContext& c, bool version3);
// The frequency column of a Cabrillo QSO line: 6 characters in 2.0, the token in 3.0.
std::string CabrilloFrequency(const QsoRecord& record, bool kHz, bool version3);
std::string_view CabrilloMode(int recordMode, bool version3);
std::string SummaryText(const ExportContext& c);
std::string PlainLogText(const ExportContext& c);
std::string Stf1Text(const ExportContext& c);
// The QTCs of the QTC file for STF1, received or sent ones: date, time, band, mode, partner,
// group, then the QTC's time, call and number, and its point ("-" in a check log).
std::vector<std::string> Stf1QtcLines(std::string_view qtcFile, bool received, bool checkLog);
std::string DupListText(const ExportContext& c);
// The hourly statistics over every QSO of the contest.
std::string StatisticsText(const ContestEntry& entry, const ContestTally& tally);

// The result of one hour on a band as a share of the score in percent:
// ((M x P) - (M - m) x (P - p)) x 100 / (M x P); 0 without multipliers or points.
long long HourResult(long long totalMult, long long totalPoints, long long mult, long long points);

}  // namespace orvane
