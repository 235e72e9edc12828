// The bytes each model is sent, row by row of the command and mode-byte tables, with the limits
// each model refuses.
#include "radio/CatCommands.h"

#include <gtest/gtest.h>

#include "base/Bands.h"

namespace orvane {
namespace {

// These are mode numbers as the builders take them; only their values matter to the calls below.
constexpr int CW = 0, SSB = 1, RTTY = 2, AM = 3, FM = 4, PSK = 5;

// Binary protocols are compared as hex bytes, and a nullopt (the model refused the command)
// becomes "refused" so it can sit in the same expected column.
std::string Hex(const std::optional<std::string>& bytes) { return bytes ? HexBytes(*bytes) : "refused"; }

// Text protocols read better as text: CR shown as "|".
std::string Text(const std::optional<std::string>& bytes) {
    // A refusal reads the same as in Hex, so text rows and binary rows share one expected format.
    if (!bytes) return "refused";
    std::string out = *bytes;
    for (char& c : out)
        if (c == '\r') c = '|';
    return out;
}

// Each row holds one model, mode and frequency with the bytes it must produce; text selects the
// Text rendering over hex.
struct SetCase {
    const char* name;
    int model;
    int mode;
    std::int64_t hz;
    AfskSettings afsk;
    const char* expected;
    bool text = false;
};

// Only the transmit mode and the packet flag vary between rows; the third value is fixed.
AfskSettings Afsk(AfskSettings::TxMode m, bool packet = false) { return {m, packet, 2125}; }

// Boundary rows sit on both sides of a model's upper limit: the FT-1000MP takes 30'000'000 but
// refuses 30'000'010, the FT-817 takes 999'999'999 but refuses 1'000'000'000, and the FT-2000
// takes 60'000'000 but refuses 60'000'001.
TEST(CatCommands, SetCommandsOfEveryFamily) {
    // The default-constructed settings are what the rows labelled FSK send.
    const AfskSettings fsk;
    const SetCase cases[] = {
        {"FT-1000MP CW", 1, CW, 14'025'000, fsk, "00 00 00 02 0C 00 25 40 01 0A"},
        {"FT-1000MP LSB below 30 m", 1, SSB, 7'040'000, fsk, "00 00 00 00 0C 00 40 70 00 0A"},
        {"FT-1000MP at 30 MHz", 1, AM, 30'000'000, fsk, "00 00 00 04 0C 00 00 00 03 0A"},
        {"FT-1000MP above 30 MHz", 1, FM, 30'000'010, fsk, "refused"},
        {"FT-1000MP RTTY by FSK", 1, RTTY, 14'080'000, fsk, "00 00 00 08 0C 00 80 40 01 0A"},
        {"FT-1000MP AFSK on USB", 1, RTTY, 14'080'000, Afsk(AfskSettings::AfskUsb), "00 00 00 01 0C 00 80 40 01 0A"},
        {"FT-1000MP AFSK as packet", 1, RTTY, 14'080'000, Afsk(AfskSettings::AfskLsb, true), "00 00 00 0A 0C 00 80 40 01 0A"},
        {"FT-1000MP other mode", 1, PSK, 14'070'000, fsk, "00 00 00 0A 0C 00 70 40 01 0A"},
        {"FT-990 CW is 03", 3, CW, 14'025'000, fsk, "00 00 00 03 0C 00 25 40 01 0A"},
        {"FT-1000D CW is 03", 6, CW, 14'025'000, fsk, "00 00 00 03 0C 00 25 40 01 0A"},
        {"FT-890 caps FSK to 02", 2, RTTY, 14'080'000, fsk, "00 00 00 02 0C 00 80 40 01 0A"},
        {"FT-890 keeps FM", 2, FM, 29'600'000, fsk, "00 00 00 06 0C 00 00 96 02 0A"},
        {"FT-100 turns FSK into 05, no limit", 15, RTTY, 50'100'000, fsk, "00 00 00 05 0C 00 00 01 05 0A"},
        {"FT-757 has no mode byte", 12, CW, 14'025'000, fsk, "00 00 00 00 0C 00 25 40 01 0A"},
        {"FT-840 selects first", 14, CW, 14'025'000, fsk, "00 00 00 00 05 00 00 00 03 0C 00 25 40 01 0A"},
        {"FT-840 FSK capped to 02", 14, RTTY, 14'080'000, fsk, "00 00 00 00 05 00 00 00 02 0C 00 80 40 01 0A"},
        {"FT-920 USB", 8, SSB, 14'200'000, fsk, "00 00 00 01 0C 00 00 42 01 0A"},
        {"FT-817 CW", 5, CW, 14'025'000, fsk, "02 00 00 00 07 01 40 25 00 01"},
        {"FT-817 FM on 2 m", 5, FM, 145'500'000, fsk, "08 00 00 00 07 14 55 00 00 01"},
        {"FT-817 FSK as DIG", 5, RTTY, 14'080'000, fsk, "0A 00 00 00 07 01 40 80 00 01"},
        {"FT-817 at its limit", 5, CW, 999'999'999, fsk, "02 00 00 00 07 99 99 99 99 01"},
        {"FT-817 above its limit", 5, CW, 1'000'000'000, fsk, "refused"},
        {"FT-847 CAT on first, FSK keeps the mode", 9, RTTY, 14'080'000, fsk,
         "00 00 00 00 00 01 00 00 00 07 01 40 80 00 01"},
        {"Kenwood LSB", 4, SSB, 7'040'000, fsk, "MD1;FA00007040000;", true},
        {"Kenwood USB", 4, SSB, 14'200'000, fsk, "MD2;FA00014200000;", true},
        {"Kenwood FSK", 4, RTTY, 14'080'000, fsk, "MD6;FA00014080000;", true},
        {"Kenwood AFSK LSB", 4, RTTY, 14'080'000, Afsk(AfskSettings::AfskLsb), "MD1;FA00014080000;", true},
        {"Kenwood other", 4, PSK, 14'070'000, fsk, "MD3;FA00014070000;", true},
        {"FT-2000 CW", 17, CW, 14'025'000, fsk, "MD03;FA14025000;", true},
        {"FT-2000 at 60 MHz", 17, FM, 60'000'000, fsk, "MD04;FA60000000;", true},
        {"FT-2000 above 60 MHz", 17, FM, 60'000'001, fsk, "refused", true},
        {"JST-245 USB", 10, SSB, 14'200'000, fsk, "H1|D2|F14200000A|H0|", true},
        {"JST-245 LSB, FSK digit", 10, RTTY, 3'580'000, fsk, "H1|D0|F03580000A|H0|", true},
        {"JST-135 first 8 of 9 digits", 10 + 9, CW, 7'025'010, fsk, "H1|D1|F00702501|D1|H0|H0|", true},
        {"Argonaut frequency", 11, CW, 14'025'000, fsk, "2A 41 00 D6 01 28 0D"},
        {"Orion frequency and mode at once", 13, CW, 14'025'000, fsk, "2A 41 00 D6 01 28 0D 2A 52 4D 4D 32 0D"},
        {"ICOM transceive frequency", 7, CW, 14'025'000, fsk, "FE FE 00 E0 05 00 50 02 14 00 FD"},
        {"ICOM 10 GHz", 7, CW, 9'999'999'999, fsk, "FE FE 00 E0 05 99 99 99 99 99 FD"},
    };
    // Every other context field stays at its default, so each row's result depends only on the
    // model, mode, frequency and AFSK settings.
    for (const SetCase& c : cases) {
        // All rows share one EXPECT, so the trace names the row that failed.
        SCOPED_TRACE(c.name);
        CatModeContext ctx;
        // The band is derived from the row's own frequency, so band-dependent choices such as LSB
        // versus USB follow hz.
        ctx.band = BandOfFrequency(c.hz);
        ctx.afsk = c.afsk;
        // A nullopt from BuildSetCommand is the model refusing the frequency or mode.
        std::optional<std::string> bytes = BuildSetCommand(TrxModelOf(c.model), c.mode, c.hz, ctx);
        EXPECT_EQ(c.text ? Text(bytes) : Hex(bytes), c.expected);
    }
}

// One context is changed field by field and never reset, so each expectation sees every setting
// made above it.
TEST(CatCommands, ModeBytesThatDependOnSettings) {
    CatModeContext c;
    c.band = 4;
    c.otherModeByteUsb = true;
    // With otherModeByteUsb set, model 1's "other" mode gives 0x01, whereas the default context in
    // the set-command table gave 0x0A.
    EXPECT_EQ(YaesuModeByte(TrxModelOf(1), CatMode::Other, c), 0x01);
    c.narrow = true;  // the FT-840/900 in narrow CW keeps its narrow mode
    EXPECT_EQ(YaesuModeByte(TrxModelOf(14), CatMode::RttyFsk, c), 0x03);
    // With narrow still set, model 2 gives 0x02 while model 14 gives 0x03, so the narrow rule
    // depends on the model.
    EXPECT_EQ(YaesuModeByte(TrxModelOf(2), CatMode::RttyFsk, c), 0x02);
    c.previous817Mode = 0x02;
    // previous817Mode decides model 9's FSK byte, which comes back as 0x02 here.
    EXPECT_EQ(Yaesu817ModeByte(TrxModelOf(9), CatMode::RttyFsk, c), 0x02);
    EXPECT_EQ(ArgonautModeDigit(CatMode::RttyFsk, c), '2');  // no FSK: as AFSK on LSB
    EXPECT_EQ(OrionModeDigit(CatMode::RttyFsk, c), '6');
}

// civAddress 0x5A appears as the third byte of every CI-V frame below, and setting filters changes
// the last data byte of the mode frames.
TEST(CatCommands, SecondStagesAndStatusRequests) {
    CatModeContext c;
    c.band = 4;
    c.civAddress = 0x5A;
    // Before filters is set, CW's last data byte is 02; after it is set, that byte follows the bit
    // fields.
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), CW, c, false)), "FE FE 5A E0 06 03 02 FD");
    c.filters = 0b01'00'11'01;  // CW 1, SSB 3, RTTY 0 (counts as 2), AM/FM 1
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), CW, c, false)), "FE FE 5A E0 06 03 01 FD");
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), SSB, c, false)), "FE FE 5A E0 06 01 03 FD");
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), RTTY, c, false)), "FE FE 5A E0 06 04 02 FD");
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), FM, c, false)), "FE FE 5A E0 06 05 01 FD");
    // The final true yields a short frame with no mode or filter bytes, the same bytes as model
    // 18's status request with true.
    EXPECT_EQ(HexBytes(BuildModeCommand(TrxModelOf(18), CW, c, true)), "FE FE 5A E0 04 FD");
    EXPECT_EQ(Text(BuildModeCommand(TrxModelOf(11), SSB, c, false)), "*M11|");
    EXPECT_EQ(Text(BuildModeCommand(TrxModelOf(13), AM, c, false)), "*RMM4|");

    // The third argument is the CI-V address; the models that are not CI-V get 0.
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(1), false, 0)), "00 00 00 02 10");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(14), false, 0)), "00 00 00 03 10");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(12), false, 0)), "00 00 00 00 10");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(15), false, 0)), "00 00 00 00 10");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(5), false, 0)), "00 00 00 00 03");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(9), false, 0)), "00 00 00 00 00 00 00 00 00 03");
    EXPECT_EQ(BuildStatusRequest(TrxModelOf(4), false, 0), "IF;");
    EXPECT_EQ(Text(BuildStatusRequest(TrxModelOf(19), false, 0)), "I1|I0|");
    // The bool picks a different query on model 11, so joining both results checks the two in one
    // expectation.
    EXPECT_EQ(Text(BuildStatusRequest(TrxModelOf(11), false, 0)) + Text(BuildStatusRequest(TrxModelOf(11), true, 0)), "?A|?M|");
    EXPECT_EQ(Text(BuildStatusRequest(TrxModelOf(13), true, 0)), "?RMM|");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(18), false, 0x5A)), "FE FE 5A E0 03 FD");
    EXPECT_EQ(HexBytes(BuildStatusRequest(TrxModelOf(18), true, 0x5A)), "FE FE 5A E0 04 FD");
    // A model with nothing to ask gets an empty string, not a refusal.
    EXPECT_EQ(BuildStatusRequest(TrxModelOf(7), false, 0), "");  // the radio reports on its own
    EXPECT_EQ(BuildStatusRequest(TrxModelOf(20), false, 0), "");
}

TEST(CatCommands, ModelTable) {
    // Numbers outside the table fall back: 21 reads the same as 0, and -1 gives family None.
    EXPECT_EQ(TrxModelText(0), " No TRX");
    EXPECT_EQ(TrxModelText(16), "Yaesu FT-767 (passive)");
    EXPECT_EQ(TrxModelText(20), "No Protocol, DTR/RTS High");
    EXPECT_EQ(TrxModelText(21), " No TRX");
    EXPECT_EQ(TrxModelOf(-1).family, CatFamily::None);
}

}  // namespace
}  // namespace orvane
