// The pair that carries texts between the windows (Unicode) and core (Windows-1252 bytes).
#include <QString>
#include <gtest/gtest.h>

#include "base/ui/QtMessages.h"

namespace orvane {
namespace {

// Every byte but the line feed comes back unchanged from a window: a lone LF is the window's
// line break and goes back to core as CR LF.
TEST(CoreText, EveryStoredByteSurvivesTheWindow) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\n') bytes.push_back(static_cast<char>(b));
    QString shown = FromCoreText(bytes);
    EXPECT_EQ(shown.size(), 255);
    EXPECT_EQ(ToCoreText(shown), bytes);
    EXPECT_EQ(shown.at(0x80 - 1), QChar(0x20AC));  // the euro sign (one byte short: no LF)
}

TEST(CoreText, TypedTextToStoredBytes) {
    struct Case {
        const char* name;
        QString typed;
        std::string stored;
    } const cases[] = {
        {"ASCII", QStringLiteral("DL1ABC"), "DL1ABC"},
        {"Latin-1 letters", QString::fromUtf8("M\u00FCller Stra\u00DFe"), "M\xFCller Stra\xDF" "e"},
        {"the 0x80..0x9F part", QString::fromUtf8("\u20AC \u0160\u017D \u2019\u201C\u201D \u2013\u2014 \u0178"),
         "\x80 \x8A\x8E \x92\x93\x94 \x96\x97 \x9F"},
        {"composed from base and accent", QString::fromUtf8("Mu\u0308ller"), "M\xFCller"},
        {"letters outside the code page keep their base", QString::fromUtf8("\u0141\u00F3d\u017A Pe\u0151 \u010Cech"),
         "?\xF3" "dz Peo Cech"},
        {"other scripts", QString::fromUtf8("\u041C\u0418\u0420 \u4E2D"), "??? ?"},
        {"outside the basic plane", QString::fromUtf8("a\U0001F600b"), "a?b"},
        {"a question mark stays one", QStringLiteral("?"), "?"},
        {"line breaks", QStringLiteral("a\nb\r\nc\rd"), "a\r\nb\r\nc\rd"},
        {"empty", QString(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToCoreText(c.typed), c.stored) << c.name;
}

}  // namespace
}  // namespace orvane
