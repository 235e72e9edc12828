/*
 * Holds the fixed code tables that national contest exchanges are checked against, and the lookups
 * that pick a sub-list by call area or region. kHaCounties, kPaProvinces, kOeDistricts, the two OK
 * district arrays and kMexicanStates are exported whole as fixed-size arrays. The per-area lists
 * stay internal and are handed out as spans by EaProvinces, ItalianProvinces, YoCounties and
 * OmRegion. Each lookup returns an empty span for an unknown area, so its result can go straight
 * into a membership test such as InList, which then finds nothing.
 */
#include "contest/NationalLists.h"

#include <utility>

namespace orvane::exchange {

// The size in each array type must equal both the number of codes listed and the extern
// declaration: more codes fail to compile, and fewer leave value-initialized empty entries at the
// end.
const std::array<std::string_view, 20> kHaCounties{"ZA", "GY", "VA", "KO", "VE", "SO", "TO", "BA", "FE", "BP",
                                                   "NG", "HE", "PE", "SZ", "BE", "CS", "BN", "BO", "SA", "HB"};
const std::array<std::string_view, 12> kPaProvinces{"DR", "FL", "FR", "GD", "GR", "LB",
                                                    "NB", "NH", "OV", "UT", "ZH", "ZL"};
const std::array<std::string_view, 102> kOeDistricts{
    "AM", "BA", "BC", "BL", "BM", "BN", "BR", "BZ", "DL", "DO", "EC", "EF", "EU", "FB", "FE", "FF", "FK",
    "FR", "GB", "GC", "GD", "GF", "GM", "GR", "GS", "GU", "HA", "HB", "HE", "HL", "HO", "IC", "IL", "IM",
    "JE", "JO", "JU", "KB", "KC", "KF", "KI", "KL", "KO", "KR", "KS", "KU", "LA", "LB", "LC", "LE", "LF",
    "LI", "LL", "LN", "LZ", "MA", "MD", "ME", "MI", "MU", "MZ", "ND", "NK", "OP", "OW", "PC", "PE", "PL",
    "RA", "RE", "RI", "RO", "SB", "SC", "SD", "SE", "SL", "SP", "SR", "SV", "SW", "SZ", "TA", "TU", "UU",
    "VB", "VI", "VK", "VL", "VO", "WB", "WC", "WE", "WL", "WN", "WO", "WT", "WU", "WY", "WZ", "ZE", "ZT"};
// The OK districts are split over two exported arrays, kOk1Districts and kOk2Districts, which a
// caller has to search separately.
const std::array<std::string_view, 61> kOk1Districts{
    "APA", "APB", "APC", "APD", "APE", "APF", "APG", "APH", "API", "APJ", "BBN", "BBE", "BKD", "BKO", "BKH", "BME",
    "BMB", "BNY", "BPB", "BPV", "BPZ", "BRA", "CBU", "CCK", "CJH", "CPE", "CPI", "CPR", "CST", "CTA", "DDO", "DCH",
    "DKL", "DKV", "DPM", "DPJ", "DPS", "DRO", "DSO", "DTA", "ECL", "EDE", "ECH", "EJA", "ELI", "ELT", "ELO", "EMO",
    "ETE", "EUL", "FHB", "FHK", "FCR", "FJI", "FNA", "FPA", "FRK", "FSE", "FSV", "FTR", "FUO"};
const std::array<std::string_view, 25> kOk2Districts{"GBL", "GBM", "GBV", "GBR", "GHO", "GJI", "GKR", "GPR", "GTR",
                                                     "GUH", "GVY", "GZL", "GZN", "GZS", "HBR", "HFM", "HJE", "HKA",
                                                     "HNJ", "HOL", "HOP", "HOS", "HPR", "HSU", "HVS"};

// All 32 codes have three letters, so a two-letter abbreviation never equals any of them.
const std::array<std::string_view, 32> kMexicanStates{
    "AGS", "BAC", "BCS", "CAM", "CHI", "CHH", "CMX", "COA", "COL", "DGO", "EMX", "GRO", "GTO", "HGO", "JAL", "MIC",
    "MOR", "NAY", "NLE", "OAX", "PUE", "QRO", "QUI", "SIN", "SLP", "SON", "TAB", "TAM", "TLX", "VER", "YUC", "ZAC"};

namespace {

// These lists are sized by their initializers and indexed by call area. Several hold one-letter
// codes such as "C" and "O", which only an exact comparison like InList keeps apart from "CA" or
// "OU".
constexpr std::string_view kEa1[] = {"AV", "BU", "C", "LE", "LO", "LU", "O", "OU", "P", "PO", "S", "SA", "SG", "SO", "VA", "ZA"};
constexpr std::string_view kEa2[] = {"BI", "HU", "NA", "SS", "TE", "VI", "Z"};
constexpr std::string_view kEa3[] = {"B", "GI", "L", "T"};
constexpr std::string_view kEa4[] = {"BA", "CC", "CR", "CU", "GU", "M", "TO"};
constexpr std::string_view kEa5[] = {"A", "AB", "CS", "MU", "V"};
constexpr std::string_view kEa6[] = {"IB"};
constexpr std::string_view kEa7[] = {"AL", "CA", "CO", "GR", "H", "J", "MA", "SE"};
constexpr std::string_view kEa8[] = {"GC", "TF"};
constexpr std::string_view kEa9[] = {"CE", "ML"};

// Codes repeat across countries, e.g. "BA" in kI7 and in kEa4, so a code alone does not show which
// list it came from.
constexpr std::string_view kI1[] = {"AL", "AT", "BI", "CN", "GE", "IM", "NO", "SP", "SV", "TO", "VB", "VC"};
constexpr std::string_view kIx1[] = {"AO"};
constexpr std::string_view kI2[] = {"BG", "BS", "CO", "CR", "LC", "LO", "MB", "MI", "MN", "PV", "SO", "VA"};
constexpr std::string_view kI3[] = {"BL", "PD", "RO", "TV", "VE", "VR", "VI"};
constexpr std::string_view kIn3[] = {"BZ", "TN"};
constexpr std::string_view kIv3[] = {"GO", "PN", "TS", "UD"};
constexpr std::string_view kI4[] = {"BO", "FE", "FC", "MO", "PR", "PC", "RA", "RE", "RN"};
constexpr std::string_view kI5[] = {"AR", "FI", "GR", "LI", "LU", "MS", "PI", "PO", "PT", "SI"};
constexpr std::string_view kI6[] = {"AN", "AP", "AQ", "CH", "FM", "MC", "PS", "PE", "TE"};
constexpr std::string_view kI7[] = {"BA", "BR", "BT", "FG", "IE", "MT", "TA"};
constexpr std::string_view kI8[] = {"AV", "BN", "CB", "CE", "CZ", "CS", "IS", "KR", "NA", "PZ", "RC", "SA", "VV"};
constexpr std::string_view kI0[] = {"FR", "LT", "PG", "RI", "RM", "TR", "VT"};
constexpr std::string_view kIt9[] = {"CL", "CT", "EN", "ME", "PA", "RG", "SR", "TP", "AG"};
constexpr std::string_view kIs0[] = {"CA", "CI", "NU", "OG", "OR", "OT", "SS", "VS"};

// The lists start at area 2; there is no area 1 list.
constexpr std::string_view kYo2[] = {"AR", "CS", "HD", "TM"};
constexpr std::string_view kYo3[] = {"BU", "IF"};
constexpr std::string_view kYo4[] = {"BR", "CT", "GL", "TL", "VN"};
constexpr std::string_view kYo5[] = {"AB", "BH", "BN", "CJ", "MM", "SJ", "SM"};
constexpr std::string_view kYo6[] = {"BV", "CV", "HR", "MS", "SB"};
constexpr std::string_view kYo7[] = {"AG", "DJ", "GJ", "MH", "OT", "VL"};
constexpr std::string_view kYo8[] = {"BC", "BT", "IS", "NT", "SV", "VS"};
constexpr std::string_view kYo9[] = {"BZ", "CL", "DB", "GR", "IL", "PH", "TR"};

// There is no kOm3; OmRegion fills that slot with an empty span.
constexpr std::string_view kOm0[] = {"PRE", "BAR", "HUM", "KEZ", "LEV", "POP", "SAB", "SNI", "SLU", "STR", "SVI", "VRT"};
constexpr std::string_view kOm1[] = {"BAA", "BAB", "BAC", "BAD", "BAE", "MAL", "PEZ", "SEN"};
constexpr std::string_view kOm2[] = {"TRN", "DST", "GAL", "HLO", "PIE", "SEA", "SKA"};
constexpr std::string_view kOm4[] = {"TNC", "BAN", "ILA", "MYJ", "NMV", "PAR", "PBY", "PRI", "PUC"};
constexpr std::string_view kOm5[] = {"NIT", "KOM", "LVC", "NZA", "SAL", "TOP", "ZMO"};
constexpr std::string_view kOm6[] = {"ZIL", "BYT", "CAD", "DKU", "KNM", "LMI", "MAR", "NAM", "RUZ", "TTE", "TVR"};
constexpr std::string_view kOm7[] = {"BBY", "BRE", "DET", "KRU", "LUC", "POL", "REV", "RSO", "VKR", "ZVO", "ZAR", "ZIH"};
constexpr std::string_view kOm8[] = {"KEA", "KEB", "KEC", "KED", "KEO", "GEL", "MIC", "ROZ", "SOB", "SNV", "TRE"};

}  // namespace

CodeList EaProvinces(int area) {
    static constexpr CodeList kAreas[] = {kEa1, kEa2, kEa3, kEa4, kEa5, kEa6, kEa7, kEa8, kEa9};
    // Area 1 maps to index 0: EaProvinces(8) gives {"GC", "TF"}, while 0 and 10 give an empty
    // span.
    return area >= 1 && area <= 9 ? kAreas[area - 1] : CodeList();
}

CodeList ItalianProvinces(std::string_view area) {
    // Area names are matched exactly and case-sensitively by a linear scan of the fourteen
    // entries, so "IN3" gives {"BZ", "TN"} while "in3" gives an empty span.
    static constexpr std::pair<std::string_view, CodeList> kAreas[] = {
        {"I1", kI1}, {"IX1", kIx1}, {"I2", kI2}, {"I3", kI3}, {"IN3", kIn3}, {"IV3", kIv3}, {"I4", kI4},
        {"I5", kI5}, {"I6", kI6},   {"I7", kI7}, {"I8", kI8}, {"I0", kI0},   {"IT9", kIt9}, {"IS0", kIs0}};
    for (const auto& [name, list] : kAreas)
        if (name == area) return list;
    return {};
}

CodeList YoCounties(int area) {
    static constexpr CodeList kAreas[] = {kYo2, kYo3, kYo4, kYo5, kYo6, kYo7, kYo8, kYo9};
    // Area 2 is index 0: YoCounties(5) yields the seven codes of kYo5, and area 1 or anything
    // above 9 gives an empty span.
    return area >= 2 && area <= 9 ? kAreas[area - 2] : CodeList();
}

CodeList OmRegion(int region) {
    // The empty slot for region 3 keeps the region equal to the index, so OmRegion(3) returns an
    // empty span just as an out-of-range region does, and the caller cannot tell the two apart.
    static constexpr CodeList kRegions[] = {kOm0, kOm1, kOm2, {}, kOm4, kOm5, kOm6, kOm7, kOm8};
    return region >= 0 && region <= 8 ? kRegions[region] : CodeList();
}

}  // namespace orvane::exchange
