// The 364-byte record of one QSO: the unit of every log file, contest file and network message.
//
// OFFSET SIZE FIELD                OFFSET SIZE FIELD
//   0     1   Ordinary              183    12  ContMult1  String[11]
//   1     4   Date (d, m, year16)   195    12  ContMult2  String[11]
//   5     2   UTC1 (minute, hour)   207     2  Points
//   7     2   UTC2 (minute, hour)   209     2  QtcSerNr
//   9    16   CallSign String[15]   211     9  Locator    String[8]
//  25     4   SentRST String[3]     220     3  IOTA (number16, continent)
//  29    20   SentNr String[19]     223     9  District   String[8]
//  49     4   RcvdRST String[3]     232     2  CQ, ITU
//  53    20   RcvdNr String[19]     234     9  Manager    String[8]
//  73     2   Band, Mode            243     3  reserved, CBA, Ok
//  75    23   QTH String[22]        246     8  SendDate (double)
//  98    13   Name String[12]       254     7  reserved byte, Cash String[5]
// 111    40   Remarks String[39]    261    11  reserved String[10]
// 151     1   QslFlags              272    48  Award1, Count1, Award2, Count2 String[11]
// 152     8   Country String[7]     320     2  VersionMajor, VersionMinor
// 160     2   Continent, CntState   322     6  WaeCountry String[5]
// 162     9   Operator String[8]    328     2  StampSecond, StationNr
// 171     4   TxNr, Power           330     4  Stamp
// 175     8   Frequency (int64 Hz)  334    28  reserved (zero)
//                                   362     2  Checksum (XOR of words 0..180)
// The field table (VisitQsoFields) is the source of truth; this comment is for readers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Bands.h"
#include "base/CountedString.h"
#include "base/Modes.h"

namespace orvane {

inline constexpr std::size_t kQsoRecordSize = 364;
inline constexpr std::uint8_t kProgramVersionMajor = 6;
inline constexpr std::uint8_t kProgramVersionMinor = 18;
inline constexpr std::uint16_t kNullYear = 3000;
inline constexpr std::uint8_t kNullTimeByte = 255;

using QsoBytes = std::array<std::uint8_t, kQsoRecordSize>;

struct QsoDate {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t year = kNullYear;
};

struct QsoTime {
    std::uint8_t minute = kNullTimeByte;
    std::uint8_t hour = kNullTimeByte;
};

// QslFlags bits.
namespace qsl {
inline constexpr std::uint8_t kPrintMarkMask = 0x03;
inline constexpr std::uint8_t kSent = 0x08;
inline constexpr std::uint8_t kOldPrint = 0x10;
inline constexpr std::uint8_t kReceived = 0x20;
inline constexpr std::uint8_t kLotw = 0x80;
}  // namespace qsl

struct QsoRecord {
    std::uint8_t ordinary = 1;
    QsoDate date;
    QsoTime utc1;
    QsoTime utc2;
    CountedString<15> callSign;
    CountedString<3> sentRst;
    CountedString<19> sentNr;
    CountedString<3> rcvdRst;
    CountedString<19> rcvdNr;
    std::uint8_t band = 0;
    std::uint8_t mode = 0;
    CountedString<22> qth;
    CountedString<12> name;
    CountedString<39> remarks;
    std::uint8_t qslFlags = 0;
    CountedString<7> country;
    std::uint8_t continent = 0;
    std::uint8_t countryState = 1;
    CountedString<8> op;  // Operator
    std::uint16_t txNr = 0;
    std::uint16_t power = 0;
    std::int64_t frequencyHz = 0;
    CountedString<11> contMult1;
    CountedString<11> contMult2;
    std::uint16_t points = 0;
    std::uint16_t qtcSerNr = 0;
    CountedString<8> locator;
    std::uint16_t iotaNumber = 0;
    std::uint8_t iotaContinent = 0;
    CountedString<8> district;
    std::uint8_t cq = 0;
    std::uint8_t itu = 0;
    CountedString<8> manager;
    std::uint8_t reserved243 = 0;
    std::uint8_t cba = 0;
    std::uint8_t ok = 0;
    double sendDate = 0;
    std::uint8_t reserved254 = 0;
    CountedString<5> cash;
    CountedString<10> reserved261;
    CountedString<11> award1;
    CountedString<11> count1;
    CountedString<11> award2;
    CountedString<11> count2;
    std::uint8_t versionMajor = kProgramVersionMajor;
    std::uint8_t versionMinor = kProgramVersionMinor;
    CountedString<5> waeCountry;
    std::uint8_t stampSecond = 0;
    std::uint8_t stationNr = 0;
    std::uint32_t stamp = 0;
    std::array<std::uint8_t, 28> reserved334{};
    std::uint16_t checksum = 0;

    bool deleted() const { return callSign.length == 0; }
    std::uint8_t printMark() const { return qslFlags & qsl::kPrintMarkMask; }
};

// Every field in file order with its name and offset; the codec and the layout test use it.
// v(name, offset, field) is called once per field; field is an integer, a double, a
// CountedString or a byte array.
template <class Record, class Visitor>
void VisitQsoFields(Record& r, Visitor&& v) {
    v("Ordinary", 0, r.ordinary);
    v("Date.day", 1, r.date.day);
    v("Date.month", 2, r.date.month);
    v("Date.year", 3, r.date.year);
    v("UTC1.minute", 5, r.utc1.minute);
    v("UTC1.hour", 6, r.utc1.hour);
    v("UTC2.minute", 7, r.utc2.minute);
    v("UTC2.hour", 8, r.utc2.hour);
    v("CallSign", 9, r.callSign);
    v("SentRST", 25, r.sentRst);
    v("SentNr", 29, r.sentNr);
    v("RcvdRST", 49, r.rcvdRst);
    v("RcvdNr", 53, r.rcvdNr);
    v("Band", 73, r.band);
    v("Mode", 74, r.mode);
    v("QTH", 75, r.qth);
    v("Name", 98, r.name);
    v("Remarks", 111, r.remarks);
    v("QslFlags", 151, r.qslFlags);
    v("Country", 152, r.country);
    v("Continent", 160, r.continent);
    v("CountryState", 161, r.countryState);
    v("Operator", 162, r.op);
    v("TxNr", 171, r.txNr);
    v("Power", 173, r.power);
    v("Frequency", 175, r.frequencyHz);
    v("ContMult1", 183, r.contMult1);
    v("ContMult2", 195, r.contMult2);
    v("Points", 207, r.points);
    v("QtcSerNr", 209, r.qtcSerNr);
    v("Locator", 211, r.locator);
    v("IOTA.number", 220, r.iotaNumber);
    v("IOTA.continent", 222, r.iotaContinent);
    v("District", 223, r.district);
    v("CQ", 232, r.cq);
    v("ITU", 233, r.itu);
    v("Manager", 234, r.manager);
    v("reserved243", 243, r.reserved243);
    v("CBA", 244, r.cba);
    v("Ok", 245, r.ok);
    v("SendDate", 246, r.sendDate);
    v("reserved254", 254, r.reserved254);
    v("Cash", 255, r.cash);
    v("reserved261", 261, r.reserved261);
    v("Award1", 272, r.award1);
    v("Count1", 284, r.count1);
    v("Award2", 296, r.award2);
    v("Count2", 308, r.count2);
    v("VersionMajor", 320, r.versionMajor);
    v("VersionMinor", 321, r.versionMinor);
    v("WaeCountry", 322, r.waeCountry);
    v("StampSecond", 328, r.stampSecond);
    v("StationNr", 329, r.stationNr);
    v("Stamp", 330, r.stamp);
    v("reserved334", 334, r.reserved334);
    v("Checksum", 362, r.checksum);
}

// Every one of the 364 bytes maps to a field, so decode then encode gives the same bytes.
QsoRecord DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize> bytes);
// Overwrites every field of rec; the bulk reader reuses one record this way.
void DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize> bytes, QsoRecord& rec);
void EncodeQsoRecord(const QsoRecord& rec, std::span<std::uint8_t, kQsoRecordSize> bytes);
QsoBytes EncodeQsoRecord(const QsoRecord& rec);

}  // namespace orvane
