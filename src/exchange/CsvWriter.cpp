/*
 * Builds the semicolon lines of the contest export. ContestCsvFields turns one QSO into the texts
 * of the columns named in kContestCsvHeader, and CsvLine joins those texts, passing each through
 * CsvField. The header and the field list both hold 33 columns in the same order, and they must
 * stay matched so that each value lands under its own heading.
 */
#include "exchange/CsvWriter.h"


#include "exchange/QsoTexts.h"
#include "log/QsoRecord.h"

namespace orvane {

const std::string_view kContestCsvHeader =
    "Date;UTC1;UTC2;Frequency;Mode;CallSign;SentRST;SentNr;RcvdRST;RcvdNr;Name;QTH;Remarks;Country;Locator;IOTA;"
    "District;CQ;ITU;Manager;Ok;CBA;Award1;Count1;Award2;Count2;SentQSL;RcvdQSL;SendDate;Cash;Operator;Power;Points";

std::string CsvField(std::string_view value, char separator) {
    // The four characters searched for are the separator, the quote, CR and LF. A value with none
    // of them goes out unchanged, and any other value is quoted: a"b becomes "a""b".
    if (value.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Every field, the last one too, ends with the separator: {"A","B"} gives A;B; followed by CR LF.
std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (const std::string& f : fields) {
        out += CsvField(f, separator);
        out += separator;
    }
    out += "\r\n";
    return out;
}

// In the RcvdQSL column "R" wins over "L" when both the received and the LoTW flag are set. Ok and
// CBA give their own name or an empty field, and CQ and ITU are written as two digits.
std::vector<std::string> ContestCsvFields(const QsoRecord& r) {
    return {DottedDate(r.date.day, r.date.month, r.date.year),
            HourMinute(r.utc1),
            HourMinute(r.utc2),
            FrequencyOrBand(r),
            ModeText(r),
            r.callSign.str(),
            r.sentRst.str(),
            r.sentNr.str(),
            r.rcvdRst.str(),
            r.rcvdNr.str(),
            r.name.str(),
            r.qth.str(),
            r.remarks.str(),
            r.country.str(),
            r.locator.str(),
            IotaTextOf(r),
            r.district.str(),
            TwoDigits(r.cq),
            TwoDigits(r.itu),
            r.manager.str(),
            r.ok ? "Ok" : "",
            r.cba ? "CBA" : "",
            r.award1.str(),
            r.count1.str(),
            r.award2.str(),
            r.count2.str(),
            (r.qslFlags & qsl::kSent) ? "S" : "",
            (r.qslFlags & qsl::kReceived) ? "R" : (r.qslFlags & qsl::kLotw) ? "L" : "",
            SendDateText(r),
            r.cash.str(),
            r.op.str(),
            std::to_string(r.power),
            std::to_string(r.points)};
}

}  // namespace orvane
