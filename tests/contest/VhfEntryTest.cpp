// The VHF window's received field and start band.
#include <gtest/gtest.h>

#include "contest/ContestCatalogue.h"
#include "contest/VhfEntry.h"

namespace orvane {
namespace {

TEST(VhfEntry, ReportTypedWithSerialAndLocator) {
    const struct {
        const char* text;
        bool phone;
        const char* report;  // nullptr: no split
        const char* rest;
    } cases[] = {
        {"599001JO62QM", false, "599", "001JO62QM"},
        {"001JO62QM599", false, "599", "001JO62QM"},
        {"5990001JO62QM", false, "599", "0001JO62QM"},
        {"0001JO62QM599", false, "599", "0001JO62QM"},
        {"59001JO62QM", true, "59", "001JO62QM"},
        {"001JO62QM59", true, "59", "001JO62QM"},
        {"57JO62QM001", true, "57", "JO62QM001"},
        // A candidate with "0" is never taken for the report.
        {"001002JO62QM", false, nullptr, ""},
        {"001JO62QM", false, nullptr, ""},
        {"599001JO62", false, nullptr, ""},
        {"", false, nullptr, ""},
    };
    for (const auto& t : cases) {
        const std::optional<ReportSplit> s = SplitVhfReport(t.text, t.phone);
        if (!t.report) {
            EXPECT_FALSE(s) << t.text << " " << (s ? s->report : "");
            continue;
        }
        ASSERT_TRUE(s) << t.text;
        EXPECT_EQ(s->report, t.report) << t.text;
        EXPECT_EQ(s->rest, t.rest) << t.text;
    }
}

// The radio's band when the contest has it; 2 m only where the contest has 2 m.
TEST(VhfEntry, StartBand) {
    const ContestDescriptor& micro = ContestByName("DARC Mikrowellen-Wettbewerb");
    const ContestDescriptor& uhf = ContestByName("IARU-Region-1 UHF-Wettbewerb");
    const ContestDescriptor& darc = ContestByName("DARC VHF-UHF-Mikrowellen");
    EXPECT_EQ(VhfStartBand(11, darc, kAllContestBands), 11);
    EXPECT_EQ(VhfStartBand(4, darc, kAllContestBands), 10);   // 20 m
    EXPECT_EQ(VhfStartBand(17, darc, kAllContestBands), 10);  // unknown
    EXPECT_EQ(VhfStartBand(10, darc, 8), 11);                 // 432 MHz selected
    EXPECT_EQ(VhfStartBand(10, micro, kAllContestBands), 12); // 1.2 GHz and up
    EXPECT_EQ(VhfStartBand(14, micro, kAllContestBands), 14);
    EXPECT_EQ(VhfStartBand(10, uhf, kAllContestBands), 11);
}

}  // namespace
}  // namespace orvane
