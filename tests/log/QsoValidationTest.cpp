// Strict and light validation with their repairs, the legacy QSL conversion, and comparison.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "log/CountryHooks.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Padding comes before the checksum because padding rewrites bytes that the checksum covers.
QsoRecord Valid() {
    QsoRecord r = QsoRecordBuilder();
    PadQsoRecord(r);
    SetRecordChecksum(r);
    return r;
}

TEST(QsoValidation, ValidRecordPassesBoth) {
    QsoRecord r = Valid();
    FieldCheck strict = ValidateQsoRecord(r, true);
    EXPECT_TRUE(strict.ok);
    EXPECT_EQ(strict.count, 0);
    EXPECT_TRUE(ValidateQsoRecord(r, false).ok);
}

TEST(QsoValidation, WrongChecksumFailsStrictOnlyWithCountOne) {
    QsoRecord r = Valid();
    // XOR with 0x0101 flips a bit in both checksum bytes. Strict mode counts this as one group,
    // and light mode does not check the checksum at all.
    r.checksum ^= 0x0101;
    FieldCheck strict = ValidateQsoRecord(r, true);
    EXPECT_FALSE(strict.ok);
    EXPECT_EQ(strict.count, 1);
    EXPECT_TRUE(strict.fields.test(field::Checksum));
    EXPECT_TRUE(ValidateQsoRecord(r, false).ok);
}

TEST(QsoValidation, DeletedRecordPassesBothEvenWithWrongChecksum) {
    QsoRecord r = Valid();
    // A call of length 0 marks the record as deleted. Neither mode looks further, so the bad band
    // stays as it is.
    r.callSign.length = 0;
    r.band = 200;  // not looked at in a deleted record
    EXPECT_TRUE(ValidateQsoRecord(r, true).ok);
    EXPECT_TRUE(ValidateQsoRecord(r, false).ok);
    EXPECT_EQ(r.band, 200);
}

TEST(QsoValidation, StrictRepairsEachFieldAndSetsItsGroup) {
    struct Case {
        const char* what;
        void (*damage)(QsoRecord&);
        // A group of -1 is the end-time case: the time is reset to 00:00 but nothing is counted.
        int group;  // -1: repaired without being counted
        void (*check)(const QsoRecord&);
    };
    // Each repair moves a value into range. Day and month become 1, the year becomes 1950, and the
    // begin time becomes 00:00. A string length drops to its field's capacity, for example a call
    // length of 16 becomes 15 in a 16-byte field. Band is clamped to 17, mode and continent become
    // 0, and the country state becomes 1. Cash and the reserved string both count under QslSent.
    const Case cases[] = {
        {"day 32", [](QsoRecord& r) { r.date.day = 32; }, field::Date,
         [](const QsoRecord& r) { EXPECT_EQ(r.date.day, 1); }},
        {"day 0", [](QsoRecord& r) { r.date.day = 0; }, field::Date,
         [](const QsoRecord& r) { EXPECT_EQ(r.date.day, 1); }},
        {"month 13", [](QsoRecord& r) { r.date.month = 13; }, field::Date,
         [](const QsoRecord& r) { EXPECT_EQ(r.date.month, 1); }},
        {"year 2101", [](QsoRecord& r) { r.date.year = 2101; }, field::Date,
         [](const QsoRecord& r) { EXPECT_EQ(r.date.year, 1950); }},
        {"begin 24:00", [](QsoRecord& r) { r.utc1 = {0, 24}; }, field::Utc1,
         [](const QsoRecord& r) { EXPECT_EQ(r.utc1.hour + r.utc1.minute, 0); }},
        {"begin 10:60", [](QsoRecord& r) { r.utc1 = {60, 10}; }, field::Utc1,
         [](const QsoRecord& r) { EXPECT_EQ(r.utc1.hour + r.utc1.minute, 0); }},
        {"end 25:70", [](QsoRecord& r) { r.utc2 = {70, 25}; }, -1,
         [](const QsoRecord& r) { EXPECT_EQ(r.utc2.hour + r.utc2.minute, 0); }},
        {"call 16", [](QsoRecord& r) { r.callSign.length = 16; }, field::CallSign,
         [](const QsoRecord& r) { EXPECT_EQ(r.callSign.length, 15); }},
        {"remarks 40", [](QsoRecord& r) { r.remarks.length = 40; }, field::Remarks,
         [](const QsoRecord& r) { EXPECT_EQ(r.remarks.length, 39); }},
        {"cash 6", [](QsoRecord& r) { r.cash.length = 6; }, field::QslSent,
         [](const QsoRecord& r) { EXPECT_EQ(r.cash.length, 5); }},
        {"reserved string 11", [](QsoRecord& r) { r.reserved261.length = 11; }, field::QslSent,
         [](const QsoRecord& r) { EXPECT_EQ(r.reserved261.length, 10); }},
        {"count2 12", [](QsoRecord& r) { r.count2.length = 12; }, field::Award2,
         [](const QsoRecord& r) { EXPECT_EQ(r.count2.length, 11); }},
        {"wae 6", [](QsoRecord& r) { r.waeCountry.length = 6; }, field::WaeCountry,
         [](const QsoRecord& r) { EXPECT_EQ(r.waeCountry.length, 5); }},
        {"band 18", [](QsoRecord& r) { r.band = 18; }, field::Band,
         [](const QsoRecord& r) { EXPECT_EQ(r.band, 17); }},
        {"mode 19", [](QsoRecord& r) { r.mode = 19; }, field::Mode,
         [](const QsoRecord& r) { EXPECT_EQ(r.mode, 0); }},
        {"continent 7", [](QsoRecord& r) { r.continent = 7; }, field::Continent,
         [](const QsoRecord& r) { EXPECT_EQ(r.continent, 0); }},
        {"country state 3", [](QsoRecord& r) { r.countryState = 3; }, field::Country,
         [](const QsoRecord& r) { EXPECT_EQ(r.countryState, 1); }},
        {"iota continent 7",
         [](QsoRecord& r) {
             // The IOTA number is set to a nonzero value so the check can show that a bad
             // continent clears both numbers.
             r.iotaNumber = 5;
             r.iotaContinent = 7;
         },
         field::Iota, [](const QsoRecord& r) { EXPECT_EQ(r.iotaNumber + r.iotaContinent, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QsoRecord r = Valid();
        c.damage(r);
        // The checksum is recomputed after the damage, so only the damaged field's group is
        // counted and not Checksum as well.
        SetRecordChecksum(r);
        FieldCheck check = ValidateQsoRecord(r, true);
        c.check(r);
        if (c.group < 0) {
            EXPECT_TRUE(check.ok);
            EXPECT_EQ(check.count, 0);
        } else {
            EXPECT_FALSE(check.ok);
            EXPECT_EQ(check.count, 1);
            EXPECT_TRUE(check.fields.test(c.group));
        }
    }
}

// All three date parts are repaired, but the count goes up once per group and not once per field.
TEST(QsoValidation, ThreeDateRepairsCountOnce) {
    QsoRecord r = Valid();
    r.date = {32, 13, 2101};
    SetRecordChecksum(r);
    FieldCheck check = ValidateQsoRecord(r, true);
    EXPECT_EQ(check.count, 1);
    EXPECT_EQ(r.date.day, 1);
    EXPECT_EQ(r.date.month, 1);
    EXPECT_EQ(r.date.year, 1950);
}

TEST(QsoValidation, LightChecksRangesOnlyAndRepairsNothing) {
    struct Case {
        const char* what;
        void (*damage)(QsoRecord&);
        bool ok;
    };
    const Case cases[] = {
        {"call 16", [](QsoRecord& r) { r.callSign.length = 16; }, false},
        {"country 8", [](QsoRecord& r) { r.country.length = 8; }, false},
        {"continent 7", [](QsoRecord& r) { r.continent = 7; }, false},
        {"band 18", [](QsoRecord& r) { r.band = 18; }, false},
        {"mode 19", [](QsoRecord& r) { r.mode = 19; }, false},
        {"country state 3", [](QsoRecord& r) { r.countryState = 3; }, false},
        {"locator 9", [](QsoRecord& r) { r.locator.length = 9; }, false},
        {"iota continent 7", [](QsoRecord& r) { r.iotaContinent = 7; }, false},
        {"day 40 is not looked at", [](QsoRecord& r) { r.date.day = 40; }, true},
        {"remarks 45 is not looked at", [](QsoRecord& r) { r.remarks.length = 45; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QsoRecord r = Valid();
        c.damage(r);
        // The copy is taken after the damage. Comparing the encodings afterwards shows that light
        // validation changed no byte.
        QsoRecord before = r;
        EXPECT_EQ(ValidateQsoRecord(r, false).ok, c.ok);
        EXPECT_EQ(EncodeQsoRecord(r), EncodeQsoRecord(before));
    }
}

TEST(QsoValidation, LegacyPrintFlagOfOldVersions) {
    struct Case {
        std::uint8_t major, minor, flags, expected;
    };
    // In 5.40, 0x57 AND 0xB8 = 0x10, and that old print bit then becomes mark 0x01. In 6.14, 0x12
    // keeps mark 0x02 and bit 4 is dropped. From 6.15 on, bit 4 is only cleared, so 0x10 becomes
    // 0.
    const Case cases[] = {
        {5, 40, 0x10 | 0x47, 0x01},  // AND 0xB8 first, then the old print flag becomes mark 1
        {5, 40, 0x28, 0x28},         // sent and received kept
        {6, 14, 0x10, 0x01},         // 6.14 still has the old flag
        {6, 14, 0x12, 0x02},         // a print mark already set stays
        {6, 15, 0x10, 0x00},         // 6.15 on: bit 4 is only cleared
        {6, 18, 0x83, 0x83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << " " << int(c.flags));
        // The legacy conversion runs in both strict and light mode.
        for (bool strict : {true, false}) {
            QsoRecord r = Valid();
            r.versionMajor = c.major;
            r.versionMinor = c.minor;
            r.qslFlags = c.flags;
            SetRecordChecksum(r);
            ValidateQsoRecord(r, strict);
            EXPECT_EQ(r.qslFlags, c.expected);
        }
    }
}

TEST(QsoValidation, CountryPassesThroughThePrefixReplacement) {
    // The hook only maps Y2 to DL. Its empty waeCountry result is not checked here.
    class Replace final : public CountryHooks {
    public:
        void replacePrefix(CountedString<7>& c) const override {
            if (c.view() == "Y2") c = "DL";
        }
        std::string waeCountry(const QsoRecord&) const override { return {}; }
    } hooks;
    QsoRecord r = Valid();
    r.country = "Y2";
    ValidateQsoRecord(r, false, &hooks);
    EXPECT_EQ(r.country.str(), "DL");
}

TEST(QsoCompare, DeletedRecords) {
    QsoRecord a = Valid(), b = Valid();
    a.callSign.length = 0;
    b.callSign.length = 0;
    b.name = "changed";
    // For comparison, ok means a difference was found. Two deleted records count as equal even
    // though their names differ.
    FieldCheck both = CompareQsoRecords(a, b);
    EXPECT_FALSE(both.ok);
    EXPECT_EQ(both.count, 0);
    FieldCheck one = CompareQsoRecords(a, Valid());
    EXPECT_TRUE(one.ok);
    // When only one record is deleted, all 36 groups count as different.
    EXPECT_EQ(one.count, 36);
}

TEST(QsoCompare, EachGroupAndWhatIsNotCompared) {
    struct Case {
        const char* what;
        void (*change)(QsoRecord&);
        int group;  // -1: no difference
    };
    // Frequencies must differ by at least 100 Hz in either direction to count. Name padding, the
    // version, the stamp, the station number, the stamp second and reserved 243 and 334 are not
    // compared. The country state counts under Country, the ok mark under Manager, and the send
    // date, reserved 254 and the reserved string under QslSent.
    const Case cases[] = {
        {"frequency 99 Hz", [](QsoRecord& r) { r.frequencyHz += 99; }, -1},
        {"frequency 100 Hz", [](QsoRecord& r) { r.frequencyHz += 100; }, field::Frequency},
        {"frequency -100 Hz", [](QsoRecord& r) { r.frequencyHz -= 100; }, field::Frequency},
        {"padding behind the name", [](QsoRecord& r) { r.name.chars[10] = 'x'; }, -1},
        {"name", [](QsoRecord& r) { r.name = "Joe"; }, field::Name},
        {"version", [](QsoRecord& r) { r.versionMinor = 3; }, -1},
        {"stamp", [](QsoRecord& r) { r.stamp = 5; }, -1},
        {"station and second", [](QsoRecord& r) { r.stationNr = 2, r.stampSecond = 9; }, -1},
        {"reserved 243 and 334", [](QsoRecord& r) { r.reserved243 = 1, r.reserved334[3] = 1; }, -1},
        {"country state", [](QsoRecord& r) { r.countryState = 0; }, field::Country},
        {"iota continent", [](QsoRecord& r) { r.iotaContinent = 2; }, field::Iota},
        {"ok mark", [](QsoRecord& r) { r.ok = 1; }, field::Manager},
        {"send date", [](QsoRecord& r) { r.sendDate = 39087; }, field::QslSent},
        {"reserved 254", [](QsoRecord& r) { r.reserved254 = 1; }, field::QslSent},
        {"reserved string", [](QsoRecord& r) { r.reserved261 = "x"; }, field::QslSent},
        {"count 1", [](QsoRecord& r) { r.count1 = "DOK"; }, field::Award1},
        {"end time", [](QsoRecord& r) { r.utc2.minute = 59; }, field::Utc2},
        {"wae", [](QsoRecord& r) { r.waeCountry = "IT9"; }, field::WaeCountry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only b is changed, so any difference found comes from that case's change alone.
        QsoRecord a = Valid(), b = Valid();
        c.change(b);
        FieldCheck d = CompareQsoRecords(a, b);
        if (c.group < 0) {
            EXPECT_FALSE(d.ok);
            EXPECT_EQ(d.count, 0);
        } else {
            EXPECT_TRUE(d.ok);
            EXPECT_EQ(d.count, 1);
            EXPECT_TRUE(d.fields.test(c.group));
        }
    }
}

}  // namespace
}  // namespace orvane
