// Conversion of the older log and contest files, with records built here byte by byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "TestLog.h"
#include "log/OldLogConversion.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Writes a length-prefixed string in the style of the old records: the length byte at at, the
// characters right after it. For example, Put(b, 24, "599") sets b[24] = 3 and b[25..27] to '5',
// '9', '9'. The caller must keep at + 1 + size inside the buffer.
void Put(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text) {
    b[at] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// One old log record that converts without being skipped, built at the byte offsets the conversion
// reads. The setters chain, so a test changes only the field it is about.
struct OldLog {
    std::vector<std::uint8_t> b = std::vector<std::uint8_t>(kOldLogRecordSize, 0);
    OldLog(const std::string& call = "DL1ABC") {
        // The year is two bytes with the low byte first, so 0xD0, 0x07 make 0x07D0 = 2000.
        b[0] = 5, b[1] = 1, b[2] = 0xD0, b[3] = 0x07;  // 2000-01-05
        // Begin hour and minute, then end hour and minute; the tests read them back as 07:05 and
        // 07:09.
        b[4] = 7, b[5] = 5, b[6] = 7, b[7] = 9;
        Put(b, 8, call);
        Put(b, 24, "599");
        Put(b, 32, "579");
        b[40] = 4;  // 20 m
        b[41] = 0;
    }
    OldLog& qth(const std::string& t) { return Put(b, 42, t), *this; }
    OldLog& remarks(const std::string& t) { return Put(b, 78, t), *this; }
    OldLog& country(const std::string& t) { return Put(b, 100, t), *this; }
    // Stores the frequency in four bytes from 107, lowest byte first.
    OldLog& hz(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[107 + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    // Station number 3 is passed through; the first test expects it as stationNr.
    std::optional<QsoRecord> convert(const ConversionCountry& c = NoConversionCountry()) const {
        return ConvertOldLogRecord(std::span<const std::uint8_t, kOldLogRecordSize>(b.data(), kOldLogRecordSize), c, 3);
    }
};

// One old contest record. It has no year byte, so the year comes from the caller. Day is at 0 and
// hour at 2, as the date and time tests show.
struct OldContest {
    std::vector<std::uint8_t> b = std::vector<std::uint8_t>(kOldContestRecordSize, 0);
    OldContest() {
        b[0] = 24, b[1] = 11, b[2] = 13, b[3] = 45;
        Put(b, 4, "OH2BH");
        Put(b, 20, "599");
        Put(b, 33, "599");
        b[46] = 3;  // contest band 3
        b[47] = 0;
        // Read back as points 3.
        b[60] = 3;
    }
    // Station number 0; the year and the IOTA flag are the caller's.
    std::optional<QsoRecord> convert(int year = 2005, bool iota = false) const {
        return ConvertOldContestRecord(
            std::span<const std::uint8_t, kOldContestRecordSize>(b.data(), kOldContestRecordSize), year, iota,
            NoConversionCountry(), 0);
    }
};

// Lookup with two prefixes and two resolvable calls; anything else is nullopt, which the tests see
// as an unknown country.
class Country final : public ConversionCountry {
public:
    std::optional<Zones> entityOfPrefix(const std::string& p) const override {
        if (p == "DL") return Zones{"DL", 14, 28};
        if (p == "W") return Zones{"W", 5, 8};
        return std::nullopt;
    }
    std::optional<Zones> resolveCall(const std::string& call) const override {
        if (call == "K6XX") return Zones{"W", 3, 6};
        if (call == "DL1ABC") return Zones{"DL", 14, 28};
        return std::nullopt;
    }
};

TEST(OldLogRecord, FieldsAsStoredTrimmedAndUpperCased) {
    // The expectations show what the conversion does: the locator is split off the front of the
    // QTH, the "via" call leaves the remarks as the manager, and every text is trimmed and
    // upper-cased.
    auto rec = OldLog().qth("  JO62qm berlin ").remarks("nice qso via dj9zb!").country("DL").hz(14025099).convert(Country());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->ordinary, 1);
    EXPECT_EQ(rec->date.year, 2000);
    EXPECT_EQ(rec->date.day, 5);
    EXPECT_EQ(rec->utc1.hour, 7);
    EXPECT_EQ(rec->utc1.minute, 5);
    EXPECT_EQ(rec->utc2.minute, 9);
    EXPECT_EQ(rec->callSign.str(), "DL1ABC");
    EXPECT_EQ(rec->locator.str(), "JO62QM");
    EXPECT_EQ(rec->qth.str(), "BERLIN");
    EXPECT_EQ(rec->manager.str(), "DJ9ZB");
    EXPECT_EQ(rec->ok, 1);
    EXPECT_EQ(rec->remarks.str(), "NICE QSO");
    // The part below a kHz is dropped: 14025099 becomes 14025000.
    EXPECT_EQ(rec->frequencyHz, 14025000);
    // Country DL is known to the lookup, so countryState is 0 and the CQ zone 14 comes from the
    // prefix table.
    EXPECT_EQ(rec->countryState, 0);
    EXPECT_EQ(rec->cq, 14);
    EXPECT_EQ(rec->stationNr, 3);
}

TEST(OldLogRecord, CountryAndZoneRules) {
    auto fromCall = OldLog("K6XX").country("W").convert(Country());
    EXPECT_EQ(fromCall->cq, 3);   // the resolution agrees on the prefix: its zones win
    EXPECT_EQ(fromCall->itu, 6);
    // A prefix that the lookup does not know gives countryState 2.
    auto unknown = OldLog("ZZ9ZZ").country("ZZ").convert(Country());
    EXPECT_EQ(unknown->countryState, 2);
    // No country stored gives countryState 1.
    auto none = OldLog().convert(Country());
    EXPECT_EQ(none->countryState, 1);
    // With no frequency stored (hz 0), the record gets the lower edge of its band: 14000000 for 20
    // m.
    EXPECT_EQ(OldLog().convert()->frequencyHz, 14000000);  // unknown frequency: the band edge
}

TEST(OldLogRecord, IotaFromQthOrRemarksAndSkippedRecords) {
    // An IOTA reference at the start of the QTH is read: EU-005 gives number 5.
    EXPECT_EQ(OldLog().qth("EU-005 ISLE").convert()->iotaNumber, 5);
    auto fromRemarks = OldLog().remarks("IOTA OC-123").convert();
    EXPECT_EQ(fromRemarks->iotaNumber, 123);
    // OC comes out as continent code 5.
    EXPECT_EQ(fromRemarks->iotaContinent, 5);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case puts one value just past the accepted range of a field that makes the conversion
    // skip the record. The random test below uses the values one lower as its upper bounds.
    const Case skipped[] = {{"call 16", 8, 16}, {"country 6", 100, 6}, {"continent 7", 106, 7},
                            {"band 18", 40, 18}, {"mode 19", 41, 19}};
    for (const Case& c : skipped) {
        OldLog old;
        old.b[c.at] = c.value;
        EXPECT_FALSE(old.convert()) << c.what;
    }
    // A call of only blanks marks a deleted record, which is skipped.
    EXPECT_FALSE(OldLog("   ").convert());  // deleted
    OldLog longName;
    // Byte 65 is the length of the name field. The length bytes 200 and 255 are clamped to their
    // field widths of 12 and 3, and the record is not skipped.
    longName.b[65] = 200;  // over-long length bytes are cut to their field
    longName.b[24] = 255;
    auto rec = longName.convert();
    ASSERT_TRUE(rec);
    EXPECT_LE(rec->name.length, 12);
    EXPECT_LE(rec->sentRst.length, 3);
}

TEST(OldContestRecord, NumbersJoinedYearFromNameAndIota) {
    OldContest c;
    // Length 10 is more than the 8 characters stored here. The last two characters come from bytes
    // 69 and 70, which gives "1234567890".
    Put(c.b, 24, "12345678");
    c.b[24] = 10;
    c.b[69] = '9', c.b[70] = '0';
    // With the IOTA flag set, EU005 becomes both the multiplier and IOTA number 5, with continent
    // code 0.
    Put(c.b, 48, "EU005");
    auto rec = c.convert(1999, true);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->ordinary, 0);
    EXPECT_EQ(rec->date.year, 1999);
    EXPECT_EQ(rec->utc2.hour, 13);
    EXPECT_EQ(rec->sentNr.str(), "1234567890");
    EXPECT_EQ(rec->contMult1.str(), "EU005");
    EXPECT_EQ(rec->points, 3);
    EXPECT_EQ(rec->iotaNumber, 5);
    EXPECT_EQ(rec->iotaContinent, 0);
    EXPECT_EQ(rec->countryState, 1);
    OldContest bad;
    // Contest band 15 is out of range and the record is skipped; the random test draws bands 0 to
    // 14.
    bad.b[46] = 15;
    EXPECT_FALSE(bad.convert());
    // The year comes from the two digits after a four-character stem: 50 gives 2050 and 51 gives
    // 1951. A non-digit gives no year.
    EXPECT_EQ(ContestFileYear("CQWW50.COF"), 2050);
    EXPECT_EQ(ContestFileYear("CQWW51.COF"), 1951);
    EXPECT_EQ(ContestFileYear("CQWWX1.COF"), std::nullopt);
}

// A converted record as the log writer stores it, read back and checked strictly.
bool PassesStrictCheck(QsoRecord rec) {
    // The checksum is set after padding, so it is taken over the bytes as finally stored. The
    // strict check then runs on the decoded copy, so any field that would not survive encoding
    // fails.
    PadQsoRecord(rec);
    SetRecordChecksum(rec);
    QsoRecord back = DecodeQsoRecord(EncodeQsoRecord(rec));
    return ValidateQsoRecord(back, true).ok;
}

TEST(OldRecords, RandomBytesConvertIntoRecordsThatPassTheStrictCheck) {
    // Random bytes everywhere but in the fields the conversion skips a record for: those get
    // random valid values, so that nearly every record is converted and its other fields,
    // length bytes included, are whatever the random bytes make of them.
    std::mt19937 rng(118);
    // Draws 0 to n - 1.
    auto below = [&rng](int n) { return static_cast<std::uint8_t>(rng() % static_cast<unsigned>(n)); };
    int converted = 0;
    for (int i = 0; i < 2000; ++i) {
        std::array<std::uint8_t, kOldLogRecordSize> a;
        for (auto& x : a) x = static_cast<std::uint8_t>(rng());
        // A call length of 1 to 15 with a letter first, so the record is neither skipped nor
        // blank.
        a[8] = static_cast<std::uint8_t>(1 + below(15));  // call length
        a[9] = static_cast<std::uint8_t>('A' + below(26));  // a call that is not blank
        // Country length 0 to 5, continent 0 to 6, band 0 to 17 and mode 0 to 18: each is one
        // below the value that makes the record skipped.
        a[100] = below(6), a[106] = below(7), a[40] = below(18), a[41] = below(19);
        auto r = ConvertOldLogRecord(a, NoConversionCountry(), 0);
        // With every skip field valid, each record must convert. A nullopt here means a new skip
        // rule.
        ASSERT_TRUE(r);
        EXPECT_TRUE(PassesStrictCheck(*r)) << "log record " << i;

        std::array<std::uint8_t, kOldContestRecordSize> c;
        for (auto& x : c) x = static_cast<std::uint8_t>(rng());
        // The same fields in the contest layout: call at 4, country at 62, continent at 68, band
        // at 46 and mode at 47.
        c[4] = static_cast<std::uint8_t>(1 + below(15));
        c[5] = static_cast<std::uint8_t>('A' + below(26));
        c[62] = below(6), c[68] = below(7), c[46] = below(15), c[47] = below(19);
        auto k = ConvertOldContestRecord(c, 2001, true, NoConversionCountry(), 0);
        ASSERT_TRUE(k);
        EXPECT_TRUE(PassesStrictCheck(*k)) << "contest record " << i;
        converted += 2;
    }
    // 2000 rounds with one log record and one contest record each.
    EXPECT_EQ(converted, 4000);
}

TEST(OldRecords, OutOfRangeDateAndTimeGetTheCheckedDefaults) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        CivilDate date;
        std::uint8_t hour1, minute1, hour2, minute2;
    };
    // The fixture's record: 2000-01-05, 07:05 to 07:09.
    const Case cases[] = {
        {"day 32", 0, 32, {2000, 1, 1}, 7, 5, 7, 9},
        {"day 0", 0, 0, {2000, 1, 1}, 7, 5, 7, 9},
        {"month 13", 1, 13, {2000, 1, 5}, 7, 5, 7, 9},
        {"year 3000 (the null date)", 3, 0x0B, {1950, 1, 5}, 7, 5, 7, 9},
        {"begin hour 24", 4, 24, {2000, 1, 5}, 0, 0, 7, 9},
        {"begin minute 60", 5, 60, {2000, 1, 5}, 0, 0, 7, 9},
        {"end hour 255", 6, 255, {2000, 1, 5}, 7, 5, 0, 9},
        {"end minute 255", 7, 255, {2000, 1, 5}, 7, 5, 7, 0},
    };
    // A day or month out of range falls back to 1. An invalid begin hour or minute resets the
    // whole begin time to 00:00, while an invalid end hour or minute resets only that field. Year
    // 3000 falls back to 1950.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldLog old;
        old.b[c.at] = c.value;
        if (c.at == 3) old.b[2] = 0xB8;  // 0x0BB8 = 3000
        auto r = old.convert();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->date.year, c.date.year);
        EXPECT_EQ(r->date.month, c.date.month);
        EXPECT_EQ(r->date.day, c.date.day);
        EXPECT_EQ(r->utc1.hour, c.hour1);
        EXPECT_EQ(r->utc1.minute, c.minute1);
        EXPECT_EQ(r->utc2.hour, c.hour2);
        EXPECT_EQ(r->utc2.minute, c.minute2);
        EXPECT_TRUE(PassesStrictCheck(*r));
    }
    OldContest contest;
    // The contest record stores one time only, so the end time is copied from the begin time after
    // the begin time is reset to 00:00.
    contest.b[0] = 40, contest.b[2] = 30;  // day 40, hour 30
    auto k = contest.convert();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->date.day, 1);
    EXPECT_EQ(k->utc1.hour, 0);
    EXPECT_EQ(k->utc1.minute, 0);
    EXPECT_EQ(k->utc2.hour, 0);  // the end time stays the begin time
    EXPECT_EQ(k->utc2.minute, 0);
    EXPECT_TRUE(PassesStrictCheck(*k));
}

// Joins n copies of one record into a file image.
std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& one, int n) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), one.begin(), one.end());
    return out;
}

// The fields in the order OldLogServices takes them; the progress window is passed by pointer.
OldLogServices Services(TestLog& t) {
    return {t.files, t.messages, t.startup, t.logs(), t.dir.path(), t.stationNumber, &t.progress};
}

TEST(ConvertOldLogs, FilesOfTheFolder) {
    TestLog t;
    t.enableBackup();
    // The lower-case name below is converted too.
    WriteAll(t.dir / "LOG_2001.QSO", Repeat(OldLog().b, 7));
    WriteAll(t.dir / "log_2002.qso", Repeat(OldLog().b, 2));
    WriteAll(t.dir / "LOG_2003.QSO", Repeat(OldLog().b, 1));
    // A target that already exists means the file was converted before; it is left at size 0.
    WriteAll(t.dir / "LOG_2003.ORV", {});  // already converted
    // Years 1900 and 2200 are rejected with "Wrong year".
    WriteAll(t.dir / "LOG_1900.QSO", Repeat(OldLog().b, 1));
    WriteAll(t.dir / "LOG_2200.QSO", Repeat(OldLog().b, 1));
    // One extra byte makes the size no multiple of the record size, so the file is rejected with
    // "Wrong size".
    auto odd = Repeat(OldLog().b, 7);
    odd.push_back(0);
    WriteAll(t.dir / "LOG_2004.QSO", odd);
    WriteAll(t.dir / "CQWW50.COF", Repeat(OldContest().b, 3));
    WriteAll(t.dir / "IOTA0712.COF", Repeat(OldContest().b, 1));
    int converted = 0;
    EXPECT_TRUE(ConvertOldLogs(Services(t), NoConversionCountry(), &converted));
    // The four conversions are LOG_2001, log_2002, CQWW50 and IOTA0712.
    EXPECT_EQ(converted, 4);
    EXPECT_EQ(std::filesystem::file_size(t.dir / "LOG_2001.ORV"), 7u * 364);
    EXPECT_EQ(std::filesystem::file_size(t.dir / "LOG_2002.ORV"), 2u * 364);
    EXPECT_EQ(std::filesystem::file_size(t.dir / "LOG_2003.ORV"), 0u);
    EXPECT_EQ(std::filesystem::file_size(t.dir / "CQWW50.ORV"), 3u * 364);  // a 6-character stem
    EXPECT_TRUE(std::filesystem::exists(t.dir / "IOTA0712.ORV"));
    // The backup copy matches the new file byte for byte.
    EXPECT_EQ(ReadAll(t.dir / "LOG_2001.ORV"), ReadAll(t.backupDir() + "LOG_2001.ORV"));
    auto bytes = ReadAll(t.dir / "CQWW50.ORV");
    QsoRecord first = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data(), kQsoRecordSize));
    EXPECT_EQ(first.date.year, 2050);
    EXPECT_TRUE(RecordChecksumOk(first));
    // The files are handled in name order, so the messages and the first progress entry follow it.
    std::vector<std::string> expected = {
        "File LOG_1900.QSO: Wrong year. File ignored.",
        "File LOG_2004.QSO: Wrong size. File ignored.",
        "File LOG_2200.QSO: Wrong year. File ignored.",
        "Conversions to new log format finished - See Start Up Message window.",
    };
    EXPECT_EQ(t.messages.texts(), expected);
    auto lines = t.startup.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Conversion to Log file " + t.dir.path() + "CQWW50.ORV done.");
    EXPECT_EQ(lines[0].level, 0);
    // Each file under the progress window, which is gone afterwards.
    EXPECT_EQ(t.progress.shown.size(), 4u);
    EXPECT_EQ(t.progress.shown[0], "Converting CQWW50.COF | Please wait ...");
    EXPECT_FALSE(t.progress.visible);
    t.messages.clear();
    // Every source now has its .ORV target, so nothing is converted again.
    EXPECT_TRUE(ConvertOldLogs(Services(t), NoConversionCountry(), &converted));
    EXPECT_EQ(converted, 0);  // once only
}

TEST(ConvertOldLogs, AFailedConversionLeavesNoTargetAndIsMadeAgain) {
    TestLog t;
    // 1500 records, so the file is read in more than one block; the second read fails.
    WriteAll(t.dir / "LOG_2001.QSO", Repeat(OldLog().b, 1500));
    t.files.failAt(FaultyFiles::Op::Read, 2, EIO);  // the second block
    EXPECT_TRUE(ConvertOldLogs(Services(t), NoConversionCountry()));
    // The partial output is not left behind.
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2001.ORV"));
    auto lines = t.startup.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Error during conversion to Log file " + t.dir.path() + "LOG_2001.ORV:");
    EXPECT_EQ(lines[1].text, "  Read of file " + t.dir.path() + "LOG_2001.QSO failed !\r\nData not loaded.");
    EXPECT_EQ(lines[1].level, 2);
    t.files.reset();
    // No target exists, so the second run converts the whole file.
    EXPECT_TRUE(ConvertOldLogs(Services(t), NoConversionCountry()));
    EXPECT_EQ(std::filesystem::file_size(t.dir / "LOG_2001.ORV"), 1500u * 364);

    TestLog full;
    WriteAll(full.dir / "LOG_2001.QSO", Repeat(OldLog().b, 3));
    // The first write fails with a full disk.
    full.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    EXPECT_TRUE(ConvertOldLogs(Services(full), NoConversionCountry()));
    EXPECT_FALSE(std::filesystem::exists(full.dir / "LOG_2001.ORV"));
    EXPECT_EQ(full.startup.lines().back().text, "Conversion aborted.");
}

TEST(ConvertOldLogs, AFailureOfTheNewFileLeavesNoTargetAndNoTemporary) {
    // Each step of writing the new file fails in turn. The output goes to the .CV~ temporary first
    // and is then renamed.
    for (FaultyFiles::Op op : {FaultyFiles::Op::Write, FaultyFiles::Op::Sync, FaultyFiles::Op::Close,
                               FaultyFiles::Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        TestLog t;
        WriteAll(t.dir / "LOG_2001.QSO", Repeat(OldLog().b, 3));
        t.files.failPath(op, "LOG_2001.CV~", EIO);
        // A failure is reported in the start-up window, not by the return value.
        EXPECT_TRUE(ConvertOldLogs(Services(t), NoConversionCountry()));
        t.files.reset();
        EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2001.ORV"));
        EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2001.CV~"));
        EXPECT_EQ(t.startup.lines().back().text, "Conversion aborted.");
    }
}

TEST(ConvertOldLogs, TheFinalMessageClosedOtherwiseEndsTheStart) {
    TestLog t;
    WriteAll(t.dir / "LOG_2001.QSO", OldLog().b);
    // The final message is answered with Abort instead of being acknowledged, which makes the
    // conversion return false.
    t.messages.answers = {Answer::Abort};
    EXPECT_FALSE(ConvertOldLogs(Services(t), NoConversionCountry()));
}

}  // namespace
}  // namespace orvane
