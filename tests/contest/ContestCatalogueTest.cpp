// The catalogue as one table: its size, the lists, the codes that name each contest's files,
// and every file name a contest can get decoding back to that contest.
#include "contest/ContestCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contest/ContestStem.h"

namespace orvane {
namespace {

TEST(ContestCatalogue, RowsListsAndNames) {
    auto rows = ContestCatalogue();
    ASSERT_EQ(rows.size(), 79u);
    EXPECT_EQ(kWveList.size(), 63u);
    EXPECT_EQ(kWveList[48], "SD");  // the 49 US entries end here, the 14 Canadian ones follow
    EXPECT_EQ(kWveList[49], "NF");
    EXPECT_EQ(kUbaEntities.size(), 47u);
    EXPECT_EQ(kUbaProvinces.size(), 11u);
    EXPECT_EQ(kUkrainianOblasts.size(), 27u);
    EXPECT_EQ(kSpVoivodeships.size(), 16u);
    EXPECT_EQ(kYoCounties.size(), 42u);
    EXPECT_EQ(kHelvetiaCantons.size(), 26u);

    std::set<std::string_view> names;
    for (const ContestDescriptor& d : rows) {
        SCOPED_TRACE(std::string(d.name));
        EXPECT_TRUE(names.insert(d.name).second) << "twice";
        EXPECT_EQ(&ContestByName(d.name), &d);  // byte-exact, trailing blanks included
        EXPECT_LE(d.name.size(), 40u);
        EXPECT_LE(d.shortName.size(), 11u);
        EXPECT_EQ(d.fileCode.size(), d.periods ? 3u : 4u);  // a 3-character code needs periods
        EXPECT_GE(d.group, 2);
        EXPECT_LE(d.group, 4);
        EXPECT_NE(d.bands, 0);
        EXPECT_NE(d.modes, 0);
    }
    EXPECT_EQ(ContestNumber(ContestByName("DARC UKW-Winter-Fieldday ")), 63);
    EXPECT_EQ(&ContestByName("DARC UKW-Winter-Fieldday"), &rows[0]);  // no blank: not found
    EXPECT_EQ(&ContestByName("No such contest"), &rows[0]);

    struct ListCase {
        const char* name;
        std::size_t multi1, multi2;
    } const lists[] = {
        {"CQ World Wide 160-meter", 0, 63}, {"ARRL International DX", 63, 0}, {"ARRL 10m", 0, 63},
        {"UBA-DX", 47, 11},  {"Ukrainian DX", 0, 27}, {"SP DX", 16, 0}, {"YO DX HF", 0, 42}, {"Helvetia", 26, 0},
        {"CQ World Wide DX", 0, 0},
    };
    for (const ListCase& c : lists) {
        EXPECT_EQ(ContestByName(c.name).multi1.size(), c.multi1) << c.name;
        EXPECT_EQ(ContestByName(c.name).multi2.size(), c.multi2) << c.name;
    }
}

// Every stem a contest can get (each band it offers, each mode, each numbering kind, each
// period) decodes back to that contest and to the same year, mode and band.
TEST(ContestCatalogue, EveryComposedStemDecodesBackToItsContest) {
    int composed = 0;
    for (const ContestDescriptor& d : ContestCatalogue()) {
        if (d.isCheckLog()) continue;
        for (int slot = d.periods ? 1 : 0; slot <= (d.periods ? 12 : 0); ++slot) {
            if (d.periods && (*d.periods)[static_cast<std::size_t>(slot - 1)].empty()) continue;
            for (int band = 0; band < kContestBandCount; ++band) {
                if (!d.hasBand(band)) continue;
                for (int mode = 0; mode < kContestModeCount; ++mode) {
                    if (!d.hasMode(mode)) continue;
                    for (int kind = 0; kind < 4; ++kind) {
                        for (int year : {1951, 1999, 2007, 2050}) {
                            const std::string stem = ComposeStem(StemCode(d, slot), year, mode, band, kind);
                            SCOPED_TRACE(stem);
                            ASSERT_EQ(stem.size(), 8u);
                            EXPECT_EQ(&ContestOfStem(stem), &d);
                            EXPECT_EQ(StemPeriodSlot(stem), d.periods ? slot : StemPeriodSlot(stem));
                            auto f = DecodeStem(stem);
                            ASSERT_TRUE(f);
                            EXPECT_EQ(f->year, year);
                            EXPECT_EQ(f->mode, mode);
                            EXPECT_EQ(f->band, band);
                            // A single band has one series: the per-band kinds fold.
                            const int expected = band == kAllContestBands ? kind : kind == 1 ? 0 : kind == 3 ? 2 : kind;
                            EXPECT_EQ(f->numbering, expected);
                            ++composed;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(composed, 5000);
}

TEST(ContestStem, LettersYearsAndLookups) {
    struct Case {
        const char* stem;
        const char* contest;
        int year, mode, band, numbering;
        const char* display;
    } const cases[] = {
        {"WWDX07C_", "CQ World Wide DX", 2007, 0, 14, 0, "CQ-WW-DX "},
        {"WWDX07SE", "CQ World Wide DX", 2007, 1, 3, 2, "CQ-WW-DX "},  // 14 MHz, shared
        {"wwdx07s4", "CQ World Wide DX", 2007, 1, 3, 0, "CQ-WW-DX "},  // any case
        {"REG308__", "Regional VHF Contest", 2008, 3, 14, 0, "Region. VHF Mar"},
        {"REGB08__", "Regional VHF Contest", 2008, 3, 14, 0, "Region. VHF Nov"},
        {"TEN199SB", "Ten Ten Intern.", 1999, 1, 14, 3, "Ten-Ten Spring"},
        {"WAG_50CI", "WAG - Worked All Germany", 2050, 0, 14, 1, "WAG"},
        {"WAG_51CS", "WAG - Worked All Germany", 1951, 0, 14, 2, "WAG"},
        {"ABCD26_7", " Check Log VHF", 2026, 3, 7, 0, "Check Log"},  // 144 MHz: VHF check log
        {"ABCD26_1", " Check Log HF", 2026, 3, 0, 0, "Check Log"},
        {"ABCD26__", " Check Log HF", 2026, 3, 14, 0, "Check Log"},
        {"DVU226__", " Check Log HF", 2026, 3, 14, 0, "Check Log"},  // slot 2 of that table is empty
        {"WWDX07XQ", "CQ World Wide DX", 2007, 3, 8, 2, "CQ-WW-DX "},  // unknown mode letter: MIXED
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        EXPECT_EQ(ContestOfStem(c.stem).name, c.contest);
        auto f = DecodeStem(c.stem);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->year, c.year);
        EXPECT_EQ(f->mode, c.mode);
        EXPECT_EQ(f->band, c.band);
        EXPECT_EQ(f->numbering, c.numbering);
        EXPECT_EQ(ContestDisplayName(c.stem), c.display);
    }
    EXPECT_EQ(ContestLongName("REG308__"), "Regional VHF Contest Mar");
    for (const char* bad : {"WWDXA7C_", "WWDX", "WWDX7"}) EXPECT_FALSE(DecodeStem(bad)) << bad;
    EXPECT_EQ(ComposeStem("AB", 2026, 0, 3, 0), "AB__26C4");
    EXPECT_EQ(ComposeStem("WWDX", 2026, 3, 5, 1), "WWDX26_6");  // per band on one band: private
}

TEST(ContestCatalogue, BandsModesAndKinds) {
    // Mixed HF and VHF contests are HF contests; only rows without 1.8 to 28 MHz are VHF.
    for (const char* hf : {"Funkertag QSO-Party", "Brandenburg-Berlin", "Thueringen", "HSW Aktivitaetswettbewerb"})
        EXPECT_FALSE(IsVhf(ContestByName(hf))) << hf;
    for (const char* vhf : {"DARC VHF RTTY", "Regional VHF Contest", "ARRL Int. EME Competition", " Check Log VHF"})
        EXPECT_TRUE(IsVhf(ContestByName(vhf))) << vhf;
    int vhf = 0, rttyOnly = 0;
    for (const ContestDescriptor& d : ContestCatalogue()) {
        vhf += IsVhf(d);
        rttyOnly += IsRttyOnly(d);
    }
    EXPECT_EQ(vhf, 18);
    EXPECT_EQ(rttyOnly, 5);  // OK DX RTTY, the two BARTG, TARA, DARC VHF RTTY
    const ContestDescriptor& top = ContestByName("CQ World Wide 160-meter");
    EXPECT_EQ(top.bands, 1);
    EXPECT_FALSE(top.bandSelectable);
    EXPECT_EQ(ContestByName("AGCW VHF/UHF").vhfFlags, 0x01);
    EXPECT_TRUE(ContestByName("WAEDC - Europa DX").hasQtc());
    EXPECT_EQ(ContestByName("CQ World Wide DX").cabrilloExchange, 5);
    EXPECT_EQ(ContestByName("BARTG RTTY Sprint").check, ContestByName("BARTG HF RTTY").check);
    EXPECT_EQ(ContestByName("Marconi Memorial VHF").check, ContestByName("DARC UKW-Sommer-Fieldday").check);
    EXPECT_NE(ContestByName("Marconi Memorial HF").check, ContestByName("Marconi Memorial VHF").check);

    EXPECT_EQ(ContestBandLabel(12), "5760");
    EXPECT_EQ(ContestModeLabel(2), "RTTY ...");
}

}  // namespace
}  // namespace orvane
