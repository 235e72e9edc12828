// Whole contest entries that stations sent to the sponsors, scored as the contest window scores
// them, against the score each station claimed (computed by its own logger with the country
// data of that day). Our country data are those delivered with the program. The computed
// counts are printed beside the claims; the differences are explained per log below.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeMessages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/CabrilloScore.h"
#include "country/CountryFileParser.h"

namespace orvane {
namespace {

const std::string kReal = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RealContestLogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FakeMessages m;
        StartupLines s;
        NullProgress p;
        tables_ = new std::optional<CountryTables>(
            ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT", {m, s, p}));
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static std::optional<CountryTables>* tables_;

    struct Scored {
        CabrilloScore score;
        CabrilloLog log;
        long long claimed = 0;
    };

    // Reads and scores a log; prints the counts beside the claim.
    std::optional<Scored> Score(const std::string& file, const char* contest) {
        const std::string path = kReal + file;
        if (!std::filesystem::exists(path)) return std::nullopt;
        EXPECT_TRUE(*tables_);
        CabrilloRead read = ReadCabrillo(Slurp(path));
        EXPECT_TRUE(read.log) << read.error;
        if (!read.log || !*tables_) return std::nullopt;
        const ContestDescriptor* d = ContestOfCabrilloName(read.log->tag("CONTEST"));
        EXPECT_NE(d, nullptr);
        if (!d) return std::nullopt;
        EXPECT_EQ(d->name, contest);
        Scored s{{}, std::move(*read.log), 0};
        s.score = ScoreCabrillo(s.log, *d, **tables_, false);
        const std::string claimed = s.log.tag("CLAIMED-SCORE");
        s.claimed = claimed.empty() ? 0 : std::stoll(claimed);
        const ContestScorer& c = *s.score.scorer;
        std::printf("%-32s qsos=%ld dupes=%ld points=%ld qtc=%ld mult1=%d mult2=%d score=%lld claimed=%lld (%+.3f%%)\n",
                    file.c_str(), c.qsos(), c.dupes(), c.points(), c.qtcPoints(), c.lists().total(1),
                    c.lists().total(2), c.score(), s.claimed,
                    s.claimed ? 100.0 * static_cast<double>(c.score() - s.claimed) / static_cast<double>(s.claimed) : 0.0);
        return s;
    }

    static void ExpectWithin(const Scored& s, double percent) {
        const double diff = std::abs(static_cast<double>(s.score.scorer->score() - s.claimed));
        EXPECT_LE(diff, static_cast<double>(s.claimed) * percent / 100.0)
            << "computed " << s.score.scorer->score() << ", claimed " << s.claimed;
    }
};

std::optional<CountryTables>* RealContestLogs::tables_ = nullptr;

#define SCORE_OR_SKIP(var, file, contest)                       \
    auto var = Score(file, contest);                            \
    if (!var) GTEST_SKIP() << "the real logs are not here: " << kReal

// 32,567,548 against 32,607,180 claimed (-0.12%): the claim is 33,860 points times 963
// multipliers, ours 33,854 times 962. Two calls resolve differently with our (older) country
// data: RN2FQ (twice, 3 points each) comes out as Kaliningrad, whose zone 15 makes its zone 16
// "Wrong CQ zone." and 0 points; FO/NX1P comes out in zone 32, so its zone 31 on 10 m, a new
// multiplier for the station, is refused.
TEST_F(RealContestLogs, CqWorldWideCw) {
    SCORE_OR_SKIP(s, "2024_cq-ww-cw_k3lr.log", "CQ World Wide DX");
    EXPECT_EQ(s->score.scorer->qsos(), 12435);
    EXPECT_EQ(s->score.scorer->points(), 33854);
    EXPECT_EQ(s->score.scorer->lists().total(1) + s->score.scorer->lists().total(2), 962);
    // The own zone is the one sent: 5 of the USA's zones.
    const CqZoneSet& own = s->score.scorer->context().own.country.cqZones;
    EXPECT_EQ(own.count(), 1u);
    EXPECT_TRUE(own.test(5));
    ExpectWithin(*s, 0.2);
}

// 22,194,480 against 22,211,974 claimed (-0.08%).
TEST_F(RealContestLogs, CqWpxSsb) {
    SCORE_OR_SKIP(s, "2025_CQ-WPX-SSB_k9ct.log", "CQ World Wide WPX");
    EXPECT_EQ(s->score.scorer->qsos(), 5905);  // the 5 X-QSO lines are left out
    ExpectWithin(*s, 1.0);
}

// The claim of this check log (4,962,600) cannot come from the sponsor's rules: QSOs score 1, 3
// or 5 points, so its 2,548 QSOs that are no duplicates make at most 12,740 points, and the
// claim would need 390 or more multipliers; but 4,962,600 = 2^3 * 3^3 * 5^2 * 919 has no
// divisor between 361 and 449, and the log holds only 261 different zones and societies per
// band (393 even per band and mode, which the rules do not count). So no reading of the rules
// reaches it. Ours is 7,829 points times 257 multipliers; the 9 QSOs our checks refuse have a
// zone outside their entity's (SO5CW 18, RC9J 21, TO7K 53, DA1TT 27): busted exchanges.
TEST_F(RealContestLogs, IaruHf) {
    SCORE_OR_SKIP(s, "2025_IARU-HF_GB9WR.log", "IARU HF World Championship");
    EXPECT_EQ(s->score.scorer->qsos(), 2583);
    EXPECT_EQ(s->score.scorer->dupes(), 35);
    EXPECT_TRUE(s->score.scorer->context().own.country.ituZones.test(27));
    EXPECT_EQ(s->claimed, 4962600);
    EXPECT_EQ(s->score.scorer->score(), 2012053);
}

// 281,083 against 277,700 claimed (+1.2%), all of it two calls: our country data take KG4W and
// KG4USN for Guantanamo Bay (5 points each, KG4 a multiplier), while only KG4 with a two-letter
// suffix is Guantanamo and these are stations in Virginia and Maryland (2 points, their states
// already worked). With the two calls assigned to the USA, as the operator does in the program,
// the score is the claim to the point: 2,777 points times 100 multipliers.
TEST_F(RealContestLogs, Cq160Cw) {
    SCORE_OR_SKIP(s, "2025_CQ-160-cw_kd4d.log", "CQ World Wide 160-meter");
    EXPECT_EQ(s->score.scorer->qsos(), 798);
    EXPECT_EQ(s->score.scorer->score(), 281083);

    const std::string delivered = Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT");
    const std::string text = delivered + SpecialCallsAppendix(delivered, "\r\nKG4W            W\r\nKG4USN          W");
    FakeMessages m;
    StartupLines st;
    NullProgress p;
    const std::optional<CountryTables> assigned = ParseCountryText(text, "CNTY_OWN.TXT", {m, st, p});
    ASSERT_TRUE(assigned);
    const CabrilloScore fixed = ScoreCabrillo(s->log, ContestByName("CQ World Wide 160-meter"), *assigned, false);
    EXPECT_EQ(fixed.scorer->points(), 2777);
    EXPECT_EQ(fixed.scorer->score(), s->claimed);
}

// The claim to the point: (1,691 QSO points + 1,672 QTCs) times 401 weighted multipliers.
TEST_F(RealContestLogs, WaeCwWithQtcs) {
    SCORE_OR_SKIP(s, "2024_wae-cw_AA3B.log", "WAEDC - Europa DX");
    EXPECT_EQ(s->score.scorer->qsos(), 1708);
    EXPECT_EQ(s->score.scorer->qtcPoints(), 1672);
    EXPECT_EQ(s->score.scorer->score(), s->claimed);
}

// No claimed score: the counts are printed, and every QSO must have scored.
TEST_F(RealContestLogs, Arrl10AndArrlDxWithoutClaims) {
    SCORE_OR_SKIP(ten, "2024_arrl-10_VP2VMM.LOG", "ARRL 10m");
    EXPECT_EQ(ten->score.scorer->qsos(), 3911);
    EXPECT_GT(ten->score.scorer->score(), 0);
    SCORE_OR_SKIP(dx, "2024_arrl-dx-cw_8P5A.log", "ARRL International DX");
    EXPECT_EQ(dx->score.scorer->qsos(), 7449);
    EXPECT_GT(dx->score.scorer->score(), 0);
}

}  // namespace
}  // namespace orvane
