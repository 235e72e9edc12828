// A sent and a received QTC group finished: the QTC file and its backup twin, the sent QSOs
// marked in the contest file, and the state a reload of both files rebuilds.
#include <gtest/gtest.h>

#include "TestLog.h"
#include "contest/ContestFiles.h"
#include "contest/QtcTraffic.h"
#include "platform/TextFiles.h"

namespace orvane {
namespace {

QsoRecord Qso(std::string_view call, int points, int minute) {
    QsoRecord r;
    r.ordinary = 0;
    r.callSign = call;
    r.points = static_cast<std::uint16_t>(points);
    r.date = {10, 8, 2024};
    r.utc1 = {static_cast<std::uint8_t>(minute), 12};
    r.band = 4;
    r.rcvdNr = "00" + std::to_string(minute);
    return r;
}

// Five QSOs in a fresh contest file: DA2X is the partner's own QSO and DL1CC scores no points. The
// QTC services share the base's file objects, so the tests read back exactly what the traffic code
// wrote.
struct QtcFixture : TestLog {
    const std::string name = "EUD24C__.ORV";
    QtcServices services{files, logFiles, messages};
    QtcFixture() {
        enableBackup();
        int table = 0;
        EXPECT_TRUE(CreateContestFile(logFiles, name, table));
        std::vector<QsoRecord> records{Qso("DL1AA", 2, 1), Qso("DA2X", 2, 2), Qso("DL1BB", 2, 3), Qso("DL1CC", 0, 4),
                                       Qso("DL1DD", 2, 5)};
        EXPECT_TRUE(logFiles.AppendBatch(name, records, table));
    }
    // Rebuilds the window state the way a reload does: each present record is taken in by its
    // position first, and only then the QTC file's partner counts.
    QtcState Load() {
        QtcState s(true);
        for (int i = 0; i < 5; ++i) {
            QsoRecord r;
            bool present = false;
            if (logFiles.ReadQsoAt(r, name, i, present) && present) s.intake(r, i);
        }
        // On the first load there is no QTC file yet, so the state rests on the records alone.
        IoResult<std::string> text = ReadWholeFile(files, dir.path() + "EUD24C__.QTC");
        if (text.ok()) s.takeQtcFile(text.value);
        return s;
    }
    QsoRecord At(int i) {
        QsoRecord r;
        bool present = false;
        logFiles.ReadQsoAt(r, name, i, present);
        return r;
    }
};

TEST(QtcTraffic, SentGroupMarksItsQsosAndReloads) {
    QtcFixture f;
    QtcState s = f.Load();
    EXPECT_EQ(s.available(), 4);
    const auto reader = [&f](int i) -> std::optional<QsoRecord> {
        QsoRecord r;
        bool present = false;
        if (i >= 5 || !f.logFiles.ReadQsoAt(r, f.name, i, present)) return std::nullopt;
        return r;
    };
    // The partner is given continent 1 and the own station 4, so DA2X may be sent its full share.
    // The collection skips DA2X's own QSO and DL1CC, which leaves three.
    std::vector<QtcToSend> group = s.collect(reader, "DA2X", s.numbers("DA2X", 1, 4).sendable);
    ASSERT_EQ(group.size(), 3u);  // not DA2X's own QSO, not the one without points
    QtcLine base;
    base.year = 2024;
    base.date = {10, 8, 2024};
    base.time = {30, 12};
    base.band = 4;
    base.partner = "DA2X";
    // The group gets number 1. The three collected records are marked with it in the contest file,
    // while DA2X's record (index 1) stays unmarked.
    EXPECT_EQ(CompleteSentGroup(f.services, s, "EUD24C__", f.name, base, group), 1);
    EXPECT_EQ(f.At(0).qtcSerNr, 1);
    EXPECT_EQ(f.At(1).qtcSerNr, 0);
    EXPECT_EQ(f.At(4).qtcSerNr, 1);
    const std::string file = ReadWholeFile(f.files, f.dir.path() + "EUD24C__.QTC").value;
    EXPECT_EQ(file, ReadWholeFile(f.files, f.backupDir() + "EUD24C__.QTC").value);
    // 84 characters are one full QTC line plus CR LF. The empty group of the base is written as
    // "1/3", the group number over the QTCs sent.
    EXPECT_EQ(file.substr(0, 84), "20240810 1230  20 CW    DA2X            1/3      " + std::string("1201 DL1AA 001") +
                                      std::string(14, ' ') + "  1 S\r\n");
    EXPECT_EQ(CountQtcText(file).qtcs, 3);

    const QtcState again = f.Load();
    // DL1AA, DL1BB and DL1DD are now marked and DL1CC has no points, so only DA2X remains, at
    // position 1. Three QTCs are already exchanged with DA2X, which leaves it 7 to receive.
    EXPECT_EQ(again.available(), 1);  // DA2X's own QSO, for another partner
    EXPECT_EQ(again.start(), 1);
    EXPECT_EQ(again.lastGroup(), 1);
    EXPECT_EQ(again.numbers("DA2X", 1, 4).receivable, 7);
}

TEST(QtcTraffic, ReceivedLinesOfFiveCharactersOrFewerAreNoQtc) {
    QtcFixture f;
    QtcState s(false);
    QtcLine base;
    base.year = 2024;
    base.band = 4;
    base.partner = "W1AW";
    base.group = "12/3";
    // "12345" and the blank line are dropped. The two real QTCs are counted, even the hyphenated
    // one, and nothing is reported to the user.
    EXPECT_EQ(CompleteReceivedGroup(f.services, s, "EUD24C__", base, {"1234 DL1ABC 056", "12345", "  ", "1240-OK1XYZ-7"}), 2);
    EXPECT_EQ(s.exchangedWith("W1AW"), 2);
    const QtcCount n = CountQtcText(ReadWholeFile(f.files, f.dir.path() + "EUD24C__.QTC").value);
    EXPECT_EQ(n.received, 2);
    EXPECT_EQ(f.messages.texts().size(), 0u);
}

}  // namespace
}  // namespace orvane

#include "contest/ContestModule.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestStem.h"

namespace orvane {
namespace {

// Two WAE contest files: the window of this year's keeps its QTC counts while last year's is
// exported (which reads its QSOs and its QTC file).
TEST(QtcTraffic, AnExportOfAnotherFileLeavesTheWindowsCountsAlone) {
    TestLog t;
    ContestModule contests{{t.files, t.messages, t.logs(), t.stationNumber}};
    // The module observes the logs. It is removed again at the end, because t outlives contests
    // and would otherwise keep a pointer to it.
    t.logs().addObserver(contests);
    const ContestDescriptor& wae = ContestByName("WAEDC - Europa DX");
    const std::string last = ComposeStem(std::string(wae.fileCode), 2025, kContestModeCw, kAllContestBands, 0);
    const std::string now = ComposeStem(std::string(wae.fileCode), 2026, kContestModeCw, kAllContestBands, 0);
    for (const std::string& stem : {last, now}) {
        int table = 0;
        ASSERT_TRUE(CreateContestFile(t.logs(), stem + ".ORV", table));
        std::vector<QsoRecord> qsos{Qso("DL1AA", 2, 1), Qso("DL1BB", 2, 2)};
        if (stem == last) qsos.push_back(Qso("DL1CC", 2, 3));
        ASSERT_TRUE(t.logs().AppendBatch(stem + ".ORV", qsos, table));
    }
    QtcLine l;
    l.year = 2025;
    l.band = 4;
    l.partner = "DA2X";
    l.group = "1/1";
    l.qtc = "1201 DL1AA 001";
    ASSERT_TRUE(AppendTextLine(t.files, t.dir.path() + last + ".QTC", FormatQtcLine(l)).ok());

    OpenContest* open = contests.Open({&wae, kContestModeCw, kAllContestBands, 0, true, now});
    ASSERT_TRUE(open);
    contests.StartQtc(*open, 4);
    // The window counts only this year's two QSOs.
    EXPECT_EQ(open->qtc.available(), 2);
    EXPECT_EQ(open->qtc.start(), 0);

    ContestEntry entry;
    std::string error;
    // Loading last year's entry reads its QSOs and its QTC file. Its single QTC scores one point,
    // while the open window's availability, start, points and partner count stay as they were.
    ASSERT_TRUE(LoadContestEntry(t.logs(), t.files, last, entry, error)) << error;
    EXPECT_EQ(entry.qtcs, 1);
    const ContestTally tally = TallyContest(entry, {});
    EXPECT_EQ(tally.scorer->qtcPoints(), 1);
    EXPECT_EQ(open->qtc.available(), 2);
    EXPECT_EQ(open->qtc.start(), 0);
    EXPECT_EQ(open->qtc.points(), 0);
    EXPECT_EQ(open->qtc.exchangedWith("DA2X"), 0);
    contests.Close(open);
    t.logs().removeObserver(contests);
}

}  // namespace
}  // namespace orvane
