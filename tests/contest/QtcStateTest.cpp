// The QTC traffic of one contest window: the counters, the collection of a group, a group cut
// short and completed, the count field, the receive window's expected number and the keyed
// texts.
#include <gtest/gtest.h>

#include "contest/QtcFile.h"
#include "contest/QtcState.h"

namespace orvane {
namespace {

constexpr int kEu = 1, kNa = 4;

QsoRecord Qso(std::string_view call, int points, int group = 0, int minute = 0) {
    QsoRecord r;
    r.ordinary = 0;
    r.callSign = call;
    r.points = static_cast<std::uint16_t>(points);
    r.qtcSerNr = static_cast<std::uint16_t>(group);
    r.utc1 = {static_cast<std::uint8_t>(minute), 12};
    r.rcvdNr = "0" + std::to_string(10 + minute) + "9";
    return r;
}

TEST(QtcState, Counters) {
    QtcState s(true);
    for (int i = 0; i < 4; ++i) s.intake(Qso("DL1AB" + std::to_string(i), 2), i);
    s.addStation("DA2X", 7);
    s.addStation("II2C", 12);
    const struct {
        const char* call;
        int continent;
        QtcNumbers n;
    } cases[] = {
        {"DA2X", kEu, {3, 3, true, true}},
        {"DF1XX", kEu, {10, 4, true, true}},
        {"II2C", kEu, {0, 0, true, true}},  // more than 10 already: none, never negative
        {"W1AW", kNa, {0, 0, false, false}},  // the own continent
        {"DL", kEu, {0, 4, false, true}},      // no call yet
    };
    for (const auto& t : cases) {
        const QtcNumbers n = s.numbers(t.call, t.continent, kNa);
        EXPECT_EQ(n.receivable, t.n.receivable) << t.call;
        EXPECT_EQ(n.sendable, t.n.sendable) << t.call;
        EXPECT_EQ(n.showReceivable, t.n.showReceivable) << t.call;
        EXPECT_EQ(n.showSendable, t.n.showSendable) << t.call;
    }
    // A European station in CW keeps no QSOs to send.
    QtcState eu(false);
    eu.intake(Qso("W1AW", 3), 0);
    EXPECT_EQ(eu.available(), 0);
}

// Eight records: one already sent, one without points, one deleted and the partner's own QSO
// in the middle.
TEST(QtcState, CollectionCompletionAndReload) {
    std::vector<QsoRecord> file{Qso("DL1A", 2, 0, 1), Qso("DL1B", 2, 3, 2), Qso("DL1C", 0, 0, 3), Qso("DA2X", 2, 0, 4),
                                Qso("DL1D", 2, 0, 5), Qso("", 2, 0, 6),     Qso("DL1E", 2, 0, 7), Qso("DL1F", 2, 0, 8)};
    const auto reader = [&file](int i) -> std::optional<QsoRecord> {
        if (i < 0 || i >= static_cast<int>(file.size())) return std::nullopt;
        return file[static_cast<std::size_t>(i)];
    };
    QtcState s(true);
    for (int i = 0; i < 8; ++i) s.intake(file[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(s.available(), 5);  // A, DA2X, D, E, F
    EXPECT_EQ(s.start(), 0);
    EXPECT_EQ(s.lastGroup(), 3);
    std::vector<QtcToSend> group = s.collect(reader, "DA2X", 5);
    ASSERT_EQ(group.size(), 4u);
    EXPECT_EQ(group[0].call, "DL1A");
    EXPECT_EQ(group[0].time, "1201");
    EXPECT_EQ(group[0].number, "0119");
    EXPECT_EQ(group[1].position, 4);
    EXPECT_EQ(group[3].position, 7);
    // Three of them sent: the next group starts at the partner's own QSO.
    group.resize(3);
    EXPECT_EQ(s.completeSent(group, "DA2X"), 4);
    EXPECT_EQ(s.start(), 3);
    EXPECT_EQ(s.available(), 2);
    EXPECT_EQ(s.exchangedWith("DA2X"), 3);
    for (const QtcToSend& q : group) file[static_cast<std::size_t>(q.position)].qtcSerNr = 4;
    QtcState reloaded(true);
    for (int i = 0; i < 8; ++i) reloaded.intake(file[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(reloaded.available(), 2);  // DA2X and DL1F
    EXPECT_EQ(reloaded.start(), 3);
    EXPECT_EQ(reloaded.lastGroup(), 4);
    const std::vector<QtcToSend> next = reloaded.collect(reader, "OK1AB", 10);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].call, "DA2X");
}

TEST(QtcState, WindowRules) {
    EXPECT_EQ(QtcCountField("2", 10), 2);
    EXPECT_EQ(QtcCountField("25", 10), 2);
    EXPECT_EQ(QtcCountField("0", 10), 1);
    EXPECT_EQ(QtcCountField("9", 4), 4);
    EXPECT_EQ(QtcCountField("", 4), 1);
    EXPECT_EQ(ExpectedQtcs("12"), 10);
    EXPECT_EQ(ExpectedQtcs("12/3"), 3);
    EXPECT_EQ(ExpectedQtcs("12/10"), 10);
    EXPECT_EQ(ExpectedQtcs("12/0"), 10);
    EXPECT_EQ(ExpectedQtcs("12/"), 10);
    EXPECT_EQ(QtcSerialField("12.3a,"), "12/3/");
    const std::vector<QtcToSend> qtcs{{0, 1, "1234", "DL1ABC", "056"}, {1, 2, "1240", "OK1XYZ/P", "7"}};
    EXPECT_EQ(QtcRttyBlock("12/2", qtcs), "qtc 12/2#1234-dl1abc-056#1240-ok1xyz/p-7#qsl qtc 12/2 ?");
    EXPECT_EQ(QtcKeyed(qtcs[0], false), "1234 dl1abc 056#");
}

TEST(QtcState, PartnersFromTheQtcFile) {
    QtcLine l;
    l.year = 2024;
    l.band = 4;
    l.partner = "DA2X";
    l.group = "1/3";
    l.qtc = "1234 DL1ABC 056";
    std::string text;
    for (int i = 0; i < 3; ++i) text += FormatQtcLine(l) + "\r\n";
    QtcState s(true);
    s.takeQtcFile(text);
    EXPECT_EQ(s.exchangedWith("DA2X"), 3);
    EXPECT_EQ(s.numbers("DA2X", kEu, kNa).receivable, 7);
    EXPECT_EQ(s.points(), 3);
    s.completeReceived("OK1AB", 2);
    EXPECT_EQ(s.points(), 5);
}

}  // namespace
}  // namespace orvane
