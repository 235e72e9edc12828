// Additional data from a list into the logged QSOs of each call: the mask, the questions with
// their answers, exact calls only, award titles, and the lines taken out as they are handled.
#include "exchange/AddDataImport.h"

#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

struct Fixture {
    Fixture() {
        std::vector<QsoRecord> recs;
        int minute = 0;
        for (const char* call : {"XX0XXX", "XX0XXX/P", "K1ABC", "DL1ABC", "DL2ABC", "XX0XXX"}) {
            QsoRecord r = QsoRecordBuilder().call(call).date(2026, 1, 5).time(10, minute++);
            if (std::string_view(call) == "K1ABC") r.manager = "W1XX";
            if (std::string_view(call) == "DL1ABC") r.award1 = "WAB";
            recs.push_back(r);
        }
        int table = 0;
        EXPECT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", recs, table));
        t.logs().ScanLogFiles();
        t.messages.clear();
    }
    AddDataResult run(std::vector<std::string>& lines, const AddDataOptions& o) {
        return ImportAddData({t.logs(), t.files, t.messages, t.world.worked(), {}}, lines, o);
    }
    std::vector<QsoRecord> logged() {
        std::vector<QsoRecord> out;
        std::string error;
        t.logs().ForEachQso(-1, t.dir / "LOG_2026.ORV", error, [&](const QsoRecord& r, int, int) { out.push_back(r); }, false);
        return out;
    }
    TestQso t;
};

// The data begins in column 15, behind the mask's blank.
TEST(AddDataImport, TheMaskTakesCallAndData) {
    EXPECT_EQ(AddDataOfLine("xx0xxx        xx9yy", kDefaultAddDataMask, 8), (std::pair<std::string, std::string>{"XX0XXX", "XX9YY"}));
    // The remarks take as much as the mask gives, up to their 39 characters.
    EXPECT_EQ(AddDataOfLine("K1ABC  A LONG REMARK TEXT", "CCCCCC XXXXXXXXXXXXXXXXXXXXXXXXX", 39).second, "A LONG REMARK TEXT");
}

TEST(AddDataImport, ManagersWrittenAfterTheQuestionAndOnlyForTheExactCall) {
    Fixture f;
    std::vector<std::string> lines{"xx0xxx        xx9yy", "k1abc         k1mgr", "ab            short call"};
    f.t.messages.answers = {Answer::Yes, Answer::No};
    AddDataResult r = f.run(lines, {});
    EXPECT_EQ(r.changed, 2);  // both QSOs of XX0XXX, one question for the line
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(f.t.messages.asked.size(), 2u);
    EXPECT_EQ(f.t.messages.asked[0].text, "XX0XXX: Write new data \"XX9YY\" ?");
    EXPECT_EQ(f.t.messages.asked[0].buttons, Buttons::YesNoAbortYesToAll);
    EXPECT_EQ(f.t.messages.asked[1].text, "K1ABC:\r\nNew data: K1MGR\r\nOld data: W1XX\r\nOverwrite ?");
    const auto log = f.logged();
    EXPECT_EQ(log[0].manager.str(), "XX9YY");
    EXPECT_EQ(log[1].manager.str(), "");      // XX0XXX/P is another call
    EXPECT_EQ(log[2].manager.str(), "W1XX");  // answered No
    EXPECT_EQ(log[5].manager.str(), "XX9YY");
    // The same list again: nothing differs, nothing is asked or written.
    f.t.messages.clear();
    std::vector<std::string> again{"xx0xxx        xx9yy"};
    EXPECT_EQ(f.run(again, {}).changed, 0);
    EXPECT_TRUE(f.t.messages.asked.empty());
}

TEST(AddDataImport, AwardsNeedTheirTitleAndKeepAnotherAward) {
    Fixture f;
    std::vector<std::string> lines{"dl1abc        b01", "dl2abc        c02"};
    AddDataOptions o;
    o.field = AddDataField::Award1Count;
    EXPECT_TRUE(f.run(lines, o).refused);
    EXPECT_EQ(f.t.messages.texts(), std::vector<std::string>{"Award title required."});
    EXPECT_EQ(lines.size(), 2u);
    f.t.messages.clear();
    o.awardTitle = "dok";
    f.t.messages.answers = {Answer::Ok, Answer::YesToAll};
    EXPECT_EQ(f.run(lines, o).changed, 1);
    EXPECT_EQ(f.t.messages.asked[0].text, "Award title already different set.\r\nInput skipped.");
    const auto log = f.logged();
    EXPECT_EQ(log[3].award1.str(), "WAB");
    EXPECT_EQ(log[3].count1.str(), "");
    EXPECT_EQ(log[4].award1.str(), "DOK");
    EXPECT_EQ(log[4].count1.str(), "C02");
}

TEST(AddDataImport, AbortLeavesTheLinesNotYetHandled) {
    Fixture f;
    std::vector<std::string> lines{"k1abc         k1mgr", "xx0xxx        xx9yy"};
    f.t.messages.answers = {Answer::Abort};
    EXPECT_TRUE(f.run(lines, {}).aborted);
    EXPECT_EQ(lines, std::vector<std::string>{"xx0xxx        xx9yy"});
    EXPECT_EQ(f.logged()[2].manager.str(), "W1XX");
}

}  // namespace
}  // namespace orvane
