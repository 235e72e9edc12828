// The item scans: the sorted list with its limits, the item of a QSO per kind, the scan over
// the log files with confirmed QSOs first, the list figures and the export.
#include <gtest/gtest.h>

#include "ScanFixture.h"
#include "scan/ScanList.h"

namespace orvane {
namespace {

// add() takes text, band, mode class, whether the QSO is confirmed, and its reference. Items are
// kept sorted by text whatever order they arrive in, and a preset item with no QSO still gets a
// row.
TEST(ScanList, SortedLimitedAndKeepsEveryCountedQso) {
    ScanList list;
    list.add("B", 4, 0, false, {1, 0});
    list.add("A", 4, 0, true, {1, 1});
    list.preset("C");
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(list.items()[0].text, "A");
    EXPECT_EQ(list.items()[2].text, "C");
    // A new item keeps its first QSO too.
    EXPECT_EQ(list.items()[0].cell(4, 0).refs, (std::vector<ScanRef>{{1, 1}}));
    // cards counts the confirmed QSOs of the cell.
    EXPECT_EQ(list.items()[0].cell(4, 0).cards, 1);
    // B already holds {1, 0}, and these add {1, 10} to {1, 34}. The cell keeps {1, 0} and {1, 10}
    // ... {1, 29}, 21 references in arrival order, and the count stops at the same QSO.
    for (int i = 0; i < 25; ++i) list.add("B", 4, 0, false, {1, 10 + i});
    EXPECT_EQ(list.items()[1].cell(4, 0).count, kScanCellLimit);  // the 22nd is neither counted
    EXPECT_EQ(list.items()[1].cell(4, 0).refs.size(), 21u);       // nor kept
    EXPECT_EQ(list.items()[1].cell(4, 0).refs[20], (ScanRef{1, 29}));
    EXPECT_FALSE(list.overflowed());
    // With A, B and C already present, kScanListCapacity new items exceed the capacity. The list
    // marks the overflow and keeps its size at the capacity.
    for (int i = 0; i < kScanListCapacity; ++i) list.add("Z" + std::to_string(i), 4, 0, false, {1, i});
    EXPECT_TRUE(list.overflowed());
    EXPECT_EQ(list.items().size(), static_cast<std::size_t>(kScanListCapacity));
    // addExisting only adds to items that are already present and never creates one.
    list.addExisting("NEW", 4, 0, false, {1, 1});
    EXPECT_FALSE(list.has("NEW"));
}

// ScanItemsOf gives the item texts a QSO adds under a scan kind. A zone number is written with two
// digits.
TEST(ScanList, ItemsOfAQsoPerKind) {
    QsoRecord q = QsoRecordBuilder().band(4).mode(0);
    q.cq = 0;
    q.itu = 91;
    EXPECT_TRUE(ScanItemsOf({ScanKind::CqZones}, q).empty());  // zone 0 is no zone
    EXPECT_TRUE(ScanItemsOf({ScanKind::ItuZones}, q).empty());
    q.cq = 7;
    q.itu = 28;
    EXPECT_EQ(ScanItemsOf({ScanKind::CqZones}, q), std::vector<std::string>{"07"});
    EXPECT_EQ(ScanItemsOf({ScanKind::ItuZones}, q), std::vector<std::string>{"28"});
    q.country = "DL";
    q.district = "B01";
    // A district counts only when the QSO's country is the one the scan names.
    EXPECT_EQ(ScanItemsOf({ScanKind::Districts, "DL"}, q), std::vector<std::string>{"B01"});
    EXPECT_TRUE(ScanItemsOf({ScanKind::Districts, "F"}, q).empty());
    q.award1 = "DOK";
    q.count1 = "B01";
    q.award2 = "WAB";
    q.count2 = "TQ12";
    EXPECT_EQ(ScanItemsOf({ScanKind::Award, "", "DOK"}, q), std::vector<std::string>{"B01"});
    // With no award named, the counts of both award fields are items.
    EXPECT_EQ(ScanItemsOf({ScanKind::Award, "", ""}, q), (std::vector<std::string>{"B01", "TQ12"}));
    EXPECT_EQ(ScanItemsOf({ScanKind::Wae, "", ""}, q), std::vector<std::string>{"DL"});
    q.waeCountry = "IT9";
    // A QSO with a WAE country gives two items: the WAE country first, then its own country.
    EXPECT_EQ(ScanItemsOf({ScanKind::Wae, "", ""}, q), (std::vector<std::string>{"IT9", "DL"}));
    EXPECT_EQ(ScanCaption({ScanKind::Award, "", "DOK"}), "Scan result for award DOK");
    EXPECT_EQ(ScanItemPrefix({ScanKind::Wae}), "WAE country ");
}

// Four QSOs: zone 14 twice (record 0 unconfirmed, record 1 with a card), zone 5 with LOTW only,
// and zone 0, which adds no item.
TEST(ItemScan, ZonesOverTheLogConfirmedFirstLotwAsWorked) {
    ScanFixture f;
    QsoRecord a = ScanFixture::Q("DL1AA", "DL", 4, 0);
    a.cq = 14;
    QsoRecord b = ScanFixture::Q("DL2BB", "DL", 4, 0, qsl::kReceived);
    b.cq = 14;
    QsoRecord c = ScanFixture::Q("K1AA", "K", 6, 1, qsl::kLotw);
    c.cq = 5;
    QsoRecord d = ScanFixture::Q("JA1AA", "JA", 4, 2);
    d.cq = 0;
    f.log({a, b, c, d});
    ScanList list = RunItemScan(f.t.files, f.t.logs(), f.t.progress, {ScanKind::CqZones}, f.tables.get());
    // Zone n sits at index n - 1 among the 40 items.
    ASSERT_EQ(list.items().size(), 40u);  // zones never worked stay with empty cells
    const ScanCell& z14 = list.items()[13].cell(4, 0);
    EXPECT_EQ(z14.count, 2);
    EXPECT_EQ(z14.cards, 1);
    ASSERT_EQ(z14.refs.size(), 2u);
    EXPECT_EQ(z14.refs[0].recordIndex, 1);  // the confirmed QSO first
    EXPECT_EQ(list.items()[4].cell(6, 1).count, 1);
    EXPECT_EQ(list.items()[4].cell(6, 1).cards, 0);  // LOTW does not confirm a scan item
    // The progress text is shown during the reading and the progress is hidden once the scan
    // returns.
    EXPECT_EQ(f.t.progress.shown.back(), "Reading log files. | Please wait ...");
    EXPECT_FALSE(f.t.progress.visible);

    // The figure lines count items, not QSOs. Zone 14 has two QSOs on 14 MHz CW but counts once.
    // The "All" line adds zone 5 in mode class 1, and only zone 14 is confirmed.
    AwardList shown = BuildScanList(list, kHfSpan);
    EXPECT_EQ(shown.rows.size(), 40u);
    EXPECT_EQ(shown.rows[13].at(4, 0), Third::Confirmed);
    EXPECT_EQ(shown.rows[4].at(6, 1), Third::Worked);
    EXPECT_EQ(shown.groups[4], (AwardFigureLine{"  14", {1, 0, 0}, 1, {1, 0, 0}, 1}));
    EXPECT_EQ(shown.all, (AwardFigureLine{"  All", {1, 1, 0}, 2, {1, 0, 0}, 1}));

    // The export has one section per status and mode class, such as "Worked CW" and "Confirmed
    // REST", each with one row per item. Lines end in CR LF and the text ends with an empty line.
    const std::string text = ScanExportText(list);
    const std::string heading = "  1.8   3.5     7    10    14    18    21    24    28    50   144   432  1240  2300  3400  5600   10G   ??? ";
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Worked    CW" + heading);
    EXPECT_NE(text.find("\r\n14                 0     0     0     0     2     0"), std::string::npos);
    EXPECT_NE(text.find("Confirmed REST" + heading), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

// Sicily counts under its WAE country IT9. Country "I" is not in the table, so it would give no
// item of its own.
TEST(ItemScan, WaeTakesTheWaeCountryElseAEuropeanCountry) {
    ScanFixture f;
    QsoRecord sicily = ScanFixture::Q("IT9AAA", "I", 4, 0);
    sicily.waeCountry = "IT9";
    QsoRecord german = ScanFixture::Q("DL1AA", "DL", 4, 0);  // no WAE country: its European entity
    QsoRecord japan = ScanFixture::Q("JA1AA", "JA", 4, 0);   // not European: no item
    f.log({sicily, german, japan});
    ScanList list = RunItemScan(f.t.files, f.t.logs(), f.t.progress, {ScanKind::Wae}, f.tables.get());
    // The list starts with the European DXCC entries and the WAE-only entry of the table. F stays
    // with empty cells.
    ASSERT_EQ(list.items().size(), 3u);  // DL, F, IT9
    EXPECT_EQ(list.items()[0].text, "DL");
    EXPECT_EQ(list.items()[0].cell(4, 0).count, 1);
    EXPECT_EQ(list.items()[1].cell(4, 0).count, 0);
    EXPECT_EQ(list.items()[2].text, "IT9");
    EXPECT_EQ(list.items()[2].cell(4, 0).count, 1);
}

}  // namespace
}  // namespace orvane
