/*
 * Turns the settings model into its fixed-size byte images and back. Each encoder starts from
 * Base, which lays down the kept ranges of the last-read image with zeros elsewhere, then writes
 * every known field at its offset from Sec or Img. Each decoder first copies the whole input into
 * `kept` and then reads the same fields, so a decode followed by an encode returns the unknown
 * ranges unchanged. Texts travel as a length byte plus characters through PutText and GetText,
 * numbers through the little-endian helpers. The station image embeds one operator section,
 * encoded on its own and copied into its range.
 */
#include "app/Settings.h"

#include <algorithm>
#include <bit>

#include "platform/Endian.h"
#include "radio/KeyerSettings.h"

namespace orvane {

namespace {

// Counted texts of the settings: length byte, characters, zeros up to the field's end.
void PutText(std::uint8_t* p, std::size_t fieldSize, std::string_view text) {
    // One byte is kept for the length, so in a field of 16 a text of 20 characters is cut to 15:
    // byte 0 holds 15 and bytes 1 to 15 hold the characters. fieldSize must be at least 1.
    const std::size_t n = std::min(text.size(), fieldSize - 1);
    // The whole field is cleared first, so a shorter text leaves none of the bytes beneath it
    // behind.
    std::fill_n(p, fieldSize, 0);
    p[0] = static_cast<std::uint8_t>(n);
    std::copy_n(text.data(), n, p + 1);
}

// The length byte is clamped to the field: a foreign or damaged file may carry 255 in 16 bytes.
std::string GetText(const std::uint8_t* p, std::size_t fieldSize) {
    const std::size_t n = std::min<std::size_t>(p[0], fieldSize - 1);
    // No terminator is looked for: exactly n bytes are taken, whatever they hold.
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// The float's bit pattern goes through a 32-bit integer, so the stored bytes follow WriteLe's byte
// order and not the host's.
void PutFloat(std::uint8_t* p, float v) { WriteLe(p, std::bit_cast<std::uint32_t>(v)); }
float GetFloat(const std::uint8_t* p) { return std::bit_cast<float>(ReadLe<std::uint32_t>(p)); }

// Ranges of other subsystems from `kept`, reserved ranges zero, everything else written by
// the caller afterwards.
SettingsBytes Base(std::span<const SettingsField> table, const SettingsBytes& kept, std::size_t size) {
    // Starts as all zeros, and only fields marked Kept are copied. They are copied only when
    // `kept` has exactly `size` bytes; a `kept` of another size leaves those ranges zero too. The
    // caller writes its own fields afterwards, so those writes come last.
    SettingsBytes out(size, 0);
    for (const SettingsField& f : table)
        if (f.kind == FieldKind::Kept && kept.size() == size)
            std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size,
                        out.begin() + static_cast<std::ptrdiff_t>(f.offset));
    return out;
}

// Each QTC text takes 32 bytes, a length byte and up to 31 characters, with eleven slots per
// direction.
constexpr std::size_t kQtcTextSize = 32;
constexpr std::size_t kTelnetAddressSize = 20;
// The import template is split after 120 characters, and each half has a field of 121 bytes.
constexpr std::size_t kImportHalf = 120;

// Field sizes match the limits in OwnCountryRecord: the prefix has 6 bytes for 5 characters and
// the name 31 for 30. The zone arrays are copied byte for byte and the coordinates go out as
// little-endian doubles.
void EncodeCountry(std::uint8_t* p, const OwnCountryRecord& c) {
    using namespace layout;
    PutText(p + FieldOf(kCountry, "prefix").offset, 6, c.prefix);
    p[FieldOf(kCountry, "continent").offset] = c.continent;
    std::copy(c.cqZones.begin(), c.cqZones.end(), p + FieldOf(kCountry, "cqZones").offset);
    std::copy(c.ituZones.begin(), c.ituZones.end(), p + FieldOf(kCountry, "ituZones").offset);
    PutText(p + FieldOf(kCountry, "name").offset, 31, c.name);
    p[FieldOf(kCountry, "areaDigit").offset] = static_cast<std::uint8_t>(c.areaDigit);
    WriteLeDouble(p + FieldOf(kCountry, "longitude").offset, c.longitude);
    WriteLeDouble(p + FieldOf(kCountry, "latitude").offset, c.latitude);
}

OwnCountryRecord DecodeCountry(const std::uint8_t* p) {
    using namespace layout;
    OwnCountryRecord c;
    c.prefix = GetText(p + FieldOf(kCountry, "prefix").offset, 6);
    c.continent = p[FieldOf(kCountry, "continent").offset];
    // The counts 6 and 12 are the sizes of cqZones and ituZones, the same bytes EncodeCountry
    // wrote.
    std::copy_n(p + FieldOf(kCountry, "cqZones").offset, 6, c.cqZones.begin());
    std::copy_n(p + FieldOf(kCountry, "ituZones").offset, 12, c.ituZones.begin());
    c.name = GetText(p + FieldOf(kCountry, "name").offset, 31);
    c.areaDigit = static_cast<char>(p[FieldOf(kCountry, "areaDigit").offset]);
    c.longitude = ReadLeDouble(p + FieldOf(kCountry, "longitude").offset);
    c.latitude = ReadLeDouble(p + FieldOf(kCountry, "latitude").offset);
    return c;
}

}  // namespace

OperatorSection DefaultOperatorSection() {
    OperatorSection s;
    // Eleven entries each, one per QTC text slot. ApplyOperatorSection copies these over any empty
    // text of a loaded section, so an empty default leaves such a slot empty.
    s.qtcSend = {"", "qtc Qtcnr qrv?", "tu", "", "", "", "", "", "?", "", ""};
    s.qtcReceive = {"", "qrv", "r", "r Qtcnr tu", "rpt qtc ", "time?", "call?", "nr?", "?", "", ""};
    // A new station sends at 20 WPM with the usual gaps, not at the 8 WPM of zero bytes.
    s.keyer = EncodeKeyerSettings(KeyerSettings{});
    return s;
}

Settings DefaultSettings() {
    Settings s;
    s.chief = DefaultOperatorSection();
    // Every frequency class gets the same value per band, FallbackFrequency of the band index,
    // while the kept image stays all zeros.
    for (int c = 0; c < kFreqClassCount; ++c)
        for (int b = 0; b < kBandCount; ++b)
            s.lastFrequency.hz[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)] = FallbackFrequency(b);
    return s;
}

SettingsBytes EncodeOperatorSection(const OperatorSection& s) {
    // The section's own `kept` supplies the ranges this codec does not know.
    SettingsBytes out = Base(OperatorSectionLayout(), s.kept, kOperatorSectionSize);
    std::uint8_t* p = out.data();
    PutText(p + Sec("ownCall"), 16, s.ownCall);
    PutText(p + Sec("ownName"), 13, s.ownName);
    PutText(p + Sec("ownQth"), 23, s.ownQth);
    EncodeCountry(p + Sec("ownCountry"), s.country);
    PutText(p + Sec("ownLocator"), 9, s.ownLocator);
    p[Sec("qsoOptions")] = s.qsoOptions;
    // Two bytes per band in band order, so band i sits at powerPerBand + 2*i.
    for (std::size_t i = 0; i < s.powerW.size(); ++i) WriteLe(p + Sec("powerPerBand") + 2 * i, s.powerW[i]);
    p[Sec("workedSearch")] = s.workedSearch;
    std::copy(s.keyer.begin(), s.keyer.end(), p + Sec("keyer"));
    WriteLe(p + Sec("windowFlags"), s.windowFlags);
    // Each window slot takes 8 bytes: top, left, height and width as 16-bit values in that order.
    // DecodeOperatorSection reads them back in the same order.
    for (std::size_t i = 0; i < s.windowSlots.size(); ++i) {
        std::uint8_t* q = p + Sec("windowSlots") + 8 * i;
        WriteLe(q, s.windowSlots[i].top);
        WriteLe(q + 2, s.windowSlots[i].left);
        WriteLe(q + 4, s.windowSlots[i].height);
        WriteLe(q + 6, s.windowSlots[i].width);
    }
    p[Sec("callbookSwitch")] = s.callbookSwitch;
    p[Sec("receiveWindowSwitch")] = s.receiveWindowSwitch;
    // Three floats of 4 bytes each; ApplyOperatorSection later repairs any that are below 1.
    for (std::size_t i = 0; i < 3; ++i) PutFloat(p + Sec("scaleFactors") + 4 * i, s.scale[i]);
    p[Sec("workedRows")] = s.workedRows;
    p[Sec("telnetWindowSwitch")] = s.telnetWindowSwitch;
    p[Sec("qsoBand")] = s.qsoBand;
    p[Sec("qsoMode")] = s.qsoMode;
    // Send and receive texts lie in two parallel blocks with the same 32-byte stride, so slot i
    // sits at 32*i in each.
    for (std::size_t i = 0; i < kQtcTextCount; ++i) {
        PutText(p + Sec("qtcSendTexts") + kQtcTextSize * i, kQtcTextSize, s.qtcSend[i]);
        PutText(p + Sec("qtcReceiveTexts") + kQtcTextSize * i, kQtcTextSize, s.qtcReceive[i]);
    }
    return out;
}

OperatorSection DecodeOperatorSection(const std::uint8_t* p) {
    OperatorSection s;
    // The whole section is kept before any field is read, so fields of other subsystems survive
    // the next encode. p must point to kOperatorSectionSize readable bytes.
    s.kept.assign(p, p + kOperatorSectionSize);
    s.ownCall = GetText(p + Sec("ownCall"), 16);
    s.ownName = GetText(p + Sec("ownName"), 13);
    s.ownQth = GetText(p + Sec("ownQth"), 23);
    s.country = DecodeCountry(p + Sec("ownCountry"));
    s.ownLocator = GetText(p + Sec("ownLocator"), 9);
    s.qsoOptions = p[Sec("qsoOptions")];
    for (std::size_t i = 0; i < s.powerW.size(); ++i) s.powerW[i] = ReadLe<std::uint16_t>(p + Sec("powerPerBand") + 2 * i);
    s.workedSearch = p[Sec("workedSearch")];
    std::copy_n(p + Sec("keyer"), s.keyer.size(), s.keyer.begin());
    s.windowFlags = ReadLe<std::uint32_t>(p + Sec("windowFlags"));
    for (std::size_t i = 0; i < s.windowSlots.size(); ++i) {
        const std::uint8_t* q = p + Sec("windowSlots") + 8 * i;
        // Reads the four 16-bit values in the order EncodeOperatorSection wrote them.
        s.windowSlots[i] = {ReadLe<std::int16_t>(q), ReadLe<std::int16_t>(q + 2), ReadLe<std::int16_t>(q + 4),
                      ReadLe<std::int16_t>(q + 6)};
    }
    s.callbookSwitch = p[Sec("callbookSwitch")];
    s.receiveWindowSwitch = p[Sec("receiveWindowSwitch")];
    for (std::size_t i = 0; i < 3; ++i) s.scale[i] = GetFloat(p + Sec("scaleFactors") + 4 * i);
    s.workedRows = p[Sec("workedRows")];
    s.telnetWindowSwitch = p[Sec("telnetWindowSwitch")];
    s.qsoBand = p[Sec("qsoBand")];
    s.qsoMode = p[Sec("qsoMode")];
    for (std::size_t i = 0; i < kQtcTextCount; ++i) {
        s.qtcSend[i] = GetText(p + Sec("qtcSendTexts") + kQtcTextSize * i, kQtcTextSize);
        s.qtcReceive[i] = GetText(p + Sec("qtcReceiveTexts") + kQtcTextSize * i, kQtcTextSize);
    }
    return s;
}

SettingsBytes EncodeSettings(const Settings& s) {
    SettingsBytes out = Base(SettingsImageLayout(), s.kept, kSettingsImageSize);
    std::uint8_t* p = out.data();
    p[Img("majorVersion")] = s.majorVersion;
    p[Img("minorVersion")] = s.minorVersion;
    p[Img("helpLanguage")] = s.helpLanguage;
    WriteLe(p + Img("countryVersion"), s.countryVersion);
    std::copy(s.startupBytes.begin(), s.startupBytes.end(), p + Img("startupBytes"));
    PutText(p + Img("operatorName"), 33, s.operatorName);
    // The chief section is encoded with its own `kept` and copied over the chiefSection range.
    // This replaces whatever Base copied there from the station's `kept`.
    SettingsBytes chief = EncodeOperatorSection(s.chief);
    std::copy(chief.begin(), chief.end(), p + Img("chiefSection"));
    p[Img("onlyCurrentOperator")] = s.onlyCurrentOperator;
    p[Img("activeTrx")] = s.activeTrx;
    // Entries are 8 bytes each, class first: class c, band b sits at entry c*kBandCount + b, so
    // class 1, band 2 is entry kBandCount + 2.
    for (int c = 0; c < kFreqClassCount; ++c)
        for (int b = 0; b < kBandCount; ++b)
            WriteLe(p + Img("lastFrequency") + 8 * static_cast<std::size_t>(c * kBandCount + b),
                    s.lastFrequency.hz[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)]);
    // Address 1 has its own field. Addresses 2 to 5 lie in one block with address i at (i-1)*20,
    // so the fifth is at 80.
    PutText(p + Img("telnetAddress1"), kTelnetAddressSize, s.telnetAddresses[0]);
    for (std::size_t i = 1; i < kTelnetCount; ++i)
        PutText(p + Img("telnetAddresses2to5") + kTelnetAddressSize * (i - 1), kTelnetAddressSize, s.telnetAddresses[i]);
    for (std::size_t i = 0; i < kTelnetCount; ++i) WriteLe(p + Img("telnetPorts") + 2 * i, s.telnetPorts[i]);
    PutText(p + Img("qsoWindowText"), 16, s.qsoWindowText);
    PutText(p + Img("backupDirectory"), 256, s.backupDirectory);
    PutText(p + Img("exportDirectory"), 256, s.exportDirectory);
    PutText(p + Img("exportTemplate"), 101, s.exportTemplate);
    std::string_view import = s.importTemplate;
    // A 150-character template goes out as 120 plus 30. Past 240 characters the second field also
    // cuts at 120, so anything further is lost.
    PutText(p + Img("importTemplate1"), 121, import.substr(0, kImportHalf));
    PutText(p + Img("importTemplate2"), 121, import.size() > kImportHalf ? import.substr(kImportHalf) : "");
    PutText(p + Img("webAddress"), 256, s.webAddress);
    PutText(p + Img("printerName"), kPrinterNameMax + 1, s.printerName);
    // Only the defined band and mode bits are written.
    WriteLe(p + Img("mapBands"), s.mapBands & kMapBandBits);
    p[Img("mapModes")] = s.mapModes & kMapModeBits;
    return out;
}

Settings DecodeSettings(const std::uint8_t* p) {
    Settings s;
    // p must point to kSettingsImageSize readable bytes, and the whole image is kept before any
    // field is read.
    s.kept.assign(p, p + kSettingsImageSize);
    s.majorVersion = p[Img("majorVersion")];
    s.minorVersion = p[Img("minorVersion")];
    s.helpLanguage = p[Img("helpLanguage")];
    s.countryVersion = ReadLe<std::uint16_t>(p + Img("countryVersion"));
    std::copy_n(p + Img("startupBytes"), 2, s.startupBytes.begin());
    s.operatorName = GetText(p + Img("operatorName"), 33);
    // The chief section decodes with its own copy of its range as its `kept`.
    s.chief = DecodeOperatorSection(p + Img("chiefSection"));
    s.onlyCurrentOperator = p[Img("onlyCurrentOperator")];
    s.activeTrx = p[Img("activeTrx")];
    for (int c = 0; c < kFreqClassCount; ++c)
        for (int b = 0; b < kBandCount; ++b)
            s.lastFrequency.hz[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)] =
                ReadLe<std::int64_t>(p + Img("lastFrequency") + 8 * static_cast<std::size_t>(c * kBandCount + b));
    s.telnetAddresses[0] = GetText(p + Img("telnetAddress1"), kTelnetAddressSize);
    for (std::size_t i = 1; i < kTelnetCount; ++i)
        s.telnetAddresses[i] = GetText(p + Img("telnetAddresses2to5") + kTelnetAddressSize * (i - 1), kTelnetAddressSize);
    for (std::size_t i = 0; i < kTelnetCount; ++i) s.telnetPorts[i] = ReadLe<std::uint16_t>(p + Img("telnetPorts") + 2 * i);
    s.qsoWindowText = GetText(p + Img("qsoWindowText"), 16);
    s.backupDirectory = GetText(p + Img("backupDirectory"), 256);
    s.exportDirectory = GetText(p + Img("exportDirectory"), 256);
    s.exportTemplate = GetText(p + Img("exportTemplate"), 101);
    // The halves are joined as stored, so a first half shorter than 120 characters is followed
    // directly by the second.
    s.importTemplate = GetText(p + Img("importTemplate1"), 121) + GetText(p + Img("importTemplate2"), 121);
    s.webAddress = GetText(p + Img("webAddress"), 256);
    s.printerName = GetText(p + Img("printerName"), kPrinterNameMax + 1);
    // Bits past the 18 bands and 3 mode classes mean nothing: a newer or damaged file may set them.
    s.mapBands = ReadLe<std::uint32_t>(p + Img("mapBands")) & kMapBandBits;
    s.mapModes = p[Img("mapModes")] & kMapModeBits;
    return s;
}

}  // namespace orvane
