// "Round members" without its window: lines and slots through mirror, add, step, choose and
// drop, the limit of 49 lines, and the line texts.
#include "qso/RoundModel.h"

#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"

namespace orvane {
namespace {

QsoRecord Entry(const std::string& call, const std::string& name = "", const std::string& qth = "") {
    QsoRecord r = QsoRecordBuilder().call(call);
    if (call.empty()) r.callSign.length = 0;
    r.name.assign(name);
    r.qth.assign(qth);
    return r;
}

TEST(RoundModel, LineTextsHaveFixedColumnsAndNoTrailingBlanks) {
    EXPECT_EQ(RoundLineText(Entry("DL1ABC", "HANS", "BERLIN")), "DL1ABC          HANS         BERLIN");
    EXPECT_EQ(RoundLineText(Entry("DL1ABC")), "DL1ABC");
    EXPECT_EQ(RoundLineText(Entry("", "HANS")), std::string(16, ' ') + "HANS");
    EXPECT_EQ(RoundLineText(Entry("")), "");
    EXPECT_EQ(RoundFullMessage(), "Max. round size (49)= reached.");
}

// A QSO window's entry beside the round, as the QSO window drives it.
struct Window {
    RoundModel round;
    QsoRecord entry = Entry("");
    void type(const std::string& call, const std::string& name = "") {
        entry = Entry(call, name);
        round.MirrorEntry(entry);
    }
    bool add() {
        if (entry.callSign.length == 0 || round.full()) return false;
        entry = Entry("");  // started afresh
        const bool added = round.AddRoundMember(entry);
        round.MirrorEntry(entry);
        return added;
    }
    void take(const std::optional<RoundModel::Choice>& c) {
        if (!c) return;
        entry = c->startAfresh ? Entry("") : c->entry;
        round.MirrorEntry(entry);
    }
    void step(int direction) { take(round.Step(direction, entry)); }
    bool logged() {
        entry = Entry("");
        round.MirrorEntry(entry);
        std::optional<RoundModel::Choice> c;
        const bool left = round.DropRoundMember(entry, c);
        take(c);
        return left;
    }
};

TEST(RoundModel, AddStepLogAndTheLastMemberHidesTheRound) {
    Window w;
    w.type("DL1ABC", "HANS");
    EXPECT_EQ(w.round.lines(), (std::vector<std::string>{"DL1ABC          HANS", ""}));
    EXPECT_FALSE(w.round.visible());
    ASSERT_TRUE(w.add());
    EXPECT_TRUE(w.round.visible());
    EXPECT_EQ(w.round.selected(), 1);
    EXPECT_EQ(w.entry.callSign.length, 0);
    w.type("F5XYZ");
    ASSERT_TRUE(w.add());
    w.type("G3AAA");
    ASSERT_TRUE(w.add());
    EXPECT_EQ(w.round.lines(), (std::vector<std::string>{"DL1ABC          HANS", "F5XYZ", "G3AAA", ""}));

    // Right from the free line goes round to the first member; Left from there to the free line.
    w.step(+1);
    EXPECT_EQ(w.entry.callSign.view(), "DL1ABC");
    EXPECT_EQ(w.entry.name.view(), "HANS");
    w.step(-1);
    EXPECT_EQ(w.entry.callSign.length, 0);
    EXPECT_EQ(w.round.selected(), 3);
    w.step(-1);
    EXPECT_EQ(w.entry.callSign.view(), "G3AAA");
    w.step(-1);
    EXPECT_EQ(w.entry.callSign.view(), "F5XYZ");
    w.entry.name.assign("PIERRE");  // edited in the window, it stays with the station
    w.round.MirrorEntry(w.entry);
    // Choosing the current line again changes nothing.
    EXPECT_FALSE(w.round.ChooseRoundMember(1, w.entry));

    // F5XYZ is logged: the lines below move up and the first member comes in.
    EXPECT_TRUE(w.logged());
    EXPECT_EQ(w.round.lines(), (std::vector<std::string>{"DL1ABC          HANS", "G3AAA", ""}));
    EXPECT_EQ(w.entry.callSign.view(), "DL1ABC");
    EXPECT_TRUE(w.logged());
    EXPECT_EQ(w.entry.callSign.view(), "G3AAA");
    EXPECT_FALSE(w.logged());
    EXPECT_FALSE(w.round.visible());
    EXPECT_EQ(w.round.lines(), std::vector<std::string>{""});
}

TEST(RoundModel, AFullRoundRefusesTheNextStationAndKeepsEveryMember) {
    Window w;
    for (int i = 0; i < 47; ++i) {
        w.type("K" + std::to_string(i));
        ASSERT_TRUE(w.add()) << i;
    }
    w.type("W1AW");
    EXPECT_EQ(w.round.lines().size(), 49u);
    EXPECT_FALSE(w.add());
    // The typed station stays in the window and on its line: typing on would otherwise
    // overwrite it with the next call.
    EXPECT_EQ(w.entry.callSign.view(), "W1AW");
    EXPECT_EQ(w.round.lines()[47], "W1AW");
    for (int i = 0; i < 47; ++i) EXPECT_EQ(w.round.slot(i).callSign.view(), "K" + std::to_string(i));
}

}  // namespace
}  // namespace orvane
