// The QSL layout: the settings block byte by byte, its checks, label stepping, and the texts
// of a card (dates, frequencies, the call with manager, zero code and split).
#include <gtest/gtest.h>

#include <algorithm>

#include "qsl/QslCard.h"
#include "qsl/QslLayout.h"

namespace orvane {
namespace {

constexpr double kToday = 46000;

TEST(QslLayout, BlockLayoutAndRoundTrip) {
    QslLayout l = DefaultQslLayout();
    l.items[kItemDate].top = 120;
    l.items[kItemDate].font = "Liberation Sans";
    l.freeTexts[49].text = "TNX FER QSO";
    l.freeTexts[49].colour = 0x0000FF;
    l.lines[0] = {10, 20, 300, 0, 3, 0x00FF00};
    l.pictures[9] = {5, 6, 0.5, "LOGO"};
    l.perRow = 3;
    l.pitchV = 297;
    l.zeroCode = 1;
    l.pseText = "PSE QSL VIA BURO";
    l.lastPrint = kToday - 1;
    const std::vector<std::uint8_t> b = EncodeQslLayout(l);
    ASSERT_EQ(b.size(), kQslLayoutBlockSize);
    // The Date item (slot 1 at 48): top 120, left 30, height 32, style 0, colour 0, font.
    const std::vector<std::uint8_t> date(b.begin() + 48, b.begin() + 48 + 18);
    EXPECT_EQ(date, (std::vector<std::uint8_t>{120, 0, 0, 0, 30, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 15}));
    EXPECT_EQ(std::string(b.begin() + 48 + 18, b.begin() + 48 + 33), "Liberation Sans");
    EXPECT_EQ(b[816 + 49 * 149 + 13], 0xFF);       // the last free text's colour, red
    EXPECT_EQ(b[816 + 49 * 149 + 48], 11);         // its text's length
    EXPECT_EQ(b[8266 + 16], 3);                     // the first line's pen
    EXPECT_EQ(b[9366 + 9 * 47 + 16], 4);            // the last picture's name length
    EXPECT_EQ(b[9836 + 1], 3);                      // labels per row
    EXPECT_EQ(b[9836 + 7] | b[9836 + 8] << 8, 297);  // vertical pitch
    EXPECT_EQ(b[9864 + 51], 16);                    // the PSE text's length
    EXPECT_TRUE(std::all_of(b.begin() + 10076, b.end(), [](std::uint8_t x) { return x == 0; }));

    std::optional<QslLayout> back = DecodeQslLayout(b, kToday);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, l);
}

TEST(QslLayout, ChecksRefuseOrDefault) {
    // A fresh settings file holds zeros: character height 0 is refused, the defaults stay.
    EXPECT_FALSE(DecodeQslLayout(std::vector<std::uint8_t>(kQslLayoutBlockSize, 0), kToday));

    QslLayout l = DefaultQslLayout();
    std::vector<std::uint8_t> b = EncodeQslLayout(l);
    std::vector<std::uint8_t> bad = b;
    bad[48] = 0xC0, bad[49] = 0xD4, bad[50] = 0x01;  // the Date item's top 120000
    EXPECT_FALSE(DecodeQslLayout(bad, kToday));
    bad = b;
    bad[8266 + 16] = 0;  // a line pen of 0
    EXPECT_FALSE(DecodeQslLayout(bad, kToday));

    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {{"pitch h below 300", 9836 + 5, 10}, {"call rows 3", 9836 + 22, 3},
                          {"date format 9", 9836 + 19, 9}, {"print colours 7", 9836 + 26, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> x = b;
        x[c.at] = c.value;
        if (c.at == 9836 + 5) x[c.at + 1] = 0;
        std::optional<QslLayout> got = DecodeQslLayout(x, kToday);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->pitchH, c.at == 9836 + 5 ? 1000 : l.pitchH);
        EXPECT_EQ(got->callRows, 1);
        EXPECT_EQ(got->dateFormat, DateFormat::Iso);
        EXPECT_FALSE(got->asDesigned);
    }
    l.lastPrint = kToday + 1;  // in the future
    EXPECT_EQ(DecodeQslLayout(EncodeQslLayout(l), kToday)->lastPrint, kToday - 30);
    l.lastPrint = kToday - 4000;
    EXPECT_EQ(DecodeQslLayout(EncodeQslLayout(l), kToday)->lastPrint, kToday - 30);
    l.pictures[0].name = "../../etc/x";
    EXPECT_EQ(DecodeQslLayout(EncodeQslLayout(l), kToday)->pictures[0].name, "");
}

TEST(QslLayout, LabelSteppingAndOrigin) {
    QslLayout l = DefaultQslLayout();
    l.perRow = 3;
    l.perColumn = 4;
    EXPECT_EQ(LabelOfCard(l, 2, 4, 0), (LabelPlace{0, 2, 4}));
    EXPECT_EQ(LabelOfCard(l, 2, 4, 1), (LabelPlace{0, 3, 4}));
    EXPECT_EQ(LabelOfCard(l, 2, 4, 2), (LabelPlace{1, 1, 1}));
    l.labels = false;
    EXPECT_EQ(LabelOfCard(l, 2, 4, 2), (LabelPlace{2, 1, 1}));
    l.labels = true;
    l.pitchH = 700;
    l.pitchV = 254;
    // x0 = ((c - 1) x pitch + 10 x margin) x dpi / 254
    EXPECT_EQ(LabelOrigin(l, 1, 1, 300, 300), (std::pair<int, int>{118, 118}));
    EXPECT_EQ(LabelOrigin(l, 2, 3, 300, 300), (std::pair<int, int>{(700 + 100) * 300 / 254, (508 + 100) * 300 / 254}));
}

TEST(QslLayout, PitchFromTheShiftAndThePaper) {
    QslLayout l = DefaultQslLayout();
    l.perRow = 2;
    l.perColumn = 10;
    l.marginH = l.marginV = 10;
    // A4 portrait for a sheet: (210 - 20) / 2 = 95 mm and (297 - 20) / 10 = 27.7 mm at most.
    EXPECT_EQ(LargestLabel(l, 210, 297), (std::pair<int, int>{950, 277}));
    SetLabelPitch(l, 210, 297, 700, 254);
    EXPECT_EQ(l.pitchH, 700);
    EXPECT_EQ(l.pitchV, 254);
    SetLabelPitch(l, 210, 297, 1000, 300);  // wider than the paper takes: the largest
    EXPECT_EQ(l.pitchH, 950);
    EXPECT_EQ(l.pitchV, 277);
    // "Twist paper" lays the sheet landscape.
    l.twist = true;
    EXPECT_EQ(PaperOnPage(l, 210, 297), (std::pair<int, int>{297, 210}));
    // A single card lies landscape; one label per row takes the largest width, kept in range.
    l.twist = false;
    l.labels = false;
    EXPECT_EQ(PaperOnPage(l, 90, 140), (std::pair<int, int>{140, 90}));
    SetLabelPitch(l, 90, 140, 500, 500);
    EXPECT_EQ(l.pitchH, 1200);
    EXPECT_EQ(l.pitchV, 700);

    struct Case {
        const char* text;
        std::optional<int> tenths;
    };
    const Case cases[] = {{"12,5", 125}, {"12.5", 125}, {" 70 ", 700}, {"25.", 250}, {",5", 5},
                          {"1.25", std::nullopt}, {"1,2,3", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt},
                          {".", std::nullopt}, {"-5", std::nullopt}, {"12345", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseShiftMm(c.text), c.tenths) << c.text;
}

TEST(QslCard, DatesFrequenciesAndCalls) {
    const QsoDate june{17, 6, 2001}, may{7, 5, 2001};
    const char* expected[] = {"2001-06-17", "06/17/2001", "06/17, 2001", "Jun 17, 2001", "17.06.2001", "17.Jun.2001"};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(CardDate(june, static_cast<DateFormat>(f)), expected[f]);
    EXPECT_EQ(CardDate(may, DateFormat::DayMonthName), " 7.May 2001");

    EXPECT_EQ(CardFrequency(4, 14025000, FreqFormat::BandMhz), " 14");
    EXPECT_EQ(CardFrequency(5, 18070000, FreqFormat::BandMhz), " 18.");
    EXPECT_EQ(CardFrequency(4, 14025000, FreqFormat::BandMetres), "20m");
    EXPECT_EQ(CardFrequency(4, 14025500, FreqFormat::Mhz1), "14.0");
    EXPECT_EQ(CardFrequency(4, 14025500, FreqFormat::Mhz3), "14.025");
    EXPECT_EQ(CardFrequency(4, 14025500, FreqFormat::Khz), "14025");
    EXPECT_EQ(CardFrequency(17, 5357000, FreqFormat::BandMhz), "5.357");  // outside the bands
    EXPECT_EQ(CardFrequency(4, 0, FreqFormat::Khz), " 14");                // no frequency

    QslLayout l = DefaultQslLayout();
    EXPECT_EQ(CardCallText("DL0ABC via DL1XYZ", l).first, "DL0ABC via DL1XYZ");
    l.zeroCode = 1;
    EXPECT_EQ(CardCallText("DL0ABC", l).first, "DL\xD8" "ABC");
    l.zeroCode = 0;
    l.manager = true;
    CardCall m = CardCallText("3B8XX via W9ABC", l);
    EXPECT_EQ(m.first, "3B8XX");
    EXPECT_TRUE(m.entityDots);
    l.manager = false;
    l.via = false;
    EXPECT_EQ(CardCallText("3B8XX via W9ABC", l).first, "3B8XX W9ABC");
    l.callRows = 2;
    CardCall split = CardCallText("3B8XX via W9ABC", l);
    EXPECT_EQ(split.first, "3B8XX");
    EXPECT_EQ(split.second, "W9ABC");
    l.via = true;
    split = CardCallText("3B8XX via W9ABC", l);
    EXPECT_EQ(split.second, "via W9ABC");
    split = CardCallText("VP2E/W1AW/QRP", l);
    EXPECT_EQ(split.first, "VP2E");  // the "/" nearest the middle, looking left first
    EXPECT_EQ(split.second, "/W1AW/QRP");
    EXPECT_EQ(CardCallText("DL/W1AW", l).second, "");  // ten characters or fewer stay whole
    EXPECT_EQ(CardCallText(std::string(34, 'A'), l).heightPercent, 50);
}

TEST(QslCard, RemarkColumn) {
    QslLayout l = DefaultQslLayout();
    CardData card;
    card.rows.resize(2);
    card.rows[0].remark = "prepared";
    card.rows[0].op = "ANN";
    card.rows[1].name = "HANS";
    card.rows[1].remarks = "NICE";
    EXPECT_EQ(CardRemark(card, 0, l), "prepared");
    l.remarkText = "<op>";
    EXPECT_EQ(CardRemark(card, 0, l), "ANN");
    l.remarkText = "<rem>";
    EXPECT_EQ(CardRemark(card, 1, l), "NICE");
    l.remarkText = "TNX <name>";
    EXPECT_EQ(CardRemark(card, 0, l), "TNX HANS");
    EXPECT_EQ(CardRemark(card, 1, l), "");
}

}  // namespace
}  // namespace orvane
