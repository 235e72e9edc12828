// The exchange check of a contest QSO: what the station sends by default, which received
// exchange is valid, the QSO's two multipliers and its points, and what is wrong with it. One
// routine per contest rule set, chosen by the catalogue row; the routines write into the record
// and return a message for the window's error line, never touching a file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Bands.h"
#include "contest/ContestCatalogue.h"
#include "country/CountryResult.h"
#include "log/QsoRecord.h"

namespace orvane {

// When the window calls the check.
enum CheckPhase : int {
    kPhaseStart = 0,     // the window starts: the default sent exchange into SentNr
    kPhaseCall = 1,      // the call's entity became known: may propose the received exchange
    kPhaseExchange = 2,  // band, mode or received exchange changed: multipliers, points, message
    kPhaseLog = 3,       // Log pressed: the message that blocks logging
    kPhaseUnused = 4,
};

namespace exchangemsg {
inline constexpr std::string_view kPressLogAgain = " Press <Log> again to ignore.";
inline constexpr std::string_view kNotZone = "Wrong rcvd number (not zone).";
inline constexpr std::string_view kWrongCqZone = "Wrong CQ zone.";
inline constexpr std::string_view kWrongItuZone = "Wrong ITU zone.";
inline constexpr std::string_view kWrongState = "Wrong state.";
inline constexpr std::string_view kNotFigure = "Wrong rcvd number (not figure).";
inline constexpr std::string_view kPrefixMissingCheckCall = "Prefix missing. Check call.";
inline constexpr std::string_view kPrefixMissing = "Prefix missing.";
inline constexpr std::string_view kNotYet = "Exchange check of this contest not available yet.";
}  // namespace exchangemsg

// The own station as the checks see it.
struct OwnStation {
    std::string call;
    CountryResult country;  // the own call resolved under the contest's country list
    std::string locator;
    bool positionKnown = false;
    double longitude = 0;  // hundredths of a degree
    double latitude = 0;
    std::array<int, kBandCount> powerWatts{};  // transmit power per band, 0 when not set
};

// The received exchange of an earlier QSO with the call in this contest (or a locator known
// for it): at most 19 characters.
struct KnownExchange {
    std::string text;
    bool valid = false;
    // Where the window puts the cursor in the received field: a VHF routine that took the
    // locator from here sets 0; -1 leaves it where it is.
    mutable int cursor = -1;
};

struct CheckContext {
    const ContestDescriptor* contest = nullptr;
    OwnStation own;
};

// Runs the contest's routine for the phase. Phases 1 to 3 first clear Points, ContMult1 and
// ContMult2, so that what they set is a function of the record alone; phase 3 evaluates as
// phase 2 and returns only the message that blocks logging. Empty when all is well.
std::string CheckExchange(const CheckContext& context, QsoRecord& record, const CountryResult& worked, int phase,
                          const KnownExchange& known = {});

// Whether the contest's rules are built; the others answer kNotYet and count nothing.
bool HasExchangeCheck(ContestCheck check);

// The text the window shows for a message that blocks logging: a short one (at most 40
// characters) says that a second Log logs anyway.
std::string BlockingMessage(std::string_view message);

}  // namespace orvane
