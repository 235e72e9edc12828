// The next sent exchange of a contest (the free field's recognised serial, the highest serials
// by numbering kind) and the duplicate rule.
#include "contest/ContestSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QsoRecordBuilder.h"
#include "contest/ContestStem.h"

namespace orvane {
namespace {

QsoRecord Contest(const std::string& call, const std::string& sent, int band = 4, int mode = 0) {
    QsoRecord r = QsoRecordBuilder().call(call).band(band).mode(mode);
    r.ordinary = 0;
    r.sentNr.assign(sent);
    r.rcvdNr.assign("001");
    r.points = 1;
    return r;
}

// The sent exchanges logged one after the other, and what is proposed after each.
TEST(ContestSession, SerialRecognitionOfAFreeSentField) {
    struct Case {
        const char* contest;
        std::vector<std::string> sent;
        std::vector<std::string> proposed;
    } const cases[] = {
        {"CQ World Wide WPX", {"001", "002", "003"}, {"001", "003", "004"}},
        {"CQ World Wide WPX", {"001", "002", "009", "099", "999"}, {"001", "003", "010", "100", "1000"}},
        {"CQ World Wide DX", {"14 001", "14 002"}, {"14 001", "14 003"}},  // the serial behind the zone
        {"CQ World Wide WPX", {"1", "2", "9"}, {"1", "3", "10"}},
        {"SSA Monthly HF (SM)", {"01 JO65", "02 JO65", "09 JO65"}, {"01 JO65", "03 JO65", "10 JO65"}},
        {"CQ World Wide WPX", {"01", "02"}, {"01", "02"}},   // two digits only where the contest says so
        {"CQ World Wide WPX", {"001", "005", "006"}, {"001", "005", "006"}},  // not confirmed: off
        {"CQ World Wide DX", {"14", "14"}, {"14", "14"}},    // a constant exchange stays
        {"CQ World Wide WPX", {"5NN 001", "2"}, {"5NN 001", "2"}},  // a second one too short: off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.sent.back());
        ContestSession s(ContestByName(c.contest), {});
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            s.intake(Contest("K" + std::to_string(i) + "AB", c.sent[i]), static_cast<int>(i));
            EXPECT_EQ(s.proposedSent(3), c.proposed[i]) << "after " << c.sent[i];
        }
    }

    // Only the window's own transmitter counts.
    ContestSession two(ContestByName("CQ World Wide WPX"), {.txId = 1});
    QsoRecord other = Contest("K1AB", "001");
    two.intake(other, 0);  // transmitter 0
    QsoRecord mine = Contest("K2AB", "001");
    mine.txNr = 1;
    two.intake(mine, 1);
    mine.sentNr.assign("002");
    two.intake(mine, 2);
    EXPECT_EQ(two.proposedSent(3), "003");
}

TEST(ContestSession, HighestSerialsByNumberingKind) {
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    ContestSession perBand(wwdx, {.numbering = kNumberingPrivatePerBand});
    perBand.intake(Contest("K1AB", "005", 4), 0);  // 20 m: contest band 3
    perBand.intake(Contest("K2AB", "012", 2), 1);  // 40 m: contest band 2
    EXPECT_EQ(perBand.proposedSent(3), "006");
    EXPECT_EQ(perBand.proposedSent(2), "013");
    EXPECT_EQ(perBand.proposedSent(4), "001");

    ContestSession shared(wwdx, {.numbering = kNumberingShared});
    QsoRecord elsewhere = Contest("K3AB", "041", 6);
    elsewhere.stationNr = 5;  // another station of the network
    shared.intake(Contest("K1AB", "039", 4), 0);
    shared.intake(elsewhere, 1);
    EXPECT_EQ(shared.proposedSent(3), "042");
    EXPECT_EQ(shared.highestSerial(kAllContestBands), 41);

    // Taking a QSO out (to change or delete it) never makes the serial go back.
    shared.remove(1);
    EXPECT_EQ(shared.proposedSent(3), "042");
    EXPECT_EQ(shared.count(), 1u);

    ContestSession top(wwdx, {.numbering = kNumberingShared});
    top.intake(Contest("K1AB", "99999", 4), 0);
    EXPECT_EQ(top.proposedSent(3), "99999");
}

TEST(ContestSession, Duplicates) {
    ContestSession wwdx(ContestByName("CQ World Wide DX"), {});
    wwdx.intake(Contest("DL1ABC", "14", 4, 0), 0);
    EXPECT_TRUE(wwdx.isDuplicate("DL1ABC", 4, 0));
    EXPECT_TRUE(wwdx.isDuplicate("dl1abc", 4, 1));   // once per band, whatever the mode
    EXPECT_FALSE(wwdx.isDuplicate("DL1ABC", 2, 0));  // another band
    EXPECT_FALSE(wwdx.isDuplicate("DL1AB", 4, 0));
    wwdx.intake(Contest("DL1ABCDEFGHX", "14", 6, 0), 1);
    EXPECT_TRUE(wwdx.isDuplicate("DL1ABCDEFGHY", 6, 0));  // the first 11 characters decide

    ContestSession tenMetres(ContestByName("ARRL 10m"), {});  // once per band and mode class
    tenMetres.intake(Contest("K1AB", "001", 8, 0), 0);
    EXPECT_FALSE(tenMetres.isDuplicate("K1AB", 8, 1));
    EXPECT_TRUE(tenMetres.isDuplicate("K1AB", 8, 0));

    ContestSession mvp(ContestByName("Mecklenburg-Vorpommern VHF"), {});  // another record mode is new
    mvp.intake(Contest("DL1ABC", "001", 10, 1), 0);  // SSB
    EXPECT_FALSE(mvp.isDuplicate("DL1ABC", 10, 4));  // FM
    EXPECT_TRUE(mvp.isDuplicate("DL1ABC", 10, 1));

    // A QSO taken out is no duplicate any more; logged again at its place, it is.
    wwdx.remove(0);
    EXPECT_FALSE(wwdx.isDuplicate("DL1ABC", 4, 0));
    wwdx.intake(Contest("DL1ABC", "14", 4, 0), 0);
    wwdx.intake(Contest("DL1ABC", "14", 4, 0), 0);  // rewritten in place: still one QSO
    EXPECT_EQ(wwdx.count(), 2u);
    wwdx.remove(0);
    EXPECT_FALSE(wwdx.isDuplicate("DL1ABC", 4, 0));
}

}  // namespace
}  // namespace orvane
