#include "base/Greeting.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(GreetingTest, LettersByLocalHourAndCall) {
    struct Case {
        std::int32_t lon;
        int utcHour;
        const char* call;
        const char* expected;
    } const cases[] = {
        {0, 10, "", "gm"},      {0, 10, "DL1ABC", "gm"}, {0, 11, "", "gm"},      {0, 11, "DL1ABC", "gt"},
        {0, 18, "", "ge"},      {0, 18, "DL1ABC", "ga"}, {0, 12, "", "ga"},      {0, 17, "OE1XYZ", "gt"},
        {0, 1, "", "ge"},       {0, 2, "HB9AA", "gm"},   {0, 1, "HB9AA", "ga"},  {0, 12, "D", "ga"},
        // 15 degrees east is one hour later, rounded at the half hour.
        {1500, 9, "", "gm"},    {1500, 11, "", "ga"},    {-7500, 16, "", "gm"},  {-7500, 17, "", "ga"},
        // Beyond +-180 degrees (no position) the hour is always noon.
        {100000, 3, "", "ga"},  {100000, 3, "DL1ABC", "gt"}, {-18001, 23, "", "ga"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GreetingText(c.lon, c.call, c.utcHour), c.expected) << c.lon << " at " << c.utcHour << " " << c.call;
}

TEST(GreetingTest, LocalHourRoundsAtTheHalfHourAndWraps) {
    EXPECT_EQ(LocalHour(-749, 0), 0);
    EXPECT_EQ(LocalHour(-751, 0), 23);
    EXPECT_EQ(LocalHour(749, 23), 23);
    EXPECT_EQ(LocalHour(751, 23), 0);
    EXPECT_EQ(LocalHour(18000, 0), 12);
    EXPECT_EQ(LocalHour(-18000, 0), 12);  // -12 hours, wrapped
    EXPECT_EQ(LocalHour(18001, 5), 12);
}

TEST(GreetingTest, StoresTheOwnOrThePartnerText) {
    Greetings g;
    Greeting(g, false, 1340, "", 20);
    Greeting(g, true, -7500, "W1AW", 20);
    EXPECT_EQ(g.own, "ge");
    EXPECT_EQ(g.partner, "ga");
    Greeting(g, true, 1340, "DL", 20);
    EXPECT_EQ(g.partner, "ga");
    EXPECT_EQ(g.own, "ge");
}

// The own longitude comes from the locator with a fraction of a hundredth: it is rounded, not
// cut, so -749.6 is -750, which lies on the other side of the half hour than -749.
TEST(GreetingTest, OwnGreetingRoundsTheOwnLongitude) {
    EXPECT_EQ(WholeHundredths(-749.6), -750);
    EXPECT_EQ(WholeHundredths(749.4), 749);
    EXPECT_EQ(WholeHundredths(100000.0), 100000);
    EXPECT_EQ(WholeHundredths(1e300), 100000);
    Greetings g;
    OwnGreeting(g, -749.6, 2);  // -750: 1 hour there
    EXPECT_EQ(g.own, "ge");
    OwnGreeting(g, -749.4, 2);  // -749: 2 hours
    EXPECT_EQ(g.own, "gm");
    EXPECT_TRUE(g.partner.empty());
}

}  // namespace
}  // namespace orvane
