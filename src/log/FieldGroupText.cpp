/*
 * Renders one field group of a QSO record as short text: numbers in decimal, strings in double
 * quotes, the date as YYYY-MM-DD, times as HH:MM and the checksum as four upper-case hex digits.
 * Groups that span several record members join them with spaces or a dash, and an unknown group
 * gives an empty string.
 */
#include "log/FieldGroupText.h"

#include <cstdio>

#include "log/FieldSet.h"

namespace orvane {

namespace {

std::string Num(long long v) { return std::to_string(v); }

std::string Time(const QsoTime& t) {
    char buf[16];
    // Both parts are zero-padded: hour 7 and minute 5 give "07:05".
    std::snprintf(buf, sizeof buf, "%02u:%02u", t.hour, t.minute);
    return buf;
}

template <std::size_t N>
std::string Text(const CountedString<N>& s) {
    // The string goes between quote marks as it is: ABC gives "ABC" with the quotes included.
    return "\"" + s.str() + "\"";
}

}  // namespace

std::string FieldGroupText(const QsoRecord& r, int group) {
    switch (group) {
        case field::Ordinary: return Num(r.ordinary);
        case field::Date: {
            char buf[24];
            std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", r.date.year, r.date.month, r.date.day);
            return buf;
        }
        case field::Utc1: return Time(r.utc1);
        case field::Utc2: return Time(r.utc2);
        case field::CallSign: return Text(r.callSign);
        case field::SentRst: return Text(r.sentRst);
        case field::SentNr: return Text(r.sentNr);
        case field::RcvdRst: return Text(r.rcvdRst);
        case field::RcvdNr: return Text(r.rcvdNr);
        case field::Band: return Num(r.band);
        case field::Frequency: return Num(r.frequencyHz);
        case field::Mode: return Num(r.mode);
        case field::Qth: return Text(r.qth);
        case field::Name: return Text(r.name);
        case field::Remarks: return Text(r.remarks);
        case field::QslFlags: return Num(r.qslFlags);
        case field::Country: return Text(r.country) + " " + Num(r.countryState);
        case field::Continent: return Num(r.continent);
        case field::Operator: return Text(r.op);
        case field::TxNr: return Num(r.txNr);
        case field::Power: return Num(r.power);
        case field::ContMult1: return Text(r.contMult1);
        case field::ContMult2: return Text(r.contMult2);
        case field::Points: return Num(r.points);
        case field::QtcSerNr: return Num(r.qtcSerNr);
        case field::Locator: return Text(r.locator);
        // Both parts are written as plain numbers: 2 and 15 give "2-15".
        case field::Iota: return Num(r.iotaContinent) + "-" + Num(r.iotaNumber);
        case field::District: return Text(r.district);
        case field::Cq: return Num(r.cq);
        case field::Itu: return Num(r.itu);
        // The two flags only add words: cba set and ok unset give the quoted manager followed by "
        // CBA".
        case field::Manager: return Text(r.manager) + (r.cba ? " CBA" : "") + (r.ok ? " ok" : "");
        case field::QslSent: {
            char buf[32];
            // sendDate is printed with four decimals and a trailing space: 1.5 gives "1.5000 ",
            // followed by cash, the numeric reserved field and the quoted one.
            std::snprintf(buf, sizeof buf, "%.4f ", r.sendDate);
            return buf + Text(r.cash) + " " + Num(r.reserved254) + " " + Text(r.reserved261);
        }
        case field::Award1: return Text(r.award1) + " " + Text(r.count1);
        case field::Award2: return Text(r.award2) + " " + Text(r.count2);
        case field::WaeCountry: return Text(r.waeCountry);
        case field::Checksum: {
            char buf[16];
            // A checksum of 31 gives "001F".
            std::snprintf(buf, sizeof buf, "%04X", r.checksum);
            return buf;
        }
        default: return {};
    }
}

}  // namespace orvane
