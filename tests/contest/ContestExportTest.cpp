// The contest export: every form of a few QSOs of a real entry against files checked by hand,
// the columns of the Cabrillo QSO lines, the real entries exported again as Cabrillo 3.0 and
// read back, the file names of an export and the header values' place in the settings.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FakeMessages.h"
#include "FaultyFiles.h"
#include "ContestExportQso.h"
#include "TestFolder.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestStem.h"
#include "country/CountryFileParser.h"
#include "platform/FileSystem.h"

namespace orvane {
namespace {

// The real Cabrillo entries live in a shared folder outside this test's data. Tests that need them
// skip when it is absent.
const std::string kReal = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/";
// The folder of hand-checked files that ExpectGolden compares against.
const std::string kGolden = ORVANE_TESTDATA "/contest-export/";

// Reads a whole file as bytes. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The header and the first n QSO lines of a real entry.
std::string FirstQsos(const std::string& text, int n) {
    std::string out;
    std::size_t at = 0;
    int qsos = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // Each line is taken with its '\n'. substr stops at the end of the text, so a last line
        // without '\n' is still copied whole.
        const std::string line = text.substr(at, end - at + 1);
        at = end + 1;
        // The loop stops at the (n+1)th line starting with "QSO:". For n = 12, the header and the
        // first 12 QSO lines are kept and everything after them is dropped, including the entry's
        // own END-OF-LOG: line, which is why one is appended.
        if (line.rfind("QSO:", 0) == 0 && ++qsos > n) break;
        out += line;
    }
    return out + "END-OF-LOG:\n";
}

// The country tables are parsed once per suite from COUNTRY.TXT and shared by every test through
// tables_. Build needs them to score an entry.
class ContestExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FakeMessages m;
        StartupLines s;
        NullProgress p;
        // If parsing fails, tables_ points at an empty optional, and Build then returns nullopt
        // for every entry.
        tables_ = new std::optional<CountryTables>(
            ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT", {m, s, p}));
    }
    static void TearDownTestSuite() {
        // The pointer is set back to null so that nothing reaches the freed tables after the suite
        // ends.
        delete tables_;
        tables_ = nullptr;
    }
    static std::optional<CountryTables>* tables_;

    // A contest file as the contest window would have written it: the QSOs of an entry through
    // the contest's checks, in file order.
    struct Built {
        ContestEntry entry;
        CabrilloLog log;
        long long computed = 0;  // the score of the entry as "contest score" computes it
    };
    // Build reads the Cabrillo text, finds the contest from its CONTEST tag, scores it with the
    // shared tables and copies the scored records. The EXPECTs record any failure, and the nullopt
    // returned then makes the caller's ASSERT_TRUE(b) stop the test.
    static std::optional<Built> Build(const std::string& text) {
        CabrilloRead read = ReadCabrillo(text);
        EXPECT_TRUE(read.log) << read.error;
        if (!read.log || !*tables_) return std::nullopt;
        Built b;
        b.log = std::move(*read.log);
        const ContestDescriptor* d = ContestOfCabrilloName(b.log.tag("CONTEST"));
        EXPECT_NE(d, nullptr) << b.log.tag("CONTEST");
        if (!d) return std::nullopt;
        const CabrilloScore score = ScoreCabrillo(b.log, *d, **tables_, true);
        // The computed score is kept so that tests can check the exported CLAIMED-SCORE against
        // it.
        b.computed = score.scorer->score();
        b.entry.contest = d;
        b.entry.qtcs = score.qtcs;
        // "SSB" is checked before "CW". "CQ-WW-CW" therefore gives kContestModeCw, and a tag with
        // neither word gives kContestModeMixed.
        const int mode = b.log.tag("CONTEST").find("SSB") != std::string::npos ? kContestModeFone
                         : b.log.tag("CONTEST").find("CW") != std::string::npos ? kContestModeCw
                                                                                 : kContestModeMixed;
        b.entry.mode = mode;
        // The stem's year comes from the first QSO, or 2024 for an entry without QSOs. For the
        // 2024 K3LR entry this yields the stem "WWDX24C_" asserted later.
        const int year = b.log.qsos.empty() ? 2024 : b.log.qsos.front().date.year;
        b.entry.stem = ComposeStem(StemCode(*d, 0), year, mode, kAllContestBands, 0);
        for (const ScoredCabrilloQso& q : score.qsos) {
            QsoRecord r = q.record;
            // ordinary is reset to 0, as ExportQso does.
            r.ordinary = 0;
            b.entry.records.push_back(r);
        }
        return b;
    }

    // Proposes header values from the entry's contest and stem, the log's CALLSIGN tag, all bands
    // and the entry's mode, then sets kHz as the caller asks.
    static ContestHeaderValues HeaderOf(const Built& b, bool kHz) {
        HeaderProposal p{b.entry.contest, b.entry.stem, b.log.tag("CALLSIGN"), true, kAllContestBands, b.entry.mode, false};
        ContestHeaderValues h = ProposeHeaderValues(p, {});
        h.kHz = kHz;
        return h;
    }
};

// Stays null until SetUpTestSuite runs.
std::optional<CountryTables>* ContestExport::tables_ = nullptr;

// A one-line dump of a parsed QSO for failure messages: frequency text, band, Hz, mode, date,
// time, both calls with their exchange words, and the transmitter.
std::string Describe(const CabrilloQso& q) {
    std::string s = q.frequency + "/" + std::to_string(q.band) + "/" + std::to_string(q.frequencyHz) + " m" +
                    std::to_string(q.mode) + " " + std::to_string(q.date.year) + "-" + std::to_string(q.date.month) +
                    "-" + std::to_string(q.date.day) + " " + std::to_string(q.time.hour) + ":" +
                    std::to_string(q.time.minute) + " " + q.sentCall + " [";
    for (const std::string& w : q.sent) s += w + ",";
    s += "] " + q.rcvdCall + " [";
    for (const std::string& w : q.rcvd) s += w + ",";
    return s + "] t" + std::to_string(q.transmitter);
}

// Compares with the file checked by hand; ORVANE_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = kGolden + name;
    // Any value of the variable, even an empty one, switches to writing. The comparison is then
    // skipped, so such a run passes whatever the output.
    if (std::getenv("ORVANE_UPDATE_GOLDEN")) {
        // The file is written in binary so the CRLF line endings are kept as produced.
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, Slurp(path)) << name;
}

// Twelve QSOs of K3LR's CQ WW CW entry (multi-multi, assisted; zone 5 sent) in every form.
TEST_F(ContestExport, EveryFormOfARealEntryIsTheFileCheckedByHand) {
    if (!std::filesystem::exists(kReal + "2024_cq-ww-cw_k3lr.log")) GTEST_SKIP() << "no real logs here";
    // The header and the first 12 QSO lines of the entry.
    const auto b = Build(FirstQsos(Slurp(kReal + "2024_cq-ww-cw_k3lr.log"), 12));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->entry.records.size(), 12u);
    ContestHeaderValues h = HeaderOf(*b, true);
    h.categoryOperator = "MULTI-MULTI";
    h.assisted = "ASSISTED";
    h.section = "WPA";
    h.operators = "K3LR K3UA WF7T";
    h.name = "Timothy J. Duffy";
    h.club = "North Coast Contesters";
    h.soapbox[0] = "Twelve QSOs of a real entry.";
    h.offTimes[0] = {2024, 11, 23, 2330, 30};  // over midnight
    const ContestTally t = TallyContest(b->entry, {});
    ContestExportChoices choices;
    // The context holds pointers to the entry, tally, header and choices, plus a fixed time, so
    // every form is produced identically on every run.
    const ExportContext c{&b->entry, &t, &h, &choices, {{2024, 11, 26}, {9, 30}}};
    EXPECT_EQ(b->entry.stem, "WWDX24C_");
    EXPECT_EQ(h.contest, "CQ-WW-CW");
    // Cabrillo 3.0 and 2.0 of the same context, each compared with its own hand-checked file.
    ExpectGolden("k3lr-cabrillo3.CBR", CabrilloText(c, true));
    ExpectGolden("k3lr-cabrillo2.CBR", CabrilloText(c, false));
    ExpectGolden("k3lr-text.CBR", PlainLogText(c));
    ExpectGolden("k3lr-text.SUM", SummaryText(c));
    ExpectGolden("k3lr-stf1.CBR", Stf1Text(c));
    ExpectGolden("k3lr.DUP", DupListText(c));
    // The statistics are built from the entry and the tally alone, without the header.
    ExpectGolden("k3lr.STA", StatisticsText(b->entry, t));
    // The claimed score is the computed one.
    EXPECT_NE(CabrilloText(c, true).find("CLAIMED-SCORE: " + std::to_string(b->computed) + "\r\n"), std::string::npos);
}

// Runs a command through popen with stderr merged into stdout and returns all of its output. rc
// gets the exit code, or -1 when the process did not exit normally. If popen fails, the output is
// empty and rc keeps its old value.
std::string Shell(const std::string& command, int& rc) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    // fread is called until it returns 0, and exactly the n bytes read each time are appended.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// tlf, the contest logger of Debian, imports our Cabrillo 3.0 lines: each QSO comes back with
// its call and exchange, and tlf's own points for it are ours.
TEST_F(ContestExport, TlfImportsOurCabrilloLines) {
    int rc = 0;
    // `command -v` exits with a non-zero code when tlf is not on the path.
    Shell("command -v tlf", rc);
    if (rc != 0) GTEST_SKIP() << "tlf is not installed (scripts/setup installs it)";
    struct Case {
        std::string file, call, rules;
        int qsos;
    };
    // Each case gives the real file, the station's call, the rules name handed to the import
    // script and the number of QSO lines to take.
    for (const Case& k : {Case{"2024_cq-ww-cw_k3lr.log", "K3LR", "cqww", 40},
                          Case{"2025_CQ-WPX-SSB_k9ct.log", "K9CT", "wpx", 40}}) {
        SCOPED_TRACE(k.file);
        // A GTEST_SKIP inside the loop ends the whole test, including any case not yet run.
        if (!std::filesystem::exists(kReal + k.file)) GTEST_SKIP() << "no real logs here";
        const auto b = Build(FirstQsos(Slurp(kReal + k.file), k.qsos));
        ASSERT_TRUE(b);
        const ContestHeaderValues h = HeaderOf(*b, true);
        const ContestTally t = TallyContest(b->entry, {});
        ContestExportChoices choices;
        TempDir dir;
        // The entry is written as Cabrillo 3.0 with kHz frequencies and a default time.
        std::ofstream(dir / "entry.cbr", std::ios::binary) << CabrilloText({&b->entry, &t, &h, &choices, {}}, true);
        // The script gets the file, the call and the rules. It must exit with 0 and print one line
        // per QSO, in log order.
        const std::string out = Shell("'" ORVANE_TESTDATA "/../../scripts/tlf-import' '" + dir / "entry.cbr" + "' " +
                                          k.call + " " + k.rules,
                                      rc);
        ASSERT_EQ(rc, 0) << out;
        std::istringstream lines(out);
        std::string line;
        std::size_t i = 0;
        // Each output line is matched with the tally's QSO at the same index. A line beyond the
        // tally's count fails the test.
        for (; std::getline(lines, line); ++i) {
            ASSERT_LT(i, t.qsos.size()) << line;
            std::istringstream words(line);
            const std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            ASSERT_GE(w.size(), 8u) << line;
            const QsoRecord& r = *t.qsos[i].record;
            // The fifth word is the call. The received number must appear as a word set off by
            // blanks, and the last word must equal the record's points.
            EXPECT_EQ(w[4], r.callSign.str()) << line;
            EXPECT_NE(line.find(" " + r.rcvdNr.str() + " "), std::string::npos) << line;
            EXPECT_EQ(w.back(), std::to_string(r.points)) << line;
        }
        // The script must print exactly as many lines as the tally has QSOs.
        EXPECT_EQ(i, t.qsos.size());
    }
}

// The columns of a QSO line in both versions.
TEST_F(ContestExport, CabrilloQsoLineColumns) {
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    // The context c below points at e, h and choices. Setting h.kHz and choices.dupesAsXQso later
    // therefore changes what the following CabrilloText calls produce.
    ContestEntry e{&wwdx, "WWDX07C_", {}, kContestModeCw};
    // Six QSOs: K3LR on 20 m, OH2BH on 2 m, a 15-character call on 40 m, a second K3LR on 20 m,
    // one on 10.11 MHz, and JA1ABC in mode 1 on 20 m.
    e.records = {ExportQso("K3LR", 14025300, 0, "14", "5"), ExportQso("OH2BH", 144300000, 0, "14", "15"),
                 ExportQso("DL1ABC/MM/1234A", 7010000, 0, "14", "14"), ExportQso("K3LR", 14026000, 0, "14", "5"),
                 ExportQso("W1AW", 10110000, 0, "14", "5"), ExportQso("JA1ABC", 14200000, 1, "14", "25")};
    ContestHeaderValues h;
    h.call = "DL1ABC";
    ContestExportChoices choices;
    const ContestTally t = TallyContest(e, {});
    ExportContext c{&e, &t, &h, &choices, {}};
    struct Case {
        int qso;
        bool kHz, v3;
        std::string_view frequency;
    };
    // Version 2.0 pads the frequency to six columns. With kHz, 14.0253 MHz gives " 14025"; without
    // it, the band's lower edge " 14000". 144.3 MHz gives "   144" either way, and 10.11 MHz
    // without kHz gives six blanks. Version 3.0 gives the same numbers without padding.
    for (const Case k : {Case{0, true, false, " 14025"}, Case{0, false, false, " 14000"}, Case{1, true, false, "   144"},
                         Case{1, false, false, "   144"}, Case{4, true, false, " 10110"}, Case{4, false, false, "      "}, Case{0, true, true, "14025"},
                         Case{0, false, true, "14000"}, Case{1, true, true, "144"}})
        EXPECT_EQ(CabrilloFrequency(e.records[static_cast<std::size_t>(k.qso)], k.kHz, k.v3), k.frequency)
            << k.qso << k.kHz << k.v3;
    h.kHz = true;
    const std::string v2 = CabrilloText(c, false);
    // The call is padded to 13 characters plus a blank, the report to three, and the exchange
    // number to six plus a blank. The line ends with transmitter 0.
    EXPECT_NE(v2.find("QSO: 14025 CW 2007-11-24 1305 DL1ABC        599 14     K3LR          599 5      0\r\n"), std::string::npos)
        << v2;
    // A call of 15 characters is cut to 13.
    EXPECT_NE(v2.find(" DL1ABC/MM/123 599 14     0\r\n"), std::string::npos) << v2;
    // Mode 1 prints as PH, with its report 59 padded to three columns.
    EXPECT_NE(v2.find("QSO: 14200 PH 2007-11-24 1305 DL1ABC        59  14     JA1ABC        59  25     0\r\n"), std::string::npos);
    const std::string v3 = CabrilloText(c, true);
    EXPECT_NE(v3.find("QSO: 14025 CW 2007-11-24 1305 DL1ABC        599 14     K3LR          599 5      0\r\n"), std::string::npos)
        << v3;
    EXPECT_NE(v3.find(" DL1ABC/MM/1234A 599 14     0\r\n"), std::string::npos) << v3;  // 3.0 keeps the whole call
    // The second K3LR on 20 m is a duplicate: kept as a QSO line, or as X-QSO when asked for.
    EXPECT_EQ(t.qsos[3].duplicate, true);
    // The next line's CabrilloText call sees this change through c.
    choices.dupesAsXQso = true;
    EXPECT_NE(CabrilloText(c, true).find("X-QSO: 14026 CW"), std::string::npos);
    // Every 3.0 QSO line splits into the same number of words: "QSO:", frequency, mode, date,
    // time, 2 x (call, report, zone) and the transmitter.
    std::size_t at = 0;
    // at += 5 steps past the "QSO: " just found, so the next search finds the next line. v3 was
    // made before dupesAsXQso was set, so it holds no X-QSO lines.
    while ((at = v3.find("QSO: ", at)) != std::string::npos) {
        const std::string line = v3.substr(at, v3.find("\r\n", at) - at);
        std::istringstream words(line);
        // Counts the blank-separated words of the line.
        EXPECT_EQ(std::distance(std::istream_iterator<std::string>(words), {}), 12) << line;
        at += 5;
    }
}

// The exchange columns of the contests whose sponsors want their own layout (version 2.0).
TEST_F(ContestExport, CabrilloExchangeLayoutsOfTheSponsors) {
    // Each case gives the contest, the mode of its one QSO, the sent and received exchange as
    // stored, and the QSO line expected in version 2.0.
    struct Case {
        std::string_view contest;
        int mode;
        std::string_view sent, rcvd, line;
    } const cases[] = {
        {"BARTG HF RTTY", 2, "001 1234", "0021300",
         "QSO: 14000 RY 2007-11-24 1305 DL1ABC     599 001  1234 G3XYZ      599 002  1300"},
        {"RSGB IOTA", 0, "001 EU005", "012", "QSO: 14000 CW 2007-11-24 1305 DL1ABC        599 001  EU-005 G3XYZ         599 012  ------ 0"},
        {"SSA Monthly HF (SM)", 0, "12ABC", "7XY", "QSO: 14000 CW 2007-11-24 1305 DL1ABC        599   12 ABC    G3XYZ         599    7 XY"},
        {"Helvetia", 0, "12", "5ZH", "QSO: 14000 CW 2007-11-24 1305 DL1ABC        599 0012 --      G3XYZ         599 0005 ZH"},
        {"TOPS Activity", 0, "001 ABC", "3 K", "QSO: 14000 CW 2007-11-24 1305 DL1ABC        599 001  ABC    G3XYZ         599 3    K"},
        {"CQ World Wide DX", 2, "14", "5MA", "QSO: 14000 RY 2007-11-24 1305 DL1ABC        599 14 DX  G3XYZ         599 5 MA   0"},
        {"CQ World Wide DX", 0, "14", "5", "QSO: 14000 CW 2007-11-24 1305 DL1ABC        599 14     G3XYZ         599 5      0"},
    };
    for (const Case& k : cases) {
        const ContestDescriptor& d = ContestByName(k.contest);
        // Makes sure the lookup found the named contest, so a misspelt name fails here rather than
        // further on.
        ASSERT_EQ(d.name, k.contest);
        // One QSO with G3XYZ on 14.025 MHz. kHz is not set, so the frequency prints as the band
        // edge 14000.
        ContestEntry e{&d, "XXXX07C_", {ExportQso("G3XYZ", 14025000, k.mode, k.sent, k.rcvd)}, kContestModeMixed};
        ContestHeaderValues h;
        h.call = "DL1ABC";
        ContestExportChoices choices;
        const ContestTally t = TallyContest(e, {});
        const std::string text = CabrilloText({&e, &t, &h, &choices, {}}, false);
        EXPECT_NE(text.find(std::string(k.line) + "\r\n"), std::string::npos) << k.contest << "\n" << text;
    }
}

// The QSO lines of the plain text and STF1 where the contest asks for its own columns.
TEST_F(ContestExport, PlainTextAndStf1ColumnsOfTheContests) {
    // Each case gives the contest, the form, whether only a check log is wanted, the frequency,
    // the exchange, and the expected title row and QSO line.
    struct Case {
        std::string_view contest;
        ContestExportForm form;
        bool checkLog;
        std::int64_t hz;
        std::string_view sent, rcvd, title, line;
    } const cases[] = {
        {"European Sprint", ContestExportForm::Text, false, 14025000, "12TOM", "7JIM",
         " MHz Mode YYYY-MM-DD UTC  Call            Sent      Received  Points Multiplier",
         "  14 CW   2007-11-24 1305 G3XYZ           12 TOM    7 JIM         0"},
        {"Ten Ten Intern.", ContestExportForm::Text, false, 28025000, "", "1234",
         " MHz Mode YYYY-MM-DD UTC  Call            Received                                Pts",
         "  28 CW   2007-11-24 1305 G3XYZ           JOE OHIO 1234                            0"},
        {"CQ World Wide DX", ContestExportForm::Text, true, 14025000, "14", "5",
         " MHz Mode YYYY-MM-DD UTC  Call            Sent     Received",
         "  14 CW   2007-11-24 1305 G3XYZ           599 14   599 5"},
        {"DARC 10m", ContestExportForm::Stf1, false, 28025000, "001ABC", "5",
         "QsoOrder Date Time Band Mode Call SRst Sent Sent2 RRst Rcvd Rcvd2 Pts Mult Mult2",
         "20071124 1305  10 CW    G3XYZ           599 001 ABC 599 5   -       C -        -"},
    };
    for (const Case& k : cases) {
        const ContestDescriptor& d = ContestByName(k.contest);
        ASSERT_EQ(d.name, k.contest);
        QsoRecord r = ExportQso("G3XYZ", k.hz, 0, k.sent, k.rcvd);
        // Name and QTH are set for every case; only Ten Ten's received column shows them, as "JOE
        // OHIO 1234".
        r.name = "JOE";
        r.qth = "OHIO";
        ContestEntry e{&d, "XXXX07C_", {r}, kContestModeCw};
        ContestHeaderValues h;
        h.call = "DL1ABC";
        ContestExportChoices choices;
        // Set only for the CQ WW case, whose expected title has no points column.
        choices.onlyCheckLog = k.checkLog;
        const ContestTally t = TallyContest(e, {});
        const ExportContext c{&e, &t, &h, &choices, {}};
        const std::string text = k.form == ContestExportForm::Text ? PlainLogText(c) : Stf1Text(c);
        EXPECT_NE(text.find(std::string(k.title) + "\r\n"), std::string::npos) << k.contest << "\n" << text;
        EXPECT_NE(text.find(std::string(k.line) + "\r\n"), std::string::npos) << k.contest << "\n" << text;
    }
}

TEST_F(ContestExport, CheckLogHasNoClaimedScoreAndTheCategoryChecklog) {
    const ContestDescriptor& wwdx = ContestByName("CQ World Wide DX");
    ContestEntry e{&wwdx, "WWDX07C_", {ExportQso("K3LR", 14025300, 0, "14", "5")}, kContestModeCw};
    // The header is proposed with the last flag set, which yields the CHECKLOG category asserted
    // below.
    ContestHeaderValues h = ProposeHeaderValues({&wwdx, "WWDX07C_", "DL1ABC", false, kAllContestBands, kContestModeCw, true}, {});
    ContestExportChoices choices;
    choices.onlyCheckLog = true;
    const ContestTally t = TallyContest(e, {});
    const ExportContext c{&e, &t, &h, &choices, {}};
    const std::string v2 = CabrilloText(c, false), v3 = CabrilloText(c, true);
    EXPECT_EQ(v2.find("CLAIMED-SCORE"), std::string::npos);
    EXPECT_EQ(v3.find("CLAIMED-SCORE"), std::string::npos);
    // Version 2.0 puts the operator, band and power categories on one CATEGORY line, while version
    // 3.0 gives CATEGORY-OPERATOR its own line.
    EXPECT_NE(v2.find("\r\nCATEGORY: CHECKLOG ALL HIGH\r\n"), std::string::npos) << v2;
    EXPECT_NE(v3.find("\r\nCATEGORY-OPERATOR: CHECKLOG\r\n"), std::string::npos) << v3;
    EXPECT_NE(v2.find("\r\nCONTEST: CQ-WW-CW\r\n"), std::string::npos) << v2;
    // A value with a line break (a settings file of another program) stays on its line.
    h.name = "Anna\r\nQSO: 14000 CW";
    const std::string injected = CabrilloText(c, true);
    // The CRLF inside the value becomes two blanks, both in the Cabrillo header and in the summary
    // sheet.
    EXPECT_NE(injected.find("\r\nNAME: Anna  QSO: 14000 CW\r\n"), std::string::npos) << injected;
    EXPECT_NE(SummaryText(c).find("NAME     : Anna  QSO: 14000 CW\r\n"), std::string::npos);
}

// Statistics of a contest without multipliers: the result column is 0, no division by zero;
// VHF kilometres times multipliers times 100 pass 32 bits.
TEST(ContestExportStatistics, HourResultWithoutMultipliersAndWithLargeValues) {
    // These zero arguments give 0 rather than a division by zero.
    EXPECT_EQ(HourResult(0, 500, 0, 100), 0);
    EXPECT_EQ(HourResult(10, 0, 2, 0), 0);
    EXPECT_EQ(HourResult(10, 100, 10, 100), 100);
    // The expected value in integer arithmetic: (1000 - 810) * 100 / 1000 = 19.
    EXPECT_EQ(HourResult(10, 100, 1, 10), (1000 - 9 * 90) * 100 / 1000);
    // 9000000 * 400 * 100 = 360000000000, far beyond 32 bits, and the result is still 100.
    EXPECT_EQ(HourResult(400, 9000000, 400, 9000000), 100);
}

// A VHF contest's statistics: its bands 50 MHz to 10 GHz and the squares of the work list,
// squares outside AA00..RR99 left out.
TEST(ContestExportStatistics, VhfBandsAndSquares) {
    const ContestDescriptor& vhf = ContestByName("IARU-Region-1 VHF-Wettbewerb");
    ContestEntry e{&vhf, "IA1V26__", {}, kContestModeMixed};
    // Two locators in JO62 that differ in case, ZZ99 outside the allowed range, the four-character
    // JN58, and the three-character AB1.
    for (const char* loc : {"JO62QM", "jo62ab", "ZZ99", "JN58", "AB1"}) {
        QsoRecord r = ExportQso("DL1ABC", 144300000, 0, "001JO50", "002JO62");
        r.locator = loc;
        e.records.push_back(r);
    }
    const ContestTally t = TallyContest(e, {});
    const std::string text = StatisticsText(e, t);
    // One column for each of the eight bands, in ascending order.
    EXPECT_NE(text.find("\r\n        6m      2m      70cm    23cm    13cm    9cm     6cm     3cm\r\n"), std::string::npos)
        << text;
    // Both JO62 locators count together as 2, and JN58 counts 1. Neither ZZ99 nor AB1 appears in
    // the list.
    EXPECT_NE(text.find("\r\nSquares\r\nJN58 :     1\r\nJO62 :     2\r\n\r\n"), std::string::npos) << text;
}

// Every real entry exported again as Cabrillo 3.0 and read back: each QSO line carries the
// same date, time, frequency, mode, calls and exchange words, and the claimed score is ours.
TEST_F(ContestExport, RealEntriesComeBackLineForLine) {
    // The whole test is skipped when the folder of real entries is missing.
    if (!std::filesystem::exists(kReal)) GTEST_SKIP() << "no real logs here";
    TempDir dir;
    std::string written;
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(kReal)) {
        const std::string name = f.path().filename().string();
        // Takes every file whose name contains ".log" or ".LOG" anywhere.
        if (name.find(".log") == std::string::npos && name.find(".LOG") == std::string::npos) continue;
        SCOPED_TRACE(name);
        ++files;
        const auto b = Build(Slurp(f.path().string()));
        ASSERT_TRUE(b);
        const ContestHeaderValues h = HeaderOf(*b, true);
        const ContestTally t = TallyContest(b->entry, {});
        ContestExportChoices choices;
        const std::string text = CabrilloText({&b->entry, &t, &h, &choices, {}}, true);
        // Each export is also written to the temporary folder, and its quoted path is added to the
        // checker's command line.
        std::ofstream(dir / (name + ".CBR"), std::ios::binary) << text;
        written += " '" + dir / (name + ".CBR") + "'";
        const CabrilloRead back = ReadCabrillo(text);
        ASSERT_TRUE(back.log) << back.error;
        // The CLAIMED-SCORE tag read back must equal the score Build computed.
        EXPECT_EQ(back.log->tag("CLAIMED-SCORE"), std::to_string(b->computed));
        ASSERT_EQ(back.log->qsos.size(), b->log.qsos.size());
        int differ = 0;
        for (std::size_t i = 0; i < b->log.qsos.size(); ++i) {
            const CabrilloQso& in = b->log.qsos[i];
            const CabrilloQso& out = back.log->qsos[i];
            // The transmitter is compared only when both sides carry a non-negative number.
            const bool same = in.date.year == out.date.year && in.date.month == out.date.month &&
                              in.date.day == out.date.day && in.time.hour == out.time.hour &&
                              in.time.minute == out.time.minute && in.band == out.band &&
                              in.frequencyHz == out.frequencyHz && in.mode == out.mode && in.rcvdCall == out.rcvdCall &&
                              in.sent == out.sent && in.rcvd == out.rcvd &&
                              (in.transmitter < 0 || out.transmitter < 0 || in.transmitter == out.transmitter);
            // Only the first four differences are reported, but differ keeps counting, so the
            // EXPECT below reports the full count.
            if (!same && ++differ < 5)
                ADD_FAILURE() << "line " << in.line << ": " << Describe(in) << "\ncomes back as line " << out.line
                              << ": " << Describe(out);
        }
        EXPECT_EQ(differ, 0);
    }
    // The shared folder must hold exactly seven real entries.
    EXPECT_EQ(files, 7);
    // The strict reader of the sponsors' robots takes every one of them.
    const std::string command = "python3 '" ORVANE_TESTDATA "/../../scripts/check-cabrillo'" + written + " 2>&1";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // pclose returns the wait status, which is 0 only when the checker exited normally with code
    // 0.
    EXPECT_EQ(pclose(p), 0) << out;
}

}  // namespace
}  // namespace orvane
