// Contest logs of other loggers taken in as contest files: the kind told by content, the file a
// Cabrillo entry makes (contest, mode, band, year), every QSO line in it and the score the
// contest window counts on opening it equal to the score of the entry itself, on real entries.
#include "contest/CabrilloImport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DeliveredCountry.h"
#include "TestLog.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestFileKind.h"
#include "contest/ContestModule.h"
#include "contest/ContestScoring.h"
#include "contest/QtcFile.h"
#include "platform/TextFiles.h"

namespace orvane {
namespace {

const std::string kCabrillo = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/";

TEST(ContestFileKind, ToldByContentNotByName) {
    const struct {
        std::string text;
        ContestFileKind kind;
    } cases[] = {
        {"START-OF-LOG: 3.0\nCONTEST: CQ-WW-CW\n", ContestFileKind::Cabrillo},
        {"\xEF\xBB\xBF\r\n\r\n  start-of-log: 2.0\r\n", ContestFileKind::Cabrillo},
        {"[REG1TEST;1]\r\nTName=Test\r\n", ContestFileKind::Edi},
        {"Exported by a logger\n<ADIF_VER:5>3.1.4\n<EOH>\n<CALL:5>DL1AB<EOR>\n", ContestFileKind::Adif},
        {"<call:5>DL1AB<qso_date:8>20240101<eor>\n", ContestFileKind::Adif},
        {"  <CALL:5>DL1AB\n", ContestFileKind::Adif},
        {"0101 1200 DL1AB 599 001\n", ContestFileKind::Unknown},
        {"", ContestFileKind::Unknown},
        {"<html><body>", ContestFileKind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ContestFileKindOf(c.text), c.kind) << c.text;
    // A real entry with an odd style, where the shared samples are at hand.
    if (std::filesystem::exists(kCabrillo + "CQWPX_bad_style.log")) {
        EXPECT_EQ(ContestFileKindOf(Slurp(kCabrillo + "CQWPX_bad_style.log")), ContestFileKind::Cabrillo);
    }
}

class CabrilloImport : public ::testing::Test {
protected:
    static const CountryTables& tables() { return DeliveredCountryTables(); }

    static CabrilloLog Read(const std::string& text) {
        CabrilloRead read = ReadCabrillo(text);
        EXPECT_TRUE(read.log) << read.error;
        return read.log ? std::move(*read.log) : CabrilloLog{};
    }
};

std::string Entry(std::string_view contest, std::string_view mode, std::string_view band, std::string_view qsos) {
    return "START-OF-LOG: 3.0\nCONTEST: " + std::string(contest) + "\nCATEGORY-MODE: " + std::string(mode) +
           "\nCATEGORY-BAND: " + std::string(band) + "\nCALLSIGN: DL1AAA\n" + std::string(qsos) + "END-OF-LOG:\n";
}

constexpr std::string_view kTwoCw =
    "QSO: 14025 CW 2024-11-23 0000 DL1AAA 599 14 K1ABC 599 05\n"
    "QSO: 14030 CW 2024-11-23 0001 DL1AAA 599 14 JA1XYZ 599 25\n";
constexpr std::string_view kCwAndPhone =
    "QSO: 14025 CW 2024-11-23 0000 DL1AAA 599 14 K1ABC 599 05\n"
    "QSO: 21200 PH 2024-11-23 0001 DL1AAA 59 14 JA1XYZ 59 25\n";

// The file the header and the QSOs name: mode from the category (or the QSOs), a single band
// only where the contest is held per band and every QSO is on it, the year of the first QSO.
TEST_F(CabrilloImport, SelectionFollowsCategoryAndQsos) {
    const struct {
        std::string text;
        std::string stem;
    } cases[] = {
        {Entry("CQ-WW-CW", "CW", "ALL", kTwoCw), "WWDX24C_"},
        {Entry("CQ-WW-CW", "CW", "20M", kTwoCw), ""},  // filled below: the 20 m letter
        {Entry("CQ-WW-CW", "CW", "15M", kTwoCw), "WWDX24C_"},  // QSOs off the category's band
        {Entry("CQ-WW-CW", "", "", kTwoCw), "WWDX24C_"},
        {Entry("CQ-WW-CW", "", "", kCwAndPhone), "WWDX24C_"},  // no MIXED in CQ WW: its first mode
    };
    for (const auto& c : cases) {
        const CabrilloLog log = Read(c.text);
        const ContestDescriptor* d = ContestOfCabrilloName(log.tag("CONTEST"));
        ASSERT_NE(d, nullptr);
        std::string reason;
        const std::optional<ContestSelection> s = CabrilloSelection(log, *d, reason);
        ASSERT_TRUE(s) << reason;
        if (c.stem.empty()) {
            EXPECT_EQ(s->band, 3) << c.text;
            EXPECT_EQ(s->stem, ComposeStem("WWDX", 2024, kContestModeCw, 3, kNumberingPrivate));
        } else {
            EXPECT_EQ(s->stem, c.stem) << c.text;
        }
    }
    std::string reason;
    const CabrilloLog empty = Read(Entry("CQ-WW-CW", "CW", "ALL", ""));
    EXPECT_FALSE(CabrilloSelection(empty, *ContestOfCabrilloName("CQ-WW-CW"), reason));
    EXPECT_EQ(reason, "The log holds no QSO line.");
}

// The records carry what the window needs: the worked entity and its one zone, the points and
// the multipliers the checks gave, a duplicate at 0 points.
TEST_F(CabrilloImport, RecordsAreResolvedAndScored) {
    const CabrilloLog log = Read(Entry("CQ-WW-CW", "CW", "ALL",
                                       "QSO: 14025 CW 2024-11-23 0000 DL1AAA 599 14 JA1XYZ 599 25\n"
                                       "QSO: 14026 CW 2024-11-23 0001 DL1AAA 599 14 JA1XYZ 599 25\n"
                                       "QSO: 14027 CW 2024-11-23 0002 DL1AAA 599 14 Q1AB 599 25\n"));
    long uncertain = 0;
    const std::vector<QsoRecord> r = CabrilloContestRecords(log, *ContestOfCabrilloName("CQ-WW-CW"), tables(), uncertain);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].callSign.str(), "JA1XYZ");
    EXPECT_EQ(r[0].country.str(), "JA");
    EXPECT_EQ(r[0].continent, 2);  // Asia
    EXPECT_EQ(r[0].cq, 25);
    EXPECT_EQ(r[0].countryState, 0);
    EXPECT_EQ(r[0].points, 3);
    EXPECT_EQ(r[0].ordinary, 0);
    EXPECT_FALSE(r[0].contMult1.str().empty());
    EXPECT_EQ(r[1].points, 0);  // the duplicate
    EXPECT_EQ(uncertain, 1);
    EXPECT_EQ(r[2].countryState, 1);
}

// What the contest window counts when it opens the imported file.
long long WindowScore(TestLog& t, const ContestSelection& selection, std::size_t& qsos) {
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    OpenContest* open = contests.Open(selection);
    if (!open) return -1;
    qsos = open->session.count();
    // As the window opens: its QTC file read, a point per QTC (a station outside Europe).
    contests.StartQtc(*open, 5);
    ContestScorer scorer = RecountSession(open->session, CheckContext{selection.descriptor, {}});
    scorer.addQtcPoints(open->qtc.points());
    const long long score = scorer.score();
    contests.Close(open);
    return score;
}

// Every real entry: the file holds every QSO line, the QTC file every QTC line, and the window's
// score on the file is the entry's own score.
TEST_F(CabrilloImport, EveryRealEntryKeepsItsQsosAndItsScore) {
    const struct {
        const char* file;
        const char* stem;
        long long claim = 0;  // checked where our scoring meets the claim exactly
    } cases[] = {
        {"2024_cq-ww-cw_k3lr.log", "WWDX24C_"},     {"2025_CQ-WPX-SSB_k9ct.log", "WPX_25S_"},
        {"2025_IARU-HF_GB9WR.log", "IARU25__"},     {"2024_wae-cw_AA3B.log", "EUDX24C_", 1348563},
        {"2024_arrl-10_VP2VMM.LOG", "AR1024_6"},    {"2025_CQ-160-cw_kd4d.log", "W16025C1"},
        {"2024_arrl-dx-cw_8P5A.log", "ARRL24C_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = kRealCabrillo + c.file;
        if (!std::filesystem::exists(path)) continue;
        const CabrilloLog log = Read(Slurp(path));
        const ContestDescriptor* d = ContestOfCabrilloName(log.tag("CONTEST"));
        ASSERT_NE(d, nullptr);
        std::string reason;
        const std::optional<ContestSelection> selection = CabrilloSelection(log, *d, reason);
        ASSERT_TRUE(selection) << reason;
        EXPECT_EQ(selection->stem, c.stem);

        long uncertain = 0;
        std::vector<QsoRecord> records = CabrilloContestRecords(log, *d, tables(), uncertain);
        TestLog t;
        const ContestImportResult r = WriteNewContestFile(t.logs(), t.files, *selection, records);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.imported, static_cast<long>(log.qsos.size()));
        EXPECT_EQ(r.message, importmsg::Imported(r.imported, selection->stem));
        EXPECT_EQ(std::filesystem::file_size(t.dir / r.fileName), log.qsos.size() * kQsoRecordSize);

        const QtcImportResult qtcs = ImportCabrilloQtcs(t.logs(), t.files, log, *d, selection->stem);
        EXPECT_FALSE(qtcs.failed) << qtcs.message;
        EXPECT_EQ(qtcs.imported, d->hasQtc() ? log.qtcLines : 0);
        EXPECT_EQ(qtcs.refused, 0);
        EXPECT_EQ(std::filesystem::exists(t.dir / (selection->stem + ".QTC")), log.qtcLines > 0);

        std::size_t qsos = 0;
        const long long window = WindowScore(t, *selection, qsos);
        EXPECT_EQ(qsos, log.qsos.size());
        const CabrilloScore entry = ScoreCabrillo(log, *d, tables(), false);
        EXPECT_EQ(window, entry.scorer->score());
        if (c.claim > 0) { EXPECT_EQ(window, c.claim); }
        EXPECT_TRUE(t.messages.asked.empty());
    }
}

// The QTC lines of an entry: sent and received by the own station, the other station as
// partner; lines that do not read or do not name the own station are refused and said. The QTC
// file is written whole, so one left behind by a deleted contest file of the name does not count.
TEST_F(CabrilloImport, QtcLinesBecomeTheQtcFile) {
    const std::string qtcs =
        "QTC: 14025 CW 2024-11-23 0100 DL1AAA 3/10 K1ABC 0012 OK1XYZ 0034\n"
        "QTC: 14026 CW 2024-11-23 0101 K1ABC 1/10 DL1AAA 2 ok1xyz 34\n"
        "QTC: 14026 CW 2024-11-23 0102 K1ABC 1/10 W1XX 0002 OK1XYZ 0034\n"
        "QTC: 14026 CW 2024-11-23 0103 K1ABC 1/10 DL1AAA 0002 OK1XYZ\n"
        "QTC: 14026 CW 2024-13-23 0103 K1ABC 1/10 DL1AAA 0002 OK1XYZ 0034\n";
    const CabrilloLog log = Read(Entry("WAE CW", "CW", "ALL", std::string(kTwoCw) + qtcs));
    const ContestDescriptor& d = *ContestOfCabrilloName("WAE CW");
    ASSERT_TRUE(d.hasQtc());
    std::string reason;
    const ContestSelection s = *CabrilloSelection(log, d, reason);
    TestLog t;
    std::ofstream(t.dir / (s.stem + ".QTC")) << "an orphan line that would count as a QTC ................................ 1 S\r\n";
    long uncertain = 0;
    std::vector<QsoRecord> records = CabrilloContestRecords(log, d, tables(), uncertain);
    ASSERT_TRUE(WriteNewContestFile(t.logs(), t.files, s, records).ok);

    const QtcImportResult r = ImportCabrilloQtcs(t.logs(), t.files, log, d, s.stem);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.refused, 3);
    EXPECT_NE(r.message.find("2 QTCs into file " + s.stem + ".QTC imported."), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("W1XX 0002 OK1XYZ 0034: names the own station DL1AAA on neither side."), std::string::npos)
        << r.message;
    const std::string text = Slurp(t.dir / (s.stem + ".QTC"));
    const std::vector<std::string> lines = TextLines(text);
    ASSERT_EQ(lines.size(), 2u);
    const std::optional<QtcLine> received = ParseQtcLine(lines[0]), sent = ParseQtcLine(lines[1]);
    ASSERT_TRUE(received && sent);
    EXPECT_TRUE(received->received);
    EXPECT_EQ(received->partner, "K1ABC");
    EXPECT_EQ(received->group, "3/10");
    EXPECT_EQ(received->qtc, "0012 OK1XYZ 0034");
    EXPECT_EQ(received->band, ValidBandIndex(BandOfFrequency(14025000)));
    EXPECT_EQ(received->time.hour, 1);
    EXPECT_FALSE(sent->received);
    EXPECT_EQ(sent->partner, "K1ABC");
    EXPECT_EQ(sent->qtc, "2 OK1XYZ 34");
    EXPECT_EQ(CountQtcText(text).qtcs, 2);

    // A contest without QTC traffic takes none and says so.
    const ContestDescriptor& ww = *ContestOfCabrilloName("CQ-WW-CW");
    const QtcImportResult none = ImportCabrilloQtcs(t.logs(), t.files, log, ww, "WWDX24C_");
    EXPECT_EQ(none.imported, 0);
    EXPECT_EQ(none.refused, 5);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "WWDX24C_.QTC"));
}

// An existing contest file is never merged into; a write that fails leaves whole records only.
TEST_F(CabrilloImport, ExistingFileRefusedAndFailedWriteLeavesWholeRecords) {
    const CabrilloLog log = Read(Entry("CQ-WW-CW", "CW", "ALL", kTwoCw));
    const ContestDescriptor& d = *ContestOfCabrilloName("CQ-WW-CW");
    std::string reason;
    const ContestSelection s = *CabrilloSelection(log, d, reason);
    long uncertain = 0;

    TestLog t;
    std::vector<QsoRecord> records = CabrilloContestRecords(log, d, tables(), uncertain);
    ASSERT_TRUE(WriteNewContestFile(t.logs(), t.files, s, records).ok);
    std::vector<QsoRecord> again = CabrilloContestRecords(log, d, tables(), uncertain);
    const ContestImportResult second = WriteNewContestFile(t.logs(), t.files, s, again);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message, importmsg::kExisting);
    EXPECT_EQ(std::filesystem::file_size(t.dir / second.fileName), 2 * kQsoRecordSize);

    TestLog f;
    f.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    std::vector<QsoRecord> failing = CabrilloContestRecords(log, d, tables(), uncertain);
    const ContestImportResult failed = WriteNewContestFile(f.logs(), f.files, s, failing);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(std::filesystem::file_size(f.dir / failed.fileName) % kQsoRecordSize, 0u);
}

}  // namespace
}  // namespace orvane
