// "&Collect": the period and file choice, the QSL choice, the marks that keep a call or a QSO
// off the list, and contest QSOs by their own date.
#include <gtest/gtest.h>

#include "QslFixture.h"
#include "base/DateTime.h"
#include "qsl/PrintCollect.h"

namespace orvane {
namespace {

std::vector<std::string> Calls(const PrintList& list) {
    std::vector<std::string> out;
    for (const PrintEntry& e : list.entries()) out.push_back(e.call + "@" + std::to_string(e.recordNumber));
    return out;
}

TEST(PrintCollect, ChoicesMarksAndBlockedCalls) {
    QslLog t;
    auto q = [](const char* call, int day, int band, int mode, std::uint8_t flags) {
        QsoRecord r = QsoRecordBuilder().call(call).date(2026, 5, day).band(band).mode(mode);
        r.qslFlags = flags;
        return r;
    };
    t.log(q("DL1AA", 1, 4, 0, 0));              // 0: new
    t.log(q("DL1AA", 2, 4, 0, qsl::kSent));     // 1: a card sent on 20 m CW
    t.log(q("DL1AA", 3, 4, 0, 0));              // 2: 20 m CW again
    t.log(q("DL1AA", 4, 2, 0, 0));              // 3: 40 m CW
    t.log(q("DL2BB", 5, 4, 0, 1));              // 4: marked "P"
    t.log(q("DL3CC", 6, 4, 0, 0));              // 5: its call has an "N" below
    t.log(q("DL3CC", 1, 4, 1, 3));              // 6: "N"
    t.log(q("DL4DD", 7, 4, 0, 2));              // 7: "n": never this QSO
    t.log(q("DL5EE", 30, 4, 0, 0));             // 8: after the period
    t.logs().ScanLogFiles();
    PrintList list;
    CollectSelection sel;
    sel.begin = EncodeDate(2026, 5, 1);
    sel.end = EncodeDate(2026, 5, 29) + 0.75;
    struct Case {
        CollectChoice choice;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {CollectChoice::NotSent, {"DL1AA@0", "DL1AA@2", "DL1AA@3", "DL2BB@4"}},
        {CollectChoice::NotSentForBandOrMode, {"DL1AA@3", "DL2BB@4"}},
        {CollectChoice::MarkedPrint, {"DL2BB@4"}},
        {CollectChoice::All, {"DL1AA@0", "DL1AA@1", "DL1AA@2", "DL1AA@3", "DL2BB@4"}},
    };
    for (const Case& c : cases) {
        sel.choice = c.choice;
        CollectResult r = CollectPrintList(t.logs(), t.files, t.world.worked(), sel, list);
        EXPECT_EQ(Calls(list), c.calls) << static_cast<int>(c.choice);
        EXPECT_EQ(r.collected, static_cast<long>(c.calls.size()));
        EXPECT_EQ(r.message, "");
    }
    sel.normal = false;
    sel.contest = true;
    EXPECT_EQ(CollectPrintList(t.logs(), t.files, t.world.worked(), sel, list).collected, 0);
}

}  // namespace
}  // namespace orvane
