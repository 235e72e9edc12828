/*
 * Reads contest QSOs from fixed-column text lines. Each line is laid under the contest's mask. The
 * date, time, band, mode, call and QSL columns go to ReadMaskedLine, and the reports and numbers
 * are read here from the original line. ReadContestLines sorts every line into records or skipped
 * lines. PrepareContestLines then fills empty sent numbers and scores the records through
 * ScoreImportedRecords, so it must follow the reading.
 */
#include "contest/ContestMaskImport.h"

#include <algorithm>

#include "base/Bands.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ContestImport.h"
#include "contest/ExchangeCheck.h"
#include "country/ResolveCall.h"
#include "exchange/MaskImport.h"

namespace orvane {

namespace asciimsg {
std::string Imported(long count) {
    return std::to_string(count) + " lines imported.\r\nCheck skipped lines listed in File input field.";
}
}  // namespace asciimsg

namespace {

// Any mask character outside these letters becomes a blank in ReadContestLine, so its column is
// ignored.
constexpr std::string_view kContestLetters = "BHODMhmCSRsrxXP";

// The texts of the columns under one letter.
std::string Under(std::string_view line, std::string_view mask, char letter) {
    std::string text;
    // Columns past the shorter of line and mask are never read; a short line simply gives less
    // text, and only the ends are trimmed, so mask "SSS" over "59 " gives "59".
    const std::size_t n = std::min(line.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i)
        if (mask[i] == letter) text += line[i];
    return std::string(TrimBlanks(text));
}

// A report of 1 to 599; an empty one gets the mode's default unless the contest keeps it empty.
std::optional<std::string> Report(const std::string& text, int mode, bool keepEmpty) {
    if (text.empty()) return keepEmpty ? std::string() : std::string(DefaultReport(mode));
    // More than three characters is refused before parsing, so v cannot overflow; "0599" is
    // refused even though its value fits.
    if (text.size() > 3) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // "000" reads as 0 and is refused; a valid report is returned as written, leading zeros
    // included, so "059" stays "059".
    if (v < 1 || v > 599) return std::nullopt;
    return text;
}

}  // namespace

std::optional<QsoRecord> ReadContestLine(std::string_view line, std::string_view maskIn, const ContestSelection& target,
                                         int year) {
    // Without a descriptor neither the sprint flag nor the contest's mode is known, so no line can
    // be read.
    if (!target.descriptor) return std::nullopt;
    // Only the contest's letters count; the numbers and reports are read here, as wholes.
    std::string mask(maskIn.substr(0, std::min(maskIn.size(), kContestMaskLength)));
    for (char& ch : mask)
        if (kContestLetters.find(ch) == std::string_view::npos) ch = ' ';
    // The mask ReadMaskedLine sees has the report and number columns blanked; those four letters
    // are read below from the original line instead.
    std::string forLog = mask;
    for (char& ch : forLog)
        if (ch == 'S' || ch == 'R' || ch == 's' || ch == 'r') ch = ' ';
    // The text is cut to the mask's length so that a mode appended below lands exactly in the
    // columns marked 'O'.
    std::string text(line.substr(0, std::min(line.size(), mask.size())));
    if (mask.find('O') == std::string::npos) {
        // Without a mode column the contest's mode stands in for it.
        std::string_view mode;
        switch (target.mode) {
        case kContestModeCw: mode = "CW"; break;
        case kContestModeFone: mode = "SSB"; break;
        case kContestModeRtty: mode = "RTTY"; break;
        // A MIXED or other contest mode gives no single mode to stand in, so the line is skipped.
        default: return std::nullopt;
        }
        // The text is padded to the mask's length first: with a 40-column mask, "CW" sits at
        // columns 40 and 41, under the "OO" appended to forLog.
        text.resize(mask.size(), ' ');
        text += mode;
        forLog.append(mode.size(), 'O');
    }
    QsoRecord r;
    if (ReadMaskedLine(text, forLog, year, r) != MaskLine::Taken) return std::nullopt;
    if (!IsContestBand(r.band)) return std::nullopt;
    // Under the sprint-serials flag an empty report stays empty instead of taking the mode's
    // default.
    const bool keepEmpty = (target.descriptor->entryFlags & entryflag::kSprintSerials) != 0;
    const auto sent = Report(Under(line, mask, 'S'), r.mode, keepEmpty);
    const auto rcvd = Report(Under(line, mask, 'R'), r.mode, keepEmpty);
    // One bad report skips the whole line, so no record leaves with half its reports.
    if (!sent || !rcvd) return std::nullopt;
    r.sentRst.assign(*sent);
    r.rcvdRst.assign(*rcvd);
    // Numbers are upper-cased and cut to 19 characters.
    r.sentNr.assign(UpperText(Under(line, mask, 's')).substr(0, 19));
    r.rcvdNr.assign(UpperText(Under(line, mask, 'r')).substr(0, 19));
    // Contest QSOs keep only what the mask of a contest gives.
    r.qth.assign("");
    r.name.assign("");
    r.remarks.assign("");
    r.district.assign("");
    r.locator.assign("");
    r.iotaNumber = 0;
    r.iotaContinent = 0;
    r.ordinary = 0;
    r.points = 0;
    return r;
}

ContestLinesRead ReadContestLines(const std::vector<std::string>& lines, std::string_view mask,
                                  const ContestSelection& target, int year) {
    ContestLinesRead read;
    // The limit is checked before any line is read, so an oversized input gives neither records
    // nor skipped lines.
    if (lines.size() > kContestImportLines) {
        read.tooBig = true;
        return read;
    }
    for (const std::string& line : lines) {
        if (auto r = ReadContestLine(line, mask, target, year)) read.records.push_back(*r);
        else read.skipped.push_back(line);
    }
    return read;
}

void PrepareContestLines(std::vector<QsoRecord>& records, const ContestDescriptor& contest, std::string_view ownCall,
                         const CountryTables& tables, long& uncertain) {
    OwnStation own;
    // The own call is resolved once, under the contest's country list, and every record is then
    // checked and scored against it.
    own.call = UpperText(TrimBlanks(ownCall));
    ResolveCall(tables, own.call, "", own.country, contest.countryList, nullptr);
    const CheckContext context{&contest, own};
    for (QsoRecord& r : records) {
        // A sent number the line gave is kept as it stands.
        if (!TrimBlanks(r.sentNr.view()).empty()) continue;
        // CheckExchange works on a copy; only its proposed sent number is taken back, so nothing
        // else it proposes touches the record, and its result is not used.
        QsoRecord proposal = r;
        (void)CheckExchange(context, proposal, CountryResult{}, kPhaseStart);
        r.sentNr = proposal.sentNr;
    }
    ScoreImportedRecords(records, contest, own, tables, uncertain);
}

}  // namespace orvane
