// The counted scan gives the very list that adding each QSO to a ScanList gives: items, counts,
// cards and the kept references in their order, the overflow of a full list, and the
// preset-only scan that drops every other item.
#include <gtest/gtest.h>

#include <random>

#include "scan/ScanTally.h"

namespace orvane {
namespace {

struct Case {
    const char* name;
    int distinctItems;  // more than the list holds: the overflow
    int qsos;
    bool presetOnly;
    int presets;
};

void ExpectSameList(const ScanList& want, const ScanList& got) {
    EXPECT_EQ(want.overflowed(), got.overflowed());
    ASSERT_EQ(want.items().size(), got.items().size());
    for (std::size_t i = 0; i < want.items().size(); ++i) {
        const ScanItem& a = want.items()[i];
        const ScanItem& b = got.items()[i];
        ASSERT_EQ(a.text, b.text);
        for (std::size_t c = 0; c < a.cells.size(); ++c) {
            EXPECT_EQ(a.cells[c].count, b.cells[c].count) << a.text << " cell " << c;
            EXPECT_EQ(a.cells[c].cards, b.cells[c].cards) << a.text << " cell " << c;
            EXPECT_EQ(a.cells[c].refs, b.cells[c].refs) << a.text << " cell " << c;
        }
    }
    for (const ScanItem& item : got.items()) EXPECT_TRUE(got.has(item.text));
}

TEST(ScanTally, GivesTheListOfQsoByQsoAdding) {
    const Case cases[] = {
        {"few items, full cells", 30, 20000, false, 0},
        {"zones with presets", 60, 5000, false, 40},
        {"more items than the list holds", kScanListCapacity + 800, 30000, false, 0},
        {"presets only", 200, 8000, true, 25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::mt19937 rng(7);
        auto text = [&rng, &k] {
            // Long texts are cut to an item's length: two of them may become one item.
            const int n = static_cast<int>(rng() % static_cast<unsigned>(k.distinctItems));
            return n % 97 == 0 ? "LONGREFERENCE" + std::to_string(n % 3) : "R" + std::to_string(n);
        };
        ScanList want;
        ScanTally tally(k.presetOnly);
        for (int p = 0; p < k.presets; ++p) {
            want.preset("R" + std::to_string(p * 3));
            tally.preset("R" + std::to_string(p * 3));
        }
        struct Later {
            std::string text;
            int band, cls;
            ScanRef ref;
        };
        std::vector<Later> later;
        for (int i = 0; i < k.qsos; ++i) {
            const std::string t = text();
            const int band = static_cast<int>(rng() % 20);  // 18 and 19: a damaged band byte
            const int cls = static_cast<int>(rng() % 4);
            const bool card = rng() % 3 == 0;
            const ScanRef ref{static_cast<std::uint16_t>(i % 7 + 1), i};
            tally.add(t, band, cls, card, ref);
            // The list takes the confirmed QSOs at once, the others after them.
            if (!card) later.push_back({t, band, cls, ref});
            else if (k.presetOnly) want.addExisting(t, band, cls, true, ref);
            else want.add(t, band, cls, true, ref);
        }
        for (const Later& l : later) {
            if (k.presetOnly) want.addExisting(l.text, l.band, l.cls, false, l.ref);
            else want.add(l.text, l.band, l.cls, false, l.ref);
        }
        ExpectSameList(want, tally.finish());
    }
}

TEST(ScanTally, PresetsAreKnownAndAnEmptyScanKeepsThem) {
    ScanTally tally(true);
    tally.preset("DL");
    tally.preset("IT9");
    tally.preset("DL");
    EXPECT_TRUE(tally.isPreset("IT9"));
    EXPECT_FALSE(tally.isPreset("I"));
    tally.add("I", 4, 0, true, {1, 0});  // no preset: dropped
    const ScanList list = tally.finish();
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].text, "DL");
    EXPECT_EQ(list.items()[1].cell(4, 0).count, 0);
    EXPECT_FALSE(list.overflowed());
}

}  // namespace
}  // namespace orvane
