// The country dialog's model on the hand-made country file: its rows, the selection, the
// search, and what each decision does to the result, the override cache and the file.
#include <gtest/gtest.h>

#include "TestLog.h"
#include "country/ChooseCountryModel.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "country/CountryLogHooks.h"
#include "log/QsoRecord.h"
#include "country/ResolveCall.h"

namespace orvane {
namespace {

class ChooseCountry : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
        ASSERT_TRUE(ImportCountryFile(data));
    }
    int rowOf(ChooseCountryModel& m, const std::string& prefix) {
        for (int row = 0; row < m.rowCount(); ++row)
            if (data.tables()->entry(m.entryOfRow(row)).prefix == prefix) return row;
        return -1;
    }
    TestLog t;
    CountryData data{t.files, t.messages, t.startup, t.progress, t.dir.path()};
    ResolveContext context;
    CountryResult result;
};

TEST_F(ChooseCountry, RowsShowPrefixContinentNameAndRanges) {
    const CountryTables& tables = *data.tables();
    EXPECT_EQ(ChooseCountryRow(tables, 1), "DL    EU  Fed. Rep. of Germany           DA-DK DL DM-DR ");
    EXPECT_EQ(ChooseCountryRow(tables, 15), "3D2/C OC  Conway Reef                    ");
    EXPECT_EQ(ChooseCountryRow(tables, 10), "XF4   NA  Revillagigedo                  XA-XI ");

    ChooseCountryModel dxcc(data, result, 0, false, "", false, nullptr);
    EXPECT_EQ(dxcc.rowCount(), 13);  // no WAE or R150S entity
    ChooseCountryModel wae(data, result, 1, false, "", false, nullptr);
    EXPECT_EQ(wae.rowCount(), 14);
    EXPECT_GE(rowOf(wae, "IT9"), 0);
    EXPECT_LT(rowOf(wae, "4U1V"), 0);
    ChooseCountryModel r150s(data, result, 2, false, "", false, nullptr);
    EXPECT_GE(rowOf(r150s, "4U1V"), 0);
}

TEST_F(ChooseCountry, SelectionAndSearch) {
    ResolveCall(*data.tables(), "XE1ABC", "", result, 0, &context);
    ChooseCountryModel m(data, result, 0, true, "XE1ABC", false, &context);
    EXPECT_EQ(m.selectedRow(), rowOf(m, "XE"));
    EXPECT_FALSE(m.deletedButtonVisible());
    EXPECT_EQ(m.find("revilla", true), rowOf(m, "XF4"));
    EXPECT_EQ(m.find("germany", true), -1);  // above the selection
    EXPECT_EQ(m.find("germany", false), rowOf(m, "DL"));
    EXPECT_EQ(m.find("", true), -1);
}

TEST_F(ChooseCountry, OkTakesTheEntryKeepsItAndOffersToStore) {
    ResolveCall(*data.tables(), "XE1ABC", "", result, 0, &context);
    ASSERT_EQ(result.status, kChooseEntry);
    ChooseCountryModel m(data, result, 0, true, "XE1ABC", false, &context);
    m.select(rowOf(m, "XF4"));
    t.messages.answers = {Answer::No};
    EXPECT_TRUE(m.ok());
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Store call XE1ABC as special entry for country XF4 ?"});
    EXPECT_EQ(result.prefix, "XF4");
    EXPECT_EQ(result.dxccPrefix, "XF4");
    EXPECT_EQ(result.status, kResolved);
    EXPECT_EQ(result.latitude, 1870);
    // The pick stays while the same call is resolved again in this window.
    ResolveCall(*data.tables(), "XE1ABC", "", result, 0, &context);
    EXPECT_EQ(result.prefix, "XF4");

    // A determined result of the same entity is not offered for storing.
    t.messages.clear();
    ResolveCall(*data.tables(), "DL1ABC", "", result, 0, &context);
    ChooseCountryModel same(data, result, 0, true, "DL1ABC", false, &context);
    EXPECT_TRUE(same.ok());
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST_F(ChooseCountry, UndefinedAndDeleted) {
    ResolveCall(*data.tables(), "DL1ABC", "JO62QM", result, 0, &context);
    ChooseCountryModel m(data, result, 0, true, "DL1ABC", true, &context);
    EXPECT_TRUE(m.deletedButtonVisible());
    EXPECT_TRUE(m.undefined());
    EXPECT_EQ(result.prefix, "");
    EXPECT_EQ(result.dxccPrefix, "");
    EXPECT_EQ(result.cqZones.count(), 0u);
    EXPECT_EQ(result.status, kResolved);
    EXPECT_EQ(context.overrideCall, "DL1ABC");
    EXPECT_FALSE(m.deletedPressed());
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.deletedPressed());
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The log store's hooks: an old prefix of a read record takes its current form, and a written
// QSO with a Sicilian call gets its WAE country.
TEST_F(ChooseCountry, LogStoreHooksTranslateAndFillTheWaeCountry) {
    CountryLogHooks hooks(std::shared_ptr<CountryData>(&data, [](CountryData*) {}));
    CountedString<7> country;
    country.assign("DK");
    hooks.replacePrefix(country);
    EXPECT_EQ(country.str(), "DL");
    country.assign("EA");
    hooks.replacePrefix(country);
    EXPECT_EQ(country.str(), "EA");
    QsoRecord rec;
    rec.callSign.assign("IT9ABC");
    EXPECT_EQ(hooks.waeCountry(rec), "IT9");
    rec.callSign.assign("I1ABC");
    EXPECT_EQ(hooks.waeCountry(rec), "");
}

}  // namespace
}  // namespace orvane
