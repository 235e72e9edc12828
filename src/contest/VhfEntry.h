// Rules of the VHF contest window that need no window: a report typed together with serial
// number and locator taken out of the received field, and the band a VHF contest starts on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct ContestDescriptor;

struct ReportSplit {
    std::string report;  // into the received report field
    std::string rest;    // serial number and locator
};
// "599001JO62QM" or "001JO62QM599" in CW, "59001JO62QM" in phone: the report and the rest;
// none when the text is not report, serial number (3 or 4 digits) and locator, or when no
// reading of it makes a likely report (a candidate with "0" is never taken).
std::optional<ReportSplit> SplitVhfReport(std::string_view text, bool phone);

// The band a VHF contest window starts on from the radio's band: the radio's when the contest
// has it (and it is the selected single band, if any); otherwise the selected band, else 2 m,
// else the lowest band of the contest from 50 MHz up. Bands are record bands.
int VhfStartBand(int radioBand, const ContestDescriptor& contest, int selectedContestBand);

}  // namespace orvane
