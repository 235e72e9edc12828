// The calls of the log that begin with the typed text, with their marks, limits and the
// entries of the reference lists.
#include <gtest/gtest.h>

#include "FakeMessages.h"
#include "QsoRecordBuilder.h"
#include "country/ReferenceLists.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedList.h"

namespace orvane {
namespace {

TEST(SimilarCalls, EachCallOnceInKeyOrderWithItsMarkAndTheListsWithinTheLimit) {
    FakeMessages messages;
    WorkedIndex index(messages);
    int n = 0;
    for (const char* call : {"DL1AB", "DL1ABC", "DL1ABC", "DL1ABD", "DL1AZ", "DL2AA", "DK1ABC"})
        index.AddWorked(QsoRecordBuilder().call(call).band(std::string(call) == "DL1ABD" ? 4 : 5).mode(0), 1, n++);
    ReferenceLists lists(messages);
    lists.publishMasters(BuildMasterList({"DL1ABX", "DL1ABC", "DL3ZZ"}));
    lists.publishLocators(BuildList({{"DL1ABE", "JO62QM"}}));
    lists.publishManagers(BuildList({{"DL1ABF", "DL9XX"}}));

    SimilarCallsQuery q;
    q.typed = "DL1AB";
    q.band = 4;
    q.rstClass = 0;
    std::vector<SimilarCall> expected = {{"DL1AB", false}, {"DL1ABC", false}, {"DL1ABD", true}};
    EXPECT_EQ(SimilarCalls(index, &lists, q), expected);

    q.master = q.locator = q.manager = true;
    expected.push_back({"DL1ABX", false});  // DL1ABC of the master list is listed already
    expected.push_back({"DL1ABE JO62QM", false});
    expected.push_back({"DL1ABF via DL9XX", false});
    EXPECT_EQ(SimilarCalls(index, &lists, q), expected);

    q.callWorked = true;  // the typed call itself was worked: five at most
    EXPECT_EQ(SimilarCalls(index, &lists, q).size(), 5u);
    q.typed = "";
    EXPECT_TRUE(SimilarCalls(index, &lists, q).empty());
    q.typed = "ZZ";
    EXPECT_TRUE(SimilarCalls(index, nullptr, q).empty());
}

TEST(SimilarCalls, StopsAt600Calls) {
    FakeMessages messages;
    WorkedIndex index(messages);
    std::vector<WorkedEntry> batch;
    for (int i = 0; i < 700; ++i)
        batch.push_back(WorkedIndex::MakeEntry(QsoRecordBuilder().call("K" + std::to_string(1000 + i)), 1, i, 0));
    std::uint64_t kb = 0;
    ASSERT_TRUE(index.AddWorkedBatch(batch, kb));
    SimilarCallsQuery q;
    q.typed = "K1";
    auto calls = SimilarCalls(index, nullptr, q);
    ASSERT_EQ(calls.size(), 600u);
    EXPECT_EQ(calls.front().text, "K1000");
    EXPECT_EQ(calls.back().text, "K1599");
}

}  // namespace
}  // namespace orvane
