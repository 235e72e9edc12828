/*
 * Reads another logger's ADIF text into groups of QSO records keyed by CONTEST_ID, then turns one
 * group into an own station and scored contest records. ReadAdifContests comes first. Its groups
 * feed OwnStationOfGroup, and that result is an input of AdifContestRecords, together with the
 * same contest and country tables. A group's own call and locator come from its first record only.
 * Its records keep file order until scoring.
 */
#include "contest/AdifContestImport.h"

#include <map>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "country/ResolveCall.h"
#include "exchange/AdifEncoding.h"

namespace orvane {

namespace {

// Returns the first field of that name, trimmed and upper-cased; an absent field and an empty one
// both give an empty string.
std::string FieldOf(const std::vector<AdifField>& fields, std::string_view name) {
    for (const AdifField& f : fields)
        if (f.name == name) return UpperText(TrimBlanks(f.value));
    return {};
}

}  // namespace

AdifContestRead ReadAdifContests(std::string_view text, const AdifReadContext& context,
                                 const std::function<AdifErrorAnswer(const std::string&)>& onError) {
    AdifContestRead result;
    Utf8Detector detector;
    detector.feed(text);
    AdifReader reader(context);
    reader.setUtf8(detector.utf8());
    // Maps each key to the index of its group in result.groups, so a key met again, even after
    // other contests, appends to the group it first opened.
    std::map<std::string, std::size_t> groupOf;
    bool ask = true;
    std::size_t pos = 0;
    QsoRecord rec;
    // The loop also runs when pos equals the size, so a text ending in a newline (or an empty
    // text) gets one last empty line with no line end before the loop stops at last.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string line(text.substr(pos, end - pos));
        // The reader gets the line break that ended the line: "\n", "\r\n" once the '\r' is
        // stripped below, or none for the last line.
        std::string_view lineEnd = last ? std::string_view() : std::string_view("\n");
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (!last) lineEnd = "\r\n";
        }
        pos = end + 1;
        bool error = false;
        while (reader.ReadAdifRecord(line, false, rec, error, lineEnd)) {
            // After the first record of a line, its text and line end are emptied, so further
            // passes of this loop do not feed the same text or line break again.
            lineEnd = {};
            if (error) {
                // After a SkipAll answer no further question is asked; later faulty records are
                // skipped without asking but still listed in skipped.
                if (ask) {
                    const AdifErrorAnswer a = onError(AdifInputErrorQuestion(line));
                    // Abort empties the groups so that nothing of the file is imported.
                    if (a == AdifErrorAnswer::Abort) {
                        result.aborted = true;
                        result.groups.clear();
                        return result;
                    }
                    if (a == AdifErrorAnswer::SkipAll) ask = false;
                }
                result.skipped.push_back(line);
            } else {
                const std::vector<AdifField>& fields = reader.fields();
                std::string key = FieldOf(fields, "CONTEST_ID");
                if (key.empty() || key == "NO EVENT") key = std::string(kNoContestGroup);
                auto [it, added] = groupOf.emplace(key, result.groups.size());
                if (added) {
                    AdifContestGroup g;
                    g.key = key;
                    g.ownCall = FieldOf(fields, "STATION_CALLSIGN");
                    if (g.ownCall.empty()) g.ownCall = FieldOf(fields, "OPERATOR");
                    g.ownLocator = FieldOf(fields, "MY_GRIDSQUARE");
                    result.groups.push_back(std::move(g));
                }
                // Contest loggers write the whole exchange into the string fields.
                if (std::string srx = FieldOf(fields, "SRX_STRING"); !srx.empty()) rec.rcvdNr.assign(srx.substr(0, 19));
                // Both exchanges are cut to their first 19 characters; an empty string field
                // leaves the number the reader set.
                if (std::string stx = FieldOf(fields, "STX_STRING"); !stx.empty()) rec.sentNr.assign(stx.substr(0, 19));
                result.groups[it->second].records.push_back(rec);
            }
            line.clear();
            error = false;
        }
        if (last) break;
    }
    return result;
}

OwnStation OwnStationOfGroup(const AdifContestGroup& group, const ContestDescriptor& contest,
                             const CountryTables& tables, std::string_view fallbackCall) {
    OwnStation own;
    // The group's own call wins; fallbackCall is trimmed and upper-cased only when the group has
    // none.
    own.call = group.ownCall.empty() ? UpperText(TrimBlanks(fallbackCall)) : group.ownCall;
    ResolveCall(tables, own.call, "", own.country, contest.countryList, nullptr);
    // An invalid locator leaves locator and position unset; positionKnown holds whether the
    // conversion succeeded.
    if (IsValidLocator(group.ownLocator)) {
        own.locator = group.ownLocator;
        own.positionKnown = LocatorToPosition(own.locator, own.longitude, own.latitude);
    }
    return own;
}

std::vector<QsoRecord> AdifContestRecords(const AdifContestGroup& group, const ContestDescriptor& contest,
                                          const OwnStation& own, const CountryTables& tables, long& uncertain) {
    const bool vhf = IsVhf(contest);
    // Works on a copy, so the group stays as read.
    std::vector<QsoRecord> records = group.records;
    for (QsoRecord& r : records) {
        r.remarks.assign("");
        // A VHF received number of at most four characters gets a six-character locator appended:
        // "001" and "JO40HD" give "001 JO40HD". A longer number or another locator length stays as
        // it is.
        if (vhf && TrimBlanks(r.rcvdNr.view()).size() <= 4 && TrimBlanks(r.locator.view()).size() == 6)
            r.rcvdNr.assign(std::string(TrimBlanks(r.rcvdNr.view())) + " " + std::string(TrimBlanks(r.locator.view())));
    }
    // Scoring runs over the whole vector in file order; uncertain is passed on without being reset
    // here.
    ScoreImportedRecords(records, contest, own, tables, uncertain);
    return records;
}

}  // namespace orvane
