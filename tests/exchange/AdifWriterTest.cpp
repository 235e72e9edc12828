// Golden lines of the ADIF writer in both layouts.
#include <gtest/gtest.h>

#include <set>

#include "QsoRecordBuilder.h"
#include "base/Bands.h"
#include "base/Modes.h"
#include "exchange/AdifWriter.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

QsoRecord Ordinary() {
    // Band 4 and mode 0 come out as 20M and CW in the expected texts below, and 14025000 Hz as
    // 14.025. The record has a sent number but no received one, so the ordinary layout writes
    // rst_sent as the report followed by the number.
    QsoRecord r = QsoRecordBuilder().call("DL1ABC").date(2007, 1, 5).time(7, 5).band(4).mode(0).frequency(14025000);
    r.sentRst = "599";
    r.sentNr = "15";
    r.rcvdRst = "579";
    r.rcvdNr = "";
    return r;
}

TEST(AdifWriter, OrdinaryQsoInTheLogLayout) {
    QsoRecord r = Ordinary();
    // utc2 given as {10, 7} comes out as time_off 0710, so its first value is the minute.
    r.utc2 = {10, 7};
    // The blanks around the name are trimmed, so the tag length is 4 and not 7.
    r.name = "  Hans ";
    r.remarks = "tnx fb qso";
    r.iotaNumber = 5;
    r.locator = "JO62QM";
    r.power = 100;
    r.country = "DL";
    r.qslFlags = qsl::kSent;
    // The lookup maps the country "DL" to 230, which becomes the dxcc value. Every other prefix
    // gives 0.
    AdifWriteContext ctx{[](std::string_view p) { return p == "DL" ? 230 : 0; }, "LOG_2007.ORV"};
    // Each field is written as <tag:length>value. The log layout breaks lines after the frequency,
    // the comment and the tx_pwr group. Sent report "599" and number "15" join into rst_sent 59915
    // (length 5). With only kSent set, qsl_sent is Y and qsl_rcvd is N.
    EXPECT_EQ(AdifRecordText(r, AdifLayout::Log, ctx),
              "<call:6>DL1ABC <qso_date:8>20070105 <time_on:4>0705 <time_off:4>0710 <band:3>20M <mode:2>CW "
              "<freq:6>14.025\r\n"
              "<name:4>Hans <comment:10>tnx fb qso \r\n"
              "<dxcc:3>230 <iota:6>EU-005 <gridsquare:6>JO62QM <tx_pwr:3>100 \r\n"
              "<rst_sent:5>59915 <rst_rcvd:3>579 <qsl_sent:1>Y <qsl_rcvd:1>N <eor>\r\n");
}

TEST(AdifWriter, ContestQsoWithSerialsAndContestId) {
    QsoRecord r = Ordinary();
    // Clearing ordinary moves the numbers out of rst_sent into stx and srx. The expected text
    // shows rst_sent 599, stx 001 taken from "001 JO62QM", and srx 15.
    r.ordinary = 0;
    r.sentNr = "001 JO62QM";
    r.rcvdNr = "15";
    // No prefix lookup is given. The contest_id CQWW comes from the file name "CQWW2007.ORV" with
    // its year and extension left off.
    AdifWriteContext ctx{{}, "CQWW2007.ORV"};
    EXPECT_EQ(AdifRecordText(r, AdifLayout::Log, ctx),
              "<call:6>DL1ABC <qso_date:8>20070105 <time_on:4>0705 <band:3>20M <mode:2>CW <freq:6>14.025\r\n"
              "<rst_sent:3>599 <rst_rcvd:3>579 <stx:3>001 <srx:2>15 <contest_id:4>CQWW <qsl_sent:1>N "
              "<qsl_rcvd:1>N <eor>\r\n");
}

TEST(AdifWriter, BandEdgeOtherModesAndUnknownBand) {
    QsoRecord edge = Ordinary();
    // 14000000 Hz is the lower edge of the band, so no freq field is written. Zero below is
    // treated the same way.
    edge.frequencyHz = 14000000;  // the band alone
    EXPECT_EQ(AdifRecordText(edge, AdifLayout::Log, {}).find("<freq"), std::string::npos);
    edge.frequencyHz = 0;
    EXPECT_EQ(AdifRecordText(edge, AdifLayout::Log, {}).find("<freq"), std::string::npos);

    // Modes the table lacks: MODE with SUBMODE from the ADIF mode table, never padded; the
    // comment without the mode's name, which a read-back puts in front again.
    struct ModeCase {
        const char* remarks;
        const char* fields;
    } others[] = {
        {"JT65 -12dB", " <mode:4>JT65 <freq:6>14.025\r\n<comment:5>-12dB \r\n"},
        {"FT4 tnx", " <mode:4>MFSK <submode:3>FT4 <freq:6>14.025\r\n<comment:3>tnx \r\n"},
        {"js8", " <mode:4>MFSK <submode:3>JS8 <freq:6>14.025\r\n<rst_sent"},
        {"DIGITALVOICE", " <mode:12>DIGITALVOICE <freq:6>14.025\r\n"},
        {"C4FM via GB3XX", " <mode:12>DIGITALVOICE <submode:4>C4FM <freq:6>14.025\r\n<comment:9>via GB3XX \r\n"},
        {"OLIVIA", " <mode:6>OLIVIA <freq:6>14.025\r\n"},
        {"MYMODE 1", " <mode:6>MYMODE <freq:6>14.025\r\n<comment:1>1 \r\n"},  // unknown to ADIF: as it is
        {"??? tnx", " <band:3>20M <freq:6>14.025\r\n<comment:3>tnx \r\n"},    // no mode at all
    };
    for (const ModeCase& c : others) {
        QsoRecord r = Ordinary();
        // With mode 18, the expected texts show the mode name taken from the first word of the
        // remarks and dropped from the comment.
        r.mode = 18;
        r.remarks = c.remarks;
        const std::string text = AdifRecordText(r, AdifLayout::Log, {});
        // find is used rather than equality, because each case checks only a piece of the record.
        EXPECT_NE(text.find(c.fields), std::string::npos) << c.remarks << "\n" << text;
    }

    // Bands without a place in the record, and frequencies outside the band plan, are named
    // by the ADIF band of the frequency; a lower edge of an ADIF band stands for the band alone.
    struct BandCase {
        int band;
        std::int64_t hz;
        const char* head;  // from the band on
    } bands[] = {
        {17, 5357000, " <band:3>60M <mode:2>CW <freq:5>5.357\r\n"},
        {17, 5060000, " <band:3>60M <mode:2>CW\r\n"},
        {17, 475000, " <band:4>630M <mode:2>CW <freq:5>0.475\r\n"},
        {17, 70200000, " <band:2>4M <mode:2>CW <freq:6>70.200\r\n"},
        {9, 52525000, " <band:2>6M <mode:2>CW <freq:6>52.525\r\n"},    // US 6 m beyond the plan
        {17, 441000000, " <band:4>70CM <mode:2>CW <freq:7>441.000\r\n"},
        {17, 24048100000, " <band:6>1.25CM <mode:2>CW <freq:9>24048.100\r\n"},
        {17, 27555000, " <mode:2>CW <freq:6>27.555\r\n"},               // outside every band: none
        {4, 14074510, " <band:3>20M <mode:2>CW <freq:8>14.07451\r\n"},  // every stored digit
    };
    // Only band and frequency vary. The expected head is matched right after time_on, so a missing
    // band field also shows.
    for (const BandCase& c : bands) {
        QsoRecord r = Ordinary();
        r.band = static_cast<std::uint8_t>(c.band);
        r.frequencyHz = c.hz;
        const std::string text = AdifRecordText(r, AdifLayout::Log, {});
        EXPECT_NE(text.find(std::string("<time_on:4>0705") + c.head), std::string::npos) << c.hz << "\n" << text;
    }
}

TEST(AdifWriter, HeaderZonesAndQslRoute) {
    // created_timestamp joins date and time as YYYYMMDD HHMMSS. The clock 16:05:09 gives "160509".
    EXPECT_EQ(AdifHeaderText(UtcTime{{2026, 12, 13}, {16, 5, 9}}),
              "ADIF Export by Orvane, conforming to ADIF standard specification V 1.00\r\n"
              "<adif_ver:5>3.1.7 <programid:6>Orvane <programversion:4>6.18 "
              "<created_timestamp:15>20261213 160509\r\n<eoh>\r\n");
    // The zones and cba 1 come out together with qsl_sent_via D on one line, as the expected piece
    // shows.
    QsoRecord r = Ordinary();
    r.cq = 14;
    r.itu = 28;
    r.cba = 1;
    EXPECT_NE(AdifRecordText(r, AdifLayout::Log, {}).find("<cqz:2>14 <ituz:2>28 <qsl_sent_via:1>D \r\n"),
              std::string::npos);
}

TEST(AdifWriter, SatelliteAndCcwWithLegalModes) {
    QsoRecord sat = Ordinary();
    sat.mode = 12;
    sat.band = 10;
    sat.frequencyHz = 145950000;
    sat.sentRst = "59";
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the given head. The mode comes out as SSB here with the two-digit report "59".
    EXPECT_EQ(AdifRecordText(sat, AdifLayout::Log, {}).rfind(
                  "<call:6>DL1ABC <qso_date:8>20070105 <time_on:4>0705 <band:2>2M <mode:3>SSB <prop_mode:3>SAT "
                  "<freq:7>145.950\r\n",
                  0),
              0u);
    // With the three-digit report the same record gives CW, as the QSL print list layout below
    // shows.
    sat.sentRst = "599";
    EXPECT_NE(AdifRecordText(sat, AdifLayout::QslPrintList, {}).find(" <mode:2>CW <prop_mode:3>SAT "), std::string::npos);
    // A QSO on the air in its own mode, with the satellite mark in the remarks.
    struct Case {
        int mode;
        const char* remarks;
        const char* head;  // what follows the time
    } marked[] = {
        {4, "SAT RS-44", " <band:2>2M <mode:2>FM <prop_mode:3>SAT <freq:7>145.950\r\n<comment:5>RS-44 \r\n"},
        {18, "FT8 sat tnx", " <band:2>2M <mode:3>FT8 <prop_mode:3>SAT <freq:7>145.950\r\n<comment:3>tnx \r\n"},
        {4, "SATURDAY", " <band:2>2M <mode:2>FM <freq:7>145.950\r\n"},  // a word that only begins so
    };
    // A leading word SAT marks a satellite QSO. It sets prop_mode SAT and is removed from the
    // comment. "SATURDAY" shows that a word only beginning with SAT does not count.
    for (const Case& c : marked) {
        QsoRecord r = sat;
        r.mode = static_cast<std::uint8_t>(c.mode);
        r.remarks = c.remarks;
        const std::string text = AdifRecordText(r, AdifLayout::Log, {});
        EXPECT_NE(text.find(std::string("<time_on:4>0705") + c.head), std::string::npos) << c.remarks << "\n" << text;
    }
    // Mode 16 is written as CW, with the program's own field app_orvane_mode carrying CCW.
    QsoRecord ccw = Ordinary();
    ccw.mode = 16;
    EXPECT_NE(AdifRecordText(ccw, AdifLayout::Log, {}).find(" <mode:2>CW <app_orvane_mode:3>CCW <freq:6>14.025\r\n"),
              std::string::npos);
}

// The values the export can write into MODE and BAND, against the enumerations of the ADIF
// specification (3.1: modes that may be exported, bands); enumeration values ignore case.
TEST(AdifWriter, EveryModeAndBandWrittenIsAnAdifEnumerationValue) {
    // Both sets hold upper-case values, and the lambda below upper-cases what it reads, so the
    // comparison ignores case.
    const std::set<std::string> modes{
        "AM",    "ARDOP", "ATV",   "CHIP", "CLO",  "CONTESTI", "CW",    "DIGITALVOICE", "DOMINO", "DYNAMIC",
        "FAX",   "FM",    "FSK",   "FSK441", "FT8", "HELL",    "ISCAT", "JT4",          "JT9",    "JT44",
        "JT65",  "JT6M",  "MFSK",  "MSK144", "MT63", "MTONE",  "OLIVIA", "OPERA",       "PAC",    "PAX",
        "PKT",   "PSK",   "PSK2K", "Q15",  "QRA64", "ROS",     "RTTY",  "RTTYM",        "SSB",    "SSTV",
        "T10",   "THOR",  "THRB",  "TOR",  "V4",   "VOI",      "WINMOR", "WSPR"};
    const std::set<std::string> bands{"2190M", "630M", "560M", "160M", "80M",  "60M",  "40M",   "30M",   "20M",
                                      "17M",   "15M",  "12M",  "10M",  "8M",   "6M",   "5M",    "4M",    "2M",
                                      "1.25M", "70CM", "33CM", "23CM", "13CM", "9CM",  "6CM",   "3CM",   "1.25CM",
                                      "6MM",   "4MM",  "2.5MM", "2MM", "1MM",  "SUBMM"};
    // Reads the value of the first <tag:n> field by its stated length. For "<mode:2>CW", it skips
    // "<mode:" (tag size plus two), parses 2 up to '>', and takes two characters after it. A
    // missing tag is not handled, so every record must carry the tag.
    auto value = [](const std::string& text, const std::string& tag) {
        std::size_t at = text.find("<" + tag + ":");
        std::size_t gt = text.find('>', at);
        std::size_t n = std::stoul(text.substr(at + tag.size() + 2, gt - at - tag.size() - 2));
        std::string v = text.substr(gt + 1, n);
        for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return v;
    };
    // Both report lengths are tried because the sent report changes the written mode. The
    // satellite case above gives SSB with "59" and CW with "599".
    for (int mode = 0; mode < kModeCount; ++mode) {
        for (const char* report : {"59", "599"}) {
            QsoRecord r = Ordinary();
            r.mode = static_cast<std::uint8_t>(mode);
            r.sentRst = report;
            r.remarks = "FT8 TNX";  // an "other" mode names itself; the padding is no part of it
            for (AdifLayout layout : {AdifLayout::Log, AdifLayout::QslPrintList}) {
                std::string m = value(AdifRecordText(r, layout, {}), "mode");
                // Only the first word is compared with the set.
                m = m.substr(0, m.find(' '));
                EXPECT_EQ(modes.count(m), 1u) << "mode " << mode << " writes '" << m << "'";
            }
        }
    }
    // Every band below kUnknownBand must write a value from the band list.
    for (int band = 0; band < kUnknownBand; ++band) {
        QsoRecord r = Ordinary();
        r.band = static_cast<std::uint8_t>(band);
        std::string b = value(AdifRecordText(r, AdifLayout::Log, {}), "band");
        EXPECT_EQ(bands.count(b), 1u) << "band " << band << " writes '" << b << "'";
    }
}

TEST(AdifWriter, FrequencyTexts) {
    // The frequency in Hz is written in MHz with at least three decimals, and more as long as
    // digits are not zero. 1810990 gives 1.81099, 10368100000 gives 10368.100, and 5 gives
    // 0.000005.
    EXPECT_EQ(AdifFrequencyText(14025000), "14.025");
    EXPECT_EQ(AdifFrequencyText(136000), "0.136");
    EXPECT_EQ(AdifFrequencyText(77000), "0.077");
    EXPECT_EQ(AdifFrequencyText(10368100000), "10368.100");
    EXPECT_EQ(AdifFrequencyText(1810990), "1.81099");
    EXPECT_EQ(AdifFrequencyText(135700), "0.1357");
    EXPECT_EQ(AdifFrequencyText(5), "0.000005");
}

TEST(AdifWriter, SerialOfNumber) {
    // The cases show a run of digits taken from the start or end of the text ("001", "0123"),
    // blanks ignored. "X1234" gives nothing.
    EXPECT_EQ(SerialOfNumber("15"), "15");
    EXPECT_EQ(SerialOfNumber(" 001 JO62QM "), "001");
    EXPECT_EQ(SerialOfNumber("JO62QM 0123"), "0123");
    EXPECT_EQ(SerialOfNumber("X1234"), "");
    EXPECT_EQ(SerialOfNumber("ABC"), "ABC");  // four characters or fewer stay as they are
}

TEST(AdifWriter, QslPrintListLayout) {
    // The manager goes to qsl_via.
    QsoRecord r = Ordinary();
    r.manager = "DJ9ZB";
    r.utc2 = {10, 7};
    r.qslFlags = qsl::kReceived;
    // This layout writes the whole record on one line. It has no time_off, and only qsl_rcvd among
    // the QSL flags, set Y by kReceived.
    EXPECT_EQ(AdifRecordText(r, AdifLayout::QslPrintList, {}),
              "<call:6>DL1ABC <qso_date:8>20070105 <time_on:4>0705 <band:3>20M <mode:2>CW <freq:6>14.025 "
              "<qsl_via:5>DJ9ZB <rst_sent:5>59915 <rst_rcvd:3>579 <qsl_rcvd:1>Y <eor>\r\n");
}

}  // namespace
}  // namespace orvane
