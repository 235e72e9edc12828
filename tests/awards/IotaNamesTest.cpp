// The island names of the IOTA list: both line styles, lines that name nothing, the choice
// between "IOTA.REF" and "IOTA.TXT", and a read error.
#include <gtest/gtest.h>

#include <cerrno>

#include "TestLog.h"
#include "awards/IotaNames.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
IotaRef Ref(std::string_view text) { return *ParseIota(text); }

// A slice of a reference list as users keep it, both styles mixed, with CR LF, tabs, a heading
// and lines that carry no reference.
constexpr std::string_view kList =
    "IOTA reference list\r\n"
    "EU-005  Great Britain\r\n"
    "OC001 Australia\r\n"
    "\tAF-004 Canary Islands  \r\n"
    "eu-001 Azores\r\n"
    "NA-5   Bad reference\r\n"
    "XX-001 No continent\r\n"
    "EU-301 Beyond the numbers\r\n"
    "AS007Japan main islands\n"
    "AN-016\r\n"
    "EU-005 Great Britain (main island)\r\n"
    "\r\n";

TEST(IotaNames, BothStylesAndLinesWithoutAReference) {
    std::shared_ptr<const IotaNames> names = ParseIotaNames(kList);
    ASSERT_NE(names, nullptr);
    struct Row {
        const char* ref;
        const char* name;
    } const rows[] = {
        {"EU-005", "Great Britain (main island)"},  // the later line replaces the name
        {"OC-001", "Australia"},
        {"AF-004", "Canary Islands"},
        {"EU-001", "Azores"},
        {"AS-007", "Japan main islands"},  // the name begins where the reference ends
        {"AN-016", ""},                    // listed without a name
        {"NA-005", ""},                    // "NA-5" is no reference
        {"EU-300", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(names->IotaName(Ref(r.ref)), r.name) << r.ref;
    EXPECT_EQ(names->count(), 5u);
    EXPECT_EQ(names->IotaName(IotaRef{}), "");  // the no-IOTA pair
    EXPECT_EQ(ParseIotaNames("heading only\r\nXX-001 nothing\r\n"), nullptr);
    EXPECT_EQ(ParseIotaNames(""), nullptr);
}

TEST(IotaNames, RefBeforeTxtFoundInAnyCaseAndNoneAfterAReadError) {
    TestLog t;
    EXPECT_EQ(LoadIotaNames(t.files, t.dir.path()), nullptr);  // neither file

    WriteAll(t.dir / "iota.txt", Bytes("EU-005 From the text file\r\n"));
    auto names = LoadIotaNames(t.files, t.dir.path());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->IotaName(Ref("EU-005")), "From the text file");

    WriteAll(t.dir / "IOTA.REF", Bytes("EU-005 From the reference file\r\n"));
    names = LoadIotaNames(t.files, t.dir.path());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->IotaName(Ref("EU-005")), "From the reference file");

    // A list that cannot be read shows no names rather than some.
    t.files.failAt(FaultyFiles::Op::Read, 1, EIO);
    EXPECT_EQ(LoadIotaNames(t.files, t.dir.path()), nullptr);
}

}  // namespace
}  // namespace orvane
