// Builds QSO records for fixtures: a valid record of a given call, date and time, changed
// field by field.
#pragma once

#include <string>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class QsoRecordBuilder {
public:
    QsoRecordBuilder();
    QsoRecordBuilder& call(const std::string& c);
    QsoRecordBuilder& date(int year, int month, int day);
    QsoRecordBuilder& time(int hour, int minute);  // begin and end
    QsoRecordBuilder& band(int b);
    QsoRecordBuilder& mode(int m);
    QsoRecordBuilder& frequency(std::int64_t hz);
    QsoRecord build() const { return rec_; }
    operator QsoRecord() const { return rec_; }

private:
    QsoRecord rec_;
};

// The bytes of a log file holding these records (padded, with their checksums).
std::vector<std::uint8_t> LogFileImage(const std::vector<QsoRecord>& records);

}  // namespace orvane
