// Cabrillo entries read back: header tags, QSO lines of 2.0 and 3.0 with and without the
// transmitter column, X-QSO and QTC lines, the contest found by its Cabrillo name, and the
// refusals naming the line.
#include "contest/CabrilloLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Modes.h"
#include "contest/CabrilloScore.h"

namespace orvane {
namespace {

// Fixture lines end in CRLF. OPERATORS appears twice. The first QSO line has runs of blanks and a
// trailing transmitter column "0", while the second has no such column. One X-QSO line and one QTC
// line sit among the QSO lines, and the 222 FM line lies on no band of ours.
constexpr const char* kLog =
    "START-OF-LOG: 3.0\r\n"
    "CONTEST: CQ-WW-CW\r\n"
    "CALLSIGN: K3LR\r\n"
    "OPERATORS: K3LR K3UA\r\n"
    "OPERATORS: DL1QQ\r\n"
    "CLAIMED-SCORE: 12\r\n"
    "QSO:   14004 CW 2024-11-23 0000 K3LR             599 5     AF0E             599  04      0\r\n"
    "QSO:  1823 CW 2024-11-23 2359 K3LR 599 05 M6T 599 14\r\n"
    "X-QSO: 1823 CW 2024-11-23 2359 K3LR 599 05 M6U 599 14\r\n"
    "QSO: 144 PH 2024-11-23 2359 K3LR 59 05 W1AW 59 05\r\n"
    "QSO: 7025.5 CW 2024-11-23 2359 K3LR 599 05 W1AX 599 05\r\n"
    "QSO: 222 FM 2024-11-23 2359 K3LR 59 05 W1AY 59 05\r\n"
    "QTC: 14038 CW 2024-08-10 0006 DA2X 1/10 AA3B 0001 HA3NU 0004\r\n"
    "END-OF-LOG:\r\n";

TEST(CabrilloLog, ReadsHeaderQsosAndCounts) {
    CabrilloRead read = ReadCabrillo(kLog);
    ASSERT_TRUE(read.log) << read.error;
    const CabrilloLog& log = *read.log;
    EXPECT_EQ(log.version, "3.0");
    EXPECT_EQ(log.tag("CONTEST"), "CQ-WW-CW");
    // A repeated tag reads as its values joined by one blank, and a tag the log lacks reads as an
    // empty string.
    EXPECT_EQ(log.tag("OPERATORS"), "K3LR K3UA DL1QQ");
    EXPECT_EQ(log.tag("SOAPBOX"), "");
    // Only QSO lines land in qsos; the X-QSO line is counted in xQsos and the QTC line in
    // qtcLines.
    ASSERT_EQ(log.qsos.size(), 5u);
    EXPECT_EQ(log.xQsos, 1);
    EXPECT_EQ(log.qtcLines, 1);
    const CabrilloQso& q = log.qsos[0];
    EXPECT_EQ(q.line, 7);
    EXPECT_EQ(q.band, 4);
    // The frequency field is in kHz, so 14004 becomes 14004000 Hz.
    EXPECT_EQ(q.frequencyHz, 14004000);
    EXPECT_EQ(q.rcvdCall, "AF0E");
    EXPECT_EQ(q.transmitter, 0);
    // A value of -1 marks a line without the transmitter column; the first line's trailing "0" is
    // read as transmitter 0.
    EXPECT_EQ(log.qsos[1].transmitter, -1);
    EXPECT_EQ(log.qsos[2].band, 10);
    // The Cabrillo mode PH is taken as our SSB mode.
    EXPECT_EQ(log.qsos[2].mode, ModeIndex(Mode::Ssb));
    EXPECT_EQ(log.qsos[3].band, 2);
    // The 7025.5 kHz line is expected at 7025000 Hz, so the half kilohertz is not kept.
    EXPECT_EQ(log.qsos[3].frequencyHz, 7025000);
    EXPECT_EQ(log.qsos[4].band, kUnknownBand);  // no band of ours: kept as the unknown band

    // The record takes the worked call, both RSTs and both numbers from the line. The time 0000
    // gives hour 0, and 2359 gives 23:59.
    const QsoRecord r = CabrilloRecord(q);
    EXPECT_EQ(r.callSign.str(), "AF0E");
    EXPECT_EQ(r.sentRst.str(), "599");
    EXPECT_EQ(r.sentNr.str(), "5");
    EXPECT_EQ(r.rcvdRst.str(), "599");
    EXPECT_EQ(r.rcvdNr.str(), "04");
    EXPECT_EQ(r.date.year, 2024);
    EXPECT_EQ(r.utc1.hour, 0);
    EXPECT_EQ(CabrilloRecord(log.qsos[1]).utc1.hour, 23);
    EXPECT_EQ(CabrilloRecord(log.qsos[1]).utc1.minute, 59);
}

TEST(CabrilloLog, RefusalsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"QSO: 14004 CW 2024-11-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 1: START-OF-LOG missing: not a Cabrillo log."},
        {"START-OF-LOG: 2.0\nQSO: 14004 CW 2024-13-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Wrong date 2024-13-23."},
        {"START-OF-LOG: 2.0\nQSO: 14004 CW 2023-02-29 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Wrong date 2023-02-29."},
        {"START-OF-LOG: 2.0\n\nQSO: 14004 CW 2024-11-23 2460 K3LR 599 5 AF0E 599 04\n", "Line 3: Wrong time 2460."},
        {"START-OF-LOG: 2.0\nQSO: 14004 XX 2024-11-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Unknown mode XX."},
        {"START-OF-LOG: 2.0\nQSO: 14O04 CW 2024-11-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Unknown frequency 14O04."},
        {"START-OF-LOG: 2.0\nQSO: 14004.X CW 2024-11-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Unknown frequency 14004.X."},
        {"START-OF-LOG: 2.0\nQSO: 999 CW 2024-11-23 0000 K3LR 599 5 AF0E 599 04\n", "Line 2: Unknown frequency 999."},
        {"START-OF-LOG: 2.0\nQSO: 14004 CW 2024-11-23 0000 K3LR\n", "Line 2: QSO line too short."},
        {"START-OF-LOG: 2.0\nQSO: 14004 CW 2024-11-23 0000 K3LR 599 5 AF0E 599 04 X\n",
         "Line 2: Sent and received exchange differ in length."},
        {"START-OF-LOG: 2.0\nthis is no tag\n", "Line 2: not a Cabrillo line."},
    };
    for (const Case& c : cases) {
        CabrilloRead read = ReadCabrillo(c.text);
        EXPECT_FALSE(read.log) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// Names are matched without regard to case, and several Cabrillo names can lead to one contest, as
// WAE CW and DARC-WAEDC-CW do.
TEST(CabrilloLog, ContestByCabrilloName) {
    struct Case {
        const char* name;
        const char* contest;
    } const cases[] = {
        {"CQ-WW-CW", "CQ World Wide DX"},     {"CQ-WW-SSB", "CQ World Wide DX"},
        {"cq-wpx-ssb", "CQ World Wide WPX"},  {"CQ-160-CW", "CQ World Wide 160-meter"},
        {"IARU-HF", "IARU HF World Championship"}, {"ARRL-10", "ARRL 10m"},
        {"ARRL-DX-CW", "ARRL International DX"},   {"WAE CW", "WAEDC - Europa DX"},
        {"DARC-WAEDC-CW", "WAEDC - Europa DX"},    {"RSGB-IOTA", "RSGB IOTA"},
    };
    for (const Case& c : cases) {
        const ContestDescriptor* d = ContestOfCabrilloName(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->name, c.contest) << c.name;
    }
    // A Cabrillo name outside the catalogue, or an empty one, gives nullptr.
    EXPECT_EQ(ContestOfCabrilloName("NAQP-CW"), nullptr);
    EXPECT_EQ(ContestOfCabrilloName(""), nullptr);
    // FindContestByName accepts a short name or the full contest name, in any case.
    EXPECT_EQ(FindContestByName("wwdx")->name, "CQ World Wide DX");
    EXPECT_EQ(FindContestByName("cq world wide wpx")->name, "CQ World Wide WPX");
}

// Entries written by other loggers: the reference example, its badly styled twin (QSO lines
// before and among the header tags, runs of blanks, tags without a blank after the colon), a
// two-transmitter log whose time goes backwards, and a mode no Cabrillo version knows.
TEST(CabrilloLog, EntriesOfOtherLoggers) {
    const std::string dir = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/";
    // The whole test is skipped when the shared sample files are absent.
    if (!std::filesystem::exists(dir + "CQWPX.log")) GTEST_SKIP() << "the shared test data are not here";
    auto read = [&](const char* name) {
        // The file is read in binary, so its bytes, line ends included, reach ReadCabrillo as they
        // stand on disk.
        std::ifstream in(dir + name, std::ios::binary);
        return ReadCabrillo(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    const CabrilloRead ref = read("CQWPX.log"), bad = read("CQWPX_bad_style.log");
    ASSERT_TRUE(ref.log && bad.log) << ref.error << bad.error;
    ASSERT_EQ(ref.log->qsos.size(), 2u);
    ASSERT_EQ(bad.log->qsos.size(), 2u);
    // The badly styled twin must give the same calls and received exchanges, QSO by QSO, as the
    // reference entry.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bad.log->qsos[i].rcvdCall, ref.log->qsos[i].rcvdCall);
        EXPECT_EQ(bad.log->qsos[i].rcvd, ref.log->qsos[i].rcvd);
    }
    EXPECT_EQ(bad.log->tag("CONTEST"), "CQ-WPX-CW");
    const CabrilloRead twoTx = read("I44Z.log");
    ASSERT_TRUE(twoTx.log) << twoTx.error;
    // All six QSOs are taken even though the time goes backwards between the two transmitters.
    EXPECT_EQ(twoTx.log->qsos.size(), 6u);
    const CabrilloRead laqp = read("LAQP.log");
    // A single unknown mode refuses the whole log rather than just its line.
    EXPECT_FALSE(laqp.log);
    EXPECT_EQ(laqp.error, "Line 21: Unknown mode CW/Digital.");
}

}  // namespace
}  // namespace orvane
