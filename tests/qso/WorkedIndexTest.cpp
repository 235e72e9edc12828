// The worked index: its order, the lookups with portable variants, removal, re-pointing,
// growth and its messages, against a simple reference model where order matters.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "FakeMessages.h"
#include "QsoRecordBuilder.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

QsoRecord Qso(const std::string& call, int day = 11, int hour = 12, int minute = 5) {
    return QsoRecordBuilder().call(call).date(2026, 12, day).time(hour, minute);
}

// (call, record index) in key order.
std::vector<std::pair<std::string, int>> Order(const WorkedIndex& index) {
    std::vector<std::pair<std::string, int>> out;
    index.ForEachWorked([&](const WorkedEntry& e) {
        out.emplace_back(e.call(), e.recordIndex);
        return true;
    });
    return out;
}

std::vector<std::string> Found(const WorkedIndex& index, const std::string& call, bool variants) {
    std::vector<std::string> out;
    for (const WorkedEntry& e : index.CollectWorked(call, variants)) out.push_back(e.call());
    return out;
}

class Worked : public ::testing::Test {
protected:
    FakeMessages messages;
    WorkedIndex index{messages};
};

TEST_F(Worked, EqualCallsByTimeAndEqualTimesInTheOrderAdded) {
    index.AddWorked(Qso("DL1ABC", 11, 12, 5), 1, 0);
    index.AddWorked(Qso("DL1ABC", 10, 9, 0), 1, 1);
    index.AddWorked(Qso("AA1AA"), 1, 2);
    index.AddWorked(Qso("DL1ABC", 11, 12, 5), 1, 3);  // same time: after the one already there
    index.AddWorked(Qso("DL1AB"), 1, 4);               // a shorter call sorts first (blank padding)
    index.AddWorked(Qso("   "), 1, 5);                 // blank call: not indexed
    index.AddWorked(Qso(" DL2XX"), 1, 6);              // leading blank: not taken for a free slot
    std::vector<std::pair<std::string, int>> expected = {
        {"AA1AA", 2}, {"DL1AB", 4}, {"DL1ABC", 1}, {"DL1ABC", 0}, {"DL1ABC", 3}, {"DL2XX", 6}};
    EXPECT_EQ(Order(index), expected);
}

TEST_F(Worked, TimeKeyOrdersNullTimesAndOldDatesWithoutWrapping) {
    QsoDate d1900{1, 1, 1900};
    QsoDate d2026{11, 12, 2026};
    EXPECT_EQ(WorkedTimeKey(d1900, {0, 0}), 0u);  // "hour - 1" would wrap below zero here
    EXPECT_LT(WorkedTimeKey(d2026, {59, 23}), WorkedTimeKey({12, 12, 2026}, {0, 0}));
    // The null time stays within its day.
    EXPECT_EQ(WorkedTimeKey(d2026, {255, 255}), WorkedTimeKey(d2026, {59, 23}));
    EXPECT_LT(WorkedTimeKey(d2026, {0, 0}), WorkedTimeKey({1, 1, 3000}, {255, 255}));
}

TEST_F(Worked, BaseCallDropsOnlyPortableSuffixes) {
    struct Case {
        const char* call;
        const char* base;
    } cases[] = {{"DL1ABC/P", "DL1ABC"},   {"DL1ABC/MM", "DL1ABC"},   {"DL1ABC/QRP", "DL1ABC"},
                 {"DL1ABC/LGT", "DL1ABC"}, {"DL1ABC/5", "DL1ABC"},    {"F/DL1ABC", "F/DL1ABC"},
                 {"DL1ABC/EA8", "DL1ABC/EA8"}, {"DL1ABC/QR", "DL1ABC/QR"}, {"DL1ABC", "DL1ABC"},
                 {"/P", "/P"}};
    for (const Case& c : cases) EXPECT_EQ(BaseCall(c.call), c.base) << c.call;
}

TEST_F(Worked, LookupsExactAndWithVariants) {
    int n = 0;
    for (const char* call : {"DL1ABC", "DL1ABC/P", "DL1ABC/EA8", "DL1ABC/MM", "DL1ABC/F", "F/DL1ABC", "DL1ABCD",
                             "DL1ABC/QRP", "DL1AB/P"})
        index.AddWorked(Qso(call), 1, n++);

    struct Case {
        const char* call;
        bool variants;
        std::vector<std::string> found;
    } cases[] = {
        {"DL1ABC", false, {"DL1ABC"}},
        {"DL1ABC", true, {"DL1ABC", "DL1ABC/F", "DL1ABC/MM", "DL1ABC/P", "DL1ABC/QRP"}},  // /EA8 between them skipped
        {"DL1ABC/P", true, {"DL1ABC", "DL1ABC/F", "DL1ABC/MM", "DL1ABC/P", "DL1ABC/QRP"}},
        {"DL1ABC/P", false, {"DL1ABC/P"}},
        {"F/DL1ABC", true, {"F/DL1ABC"}},  // a country prefix is no variant
        {"DL1AB", true, {"DL1AB/P"}},
        {"DL1ABC/EA8", true, {"DL1ABC/EA8"}},
        {"AA0AA", true, {}},   // below everything
        {"ZZ9ZZ", true, {}},   // above everything
        {"DL1ABCE", true, {}}, // between
    };
    for (const Case& c : cases) EXPECT_EQ(Found(index, c.call, c.variants), c.found) << c.call << " " << c.variants;

    WorkedCursor cursor;
    EXPECT_FALSE(index.FindWorked("DL1ABCE", true, cursor));
    EXPECT_EQ(cursor.nearest, "F/DL1ABC");  // the next call in key order
    EXPECT_FALSE(index.FindWorked("ZZ9ZZ", false, cursor));
    EXPECT_EQ(cursor.nearest, "F/DL1ABC");  // the last one
}

TEST_F(Worked, EmptyIndexAnswersNothing) {
    WorkedCursor cursor;
    EXPECT_FALSE(index.FindWorked("DL1ABC", true, cursor));
    EXPECT_EQ(cursor.nearest, "");
    EXPECT_FALSE(index.RemoveWorked("DL1ABC", 1, 0));
    EXPECT_FALSE(index.RepointWorked("DL1ABC", 1, 0, 1));
    EXPECT_TRUE(Order(index).empty());
}

TEST_F(Worked, LongCallsShareTheirKeyAndCutVariantsAreMarked) {
    index.AddWorked(Qso("VK2ABCDEFGHXY"), 1, 0);  // 13 characters
    index.AddWorked(Qso("VK2ABCDEFGHZZ"), 1, 1);  // same first 11
    index.AddWorked(Qso("DL1ABCDE/QRP"), 1, 2);   // key "DL1ABCDE/QR": the suffix is cut
    EXPECT_EQ(index.CollectWorked("VK2ABCDEFGHXY", false).size(), 2u);
    WorkedCursor cursor;
    ASSERT_TRUE(index.FindWorked("DL1ABCDE", true, cursor));
    EXPECT_TRUE(cursor.keyCut);  // the record must tell
    EXPECT_EQ(cursor.entry.recordIndex, 2);
}

TEST_F(Worked, RemoveFreesASlotTheNextAddReuses) {
    for (int i = 0; i < 5; ++i) index.AddWorked(Qso("DL" + std::to_string(i) + "AA"), 1, i);
    EXPECT_FALSE(index.RemoveWorked("DL2AA", 1, 3));  // wrong record index
    EXPECT_TRUE(index.RemoveWorked("DL2AA", 1, 2));
    EXPECT_EQ(index.count(), 4u);
    index.AddWorked(Qso("DL9AA"), 2, 0);
    EXPECT_EQ(index.slotsUsed(), 5u);
    std::vector<std::pair<std::string, int>> expected = {{"DL0AA", 0}, {"DL1AA", 1}, {"DL3AA", 3}, {"DL4AA", 4}, {"DL9AA", 0}};
    EXPECT_EQ(Order(index), expected);
}

TEST_F(Worked, RepointSingleAndWholeFileInOneStep) {
    index.AddWorked(Qso("K1AA", 1), 3, 0);
    index.AddWorked(Qso("K1AA", 2), 3, 1);
    index.AddWorked(Qso("K1AA", 3), 4, 0);  // another file keeps its indexes
    index.AddWorked(Qso("W1XX", 4), 3, 2);
    EXPECT_TRUE(index.RepointWorked("K1AA", 4, 0, 7));
    // A sort that swaps two QSOs of one call and drops a double: followed in one step, so the
    // first move does not catch the second.
    index.RepointFile(3, {{0, 1}, {1, 0}}, {2});
    std::vector<std::pair<std::string, int>> expected = {{"K1AA", 1}, {"K1AA", 0}, {"K1AA", 7}};
    EXPECT_EQ(Order(index), expected);
}

TEST_F(Worked, FindNextFollowsChangesBetweenCalls) {
    for (int d = 1; d <= 4; ++d) index.AddWorked(Qso("G4ABC", d), 1, d);
    WorkedCursor c;
    ASSERT_TRUE(index.FindWorked("G4ABC", false, c));
    EXPECT_EQ(c.entry.recordIndex, 1);
    index.AddWorked(Qso("A4ABC"), 2, 0);  // shifts every position
    index.RemoveWorked("G4ABC", 1, 2);
    ASSERT_TRUE(index.FindNextWorked(c));
    EXPECT_EQ(c.entry.recordIndex, 3);
    ASSERT_TRUE(index.FindNextWorked(c));
    EXPECT_EQ(c.entry.recordIndex, 4);
    EXPECT_FALSE(index.FindNextWorked(c));
}

TEST_F(Worked, GrowthStepsAndTheMemoryMessages) {
    std::uint64_t kb = 0;
    ASSERT_TRUE(index.AllocWorked(10, false, kb));
    EXPECT_EQ(index.capacity(), 10u);
    for (int i = 0; i < 11; ++i) index.AddWorked(Qso("DL1ABC", 11, 0, i), 1, i);
    EXPECT_EQ(index.capacity(), 20010u);
    EXPECT_TRUE(messages.asked.empty());

    index.setCapacityLimit(20010);
    for (int i = 11; i < 20010; ++i) index.AddWorked(Qso("DL1ABC", 11, 0, 0), 1, i);
    EXPECT_FALSE(index.AddWorked(Qso("DL1ABC"), 1, 99999));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.asked[0].buttons, Buttons::AbortOnly);
    EXPECT_EQ(messages.asked[0].text, "Memory allocation (1920 kB) failed.\r\n!!!! Finish Orvane !!!!");
    EXPECT_EQ(index.count(), 20010u);  // the QSO is not indexed

    WorkedIndex other(messages);
    other.setCapacityLimit(1000);
    EXPECT_FALSE(other.AllocWorked(250000, true, kb));
    EXPECT_EQ(workedmsg::AllocFailed(kb), "Memory allocation (11000 kB) failed.\r\nProgram start aborted.");
    EXPECT_TRUE(other.AllocWorked(1000, false, kb));
    EXPECT_EQ(kb, 36u);
}

// Random adds (single and batched), removals and re-points against a multimap, which keeps
// equal keys in insertion order exactly as the index must.
TEST_F(Worked, MatchesAReferenceModel) {
    using Key = std::pair<std::string, std::uint32_t>;
    std::multimap<Key, std::pair<int, int>> model;  // -> (file, record)
    std::mt19937 rng(6);
    // Ordinary calls, and bytes a damaged or foreign file may hold: the batch load sorts by
    // character classes, and its order must still be the byte order of the single adds.
    const char* calls[] = {"DL1ABC",   "DL1ABC/P", "K1AA",  "K1AAA", "F/DL1ABC", "VK2ABCDEFGHXY", "VK2ABCDEFGHZZ",
                           "G0X",      "dl1abc",   "OE\xC4" "X", "DL\x7F" "1", "3D2/C",   "#1A",          "K\x01Z"};
    int next = 0;
    auto makeQso = [&] {
        return Qso(calls[rng() % std::size(calls)], 1 + static_cast<int>(rng() % 3), static_cast<int>(rng() % 2), static_cast<int>(rng() % 2));
    };
    for (int round = 0; round < 3000; ++round) {
        int op = static_cast<int>(rng() % 10);
        if (op < 5) {
            QsoRecord q = makeQso();
            int rec = next++;
            index.AddWorked(q, 1 + rec % 3, rec);
            model.insert({{std::string(MakeCallKey(q.callSign.view()).data(), 11), WorkedTimeKey(q.date, q.utc1)},
                          {1 + rec % 3, rec}});
        } else if (op < 7) {
            std::vector<WorkedEntry> batch;
            for (int i = 0; i < 40; ++i) {
                QsoRecord q = makeQso();
                int rec = next++;
                batch.push_back(WorkedIndex::MakeEntry(q, 1 + rec % 3, rec, 0));
                model.insert({{std::string(batch.back().callKey.data(), 11), batch.back().timeKey}, {1 + rec % 3, rec}});
            }
            std::uint64_t kb = 0;
            ASSERT_TRUE(index.AddWorkedBatch(batch, kb));
        } else if (!model.empty()) {
            auto it = std::next(model.begin(), static_cast<long>(rng() % model.size()));
            std::string call = it->first.first;
            if (op < 9) {
                ASSERT_TRUE(index.RemoveWorked(call, it->second.first, it->second.second));
                model.erase(it);
            } else {
                int newIndex = next++;
                ASSERT_TRUE(index.RepointWorked(call, it->second.first, it->second.second, newIndex));
                it->second.second = newIndex;
            }
        }
    }
    std::vector<std::tuple<std::string, std::uint32_t, int, int>> want, got;
    for (auto& [k, v] : model) want.emplace_back(k.first, k.second, v.first, v.second);
    index.ForEachWorked([&](const WorkedEntry& e) {
        got.emplace_back(std::string(e.callKey.data(), 11), e.timeKey, e.fileIndex, e.recordIndex);
        return true;
    });
    EXPECT_EQ(got, want);
    EXPECT_LE(index.slotsUsed(), static_cast<std::size_t>(next));
}

// Lookups on this thread while another fills the index in batches (run under
// ThreadSanitizer once): every answer is whole, and the end state holds every QSO.
TEST_F(Worked, LookupsWhileAnotherThreadFillsTheIndex) {
    std::thread loader([&] {
        for (int b = 0; b < 50; ++b) {
            std::vector<WorkedEntry> batch;
            for (int i = 0; i < 200; ++i)
                batch.push_back(WorkedIndex::MakeEntry(Qso(i % 2 ? "DL1ABC" : "K1AA", 1 + b % 28), 1, b * 200 + i, 0));
            std::uint64_t kb = 0;
            EXPECT_TRUE(index.AddWorkedBatch(std::move(batch), kb));
        }
    });
    std::size_t last = 0;
    for (int i = 0; i < 200; ++i) {
        std::size_t n = index.CollectWorked("DL1ABC/P", true).size();
        EXPECT_GE(n, last);
        last = n;
        index.AddWorked(Qso("W1MAIN"), 2, i);
    }
    loader.join();
    EXPECT_EQ(index.CollectWorked("DL1ABC", false).size(), 5000u);
    EXPECT_EQ(index.count(), 10200u);
}

}  // namespace
}  // namespace orvane
