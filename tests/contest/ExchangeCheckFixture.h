// A contest QSO from an own station through one phase of its exchange check, and entities made
// by hand: what the exchange-check tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Modes.h"
#include "contest/ExchangeCheck.h"

namespace orvane::exchangetest {

// Band indices as QsoRecord::band stores them; the tests name only these six, and 20 m at 4 and 10
// m at 8 leave the indices between them unused here.
inline constexpr int k160 = 0, k80 = 1, k40 = 2, k20 = 4, k15 = 6, k10 = 8;
// Continent codes as CountryResult::continent stores them; the tests also pass 0 and 6 to build
// entities whose continent matches none of these five.
inline constexpr int kEu = 1, kAs = 2, kAf = 3, kNa = 4, kSa = 5;

// Builds an entity by hand: each listed zone sets one bit of the CQ or ITU bitset, so an empty
// list leaves the set empty, and the status is always kResolved; tests that need maritime mobile
// overwrite status afterwards.
inline CountryResult Entity(std::string prefix, int continent, std::initializer_list<int> cq = {},
                     std::initializer_list<int> itu = {}, std::string wpx = "") {
    CountryResult r;
    r.prefix = std::move(prefix);
    r.continent = static_cast<std::uint8_t>(continent);
    for (int z : cq) r.cqZones.set(static_cast<std::size_t>(z));
    for (int z : itu) r.ituZones.set(static_cast<std::size_t>(z));
    r.wpxPrefix = std::move(wpx);
    r.status = kResolved;
    return r;
}

// A QSO of a contest from an own station, run through one phase.
struct Check {
    // What CheckExchange reads about the contest and the own station: the contest is looked up by
    // its exact catalogue name, so a misspelt name fails inside ContestByName.
    CheckContext ctx;
    // The QSO under check; CheckExchange writes multipliers, points, counts, the sent text and
    // sometimes rcvdNr back into it.
    QsoRecord r;
    // The text CheckExchange returned on the last run; an empty string means no complaint.
    std::string message;

    Check(std::string_view contest, std::string ownCall, CountryResult own) {
        ctx.contest = &ContestByName(contest);
        ctx.own.call = std::move(ownCall);
        ctx.own.country = std::move(own);
        r.ordinary = 0;
    }
    // Overwrites only call, band, mode and the two exchange texts; multipliers, points, name and
    // QTH from an earlier run stay in r, so chained qso/run calls on one Check share those fields.
    Check& qso(std::string call, int band, int mode, std::string rcvd, std::string sent = "") {
        r.callSign = call;
        r.band = static_cast<std::uint8_t>(band);
        r.mode = static_cast<std::uint8_t>(mode);
        r.rcvdNr = rcvd;
        r.sentNr = sent;
        return *this;
    }
    // Runs one phase, by default the exchange phase with no known exchange, and returns *this so a
    // test can read r or message in the same expression.
    Check& run(const CountryResult& worked, int phase = kPhaseExchange, KnownExchange known = {}) {
        message = CheckExchange(ctx, r, worked, phase, known);
        return *this;
    }
};

// Mode indices taken from ModeIndex, in the form QsoRecord::mode stores them.
inline const int kCw = ModeIndex(Mode::Cw), kSsb = ModeIndex(Mode::Ssb), kRtty = ModeIndex(Mode::Rtty),
          kFm = ModeIndex(Mode::Fm);

// The expected outcome of one run: message, contMult1 text, contMult2 text and points; an empty
// string means the field must be empty.
struct Expect {
    const char* message;
    const char* m1;
    const char* m2;
    int points;
};

// Compares all four parts separately, so one run can report several mismatches, each tagged with
// the case label.
inline void ExpectResult(const Check& c, const Expect& e, const std::string& what) {
    EXPECT_EQ(c.message, e.message) << what;
    EXPECT_EQ(c.r.contMult1.str(), e.m1) << what;
    EXPECT_EQ(c.r.contMult2.str(), e.m2) << what;
    EXPECT_EQ(c.r.points, e.points) << what;
}

}  // namespace orvane::exchangetest
