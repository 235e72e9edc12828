// The text exports of the worked countries: blocks per class with the 18 band columns, the
// confirmed numbers by the rule, the unconfirmed and missing lists, and the summary.
#include <gtest/gtest.h>

#include <map>

#include "qsl/CountryExport.h"

namespace orvane {
namespace {

EntityStanding Entity(const char* prefix) {
    EntityStanding e;
    e.prefix = prefix;
    return e;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

class CountryExport : public ::testing::Test {
protected:
    void SetUp() override {
        EntityStanding dl = Entity("DL"), f = Entity("F"), k = Entity("K"), ja = Entity("JA");
        dl.cells[4][0] = {3, 1, 2};  // 20 m CW: card and LoTW
        dl.cells[2][1] = {1, 0, 0};  // 40 m FONE: worked only
        f.cells[4][0] = {1, 0, 1};   // LoTW only
        k.cells[10][2] = {2, 2, 0};  // 2 m REST: card only
        rows = {dl, f, k, ja};
    }
    std::vector<EntityStanding> rows;
};

TEST_F(CountryExport, WorkedAndConfirmedBlocks) {
    const std::vector<std::string> worked =
        Lines(CountryExportText(CountryExportKind::Worked, rows, false, AwardRange::Hf, ConfirmRule::CardsOrLotw));
    EXPECT_EQ(worked[0], "CW       1.8   3.5     7    10    14    18    21    24    28    50   144   432  1240  2300  3400  5600   10G   ??? ");
    EXPECT_EQ(worked[1], "");
    EXPECT_EQ(worked[2], "DL         0     0     0     0     3     0     0     0     0     0     0     0     0     0     0     0     0     0 ");
    EXPECT_EQ(worked[3], "F          0     0     0     0     1     0     0     0     0     0     0     0     0     0     0     0     0     0 ");
    EXPECT_EQ(worked[4], "");
    EXPECT_EQ(worked[5], "");
    EXPECT_EQ(worked[6].substr(0, 7), "FONE   ");
    EXPECT_EQ(worked[8].substr(0, 7), "DL     ");  // only DL has FONE
    EXPECT_EQ(worked[9], "");

    struct Case {
        ConfirmRule rule;
        int dl, f;  // the 20 m CW numbers; -1: not listed
    };
    for (Case c : {Case{ConfirmRule::CardsOrLotw, 2, 1}, Case{ConfirmRule::Cards, 1, -1}, Case{ConfirmRule::Lotw, 2, 1},
                   Case{ConfirmRule::OnlyCards, -1, -1}, Case{ConfirmRule::OnlyLotw, -1, 1}}) {
        SCOPED_TRACE(kConfirmRuleNames[static_cast<std::size_t>(c.rule)]);
        const std::vector<std::string> lines =
            Lines(CountryExportText(CountryExportKind::Confirmed, rows, false, AwardRange::Hf, c.rule));
        std::map<std::string, int> cw;
        for (std::size_t i = 2; i < lines.size() && !lines[i].empty(); ++i)
            cw[lines[i].substr(0, 2)] = std::stoi(lines[i].substr(7 + 4 * 6, 5));
        EXPECT_EQ(cw.count("DL") ? cw["DL"] : -1, c.dl);
        EXPECT_EQ(cw.count("F ") ? cw["F "] : -1, c.f);
    }
}

TEST_F(CountryExport, UnconfirmedMissingAndSummary) {
    const std::vector<std::string> missing =
        Lines(CountryExportText(CountryExportKind::Missing, rows, true, AwardRange::Hf, ConfirmRule::CardsOrLotw));
    // MIXED: JA only; CW: K and JA; FONE: F, K, JA; REST: DL, F, JA.
    const std::vector<std::string> expected{"MIXED", "--------", "JA     ", "", "",
                                            "CW     ", "--------", "K      ", "JA     ", "", "",
                                            "FONE   ", "--------", "F      ", "K      ", "JA     ", "", "",
                                            "REST   ", "--------", "DL     ", "F      ", "JA     ", "", ""};
    EXPECT_EQ(missing, expected);
    const std::vector<std::string> uncfmd =
        Lines(CountryExportText(CountryExportKind::Unconfirmed, rows, true, AwardRange::Hf, ConfirmRule::OnlyCards));
    // With "Only QSL Cards" a cell with a LoTW confirmation too does not count: DL and F are
    // unconfirmed, K (card only) is not.
    EXPECT_EQ(std::vector<std::string>(uncfmd.begin() + 2, uncfmd.begin() + 5),
              (std::vector<std::string>{"DL     ", "F      ", "JA     "}));

    const std::vector<std::string> sum =
        Lines(CountryExportText(CountryExportKind::Summary, rows, false, AwardRange::Hf, ConfirmRule::CardsOrLotw));
    EXPECT_EQ(sum[0], "                Worked                     QSL");
    EXPECT_EQ(sum[2], std::string(57, '-'));
    EXPECT_EQ(sum[3 + 4], "    14     2     0     0     2      2     0     0     2");  // 20 m
    EXPECT_EQ(sum[3 + 9], "   Sum     2     1     0     3      2     0     0     2");
    EXPECT_EQ(sum[3 + 10], " Total     2     1     0     2      2     0     0     2");
    EXPECT_EQ(CountryExportFileName(CountryExportKind::Summary), "CntSum.TXT");
}

}  // namespace
}  // namespace orvane
