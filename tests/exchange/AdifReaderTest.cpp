// The ADIF reader: joining lines, the tokenizer, the checks and their messages, the fields.
#include <gtest/gtest.h>

#include <cstring>

#include "base/TextHelpers.h"
#include "exchange/AdifEncoding.h"
#include "exchange/AdifReader.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

struct Read {
    bool error = false;
    std::string message;
    QsoRecord rec;
};

// Feeds the lines and drains what they left; every completed record, in order.
std::vector<Read> ReadAll(const std::vector<std::string>& lines, bool convert = false, AdifReadContext ctx = {}) {
    AdifReader reader(std::move(ctx));
    std::vector<Read> out;
    for (std::string line : lines) {
        for (;;) {
            Read r;
            std::string l = line;
            line.clear();
            if (!reader.ReadAdifRecord(l, convert, r.rec, r.error)) break;
            r.message = l;
            out.push_back(r);
        }
    }
    return out;
}

const std::string kQso = "<CALL:6>DL1ABC <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>";

TEST(AdifReader, HeaderLinesAndSeveralRecordsOnALine) {
    auto r = ReadAll({"header text", "<adif_ver:5>3.1.0", "<EOH>", kQso + kQso, kQso + kQso + kQso});
    ASSERT_EQ(r.size(), 5u);  // none of the records of one line is lost
    for (const Read& x : r) {
        EXPECT_FALSE(x.error) << x.message;
        EXPECT_EQ(x.rec.callSign.str(), "DL1ABC");
    }
}

TEST(AdifReader, AnEmptyRecordDoesNotEndTheLine) {
    // "<EOR><EOR>" once made the drain stop: the records behind it waited for a next line and
    // at the end of the file were reported as never closed.
    auto r = ReadAll({kQso + "<EOR>" + kQso, "<EOR> <eor>", kQso + " <EOR>"});
    ASSERT_EQ(r.size(), 3u);
    for (const Read& x : r) EXPECT_FALSE(x.error) << x.message;
}

TEST(AdifReader, ARecordOverThreeLinesAndTypeIndicators) {
    auto r = ReadAll({"<eoh>", "<call:5>k1abc <qso_date:8:d>20260102", "<time_on:6>235959 <band:3>40m",
                      "<mode:3>SSB <comment:9>hello you <eor>"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].error);
    EXPECT_EQ(r[0].rec.callSign.str(), "K1ABC");
    EXPECT_EQ(r[0].rec.utc1.hour, 23);
    EXPECT_EQ(r[0].rec.remarks.str(), "HELLO YOU");  // imported text is upper case
    EXPECT_EQ(r[0].rec.sentRst.str(), "59");          // phone default
    EXPECT_EQ(r[0].rec.band, 2);
}

TEST(AdifReader, TokenizerLengths) {
    auto f = TokenizeAdifRecord("<CALL:9>DL1ABC<NAME:3>BOB<QTH:0><COMMENT:60>" + std::string(60, 'X') + "<X:3:S>abc");
    EXPECT_EQ(f["CALL"], "DL1ABC");  // a length running into the next tag ends before it
    EXPECT_EQ(f["NAME"], "BOB");
    EXPECT_EQ(f.count("QTH"), 0u);
    EXPECT_EQ(f["COMMENT"], std::string(50, 'X'));  // kept, cut to 50
    EXPECT_EQ(f.count("X"), 0u);
    // A "<" that begins no tag is part of the value.
    EXPECT_EQ(TokenizeAdifRecord("<COMMENT:9>5 < 10 W<NAME:3>BOB")["COMMENT"], "5 < 10 W");
    auto open = TokenizeAdifRecord("<CALL:8>DL1AB");  // the record text ended first
    EXPECT_EQ(open["CALL"], "DL1AB");
}

TEST(AdifReader, ChecksInOrderWithTheirMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"<CALL:3>K1A <QSO_DATE:8>19190105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong year  : "},
        {"<CALL:3>K1A <QSO_DATE:8>20071305 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong month : "},
        {"<CALL:3>K1A <QSO_DATE:8>20070231 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong day   : "},
        {"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>2405 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong hour  : "},
        {"<CALL:3>K1A <QSO_DATE:8>20070105 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong hour  : "},
        {"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0760 <BAND:3>20M <MODE:2>CW <EOR>", "Wrong minute: "},
        {"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <TIME_OFF:4>0799 <BAND:3>20M <MODE:2>CW <EOR>",
         "Wrong minute: "},
        {"<QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>", "Call missing: "},
    };
    for (const Case& c : cases) {
        auto r = ReadAll({c.text});
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_TRUE(r[0].error);
        std::string record(c.text);
        record = record.substr(0, record.find(" <EOR>"));
        EXPECT_EQ(r[0].message, std::string(c.message) + record);
    }
}

TEST(AdifReader, ModesAndFrequencies) {
    auto rec = [](const std::string& fields) {
        auto r = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 " + fields + " <EOR>"});
        EXPECT_EQ(r.size(), 1u);
        EXPECT_FALSE(r[0].error) << r[0].message;
        return r[0].rec;
    };
    EXPECT_EQ(rec("<BAND:3>20M <MODE:3>PCW").mode, 0);
    EXPECT_EQ(rec("<BAND:3>20M <MODE:5>PSK31").mode, 5);
    EXPECT_EQ(rec("<BAND:3>20M <MODE:2>PR").mode, 7);
    // A sideband is SSB, whether written as the mode or as its submode.
    QsoRecord usb = rec("<BAND:3>20M <MODE:3>USB <COMMENT:3>abc");
    EXPECT_EQ(usb.mode, 1);
    EXPECT_EQ(usb.remarks.str(), "ABC");
    EXPECT_EQ(rec("<BAND:3>20M <MODE:3>SSB <SUBMODE:3>LSB").mode, 1);
    struct F {
        const char* freq;
        std::int64_t hz;
        int band;
    };
    const F freqs[] = {{"14.025", 14025000, 4},   {"14025", 14025000, 4},     {"14.025000", 14025000, 4},
                       {"14", 14000000, 4},         {"0.475", 475000, 17},      {"10368.100", 10368100000, 16},
                       {"1296", 1296000000, 12},    {"7,0305", 7030500, 2},
                       // the hertz of a modern log, and the bands beyond the 3 cm band
                       {"14.074512", 14074512, 4},  {"0.1357", 135700, 17},     {"24048.100", 24048100000, 17},
                       {"241000.5", 241000500000, 17}, {"52.525", 52525000, 17}};
    for (const F& f : freqs) {
        QsoRecord r = rec(std::string("<FREQ:") + std::to_string(std::strlen(f.freq)) + ">" + f.freq + " <MODE:2>CW");
        EXPECT_EQ(r.frequencyHz, f.hz) << f.freq;
        EXPECT_EQ(r.band, f.band) << f.freq;
    }
    // What does not read as a frequency leaves the band alone.
    EXPECT_EQ(rec("<FREQ:4>14.a <BAND:3>20M <MODE:2>CW").frequencyHz, 0);
    EXPECT_EQ(rec("<FREQ:4>14.a <BAND:3>20M <MODE:2>CW").band, 4);
}

TEST(AdifReader, OtherModesKeepTheirRemarksWhole) {
    // The program's own export writes the remarks whole as the comment, their first word being
    // the mode: putting MODE in front again made "FT8 TNX" come back "FT8 FT8 TNX".
    struct Case {
        const char* mode;
        const char* comment;
        const char* remarks;
    };
    const Case cases[] = {
        {"FT8", "FT8 TNX", "FT8 TNX"},
        {"FT8   ", "FT8", "FT8"},               // the writer's padding
        {"FT8", "TNX", "FT8 TNX"},              // another program's comment
        {"FT8", "", "FT8"},
        {"OLIVIA", "OLIVIA8 TNX", "OLIVIA8 TNX"},  // the six characters cut from a longer word
        {"JT9", "JT9X", "JT9 JT9X"},            // only a cut MODE stands for a longer word
    };
    for (const Case& c : cases) {
        std::string fields = std::string("<MODE:") + std::to_string(std::strlen(c.mode)) + ">" + c.mode;
        if (*c.comment) fields += std::string(" <COMMENT:") + std::to_string(std::strlen(c.comment)) + ">" + c.comment;
        auto r = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M " + fields + " <EOR>"});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].rec.mode, 18) << fields;
        EXPECT_EQ(r[0].rec.remarks.str(), c.remarks) << fields;
    }
}

TEST(AdifReader, SatelliteKeepsTheModeOnTheAirAndCcwComesFromItsOwnField) {
    struct Case {
        const char* fields;
        int mode;
        const char* sentRst;
        const char* sentNr;
        const char* remarks;
    };
    const Case cases[] = {
        // The report follows the mode on the air: SSB splits after two characters.
        {"<MODE:3>SSB <PROP_MODE:3>SAT <RST_SENT:4>5915", 1, "59", "15", "SAT"},
        {"<MODE:2>CW <PROP_MODE:3>sat <RST_SENT:5>59915 <COMMENT:6>AO-7 B", 0, "599", "15", "SAT AO-7 B"},
        {"<MODE:2>FM <PROP_MODE:3>SAT", 4, "59", "", "SAT"},
        // An "other" mode keeps its name as the first word; the mark follows it.
        {"<MODE:3>FT8 <PROP_MODE:3>SAT <COMMENT:3>TNX", 18, "599", "", "FT8 SAT TNX"},
        // The program's own export read back: the mark is there once.
        {"<MODE:3>FT8 <PROP_MODE:3>SAT <COMMENT:11>FT8 SAT TNX", 18, "599", "", "FT8 SAT TNX"},
        {"<MODE:2>FM <PROP_MODE:3>SAT <COMMENT:8>SAT RS44", 4, "59", "", "SAT RS44"},
        {"<MODE:2>FM <PROP_MODE:3>SAT <CONTEST_ID:6>AMSAT", 4, "59", "", "SAT AMSAT"},
        {"<MODE:2>FM <PROP_MODE:2>ES <RST_SENT:2>59", 4, "59", "", ""},
        {"<MODE:3>SAT", 12, "599", "", ""},  // the name the program once wrote
        {"<MODE:2>CW <APP_ORVANE_MODE:3>CCW", 16, "599", "", ""},
        {"<MODE:2>CW <APP_ORVANE_MODE:3>CCW <PROP_MODE:3>SAT", 16, "599", "", "SAT"},
        {"<MODE:3>SSB <APP_ORVANE_MODE:3>CCW", 1, "59", "", ""},
    };
    for (const Case& c : cases) {
        auto r = ReadAll({std::string("<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>2M ") + c.fields +
                          " <EOR>"},
                         true);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_FALSE(r[0].error) << r[0].message;
        EXPECT_EQ(r[0].rec.mode, c.mode) << c.fields;
        EXPECT_EQ(r[0].rec.sentRst.str(), c.sentRst) << c.fields;
        EXPECT_EQ(r[0].rec.sentNr.str(), c.sentNr) << c.fields;
        EXPECT_EQ(r[0].rec.remarks.str(), c.remarks) << c.fields;
    }
    // Without a MODE the QSO is kept in the "other" mode named "???", satellite or not.
    auto none = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>2M <PROP_MODE:3>SAT <EOR>"});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].error);
    EXPECT_EQ(none[0].rec.mode, 18);
    EXPECT_EQ(none[0].rec.remarks.str(), "??? SAT");
}

TEST(AdifReader, ReportsContestsAndFields) {
    auto r = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:3>SSB <RST_SENT:4>5915 "
                      "<RST_RCVD:5>57001 <CONTEST_ID:7>CQ-WW-CW <IOTA:5>EU005 <STATE:6>AB EU-1 <CQZ:2>41 <ITUZ:2>28 "
                      "<QSL_RCVD:1>Y <QSL_SENT_VIA:1>D <TX_PWR:5>100.5 <EOR>"},
                     true);
    ASSERT_EQ(r.size(), 1u);
    const QsoRecord& q = r[0].rec;
    EXPECT_EQ(q.sentRst.str(), "59");  // phone: two characters
    EXPECT_EQ(q.sentNr.str(), "15");
    EXPECT_EQ(q.rcvdRst.str(), "57");
    EXPECT_EQ(q.rcvdNr.str(), "001");
    EXPECT_EQ(q.ordinary, 1);          // contests converted
    EXPECT_EQ(q.remarks.str(), "CQ-WW-C");
    EXPECT_EQ(q.iotaNumber, 5);
    EXPECT_EQ(q.cq, 0);
    EXPECT_EQ(q.itu, 28);
    EXPECT_EQ(q.qslFlags, qsl::kReceived);
    EXPECT_EQ(q.cba, 1);
    EXPECT_EQ(q.power, 100);
    auto contest = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW "
                            "<CONTEST_ID:8>NO EVENT <EOR><CALL:3>K1B <QSO_DATE:8>20070105 <TIME_ON:4>0705 "
                            "<BAND:3>20M <MODE:2>CW <CONTEST_ID:4>IARU <EOR>"});
    ASSERT_EQ(contest.size(), 2u);
    EXPECT_EQ(contest[0].rec.ordinary, 1);
    EXPECT_EQ(contest[0].rec.remarks.str(), "");
    EXPECT_EQ(contest[1].rec.ordinary, 0);
    // An exchange in the string fields is the whole exchange; the plain number stays without it.
    auto strings = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <STX:1>7 "
                            "<STX_STRING:5>14 DL <SRX_STRING:4>5 NE <EOR><CALL:3>K1B <QSO_DATE:8>20070105 "
                            "<TIME_ON:4>0706 <BAND:3>20M <MODE:2>CW <STX:1>8 <SRX:2>12 <EOR>"});
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].rec.sentNr.str(), "14 DL");
    EXPECT_EQ(strings[0].rec.rcvdNr.str(), "5 NE");
    EXPECT_EQ(strings[1].rec.sentNr.str(), "8");
    EXPECT_EQ(strings[1].rec.rcvdNr.str(), "12");
}

TEST(AdifReader, DxccAndDistrictRules) {
    AdifReadContext ctx{[](int dxcc) -> std::optional<AdifEntity> {
        if (dxcc == 230) return AdifEntity{"DL", 1};
        if (dxcc == 291) return AdifEntity{"W", 4};
        return std::nullopt;
    }};
    auto r = ReadAll({"<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <DXCC:3>230 "
                      "<APP_LOGGER32_CNTY:3>B01 <STATE:2>XX <EOR>",
                      "<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <DXCC:3>291 "
                      "<CNTY:8>MA,ESSEX <EOR>",
                      "<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <DXCC:3>999 "
                      "<STATE:6>OC-123 <EOR>"},
                     false, ctx);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].rec.country.str(), "DL");
    EXPECT_EQ(r[0].rec.continent, 1);
    EXPECT_EQ(r[0].rec.district.str(), "B01");
    EXPECT_EQ(r[1].rec.district.str(), "");  // no county for the USA
    EXPECT_EQ(r[2].rec.country.str(), "");
    EXPECT_EQ(r[2].rec.iotaNumber, 123);     // an IOTA reference in the state moves out of it
    EXPECT_EQ(r[2].rec.district.str(), "");
}

// NUL and the other control characters become blanks before the fields are cut: the lengths
// still count the same bytes and nothing of them reaches a stored text.
TEST(AdifReader, ControlCharactersNeverReachARecord) {
    const std::string nul(1, '\0');
    auto r = ReadAll({"<CALL:8>DL1ABC" + nul + nul + " <NAME:7>J\x01RG\x1b" + nul + "N <QTH:5>A\tB\x7f" + nul +
                      " <QSO_DATE:8>20070105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>"});
    ASSERT_EQ(r.size(), 1u);
    ASSERT_FALSE(r[0].error) << r[0].message;
    EXPECT_EQ(r[0].rec.callSign.str(), "DL1ABC");
    EXPECT_EQ(r[0].rec.name.str(), "J RG  N");
    EXPECT_EQ(r[0].rec.qth.str(), "A B");
    for (const std::string& text : {r[0].rec.callSign.str(), r[0].rec.name.str(), r[0].rec.qth.str()})
        for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << text;
}

// Upper case of Windows-1252, the code page of the records: umlauts and accents keep their
// letter.
TEST(AdifReader, UpperCaseFollowsWindows1252) {
    auto r = ReadAll({"<CALL:6>dl1abc <NAME:6>J\xfcrgen <QTH:9>\xc4\xe4r\xf6 C\xf4te <QSO_DATE:8>20070105 "
                      "<TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW <EOR>"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].rec.name.str(), "J\xdcRGEN");
    EXPECT_EQ(r[0].rec.qth.str(), "\xc4\xc4R\xd6 C\xd4TE");
}

// The reader resumes its search for "<EOR>" and "<EOH>" where the last one stopped; a tag
// split between two lines at any place is still found, and so is every record after it.
TEST(AdifReader, TagsSplitBetweenLinesAreFound) {
    const std::string text = "<ADIF_VER:5>3.1.0 <EOH>" + kQso + kQso;
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        auto r = ReadAll({text.substr(0, cut), text.substr(cut)});
        ASSERT_EQ(r.size(), 2u) << "cut at " << cut;
        for (const Read& x : r) EXPECT_EQ(x.rec.callSign.str(), "DL1ABC") << "cut at " << cut;
    }
    // Many lines without "<EOR>", then the one that closes them all into one record.
    std::vector<std::string> lines(3000, "<COMMENT:3>abc");
    lines.push_back("<EO");
    lines.push_back("R>" + kQso);
    auto r = ReadAll(lines);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].error);
    EXPECT_FALSE(r[1].error) << r[1].message;
}

// What is left after the last "<EOR>" is an unclosed record only when it holds a field: a "<",
// then a ":" before the next ">", then that ">".
TEST(AdifReader, UnclosedRecordOnlyWithAField) {
    const std::pair<const char*, bool> cases[] = {
        {"<EOF>", false},         {"notes: after the log", false}, {"<CALL:4>K1AA", true}, {"<A:<B>", true},
        {"<X<Y:Z>", true},        {"<A>B:C>", false},              {"<A:", false},         {"<CALL:4 K1AA <<<", false},
        {"::<>::<EOF><B:>", true},
    };
    for (auto [rest, unclosed] : cases) {
        AdifReader reader;
        std::string line = std::string("<EOH>") + rest;
        QsoRecord rec;
        bool error = false;
        EXPECT_FALSE(reader.ReadAdifRecord(line, false, rec, error));
        std::string text = reader.unclosedRecord();
        EXPECT_EQ(!text.empty(), unclosed) << rest;
        if (unclosed) { EXPECT_EQ(text, rest); }
    }
}

TEST(AdifReader, AFileWithoutHeaderAndDamagedText) {
    auto r = ReadAll({kQso, "garbage without tags", "<CALL:4>G4AB <EOR>"});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].error);
    EXPECT_TRUE(r[1].error);  // the garbage joins the next record's text, which lacks its fields
    EXPECT_EQ(r[1].message.rfind("Wrong year  : ", 0), 0u);
}

// Nothing with a call, a date and a time is refused for its band, mode or power.
TEST(AdifReader, BandsModesAndPowersTheTableLacksKeepTheQso) {
    struct Case {
        const char* fields;
        int band;
        std::int64_t hz;
        int mode;
        const char* remarks;
        int power;
        bool note;  // a line for "ADIF_ERR.TXT": the power was dropped
    };
    const Case cases[] = {
        // bands without a place in the record: the unknown band at the ADIF band's lower edge
        {"<BAND:3>60M <MODE:2>CW", 17, 5060000, 0, "", 0, false},
        {"<BAND:4>630m <MODE:2>CW", 17, 472000, 0, "", 0, false},
        {"<BAND:5>2190M <MODE:2>CW", 17, 135700, 0, "", 0, false},
        {"<BAND:2>4M <MODE:2>FM", 17, 70000000, 4, "", 0, false},
        {"<BAND:2>8M <MODE:2>FM", 17, 40000000, 4, "", 0, false},
        {"<BAND:2>5M <MODE:2>FM", 17, 54000001, 4, "", 0, false},
        {"<BAND:5>SUBMM <MODE:2>CW", 17, 300000000000, 0, "", 0, false},
        {"<BAND:3>11M <MODE:2>CW", 17, 0, 0, "", 0, false},  // no ADIF band either: no frequency
        {"<MODE:2>CW", 17, 0, 0, "", 0, false},
        // a frequency decides over the band, with its hertz
        {"<BAND:3>60M <FREQ:8>5.357000 <MODE:2>CW", 17, 5357000, 0, "", 0, false},
        // modes the table lacks, however long, and submodes: the real name first in the remarks
        {"<BAND:3>20M <MODE:12>DIGITALVOICE <COMMENT:3>tnx", 4, 0, 18, "DIGITALVOICE TNX", 0, false},
        {"<BAND:3>20M <MODE:12>DIGITALVOICE <SUBMODE:4>C4FM", 4, 0, 18, "C4FM", 0, false},
        {"<BAND:3>20M <MODE:4>MFSK <SUBMODE:3>FT4", 4, 0, 18, "FT4", 0, false},
        {"<BAND:3>20M <MODE:4>MFSK <SUBMODE:3>JS8 <COMMENT:2>hi", 4, 0, 18, "JS8 HI", 0, false},
        {"<BAND:3>20M <MODE:3>JT9 <SUBMODE:9>JT9H FAST", 4, 0, 18, "JT9H FAST", 0, false},
        {"<BAND:3>20M <MODE:2>V4", 4, 0, 18, "V4", 0, false},
        {"<BAND:3>20M <MODE:4>C4FM", 4, 0, 18, "C4FM", 0, false},  // not FM for the letters it holds
        {"<BAND:3>20M <MODE:6>FMHELL", 4, 0, 15, "", 0, false},   // an older file's submode: its mode
        {"<BAND:3>20M <MODE:8>AMTORFEC", 4, 0, 6, "", 0, false},
        {"<BAND:3>20M <SUBMODE:3>FT8", 4, 0, 18, "FT8", 0, false},
        {"<BAND:3>20M <MODE:3>FT4", 4, 0, 18, "FT4", 0, false},  // a submode as the mode: never MFSK
        {"<BAND:3>20M <MODE:6>MFSK16", 4, 0, 17, "", 0, false},
        // powers with a unit or a fraction; one that does not read is dropped with a line
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:2>6w", 4, 0, 0, "", 6, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:4>100W", 4, 0, 0, "", 100, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:8>100 watt", 4, 0, 0, "", 100, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:3>2.5", 4, 0, 0, "", 2, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:5>1.5kW", 4, 0, 0, "", 1500, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:4>.010", 4, 0, 0, "", 0, false},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:3>QRP", 4, 0, 0, "", 0, true},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:5>10000", 4, 0, 0, "", 0, true},
        {"<BAND:3>20M <MODE:2>CW <TX_PWR:5>5W/2W", 4, 0, 0, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string record = std::string("<CALL:3>K1A <QSO_DATE:8>20070105 <TIME_ON:4>0705 ") + c.fields;
        AdifReader reader;
        std::string line = record + " <EOR>";
        QsoRecord rec;
        bool error = true;
        ASSERT_TRUE(reader.ReadAdifRecord(line, false, rec, error));
        ASSERT_FALSE(error) << line;
        EXPECT_EQ(rec.band, c.band);
        EXPECT_EQ(rec.frequencyHz, c.hz);
        EXPECT_EQ(rec.mode, c.mode);
        EXPECT_EQ(rec.remarks.str(), c.remarks);
        EXPECT_EQ(rec.power, c.power);
        if (c.note) {
            ASSERT_EQ(reader.notes().size(), 1u);
            EXPECT_EQ(reader.notes()[0], "Wrong txpower: " + UpperText(record));
        } else {
            EXPECT_TRUE(reader.notes().empty());
        }
    }
}

TEST(AdifReader, Utf8FilesAreToldByTheirBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"ASCII only", "<CALL:4>K1AB <EOR>", false},
        {"a byte order mark", "\xEF\xBB\xBF<CALL:4>K1AB <EOR>", true},
        {"valid sequences", "<NAME:7>J\xC3\xBCrgen <EOR>", true},
        {"Latin-1 letters", "<NAME:6>J\xFCrgen <EOR>", false},
        {"a valid and a stray byte", "<NAME:7>J\xC3\xBCrgen <QTH:4>K\xF6ln <EOR>", false},
        {"a sequence cut off at the end", "<NAME:2>J\xC3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Utf8Detector whole, pieces;
        whole.feed(c.bytes);
        for (char b : c.bytes) pieces.feed(std::string_view(&b, 1));  // a sequence split between blocks
        EXPECT_EQ(whole.utf8(), c.utf8);
        EXPECT_EQ(pieces.utf8(), c.utf8);
    }
}

// A UTF-8 file counts its lengths in bytes or in characters; the record gets Windows-1252 and
// the fields keep the text as written.
TEST(AdifReader, Utf8TextIsCountedAsTheFileCountsAndConverted) {
    const std::string head = "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW ";
    struct Case {
        const char* what;
        std::string fields;
    } cases[] = {
        {"bytes", "<NAME:7>J\xC3\xBCrgen <QTH:5>K\xC3\xB6ln"},
        {"characters", "<NAME:6>J\xC3\xBCrgen <QTH:4>K\xC3\xB6ln"},
        {"characters, no blank", "<NAME:6>J\xC3\xBCrgen<QTH:4>K\xC3\xB6ln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifReader reader;
        reader.setUtf8(true);
        std::string line = head + c.fields + " <EOR>";
        QsoRecord rec;
        bool error = true;
        ASSERT_TRUE(reader.ReadAdifRecord(line, false, rec, error));
        ASSERT_FALSE(error) << line;
        EXPECT_EQ(rec.name.str(), "J\xDCRGEN");
        EXPECT_EQ(rec.qth.str(), "K\xD6LN");
        const std::vector<AdifField>& f = reader.fields();
        ASSERT_GE(f.size(), 7u);
        EXPECT_EQ(f[5], (AdifField{"NAME", "J\xC3\xBCrgen"}));
        EXPECT_EQ(f[6], (AdifField{"QTH", "K\xC3\xB6ln"}));
    }
}

}  // namespace
}  // namespace orvane
