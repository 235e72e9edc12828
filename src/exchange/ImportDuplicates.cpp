#include "exchange/ImportDuplicates.h"

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "log/RemarkConventions.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// The call and the compared numbers as bytes: built for every QSO of a file, twice.
std::string Key(const QsoRecord& r) {
    std::string k(TrimBlanks(r.callSign.view()));
    k += '\t';
    for (int v : {int(r.band), int(r.mode), int(r.date.year) >> 8, int(r.date.year) & 0xFF, int(r.date.month),
                  int(r.date.day), int(r.utc1.hour), int(r.utc1.minute)})
        k += static_cast<char>(v);
    return k;
}

}  // namespace

ImportDuplicates::ImportDuplicates(const WorkedIndex& index, FileSystem& fs, const LogFiles& logs)
    : index_(index), reader_(fs, logs) {}

bool ImportDuplicates::contains(const QsoRecord& rec) {
    if (waiting_.count(Key(rec)) > 0) return true;
    const std::string call(TrimBlanks(rec.callSign.view()));
    // A satellite QSO imported before it kept its mode on the air was logged in the satellite
    // mode: read again, it is the same QSO.
    const bool satellite = rec.mode != kSatelliteModeIndex && HasSatelliteMark(rec.remarks.view());
    auto sameMode = [&](int mode) { return mode == rec.mode || (satellite && mode == kSatelliteModeIndex); };
    QsoRecord logged;
    for (const WorkedEntry& e : index_.CollectWorked(call, false)) {
        if (e.band() != rec.band) continue;
        if (e.rstClass() != RstClass(rec.mode) && !(satellite && e.rstClass() == RstClass(kSatelliteModeIndex)))
            continue;
        if (!reader_.readWorked(e.fileIndex, e.recordIndex, logged)) continue;
        if (TrimBlanks(logged.callSign.view()) == call && sameMode(logged.mode) && logged.band == rec.band &&
            logged.date.year == rec.date.year && logged.date.month == rec.date.month && logged.date.day == rec.date.day &&
            logged.utc1.hour == rec.utc1.hour && logged.utc1.minute == rec.utc1.minute)
            return true;
    }
    return false;
}

void ImportDuplicates::waiting(const QsoRecord& rec) { waiting_.insert(Key(rec)); }

}  // namespace orvane
