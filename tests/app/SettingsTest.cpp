// The settings image and the operator section: layout, codec, the load rules, the operator
// files, the imports and the atomic save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "TestStation.h"
#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "app/SettingsLayout.h"
#include "app/KeyingStation.h"
#include "app/MapFilterSettings.h"
#include "contest/ContestHeader.h"
#include "radio/CwSpeedTable.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"
#include "platform/Endian.h"

namespace orvane {
namespace {

// Walks a layout table in order and expects each field to start exactly where the one before it
// ended, so a gap or an overlap fails on that field's name. The end of the last field must equal
// the given total.
void ExpectContiguous(std::span<const SettingsField> table, std::size_t total) {
    std::size_t at = 0;
    for (const SettingsField& f : table) {
        EXPECT_EQ(f.offset, at) << f.name;
        at = f.offset + f.size;
    }
    EXPECT_EQ(at, total);
}

TEST(SettingsLayout, EachTableIsContiguousAndAddsUp) {
    // A settings file is 98065 bytes and an operator file is 92613. The chief's operator section
    // sits at offset 136 of the image, and every later offset in this file depends on these pinned
    // values.
    ExpectContiguous(SettingsImageLayout(), 98065);
    ExpectContiguous(OperatorSectionLayout(), 92613);
    ExpectContiguous(OwnCountryRecordLayout(), 107);
    EXPECT_EQ(FieldOf(layout::kImage, "chiefSection").offset, 136u);
    EXPECT_EQ(FieldOf(layout::kImage, "backupDirectory").offset, 95731u);
    EXPECT_EQ(FieldOf(layout::kSection, "messageTexts").offset, 42461u);
    EXPECT_EQ(FieldOf(layout::kImage, "printerName").offset, 93621u);
}

// Every modelled field away from its built-in value.
Settings Populated() {
    Settings s = DefaultSettings();
    s.helpLanguage = 0;
    s.countryVersion = 0xABCD;
    s.startupBytes = {7, 9};
    s.operatorName = "GUEST";
    OperatorSection& o = s.chief;
    o.ownCall = "DL1ABC/P";
    o.ownName = "Hans";
    // Includes a byte above 0x7F, so the round trip shows that texts are stored byte for byte and
    // are not converted.
    o.ownQth = "M\xfcnchen";
    o.country = {"DL", 3, {1, 2, 3, 4, 5, 6}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2}, "Fed. Rep. of Germany", '1', 1158.5, 4815.25};
    o.ownLocator = "JN58TD";
    o.qsoOptions = 0x5A;
    // Powers rise as 100, 1100, 2100 and so on, so every element differs, and a swapped or shifted
    // element would break the comparison after decoding.
    for (std::size_t i = 0; i < o.powerW.size(); ++i) o.powerW[i] = static_cast<std::uint16_t>(100 + 1000 * i);
    o.workedSearch = 5;
    o.keyer = {1, 2, 0x43, 4, 5, 6, 7, 8, 9};
    o.windowFlags = 0x800000C7;
    for (std::size_t i = 0; i < o.windowSlots.size(); ++i)
        o.windowSlots[i] = {static_cast<std::int16_t>(-50 + i), static_cast<std::int16_t>(i * 10), 300, -2};
    o.callbookSwitch = 1, o.receiveWindowSwitch = 2, o.telnetWindowSwitch = 3;
    o.scale = {1.25f, 2.0f, 1.0f};
    o.workedRows = 100;
    o.qsoBand = 17, o.qsoMode = 18;
    o.qtcSend[0] = std::string(31, 'x');
    o.qtcReceive[10] = "last";
    s.onlyCurrentOperator = 1;
    s.activeTrx = 5;
    s.lastFrequency.hz[3][4] = -14074000;
    s.telnetAddresses = {"dxc.example.org", "b", "c", "d", std::string(19, 'e')};
    // 65535 is the largest value a 16-bit port can hold, so the top of the range is exercised.
    s.telnetPorts = {7300, 23, 8000, 1, 65535};
    s.qsoWindowText = "text";
    s.backupDirectory = "/mnt/usb/backup/";
    s.exportDirectory = "/home/op/export/";
    s.exportTemplate = std::string(100, 'T');
    // 240 characters fill both 120-character halves that the import template is kept in, as the
    // load rule "import halves are joined" shows.
    s.importTemplate = std::string(120, 'a') + std::string(120, 'b');
    s.webAddress = "https://example.org/";
    // 50 characters is the printer field's full length; longer names are cut to it.
    s.printerName = std::string(50, 'P');
    // 0x20401 sets bits 0, 10 and 17, the band set that the map filter cases name as 160 m, 2 m
    // and 23 cm.
    s.mapBands = 0x20401;
    s.mapModes = 6;
    return s;
}

TEST(SettingsCodec, PopulatedModelRoundTripsReservedZeroKeptRangesSurvive) {
    Settings s = Populated();
    // Ranges of other subsystems as a foreign file brings them, reserved ranges dirty.
    for (std::size_t i = 0; i < s.kept.size(); ++i) s.kept[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t i = 0; i < s.chief.kept.size(); ++i) s.chief.kept[i] = static_cast<std::uint8_t>(i * 3 + 2);
    SettingsBytes image = EncodeSettings(s);
    ASSERT_EQ(image.size(), 98065u);

    Settings back = DecodeSettings(image.data());
    // Decoding and then encoding again must give the identical image, byte for byte.
    EXPECT_EQ(EncodeSettings(back), image);
    Settings compared = back;
    // The decoded kept arrays hold zeros where the ranges are reserved, so the originals are
    // copied back first; the comparison then covers only the modelled fields.
    compared.kept = s.kept;
    compared.chief.kept = s.chief.kept;
    EXPECT_EQ(compared, s);

    for (const SettingsField& f : SettingsImageLayout())
        for (std::size_t i = 0; i < f.size; ++i) {
            // Reserved bytes must be zero even though kept held the pattern at the same offsets,
            // and Kept bytes must be kept's own value at that offset.
            if (f.kind == FieldKind::Reserved) { ASSERT_EQ(image[f.offset + i], 0) << f.name; }
            if (f.kind == FieldKind::Kept) { ASSERT_EQ(image[f.offset + i], s.kept[f.offset + i]) << f.name; }
        }
    for (const SettingsField& f : OperatorSectionLayout())
        for (std::size_t i = 0; i < f.size; ++i) {
            // Operator section offsets are relative to the section, so the chief's copy is found
            // 136 bytes into the image.
            const std::uint8_t b = image[136 + f.offset + i];
            if (f.kind == FieldKind::Reserved) { ASSERT_EQ(b, 0) << f.name; }
            if (f.kind == FieldKind::Kept) { ASSERT_EQ(b, s.chief.kept[f.offset + i]) << f.name; }
        }
    // Counted texts are zero padded behind their content.
    EXPECT_EQ(image[136 + 0], 8);
    // The length byte 8 at offset 136 is followed by the eight characters at 137 to 144, so byte
    // 145 is the first padding byte.
    EXPECT_EQ(std::string(image.begin() + 137, image.begin() + 145), "DL1ABC/P");
    EXPECT_EQ(image[145], 0);
    // lastFrequency is stored as 8-byte little-endian signed values, 18 to a row. Element [3][4]
    // therefore lies at 93043 + 8 * (3 * 18 + 4) = 93507, and its negative value must come back
    // unchanged.
    EXPECT_EQ(ReadLe<std::int64_t>(image.data() + 93043 + 8 * (3 * 18 + 4)), -14074000);
}

TEST(SettingsCodec, LengthBytesAreClampedToTheirField) {
    SettingsBytes image = EncodeSettings(DefaultSettings());
    image[136] = 255;          // own call, 15 characters
    image[95731] = 255;        // backup directory, 255: the largest a byte can say
    image[103] = 200;          // operator name, 32
    // Decoding reads the smaller of the length byte and the field's capacity, so a damaged length
    // never reaches into the next field.
    Settings s = DecodeSettings(image.data());
    EXPECT_EQ(s.chief.ownCall.size(), 15u);
    EXPECT_EQ(s.backupDirectory.size(), 255u);
    EXPECT_EQ(s.operatorName.size(), 32u);
}

// The printer name sits inside the station dialog's range: the bytes around it belong to that
// dialog (the transceiver slot bits at 93672 among them) and must survive a change of printer.
TEST(SettingsCodec, PrinterNameBetweenTheStationDialogBytes) {
    SettingsBytes image = EncodeSettings(DefaultSettings());
    // Fills the 60 bytes around the printer field with a pattern, 0xA0 + i % 50, so any byte
    // outside the field that the printer code writes or clears stands out.
    for (std::size_t i = 93619; i < 93679; ++i) image[i] = static_cast<std::uint8_t>(0xA0 + i % 50);
    const std::string name = "Laser \x84 2.OG";
    // The field is a length byte at 93621 followed by room for 50 characters at 93622 to 93671.
    // The zero fill from the name's end up to 93672 matches the padding the encoder writes, so the
    // image can round-trip unchanged.
    image[93621] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), image.begin() + 93622);
    std::fill(image.begin() + 93622 + static_cast<std::ptrdiff_t>(name.size()), image.begin() + 93672, 0);

    Settings s = DecodeSettings(image.data());
    EXPECT_EQ(s.printerName, name);
    EXPECT_EQ(EncodeSettings(s), image);  // byte for byte

    s.printerName = std::string(60, 'x');  // longer than the field: cut to 50
    SettingsBytes changed = EncodeSettings(s);
    // Only the length byte and the 50 character bytes may differ; everything before 93621 and from
    // 93672 on, the slot bits included, must equal the patterned image.
    for (std::size_t i = 0; i < image.size(); ++i)
        if (i < 93621 || i >= 93672) { ASSERT_EQ(changed[i], image[i]) << i; }
    EXPECT_EQ(changed[93621], 50);
    EXPECT_EQ(std::string(changed.begin() + 93622, changed.begin() + 93672), std::string(50, 'x'));
    EXPECT_EQ(DecodeSettings(changed.data()).printerName, std::string(50, 'x'));

    changed[93621] = 255;  // a damaged length byte reads no further than the field
    EXPECT_EQ(DecodeSettings(changed.data()).printerName, std::string(50, 'x'));
}

// The square map's filters in the first bytes of the last reserved range: the band set as a
// little-endian 32-bit number at 96943, the mode bits at 96947; zeros from an older file mean
// all bands and all modes, bits past the 18 bands and 3 classes are ignored and written zero.
TEST(SettingsCodec, SquareMapFiltersAtTheirOffsets) {
    EXPECT_EQ(FieldOf(layout::kImage, "mapBands").offset, 96943u);
    EXPECT_EQ(FieldOf(layout::kImage, "mapModes").offset, 96947u);
    // The filter the map opens with when the stored pair is all zero, as from an older file, or
    // when every band and mode bit is set.
    const SquareFilters all;
    struct Case {
        const char* what;
        std::array<std::uint8_t, 5> stored;      // 96943..96947 as found in the file
        std::uint32_t bands;                     // read
        std::uint8_t modes;
        std::array<std::uint8_t, 5> written;     // 96943..96947 as written back
        SquareFilters shown;                     // what the map opens with
    };
    // "every bit set" is masked to the 18 band bits, 0x3FFFF, and the 3 mode bits, 7, and is
    // written back as FF FF 03 00 07. Stray high bits alone read as zero, like an older file. With
    // no band but CW set, the empty band set is kept and not widened, so only an all-zero pair
    // means everything.
    const Case cases[] = {
        {"older file", {0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0}, all},
        {"160 m, 2 m, 23 cm; SSB and RTTY", {0x01, 0x04, 0x02, 0, 6}, 0x20401, 6, {0x01, 0x04, 0x02, 0, 6}, {0x20401, 6}},
        {"every bit set", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x3FFFF, 7, {0xFF, 0xFF, 0x03, 0, 7}, all},
        {"only bits past the bands", {0, 0, 0xFC, 0x80, 0xF8}, 0, 0, {0, 0, 0, 0, 0}, all},
        {"no band left on, CW", {0, 0, 0, 0, 1}, 0, 1, {0, 0, 0, 0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsBytes image = EncodeSettings(DefaultSettings());
        std::copy(c.stored.begin(), c.stored.end(), image.begin() + 96943);
        const Settings s = DecodeSettings(image.data());
        EXPECT_EQ(s.mapBands, c.bands);
        EXPECT_EQ(s.mapModes, c.modes);
        const SquareFilters shown = MapFiltersOf(s);
        EXPECT_EQ(shown.bands, c.shown.bands);
        EXPECT_EQ(shown.modes, c.shown.modes);
        const SettingsBytes back = EncodeSettings(s);
        EXPECT_TRUE(std::equal(c.written.begin(), c.written.end(), back.begin() + 96943));
        // The filter code must neither write the byte just before the five nor put anything into
        // the byte just after them.
        EXPECT_EQ(back[96942], image[96942]);  // the browser byte before them
        EXPECT_EQ(back[96948], 0);
    }

    // A change of the map's filters lands in these five bytes and nowhere else.
    Settings s = Populated();
    const SettingsBytes before = EncodeSettings(s);
    // Stores a new band and mode choice in the model. Encoding then must differ from before only
    // inside offsets 96943 to 96947.
    KeepMapFilters(s, {0x3FFFF, 1});
    const SettingsBytes after = EncodeSettings(s);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < 96943 || i > 96947) { ASSERT_EQ(after[i], before[i]) << i; }
    EXPECT_EQ(ReadLe<std::uint32_t>(after.data() + 96943), 0x3FFFFu);
    EXPECT_EQ(after[96947], 1);
    EXPECT_EQ(MapFiltersOf(DecodeSettings(after.data())).modes, 1);
}

// The cases mark the limits for a 1920 by 1080 desktop: top from -50 to 1030 and left from -50 to
// 1870, each 50 below the desktop size. Only the coordinate that is out of range is reset to 0,
// the call then returns false, and width and height stay.
TEST(WindowSlots, OnlyPositionsOnTheDesktopAreApplied) {
    struct Case {
        std::int16_t top, left;
        bool applied;
        std::int16_t topAfter, leftAfter;
    } cases[] = {
        {-50, -50, true, -50, -50}, {-51, 10, false, 0, 10},   {10, -51, false, 10, 0},
        {1030, 1870, true, 1030, 1870}, {1031, 10, false, 0, 10}, {10, 1871, false, 10, 0},
    };
    for (const Case& c : cases) {
        WindowSlot slot{c.top, c.left, 300, 400};
        EXPECT_EQ(PlaceWindowSlot(slot, 1920, 1080), c.applied) << c.top << "," << c.left;
        EXPECT_EQ(slot, (WindowSlot{c.topAfter, c.leftAfter, 300, 400}));
    }
}

class SettingsFiles : public ::testing::Test {
protected:
    // The main settings file in the station's test directory; write() encodes a model straight
    // into it.
    std::string main() { return t.dir / "Orvane.ST2"; }
    void write(const Settings& s) { WriteAll(main(), EncodeSettings(s)); }
    TestStation t;
};

TEST_F(SettingsFiles, WrongSizeAppliesNothingSaysSoAndIsKeptAside) {
    // One byte short, one byte long and an empty file are all size errors.
    for (std::size_t size : {98064u, 98066u, 0u}) {
        SCOPED_TRACE(size);
        SettingsBytes image = EncodeSettings(Populated());
        image.resize(size, 0);
        WriteAll(main(), image);
        // A fresh station loads the copied file, so nothing from the fixture's station affects the
        // outcome.
        TestStation fresh;
        std::filesystem::copy_file(main(), fresh.dir / "Orvane.ST2");
        EXPECT_FALSE(LoadSettings(fresh.station));
        EXPECT_EQ(fresh.messages.texts(), std::vector<std::string>{"Size error of file Orvane.ST2 - Settings not loaded."});
        EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(fresh.station.settings, DefaultSettings());
        EXPECT_EQ(fresh.station.ownCall, "");
        // The next save replaces the file; the rejected one stays readable beside it.
        EXPECT_EQ(ReadAll(fresh.dir / "ORVANE.BAD"), image);
        // After the rejection, saving writes a full image of the right size under the main name.
        EXPECT_TRUE(SaveSettings(fresh.station));
        EXPECT_EQ(ReadAll(fresh.dir / "Orvane.ST2").size(), 98065u);
    }
}

TEST_F(SettingsFiles, MissingFileIsSilentAndAReadErrorIsShown) {
    // Without a file, the load fails and shows no message at all.
    EXPECT_FALSE(LoadSettings(t.station));
    EXPECT_TRUE(t.messages.asked.empty());
    write(Populated());
    // Makes the first read fail with EIO, so the file exists but cannot be read.
    t.files.failAt(FaultyFiles::Op::Read, 1, EIO);
    EXPECT_FALSE(LoadSettings(t.station));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Read error at file Orvane.ST2 - Settings not loaded."});
}

// The rules applied while loading, one stored value each against what the program then runs with.
TEST_F(SettingsFiles, LoadRulesAndVersionGates) {
    struct Case {
        const char* name;
        std::function<void(Settings&, SettingsBytes&)> store;  // on the model, then on the bytes
        std::function<void(const Station&)> expect;
    };
    // Transceiver slot records are 50 bytes long and start at 92793, with the model byte 5 bytes
    // into each record; n counts from 0.
    auto slotModel = [](SettingsBytes& b, int n) -> std::uint8_t& { return b[92793 + 50 * n + 5]; };
    const std::vector<Case> cases = {
        {"telnet port 0 becomes 23", [](Settings& s, SettingsBytes&) { s.telnetPorts = {0, 7300, 0, 0, 0}; },
         [](const Station& st) { EXPECT_EQ(st.settings.telnetPorts, (std::array<std::uint16_t, 5>{23, 7300, 23, 23, 23})); }},
        {"20 m frequency 0 becomes edge + 10 kHz", [](Settings& s, SettingsBytes&) { s.lastFrequency.hz[0][4] = 0; },
         [](const Station& st) { EXPECT_EQ(st.settings.lastFrequency.hz[0][4], 14010000); }},
        {"TRX 0 is 1", [](Settings& s, SettingsBytes&) { s.activeTrx = 0; },
         [](const Station& st) { EXPECT_EQ(st.settings.activeTrx, 1); }},
        {"TRX 5 is kept", [](Settings& s, SettingsBytes&) { s.activeTrx = 5; },
         [](const Station& st) { EXPECT_EQ(st.settings.activeTrx, 5); }},
        {"TRX 6 is 1", [](Settings& s, SettingsBytes&) { s.activeTrx = 6; },
         [](const Station& st) { EXPECT_EQ(st.settings.activeTrx, 1); }},
        {"export template of 20 is refused", [](Settings& s, SettingsBytes&) { s.exportTemplate = std::string(20, 'x'); },
         [](const Station& st) { EXPECT_EQ(st.settings.exportTemplate, DefaultSettings().exportTemplate); }},
        {"export template of 21 is taken", [](Settings& s, SettingsBytes&) { s.exportTemplate = std::string(21, 'x'); },
         [](const Station& st) { EXPECT_EQ(st.settings.exportTemplate, std::string(21, 'x')); }},
        {"import halves are joined",
         [](Settings& s, SettingsBytes&) { s.importTemplate = std::string(120, 'a') + "b"; },
         [](const Station& st) { EXPECT_EQ(st.settings.importTemplate, std::string(120, 'a') + "b"); }},
        {"short import first half drops both", [](Settings&, SettingsBytes& b) { b[96344] = 20; b[96565] = 1; },
         [](const Station& st) { EXPECT_EQ(st.settings.importTemplate, ""); }},
        {"baud rate outside the list", [](Settings&, SettingsBytes& b) { WriteLe<std::uint32_t>(&b[93820], 9601); },
         [](const Station& st) { EXPECT_EQ(ReadLe<std::uint32_t>(&st.settings.kept[93820]), 0u); }},
        {"baud rate of the list", [](Settings&, SettingsBytes& b) { WriteLe<std::uint32_t>(&b[93820], 115200); },
         [](const Station& st) { EXPECT_EQ(ReadLe<std::uint32_t>(&st.settings.kept[93820]), 115200u); }},
        {"cluster port 16 refused", [](Settings&, SettingsBytes& b) { b[93819] = 16; b[93831] = 2; },
         [](const Station& st) { EXPECT_EQ(st.settings.kept[93819], 0); EXPECT_EQ(st.settings.kept[93831], 0); }},
        {"6.13 gets worked-list switches 3", [](Settings& s, SettingsBytes&) { s.minorVersion = 13; s.chief.workedSearch = 4; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.workedSearch, 3); }},
        {"6.14 keeps them", [](Settings& s, SettingsBytes&) { s.minorVersion = 14; s.chief.workedSearch = 4; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.workedSearch, 4); }},
        {"6.09 keeps transceiver slots up to model 20 (lines only)",
         [&](Settings& s, SettingsBytes& b) {
             // Slots 0 and 3 get models 19 and 20, which survive, and slot 4 gets 21, which is
             // cleared. The byte after slot 0's model must stay as stored.
             s.minorVersion = 9;
             slotModel(b, 0) = 19;
             slotModel(b, 3) = 20;
             slotModel(b, 4) = 21;
             b[92793 + 6] = 3;
         },
         [](const Station& st) {
             EXPECT_EQ(st.settings.kept[92793 + 5], 19);
             EXPECT_EQ(st.settings.kept[92793 + 6], 3);
             EXPECT_EQ(st.settings.kept[92793 + 150 + 5], 20);
             EXPECT_EQ(st.settings.kept[92793 + 200 + 5], 0);
         }},
        {"6.08 converts two slots and resets their transverters",
         [&](Settings& s, SettingsBytes& b) {
             s.minorVersion = 8;
             // Slot 1 gets model 4 with a transverter value set, while slot 2 also gets model 4
             // but ends as 0 after loading.
             slotModel(b, 1) = 4;
             b[92793 + 50 + 6] = 3;
             WriteLe<std::int32_t>(&b[92793 + 50 + 7], 116000);
             slotModel(b, 2) = 4;
         },
         [](const Station& st) {
             EXPECT_EQ(st.settings.kept[92793 + 50 + 5], 4);
             EXPECT_EQ(st.settings.kept[92793 + 50 + 6], 17);
             EXPECT_EQ(ReadLe<std::int32_t>(&st.settings.kept[92793 + 50 + 7]), 0);
             EXPECT_EQ(st.settings.kept[92793 + 100 + 5], 0);  // slot 3 is not taken
             EXPECT_EQ(st.settings.kept[93672], 1 << 2);       // bit of slot 2
         }},
        {"worked rows 101 clamp to 100", [](Settings& s, SettingsBytes&) { s.chief.workedRows = 101; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.workedRows, 100); }},
        {"worked rows 3 become 4", [](Settings& s, SettingsBytes&) { s.chief.workedRows = 3; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.workedRows, 4); }},
        {"scale 0.5 and NaN keep 1.0", [](Settings& s, SettingsBytes&) { s.chief.scale = {0.5f, std::nanf(""), 1.5f}; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.scale, (std::array<float, 3>{1.0f, 1.0f, 1.5f})); }},
        {"band 18 and mode 19 become 0", [](Settings& s, SettingsBytes&) { s.chief.qsoBand = 18; s.chief.qsoMode = 19; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.qsoBand, 0); EXPECT_EQ(st.operatorSection.qsoMode, 0); }},
        {"keyer byte 307 never below 0x30", [](Settings& s, SettingsBytes&) { s.chief.keyer[2] = 0x15; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.keyer[2], 0x35); }},
        {"empty QTC text takes the built-in one", [](Settings& s, SettingsBytes&) { s.chief.qtcSend[1] = ""; },
         [](const Station& st) { EXPECT_EQ(st.operatorSection.qtcSend[1], "qtc Qtcnr qrv?"); }},
        {"Windows backup path is asked again", [](Settings& s, SettingsBytes&) { s.backupDirectory = "D:\\LOG\\BACKUP\\"; },
         [](const Station& st) { EXPECT_EQ(st.settings.backupDirectory, ""); }},
        {"relative backup path is asked again", [](Settings& s, SettingsBytes&) { s.backupDirectory = "BACKUP/"; },
         [](const Station& st) { EXPECT_EQ(st.settings.backupDirectory, ""); }},
        {"locator gives the own position", [](Settings& s, SettingsBytes&) { s.chief.ownLocator = "JO31"; },
         [](const Station& st) { EXPECT_NEAR(st.ownLongitude, 679, 2); EXPECT_NEAR(st.ownLatitude, 5140, 2); }},
        {"no locator: the record's position", [](Settings& s, SettingsBytes&) { s.chief.ownLocator = ""; s.chief.country.longitude = -7400; },
         [](const Station& st) { EXPECT_EQ(st.ownLongitude, -7400); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStation fresh;
        Settings s = DefaultSettings();
        s.chief.ownCall = "DL1ABC";
        // The store runs twice. The first run acts on the model with kept as the byte target, so
        // raw writes sit in kept ranges before encoding. The second run acts on the encoded image,
        // so raw writes reach the file as given, even where the encoder would write other bytes.
        c.store(s, s.kept);
        SettingsBytes image = EncodeSettings(s);
        c.store(s, image);
        WriteAll(fresh.dir / "Orvane.ST2", image);
        ASSERT_TRUE(LoadSettings(fresh.station));
        // Every case also expects the own call, so a rule that spoiled the rest of the load would
        // show up here.
        EXPECT_EQ(fresh.station.ownCall, "DL1ABC");
        c.expect(fresh.station);
    }
}

// A crash or a full disk during a save leaves the old file, whichever call fails.
TEST_F(SettingsFiles, FailedSaveLeavesTheOldFileWhole) {
    write(Populated());
    const SettingsBytes before = ReadAll(main());
    ASSERT_TRUE(LoadSettings(t.station));
    t.station.ownCall = "OE1XYZ";
    t.station.operatorName.clear();
    // Each of the five file operations of a save is made to fail at its first call in turn. Each
    // failure must give the one write error and leave the file on disk byte for byte as before.
    for (FaultyFiles::Op op : {FaultyFiles::Op::Open, FaultyFiles::Op::Write, FaultyFiles::Op::Sync,
                               FaultyFiles::Op::Close, FaultyFiles::Op::Rename}) {
        t.messages.clear();
        t.files.reset();
        t.files.failAt(op, 1, ENOSPC);
        EXPECT_FALSE(SaveSettings(t.station));
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Write error at file Orvane.ST2 - Settings not saved."});
        EXPECT_EQ(ReadAll(main()), before);
    }
    t.files.reset();
    EXPECT_TRUE(SaveSettings(t.station));
    // With the faults cleared, the same save goes through and writes the changed own call.
    EXPECT_EQ(DecodeSettings(ReadAll(main()).data()).chief.ownCall, "OE1XYZ");
    // After a successful save, no file with ".~" in its name is left beside the settings.
    for (const auto& e : std::filesystem::directory_iterator(t.dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST(OperatorNames, OnlyShortPlainNamesAndNeverTheMainFile) {
    // Names of one to eight upper-case letters, digits, '-' or '_' are taken. An empty name, lower
    // case, spaces, dots, slashes, nine characters or the main file's name are refused.
    for (const char* ok : {"GUEST", "A", "DL1ABC-2", "OP_1", "12345678"}) EXPECT_TRUE(ValidOperatorName(ok)) << ok;
    for (const char* bad : {"", "ORVANE", "../X", "A/B", "123456789", "guest", "A B", "A.B"})
        EXPECT_FALSE(ValidOperatorName(bad)) << bad;
}

class Operators : public SettingsFiles {
protected:
    void SetUp() override {
        // The chief's section is given a call, a name and a marked first byte of the QSL layout,
        // so later tests can tell whether the chief's part was replaced.
        Settings s = DefaultSettings();
        s.chief.ownCall = "DL1ABC";
        s.chief.ownName = "Chief";
        s.chief.kept[771] = 0x11;  // the chief's QSL layout
        write(s);
        ASSERT_TRUE(LoadSettings(t.station));
    }
    // Resizing lets a test write an operator file of a wrong length, cut short or padded with
    // zeros.
    void writeOperator(const std::string& file, std::size_t size, const std::string& call = "DJ2XY") {
        OperatorSection o = DefaultOperatorSection();
        o.ownCall = call;
        SettingsBytes b = EncodeOperatorSection(o);
        b.resize(size, 0);
        WriteAll(t.dir / file, b);
    }
};

TEST_F(Operators, TypedNameIsTrimmedAndUpperCasedAndAFileIsFoundInAnyCase) {
    writeOperator("guest.st2", 92613);
    // " guest " is trimmed and upper-cased to GUEST, and the lower-case guest.st2 is still found.
    // The new operator name is written to the main file, and the list shows the name upper-cased.
    EXPECT_EQ(SelectOperator(t.station, " guest "), OperatorSwitch::Switched);
    EXPECT_EQ(t.station.operatorName, "GUEST");
    EXPECT_EQ(t.station.ownCall, "DJ2XY");
    EXPECT_EQ(DecodeSettings(ReadAll(main()).data()).operatorName, "GUEST");
    EXPECT_EQ(ListOperators(t.files, t.dir.path()), std::vector<std::string>{"GUEST"});
}

// An operator switch: the leaving operator's speed and texts (QSO and contest) are saved with
// his settings, and the keyer sends with the new operator's from then on.
TEST_F(Operators, TheKeyerFollowsTheOperatorAndTheLeavingOnesChangesAreSaved) {
    // The keying module is set up before the switch, so the chief's speed and texts exist in it
    // when the guest takes over.
    ConfigureKeying(t.station);
    KeyingModule& k = t.station.radio().keying();
    k.setSpeedIndex(CwSpeedIndexOf(30));
    k.messageSets().setText(1, 0, 5, "chief text");
    k.contestMessageSets().setText(2, 0, 4, "tu");
    OperatorSection o = DefaultOperatorSection();
    o.ownCall = "DJ2XY";
    o.keyer[0] = static_cast<std::uint8_t>(CwSpeedIndexOf(14));
    WriteAll(t.dir / "GUEST.ST2", EncodeOperatorSection(o));

    EXPECT_EQ(SelectOperator(t.station, "GUEST"), OperatorSwitch::Switched);
    EXPECT_EQ(k.speedIndex(), CwSpeedIndexOf(14));
    // The guest has never changed his texts: the delivered ones.
    EXPECT_EQ(k.messageSets().text(1, 0, 5), DeliveredMessageSets().text(1, 0, 5));
    EXPECT_EQ(k.contestMessageSets().text(2, 0, 4), DeliveredMessageSets().text(2, 0, 4));
    // Leaving the chief wrote his speed, his QSO texts and his contest texts into the chief
    // section of the main file.
    const Settings saved = DecodeSettings(ReadAll(main()).data());
    EXPECT_EQ(saved.chief.keyer[0], CwSpeedIndexOf(30));
    EXPECT_EQ(DecodeMessageSets(saved.chief.kept.data() + Sec("messageTexts")).text(1, 0, 5), "chief text");
    const std::uint8_t* contest = saved.chief.kept.data() + Sec("contestSettings") + contestarea::kMessageSets;
    EXPECT_EQ(DecodeMessageSets(contest, kContestMessageBytes).text(2, 0, 4), "tu");

    // An empty name selects the chief again, and the keyer takes his speed and texts back.
    EXPECT_EQ(SelectOperator(t.station, ""), OperatorSwitch::Switched);  // back to the chief
    EXPECT_EQ(k.speedIndex(), CwSpeedIndexOf(30));
    EXPECT_EQ(k.messageSets().text(1, 0, 5), "chief text");
}

TEST_F(Operators, RefusedNamesTouchNoFile) {
    const SettingsBytes before = ReadAll(main());
    // ORVANE in either case is the main file, the slashes make paths, and NINECHARS has nine
    // characters. Each refusal gives exactly one error and changes no file.
    for (const char* name : {"ORVANE", "orvane", "../X", "A/B", "NINECHARS"}) {
        t.messages.clear();
        EXPECT_EQ(SelectOperator(t.station, name), OperatorSwitch::Refused) << name;
        ASSERT_EQ(t.messages.asked.size(), 1u);
        EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(t.station.operatorName, "");
    }
    EXPECT_EQ(ReadAll(main()), before);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "X.ST2"));
}

TEST_F(Operators, OperatorFileMustHoldExactlyOneSection) {
    // An empty file, one byte short of a section, and exactly two sections, 2 * 92613 = 185226
    // bytes, all fail. The chief stays active with his own call.
    for (std::size_t size : {0u, 92612u, 185226u}) {
        SCOPED_TRACE(size);
        writeOperator("GUEST.ST2", size);
        t.messages.clear();
        EXPECT_EQ(SelectOperator(t.station, "GUEST"), OperatorSwitch::Failed);
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Read error at file GUEST.ST2 - Operator settings not reloaded."});
        EXPECT_EQ(t.station.operatorName, "");
        EXPECT_EQ(t.station.ownCall, "DL1ABC");
    }
    writeOperator("GUEST.ST2", 92614);  // the tail is less than a section: the first one is read
    EXPECT_EQ(SelectOperator(t.station, "GUEST"), OperatorSwitch::Switched);
    EXPECT_EQ(t.station.ownCall, "DJ2XY");
}

TEST_F(Operators, ChiefToNewOperatorAndBackRestoresTheChiefSection) {
    // The chief's section is captured before the switch, so the return can be compared with it
    // byte for byte.
    const SettingsBytes chiefBefore = EncodeOperatorSection(BuildOperatorSection(t.station));
    // Answering Abort declines the new operator, and no file is created.
    t.messages.answers = {Answer::Abort};
    EXPECT_EQ(SelectOperator(t.station, "NEWOP"), OperatorSwitch::Declined);
    EXPECT_EQ(t.messages.asked.back().text, "Create new operator NEWOP ?");
    EXPECT_EQ(t.messages.asked.back().buttons, Buttons::YesAbort);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "NEWOP.ST2"));

    t.messages.answers = {Answer::Yes};
    // "newop" is upper-cased, and answering Yes creates NEWOP.ST2 with one full section.
    EXPECT_EQ(SelectOperator(t.station, "newop"), OperatorSwitch::Created);
    EXPECT_EQ(ReadAll(t.dir / "NEWOP.ST2").size(), 92613u);
    t.station.ownCall = "DL1ABC/M";  // the operator changes his own settings
    t.station.operatorSection.ownName = "Guest";
    // The save writes the operator's changes to his own file and leaves the chief's section in the
    // main file as it was.
    ASSERT_TRUE(SaveSettings(t.station));
    EXPECT_EQ(DecodeSettings(ReadAll(main()).data()).chief.ownName, "Chief");  // the chief's part untouched

    EXPECT_EQ(SelectOperator(t.station, ""), OperatorSwitch::Switched);
    EXPECT_EQ(t.station.operatorName, "");
    EXPECT_EQ(t.station.ownCall, "DL1ABC");
    EXPECT_EQ(EncodeOperatorSection(BuildOperatorSection(t.station)), chiefBefore);
    const SettingsBytes image = ReadAll(main());
    EXPECT_EQ(SettingsBytes(image.begin() + 136, image.begin() + 136 + 92613), chiefBefore);
    EXPECT_EQ(DecodeOperatorSection(ReadAll(t.dir / "NEWOP.ST2").data()).ownName, "Guest");
    // Selecting the chief while he is already active reports Unchanged.
    EXPECT_EQ(SelectOperator(t.station, ""), OperatorSwitch::Unchanged);
}

// An operator file that cannot be written is said by name; the main file is written all the same.
TEST_F(Operators, FailedOperatorFileIsNamedAndTheMainFileStillWritten) {
    t.messages.answers = {Answer::Yes};
    ASSERT_EQ(SelectOperator(t.station, "GUEST"), OperatorSwitch::Created);
    const SettingsBytes before = ReadAll(t.dir / "GUEST.ST2");
    t.messages.clear();
    // Only renames of paths containing "GUEST" fail, so the operator file cannot be replaced while
    // the main file's save still goes through. SaveSettings returns false all the same.
    t.files.failPath(FaultyFiles::Op::Rename, "GUEST", ENOSPC);
    t.station.settings.webAddress = "https://example.org/";
    EXPECT_FALSE(SaveSettings(t.station));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Write error at file GUEST.ST2 - Operator settings not saved."});
    EXPECT_EQ(ReadAll(t.dir / "GUEST.ST2"), before);
    EXPECT_EQ(DecodeSettings(ReadAll(main()).data()).webAddress, "https://example.org/");
}

// A settings file copied from Windows in upper case is read and written under its own name.
TEST_F(SettingsFiles, UpperCaseFileNameIsFoundAndKept) {
    Settings s = DefaultSettings();
    s.chief.ownCall = "DL1ABC";
    // The file is written in upper case, and afterwards it must be the only file in the directory;
    // no second file in mixed case may appear.
    WriteAll(t.dir / "ORVANE.ST2", EncodeSettings(s));
    ASSERT_TRUE(LoadSettings(t.station));
    EXPECT_EQ(t.station.ownCall, "DL1ABC");
    ASSERT_TRUE(SaveSettings(t.station));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ORVANE.ST2"});
}

TEST_F(Operators, BadNameStoredInTheFileFallsBackToTheChief) {
    Settings s = DecodeSettings(ReadAll(main()).data());
    // The stored name is the main file's name, a path or a file that does not exist. Each time the
    // load still succeeds, falls back to the chief, and shows exactly one error.
    for (const char* stored : {"ORVANE", "../ETC", "MISSING"}) {
        SCOPED_TRACE(stored);
        s.operatorName = stored;
        TestStation fresh;
        WriteAll(fresh.dir / "Orvane.ST2", EncodeSettings(s));
        EXPECT_TRUE(LoadSettings(fresh.station));
        EXPECT_EQ(fresh.station.operatorName, "");
        EXPECT_EQ(fresh.station.ownCall, "DL1ABC");
        ASSERT_EQ(fresh.messages.asked.size(), 1u);
        EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
    }
}

TEST_F(Operators, ListSkipsLongNamesTheMainFileAndFolders) {
    // guest.st2 is listed as GUEST. NINECHARS is too long, OP3.STN has another extension and
    // DIR.ST2 is a folder, so none of them is listed.
    writeOperator("guest.st2", 92613);
    writeOperator("NINECHARS.ST2", 92613);
    writeOperator("OP2.ST2", 92613);
    writeOperator("OP3.STN", 92613);
    std::filesystem::create_directory(t.dir / "DIR.ST2");
    EXPECT_EQ(ListOperators(t.files, t.dir.path()), (std::vector<std::string>{"GUEST", "OP2"}));
}

class Imports : public Operators {
protected:
    DirectoryChooser chooser(std::string file) {
        // Records each request and answers with the given file and its directory, which is
        // everything up to and including the last '/'.
        return [this, file](const DirectoryRequest& r) -> std::optional<DirectoryChoice> {
            requests.push_back(r);
            return DirectoryChoice{file.substr(0, file.rfind('/') + 1), file};
        };
    }
    std::vector<DirectoryRequest> requests;
    TempDir other;
};

TEST_F(Imports, StationSettingsKeepTheOwnStationAndFreezeTheFile) {
    Settings foreign = Populated();
    foreign.operatorName = "THEIRS";
    WriteAll(other / "ORVANE.ST2", EncodeSettings(foreign));
    t.station.settings.backupDirectory = "/mine/backup/";
    t.messages.answers = {Answer::Yes};
    // Answering Yes imports the foreign file, whose own call appears in the question.
    EXPECT_TRUE(ImportStationSettings(t.station, chooser(other / "ORVANE.ST2")));
    EXPECT_EQ(requests.at(0).title, "Import settings from other Orvane work directory");
    EXPECT_EQ(t.messages.asked[0].text,
              "***  Attention  ***\r\nDo you really want to overwrite all actual settings\r\n"
              "except call/name/location/backup\r\nwith the settings of \"DL1ABC/P\" ?");
    EXPECT_EQ(t.messages.asked[1].text, "Setting imported. Program will terminate now.\r\nRestart Orvane manually.");
    Settings written = DecodeSettings(ReadAll(main()).data());
    // Own call, name, backup directory and operator name stay those of this station; all other
    // settings, such as the telnet ports, come from the foreign file.
    EXPECT_EQ(written.chief.ownCall, "DL1ABC");
    EXPECT_EQ(written.chief.ownName, "Chief");
    EXPECT_EQ(written.backupDirectory, "/mine/backup/");
    EXPECT_EQ(written.operatorName, "");  // the import is the chief's
    EXPECT_EQ(written.telnetPorts, foreign.telnetPorts);
    const SettingsBytes image = ReadAll(main());
    t.station.settingsChanged = true;
    EXPECT_FALSE(SaveSettings(t.station));  // frozen until the restart
    EXPECT_EQ(ReadAll(main()), image);
}

TEST_F(Imports, StationSettingsRefusals) {
    SettingsBytes bytes = EncodeSettings(Populated());
    // A first byte of 4 or of 100 makes the file unacceptable, and each time the import fails with
    // the file's path named.
    for (std::uint8_t major : {4, 100}) {
        bytes[0] = major;
        WriteAll(other / "Orvane.ST2", bytes);
        t.messages.clear();
        EXPECT_FALSE(ImportStationSettings(t.station, chooser(other / "Orvane.ST2")));
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Import of settings from file " + (other / "Orvane.ST2") + " failed."});
    }
    t.messages.clear();
    // The own settings file named through "./" is still recognised and refused as the actual log.
    EXPECT_FALSE(ImportStationSettings(t.station, chooser(t.dir / "./Orvane.ST2")));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Import of settings from actual log is absurd."});

    writeOperator("GUEST.ST2", 92613);
    // With an operator other than the chief active, the import is refused before any directory is
    // asked for, so no request is recorded.
    ASSERT_EQ(SelectOperator(t.station, "GUEST"), OperatorSwitch::Switched);
    t.messages.clear();
    requests.clear();
    EXPECT_FALSE(ImportStationSettings(t.station, chooser(other / "Orvane.ST2")));
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{"This function is only possible for \"Chief Op\" (see Settings - Operator)."});
    EXPECT_TRUE(requests.empty());
}

TEST_F(Imports, QslLayoutFromAnOperatorFile) {
    OperatorSection o = DefaultOperatorSection();
    o.ownCall = "F5AB";
    // The operator file's QSL layout covers 11124 bytes from offset 771 of the section. After the
    // import, the main file holds them from 136 + 771 through 136 + 771 + 11123, and the own call
    // is unchanged.
    std::fill_n(o.kept.begin() + 771, 11124, 0x77);
    WriteAll(other / "club.st2", EncodeOperatorSection(o));
    t.messages.answers = {Answer::Yes};
    ImportQslLayout(t.station, chooser(other / "club.st2"));
    EXPECT_EQ(t.messages.asked.at(0).text,
              "***  Attention  ***\r\nDo you really want to overwrite the whole QSL Layout\r\nwith the settings of \"F5AB - CLUB\" ?");
    const SettingsBytes image = ReadAll(main());
    EXPECT_EQ(image[136 + 771], 0x77);
    EXPECT_EQ(image[136 + 771 + 11123], 0x77);
    EXPECT_EQ(DecodeSettings(image.data()).chief.ownCall, "DL1ABC");
}

TEST_F(Imports, QslLayoutRefusals) {
    t.messages.clear();
    ImportQslLayout(t.station, chooser(t.dir / "Orvane.ST2"));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Import of settings from actual log is absurd."});
    WriteAll(other / "LAYOUT.TXT", SettingsBytes(92613, 1));
    WriteAll(other / "SHORT.ST2", SettingsBytes(100, 1));
    const SettingsBytes before = ReadAll(main());
    t.messages.clear();
    // A file of the right size without the .ST2 extension is ignored without any message, while a
    // .ST2 file that is too short fails with one.
    ImportQslLayout(t.station, chooser(other / "LAYOUT.TXT"));  // not a settings file: nothing happens
    EXPECT_TRUE(t.messages.asked.empty());
    ImportQslLayout(t.station, chooser(other / "SHORT.ST2"));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Import of settings from file " + (other / "SHORT.ST2") + " failed."});
    EXPECT_EQ(ReadAll(main()), before);
}

TEST_F(SettingsFiles, OldSettingsAreConvertedOnceAndAWriteFailureEndsTheStart) {
    // Old files of 18053 bytes for the station and 15316 bytes for an operator are converted.
    // SHORT.STN, at 100 bytes, is not converted.
    WriteAll(t.dir / "Orvane.STN", SettingsBytes(18053, 1));
    WriteAll(t.dir / "GUEST.STN", SettingsBytes(15316, 2));
    WriteAll(t.dir / "SHORT.STN", SettingsBytes(100, 2));
    // When the first rename fails, the update reports the failure, returns false and leaves no
    // main file behind.
    t.files.failAt(FaultyFiles::Op::Rename, 1, ENOSPC);
    EXPECT_FALSE(UpdateOldSettings(t.station));
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{"Write error at file " + main() + "\r\n!!! Orvane Update failed !!!"});
    EXPECT_FALSE(std::filesystem::exists(main()));

    t.files.reset();
    // The second run converts both files, and GUEST.ST2 then holds one full operator section.
    EXPECT_TRUE(UpdateOldSettings(t.station));
    ASSERT_TRUE(LoadSettings(t.station));
    EXPECT_EQ(ReadAll(t.dir / "GUEST.ST2").size(), 92613u);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "SHORT.ST2"));
    const SettingsBytes image = ReadAll(main());
    // The converted image switches on every band and every mode at this place.
    EXPECT_EQ(ReadLe<std::uint32_t>(&image[94097 + 28 * 49 + 16]), 0x3FFFFu);  // all bands
    EXPECT_EQ(image[94097 + 28 * 49 + 20], 15);                                // all modes
    WriteAll(main(), SettingsBytes(98065, 0));  // an existing file is never converted again
    // A later run succeeds and leaves the existing file unchanged.
    EXPECT_TRUE(UpdateOldSettings(t.station));
    EXPECT_EQ(ReadAll(main()), SettingsBytes(98065, 0));
}

}  // namespace
}  // namespace orvane
