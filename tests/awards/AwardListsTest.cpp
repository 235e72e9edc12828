// The worked-locator and worked-IOTA lists, figures and exports, filled through the
// statistics' one add and remove routine.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestFolder.h"
#include "awards/IotaList.h"
#include "awards/IotaNames.h"
#include "awards/LocatorList.h"

namespace orvane {
namespace {

// Q builds a record that carries only band, mode, locator and QSL flags. The locator is set after
// the builder, so malformed text such as "jo61" reaches the statistics exactly as written.
QsoRecord Q(int band, int mode, const char* loc, std::uint8_t qsl = 0) {
    QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
    r.locator = loc;
    r.qslFlags = qsl;
    return r;
}

QsoRecord I(int continent, int number, int band, int mode, std::uint8_t qsl = 0) {
    QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
    r.iotaContinent = static_cast<std::uint8_t>(continent);
    r.iotaNumber = static_cast<std::uint16_t>(number);
    r.qslFlags = qsl;
    return r;
}

TEST(SquareNumbers, TextAndNumberAgree) {
    EXPECT_EQ(SquareText(0), "AA00");
    EXPECT_EQ(SquareText(kSquareCount - 1), "RR99");
    for (const char* s : {"AA00", "JO62", "RR99", "IO91"}) EXPECT_EQ(SquareText(SquareNumberOf(s)), s);
    // Only the first four characters decide the square, so a six-character locator lands in its
    // four-character square.
    EXPECT_EQ(SquareNumberOf("JO62QM"), SquareNumberOf("JO62"));
    // Lower case, a letter past R, a digit where a letter belongs, short text, a leading space and
    // empty text each yield -1.
    for (const char* bad : {"jo62", "JS62", "J062", "JO6", " JO62", ""}) EXPECT_EQ(SquareNumberOf(bad), -1) << bad;
}

TEST(SquareTable, HoldsEachSquaresCellsInSquareBandClassOrder) {
    WorkedStatistics stats;
    stats.AddQso(Q(4, 0, "JO62QM", qsl::kReceived));
    stats.AddQso(Q(17, 2, "RR99"));
    stats.AddQso(Q(0, 1, "AA00"));
    stats.AddQso(Q(10, 1, "IO91", qsl::kLotw));
    const std::vector<SquareCell> table = SquareTable(stats);
    // One cell per square, band and class, with nothing before or after them.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kSquareCount) * kStatBands * kStatClasses);
    int worked = 0;
    for (int sq = 0; sq < kSquareCount; ++sq)
        for (int b = 0; b < kStatBands; ++b)
            for (int c = 0; c < kStatClasses; ++c) {
                // The flat index is (square * kStatBands + band) * kStatClasses + class, so every
                // cell of one square lies together and a class varies fastest.
                const SquareCell& cell = table[(static_cast<std::size_t>(sq) * kStatBands + static_cast<std::size_t>(b)) *
                                                   kStatClasses + static_cast<std::size_t>(c)];
                ASSERT_EQ(cell, stats.square(SquareText(sq), b, c)) << SquareText(sq) << " " << b << " " << c;
                worked += cell.worked;
            }
    // The four QSOs lie in four different squares and each adds one worked count, so the table
    // holds no other count.
    EXPECT_EQ(worked, 4);
}

TEST(LocatorList, RowsAndFiguresCountEachSquareOnceInTheRange) {
    WorkedStatistics stats;
    stats.AddQso(Q(4, 0, "JO62QM", qsl::kReceived));  // 20 m CW, confirmed
    stats.AddQso(Q(4, 1, "JO62"));                     // 20 m phone
    stats.AddQso(Q(6, 0, "JO62"));                     // 15 m CW
    stats.AddQso(Q(4, 2, "AA00", qsl::kLotw));         // 20 m digital, LOTW confirms squares too
    stats.AddQso(Q(10, 0, "IO91", qsl::kReceived));    // 2 m only: not in the HF list
    stats.AddQso(Q(4, 0, "jo61"));                     // lower case: not counted

    // Rows come only from squares with a QSO on a band of the span, sorted by text, so AA00 comes
    // before JO62.
    AwardList hf = BuildLocatorList(SquareTable(stats), kHfSpan);
    ASSERT_EQ(hf.rows.size(), 2u);
    EXPECT_EQ(hf.rows[0].text, "AA00");
    EXPECT_EQ(hf.rows[1].text, "JO62");
    // at(band, class) is Confirmed where a card or LOTW confirmed that cell, Worked where it was
    // only worked, and Empty otherwise.
    EXPECT_EQ(hf.rows[1].at(4, 0), Third::Confirmed);
    EXPECT_EQ(hf.rows[1].at(4, 1), Third::Worked);
    EXPECT_EQ(hf.rows[1].at(4, 2), Third::Empty);
    EXPECT_EQ(hf.total(), 2);
    // The HF span gives nine groups, one per band.
    ASSERT_EQ(hf.groups.size(), 9u);
    // On 14 MHz, JO62 CW and phone and AA00 digital give worked {1,1,1}. Counted once per square,
    // that is 2. Only JO62 CW (card) and AA00 digital (LOTW) are confirmed, giving {1,0,1} and 2.
    EXPECT_EQ(hf.groups[4], (AwardFigureLine{"  14", {1, 1, 1}, 2, {1, 0, 1}, 2}));
    EXPECT_EQ(hf.groups[6], (AwardFigureLine{"  21", {1, 0, 0}, 1, {0, 0, 0}, 0}));
    // The all line counts each square once over the span's bands, so JO62 on 14 and 21 MHz still
    // makes 2 squares, not 3.
    EXPECT_EQ(hf.all, (AwardFigureLine{"  All", {1, 1, 1}, 2, {1, 0, 1}, 2}));

    AwardList vhf = BuildLocatorList(SquareTable(stats), kVhfSpan);
    ASSERT_EQ(vhf.rows.size(), 1u);
    EXPECT_EQ(vhf.rows[0].text, "IO91");
    // at takes the band relative to the span's first band: IO91 was worked on band 10 and shows at
    // index 1.
    EXPECT_EQ(vhf.rows[0].at(1, 0), Third::Confirmed);

    // Removing the QSOs again empties the list: the routine is its own reverse.
    stats.RemoveQso(Q(10, 0, "IO91", qsl::kReceived));
    EXPECT_TRUE(BuildLocatorList(SquareTable(stats), kVhfSpan).rows.empty());
    // One heading row, nine band groups and the all line: 1 + 9 + 1 = 11.
    EXPECT_EQ(AwardDetailTable(hf).size(), 11u);  // heading, nine bands, "  All"
}

TEST(LocatorList, ExportHasSixBlocksOverAllBands) {
    WorkedStatistics stats;
    stats.AddQso(Q(4, 0, "JO62", qsl::kReceived));
    stats.AddQso(Q(4, 0, "JO62"));
    stats.AddQso(Q(17, 1, "AA00"));
    const std::string text = LocatorExportText(SquareTable(stats));
    const std::string heading = "  1.8   3.5     7    10    14    18    21    24    28    50   144   432  1240  2300  3400  5600   10G   ??? ";
    const std::string expected =
        "Wkd  CW" + heading + "\r\n" +
        "JO62          0     0     0     0     2     0     0     0     0     0     0     0     0     0     0     0     0     0 \r\n\r\n" +
        "Wkd  FONE" + heading + "\r\n" +
        "AA00          0     0     0     0     0     0     0     0     0     0     0     0     0     0     0     0     0     1 \r\n\r\n" +
        "Wkd  REST" + heading + "\r\n\r\n" +
        "Cfmd CW" + heading + "\r\n" +
        "JO62          0     0     0     0     1     0     0     0     0     0     0     0     0     0     0     0     0     0 \r\n\r\n" +
        "Cfmd FONE" + heading + "\r\n\r\n" + "Cfmd REST" + heading + "\r\n\r\n";
    EXPECT_EQ(text, expected);
}

TEST(IotaList, ListedOnAnyBandFiguresPerContinentExportOverTheRange) {
    WorkedStatistics stats;
    stats.AddQso(I(0, 5, 9, 0));                     // EU-005 on 6 m only
    stats.AddQso(I(5, 1, 4, 1, qsl::kReceived));     // OC-001 20 m phone, card
    stats.AddQso(I(5, 1, 6, 1, qsl::kLotw));         // and 15 m phone, LOTW
    stats.AddQso(I(5, 1, 6, 0));                     // and 15 m CW
    stats.AddQso(I(0, 301, 4, 0));                   // no reference: not counted

    auto names = ParseIotaNames("OC001 Australia\r\nEU-005  " + std::string(60, 'x') + "\r\n");
    // A reference is listed if it was worked on any band. EU-005, worked only on 6 m, is still a
    // row of the HF list, with every cell Empty.
    AwardList hf = BuildIotaList(IotaTable(stats), kHfSpan, names.get());
    ASSERT_EQ(hf.rows.size(), 2u);
    EXPECT_EQ(hf.rows[0].text, "EU-005   " + std::string(60, 'x'));
    for (int b = 0; b < 9; ++b)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(hf.rows[0].at(b, c), Third::Empty);  // worked on 6 m only
    EXPECT_EQ(hf.rows[1].text, "OC-001   Australia");
    EXPECT_EQ(hf.rows[1].at(6, 1), Third::Confirmed);
    EXPECT_EQ(hf.rows[1].at(6, 0), Third::Worked);
    // Seven groups, one per continent index: EU is index 0 and OC index 5.
    ASSERT_EQ(hf.groups.size(), 7u);
    // The continent figures count EU-005 although its only QSO is on 6 m, so the figures, like the
    // rows, are not limited to the span.
    EXPECT_EQ(hf.groups[0], (AwardFigureLine{"   EU", {1, 0, 0}, 1, {0, 0, 0}, 0}));
    // Card on one band, LOTW on another: confirmed once in the class.
    EXPECT_EQ(hf.groups[5], (AwardFigureLine{"   OC", {1, 1, 0}, 1, {0, 1, 0}, 1}));
    // Worked CW counts EU-005 and OC-001, phone only OC-001. Only OC-001 phone is confirmed.
    EXPECT_EQ(hf.all, (AwardFigureLine{"  All", {2, 1, 0}, 2, {0, 1, 0}, 1}));
    // Heading, seven continents and the all line make nine rows.
    EXPECT_EQ(AwardDetailTable(hf).size(), 9u);

    const std::string head = std::string("IOTA") + std::string(55, ' ') + "Cfmd - Wkd\r\n";
    // EU-005 was worked on 6 m only: not in the export of the HF range.
    EXPECT_EQ(IotaExportText(IotaTable(stats), kHfSpan, names.get()),
              head + "OC-001  Australia" + std::string(51 - 9, ' ') + "   2 -   3\r\n");
    // Without names, the counts follow the reference with no name field.
    EXPECT_EQ(IotaExportText(IotaTable(stats), kVhfSpan, nullptr), head + "EU-005   0 -   1\r\n");
    // A name longer than 50 characters is cut to 50 and followed by a space, filling the same 51
    // characters.
    EXPECT_EQ(IotaExportText(IotaTable(stats), kVhfSpan, names.get()),
              head + "EU-005  " + std::string(50, 'x') + " " + "   0 -   1\r\n");
}

TEST(AwardExport, WritesOrSaysWritingFailed) {
    TestFolder t;
    const std::string path = t.dir / "LOC_wkd.TXT";
    // On success, the routine returns true and reports the path as written.
    EXPECT_TRUE(SaveAwardExport(t.files, t.messages, path, "Wkd  CW\r\n"));
    EXPECT_EQ(t.messages.texts().back(), "Export file " + path + " written.");
    // A directory that does not exist makes the write fail: false and the failure message.
    EXPECT_FALSE(SaveAwardExport(t.files, t.messages, t.dir / "NO/SUCH/LOC_wkd.TXT", "x"));
    EXPECT_EQ(t.messages.texts().back(), "File writing failed !");
}

}  // namespace
}  // namespace orvane
