// "Select Contest" headless: what each menu entry lists, the choices and their preselection,
// the numbering folding, the check-log names and the refusals of Ok.
#include "contest/SelectContestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvane {
namespace {

bool Lists(ContestMenuFilter filter, std::string_view name) {
    auto list = ContestsOfMenu(filter);
    return std::any_of(list.begin(), list.end(), [&](const ContestDescriptor* d) { return d->name == name; });
}

std::size_t RowOf(const SelectContestModel& m, std::string_view name) {
    for (std::size_t i = 0; i < m.contests().size(); ++i)
        if (m.contests()[i]->name == name) return i;
    ADD_FAILURE() << "not listed: " << name;
    return 0;
}

TEST(SelectContest, WhatEachMenuEntryLists) {
    EXPECT_EQ(ContestsOfMenu(ContestMenuFilter::None).size(), 79u);
    EXPECT_EQ(ContestsOfMenu(ContestMenuFilter::Vhf).size(), 18u);
    for (const ContestDescriptor* d : ContestsOfMenu(ContestMenuFilter::Vhf)) EXPECT_TRUE(IsVhf(*d)) << d->name;
    struct Case {
        const char* name;
        bool all, equal, privileged, restricted, rtty, vhf;
    } const cases[] = {
        {"CQ World Wide DX", true, true, false, false, true, false},
        {"DARC VHF RTTY", false, false, false, false, true, true},
        {"OK DX RTTY", false, false, false, false, true, false},
        {"BARTG RTTY Sprint", false, false, false, false, true, false},
        {"TARA RTTY Melee", false, false, false, false, true, false},
        {"Funkertag QSO-Party", true, true, false, false, false, false},  // HF and VHF bands: an HF contest
        {"Thueringen", true, false, true, false, false, false},
        {"ARRL 160m", true, false, false, true, false, false},
        {" Check Log VHF", false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lists(ContestMenuFilter::All, c.name), c.all);
        EXPECT_EQ(Lists(ContestMenuFilter::EqualRights, c.name), c.equal);
        EXPECT_EQ(Lists(ContestMenuFilter::Privileged, c.name), c.privileged);
        EXPECT_EQ(Lists(ContestMenuFilter::Restricted, c.name), c.restricted);
        EXPECT_EQ(Lists(ContestMenuFilter::Rtty, c.name), c.rtty);
        EXPECT_EQ(Lists(ContestMenuFilter::Vhf, c.name), c.vhf);
    }
    // Sorted without regard to case, the check logs (with their leading blank) first.
    auto all = ContestsOfMenu(ContestMenuFilter::None);
    EXPECT_EQ(all[0]->name, " Check Log HF");
    EXPECT_EQ(all[1]->name, " Check Log VHF");
    EXPECT_EQ(all[2]->name, "AGCW Happy New Year");
    EXPECT_EQ(all[3]->name, "AGCW QRP/QRP");
    const auto allOrder = std::find_if(all.begin(), all.end(), [](auto* d) { return d->name == "All Asian DX"; });
    const auto arrl = std::find_if(all.begin(), all.end(), [](auto* d) { return d->name == "ARRL 10m"; });
    EXPECT_LT(allOrder, arrl);  // "All" before "ARRL": letters compared without case
}

TEST(SelectContest, BandModeAndPeriodChoices) {
    SelectContestModel m(ContestMenuFilter::All, 2026, 12);
    ASSERT_FALSE(m.empty());

    m.selectContest(RowOf(m, "CQ World Wide 160-meter"));  // one band, fixed
    EXPECT_EQ(m.bandItems(), std::vector<int>{0});
    EXPECT_FALSE(m.bandsEnabled());
    EXPECT_EQ(m.band(), 0);
    EXPECT_EQ(m.modeItems(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.mode(), kContestModeCw);  // no MIXED offered: the first
    EXPECT_EQ(m.stem(), "W16026C1");

    m.selectContest(RowOf(m, "WAEDC - Europa DX"));  // five bands, fixed: none chosen, which is ALL
    EXPECT_EQ(m.bandItems().size(), 5u);
    EXPECT_FALSE(m.chosenBandItem());
    EXPECT_EQ(m.band(), kAllContestBands);
    m.chooseBand(0);  // the group is disabled
    EXPECT_EQ(m.band(), kAllContestBands);

    m.selectContest(RowOf(m, "CQ World Wide DX"));  // ALL offered: preselected
    EXPECT_EQ(m.band(), kAllContestBands);
    m.chooseNumbering(kNumberingSharedPerBand);
    EXPECT_EQ(m.numbering(), kNumberingSharedPerBand);
    m.chooseBand(3);  // 14 MHz: one band has one series
    EXPECT_EQ(m.band(), 3);
    EXPECT_EQ(m.numbering(), kNumberingShared);
    m.chooseNumbering(kNumberingPrivatePerBand);
    EXPECT_EQ(m.numbering(), kNumberingPrivate);
    m.chooseMode(kContestModeFone);
    EXPECT_EQ(m.stem(), "WWDX26S4");
    m.selectContest(RowOf(m, "CQ World Wide WPX"));  // another contest: numbering back to 0
    EXPECT_EQ(m.numbering(), 0);

    SelectContestModel rtty(ContestMenuFilter::Rtty, 2026, 3);
    rtty.selectContest(RowOf(rtty, "CQ World Wide DX"));
    EXPECT_EQ(rtty.mode(), kContestModeRtty);  // opened from "RTTY / digital"

    SelectContestModel vhf(ContestMenuFilter::Vhf, 2026, 3);
    vhf.selectContest(RowOf(vhf, "Regional VHF Contest"));  // every month: the current one
    EXPECT_EQ(vhf.periodItems().size(), 12u);
    EXPECT_EQ(vhf.periodSlot(), 3);
    vhf.choosePeriod(11);
    EXPECT_EQ(vhf.stem(), "REGB26__");
    vhf.selectContest(RowOf(vhf, "AGCW VHF/UHF"));  // Jan, Mar, Jun, Sep: slot 11 is not there
    EXPECT_EQ(vhf.periodItems().size(), 4u);
    EXPECT_EQ(vhf.periodSlot(), 1);
    vhf.choosePeriod(9);
    vhf.selectContest(RowOf(vhf, "NRAU Activity Contest"));  // the earlier choice is kept
    EXPECT_EQ(vhf.periodSlot(), 9);
    vhf.choosePeriod(5);
    vhf.setYear(2025);
    EXPECT_EQ(vhf.stem(), "NAC525__");
}

TEST(SelectContest, CheckLogNamesAndTheRefusalsOfOk) {
    struct Typed {
        const char* typed;
        const char* kept;
    } const names[] = {{"ab", "AB__"}, {"____", "XXXX"}, {"", "XXXX"}, {"a-b.c9d", "ABC9"}, {"wwdx", "WWDX"}};
    for (const Typed& t : names) EXPECT_EQ(CheckLogName(t.typed), t.kept) << t.typed;

    SelectContestModel m(ContestMenuFilter::All, 2026, 12);
    ASSERT_EQ(m.contest().name, " Check Log HF");
    const std::set<std::string> none;
    EXPECT_EQ(m.checkLogName(), "XXXX");
    EXPECT_EQ(m.status(none, none), ContestFileStatus::AdjustName);
    EXPECT_EQ(m.refusal(none, none), selectmsg::kModifyCheckLogName);

    struct Refusal {
        const char* name;
        std::optional<std::string_view> message;
    } const refusals[] = {
        {"WWDX", selectmsg::kCheckLogNameTaken},
        {"REG3", selectmsg::kCheckLogNameTaken},  // would open as the Regional VHF Contest of March
        {"TEN1", selectmsg::kCheckLogNameTaken},
        {"LOG_", selectmsg::kCheckLogNameLog},    // the scan of the contest files passes it over
        {"LOGX", selectmsg::kCheckLogNameLog},
        {"DVU2", std::nullopt},                   // slot 2 of that contest is empty: no contest
        {"MYCL", std::nullopt},
    };
    for (const Refusal& r : refusals) {
        m.typeCheckLogName(r.name);
        EXPECT_EQ(m.refusal(none, none), r.message) << r.name;
    }
    m.typeCheckLogName("MYCL");
    const std::string stem = m.stem();
    EXPECT_EQ(stem, "MYCL26__");
    EXPECT_EQ(m.status(none, none), ContestFileStatus::WillBeCreated);
    EXPECT_EQ(m.status({stem}, none), ContestFileStatus::Existing);
    EXPECT_EQ(m.status({stem}, {stem}), ContestFileStatus::Running);
    EXPECT_EQ(m.refusal({stem}, {stem}), selectmsg::kRunning);
    EXPECT_EQ(ContestFileStatusText(ContestFileStatus::WillBeCreated), " will be created ");

    const ContestSelection s = m.selection();
    EXPECT_EQ(s.descriptor->name, " Check Log HF");
    EXPECT_EQ(s.stem, stem);
    EXPECT_EQ(s.band, kAllContestBands);
}

}  // namespace
}  // namespace orvane
