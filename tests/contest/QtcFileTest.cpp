// The QTC file: its fixed columns, its count, the normalisation of QTCs typed by hand, and the
// "QTC:" lines of a real WAE entry (AA3B, 1,672 QTCs sent) written back through the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/CabrilloLog.h"
#include "contest/ContestExport.h"
#include "contest/QtcFile.h"

namespace orvane {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    return {std::istream_iterator<std::string>(in), {}};
}

QtcLine Sample() {
    QtcLine l;
    l.year = 2024;
    l.date = {10, 8, 2024};
    l.time = {6, 0};
    l.band = 4;
    l.mode = ModeIndex(Mode::Cw);
    l.partner = "DA2X";
    l.group = "1/10";
    l.qtc = "0001 HA3NU 0004";
    return l;
}

TEST(QtcFile, LineColumns) {
    QtcLine l = Sample();
    EXPECT_EQ(FormatQtcLine(l), "20240810 0006  20 CW    DA2X            1/10     0001 HA3NU 0004               1 S");
    l.received = true;
    l.mode = ModeIndex(Mode::Rtty);
    l.band = 0;
    l.partner = "DL1ABCDEFGHIJKLMN";  // longer than its 16 columns
    l.group = "123/10X9";             // longer than its 7 columns
    l.qtc = std::string(30, 'Q');     // longer than its 28 columns
    const std::string line = FormatQtcLine(l);
    ASSERT_EQ(line.size(), kQtcLineLength);
    EXPECT_EQ(line.substr(14, 3), "160");
    EXPECT_EQ(line.substr(18, 5), "RTTY ");
    EXPECT_EQ(line.substr(24, 16), "DL1ABCDEFGHIJKLM");
    EXPECT_EQ(line.substr(40, 7), "123/10X");
    EXPECT_EQ(line.substr(49, 28), std::string(28, 'Q'));
    EXPECT_EQ(line.substr(77), "  1 R");
    const std::array<const char*, kBandCount> texts{"160", " 80", " 40", " 30", " 20", " 17", " 15", " 12", " 10",
                                                    "  6", "  2", " 70", " 23", " 13", "  9", "  5", "  3", "   "};
    for (int b = 0; b < kBandCount; ++b) {
        l.band = b;
        EXPECT_EQ(FormatQtcLine(l).substr(14, 3), texts[static_cast<std::size_t>(b)]);
        EXPECT_EQ(ParseQtcLine(FormatQtcLine(l))->band, b);
    }
}

// A file written elsewhere with CR LF: received and sent lines, a line of a band without
// contests, a short line and a line of another kind.
TEST(QtcFile, CountOfAFile) {
    QtcLine a = Sample(), b = Sample(), c = Sample();
    b.received = true;
    b.partner = "K1ABCDEFGHIJK";
    c.band = 3;  // 30 m
    std::string text = FormatQtcLine(a) + "\r\n" + FormatQtcLine(b) + "\r\n" + FormatQtcLine(c) + "\r\n" +
                       "20240810 0006\r\n" + FormatQtcLine(a).substr(0, 79) + "2 S\r\n" + FormatQtcLine(a);
    const QtcCount n = CountQtcText(text);
    EXPECT_EQ(n.lines, 4);
    EXPECT_EQ(n.qtcs, 3);  // not the one on 30 m
    EXPECT_EQ(n.received, 1);
    EXPECT_EQ(n.sent, 2);
    EXPECT_EQ(n.perBand[3], 3);  // 20 m
    EXPECT_EQ(n.perBand[kAllContestBands], 0);
    EXPECT_EQ(n.stations.at("DA2X"), 3);
    EXPECT_EQ(n.stations.at("K1ABCDEFGHI"), 1);
    const std::optional<QtcLine> back = ParseQtcLine(FormatQtcLine(b) + "\r");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->qtc, "0001 HA3NU 0004");
    EXPECT_EQ(back->group, "1/10");
    EXPECT_EQ(back->time.hour, 0);
    EXPECT_EQ(back->time.minute, 6);
    EXPECT_TRUE(back->received);
}

TEST(QtcFile, Normalisation) {
    const struct {
        const char* typed;
        const char* text;
        bool removed, wrong;
    } cases[] = {
        {"1234-DL1ABC-056", "1234 DL1ABC 056", false, false},
        {"1234DL1ABC056", "1234 DL1ABC 056", false, false},
        {"930 DL1ABC 5", " 930 DL1ABC 5", false, false},
        {"1234 DL1ABC/P 056", "1234 DL1ABC/P 056", false, false},
        {"1234 dl1abc 056", "1234 DL1ABC 056", false, false},
        {"1234*DL1ABC*056", "1234 DL1ABC 056", false, false},
        {"1234 DL1ABC* 056", "1234 DL1ABC 056", true, false},
        {"12 DL1ABC", "12 DL1ABC", false, true},
        {"", "", false, true},
    };
    for (const auto& t : cases) {
        const NormalisedQtc n = NormaliseQtc(t.typed);
        EXPECT_EQ(n.text, t.text) << t.typed;
        EXPECT_EQ(n.removed, t.removed) << t.typed;
        EXPECT_EQ(n.wrong, t.wrong) << t.typed;
    }
}

// AA3B's QTCs kept in a QTC file as the send window keeps them, then written by the Cabrillo
// export: every "QTC:" line has the fields of the line sent to the sponsor. The QTC file keeps
// the band, not the frequency: the line takes the frequency of the last QSO on that band up to
// its minute, where AA3B's logger wrote the radio's frequency of the moment (mostly the same).
TEST(QtcFile, RealWaeQtcsWrittenBack) {
    const std::string path = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/2024_wae-cw_AA3B.log";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real logs here";
    const CabrilloRead read = ReadCabrillo(Slurp(path));
    ASSERT_TRUE(read.log) << read.error;
    const CabrilloLog& log = *read.log;
    ASSERT_EQ(log.qtcValues.size(), 1672u);
    std::string file;
    for (const std::string& value : log.qtcValues) {
        const std::vector<std::string> w = Words(value);
        ASSERT_EQ(w.size(), 10u) << value;
        QtcLine l;
        l.year = std::stoi(w[2].substr(0, 4));
        l.date = {static_cast<std::uint8_t>(std::stoi(w[2].substr(8))), static_cast<std::uint8_t>(std::stoi(w[2].substr(5, 2))),
                  static_cast<std::uint16_t>(l.year)};
        l.time = {static_cast<std::uint8_t>(std::stoi(w[3].substr(2))), static_cast<std::uint8_t>(std::stoi(w[3].substr(0, 2)))};
        l.band = BandOfFrequency(std::stoll(w[0]) * 1000);
        l.mode = ModeIndex(Mode::Cw);
        l.partner = w[4];  // AA3B sends: the partner receives
        l.group = w[5];
        l.qtc = w[7] + " " + w[8] + " " + w[9];
        file += FormatQtcLine(l) + "\r\n";
    }
    ContestEntry entry;
    entry.contest = &ContestByName("WAEDC - Europa DX");
    entry.stem = "EUD24C__";
    entry.qtcText = file;
    entry.qtcs = CountQtcText(file).qtcs;
    EXPECT_EQ(entry.qtcs, 1672);
    for (const CabrilloQso& q : log.qsos) entry.records.push_back(CabrilloRecord(q));
    const ContestTally tally = TallyContest(entry, {});
    ContestHeaderValues header;
    header.call = "AA3B";
    header.kHz = true;
    const ExportContext c{&entry, &tally, &header, nullptr, {}};
    const std::vector<std::string> lines = CabrilloQtcLines(c, true);
    ASSERT_EQ(lines.size(), log.qtcValues.size());
    long sameFrequency = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].starts_with("QTC: "));
        std::vector<std::string> ours = Words(std::string_view(lines[i]).substr(5));
        const std::vector<std::string> theirs = Words(log.qtcValues[i]);
        ASSERT_EQ(ours.size(), theirs.size()) << lines[i];
        EXPECT_EQ(BandOfFrequency(std::stoll(ours[0]) * 1000), BandOfFrequency(std::stoll(theirs[0]) * 1000)) << lines[i];
        sameFrequency += ours[0] == theirs[0];
        ours[0] = theirs[0];
        EXPECT_EQ(ours, theirs) << lines[i];
    }
    std::printf("%ld of %zu QTC lines on the frequency of the last QSO before them\n", sameFrequency, lines.size());
    EXPECT_GE(sameFrequency * 10, static_cast<long>(lines.size()) * 9);
    // The same QTCs in STF1: all sent, none received.
    EXPECT_EQ(Stf1QtcLines(file, false, false).size(), log.qtcValues.size());
    EXPECT_TRUE(Stf1QtcLines(file, true, false).empty());
}

// STF1 lists the received and the sent QTCs apart, one line each with the QTC's time, call and
// number as separate fields; a line whose fields cannot be told apart is left out.
TEST(QtcFile, Stf1QtcSections) {
    QtcLine l;
    l.year = 2026;
    l.date = {9, 8, 2026};
    l.time = {30, 12};
    l.band = 2;  // 40 m
    l.mode = ModeIndex(Mode::Cw);
    l.partner = "DL1ABC";
    l.group = "3/2";
    std::string file;
    for (const char* qtc : {"1201-K1AB-12", "1210 W2XYZ 7"}) {
        l.qtc = qtc;
        file += FormatQtcLine(l) + "\r\n";
    }
    l.received = true;
    l.partner = "W1AW";
    l.group = "12/10";
    for (const char* qtc : {"0930 OK1XY 456", "12 DL1ABC"}) {
        l.qtc = qtc;
        file += FormatQtcLine(l) + "\r\n";
    }
    const std::vector<std::string> sent = Stf1QtcLines(file, false, false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "20260809 1230  40 CW    DL1ABC          3/2     1201 K1AB            12    1");
    EXPECT_EQ(Words(sent[1]), (std::vector<std::string>{"20260809", "1230", "40", "CW", "DL1ABC", "3/2", "1210", "W2XYZ",
                                                        "7", "1"}));
    const std::vector<std::string> received = Stf1QtcLines(file, true, true);
    ASSERT_EQ(received.size(), 1u);  // "12 DL1ABC" is no QTC
    EXPECT_EQ(Words(received[0]), (std::vector<std::string>{"20260809", "1230", "40", "CW", "W1AW", "12/10", "0930",
                                                            "OK1XY", "456", "-"}));
}

}  // namespace
}  // namespace orvane
