/*
 * Starts from an initialised record with fixed values and lets a test change fields through
 * chained setters; LogFileImage turns records into the bytes of a log file.
 */
#include "QsoRecordBuilder.h"

#include "log/QsoRecordOps.h"

namespace orvane {

QsoRecordBuilder::QsoRecordBuilder() {
    InitQsoRecord(rec_, 0);
    // Every default here can be overridden by a setter except the two RST strings, which stay 599
    // sent and 579 received.
    call("DL1ABC").date(2026, 12, 11).time(12, 5).band(4).mode(0).frequency(14025000);
    rec_.sentRst = "599";
    rec_.rcvdRst = "579";
}

QsoRecordBuilder& QsoRecordBuilder::call(const std::string& c) {
    rec_.callSign = c;
    return *this;
}

QsoRecordBuilder& QsoRecordBuilder::date(int year, int month, int day) {
    // The date is stored day, month, year, each narrowed by cast to its field width.
    rec_.date = {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
    return *this;
}

QsoRecordBuilder& QsoRecordBuilder::time(int hour, int minute) {
    rec_.utc1 = {static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)};
    rec_.utc2 = rec_.utc1;
    return *this;
}

QsoRecordBuilder& QsoRecordBuilder::band(int b) {
    rec_.band = static_cast<std::uint8_t>(b);
    return *this;
}

QsoRecordBuilder& QsoRecordBuilder::mode(int m) {
    rec_.mode = static_cast<std::uint8_t>(m);
    return *this;
}

QsoRecordBuilder& QsoRecordBuilder::frequency(std::int64_t hz) {
    rec_.frequencyHz = hz;
    return *this;
}

// Each record is taken by value, so padding and checksums touch copies only; the encoded records
// are concatenated with nothing between them.
std::vector<std::uint8_t> LogFileImage(const std::vector<QsoRecord>& records) {
    std::vector<std::uint8_t> out;
    for (QsoRecord r : records) {
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

}  // namespace orvane
