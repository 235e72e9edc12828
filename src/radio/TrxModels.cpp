/*
 * Builds the fixed model table at compile time. Each of the 21 entries starts from an aggregate of
 * index, text, family, reply length and top frequency, then sets only its own quirk fields. Each
 * entry's index field equals its position, and TrxModelOf maps any index outside 0 to 20 onto
 * entry 0.
 */
#include "radio/TrxModels.h"

namespace orvane {

namespace {

// The upper limit the classic helper gives by default; model 15 resets it to 0, which means no
// limit.
constexpr std::int64_t k30MHz = 30'000'000;

// Classic entries share a family and the 30 MHz limit; the layout and the fourth byte of the
// status request are taken as given.
constexpr TrxModel Classic(std::uint8_t index, std::string_view text, std::size_t length, YaesuLayout layout,
                           std::uint8_t status) {
    TrxModel m{index, text, CatFamily::YaesuClassic, length, k30MHz};
    m.layout = layout;
    m.statusParameter = status;
    return m;
}

constexpr std::array<TrxModel, kTrxModelCount> MakeModels() {
    // Value-initialised first; every slot from 0 to 20 is then filled below.
    std::array<TrxModel, kTrxModelCount> t{};
    t[0] = {0, " No TRX", CatFamily::None};
    t[1] = Classic(1, "Yaesu FT-1000MP", 16, YaesuLayout::Ft1000mp, 2);
    t[2] = Classic(2, "Yaesu FT-890", 19, YaesuLayout::Ft890, 2);
    // For this model, mode bytes above 6 are sent as 2.
    t[2].modeCap = 6;
    t[2].modeCapTo = 2;
    t[3] = Classic(3, "Yaesu FT-990", 32, YaesuLayout::Ft990, 2);
    t[3].cwIs03 = true;
    // No maxHz is given, so sets have no upper limit.
    t[4] = {4, "Kenwood + K2", CatFamily::Kenwood, 38};
    t[5] = {5, "Yaesu FT-817/857/897", CatFamily::Yaesu817, 5, 999'999'999};
    t[5].fskModeByte = 0x0A;  // DIG
    // "00 00 00 02 10" asks the FT-1000D for its 16-byte operating record; the 1636 bytes of all
    // its data (parameter 00) would take over three seconds at 4800 baud.
    t[6] = Classic(6, "Yaesu FT-1000D", 16, YaesuLayout::Ft1000d, 2);
    t[6].cwIs03 = true;
    t[7] = {7, "ICOM Trcv.=ON", CatFamily::Icom};
    t[7].icomTransceive = true;
    t[8] = Classic(8, "Yaesu FT-920", 28, YaesuLayout::Ft920, 2);
    // The FT-847 has no digital mode byte: RTTY by FSK keeps the mode of the previous command.
    t[9] = {9, "Yaesu FT-847", CatFamily::Yaesu817, 5, 999'999'999};
    t[9].catOnPrefix = true;
    t[10] = {10, "JRC JST-245", CatFamily::Jrc245, 14, 99'999'999};
    t[11] = {11, "Ten-Tec Argonaut", CatFamily::Argonaut, 6, 0xFFFF'FFFFLL};
    t[12] = Classic(12, "Yaesu FT-757", 75, YaesuLayout::Ft757, 0);
    t[12].noModeByte = true;
    t[13] = {13, "Ten-Tec Orion", CatFamily::Orion, 7, 0xFFFF'FFFFLL};
    t[14] = Classic(14, "Yaesu FT-840/900", 18, YaesuLayout::Ft840, 3);
    t[14].cwIs03 = true;
    t[14].modeSelectFirst = true;
    t[14].modeCap = 6;
    t[14].modeCapTo = 2;
    t[14].narrowCw = true;
    t[15] = Classic(15, "Yaesu FT-100", 32, YaesuLayout::Ft100, 0);
    // Cleared after Classic, so this model has no upper limit.
    t[15].maxHz = 0;
    t[15].modeCap = 7;
    t[15].modeCapTo = 5;
    t[16] = {16, "Yaesu FT-767 (passive)", CatFamily::Yaesu767, 5};
    t[17] = {17, "Yaesu FT-2000", CatFamily::Kenwood, 27, 60'000'000};
    t[17].kenwoodDigits = 8;
    t[17].kenwoodVfoDigit = true;
    t[18] = {18, "ICOM Trcv.=OFF", CatFamily::Icom};
    t[19] = {19, "JRC JST-135", CatFamily::Jrc135, 27, 999'999'999};
    t[20] = {20, "No Protocol, DTR/RTS High", CatFamily::None};
    return t;
}

constexpr std::array<TrxModel, kTrxModelCount> kModels = MakeModels();

}  // namespace

// A negative or too-large index gives model 0, whose family is CatFamily::None.
const TrxModel& TrxModelOf(int index) { return kModels[index >= 0 && index < kTrxModelCount ? index : 0]; }
std::string_view TrxModelText(int index) { return TrxModelOf(index).text; }

}  // namespace orvane
