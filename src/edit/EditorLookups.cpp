/*
 * Answers the log editors' side questions from the country tables, the log-file table, the worked
 * index and the log files. ApplyCountryChoice is the only function here that changes a record: it
 * copies a CountryResult into the country fields. CountryNeedsDecision fills that result from
 * ResolveCall, so its output can be handed to ApplyCountryChoice once the operator has chosen.
 */
#include "edit/EditorLookups.h"

#include <algorithm>
#include <set>

#include "base/TextHelpers.h"
#include "country/CountryTables.h"
#include "country/ResolveCall.h"
#include "log/LogFileTable.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "qso/WorkedAlso.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Gives a zone number only when exactly one bit of the set is on. For example, only bit 14 set
// gives 14, while bits 14 and 15 together give 0.
int ZoneOf(const auto& zones) {
    if (zones.count() != 1) return 0;
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones.test(i)) return static_cast<int>(i);
    return 0;
}

}  // namespace

int ContestBetween(const LogFileTable& table, DateTimeValue before, DateTimeValue after) {
    int found = 0;
    // Table entries are 1-based. found is overwritten on every match, so the last matching contest
    // file wins.
    for (int i = 1; i <= table.count(); ++i) {
        const LogFileEntry& e = table.at(i);
        // Empty slots and yearly logs are skipped; rfind at position 0 works as a prefix test.
        if (e.name.empty() || e.name.rfind("LOG_", 0) == 0) continue;
        // This is an overlap test: the file's span [first, last] touches the interval [before,
        // after].
        if (e.first <= after && e.last >= before) found = i;
    }
    return found;
}

int TypedPrintMark(int current, char key) {
    switch (key) {
        case ' ': return 0;
        case 'P':
        case 'p': return 1;
        case 'n': return 2;
        case 'N': return 3;
        // Any other key cycles the mark 0, 1, 2, 3 and back to 0, so a current mark of 3 gives 0.
        default: return (current + 1) % 4;
    }
}

bool CountryNeedsDecision(const CountryTables& tables, const QsoRecord& rec, CountryResult& result) {
    result = {};
    // Resolution starts from a cleared result so that no field of an earlier call lingers.
    ResolveCall(tables, TrimBlanks(rec.callSign.view()), {}, result, 0);
    const bool undetermined = result.status == kNotResolved || result.status == kChooseEntry ||
                              result.status == kMaritimeMobile || result.status == kUnknown;
    // Even a resolved call needs a decision when the stored country, with blanks trimmed, differs
    // from the resolved prefix.
    return undetermined || TrimBlanks(rec.country.view()) != result.prefix;
}

void ApplyCountryChoice(const CountryTables& tables, QsoRecord& rec, const CountryResult& result) {
    rec.country.assign(result.prefix);
    // An empty prefix marks the record as having no country, which is state 1.
    rec.countryState = result.prefix.empty() ? 1 : 0;
    rec.continent = result.continent;
    rec.cq = static_cast<std::uint8_t>(ZoneOf(result.cqZones));
    rec.itu = static_cast<std::uint8_t>(ZoneOf(result.ituZones));
    rec.waeCountry.assign(WaeCountryOfCall(tables, TrimBlanks(rec.callSign.view())));
}

std::vector<std::string> WaeOnlyPrefixes(const CountryTables& tables) {
    // The set sorts the prefixes and drops duplicates before they are copied into the vector.
    std::set<std::string> prefixes;
    for (const CountryEntry& e : tables.entries)
        if (e.kind == EntryKind::WaeOnly && !e.prefix.empty()) prefixes.insert(e.prefix);
    return {prefixes.begin(), prefixes.end()};
}

std::vector<std::string> CallQsoLines(const WorkedIndex& index, LogFiles& logs, std::string_view call,
                                      std::vector<std::pair<int, int>>* places) {
    std::vector<std::string> lines;
    const std::string trimmed(TrimBlanks(call));
    // A blank call lists nothing.
    if (trimmed.empty()) return lines;
    for (const WorkedEntry& e : index.CollectWorked(trimmed, true)) {
        if (lines.size() >= kCallQsoLimit) break;
        // Entries naming a file outside the table are skipped, as are records that cannot be read
        // or are absent. As a result, places stays aligned with lines.
        if (e.fileIndex < 1 || e.fileIndex > logs.table().count()) continue;
        const std::string& name = logs.table().at(e.fileIndex).name;
        QsoRecord rec;
        bool present = false;
        if (!logs.ReadQsoQuiet(rec, name, e.recordIndex, present) || !present) continue;
        lines.push_back(WorkedAlsoLine(rec, name));
        if (places) places->emplace_back(e.fileIndex, e.recordIndex);
    }
    return lines;
}

// The blanks are trimmed before BaseCall is applied.
std::string CallQsosTitle(std::string_view call) { return "QSOs with station " + BaseCall(TrimBlanks(call)); }
std::string CountryQsosTitle(std::string_view country) { return "QSOs with country " + std::string(TrimBlanks(country)); }

}  // namespace orvane
