// The contests the program can log: one compiled-in row per contest with its bands, modes, menu
// group, country list, exchange check, export form, behaviour flags and multiplier lists. Adding
// a contest means adding a row (and, where needed, a check routine).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Bands.h"

namespace orvane {

inline constexpr int kContestCount = 79;

// Contest modes: CW, FONE, RTTY (and other digital modes), MIXED.
inline constexpr int kContestModeCw = 0, kContestModeFone = 1, kContestModeRtty = 2, kContestModeMixed = 3;
inline constexpr int kContestModeCount = 4;

// The exchange check of a contest, resolved by the check routines' table. Contests that share
// rules share an id.
enum class ContestCheck : std::uint8_t {
    CheckLogHf,
    CheckLogVhf,
    CodeWWDX,
    CodeW160,
    CodeWPX,
    CodeEUDX,
    CodeARRL,
    CodeA160,
    CodeAR10,
    CodeWWSA,
    CodeIARU,
    CodeFD,
    CodeIOTA,
    CodeAADX,
    CodeCQM,
    CodeEUHF,
    Code9ACW,
    CodeWAG,
    CodeRDA,
    CodeDLXM,
    CodeDL10,
    CodeDLFT,
    CodeHSC,
    CodeGACW,
    CodeUBA,
    CodeRUDX,
    CodeURDX,
    CodeJIDX,
    CodeEA,
    CodePACC,
    CodeARI,
    CodeMARC,
    CodeSAC,
    CodeSPDX,
    CodeOKOM,
    CodeOKRY,
    CodeHADX,
    CodeREF,
    CodeLZDX,
    CodeYODX,
    CodeYUL,
    CodeYUU,
    CodeTOPS,
    CodeAOE,
    CodeHB9,
    CodeTBDC,
    CodeEUSP,
    Bartg,
    CodeTARA,
    CodeTEN,
    CodeOQRP,
    CodeQRP,
    CodeCHNY,
    CodeRTCP,
    CodeBRBG,
    CodeTHRG,
    CodeHSW,
    Mvp,
    CodeHBXM,
    DarcVhf,
    CodeREG,
    CodeAVU,
    CodeHVUM,
    CodeEME,
    CodeDVR,
    CodeNAC,
    BrandenburgKlub,
    CodeSSA
};

using PeriodTable = std::array<std::string_view, 12>;  // an empty name is a free slot
using MultiplierList = std::span<const std::string_view>;

// Flag bits of the rows (bit 0 the lowest).
namespace countflag {
inline constexpr std::uint8_t kPerBandAndModeClass = 0x01;  // a station once per band and mode class
inline constexpr std::uint8_t kMulti1OncePerContest = 0x02;  // multiplier 1 once per contest, not per band
inline constexpr std::uint8_t kMultipliersPerMode = 0x04;
}  // namespace countflag
namespace entryflag {
inline constexpr std::uint8_t kEmptyReports = 0x01;     // RST fields start empty instead of "599"/"59"
inline constexpr std::uint8_t kSentTime = 0x02;         // the sent exchange carries the UTC time
inline constexpr std::uint8_t kQtc = 0x04;              // QTC traffic
inline constexpr std::uint8_t kNameAndQth = 0x08;       // the exchange is name and QTH
inline constexpr std::uint8_t kSprintSerials = 0x10;    // text export separates the serial; import keeps empty reports
inline constexpr std::uint8_t kNoReceivedExport = 0x20; // the received exchange is left out of every export
inline constexpr std::uint8_t kNrauBands = 0x40;        // NRAU band prefixes in file names, square bonus
inline constexpr std::uint8_t kDupeWithin3Hours = 0x80; // same call and band is a dupe only within 3 hours
}  // namespace entryflag
namespace exchangeflag {
inline constexpr std::uint8_t kIotaMultiplier = 0x01;
inline constexpr std::uint8_t kStfSecondColumns = 0x02;  // STF1 columns "Sent2" and "Rcvd2"
inline constexpr std::uint8_t kCheckLog = 0x04;          // the user names the file
inline constexpr std::uint8_t kDashIsSlash = 0x08;       // a typed "-" in the received exchange is "/"
inline constexpr std::uint8_t kVhfTimesMulti1 = 0x10;
inline constexpr std::uint8_t kVhfTimesMulti2 = 0x20;
inline constexpr std::uint8_t kVhfBandLogs = 0x40;       // multi-band entries exported as band logs
inline constexpr std::uint8_t kSwissCantons = 0x80;
}  // namespace exchangeflag
namespace exportflag {
inline constexpr std::uint8_t kSerialOptional = 0x01;
inline constexpr std::uint8_t kVhfBit1 = 0x02;
inline constexpr std::uint8_t kVhfBit2 = 0x04;
inline constexpr std::uint8_t kCabrilloNameWithMode = 0x08;
inline constexpr std::uint8_t kNoCategoryOverlay = 0x10;
inline constexpr std::uint8_t kDokHeader = 0x20;
inline constexpr std::uint8_t kScoreByBand = 0x40;       // sum over the HF bands of points times multipliers
inline constexpr std::uint8_t kScorePointsPlusMultis = 0x80;
}  // namespace exportflag
namespace headerflag {
inline constexpr std::uint8_t kTransmitterNumber = 0x01;
inline constexpr std::uint8_t kSectionDx = 0x02;
inline constexpr std::uint8_t kFrequencyInKHz = 0x04;
inline constexpr std::uint8_t kExchangeFromCallbook = 0x08;
inline constexpr std::uint8_t kExchangeOverwrite = 0x10;
inline constexpr std::uint8_t kMulti1IsDok = 0x20;
inline constexpr std::uint8_t kTwoDigitSerial = 0x40;
inline constexpr std::uint8_t kOtherModeNoDupe = 0x80;
}  // namespace headerflag

// Modes offered, as bits.
inline constexpr std::uint8_t kContestModeBitCw = 0x1, kContestModeBitFone = 0x2, kContestModeBitRtty = 0x4,
                              kContestModeBitMixed = 0x8;

enum class ContestGroup : std::uint8_t { EqualRights = 2, Privileged = 3, Restricted = 4 };
enum class ContestLogForm : std::uint8_t { Cabrillo = 0, Text = 1, Stf1 = 2, Edi = 3 };

struct ContestDescriptor {
    std::string_view name;       // exact lookup key; the check logs begin with a blank
    std::string_view shortName;  // window captions and contest-file lists
    std::string_view fileCode;   // 4 characters, 3 for contests with periods, "????" for check logs
    const PeriodTable* periods;  // contests held several times a year; else none
    std::string_view cabrilloName;
    ContestCheck check;
    std::uint16_t bands;  // bit per contest band; bit 14: ALL is offered
    bool bandSelectable;
    std::uint8_t modes;  // kContestModeBit...
    std::uint8_t group;  // ContestGroup
    std::uint8_t countryList;  // 0 DXCC, 1 WAE, 2 R150S
    std::uint8_t countFlags, entryFlags, exchangeFlags, exportFlags, headerFlags, vhfFlags;
    std::uint8_t logForm;           // ContestLogForm
    std::uint8_t cabrilloExchange;  // the layout of the exchange columns of a Cabrillo QSO line
    MultiplierList multi1, multi2;

    bool hasBand(int contestBand) const { return contestBand >= 0 && contestBand < 15 && (bands >> contestBand) & 1; }
    bool hasMode(int contestMode) const { return contestMode >= 0 && contestMode < 4 && (modes >> contestMode) & 1; }
    bool isCheckLog() const { return (exchangeFlags & exchangeflag::kCheckLog) != 0; }
    bool hasQtc() const { return (entryFlags & entryflag::kQtc) != 0; }
    bool hasPeriods() const { return periods != nullptr; }
};

// The catalogue in table order; a row's number (1..79) is its place here plus one.
std::span<const ContestDescriptor, kContestCount> ContestCatalogue();
int ContestNumber(const ContestDescriptor& descriptor);

// A VHF contest has no band from 1.8 to 28 MHz; it is worked in the VHF window.
bool IsVhf(const ContestDescriptor& descriptor);
// No CW, FONE or MIXED: only RTTY (and the other digital modes).
bool IsRttyOnly(const ContestDescriptor& descriptor);

// By exact name (blanks count), the first hit; an unknown name gives " Check Log HF".
const ContestDescriptor& ContestByName(std::string_view name);
// The contest of a file stem: by its four-character code, else by the three-character code of a
// contest with periods whose fourth character names a period slot that is not empty ("1".."9",
// "A".."C"); else a check log, HF when the stem's band character is a band below 50 MHz or ALL.
const ContestDescriptor& ContestOfStem(std::string_view stem);
// The period slot (1..12) the fourth character of a period contest's stem names; 0 for none.
int StemPeriodSlot(std::string_view stem);

// "CQ-WW-DX ", for period contests with a blank and the period ("Ten-Ten Spring"); "Check Log"
// when no contest has the stem's code.
std::string ContestDisplayName(std::string_view stem);
// The same with the full name.
std::string ContestLongName(std::string_view stem);

// "1.8" ... "10G" and "ALL".
std::string_view ContestBandLabel(int contestBand);
// "CW", "FONE", "RTTY ...", "MIXED" as the selection window shows them.
std::string_view ContestModeLabel(int contestMode);
// "CW", "FONE", "REST", "MIXED" as window titles and the contest list name them.
std::string_view ContestModeName(int contestMode);
// The mode class of a record mode: 0 CW, 1 phone (SSB, AM, FM), 2 RTTY and every other.
int ContestModeClass(int recordMode);

// The multiplier lists.
extern const std::array<std::string_view, 63> kWveList;
extern const std::array<std::string_view, 47> kUbaEntities;
extern const std::array<std::string_view, 11> kUbaProvinces;
extern const std::array<std::string_view, 27> kUkrainianOblasts;
extern const std::array<std::string_view, 16> kSpVoivodeships;
extern const std::array<std::string_view, 42> kYoCounties;
extern const std::array<std::string_view, 26> kHelvetiaCantons;

}  // namespace orvane
