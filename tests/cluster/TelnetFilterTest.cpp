// The telnet layer: negotiation taken out of the text and answered, also when a sequence is
// split between reads; lines joined across reads.
#include "cluster/TelnetFilter.h"

#include <gtest/gtest.h>

#include "cluster/LineCutter.h"
#include "cluster/TncLine.h"

namespace orvane {
namespace {

// Each value is cast to char, so telnet codes above 127 such as IAC become single bytes.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

using namespace telnet;

TEST(TelnetFilter, AnswersTheOptionsAndPassesTheText) {
    TelnetFilter f("ANSI", "Orvane");
    // WILL ECHO is answered with DO, and DO TERMINAL-TYPE with WILL. Options 31 and 42 are refused
    // with WONT and DONT. The text between them passes into data.
    TelnetFilter::Output o = f.feed(Bytes({kIac, kWill, kEcho, kIac, kDo, kTerminalType}) + "login: " +
                                    Bytes({kIac, kDo, 31, kIac, kWill, 42}));
    EXPECT_EQ(o.data, "login: ");
    EXPECT_EQ(o.answer, Bytes({kIac, kDo, kEcho, kIac, kWill, kTerminalType, kIac, kWont, 31, kIac, kDont, 42}));
    // The same requests again are not answered again.
    EXPECT_EQ(f.feed(Bytes({kIac, kDo, kTerminalType, kIac, kWill, kEcho})).answer, "");

    // A subnegotiation asking for the terminal type is answered with IS and the first constructor
    // argument, "ANSI".
    o = f.feed(Bytes({kIac, kSb, kTerminalType, kSend, kIac, kSe}));
    EXPECT_EQ(o.answer, Bytes({kIac, kSb, kTerminalType, kIs}) + "ANSI" + Bytes({kIac, kSe}));

    // DO SEND-LOCATION is agreed to, and the second constructor argument, "Orvane", is sent at
    // once in a subnegotiation.
    o = f.feed(Bytes({kIac, kDo, kSendLocation}));
    EXPECT_EQ(o.answer, Bytes({kIac, kWill, kSendLocation, kIac, kSb, kSendLocation}) + "Orvane" + Bytes({kIac, kSe}));
}

TEST(TelnetFilter, SequencesSplitAtEveryByteGiveTheSameResult) {
    // IAC IAC stands for one literal 0xFF byte. IAC 241 leaves nothing in the data.
    std::string stream = "abc" + Bytes({kIac, kIac}) + "d" + Bytes({kIac, kWill, kEcho}) +
                         Bytes({kIac, kSb, kTerminalType, kSend, kIac, kSe}) + "e" + Bytes({kIac, 241}) + "f";
    TelnetFilter whole("ANSI", "Orvane");
    TelnetFilter::Output expected = whole.feed(stream);
    EXPECT_EQ(expected.data, "abc\xff" "def");
    // Cuts run from 0 to the full size, so an empty first feed and an empty second feed are both
    // covered.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        // A fresh filter for each cut matters because a filter does not answer a request it has
        // already answered.
        TelnetFilter f("ANSI", "Orvane");
        TelnetFilter::Output a = f.feed(stream.substr(0, cut));
        TelnetFilter::Output b = f.feed(stream.substr(cut));
        EXPECT_EQ(a.data + b.data, expected.data);
        EXPECT_EQ(a.answer + b.answer, expected.answer);
    }
    // Escaping doubles every 0xFF byte.
    EXPECT_EQ(TelnetFilter::escape("a\xff" "b"), "a\xff\xff" "b");
}

TEST(LineCutter, JoinsLinesAcrossReadsAndKeepsThePrompt) {
    LineCutter cut(100);
    EXPECT_TRUE(cut.feed("DX de W3LPL:  140").empty());
    // CRLF ends a line and the empty line is dropped. The bell is removed, a lone LF also ends a
    // line, and the unterminated prompt stays pending.
    std::vector<std::string> lines = cut.feed("25.0\r\n\r\nsecond\x07 line\nlogin: ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DX de W3LPL:  14025.0");
    EXPECT_EQ(lines[1], "second line");
    EXPECT_EQ(cut.pending(), "login: ");
    LineCutter shortLines(5);
    // With a limit of five, "abcdefgh" gives the line "abcde" and keeps "fgh" pending.
    EXPECT_EQ(shortLines.feed("abcdefgh").size(), 1u);
    EXPECT_EQ(shortLines.pending(), "fgh");
}

TEST(TncLine, EscapesAndLogin) {
    // Here the first "ESC" and "$1B" become 0x1B, while the second "ESC", "$zz" and the short "$4"
    // stay as text. A CR is appended.
    EXPECT_EQ(TncLineBytes("ESC ESC $1B$zz$4"), "\x1b ESC \x1b$zz$4\r");
    EXPECT_EQ(TncLineBytes("C DB0ABC"), "C DB0ABC\r");
    // LoginText trims blanks, drops a trailing "/P", turns an inner "/" into "_" and ends with LF.
    EXPECT_EQ(LoginText(" DL1ABC "), "DL1ABC\n");
    EXPECT_EQ(LoginText("DL/W1AW/P"), "DL_W1AW\n");
    EXPECT_EQ(LoginText("W1AW/P"), "W1AW\n");
}

}  // namespace
}  // namespace orvane

#include "cluster/TelnetHosts.h"

namespace orvane {
namespace {

TEST(TelnetHosts, TheMostRecentComesFirstAndNoneTwice) {
    std::array<std::string, kTelnetHostCount> hosts{"a", "b", "c", "d", "e"};
    std::array<std::uint16_t, kTelnetHostCount> ports{23, 7300, 23, 23, 23};
    // An existing host and port pair moves to the front and the entries before it shift down one
    // place, so none appears twice.
    RememberTelnetHost(hosts, ports, "c", 23);
    EXPECT_EQ(hosts, (std::array<std::string, kTelnetHostCount>{"c", "a", "b", "d", "e"}));
    // The host is cut to 19 characters. The new entry pushes the last one, "e", out.
    RememberTelnetHost(hosts, ports, "dxc.example.net.very.long", 8000);
    EXPECT_EQ(hosts[0], "dxc.example.net.ver");
    EXPECT_EQ(ports[0], 8000);
    EXPECT_EQ(hosts[4], "d");  // "e" fell off
    // The key is the pair of host and port. Because "b" with port 23 differs from "b" with 7300,
    // both are kept: "d" falls off and "b":7300 ends up last.
    RememberTelnetHost(hosts, ports, "b", 23);  // another port: a new entry
    EXPECT_EQ(hosts[0], "b");
    EXPECT_EQ(hosts[4], "b");
    EXPECT_EQ(ports[4], 7300);
}

}  // namespace
}  // namespace orvane
