/*
 * Holds the fixed table of contests, together with the region lists and period names some rows
 * use, and answers questions about it. These cover a row's 1-based number, whether it is VHF or
 * RTTY only, the row for a name or a file stem, display names, and band and mode labels. A stem is
 * read first by its first four characters as a file code, then by three characters plus a period
 * character. If neither matches, its eighth character picks one of the two check-log rows. Name
 * and stem lookups fall back to a check-log row, and label lookups to "ALL" or "MIXED".
 */
#include "contest/ContestCatalogue.h"

#include <algorithm>

#include "base/Modes.h"
#include "contest/ContestStem.h"

namespace orvane {

// This is the first multiplier list of the ARRL International DX row and the second list of the CQ
// 160-meter and ARRL 10m rows.
const std::array<std::string_view, 63> kWveList{
    "CT", "ME", "MA", "NH", "RI", "VT", "NJ", "NY", "DC", "DE", "MD", "PA", "AL", "FL", "GA", "KY",
    "NC", "SC", "TN", "VA", "AR", "LA", "MS", "NM", "OK", "TX", "CA", "AZ", "ID", "MT", "NV", "OR",
    "UT", "WA", "WY", "MI", "OH", "WV", "IL", "IN", "WI", "CO", "IA", "KS", "MN", "MO", "NE", "ND",
    "SD", "NF", "LB", "NB", "NS", "QC", "ON", "MB", "SK", "AB", "BC", "NWT", "NU", "YT", "PEI"};
// Together with kUbaProvinces, this gives the UBA-DX row its first and second multiplier lists.
// Codes are compared as written.
const std::array<std::string_view, 47> kUbaEntities{
    "5B", "9H", "CT",  "CT3", "CU", "DL", "EA", "EA6", "EA8", "EI", "ES", "F",  "FG",  "FM",   "FR", "FY",
    "G",  "GD", "GI",  "GJ",  "GM", "GU", "GW", "HA",  "I",   "IS", "LX", "LY", "LZ",  "OE",   "OH", "OH0",
    "OJ0", "OK", "OM", "OZ",  "PA", "S5", "SM", "SP",  "SV",  "SV5", "SV9", "SV/A", "TK", "YL", "YO"};
const std::array<std::string_view, 11> kUbaProvinces{"AN", "BW", "HT", "LB", "LG", "LU", "NM", "BR", "OV", "VB", "WV"};
// The second multiplier list of the Ukrainian DX row.
const std::array<std::string_view, 27> kUkrainianOblasts{"CH", "CN", "CR", "DN", "DO", "HA", "HE", "HM", "IF",
                                                         "KI", "KO", "KR", "KV", "LU", "LV", "NI", "OD", "PO",
                                                         "RI", "SL", "SU", "TE", "VI", "VO", "ZA", "ZH", "ZP"};
// The first multiplier list of the SP DX row. Its entries are single letters.
const std::array<std::string_view, 16> kSpVoivodeships{"B", "C", "D", "F", "G", "J", "K", "L",
                                                       "M", "O", "P", "R", "S", "U", "W", "Z"};
// The second multiplier list of the YO DX HF row. It is not in alphabetical order, so a search
// over it must be linear.
const std::array<std::string_view, 42> kYoCounties{"AR", "CS", "HD", "TM", "BU", "IF", "BR", "CT", "GL", "TL", "VN",
                                                   "AB", "BH", "BN", "CJ", "MM", "SJ", "SM", "BV", "CV", "HR", "MS",
                                                   "SB", "AG", "DJ", "GJ", "MH", "OT", "VL", "BC", "BT", "IS", "NT",
                                                   "SV", "VS", "BZ", "CL", "DB", "GR", "IL", "PH", "TR"};
// The first multiplier list of the Helvetia row.
const std::array<std::string_view, 26> kHelvetiaCantons{"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL",
                                                        "GR", "JU", "LU", "NE", "NW", "OW", "SG", "SH", "SO",
                                                        "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"};

namespace {

// Each period table has 12 slots, indexed by StemPeriodSlot minus one. An empty slot means no
// contest in that period, so a stem naming it is not taken as this contest. The Ten-Ten table
// fills only slots 1 to 5.
constexpr PeriodTable kPeriodsTenTen{"Spring", "Summer", "Fall", "Winter", "Sprint", "", "", "", "", "", "", ""};
// Month names fill all 12 slots for the monthly rows: Regional VHF, NRAU, both Brandenburg Klub
// rows and SSA Monthly.
constexpr PeriodTable kPeriodsMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// DARC VU fills only slots 3, 5 and 7. A stem "DVU5..." reads as DARC VU with "Mai", while
// "DVU4..." matches no row and falls back to a check-log row.
constexpr PeriodTable kPeriodsDarcVhf{"", "", "Mrz", "", "Mai", "", "Jul", "", "", "", "", ""};
constexpr PeriodTable kPeriodsAgcwVhf{"Jan", "", "Mar", "", "", "Jun", "", "", "Sep", "", "", ""};
// DARC VHF RTTY fills slots 1, 3, 5 and 9.
constexpr PeriodTable kPeriodsDarcRtty{"Nov", "", "Mar", "", "May", "", "", "", "Sep", "", "", ""};

// Name, short name, code, periods, Cabrillo name, check, bands, band selectable, modes, group,
// country list, count/entry/exchange/export/header/VHF flags, log form, Cabrillo exchange,
// multiplier lists 1 and 2.
const std::array<ContestDescriptor, kContestCount> kCatalogue{{
    {" Check Log HF", "Check Log", "????", nullptr, "", ContestCheck::CheckLogHf, 0x403F, true, 0xF, 2, 0, 0x01, 0x00, 0x04, 0x01, 0x00, 0x00, 1, 0, {}, {}},  // 1
    {" Check Log VHF", "Check Log", "????", nullptr, "", ContestCheck::CheckLogVhf, 0x3F80, true, 0xF, 2, 0, 0x01, 0x00, 0x04, 0x01, 0x00, 0x00, 1, 0, {}, {}},  // 2
    {"CQ World Wide DX", "CQ-WW-DX ", "WWDX", nullptr, "CQ-WW-", ContestCheck::CodeWWDX, 0x403F, true, 0x7, 2, 1, 0x00, 0x00, 0x00, 0x18, 0x01, 0x00, 0, 5, {}, {}},  // 3
    {"CQ World Wide 160-meter", "CQ-WW-160", "W160", nullptr, "CQ-160-", ContestCheck::CodeW160, 0x0001, false, 0x3, 2, 1, 0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0, 0, {}, kWveList},  // 4
    {"CQ World Wide WPX", "CQ-WW-WPX", "WPX_", nullptr, "CQ-WPX-", ContestCheck::CodeWPX, 0x403F, true, 0x7, 2, 0, 0x02, 0x00, 0x00, 0x08, 0x01, 0x00, 0, 0, {}, {}},  // 5
    {"WAEDC - Europa DX", "WAEDC", "EUDX", nullptr, "WAE", ContestCheck::CodeEUDX, 0x003E, false, 0x7, 4, 1, 0x00, 0x04, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 6
    {"ARRL International DX", "ARRL-I-DX", "ARRL", nullptr, "ARRL-DX-", ContestCheck::CodeARRL, 0x403F, true, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x18, 0x1B, 0x00, 0, 0, kWveList, {}},  // 7
    {"ARRL 160m", "ARRL 160m", "A160", nullptr, "ARRL-160", ContestCheck::CodeA160, 0x0001, false, 0x1, 4, 0, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0, 0, {}, {}},  // 8
    {"ARRL 10m", "ARRL 10m", "AR10", nullptr, "ARRL-10", ContestCheck::CodeAR10, 0x0020, false, 0xB, 2, 0, 0x05, 0x00, 0x00, 0x00, 0x1A, 0x00, 0, 0, {}, kWveList},  // 9
    {"World Wide South America", "WWSA", "WWSA", nullptr, "", ContestCheck::CodeWWSA, 0x403E, true, 0x1, 3, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 10
    {"IARU HF World Championship", "IARU-HF-C.", "IARU", nullptr, "IARU-HF", ContestCheck::CodeIARU, 0x003F, false, 0xB, 2, 0, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0, 0, {}, {}},  // 11
    {"IARU Region 1 Fieldday", "Fieldday", "FD__", nullptr, "FD", ContestCheck::CodeFD, 0x003F, false, 0xB, 2, 1, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 12
    {"RSGB IOTA", "IOTA Cont.", "IOTA", nullptr, "RSGB-IOTA", ContestCheck::CodeIOTA, 0x003E, false, 0xB, 3, 0, 0x05, 0x00, 0x01, 0x10, 0x01, 0x00, 0, 2, {}, {}},  // 13
    {"All Asian DX", "AADX", "AADX", nullptr, "", ContestCheck::CodeAADX, 0x403F, true, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 14
    {"CQ Mir", "CQ-MIR", "CQM_", nullptr, "", ContestCheck::CodeCQM, 0x403F, true, 0xB, 2, 2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 15
    {"European HF Championship", "EU-HF-C.", "EUHF", nullptr, "", ContestCheck::CodeEUHF, 0x003F, false, 0xB, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0, 0, {}, {}},  // 16
    {"Croatia CW", "9A-CW", "9ACW", nullptr, "", ContestCheck::Code9ACW, 0x403F, true, 0x1, 3, 1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 17
    {"WAG - Worked All Germany", "WAG", "WAG_", nullptr, "", ContestCheck::CodeWAG, 0x003E, false, 0x9, 4, 1, 0x01, 0x00, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 18
    {"Russian Districts Award", "RDA", "RDA_", nullptr, "", ContestCheck::CodeRDA, 0x003F, false, 0xB, 4, 0, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 19
    {"DARC Weihnachtswettbewerb", "DL-XMAS C.", "DLXM", nullptr, "XMAS", ContestCheck::CodeDLXM, 0x0006, false, 0x9, 3, 0, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 2, 0, {}, {}},  // 20
    {"DARC 10m", "DL-10m C.", "DL10", nullptr, "DARC-10", ContestCheck::CodeDL10, 0x0020, false, 0x9, 3, 1, 0x00, 0x00, 0x02, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 21
    {"Funkertag QSO-Party", "FT-Party", "DLFT", nullptr, "", ContestCheck::CodeDLFT, 0x01BE, false, 0x8, 2, 0, 0x03, 0x00, 0x00, 0xA0, 0x00, 0x00, 2, 0, {}, {}},  // 22
    {"HSC-CW-Contest", "HSC-CW", "HSC_", nullptr, "", ContestCheck::CodeHSC, 0x003E, false, 0x1, 3, 0, 0x00, 0x80, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 23
    {"GACW", "GACW DX C.", "GACW", nullptr, "", ContestCheck::CodeGACW, 0x403E, true, 0x1, 2, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 24
    {"UBA-DX", "UBA-DX", "UBA_", nullptr, "", ContestCheck::CodeUBA, 0x403E, true, 0x3, 3, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, kUbaEntities, kUbaProvinces},  // 25
    {"Russian DX", "Russian-DX", "RUDX", nullptr, "", ContestCheck::CodeRUDX, 0x403F, true, 0xB, 3, 0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 26
    {"Ukrainian DX", "Ukrainian", "URDX", nullptr, "UKRAINIAN DX", ContestCheck::CodeURDX, 0x403F, true, 0x8, 3, 1, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, kUkrainianOblasts},  // 27
    {"JAPAN International DX", "Japan-I-DX", "JIDX", nullptr, "JIDX-", ContestCheck::CodeJIDX, 0x403E, true, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0, 0, {}, {}},  // 28
    {"King of Spain", "K. of Spain", "EA__", nullptr, "", ContestCheck::CodeEA, 0x403F, true, 0x3, 3, 1, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 29
    {"PACC", "PACC", "PACC", nullptr, "", ContestCheck::CodePACC, 0x003F, false, 0xB, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 30
    {"ARI International DX", "ARI-I-DX", "ARI_", nullptr, "", ContestCheck::CodeARI, 0x003F, false, 0xF, 3, 0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 31
    {"Marconi Memorial HF", "Marconi-Mem", "MARC", nullptr, "", ContestCheck::CodeMARC, 0x003F, false, 0x1, 2, 1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 32
    {"Scandinavian Activity", "Scand. AC", "SAC_", nullptr, "SAC-", ContestCheck::CodeSAC, 0x403E, true, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0, 0, {}, {}},  // 33
    {"SP DX", "SP-DX", "SPDX", nullptr, "", ContestCheck::CodeSPDX, 0x403F, true, 0xB, 4, 0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, kSpVoivodeships, {}},  // 34
    {"OK-OM DX", "OK-OM DX", "OKOM", nullptr, "", ContestCheck::CodeOKOM, 0x403F, true, 0x1, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 35
    {"OK DX RTTY", "OK DX RTTY", "OKRY", nullptr, "", ContestCheck::CodeOKRY, 0x403E, true, 0x4, 3, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 36
    {"Hungarian DX", "HA-DX", "HADX", nullptr, "", ContestCheck::CodeHADX, 0x403F, true, 0xB, 3, 1, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 37
    {"REF (Francais)", "REF", "REF_", nullptr, "", ContestCheck::CodeREF, 0x003E, false, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 38
    {"LZ DX", "LZ DX", "LZDX", nullptr, "", ContestCheck::CodeLZDX, 0x403E, true, 0xB, 3, 0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 39
    {"YO DX HF", "YO-DX", "YODX", nullptr, "", ContestCheck::CodeYODX, 0x403E, true, 0x8, 3, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, kYoCounties},  // 40
    {"YU DX LOWER", "YU-DX-LOWER", "YU_L", nullptr, "", ContestCheck::CodeYUL, 0x0007, false, 0x1, 3, 0, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 41
    {"YU DX UPPER", "YU-DX-UPPER", "YU_U", nullptr, "", ContestCheck::CodeYUU, 0x0038, false, 0x1, 3, 0, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 42
    {"TOPS Activity", "TOPS Activ.", "TOPS", nullptr, "", ContestCheck::CodeTOPS, 0x0002, false, 0x1, 3, 0, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0, 6, {}, {}},  // 43
    {"All Austrian 160m", "All OE 160m", "AOE_", nullptr, "", ContestCheck::CodeAOE, 0x0001, false, 0x1, 3, 1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 44
    {"Helvetia", "Helvetia", "HB9_", nullptr, "HELVETIA", ContestCheck::CodeHB9, 0x003F, false, 0xF, 4, 0, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 2, 4, kHelvetiaCantons, {}},  // 45
    {"Stew Perry Topband Distance Challenge", "Top Band DC", "TBDC", nullptr, "STEW-PERRY", ContestCheck::CodeTBDC, 0x0001, false, 0x1, 2, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, {}, {}},  // 46
    {"European Sprint", "EU Sprint", "EUSP", nullptr, "", ContestCheck::CodeEUSP, 0x000E, false, 0x3, 2, 0, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 47
    {"BARTG RTTY Sprint", "BARTG Spr.", "BASP", nullptr, "BARTG-SPRINT", ContestCheck::Bartg, 0x003E, false, 0x4, 2, 0, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 1, 1, {}, {}},  // 48
    {"BARTG HF RTTY", "BARTG RTTY", "BARY", nullptr, "BARTG-RTTY", ContestCheck::Bartg, 0x403E, true, 0x4, 2, 0, 0x00, 0x02, 0x00, 0x18, 0x00, 0x00, 1, 1, {}, {}},  // 49
    {"TARA RTTY Melee", "TARA RTTY", "TARA", nullptr, "TARA-RTTY", ContestCheck::CodeTARA, 0x003E, false, 0x4, 2, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 50
    {"Ten Ten Intern.", "Ten-Ten", "TEN", &kPeriodsTenTen, "", ContestCheck::CodeTEN, 0x0020, false, 0xA, 3, 0, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 51
    {"Original QRP", "O-QRP", "OQRP", nullptr, "", ContestCheck::CodeOQRP, 0x000E, false, 0x1, 2, 0, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 2, 0, {}, {}},  // 52
    {"AGCW QRP/QRP", "AGCW QRP", "QRP_", nullptr, "", ContestCheck::CodeQRP, 0x0006, false, 0x1, 2, 0, 0x00, 0x00, 0x08, 0x40, 0x00, 0x00, 1, 0, {}, {}},  // 53
    {"AGCW Happy New Year", "AGCW HNY", "CHNY", nullptr, "", ContestCheck::CodeCHNY, 0x000E, false, 0x1, 3, 0, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 54
    {"RTC-Party", "RTC-Party", "RTCP", nullptr, "", ContestCheck::CodeRTCP, 0x0006, false, 0x1, 3, 0, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 55
    {"Brandenburg-Berlin", "Brandenburg", "BRBG", nullptr, "", ContestCheck::CodeBRBG, 0x0186, false, 0x8, 3, 0, 0x01, 0x00, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 56
    {"Thueringen", "Thueringen", "THRG", nullptr, "", ContestCheck::CodeTHRG, 0x4182, true, 0xB, 3, 0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 2, 0, {}, {}},  // 57
    {"HSW Aktivitaetswettbewerb", "HSW", "HSW_", nullptr, "", ContestCheck::CodeHSW, 0x4186, true, 0xB, 3, 0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 1, 0, {}, {}},  // 58
    {"Mecklenburg-Vorpommern HF", "MVP HF", "MVP_", nullptr, "", ContestCheck::Mvp, 0x0003, false, 0x8, 4, 0, 0x01, 0x00, 0x08, 0x20, 0x00, 0x00, 1, 0, {}, {}},  // 59
    {"Mecklenburg-Vorpommern VHF", "MVP VHF", "MVPV", nullptr, "", ContestCheck::Mvp, 0x0180, false, 0x8, 4, 0, 0x01, 0x00, 0x38, 0x24, 0xA0, 0x00, 1, 0, {}, {}},  // 60
    {"USKA Weihnachtswettbewerb", "USKA Weihn.", "HBXM", nullptr, "", ContestCheck::CodeHBXM, 0x0006, false, 0xB, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 0, {}, {}},  // 61
    {"DARC UKW-Sommer-Fieldday", "Sommer FD", "DSFD", nullptr, "", ContestCheck::DarcVhf, 0x7F80, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 62
    {"DARC UKW-Winter-Fieldday ", "Winter FD", "DWFD", nullptr, "", ContestCheck::DarcVhf, 0x7F80, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 63
    {"DARC VHF-UHF-Mikrowellen", "DARC VU", "DVU", &kPeriodsDarcVhf, "", ContestCheck::DarcVhf, 0x7F80, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 64
    {"DARC Mikrowellen-Wettbewerb", "DARC MiW C.", "DMIW", nullptr, "", ContestCheck::DarcVhf, 0x7E00, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 65
    {"DARC UKW-QRP-Wettbewerb ", "VHF QRP C.", "DVQP", nullptr, "", ContestCheck::DarcVhf, 0x7F80, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 66
    {"IARU-Region-1 VHF-Wettbewerb", "IARU1 VHF", "IA1V", nullptr, "", ContestCheck::DarcVhf, 0x0080, true, 0x8, 2, 0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 67
    {"IARU-Region-1 UHF-Wettbewerb", "IARU1 UHF", "IA1U", nullptr, "", ContestCheck::DarcVhf, 0x7F00, true, 0x8, 2, 0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 68
    {"IARU-Region-1 VHF-CW-Wettbewerb", "IARU1 CW", "IA1C", nullptr, "", ContestCheck::DarcVhf, 0x0080, true, 0x1, 2, 0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 69
    {"Regional VHF Contest", "Region. VHF", "REG", &kPeriodsMonths, "", ContestCheck::CodeREG, 0x7FC0, true, 0xF, 2, 0, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 3, 0, {}, {}},  // 70
    {"AGCW VHF/UHF", "AGCW VHFUHF", "AVU", &kPeriodsAgcwVhf, "", ContestCheck::CodeAVU, 0x0180, false, 0x1, 2, 0, 0x00, 0x00, 0x08, 0x00, 0x00, 0x01, 3, 0, {}, {}},  // 71
    {"Helvetia-VHF/UHF/Microwaves", "HB-VHF/UHF", "HVUM", nullptr, "", ContestCheck::CodeHVUM, 0x7F80, true, 0x8, 2, 0, 0x00, 0x00, 0xD8, 0x00, 0x00, 0x00, 3, 0, {}, {}},  // 72
    {"Marconi Memorial VHF", "Marconi-VHF", "MARV", nullptr, "", ContestCheck::DarcVhf, 0x0080, true, 0x1, 2, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 3, 0, {}, {}},  // 73
    {"ARRL Int. EME Competition", "ARRL-EME", "EME_", nullptr, "", ContestCheck::CodeEME, 0x7FC0, true, 0x8, 2, 0, 0x00, 0x21, 0x10, 0x03, 0x02, 0x00, 1, 0, {}, {}},  // 74
    {"DARC VHF RTTY", "DARC RY", "DVR", &kPeriodsDarcRtty, "", ContestCheck::CodeDVR, 0x0180, false, 0x4, 2, 0, 0x00, 0x00, 0x20, 0x20, 0x00, 0x00, 3, 0, {}, {}},  // 75
    {"NRAU Activity Contest", "NRAU AC", "NAC", &kPeriodsMonths, "", ContestCheck::CodeNAC, 0x7FC0, true, 0x8, 2, 0, 0x00, 0x40, 0x00, 0x01, 0x00, 0x00, 3, 0, {}, {}},  // 76
    {"Brandenburg Klub HF", "Y-K HF", "YKH", &kPeriodsMonths, "", ContestCheck::BrandenburgKlub, 0x0002, true, 0x8, 4, 0, 0x03, 0x00, 0x00, 0x20, 0x80, 0x00, 2, 0, {}, {}},  // 77
    {"Brandenburg Klub VHF", "Y-K VHF", "YKV", &kPeriodsMonths, "", ContestCheck::BrandenburgKlub, 0x0180, false, 0x8, 4, 0, 0x03, 0x00, 0x10, 0x23, 0xA0, 0x00, 2, 0, {}, {}},  // 78
    {"SSA Monthly HF (SM)", "SSA-MT", "SSA", &kPeriodsMonths, "SSA-MT-", ContestCheck::CodeSSA, 0x0006, false, 0x3, 4, 0, 0x00, 0x00, 0x00, 0x08, 0x40, 0x00, 0, 3, {}, {}},  // 79
}};

// Labels are indexed by contest band, 15 in all. ContestBandLabel returns "ALL", the last label,
// for any index outside the table.
constexpr std::string_view kBandLabels[kContestBandCount] = {"1.8", "3.5",  "7",    "14",   "21",   "28",  "50", "144",
                                                             "432", "1240", "2300", "3400", "5760", "10G", "ALL"};

}  // namespace

// The span has the catalogue's fixed size. Row order is the contest number order that
// ContestNumber relies on, with the two check logs first. The array has static storage, so
// references into it stay valid.
std::span<const ContestDescriptor, kContestCount> ContestCatalogue() { return kCatalogue; }

// d must be a row of the catalogue itself, not a copy, because the number is the row's offset from
// the first row plus one. The HF check log is 1 and SSA Monthly is 79, matching the row comments.
int ContestNumber(const ContestDescriptor& d) { return static_cast<int>(&d - kCatalogue.data()) + 1; }

// A row counts as VHF when none of the six lowest bits of its band mask is set. For example, the
// IARU Region 1 VHF row, with mask 0x0080, is VHF, and the BARTG Sprint row, with 0x003E, is not.
bool IsVhf(const ContestDescriptor& d) { return (d.bands & 0x3F) == 0; }

// Returns true when the mode mask has none of the CW, phone and mixed bits, whatever other bits it
// holds. An empty mode mask would also count as RTTY only.
bool IsRttyOnly(const ContestDescriptor& d) {
    return (d.modes & (kContestModeBitCw | kContestModeBitFone | kContestModeBitMixed)) == 0;
}

// The comparison is exact and case-sensitive against the full name, including leading and trailing
// blanks, as in " Check Log HF" or "DARC UKW-Winter-Fieldday ". Any other text gives the first
// row, so a miss looks like the HF check log.
const ContestDescriptor& ContestByName(std::string_view name) {
    for (const ContestDescriptor& d : kCatalogue)
        if (d.name == name) return d;
    return kCatalogue[0];
}

// Characters '1' to '9' give 1 to 9 and 'A' to 'C' give 10 to 12, so "REGB..." is slot 11.
// Anything else, including lower case, and any stem under four characters, gives 0. Callers pass
// upper-cased stems for this reason.
int StemPeriodSlot(std::string_view stem) {
    if (stem.size() < 4) return 0;
    const char c = stem[3];
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'C') return 10 + (c - 'A');
    return 0;
}

const ContestDescriptor& ContestOfStem(std::string_view stem) {
    const std::string upper = UpperStem(stem);
    if (upper.size() >= 4) {
        for (const ContestDescriptor& d : kCatalogue)
            if (d.fileCode.size() == 4 && !d.isCheckLog() && upper.compare(0, 4, d.fileCode) == 0) return d;
        const int slot = StemPeriodSlot(upper);
        // Periodic rows have three-character codes, and compare(0, 3, code) is equal only when the
        // code is exactly those three characters. A row is taken only when its table names the
        // stem's slot; for example, "NAC3..." gives the NRAU row. The slot > 0 test comes first,
        // so slot 0 never indexes the table.
        for (const ContestDescriptor& d : kCatalogue)
            if (d.periods && slot > 0 && upper.compare(0, 3, d.fileCode) == 0 &&
                !(*d.periods)[static_cast<std::size_t>(slot - 1)].empty())
                return d;
    }
    // When no contest is found, the eighth character chooses between the two check-log rows. A
    // band index below 6, or all bands, gives the first row; any other band gives the second. All
    // bands is also assumed when the stem is shorter than eight characters, including stems under
    // four.
    const int band = upper.size() >= 8 ? DecodeStemBand(upper[7]) : kAllContestBands;
    return band < 6 || band == kAllContestBands ? kCatalogue[0] : kCatalogue[1];
}

namespace {
std::string DisplayName(std::string_view stem, bool longForm) {
    const ContestDescriptor& d = ContestOfStem(stem);
    // Check logs get a fixed name whatever their stem holds, and no period name is appended.
    if (d.isCheckLog()) return "Check Log";
    std::string name(longForm ? d.name : d.shortName);
    // Only rows with a period table get a period name. ContestOfStem picks such a row only through
    // a named slot, so the appended text is filled: "REG9..." gives "Regional VHF Contest Sep" in
    // long form and "Region. VHF Sep" in short form.
    if (d.periods) {
        const int slot = StemPeriodSlot(UpperStem(stem));
        if (slot > 0) name += " " + std::string((*d.periods)[static_cast<std::size_t>(slot - 1)]);
    }
    return name;
}
}  // namespace

std::string ContestDisplayName(std::string_view stem) { return DisplayName(stem, false); }
std::string ContestLongName(std::string_view stem) { return DisplayName(stem, true); }

std::string_view ContestBandLabel(int contestBand) {
    return contestBand >= 0 && contestBand < kContestBandCount ? kBandLabels[contestBand] : std::string_view("ALL");
}

// Index 2 is "REST" here but "RTTY ..." in ContestModeLabel. Indexes out of range give "MIXED" in
// both.
std::string_view ContestModeName(int contestMode) {
    static constexpr std::string_view kNames[kContestModeCount] = {"CW", "FONE", "REST", "MIXED"};
    return contestMode >= 0 && contestMode < kContestModeCount ? kNames[contestMode] : std::string_view("MIXED");
}

// Both tables are indexed by the same contest mode number, so their entries must stay in the same
// order.
std::string_view ContestModeLabel(int contestMode) {
    static constexpr std::string_view kLabels[kContestModeCount] = {"CW", "FONE", "RTTY ...", "MIXED"};
    return contestMode >= 0 && contestMode < kContestModeCount ? kLabels[contestMode] : std::string_view("MIXED");
}

// A record mode maps to a contest mode through RstClass alone; no contest-specific rule is
// applied.
int ContestModeClass(int recordMode) { return RstClass(recordMode); }

}  // namespace orvane
