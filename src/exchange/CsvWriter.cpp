#include "exchange/CsvWriter.h"

#include <cstdio>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/QsoRecord.h"

namespace orvane {

const std::string_view kContestCsvHeader =
    "Date;UTC1;UTC2;Frequency;Mode;CallSign;SentRST;SentNr;RcvdRST;RcvdNr;Name;QTH;Remarks;Country;Locator;IOTA;"
    "District;CQ;ITU;Manager;Ok;CBA;Award1;Count1;Award2;Count2;SentQSL;RcvdQSL;SendDate;Cash;Operator;Power;Points";

std::string CsvField(std::string_view value, char separator) {
    if (value.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (const std::string& f : fields) {
        out += CsvField(f, separator);
        out += separator;
    }
    out += "\r\n";
    return out;
}

namespace {

std::string Two(unsigned n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u", n % 100u);
    return buf;
}

std::string DottedDate(unsigned day, unsigned month, unsigned year) { return Two(day) + "." + Two(month) + "." + std::to_string(year); }

std::string FrequencyText(const QsoRecord& r) {
    const int band = ValidBandIndex(r.band);
    if (band < kUnknownBand && r.frequencyHz > BandLowerEdgeHz(band)) return std::to_string(r.frequencyHz / 1000);
    return std::string(TrimmedBandLabel(band));
}

std::string ModeText(const QsoRecord& r) {
    if (r.mode == kOtherMode) return NthWord(r.remarks.view(), 1);
    return std::string(TrimBlanks(kModes[static_cast<std::size_t>(r.mode % kModeCount)].display));
}

}  // namespace

std::vector<std::string> ContestCsvFields(const QsoRecord& r) {
    std::string iota;
    if (r.iotaNumber != 0) iota = IotaText({r.iotaNumber, r.iotaContinent});
    std::string sendDate;
    if ((r.qslFlags & qsl::kSent) && r.sendDate > 0) {
        const CivilDate d = DecodeDate(r.sendDate);
        sendDate = DottedDate(static_cast<unsigned>(d.day), static_cast<unsigned>(d.month), static_cast<unsigned>(d.year));
    }
    const auto time = [](const QsoTime& t) { return Two(t.hour) + Two(t.minute); };
    return {DottedDate(r.date.day, r.date.month, r.date.year),
            time(r.utc1),
            time(r.utc2),
            FrequencyText(r),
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
            iota,
            r.district.str(),
            Two(r.cq),
            Two(r.itu),
            r.manager.str(),
            r.ok ? "Ok" : "",
            r.cba ? "CBA" : "",
            r.award1.str(),
            r.count1.str(),
            r.award2.str(),
            r.count2.str(),
            (r.qslFlags & qsl::kSent) ? "S" : "",
            (r.qslFlags & qsl::kReceived) ? "R" : (r.qslFlags & qsl::kLotw) ? "L" : "",
            sendDate,
            r.cash.str(),
            r.op.str(),
            std::to_string(r.power),
            std::to_string(r.points)};
}

}  // namespace orvane
