/*
 * Answers LookUpAdifMode from two constant tables built at compile time: a flat list of ADIF mode
 * names and a list of submode-to-mode pairs. A lookup scans the pairs first and then the modes, by
 * exact, case-sensitive comparison, so callers must pass upper-case text. Nothing is shared or
 * changed between calls, and each returned parent views a string literal, so it stays valid for
 * the life of the program.
 */
#include "exchange/AdifModes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane {

namespace {

// The declared size must match the number of names. A longer initializer fails to compile, but a
// shorter one leaves empty views at the end, which a lookup would then report as known modes.
// C4FM, DSTAR and FREEDV appear here and again among the submodes. Because the submodes are
// searched first, entries here are reached only for names that no pair claims.
constexpr std::array<std::string_view, 52> kModesOfAdif{
    "AM",     "ARDOP",  "ATV",    "C4FM",   "CHIP",   "CLO",    "CONTESTI", "CW",     "DIGITALVOICE",
    "DOMINO", "DSTAR",  "DYNAMIC", "FAX",   "FM",     "FSK",    "FSK441",   "FT8",    "HELL",
    "ISCAT",  "JT4",    "JT44",   "JT65",   "JT6M",   "JT9",    "MFSK",     "MSK144", "MT63",
    "MTONE",  "OFDM",   "OLIVIA", "OPERA",  "PAC",    "PAX",    "PKT",      "PSK",    "PSK2K",
    "Q15",    "QRA64",  "ROS",    "RTTY",   "RTTYM",  "SSB",    "SSTV",     "T10",    "THOR",
    "THRB",   "TOR",    "V4",     "VOI",    "WINMOR", "WSPR",   "FREEDV",
};

// Submode, mode.
using Pair = std::pair<std::string_view, std::string_view>;
// Each pair is searched in order and the first match wins, so a submode listed twice keeps only
// its first parent. Names may hold blanks, slashes and hyphens ("VARA FM 1200", "OLIVIA 8/250",
// "JT9-10") and must be written exactly as a record's upper-cased text would carry them. For
// example, "PSK31" gives known with parent "PSK", and "USB" gives parent "SSB".
constexpr Pair kSubmodes[] = {
    {"CHIP64", "CHIP"}, {"CHIP128", "CHIP"}, {"PCW", "CW"},
    {"C4FM", "DIGITALVOICE"}, {"DMR", "DIGITALVOICE"}, {"DSTAR", "DIGITALVOICE"}, {"FREEDV", "DIGITALVOICE"},
    {"M17", "DIGITALVOICE"},
    {"DOM-M", "DOMINO"}, {"DOM4", "DOMINO"}, {"DOM5", "DOMINO"}, {"DOM8", "DOMINO"}, {"DOM11", "DOMINO"},
    {"DOM16", "DOMINO"}, {"DOM22", "DOMINO"}, {"DOM44", "DOMINO"}, {"DOM88", "DOMINO"}, {"DOMINOEX", "DOMINO"},
    {"DOMINOF", "DOMINO"},
    {"FREEDATA", "DYNAMIC"}, {"VARA HF", "DYNAMIC"}, {"VARA SATELLITE", "DYNAMIC"}, {"VARA FM 1200", "DYNAMIC"},
    {"VARA FM 9600", "DYNAMIC"},
    {"SCAMP_FAST", "FSK"}, {"SCAMP_SLOW", "FSK"}, {"SCAMP_VSLOW", "FSK"},
    {"FMHELL", "HELL"}, {"FSKH105", "HELL"}, {"FSKH245", "HELL"}, {"FSKHELL", "HELL"}, {"HELL80", "HELL"},
    {"HELLX5", "HELL"}, {"HELLX9", "HELL"}, {"HFSK", "HELL"}, {"PSKHELL", "HELL"}, {"SLOWHELL", "HELL"},
    {"ISCAT-A", "ISCAT"}, {"ISCAT-B", "ISCAT"},
    {"JT4A", "JT4"}, {"JT4B", "JT4"}, {"JT4C", "JT4"}, {"JT4D", "JT4"}, {"JT4E", "JT4"}, {"JT4F", "JT4"},
    {"JT4G", "JT4"},
    {"JT65A", "JT65"}, {"JT65B", "JT65"}, {"JT65B2", "JT65"}, {"JT65C", "JT65"}, {"JT65C2", "JT65"},
    {"JT9-1", "JT9"}, {"JT9-2", "JT9"}, {"JT9-5", "JT9"}, {"JT9-10", "JT9"}, {"JT9-30", "JT9"},
    {"JT9A", "JT9"}, {"JT9B", "JT9"}, {"JT9C", "JT9"}, {"JT9D", "JT9"}, {"JT9E", "JT9"}, {"JT9E FAST", "JT9"},
    {"JT9F", "JT9"}, {"JT9F FAST", "JT9"}, {"JT9G", "JT9"}, {"JT9G FAST", "JT9"}, {"JT9H", "JT9"},
    {"JT9H FAST", "JT9"},
    {"FSQCALL", "MFSK"}, {"FST4", "MFSK"}, {"FST4W", "MFSK"}, {"FT2", "MFSK"}, {"FT4", "MFSK"}, {"JS8", "MFSK"},
    {"JTMS", "MFSK"}, {"MFSK4", "MFSK"}, {"MFSK8", "MFSK"}, {"MFSK11", "MFSK"}, {"MFSK16", "MFSK"},
    {"MFSK22", "MFSK"}, {"MFSK31", "MFSK"}, {"MFSK32", "MFSK"}, {"MFSK64", "MFSK"}, {"MFSK64L", "MFSK"},
    {"MFSK128", "MFSK"}, {"MFSK128L", "MFSK"}, {"Q65", "MFSK"},
    {"SCAMP_OO", "MTONE"}, {"SCAMP_OO_SLW", "MTONE"},
    {"RIBBIT_PIX", "OFDM"}, {"RIBBIT_SMS", "OFDM"},
    {"OLIVIA 4/125", "OLIVIA"}, {"OLIVIA 4/250", "OLIVIA"}, {"OLIVIA 8/250", "OLIVIA"}, {"OLIVIA 8/500", "OLIVIA"},
    {"OLIVIA 16/500", "OLIVIA"}, {"OLIVIA 16/1000", "OLIVIA"}, {"OLIVIA 32/1000", "OLIVIA"},
    {"OPERA-BEACON", "OPERA"}, {"OPERA-QSO", "OPERA"},
    {"PAC2", "PAC"}, {"PAC3", "PAC"}, {"PAC4", "PAC"}, {"PAX2", "PAX"},
    {"8PSK125", "PSK"}, {"8PSK125F", "PSK"}, {"8PSK125FL", "PSK"}, {"8PSK250", "PSK"}, {"8PSK250F", "PSK"},
    {"8PSK250FL", "PSK"}, {"8PSK500", "PSK"}, {"8PSK500F", "PSK"}, {"8PSK1000", "PSK"}, {"8PSK1000F", "PSK"},
    {"8PSK1200F", "PSK"}, {"FSK31", "PSK"}, {"PSK10", "PSK"}, {"PSK31", "PSK"}, {"PSK63", "PSK"},
    {"PSK63F", "PSK"}, {"PSK63RC4", "PSK"}, {"PSK63RC5", "PSK"}, {"PSK63RC10", "PSK"}, {"PSK63RC20", "PSK"},
    {"PSK63RC32", "PSK"}, {"PSK125", "PSK"}, {"PSK125RC4", "PSK"}, {"PSK125RC5", "PSK"}, {"PSK125RC10", "PSK"},
    {"PSK125RC12", "PSK"}, {"PSK125RC16", "PSK"}, {"PSK250", "PSK"}, {"PSK250RC2", "PSK"}, {"PSK250RC3", "PSK"},
    {"PSK250RC5", "PSK"}, {"PSK250RC6", "PSK"}, {"PSK250RC7", "PSK"}, {"PSK500", "PSK"}, {"PSK500RC2", "PSK"},
    {"PSK500RC3", "PSK"}, {"PSK500RC4", "PSK"}, {"PSK800RC2", "PSK"}, {"PSK1000", "PSK"}, {"PSK1000RC2", "PSK"},
    {"PSKAM10", "PSK"}, {"PSKAM31", "PSK"}, {"PSKAM50", "PSK"}, {"PSKFEC31", "PSK"}, {"QPSK31", "PSK"},
    {"QPSK63", "PSK"}, {"QPSK125", "PSK"}, {"QPSK250", "PSK"}, {"QPSK500", "PSK"}, {"SIM31", "PSK"},
    {"QRA64A", "QRA64"}, {"QRA64B", "QRA64"}, {"QRA64C", "QRA64"}, {"QRA64D", "QRA64"}, {"QRA64E", "QRA64"},
    {"ROS-EME", "ROS"}, {"ROS-HF", "ROS"}, {"ROS-MF", "ROS"},
    {"ASCI", "RTTY"}, {"LSB", "SSB"}, {"USB", "SSB"},
    {"THOR-M", "THOR"}, {"THOR4", "THOR"}, {"THOR5", "THOR"}, {"THOR8", "THOR"}, {"THOR11", "THOR"},
    {"THOR16", "THOR"}, {"THOR22", "THOR"}, {"THOR25X4", "THOR"}, {"THOR50X1", "THOR"}, {"THOR50X2", "THOR"},
    {"THOR100", "THOR"},
    {"THRBX", "THRB"}, {"THRBX1", "THRB"}, {"THRBX2", "THRB"}, {"THRBX4", "THRB"}, {"THROB1", "THRB"},
    {"THROB2", "THRB"}, {"THROB4", "THRB"},
    {"AMTORFEC", "TOR"}, {"GTOR", "TOR"}, {"NAVTEX", "TOR"}, {"SITORB", "TOR"},
};

}  // namespace

// The lookup is a linear scan: a few hundred string comparisons per call at most, with no index to
// keep in step when a table grows.
AdifModeName LookUpAdifMode(std::string_view name) {
    // A submode first: C4FM, DSTAR and FREEDV were modes of their own before DIGITALVOICE
    // took them in, and are written as its submodes now.
    for (const Pair& p : kSubmodes)
        if (p.first == name) return {true, p.second};
    // A name found only in the mode list comes back known with an empty parent, for example "FT8"
    // gives {true, {}}. Callers tell a mode from a submode by whether parent is empty.
    if (std::find(kModesOfAdif.begin(), kModesOfAdif.end(), name) != kModesOfAdif.end()) return {true, {}};
    // Any other name comes back as not known with an empty parent. That includes lower-case text
    // such as "ft8", because every comparison is exact.
    return {};
}

}  // namespace orvane
