// The QSL lists and the text search of the "Scan" menu, and "Self-improve".
#include <gtest/gtest.h>

#include "ScanFixture.h"
#include "scan/QsoLists.h"
#include "scan/SelfImprove.h"

namespace orvane {
namespace {

// Each case sets the CBA flag, the cash text and the sent and received bits, and lists for each
// kind whether QslListTakes accepts the QSO when called with false and date 0. For example, the
// second row (CBA, sent, not received) is taken by NotSentOrNoCash, SentCbaNotReceived and
// DirectAll, but not by NotYetSent.
TEST(QslLists, WhichQsosEachKindTakes) {
    // takes[k] is the expected answer for kinds[k], so its five entries follow the order named in
    // the comment below.
    struct Case { bool cba; const char* cash; bool sent; bool received; std::array<bool, 5> takes; };
    // NotYetSent, NotSentOrNoCash, SentCbaNotReceived, SentCashNotReceived, DirectAll
    const Case cases[] = {
        {true, "", false, false, {true, true, false, false, true}},
        {true, "", true, false, {false, true, true, false, true}},
        {true, "2$", true, false, {false, false, false, true, true}},
        {false, "2$", false, false, {true, false, false, false, true}},
        {false, "2$", true, true, {false, false, false, false, true}},
        {true, "", true, true, {false, false, false, false, true}},
        {false, "", true, false, {false, false, false, false, false}},
    };
    // This order must match the columns of takes; reordering either array alone swaps the
    // expectations.
    const QslListKind kinds[] = {QslListKind::NotYetSent, QslListKind::NotSentOrNoCash, QslListKind::SentCbaNotReceived,
                                 QslListKind::SentCashNotReceived, QslListKind::DirectAll};
    for (const Case& c : cases) {
        QsoRecord q = QsoRecordBuilder();
        q.cba = c.cba;
        q.cash = c.cash;
        // Only the kSent and kReceived bits are set, so no LOTW bit can change a kind's answer
        // here.
        q.qslFlags = static_cast<std::uint8_t>((c.sent ? qsl::kSent : 0) | (c.received ? qsl::kReceived : 0));
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(QslListTakes(kinds[k], q, false, 0), c.takes[k]) << c.cba << c.cash << c.sent << c.received << k;
    }
    // A fresh record has no send date; MissingAll takes it once the third argument is true.
    QsoRecord q = QsoRecordBuilder();
    EXPECT_TRUE(QslListTakes(QslListKind::MissingAll, q, true, 0));
    EXPECT_TRUE(QslListTakes(QslListKind::MissingSentBefore, q, true, EncodeDate(2026, 1, 1)));  // never sent
    // A send date after the 2026-01-01 cutoff keeps the QSO out of MissingSentBefore, while a QSO
    // never sent stays in.
    q.sendDate = EncodeDate(2026, 2, 1);
    EXPECT_FALSE(QslListTakes(QslListKind::MissingSentBefore, q, true, EncodeDate(2026, 1, 1)));
}

// The note joins the sent state with cash and month, the IOTA reference, the locator and the name;
// the two list lines wrap that note in fixed columns.
TEST(QslLists, LinesAndNote) {
    QsoRecord q = QsoRecordBuilder().call("VK9XX").date(2025, 7, 4).time(9, 5).band(4).mode(0).frequency(14025000);
    q.sentRst = "599";
    q.rcvdRst = "579";
    q.cash = "2$";
    q.cba = 1;
    q.qslFlags = qsl::kSent;
    q.sendDate = EncodeDate(2025, 8, 2);
    q.manager = "K";  // one character: no manager
    // The continent 5 with number 5 shows as "OC-005" in every expected text below.
    q.iotaNumber = 5;
    q.iotaContinent = 5;
    q.locator = "OH29";
    q.name = "BOB";
    q.country = "VK9X";
    EXPECT_EQ(QsoNote(q), "Sent 2$ 2025/08 OC-005 OH29 BOB");
    // These strings fix the column widths, so changing the padding of any field breaks the
    // comparisons.
    EXPECT_EQ(QslDirectLine(q, true), "VK9XX           Snt_$$$   14025 CW     * 2025/07/04 09:05 599 579 Sent 2$ 2025/08 OC-005 OH29 BOB");
    EXPECT_EQ(QslMissingLine(q, false), "VK9X    14025  CW     VK9XX           QSL:2025/08 Wkd:2025/07/04 Sent 2$ 2025/08 OC-005 OH29 BOB");
    // Once the flags are cleared and the manager has more than one character, the note starts with
    // "via W1ABC" and the "ok" mark instead of the sent part.
    q.qslFlags = 0;
    q.manager = "W1ABC";
    q.ok = 1;
    EXPECT_EQ(QsoNote(q), "via W1ABC ok OC-005 OH29 BOB");
    // With true, the missing line marks the frequency with "!", and an unsent QSO shows "not snt"
    // in place of a QSL month.
    EXPECT_NE(QslMissingLine(q, true).find("14025! CW"), std::string::npos);
    EXPECT_NE(QslMissingLine(q, true).find("QSL:not snt Wkd"), std::string::npos);
}

// Only a (CBA) and b (cash) are direct, so DirectAll drops c. The sort puts K1AA before K2BB, and
// ref {1, 1} points back to b's place in the log.
TEST(QslLists, OverTheLogSortedWithUnconfirmedMarks) {
    ScanFixture f;
    QsoRecord a = ScanFixture::Q("K2BB", "K", 4, 0);
    a.cba = 1;
    QsoRecord b = ScanFixture::Q("K1AA", "K", 6, 0, qsl::kLotw);
    b.cash = "1$";
    QsoRecord c = ScanFixture::Q("DL1AA", "DL", 4, 0, qsl::kReceived);
    f.log({a, b, c});
    QsoListResult direct = RunQslList(f.t.files, f.t.logs(), f.t.progress, f.t.world.statistics(), QslListKind::DirectAll);
    EXPECT_EQ(direct.title, "All QSOs with QSL direct (CBA or cash)");
    ASSERT_EQ(direct.lines.size(), 2u);
    EXPECT_EQ(direct.lines[0].text.substr(0, 4), "K1AA");
    EXPECT_EQ(direct.lines[0].ref, (ScanRef{1, 1}));
    // Column 39 holds the mark taken from the statistics for the QSO's band and mode.
    EXPECT_EQ(direct.lines[1].text.substr(39, 1), "*");  // K on 20 m CW: neither card nor LOTW
    EXPECT_EQ(direct.lines[0].text.substr(39, 1), " ");  // K on 15 m CW: LOTW
    // Only K2BB, the QSO without any QSL bit, is listed as missing.
    QsoListResult missing = RunQslList(f.t.files, f.t.logs(), f.t.progress, f.t.world.statistics(), QslListKind::MissingAll);
    ASSERT_EQ(missing.lines.size(), 1u);
    EXPECT_NE(missing.lines[0].text.find("K2BB"), std::string::npos);
    EXPECT_EQ(f.t.progress.shown.back(), "Sorting list. | Please wait ...");
}

// 1001 QSOs match "field", and one other QSO matches "9ops" only through its operator field, which
// shows that every field is searched regardless of case.
TEST(TextSearch, AnyFieldAnyCaseCappedWithAMoreLine) {
    ScanFixture f;
    std::vector<QsoRecord> recs;
    for (int i = 0; i < 1001; ++i) {
        QsoRecord r = ScanFixture::Q("DL" + std::to_string(i) + "AA", "DL", 4, 0);
        r.remarks = "Field Day";
        recs.push_back(r);
    }
    QsoRecord other = ScanFixture::Q("F1XYZ", "F", 4, 0);
    other.op = "DL9OPS";
    recs.push_back(other);
    f.log(recs);
    QsoListResult r = RunTextSearch(f.t.files, f.t.logs(), f.t.progress, "9ops");
    EXPECT_EQ(r.title, "QSOs containing text \"9ops\"");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].text.find("F1XYZ"), std::string::npos);
    r = RunTextSearch(f.t.files, f.t.logs(), f.t.progress, "field");
    // The cap leaves 1000 QSO lines, and a "....." line tells the user that more matched.
    EXPECT_EQ(r.lines.size(), 1001u);
    EXPECT_EQ(r.lines.back().text, ".....");
    // Text of only blanks finds nothing instead of matching every QSO.
    EXPECT_TRUE(RunTextSearch(f.t.files, f.t.logs(), f.t.progress, "  ").lines.empty());
}

// The answers go in order to the opening question, then to the one question for each SP1AA QSO;
// the YesToAll would also cover later questions.
TEST(SelfImprove, FillsWhatTheOthersAgreeOnAndKeepsTheCountersRight) {
    ScanFixture f;
    QsoRecord a = ScanFixture::Q("OK1AA", "OK", 4, 0);
    a.locator = "JO60QM";
    QsoRecord b = ScanFixture::Q("OK1AA", "OK", 6, 0);
    b.locator = "JO60QN";
    // c takes no locator because its others disagree, JO60QM against JO60QN.
    QsoRecord c = ScanFixture::Q("OK1AA", "OK", 8, 0);  // two different locators: stays empty
    QsoRecord d = ScanFixture::Q("SP1AA", "SP", 4, 0);
    d.locator = "JO73";
    d.cq = 15;
    // With no band but a frequency, self-improve derives band 4 from 14025000 Hz.
    QsoRecord e = ScanFixture::Q("SP1AA", "SP", kUnknownBand, 0);  // logged outside the bands
    e.frequencyHz = 14025000;
    f.log({a, b, c, d, e});
    f.t.messages.answers = {Answer::Yes, Answer::Yes, Answer::YesToAll};
    SelfImproveResult r = SelfImprove(f.t.files, f.t.logs(), f.t.world.worked(), f.t.messages, f.t.progress,
                                      [](std::string_view call) { return call.starts_with("SP") ? "SP" : ""; });
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(r.examined, 5);
    auto read = [&](int i) {
        QsoRecord q;
        bool present = false;
        EXPECT_TRUE(f.t.logs().ReadQsoQuiet(q, "LOG_2026.ORV", i, present));
        return q;
    };
    EXPECT_EQ(read(2).locator.str(), "");
    EXPECT_EQ(read(0).locator.str(), "JO60QM");  // its own locator is no other's
    const QsoRecord improved = read(4);
    EXPECT_EQ(improved.locator.str(), "JO73");
    EXPECT_EQ(improved.cq, 15);
    EXPECT_EQ(improved.band, 4);
    EXPECT_EQ(improved.waeCountry.str(), "SP");
    EXPECT_EQ(read(3).waeCountry.str(), "SP");
    // The square and the band now count in the statistics: JO73 on 20 m twice.
    EXPECT_EQ(f.t.world.statistics().square("JO73", 4, 0).worked, 2);
    EXPECT_EQ(f.t.world.worked().CollectWorked("SP1AA", false).size(), 2u);
    const auto texts = f.t.messages.texts();
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);  // the start, one question for each SP1AA QSO
    EXPECT_EQ(texts[1], "Additional data for SP1AA\r\nWAE: SP\r\nStore ?");
    EXPECT_NE(texts[2].find("14025000Hz -> Band 14"), std::string::npos);
    EXPECT_EQ(f.t.messages.texts()[0].substr(0, 10), "Attention:");
}

// Because a has a name the other OK1AA QSOs lack, a question is asked. No at the start aborts
// before any QSO is read; Abort at that first question aborts with nothing changed.
TEST(SelfImprove, NoAtTheStartAndAbortAtAQuestion) {
    ScanFixture f;
    QsoRecord a = ScanFixture::Q("OK1AA", "OK", 4, 0);
    a.name = "JAN";
    f.log({a, ScanFixture::Q("OK1AA", "OK", 6, 0), ScanFixture::Q("OK1AA", "OK", 8, 0)});
    f.t.messages.answers = {Answer::No};
    EXPECT_TRUE(SelfImprove(f.t.files, f.t.logs(), f.t.world.worked(), f.t.messages, f.t.progress, {}).aborted);
    f.t.messages.answers = {Answer::Yes, Answer::Abort};
    SelfImproveResult r = SelfImprove(f.t.files, f.t.logs(), f.t.world.worked(), f.t.messages, f.t.progress, {});
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.changed, 0);
}

}  // namespace
}  // namespace orvane
