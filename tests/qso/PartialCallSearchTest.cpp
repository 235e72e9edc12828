// The partial call search: calls holding the typed characters inside, with locator parts, the
// reference lists, a brute-force comparison over a generated index, and the worker never
// delivering an older request's result after a newer one.
#include "qso/PartialCallSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>

#include "FakeMessages.h"
#include "QsoRecordBuilder.h"
#include "base/Modes.h"
#include "country/ReferenceLists.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

// Builds a worked QSO; band 4 and mode 0 are the band and class the searches below treat as the
// current ones.
QsoRecord Qso(const std::string& call, const char* locator, int band = 4, int mode = 0) {
    QsoRecord r = QsoRecordBuilder().call(call).band(band).mode(mode);
    r.locator.assign(locator);
    return r;
}

// Seven worked QSOs numbered in order, with DB1ABC on two bands, plus one list each of master
// calls, locators and managers.
struct Log {
    Log() {
        int n = 0;
        for (const QsoRecord& r : {Qso("DB1ABC", "JO62QM"), Qso("DB1ABC", "JO62QM", 5), Qso("OB1AXY", "JO65AB", 4, 1),
                                   Qso("B1AZZ", "JN58TD"), Qso("K1ABC", "FN42"), Qso("DL1XYZ", "JO62"),
                                   Qso("VP2E/B1AB", "")})
            index.AddWorked(r, 1, n++);
        lists.publishMasters(BuildMasterList({"AB1AQ", "B1AAA", "DB1ABC", "ZB1AM"}));
        lists.publishLocators(BuildList({{"SB1AB", "KP03"}, {"DL5AA", "JO62XX"}}));
        lists.publishManagers(BuildList({{"XB1AZ", "W1XX"}}));
    }
    FakeMessages messages;
    WorkedIndex index{messages};
    ReferenceLists lists{messages};
};

// A trailing "*" marks a call worked on the request's band and class.
std::vector<std::string> Texts(const std::vector<SimilarCall>& calls) {
    std::vector<std::string> t;
    for (const SimilarCall& c : calls) t.push_back(c.text + (c.sameBandClass ? "*" : ""));
    return t;
}

TEST(PartialCallSearch, CallsHoldingThePatternInsideButNotAtTheStart) {
    Log log;
    PartialSearchRequest r{"B1A", "", 4, RstClass(0), 0};
    // B1AZZ begins with the pattern: the worked list shows it already. DB1ABC was worked on 14 MHz CW.
    EXPECT_EQ(Texts(PartialSearch(log.index, &log.lists, r, 600)),
              (std::vector<std::string>{"DB1ABC*", "OB1AXY", "VP2E/B1AB*"}));
    // The lists add only calls with the pattern inside: B1AAA starts with it and DB1ABC is already
    // listed from the log; locator entries show the call and its locator, manager entries the call
    // and "via" its manager, after the worked calls.
    r.searchBits = worksearch::kMaster | worksearch::kLocator | worksearch::kManager;
    EXPECT_EQ(Texts(PartialSearch(log.index, &log.lists, r, 600)),
              (std::vector<std::string>{"DB1ABC*", "OB1AXY", "VP2E/B1AB*", "AB1AQ", "ZB1AM", "SB1AB KP03",
                                        "XB1AZ via W1XX"}));
    // The last argument caps the number of results.
    EXPECT_EQ(PartialSearch(log.index, &log.lists, r, 2).size(), 2u);
    r.call = "b-1";  // only "/", digits and capitals count: one character is too few
    EXPECT_TRUE(PartialSearch(log.index, &log.lists, r, 600).empty());
}

// The locator part matches regardless of case: JO62 and JO65 pass, FN42 and KP03 do not, and the
// locator list adds DL5AA.
TEST(PartialCallSearch, ALocatorPartAloneListsTheCallsWorkedThere) {
    Log log;
    PartialSearchRequest r{"", "jo6", 4, RstClass(0), worksearch::kLocator};
    EXPECT_EQ(Texts(PartialSearch(log.index, &log.lists, r, 600)),
              (std::vector<std::string>{"DB1ABC*", "DL1XYZ*", "OB1AXY", "DL5AA JO62XX"}));
    r.locator = "JO62QM";  // more than four characters: the index is not searched by it
    r.searchBits = 0;
    EXPECT_TRUE(PartialSearch(log.index, &log.lists, r, 600).empty());
}

// A fixed seed makes the 3000 random calls the same on every run; bands 3 to 5 and modes 0 and 1
// mix current and other band-class QSOs.
TEST(PartialCallSearch, EqualsABruteForceScanOfAGeneratedIndex) {
    FakeMessages messages;
    WorkedIndex index(messages);
    std::mt19937 rng(7);
    const std::string letters = "ABDFKLO";
    std::vector<QsoRecord> all;
    for (int i = 0; i < 3000; ++i) {
        std::string call;
        for (int k = 0; k < 2; ++k) call += letters[rng() % letters.size()];
        call += std::to_string(rng() % 10);
        for (int k = 0; k < 1 + static_cast<int>(rng() % 3); ++k) call += letters[rng() % letters.size()];
        if (rng() % 10 == 0) call += "/P";
        if (rng() % 20 == 0) call = "VP2E/" + call;  // keys longer than eight characters
        const char* squares[] = {"JO62", "JO65", "JN58", ""};
        all.push_back(Qso(call, squares[rng() % 4], static_cast<int>(rng() % 3) + 3, static_cast<int>(rng() % 2)));
    }
    std::vector<WorkedEntry> batch;
    for (std::size_t i = 0; i < all.size(); ++i) batch.push_back(WorkedIndex::MakeEntry(all[i], 1, static_cast<int>(i), 0));
    std::uint64_t kb = 0;
    ASSERT_TRUE(index.AddWorkedBatch(batch, kb));
    for (const char* pattern : {"1A", "K", "L5", "/P", "O", "P2E/"}) {
        for (const char* square : {"", "JO6", "JN"}) {
            SCOPED_TRACE(std::string(pattern) + " " + square);
            std::map<std::string, bool> expected;
            for (const QsoRecord& r : all) {
                // Only the first 11 characters of each call are compared.
                const std::string call(r.callSign.view().substr(0, 11));
                const std::string_view sq = r.locator.view();
                if (call.starts_with(pattern) || call.find(pattern) == std::string::npos) continue;
                if (!sq.starts_with(square)) continue;
                // A call is marked if any of its QSOs was on band 4 in mode 0's class.
                expected[call] = expected[call] || (r.band == 4 && RstClass(r.mode) == RstClass(0));
            }
            std::map<std::string, bool> found;
            // The limit of 100000 is above the record count, so no result is cut off.
            for (const ContainingCall& c : index.CallsContaining(pattern, square, 4, RstClass(0), 100000))
                EXPECT_TRUE(found.emplace(c.call, c.sameBandClass).second) << "twice: " << c.call;
            EXPECT_EQ(found, expected);
        }
    }
}

// Five requests follow each other at once, as while typing; each returns a generation number, and
// the test waits up to 10 seconds for the last one.
TEST(PartialSearchWorker, OnlyTheNewestRequestIsDelivered) {
    Log log;
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<std::uint64_t, std::vector<std::string>>> delivered;
    // The callback runs on the worker's thread, so every access to the delivered list goes under
    // the mutex.
    PartialSearchWorker worker(log.index, &log.lists, [&](std::uint64_t g, std::vector<SimilarCall> calls) {
        std::lock_guard lock(m);
        delivered.emplace_back(g, Texts(calls));
        cv.notify_all();
    });
    std::uint64_t last = 0;
    for (const char* typed : {"B", "B1", "B1A", "B1AX", "1AB"}) last = worker.request({typed, "", 4, RstClass(0), 0});
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !delivered.empty() && delivered.back().first == last; }));
    // Earlier requests may still be delivered, but only in increasing generation order.
    for (std::size_t i = 1; i < delivered.size(); ++i) EXPECT_LT(delivered[i - 1].first, delivered[i].first);
    // For "1AB": DB1ABC, K1ABC and VP2E/B1AB contain it after their first character, and all were
    // worked on 14 MHz CW.
    EXPECT_EQ(delivered.back().second, (std::vector<std::string>{"DB1ABC*", "K1ABC*", "VP2E/B1AB*"}));
}

}  // namespace
}  // namespace orvane
