// The print job of the print list: "LAST~QSL.TMP" gets the list, each QSO is marked sent (its
// send date now, a "P" print mark cleared), and the entries become cards of up to q rows, each
// drawn at the next label of the sheet. A job without a canvas marks and keeps the list for a
// later "Repeat print" without printing.
#pragma once

#include <string>
#include <vector>

#include "qsl/PrintList.h"
#include "qsl/QslCard.h"
#include "qsl/QslLayout.h"

namespace orvane {

class Clock;
class FileSystem;
class LogFiles;
class Progress;

// Where the cards go: a printer, a PDF file, or a recording in tests.
class CardCanvas {
public:
    virtual ~CardCanvas() = default;
    // False when the output failed; the job ends.
    virtual bool drawCard(const CardData& card, const LabelPlace& place) = 0;
};

struct PrintJobServices {
    LogFiles& logs;
    FileSystem& fs;
    const Clock& clock;
    std::string dataDirectory;
    // "Generating print job." with the share of the entries done; none in tests.
    Progress* progress = nullptr;
};

struct PrintJobOptions {
    int startColumn = 1, startRow = 1;
    // A repeated job: the entries come from "LAST~QSL.TMP" of an earlier run, so each QSO is
    // taken only when it still carries the entry's call.
    bool repeat = false;
};

struct PrintJobResult {
    int cards = 0;
    int marked = 0;         // QSOs newly marked sent
    int skipped = 0;        // entries whose QSO could not be read (or is another QSO now)
    bool repeatFile = false;  // "LAST~QSL.TMP" was written
    bool outputFailed = false;
};

PrintJobResult RunPrintJob(PrintJobServices& s, const std::vector<PrintEntry>& entries, const QslLayout& layout,
                           const PrintJobOptions& options, CardCanvas* canvas);

// The entries of "LAST~QSL.TMP" in the data directory; empty when there is none.
std::vector<PrintEntry> ReadLastPrint(FileSystem& fs, const std::string& dataDirectory);

}  // namespace orvane
