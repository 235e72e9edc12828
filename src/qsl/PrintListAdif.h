// The print list as an ADIF QSL print list ("QSL_PRT.ADI", one line a QSO), and the other
// way: a print list written by another program, each record matched to its logged QSO.
#pragma once

#include <string>

#include "qsl/PrintList.h"
#include "qsl/QslPrintJob.h"

namespace orvane {

class WorkedIndex;

inline constexpr std::string_view kPrintListAdifFile = "QSL_PRT.ADI";

struct PrintListAdifResult {
    bool ok = false;
    long count = 0;
    std::string message;  // "Export file ... written (n QSOs)." or "File writing failed !"
};

// Writes the QSOs of the list (not the listener cards); with markSent each is marked sent as
// the print job marks it. dxccOfPrefix may be empty.
PrintListAdifResult ExportPrintListAdif(PrintJobServices& s, const std::vector<PrintEntry>& entries,
                                        const std::string& path, bool markSent,
                                        const std::function<int(std::string_view)>& dxccOfPrefix = {});

struct PrintListImportResult {
    bool opened = false;
    long added = 0;
    long skipped = 0;     // records without their QSO in the log
    std::string message;  // "n ADIF QSOs skipped (not in log)." when some were
};

// Reads the ADIF file and adds each record's logged QSO (the same call, band, mode class,
// date and begin minute) to the list, sorted.
PrintListImportResult ImportPrintListAdif(PrintJobServices& s, const WorkedIndex& worked, const std::string& path,
                                          PrintList& list);

}  // namespace orvane
