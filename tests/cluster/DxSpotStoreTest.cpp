// The spot ring: dating, duplicates, the wrap at 5000 with its list entries, and evaluation by
// sequence number.
#include "cluster/DxSpotStore.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane {
namespace {

// At gives minutes counted from day zero: At(0, 20) is 46000 * 1440 + 20.
constexpr std::int64_t kDay = 46000;  // any day number
std::int64_t At(int hour, int minute) { return kDay * 1440 + hour * 60 + minute; }

SpotFields Spot(const std::string& call, std::int64_t hz = 14025000, const std::string& time = "1200",
                const std::string& comment = "") {
    SpotFields f;
    f.call = call;
    f.frequencyHz = hz;
    f.timeText = time;
    // Reads "HHMM" as minute of day; "1200" becomes 12 * 60 + 0 = 720. The text must have four
    // digits.
    f.minuteOfDay = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(2));
    f.comment = comment;
    f.spotter = "W3LPL";
    return f;
}

SpotEvaluator ShowAll() {
    return [](const DxSpot&) { return std::optional<DisplayEntry>(DisplayEntry{}); };
}

TEST(DxSpotStore, DatesSpotsMoreThanAnHourAheadToYesterday) {
    // 23:50 seen at 00:20 lies 23.5 hours ahead, so it is dated to the day before (minus 1440
    // minutes). 01:10 is 50 minutes ahead and stays today, while 01:21 is 61 minutes ahead and
    // moves to yesterday.
    EXPECT_EQ(SpotTimeOf(23 * 60 + 50, At(0, 20)), At(23, 50) - 1440);
    EXPECT_EQ(SpotTimeOf(1 * 60 + 10, At(0, 20)), At(1, 10));  // 50 minutes ahead: a clock off, today
    EXPECT_EQ(SpotTimeOf(1 * 60 + 21, At(0, 20)), At(1, 21) - 1440);
    EXPECT_EQ(SpotTimeOf(12 * 60, At(12, 0)), At(12, 0));
}

TEST(DxSpotStore, ARelayedSpotIsStoredOnceAndAChangedCommentIsNew) {
    DxSpotStore store;
    EXPECT_EQ(store.add(Spot("K1ABC", 14025000, "1200", "CQ"), At(12, 1)), SpotIntake::Stored);
    // Only a repeat of call, frequency, time and comment together is a duplicate. The three lines
    // after this each change one of these and are stored.
    EXPECT_EQ(store.add(Spot("K1ABC", 14025000, "1200", "CQ"), At(12, 1)), SpotIntake::Duplicate);
    EXPECT_EQ(store.add(Spot("K1ABC", 14025000, "1200", "up 2"), At(12, 1)), SpotIntake::Stored);
    EXPECT_EQ(store.add(Spot("K1ABC", 14025100, "1200", "CQ"), At(12, 1)), SpotIntake::Stored);
    EXPECT_EQ(store.add(Spot("K1ABC", 14025000, "1201", "CQ"), At(12, 1)), SpotIntake::Stored);
    EXPECT_EQ(store.spotCount(), 4u);
    // A deleted spot is no longer a duplicate of anything.
    ASSERT_TRUE(store.remove(1));
    EXPECT_EQ(store.add(Spot("K1ABC", 14025000, "1200", "CQ"), At(12, 1)), SpotIntake::Stored);
}

TEST(DxSpotStore, TheWrapDropsTheOldestWithItsEntryAndJudgesEverySpotOnce) {
    // A ring of 100 spots, so the 350 spots added below wrap it more than three times.
    DxSpotStore store(100);
    std::map<std::uint64_t, int> judged;
    SpotEvaluator count = [&](const DxSpot& s) {
        ++judged[s.sequence];
        return std::optional<DisplayEntry>(DisplayEntry{});
    };
    for (int i = 0; i < 100; ++i) store.add(Spot("K" + std::to_string(i)), At(12, 0));
    store.evaluate(count, At(3, 0));
    store.setSelected(10);
    store.setFirstVisible(5);
    // Evaluation after every few spots across three wraps.
    for (int i = 100; i < 350; ++i) {
        store.add(Spot("K" + std::to_string(i)), At(12, 0));
        if (i % 7 == 0) store.evaluate(count, At(3, 0));
    }
    store.evaluate(count, At(3, 0));
    // Each of the 350 spots is counted exactly once, although evaluation runs many times and 250
    // spots leave the ring.
    EXPECT_EQ(judged.size(), 350u);
    for (auto [seq, n] : judged) EXPECT_EQ(n, 1) << "spot " << seq;
    EXPECT_EQ(store.spotCount(), 100u);
    EXPECT_EQ(store.entryCount(), 100u);
    // Sequence numbers start at 1, so K250 is spot 251. The 250 spots before it are gone: 350 -
    // 100 = 250.
    EXPECT_FALSE(store.spot(250));
    ASSERT_TRUE(store.spot(251));
    EXPECT_EQ(store.spot(251)->call, "K250");
    std::vector<DisplayRow> rows = store.rows(0, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].spot.call, "K250");
    // The cursor stood on an entry that left: it stays at the top, not past the list.
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(store.firstVisible(), 0);
}

TEST(DxSpotStore, TheOldestLeavingMovesTheCursorUp) {
    // With room for three, D1D pushes out A1A. Every row then moves up one, and the cursor follows
    // C1C from row 2 to row 1.
    DxSpotStore store(3);
    for (const char* c : {"A1A", "B1B", "C1C"}) store.add(Spot(c), At(12, 0));
    store.evaluate(ShowAll(), At(3, 0));
    store.setSelected(2);  // on C1C
    store.add(Spot("D1D"), At(12, 0));
    EXPECT_EQ(store.selected(), 1);
    EXPECT_EQ(store.row(1)->spot.call, "C1C");
}

TEST(DxSpotStore, AgedEntriesLeaveAndAFullEvaluationRebuilds) {
    DxSpotStore store;
    store.add(Spot("OLD1", 14025000, "0800"), At(12, 0));
    store.add(Spot("NEW1", 14025000, "1130"), At(12, 0));
    // The second argument acts as the oldest time kept. At 03:00 both spots stay; at 09:00 the
    // 08:00 spot leaves.
    store.evaluate(ShowAll(), At(3, 0));
    EXPECT_EQ(store.entryCount(), 2u);
    store.evaluate(ShowAll(), At(9, 0));
    EXPECT_EQ(store.entryCount(), 1u);
    EXPECT_EQ(store.row(0)->spot.call, "NEW1");

    // A request makes the next evaluation a full one, with the new judgement.
    store.requestReevaluation();
    store.evaluate([](const DxSpot& s) -> std::optional<DisplayEntry> {
        DisplayEntry e;
        e.colour = s.call == "NEW1" ? 0x123456 : 0;
        return e;
    }, At(3, 0));
    // The full evaluation judges every stored spot again against the 03:00 limit, so OLD1 comes
    // back as row 0 and NEW1 is row 1.
    EXPECT_EQ(store.entryCount(), 2u);
    EXPECT_EQ(store.row(1)->entry.colour, 0x123456u);
    EXPECT_FALSE(store.reevaluationRequested());
}

}  // namespace
}  // namespace orvane
