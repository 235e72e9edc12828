// The first 500 QSOs of real contest entries typed into the contest window (call, exchange,
// Log) on a fresh contest file: the window ends with the points and multipliers that
// "orvane-cli contest score" computes from those 500 lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContestEntryFixture.h"
#include "contest/CabrilloScore.h"

namespace orvane {
namespace {

// Cuts a real Cabrillo file down to its header and first 500 QSO lines, then types every QSO into
// the controller in past mode. The scorer and the last score-table row are then compared with what
// the command-line tool prints for the same cut file. RunCli keeps the tool's last output line,
// and TypeFirst500 skips the test when the file is absent. kReal is the directory holding those
// logs.
const std::string kReal = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/";

struct CliScore {
    // -1 marks a value the tool did not print, so that field fails its comparison.
    long qsos = -1, dupes = -1, points = -1;
    int mult1 = -1, mult2 = -1;
    long long score = -1;
};

CliScore RunCli(const std::string& path) {
    CliScore s;
    const std::string command = std::string(ORVANE_CLI) + " contest score '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return s;
    char line[512];
    std::string last;
    while (std::fgets(line, sizeof line, pipe)) last = line;
    pclose(pipe);
    std::sscanf(last.c_str(), "qsos=%ld dupes=%ld points=%ld mult1=%d mult2=%d score=%lld", &s.qsos, &s.dupes, &s.points,
                &s.mult1, &s.mult2, &s.score);
    return s;
}

void TypeFirst500(const std::string& file, int contestMode) {
    const std::string path = kReal + file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path;
    std::ifstream in(path, std::ios::binary);
    std::string header, qsoLines, line;
    int count = 0;
    while (std::getline(in, line) && count < 500) {
        if (line.rfind("QSO:", 0) == 0) {
            qsoLines += line + "\n";
            ++count;
        } else if (count == 0 && line.rfind("X-QSO:", 0) != 0) {
            header += line + "\n";
        }
    }
    ASSERT_EQ(count, 500);
    const std::string text = header + qsoLines + "END-OF-LOG:\n";
    CabrilloRead read = ReadCabrillo(text);
    ASSERT_TRUE(read.log) << read.error;
    const ContestDescriptor* d = ContestOfCabrilloName(read.log->tag("CONTEST"));
    ASSERT_NE(d, nullptr);

    ContestEntryFixture f(d->name, contestMode, kAllContestBands, kNumberingPrivate, read.log->tag("CALLSIGN"));
    ASSERT_TRUE(f.c);
    const std::string cut = f.t.dir.path() + "first500.log";
    // The cut text is written out so the tool scores exactly what was typed.
    std::ofstream(cut, std::ios::binary) << text;

    ContestEntryController& c = *f.c;
    c.setPastMode(true);
    for (const CabrilloQso& q : read.log->qsos) {
        const QsoRecord typed = CabrilloRecord(q);
        c.setDate(q.date);
        char hhmm[8];
        // % 100 keeps each part to two digits, so "HHMM" fits hhmm; 5:10 becomes "0510".
        std::snprintf(hhmm, sizeof hhmm, "%02u%02u", q.time.hour % 100u, q.time.minute % 100u);
        ASSERT_TRUE(c.setUtcText(hhmm)) << q.line;
        // The frequency in Hz is typed as whole kHz, so 14025000 becomes "14025"; lines without a
        // frequency set the band instead.
        if (q.frequencyHz > 0) ASSERT_TRUE(c.setFrequencyText(std::to_string(q.frequencyHz / 1000))) << q.line;
        else c.setBand(q.band);
        c.setMode(q.mode);
        c.setCall(q.rcvdCall);
        c.setSentRst(typed.sentRst.view());
        c.setSent(typed.sentNr.view());
        c.setRcvdRst(typed.rcvdRst.view());
        c.setRcvd(typed.rcvdNr.view());
        ContestField focus;
        LogOutcome out = c.Log(focus);
        if (out == LogOutcome::Blocked) out = c.Log(focus);  // the second press logs what the check doubts
        ASSERT_EQ(out, LogOutcome::Logged) << "line " << q.line << ": " << c.errorLine();
    }
    EXPECT_EQ(f.open->session.count(), 500u);

    const CliScore cli = RunCli(cut);
    const ContestScorer& s = c.scorer();
    std::printf("%s: window qsos=%ld dupes=%ld points=%ld mult1=%d mult2=%d score=%lld; cli score=%lld\n", file.c_str(),
                s.qsos(), s.dupes(), s.points(), s.lists().total(1), s.lists().total(2), s.score(), cli.score);
    EXPECT_EQ(s.qsos(), cli.qsos);
    EXPECT_EQ(s.dupes(), cli.dupes);
    EXPECT_EQ(s.points(), cli.points);
    EXPECT_EQ(s.lists().total(1), cli.mult1);
    EXPECT_EQ(s.lists().total(2), cli.mult2);
    EXPECT_EQ(s.score(), cli.score);
    // The score table's total column says the same.
    const ScoreTable table = c.scoreTable();
    ASSERT_FALSE(table.cells.empty());
    // Column 5 of the last row is the total score, and column 0 the QSO count.
    EXPECT_EQ(table.cells.back()[5], std::to_string(cli.score));
    EXPECT_EQ(table.cells.back()[0], "500");
}

TEST(ContestEntryRealLog, CqWorldWideCwFirst500) { TypeFirst500("2024_cq-ww-cw_k3lr.log", kContestModeCw); }

TEST(ContestEntryRealLog, WpxSsbFirst500) { TypeFirst500("2025_CQ-WPX-SSB_k9ct.log", kContestModeFone); }

}  // namespace
}  // namespace orvane
