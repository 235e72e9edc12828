// The judgement of a spot against a fake station: colours and their precedence, the
// suppression switches, the watch list and the band and mode filters.
#include "cluster/SpotEvaluation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvane {
namespace {

// A small station: K = entity 1 (NA, worked on 20 m CW, confirmed there), DL = entity 2 (EU,
// never worked), JA = entity 3 (AS, worked on 40 m only), XX = unknown.
struct FakeStation {
    // callWorked below reports K1WKD as worked only on band 4, class 0.
    std::set<std::string> callsWorked{"K1WKD"};  // on 20 m CW
    std::set<std::string> multipliers;
    std::map<std::string, IotaStanding> iotas;
    bool loaded = true;

    // The lambdas capture this, so the returned judge must not outlive its FakeStation.
    SpotJudge judge() {
        SpotJudge j;
        j.logLoaded = [this] { return loaded; };
        j.resolve = [](std::string_view call) {
            SpotCountry c;
            // Matching is by starts_with, so W calls get the same answer as K. Anything unmatched
            // falls to the last case, which the "unknown country" and unknown-spotter cases rely
            // on.
            if (call.starts_with("K") || call.starts_with("W")) c = {0, 1, 3, "K"};
            else if (call.starts_with("DL")) c = {0, 2, 0, "DL"};
            else if (call.starts_with("JA")) c = {0, 3, 1, "JA"};
            else c = {5, 0, -1, ""};
            return c;
        };
        // Band 4 with class 0 is 20 m CW. Entity 1 has three contacts there, which is what the X=3
        // suppression case counts. Entity 3 is worked only on band 2, and entity 2 keeps the
        // default standing of never worked.
        j.entity = [](int entry, int band, int cls) {
            EntityStanding e;
            if (entry == 1) {
                e.workedAnywhere = e.confirmedAnywhere = true;
                if (band == 4 && cls == 0) e.workedHere = 3, e.confirmedHere = true;
            } else if (entry == 3) {
                e.workedAnywhere = true;
                if (band == 2) e.workedHere = 1;
            }
            return e;
        };
        j.callWorked = [this](std::string_view call, int band, int cls) {
            // The count is compared against 0, so the set's count gives a true or false answer.
            return band == 4 && cls == 0 && callsWorked.count(std::string(call));
        };
        // operator[] inserts a default standing for any reference not listed. That makes EU-042
        // read as a new IOTA, while EU-005 reads as worked.
        j.iota = [this](const IotaRef& ref) { return iotas[IotaText(ref)]; };
        // Frequency, band and class are ignored; only the call decides.
        j.newMultiplier = [this](std::string_view call, std::int64_t, int, int) {
            return multipliers.count(std::string(call)) > 0;
        };
        return j;
    }
};

DxSpot Spot(const std::string& call, std::int64_t hz = 14025000, const std::string& comment = "",
            const std::string& spotter = "W3LPL") {
    DxSpot s;
    s.call = call;
    s.frequencyHz = hz;
    s.comment = comment;
    s.spotter = spotter;
    return s;
}

// Both own-call cases match DL1ABC, one as the DX and one as a blank-padded spotter.
const SpotOwnStation kOwn{"DL1ABC", 0, 2, "DL"};

TEST(SpotEvaluation, ColoursAndNameMarks) {
    FakeStation st;
    st.multipliers = {"JA1MUL", "K1OWNMUL"};
    st.iotas["EU-005"] = {true, false};
    SpotFilters f;
    f.watch[0] = {"JA1W", false};
    // The cases are ordered by precedence. Each spot is built so that the rules listed above it do
    // not apply to it.
    struct Case {
        const char* name;
        DxSpot spot;
        std::uint32_t colour;
        NameMark mark;
    } cases[] = {
        {"own call as DX", Spot("DL1ABC"), spotcolour::kOwnCall, NameMark::Black},
        {"own call padded as spotter", Spot("JA1XYZ", 7010000, "", "DL1ABC   "), spotcolour::kOwnCall, NameMark::Black},
        {"new multiplier wins over the watch list", Spot("JA1MUL"), spotcolour::kNewMultiplier, NameMark::Black},
        {"watch list", Spot("JA1WAT", 7010000), spotcolour::kWatched, NameMark::Black},
        {"new IOTA over the country", Spot("DL0IOTA", 14025000, "EU-042 island"), spotcolour::kNewIota, NameMark::Blue},
        {"worked IOTA", Spot("DL0IOTA", 14025000, "EU-005"), spotcolour::kWorkedIota, NameMark::Blue},
        {"unknown country", Spot("XX9ABC"), spotcolour::kUnknownCountry, NameMark::Black},
        {"country never worked, never confirmed", Spot("DL2XYZ"), spotcolour::kNewCountry, NameMark::Blue},
        {"worked elsewhere, not on this band", Spot("JA1XYZ"), spotcolour::kNewBandMode, NameMark::Blue},
        {"worked on this band and class", Spot("JA1XYZ", 7010000), spotcolour::kWhite, NameMark::Blue},
        {"confirmed here", Spot("K1ABC"), spotcolour::kWhite, NameMark::Black},
        {"confirmed elsewhere, worked not here", Spot("K1ABC", 14200000), spotcolour::kNewBandMode, NameMark::Black},
        {"outside every band: no country colour", Spot("DL2XYZ", 15000000), spotcolour::kWhite, NameMark::Black},
    };
    // 14025000 Hz falls in band 4 with class 0, and 7010000 Hz in band 2. At 14200000 Hz K1ABC is
    // on band 4 under another class, so entity 1 is not worked there. 15000000 Hz lies outside
    // every band.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DisplayEntry> e = EvaluateSpot(c.spot, f, st.judge(), kOwn);
        // Default filters hide nothing here, so every case must return an entry.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->colour, c.colour);
        EXPECT_EQ(e->nameMark, c.mark);
    }
}

TEST(SpotEvaluation, SuppressionRules) {
    FakeStation st;
    st.iotas["NA-001"] = {true, true};
    struct Case {
        const char* name;
        std::uint8_t bits;
        DxSpot spot;
        bool shown;
    } cases[] = {
        {"Cfmd hides confirmed here", suppress::kConfirmed, Spot("K1ABC"), false},
        {"Cfmd keeps confirmed elsewhere", suppress::kConfirmed, Spot("K1ABC", 14200000), true},
        {"Cfmd never hides the own call", suppress::kConfirmed, Spot("DL1ABC"), true},
        {"an IOTA colour protects from Cfmd", suppress::kConfirmed, Spot("K1ABC", 14025000, "NA-001"), true},
        {"confirmed IOTA hidden from marking is no protection", suppress::kConfirmed | suppress::kIotaConfirmed,
         Spot("K1ABC", 14025000, "NA-001"), false},
        {"worked 3 times hides at X=3", suppress::kWorkedTimes, Spot("K1ABC"), false},
        {"Wkd calls hides a worked call", suppress::kWorkedCalls, Spot("K1WKD"), false},
        {"Wkd calls keeps it on another band", suppress::kWorkedCalls, Spot("K1WKD", 7010000), true},
        {"Origin on hides a spotter of another continent", suppress::kOtherContinent, Spot("DL2XYZ"), false},
        {"Origin on keeps a European spotter", suppress::kOtherContinent, Spot("DL2XYZ", 14025000, "", "DL9ZZ"), true},
        {"Origin on keeps an unknown spotter", suppress::kOtherContinent, Spot("DL2XYZ", 14025000, "", "XX1ABC"), true},
    };
    // Fresh filters for each case hold only that case's bits. workedTimes 3 equals entity 1's
    // three contacts on 20 m CW.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpotFilters f;
        f.suppressBits = c.bits;
        f.workedTimes = 3;
        // No value means the spot is hidden.
        EXPECT_EQ(EvaluateSpot(c.spot, f, st.judge(), kOwn).has_value(), c.shown);
    }
}

TEST(SpotEvaluation, WatchFlagXShowsWorkedCallsToo) {
    FakeStation st;
    SpotFilters f;
    // The lower-case "k1w" matches K1WKD. Without alsoWorked, the call worked on 20 m CW stays
    // white, while on 40 m it is not worked and is coloured as watched.
    f.watch[3] = {"k1w", false};
    EXPECT_EQ(EvaluateSpot(Spot("K1WKD"), f, st.judge(), kOwn)->colour, spotcolour::kWhite);
    EXPECT_EQ(EvaluateSpot(Spot("K1WKD", 7010000), f, st.judge(), kOwn)->colour, spotcolour::kWatched);
    f.watch[3].alsoWorked = true;
    EXPECT_EQ(EvaluateSpot(Spot("K1WKD"), f, st.judge(), kOwn)->colour, spotcolour::kWatched);
    // A watched call stays even when "Wkd calls" would hide it.
    f.suppressBits = suppress::kWorkedCalls;
    EXPECT_TRUE(EvaluateSpot(Spot("K1WKD"), f, st.judge(), kOwn));
}

TEST(SpotEvaluation, BandAndModeFilters) {
    FakeStation st;
    struct Case {
        const char* name;
        std::uint16_t bands;
        std::uint8_t modes;
        DxSpot spot;
        bool shown;
    } cases[] = {
        {"nothing checked shows nothing", 0, 7, Spot("K1ABC"), false},
        {"??? alone lets every band pass", 1 << 12, 7, Spot("K1ABC"), true},
        {"??? passes a frequency outside all bands", 1 << 12, 7, Spot("K1ABC", 15000000), true},
        {"20 m only", 1 << 4, 7, Spot("K1ABC"), true},
        {"20 m only hides 40 m", 1 << 4, 7, Spot("K1ABC", 7010000), false},
        {"outside all bands fails without ???", 0x0FFF, 7, Spot("K1ABC", 15000000), false},
        {"432... covers 10 GHz", 1 << 11, 7, Spot("K1ABC", 10368100000LL), true},
        {"CW only hides phone", 0x1FFF, 1, Spot("K1ABC", 14200000), false},
        {"RTTY in the comment makes REST", 0x1FFF, 4, Spot("K1ABC", 14025000, "RTTY"), true},
        {"no class checked hides an unknown frequency", 1 << 12, 0, Spot("K1ABC", 15000000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpotFilters f;
        f.bands = c.bands;
        f.modes = c.modes;
        // has_value tells whether the spot passed both the band filter and the mode filter.
        EXPECT_EQ(EvaluateSpot(c.spot, f, st.judge(), kOwn).has_value(), c.shown);
    }
}

}  // namespace
}  // namespace orvane
