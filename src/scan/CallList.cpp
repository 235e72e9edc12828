/*
 * Builds the rows of the worked-calls list from the worked index and the log files. Each index
 * entry is read back from its file and turned into twelve display cells, and deleted or unreadable
 * QSOs are dropped. Paging and the call search count 1-based positions in the index walk, which
 * the search relies on running in call-key order. Changing a country first collects the entries
 * without a country, then rereads, edits and rewrites each one through the log writer, which keeps
 * the index and statistics in step with the files.
 */
#include "scan/CallList.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "base/Frequency.h"
#include "base/TextHelpers.h"
#include "edit/ShortEditorRow.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {

std::string callmsg::ChangeQuestion(std::string_view country) {
    return "Are you sure to change the country " + std::string(country) + " in all QSO referring it ?";
}

namespace {

// Adds a trimmed part with one separating blank; a blank or empty part adds nothing, so missing
// fields leave no double spaces.
void Join(std::string& out, std::string_view part) {
    part = TrimBlanks(part);
    if (part.empty()) return;
    if (!out.empty()) out += ' ';
    out += part;
}

std::string DetailText(const QsoRecord& q, std::string_view fileName) {
    std::string d;
    std::string_view manager = TrimBlanks(q.manager.view());
    if (!manager.empty()) Join(d, "via " + std::string(manager) + (q.ok ? " ok" : ""));
    if (q.cba) Join(d, "CBA");
    Join(d, q.cash.view());
    // IOTA text is shown only for a number 1..300 and a continent index below 7; any other values
    // are left out.
    if (q.iotaNumber >= 1 && q.iotaNumber <= 300 && q.iotaContinent < 7) Join(d, IotaText({q.iotaNumber, q.iotaContinent}));
    Join(d, q.locator.view());
    Join(d, q.name.view());
    // An ordinary value of 0 marks a contest QSO: instead of the QTH it shows the first four
    // characters of the log file name followed by " contest".
    if (q.ordinary == 0) {
        Join(d, std::string(fileName.substr(0, 4)) + " contest");
    } else {
        Join(d, q.qth.view());
    }
    Join(d, q.remarks.view());
    return d;
}

}  // namespace

std::array<std::string, 12> CallListCells(const QsoRecord& q, std::string_view fileName) {
    std::array<std::string, 12> c;
    c[0] = q.callSign.str();
    char buf[32];
    // %.3s cuts the month name to three letters; e.g. day 7 of "March" 2021 gives "Mar 07, 2021".
    std::snprintf(buf, sizeof buf, "%.3s %02u, %u", std::string(MonthName(q.date.month)).c_str(), q.date.day, q.date.year);
    c[1] = buf;
    if (q.utc1.hour < 24 && q.utc1.minute < 60) {
        std::snprintf(buf, sizeof buf, "%02u:%02u", q.utc1.hour, q.utc1.minute);
        c[2] = buf;
    }
    c[3] = FrequencyText(q.band, q.frequencyHz);
    c[4] = std::string(TrimBlanks(ModeText(q.mode, q.remarks.view())));
    c[5] = std::string(TrimBlanks(q.sentRst.view())) + std::string(TrimBlanks(q.sentNr.view()));
    c[6] = std::string(TrimBlanks(q.rcvdRst.view())) + std::string(TrimBlanks(q.rcvdNr.view()));
    std::string detail = DetailText(q, fileName);
    // Padding to 40 puts the operator at column 41 when the detail is shorter; a longer detail
    // gets the operator appended with no blank between.
    if (detail.size() < 40) detail.resize(40, ' ');
    detail += TrimBlanks(q.op.view());
    c[7] = std::string(TrimTrailingBlanks(detail));
    static constexpr std::array<std::string_view, 4> kPrint{" ", "P", "n", "N"};
    c[8] = std::string(kPrint[q.printMark()]);
    c[9] = (q.qslFlags & qsl::kSent) ? "X" : "";
    // Received by card shows X and wins over LoTW, which shows L only when no card was received.
    c[10] = (q.qslFlags & qsl::kReceived) ? "X" : (q.qslFlags & qsl::kLotw) ? "L" : "";
    c[11] = q.country.str();
    return c;
}

std::vector<CallListRow> FillCallListPage(const WorkedIndex& index, LogFiles& logs, bool undefinedOnly,
                                          std::size_t position, int rows) {
    // The candidates first (the index's lock must not be held while files are read); a page
    // skips at most the deleted ones, so take a few pages' worth and read on if needed.
    std::vector<CallListRow> out;
    std::size_t seen = 0;
    std::size_t start = std::max<std::size_t>(position, 1);
    while (out.size() < static_cast<std::size_t>(rows)) {
        std::vector<WorkedEntry> batch;
        // Four pages' worth per walk, e.g. 76 candidates for 19 rows, so one walk normally fills
        // the page even when some entries are skipped.
        const std::size_t want = static_cast<std::size_t>(rows) * 4;
        seen = 0;
        // seen counts only entries that pass the filter, so with undefinedOnly the position counts
        // undefined entries alone; returning false stops the walk once the batch is full.
        index.ForEachWorked([&](const WorkedEntry& e) {
            if (undefinedOnly && e.country != 0) return true;
            ++seen;
            if (seen < start) return true;
            batch.push_back(e);
            return batch.size() < want;
        });
        if (batch.empty()) break;
        for (const WorkedEntry& e : batch) {
            if (out.size() >= static_cast<std::size_t>(rows)) break;
            // Entries pointing outside the file table, to an unnamed file, or to a record that
            // cannot be read or is not present are skipped silently.
            if (e.fileIndex < 1 || e.fileIndex > logs.table().count()) continue;
            const std::string& name = logs.table().at(e.fileIndex).name;
            QsoRecord q;
            bool present = false;
            if (name.empty() || !logs.ReadQsoQuiet(q, name, e.recordIndex, present) || !present) continue;
            out.push_back({e, CallListCells(q, name)});
        }
        // A short batch means the walk reached the end; otherwise the next walk starts after this
        // batch, e.g. start 1 with 76 taken continues at 77.
        if (batch.size() < want) break;
        start += batch.size();
    }
    return out;
}

std::size_t CountUndefined(const WorkedIndex& index) {
    std::size_t n = 0;
    index.ForEachWorked([&](const WorkedEntry& e) {
        n += e.country == 0;
        return true;
    });
    return n;
}

// e.g. 100 entries and a page of 19 give 82, so the last page shows entries 82..100; 10 entries
// give 1.
std::size_t CallListMaximum(std::size_t entries, std::size_t page) {
    return entries + 1 > page ? std::max<std::size_t>(entries + 1 - page, 1) : 1;
}

std::size_t CallListSearch(const WorkedIndex& index, std::string_view call) {
    const std::size_t count = index.count();
    if (count == 0) return 1;
    const CallKey key = MakeCallKey(UpperText(TrimBlanks(call)));
    std::size_t position = 0;
    // The walk stops at the first key not below the searched one; e.g. keys A, B, D and a search
    // for C give 3, and a search past D gives 4, clamped to the count 3.
    index.ForEachWorked([&](const WorkedEntry& e) {
        if (e.callKey >= key) return false;
        ++position;
        return true;
    });
    return std::min(position + 1, count);
}

// Compares neighbouring call cells; an empty or one-row selection counts as one call.
bool SameCall(const std::vector<CallListRow>& selected) {
    for (std::size_t i = 1; i < selected.size(); ++i)
        if (selected[i].cells[0] != selected[i - 1].cells[0]) return false;
    return true;
}

std::vector<QsoPlace> PlacesOf(const std::vector<CallListRow>& selected) {
    std::vector<QsoPlace> places;
    for (const CallListRow& r : selected) places.push_back({r.entry.fileIndex, r.entry.recordIndex});
    return places;
}

CountryChangeResult ChangeCountryComplete(const WorkedIndex& index, LogFiles& logs, std::string_view oldCountry,
                                          const CountryChange& change,
                                          const std::function<std::string(std::string_view)>& waeOf) {
    CountryChangeResult result;
    const std::string old(TrimBlanks(oldCountry));
    std::vector<WorkedEntry> entries;
    // The entries are collected before any file is read or written, so the writes never run inside
    // the index walk they change.
    index.ForEachWorked([&](const WorkedEntry& e) {
        if (e.country == 0) entries.push_back(e);
        return true;
    });
    for (const WorkedEntry& e : entries) {
        if (e.fileIndex < 1 || e.fileIndex > logs.table().count()) continue;
        const std::string name = logs.table().at(e.fileIndex).name;
        QsoRecord stored;
        bool present = false;
        if (name.empty() || !logs.ReadQsoQuiet(stored, name, e.recordIndex, present) || !present) continue;
        if (TrimBlanks(stored.country.view()) != old) continue;
        QsoRecord changed = stored;
        changed.country.assign(TrimBlanks(change.newPrefix));
        // The country state is cleared only when a new prefix is given.
        if (!TrimBlanks(change.newPrefix).empty()) changed.countryState = 0;
        changed.continent = change.continent;
        if (waeOf) changed.waeCountry.assign(waeOf(TrimBlanks(stored.callSign.view())));
        // The writer gets local copies of the place, so e still holds the original place for the
        // restore below.
        int fileIndex = e.fileIndex;
        int at = e.recordIndex;
        // The old QSO is announced removed before the write; on failure it is announced stored
        // again at its original place so index and statistics match the file, and the walk stops
        // with changed counting the QSOs written so far.
        logs.AnnounceRemoved(stored, fileIndex, at);
        if (!logs.WriteQso(changed, name, WriteOptions{}, at, fileIndex)) {
            (void)logs.AnnounceStored(std::span<const QsoRecord>(&stored, 1), e.fileIndex, e.recordIndex);
            result.failed = true;
            break;
        }
        ++result.changed;
    }
    return result;
}

}  // namespace orvane
