// The call index of a contest: keys as duplicates compare them, and places found again after the
// index grew and after many QSOs were taken out and put back (erased slots reused).
#include "contest/ContestCallIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(ContestCallIndex, KeysCompareTheFirstElevenCharactersWithoutCaseOrBlanks) {
    EXPECT_EQ(ContestCallKey(" dl1abc ").view(), "DL1ABC");
    EXPECT_EQ(ContestCallKey("VP2E/DL1ABC/P").view(), "VP2E/DL1ABC");
    EXPECT_TRUE(ContestCallKey("VP2E/DL1ABCX") == ContestCallKey("vp2e/dl1abcy"));
    EXPECT_FALSE(ContestCallKey("DL1AB") == ContestCallKey("DL1ABC"));
    EXPECT_EQ(ContestCallKey("").view(), "");
}

TEST(ContestCallIndex, PlacesSurviveGrowthAndChurn) {
    ContestCallIndex index;
    auto call = [](int i) { return "K" + std::to_string(i); };
    auto places = [&](int i) {
        int found = 0;
        index.any(ContestCallKey(call(i)), [&](int place) {
            found += place == i;
            return false;
        });
        return found;
    };
    for (int i = 0; i < 5000; ++i) index.insert(ContestCallKey(call(i)), i);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5000; i += 2) index.erase(ContestCallKey(call(i)), i);
        for (int i = 0; i < 5000; i += 2) EXPECT_EQ(places(i), 0) << i;
        for (int i = 0; i < 5000; i += 2) index.insert(ContestCallKey(call(i)), i);
    }
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(places(i), 1) << i;
    // A second QSO of a call has a place of its own; erasing one leaves the other.
    index.insert(ContestCallKey("K7"), 9000);
    index.erase(ContestCallKey("K7"), 7);
    int seen = 0;
    index.any(ContestCallKey("K7"), [&](int place) {
        seen = place;
        return true;
    });
    EXPECT_EQ(seen, 9000);
}

}  // namespace
}  // namespace orvane
