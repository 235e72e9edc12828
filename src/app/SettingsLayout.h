// The byte layouts of the settings file "Orvane.ST2" (98065 bytes), of one operator section
// (92613 bytes, also a whole operator file) and of the own station's country record (107).
// The tables are the source of truth: the codec takes its offsets from them, and a test checks
// that each table is contiguous and adds up to its size.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orvane {

inline constexpr std::size_t kSettingsImageSize = 98065;
inline constexpr std::size_t kOperatorSectionSize = 92613;
inline constexpr std::size_t kOwnCountryRecordSize = 107;

enum class FieldKind {
    Number,    // little-endian integer(s) or IEEE floating point, count × element size
    Text,      // length byte + characters, zero padded; capacity = size - 1
    Bytes,     // bytes this program reads and writes as they are
    Kept,      // owned by a subsystem not built here yet: kept byte for byte through load and save
    Reserved,  // written as zero
};

struct SettingsField {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
    FieldKind kind;
};

std::span<const SettingsField> SettingsImageLayout();
std::span<const SettingsField> OperatorSectionLayout();
std::span<const SettingsField> OwnCountryRecordLayout();

// The field of a table by name; a name that is missing stops the build where it is used in a
// constant expression.
consteval SettingsField FieldOf(std::span<const SettingsField> table, std::string_view name);

namespace layout {

// OFFSET  SIZE  FIELD (settings image)
//      0     1  major version            92792     1  active transceiver
//      1     1  minor version            92793   250  transceiver slots (kept)
//      2     1  help language            93043   576  LastFrequency 4 x 18 int64 Hz
//      3     2  country file version     93619     2  station settings dialog (kept)
//                                       93621    51  printer name [50]
//                                       93672     7  transceiver slot bits and more (kept)
//      5     2  two start-up bytes       93679   140  reserved
//      7    96  reserved                 93819   278  cluster port and switches (kept)
//    103    33  operator name [32]       94097  1400  watch list (kept)
//    136 92613  chief operator section   95497    20  telnet address 1 [19]
//  92749     1  only current operator    95517     6  reserved; 95523 6 m byte (*)
//  92750     2  "Use LPT", its port (*)  95524     1  reserved (belongs to no row of the table)
//  92752    39  reserved                 95525     1  bandmap byte (kept)
//  92791     1  same frequency (*)       95526    80  telnet addresses 2..5 [19]
//  95606 10 telnet ports; 95616 16 switches (kept); 95632 16 QSO window text [15]; 95648 83 reserved;
//  95731 256 backup dir; 95987 256 export dir; 96243 101 export template; 96344 121 import template 1;
//  96465 100 reserved; 96565 121 import template 2; 96686 256 web address; 96942 1 browser;
//  96943 4 square map bands (bit n band n, 0..17); 96947 1 square map modes (bit 0 CW, 1 SSB,
//  2 RTTY); both zero: all bands, all modes; 96948 1117 reserved.
//  (*) with 656..669 of the section (sound card, TX mode, pitch): the "Other Interfaces"
//  settings, byte by byte in InterfaceSettings.h; kept ranges here.
inline constexpr SettingsField kImage[] = {
    {"majorVersion", 0, 1, FieldKind::Number},
    {"minorVersion", 1, 1, FieldKind::Number},
    {"helpLanguage", 2, 1, FieldKind::Number},
    {"countryVersion", 3, 2, FieldKind::Number},
    {"startupBytes", 5, 2, FieldKind::Bytes},
    {"reserved7", 7, 96, FieldKind::Reserved},
    {"operatorName", 103, 33, FieldKind::Text},
    {"chiefSection", 136, 92613, FieldKind::Bytes},
    {"onlyCurrentOperator", 92749, 1, FieldKind::Number},
    {"station92750", 92750, 2, FieldKind::Kept},
    {"reserved92752", 92752, 39, FieldKind::Reserved},
    {"station92791", 92791, 1, FieldKind::Kept},
    {"activeTrx", 92792, 1, FieldKind::Number},
    {"trxSlots", 92793, 250, FieldKind::Kept},
    {"lastFrequency", 93043, 576, FieldKind::Number},
    {"stationDialog93619", 93619, 2, FieldKind::Kept},
    {"printerName", 93621, 51, FieldKind::Text},
    {"stationDialog93672", 93672, 7, FieldKind::Kept},
    {"reserved93679", 93679, 140, FieldKind::Reserved},
    {"cluster", 93819, 278, FieldKind::Kept},
    {"watchList", 94097, 1400, FieldKind::Kept},
    {"telnetAddress1", 95497, 20, FieldKind::Text},
    {"reserved95517", 95517, 6, FieldKind::Reserved},
    {"station95523", 95523, 1, FieldKind::Kept},
    {"reserved95524", 95524, 1, FieldKind::Reserved},
    {"bandmapByte", 95525, 1, FieldKind::Kept},
    {"telnetAddresses2to5", 95526, 80, FieldKind::Text},
    {"telnetPorts", 95606, 10, FieldKind::Number},
    {"telnetSwitches", 95616, 16, FieldKind::Kept},
    {"qsoWindowText", 95632, 16, FieldKind::Text},
    {"reserved95648", 95648, 83, FieldKind::Reserved},
    {"backupDirectory", 95731, 256, FieldKind::Text},
    {"exportDirectory", 95987, 256, FieldKind::Text},
    {"exportTemplate", 96243, 101, FieldKind::Text},
    {"importTemplate1", 96344, 121, FieldKind::Text},
    {"reserved96465", 96465, 100, FieldKind::Reserved},
    {"importTemplate2", 96565, 121, FieldKind::Text},
    {"webAddress", 96686, 256, FieldKind::Text},
    {"browserByte", 96942, 1, FieldKind::Kept},
    {"mapBands", 96943, 4, FieldKind::Number},
    {"mapModes", 96947, 1, FieldKind::Number},
    {"reserved96948", 96948, 1117, FieldKind::Reserved},
};

// The operator section (offsets from its start: 136 of the image, 0 of an operator file).
inline constexpr SettingsField kSection[] = {
    {"ownCall", 0, 16, FieldKind::Text},
    {"ownName", 16, 13, FieldKind::Text},
    {"ownQth", 29, 23, FieldKind::Text},
    {"ownCountry", 52, 107, FieldKind::Bytes},
    {"ownLocator", 159, 9, FieldKind::Text},
    {"qsoOptions", 168, 1, FieldKind::Number},
    {"powerPerBand", 169, 36, FieldKind::Number},
    {"workedSearch", 205, 1, FieldKind::Number},
    {"reserved206", 206, 99, FieldKind::Reserved},
    {"keyer", 305, 9, FieldKind::Bytes},
    {"reserved314", 314, 98, FieldKind::Reserved},
    {"windowFlags", 412, 4, FieldKind::Number},
    {"windowSlots", 416, 240, FieldKind::Number},
    {"trxSound", 656, 15, FieldKind::Kept},
    {"callbookSwitch", 671, 1, FieldKind::Number},
    {"receiveWindowSwitch", 672, 1, FieldKind::Number},
    {"scaleFactors", 673, 12, FieldKind::Number},
    {"workedRows", 685, 1, FieldKind::Number},
    {"telnetWindowSwitch", 686, 1, FieldKind::Number},
    {"reserved687", 687, 84, FieldKind::Reserved},
    {"qslLayout", 771, 11124, FieldKind::Kept},
    {"contestSettings", 11895, 30464, FieldKind::Kept},
    {"qsoBand", 42359, 1, FieldKind::Number},
    {"qsoMode", 42360, 1, FieldKind::Number},
    {"reserved42361", 42361, 100, FieldKind::Reserved},
    {"messageTexts", 42461, 49152, FieldKind::Kept},
    {"qtcSendTexts", 91613, 352, FieldKind::Text},
    {"qtcReceiveTexts", 91965, 352, FieldKind::Text},
    {"reserved92317", 92317, 296, FieldKind::Reserved},
};

inline constexpr SettingsField kCountry[] = {
    {"prefix", 0, 6, FieldKind::Text},
    {"zero6", 6, 6, FieldKind::Reserved},
    {"continent", 12, 1, FieldKind::Number},
    {"cqZones", 13, 6, FieldKind::Bytes},
    {"ituZones", 19, 12, FieldKind::Bytes},
    {"zero31", 31, 20, FieldKind::Reserved},
    {"name", 51, 31, FieldKind::Text},
    {"areaDigit", 82, 1, FieldKind::Bytes},
    {"zero83", 83, 8, FieldKind::Reserved},
    {"longitude", 91, 8, FieldKind::Number},
    {"latitude", 99, 8, FieldKind::Number},
};

}  // namespace layout

consteval SettingsField FieldOf(std::span<const SettingsField> table, std::string_view name) {
    for (const SettingsField& f : table)
        if (f.name == name) return f;
    throw "no such settings field";
}

inline std::span<const SettingsField> SettingsImageLayout() { return layout::kImage; }
inline std::span<const SettingsField> OperatorSectionLayout() { return layout::kSection; }
inline std::span<const SettingsField> OwnCountryRecordLayout() { return layout::kCountry; }

// Offsets the codec uses, taken from the tables.
consteval std::size_t Img(std::string_view name) { return FieldOf(layout::kImage, name).offset; }
consteval std::size_t Sec(std::string_view name) { return FieldOf(layout::kSection, name).offset; }

}  // namespace orvane
