/*
 * Reads each line of a call-and-data list through a mask, finds every logged QSO of that call
 * through the worked index, and writes the data into the chosen field of each QSO whose value
 * differs. Current and Store read and set the five fields; for the award fields Store also sets
 * the award title. ImportAddData takes lines off the front as it goes and asks the operator once
 * per line, before that line's first write. It keeps the index and statistics in step by
 * announcing each record's removal before the write, and announcing the old record again when the
 * write fails.
 */
#include "exchange/AddDataImport.h"

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Characters of a call beyond this count are dropped when the call is cut from a line.
constexpr std::size_t kCallLength = 15;

// Values are trimmed, so a field padded with blanks compares equal to the same text without them
// in the old == data test below.
std::string Current(const QsoRecord& r, AddDataField field) {
    switch (field) {
        case AddDataField::Manager: return std::string(TrimBlanks(r.manager.view()));
        case AddDataField::District: return std::string(TrimBlanks(r.district.view()));
        case AddDataField::Award1Count: return std::string(TrimBlanks(r.count1.view()));
        case AddDataField::Award2Count: return std::string(TrimBlanks(r.count2.view()));
        case AddDataField::Remarks: return std::string(TrimBlanks(r.remarks.view()));
    }
    return {};
}

// title is written only for the two award fields; the other fields ignore it.
void Store(QsoRecord& r, AddDataField field, const std::string& data, const std::string& title) {
    switch (field) {
        case AddDataField::Manager: r.manager = data; break;
        case AddDataField::District: r.district = data; break;
        case AddDataField::Award1Count:
            r.award1 = title;
            r.count1 = data;
            break;
        case AddDataField::Award2Count:
            r.award2 = title;
            r.count2 = data;
            break;
        case AddDataField::Remarks: r.remarks = data; break;
    }
}

bool IsAward(AddDataField f) { return f == AddDataField::Award1Count || f == AddDataField::Award2Count; }

// The award title already on the record for that award field, trimmed; empty means none is set
// yet, so any title may be written.
std::string AwardOf(const QsoRecord& r, AddDataField f) {
    return std::string(TrimBlanks(f == AddDataField::Award1Count ? r.award1.view() : r.award2.view()));
}

}  // namespace

std::size_t AddDataWidth(AddDataField field) {
    switch (field) {
        case AddDataField::Manager:
        case AddDataField::District: return 8;
        case AddDataField::Award1Count:
        case AddDataField::Award2Count: return 11;
        case AddDataField::Remarks: return 39;
    }
    return 8;
}

// Example with mask "CCCCCC XXXX": line "ok2abc w1aw" gives call "OK2ABC" from the first six
// columns, skips column 6, and takes "W1AW" as data.
std::pair<std::string, std::string> AddDataOfLine(std::string_view line, std::string_view mask, std::size_t dataWidth) {
    std::string call, data;
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
    // becomes empty rather than throwing.
    const std::string upper = UpperText(line.substr(0, line.find_last_not_of(" \t\r\n") + 1));
    // Characters past the end of the mask are dropped; a line shorter than the mask just yields
    // fewer characters.
    const std::size_t n = std::min(upper.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (mask[i] == 'C') {
            if (call.size() < kCallLength) call += upper[i];
        } else if (mask[i] != ' ') {
            // The data may be as long as its field holds (the remarks take 39).
            if (data.size() < dataWidth) data += upper[i];
        }
    }
    return {std::string(TrimBlanks(call)), std::string(TrimBlanks(data))};
}

AddDataResult ImportAddData(AddDataServices s, std::vector<std::string>& lines, const AddDataOptions& o) {
    AddDataResult result;
    if (IsAward(o.field) && TrimBlanks(o.awardTitle).empty()) {
        s.messages.error("Award title required.");
        result.refused = true;
        return result;
    }
    // The title is stored in upper case and cut to 11 characters.
    const std::string title = UpperText(TrimBlanks(o.awardTitle)).substr(0, 11);
    const std::string onlyCountry = UpperText(TrimBlanks(o.onlyCountry));
    const std::size_t width = AddDataWidth(o.field);
    bool yesToAll = false;
    while (!lines.empty()) {
        const std::string line = lines.front();
        lines.erase(lines.begin());  // handled from now on, whatever comes
        auto [call, data] = AddDataOfLine(line, o.mask, width);
        // A blank line gives an empty call and is skipped here without a message.
        if (call.size() < 3 || data.empty()) continue;
        if (!onlyCountry.empty()) {
            // When a country filter is set and no resolver is given, c stays empty and every line
            // is skipped.
            auto c = s.resolveCall ? s.resolveCall(call) : std::nullopt;
            if (!c || c->prefix != onlyCountry) continue;
        }
        // The hits are copied first: questions and writes come after the look-up.
        const std::vector<WorkedEntry> hits = s.worked.CollectWorked(call, false);
        // The answer is asked once per line and then covers all further QSOs of that line.
        bool confirmed = false;
        for (const WorkedEntry& e : hits) {
            const std::string name = s.logs.table().at(e.fileIndex).name;
            QsoRecord rec;
            bool present = false;
            if (!s.logs.ReadQsoQuiet(rec, name, e.recordIndex, present) || !present) continue;
            // Only records whose trimmed call equals the line's call are changed; any other hit of
            // the look-up is passed over.
            if (TrimBlanks(rec.callSign.view()) != call) continue;
            const std::string old = Current(rec, o.field);
            // data is at most width long already, so equal data means nothing to write and no
            // question is asked.
            if (old == data.substr(0, width)) continue;
            // An award field already tied to a different title is left alone: Ok skips this QSO,
            // Abort ends the run.
            if (IsAward(o.field) && !AwardOf(rec, o.field).empty() && AwardOf(rec, o.field) != title) {
                if (s.messages.ask(MessageKind::Warning, "Award title already different set.\r\nInput skipped.",
                                   Buttons::OkAbort) == Answer::Abort) {
                    result.aborted = true;
                    return result;
                }
                continue;
            }
            if (!confirmed) {
                Answer a = Answer::Yes;
                // Overwriting existing data is always asked, even after Yes to all; Yes to all
                // only covers fields that are still empty.
                if (!old.empty())
                    a = s.messages.ask(MessageKind::Confirmation,
                                       call + ":\r\nNew data: " + data + "\r\nOld data: " + old + "\r\nOverwrite ?",
                                       Buttons::YesNoAbort);
                else if (!yesToAll)
                    a = s.messages.ask(MessageKind::Confirmation, call + ": Write new data \"" + data + "\" ?",
                                       Buttons::YesNoAbortYesToAll);
                if (a == Answer::Abort) {
                    result.aborted = true;
                    return result;
                }
                if (a == Answer::No) break;  // the rest of this line's QSOs stay as they are
                if (a == Answer::YesToAll) yesToAll = true;
                confirmed = true;
            }
            // Out of the index and the statistics as it was, back in as it is now.
            const QsoRecord before = rec;
            s.logs.AnnounceRemoved(before, e.fileIndex, e.recordIndex);
            Store(rec, o.field, data.substr(0, width), title);
            int index = e.recordIndex, table = e.fileIndex;
            if (!s.logs.WriteQso(rec, name, {.announce = true}, index, table)) {
                // The writer said why; the QSO stays in the log as it was.
                (void)s.logs.AnnounceStored({&before, 1}, e.fileIndex, e.recordIndex);
                // A failed write ends the run; lines already taken off stay handled, and changed
                // counts only the writes that succeeded before it.
                result.aborted = true;
                return result;
            }
            ++result.changed;
        }
    }
    return result;
}

}  // namespace orvane
