// IOTA references: parsing, text form and finding one in free text.
#include <gtest/gtest.h>

#include "log/IotaReference.h"

namespace orvane {
namespace {

// In these cases EU is continent 0, OC is 5 and AN is 6. Lower case is accepted and the dash is
// required. Numbers from 1 up to 300 pass, and fewer than three digits are allowed when parsing.
TEST(IotaReference, Parse) {
    struct Case {
        const char* text;
        bool ok;
        int continent, number;
    };
    const Case cases[] = {
        {"EU-005", true, 0, 5},   {"an-001", true, 6, 1},  {"OC-300", true, 5, 300}, {"OC-301", false, 0, 0},
        {"EU-000", false, 0, 0},  {"XX-005", false, 0, 0}, {"EU005", false, 0, 0},   {"EU-", false, 0, 0},
        {"EU-5", true, 0, 5},     {"EU-0A5", false, 0, 0},
    };
    for (const Case& c : cases) {
        auto ref = ParseIota(c.text);
        EXPECT_EQ(ref.has_value(), c.ok) << c.text;
        // IotaRef is built number first, then continent.
        if (ref) { EXPECT_EQ(*ref, (IotaRef{static_cast<std::uint16_t>(c.number), static_cast<std::uint8_t>(c.continent)})); }
    }
    // The text form upper-cases the continent and pads the number to three digits.
    EXPECT_EQ(IotaText({5, 0}), "EU-005");
    EXPECT_EQ(IotaText({123, 6}), "AN-123");
}

// In free text exactly three digits are needed, and a letter before or a digit after rejects the
// match. The position is the offset of the reference's first letter, 7 here.
TEST(IotaReference, FoundOnlyAsAWordOfItsOwn) {
    auto m = FindIotaInText("ISLAND NA-067 QRV");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, 7u);
    EXPECT_EQ(IotaText(m->ref), "NA-067");
    EXPECT_FALSE(FindIotaInText("XEU-005"));
    EXPECT_FALSE(FindIotaInText("EU-0051"));
    EXPECT_FALSE(FindIotaInText("EU-05"));
    EXPECT_TRUE(FindIotaInText("eu-005"));
    EXPECT_FALSE(FindIotaInText(""));
}

}  // namespace
}  // namespace orvane
