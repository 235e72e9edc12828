// The one way the log editors put a corrected QSO into its file: the QSO leaves the worked
// index and statistics, the writer rewrites it (its twin too) and announces it back changed;
// a failed write brings the old QSO back. A new QSO on the row after the last is appended, so
// that the file's dates in the log-file table follow.
#pragma once

#include <string>

#include "log/QsoRecord.h"

namespace orvane {

struct LogEditServices;

// stored: the record now at index (deleted or absent when storedPresent is false); working: the
// record to store there, an empty call deleting the QSO. False after a failure the writer has
// shown. The manager and locator of the QSO go into the reference lists.
bool StoreEditedQso(LogEditServices& s, const std::string& fileName, int index, const QsoRecord& stored,
                    bool storedPresent, QsoRecord& working);

}  // namespace orvane
