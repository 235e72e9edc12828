// The shared third-party country data of Debian's hamradio-files, converted into our format:
// it loads without a remark, and for the 85,000 real calls of its master-call list the
// resolver finds the entity that a plain exact-call / longest-prefix reading of the source
// finds. The calls that differ are listed with both answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "FakeMessages.h"
#include "TestLog.h"
#include "country/CountryFileParser.h"
#include "country/CtyConverter.h"
#include "country/ResolveCall.h"

namespace orvane {
namespace {

const std::string kDir = "/usr/share/hamradio-files/";

std::string Slurp(const std::string& path) {
    auto b = ReadAll(path);
    return std::string(b.begin(), b.end());
}

// The source read the simple way: an exact call first, else the longest prefix.
struct PlainReader {
    std::map<std::string, int> exact, prefix;
    PlainReader(const std::string& dat, const std::string& csv) {
        std::map<std::string, int> adif;
        std::istringstream c(csv);
        for (std::string line; std::getline(c, line);) {
            auto p1 = line.find(','), p2 = line.find(',', p1 + 1), p3 = line.find(',', p2 + 1);
            adif[line.substr(0, p1)] = std::stoi(line.substr(p2 + 1, p3 - p2 - 1));
        }
        std::size_t start = 0;
        for (std::size_t semi; (semi = dat.find(';', start)) != std::string::npos; start = semi + 1) {
            std::string rec = dat.substr(start, semi - start);
            std::size_t pos = 0;
            std::string primary;
            for (int i = 0; i < 8; ++i) {
                std::size_t colon = rec.find(':', pos);
                primary = rec.substr(pos, colon - pos);
                pos = colon + 1;
            }
            primary.erase(0, primary.find_first_not_of(" \r\n"));
            int number = adif.at(primary);
            std::string list = rec.substr(pos);
            std::size_t a = 0;
            while (a < list.size()) {
                std::size_t comma = list.find(',', a);
                if (comma == std::string::npos) comma = list.size();
                std::string item = list.substr(a, comma - a);
                a = comma + 1;
                item.erase(0, item.find_first_not_of(" \r\n"));
                item = item.substr(0, item.find_first_of("([<{~ \r\n"));
                if (item.empty()) continue;
                if (item[0] == '=') exact[item.substr(1)] = number;
                else prefix[item] = number;
            }
        }
    }
    int adifOf(const std::string& call) const {
        if (auto it = exact.find(call); it != exact.end()) return it->second;
        for (std::size_t n = call.size(); n > 0; --n)
            if (auto it = prefix.find(call.substr(0, n)); it != prefix.end()) return it->second;
        return 0;
    }
};

class RealCountryData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDir + "cty.dat")) GTEST_SKIP() << "hamradio-files is not installed";
        dat = Slurp(kDir + "cty.dat");
        csv = Slurp(kDir + "cty.csv");
        conversion = ConvertCtyToCountryFile(dat, csv);
        ASSERT_TRUE(conversion.ok) << conversion.error;
        tables = ParseCountryText(conversion.text, "COUNTRY.TXT", {messages, startup, progress});
        ASSERT_TRUE(tables);
    }
    std::string dat, csv;
    CtyConversion conversion;
    FakeMessages messages;
    StartupLines startup;
    NullProgress progress;
    std::optional<CountryTables> tables;
};

TEST_F(RealCountryData, LoadsWithoutARemarkAndHoldsEveryEntity) {
    EXPECT_TRUE(messages.asked.empty());
    for (const StartupLine& l : startup.lines()) EXPECT_EQ(l.level, 0) << l.text;
    EXPECT_EQ(tables->dxccEntities, 340);  // the WAE-only entities are not among them
    EXPECT_GT(tables->specialCalls.size(), 19000u);
    EXPECT_GT(tables->ranges.size(), 5000u);
    EXPECT_EQ(tables->entry(tables->adifTable[248]).name, "Italy");
    EXPECT_EQ(tables->entry(tables->adifTable[291]).prefix, "W");
}

TEST_F(RealCountryData, ResolverAgreesWithAPlainReadingOnTheMasterCalls) {
    PlainReader plain(dat, csv);
    std::istringstream master(Slurp(kDir + "MASTER.SCP"));
    int total = 0, agree = 0;
    std::vector<std::string> differ;
    for (std::string call; std::getline(master, call);) {
        if (call.empty() || call[0] == '#') continue;
        ++total;
        CountryResult r;
        ResolveCall(*tables, call, "", r, 0, nullptr);
        int ours = r.entry ? tables->entry(r.entry).adifCode : 0;
        int theirs = plain.adifOf(call);
        if (ours == theirs) ++agree;
        else differ.push_back(call + " ours " + std::to_string(ours) + " plain " + std::to_string(theirs));
    }
    // The differences are calls with a slash: the resolver takes the part that names the
    // location (and drops /P, /QRP), while the plain reading takes the prefix of the whole
    // text; a few calls shorter than their entity's prefix stay unresolved.
    std::string list;
    for (const std::string& d : differ) list += "  " + d + "\n";
    std::printf("%d of %d calls agree; differing:\n%s", agree, total, list.c_str());
    EXPECT_GT(total, 85000);
    EXPECT_GE(agree * 1000LL, total * 995LL);
}

TEST_F(RealCountryData, DeliveredFileIsTheConversionOfTheInstalledData) {
    std::string delivered = Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT");
    std::string version = CountryVersionOfText(delivered.substr(0, delivered.find('\n')));
    FakeMessages m;
    StartupLines s;
    auto t = ParseCountryText(delivered, "COUNTRY.TXT", {m, s, progress});
    ASSERT_TRUE(t);
    for (const StartupLine& l : s.lines()) EXPECT_EQ(l.level, 0) << l.text;
    if (version != conversion.version) GTEST_SKIP() << "the installed data are " << conversion.version;
    EXPECT_TRUE(delivered == conversion.text)
        << "data/COUNTRY.TXT is not the conversion of the installed data: orvane-cli country from-cty";
}

TEST(CtyConverter, VersionGrowsWithTheDate) {
    EXPECT_EQ(CtyVersionOfDate(2015, 1, 1), "0.00");
    EXPECT_EQ(CtyVersionOfDate(2023, 5, 2), "4.34");
    EXPECT_LT(CtyVersionOfDate(2023, 5, 2), CtyVersionOfDate(2023, 5, 9));
    EXPECT_LT(CtyVersionOfDate(2029, 12, 31), CtyVersionOfDate(2030, 1, 7));
    EXPECT_EQ(CtyVersionOfDate(2034, 3, 1), "9.99");
    EXPECT_EQ(CtyVersionOfDate(2034, 3, 2), "");
    EXPECT_EQ(CtyVersionOfDate(2014, 12, 31), "");
}

TEST(CtyConverter, LongestPrefixBecomesNonOverlappingRanges) {
    // K for the US, KH6 inside it, KH6A as a four-character prefix, a zone variant of K,
    // a five-character prefix, an exact call and a WAE-only entity.
    const std::string dat =
        "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
        "    K,KH7(3)[6],=KH6XYZ,=VER20240110;\n"
        "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
        "    KH6,KH7A,NH6PQRS;\n"
        "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
        "    IT9,=IT9/DL1ABC;\n"
        "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
        "    I;\n";
    const std::string csv = "K,United States,291,NA\nKH6,Hawaii,110,OC\n*IT9,Sicily,248,EU\nI,Italy,248,EU\n";
    CtyConversion c = ConvertCtyToCountryFile(dat, csv);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.version, "4.70");
    FakeMessages m;
    StartupLines s;
    NullProgress p;
    auto t = ParseCountryText(c.text, "COUNTRY.TXT", {m, s, p});
    ASSERT_TRUE(t) << c.text;
    for (const StartupLine& l : s.lines()) EXPECT_EQ(l.level, 0) << l.text;
    const std::pair<const char*, const char*> cases[] = {
        {"K1ABC", "W"},  {"KH6ABC", "KH6"}, {"KH7BC", "W"},   {"KH7AB", "KH6"}, {"KH8AB", "W"},
        {"KHAAB", "W"},  {"KH6XYZ", "W"},   {"NH6PQRS", "KH6"}, {"NH6PQ", ""},   {"IT9ABC", "I"},
        {"I1ABC", "I"},
    };
    for (auto [call, prefix] : cases) {
        CountryResult r;
        ResolveCall(*t, call, "", r, 0, nullptr);
        EXPECT_EQ(r.dxccPrefix, prefix) << call;
    }
    CountryResult r;
    ResolveCall(*t, "KH7BC", "", r, 0, nullptr);
    EXPECT_EQ(r.cqZones, CqZoneSet().set(3));  // the zone variant's block
    EXPECT_EQ(r.ituZones, ItuZoneSet().set(6));
    ResolveCall(*t, "IT9ABC", "", r, 1, nullptr);
    EXPECT_EQ(r.prefix, "IT9");
    EXPECT_EQ(t->entry(t->adifTable[248]).prefix, "I");
    EXPECT_EQ(t->entry(t->adifTable[291]).longitude, -9167);
}

// A number is the whole field or override: text after it, a number out of range or no
// number at all stops the conversion with the entity named, instead of a half-read value.
TEST(CtyConverter, RefusesNumbersThatAreNotWhole) {
    const std::string csv = "K,United States,291,NA\n";
    auto entity = [](const std::string& cq, const std::string& lat, const std::string& lon, const std::string& alias) {
        return "United States: " + cq + ": 08: NA: " + lat + ": " + lon + ": 5.0: K:\n    K," + alias +
               ",=VER20240110;\n";
    };
    struct Case {
        const char* name;
        std::string dat, error;
    } const cases[] = {
        {"zone with a letter after it", entity("05x", "37.53", "91.67", "KH7"),
         "bad number in the entity line of United States"},
        {"latitude with a comma", entity("05", "37,53", "91.67", "KH7"), "bad number in the entity line of United States"},
        {"longitude beyond 180", entity("05", "37.53", "191.67", "KH7"), "bad number in the entity line of United States"},
        {"exponent", entity("05", "3.7e1", "91.67", "KH7"), "bad number in the entity line of United States"},
        {"zone too long for a number", entity("99999999999999999999", "37.53", "91.67", "KH7"),
         "bad number in the entity line of United States"},
        {"empty zone", entity("", "37.53", "91.67", "KH7"), "bad number in the entity line of United States"},
        {"CQ override with junk", entity("05", "37.53", "91.67", "KH7(3a)"), "bad override in KH7(3a)"},
        {"ITU override empty", entity("05", "37.53", "91.67", "KH7[]"), "bad override in KH7[]"},
        {"position override without slash", entity("05", "37.53", "91.67", "KH7<21.1>"), "bad override in KH7<21.1>"},
        {"position override with junk", entity("05", "37.53", "91.67", "KH7<21.1/157.5W>"),
         "bad override in KH7<21.1/157.5W>"},
    };
    for (const Case& c : cases) {
        CtyConversion conv = ConvertCtyToCountryFile(c.dat, csv);
        EXPECT_FALSE(conv.ok) << c.name;
        EXPECT_EQ(conv.error, c.error) << c.name;
    }
    // Values the country file cannot hold are refused by name, not written for the program to
    // refuse at its next start.
    const Case refused[] = {
        {"continent", "United States: 05: 08: AM: 37.53: 91.67: 5.0: K:\n    K,=VER20240110;\n",
         "wrong continent \"AM\" in the entity line of United States"},
        {"CQ zone 41", entity("41", "37.53", "91.67", "KH7"), "CQ zone 41 not in 1..40 in the entity line of United States"},
        {"ITU zone override 91", entity("05", "37.53", "91.67", "KH7[91]"), "ITU zone 91 not in 1..90 in KH7 of United States"},
        {"CQ zone override 0 of an exact call", entity("05", "37.53", "91.67", "=KH7ABC(0)"),
         "CQ zone 0 not in 1..40 in =KH7ABC of United States"},
        {"continent override", entity("05", "37.53", "91.67", "KH7{XX}"), "wrong continent \"XX\" in KH7 of United States"},
    };
    for (const Case& c : refused) {
        CtyConversion conv = ConvertCtyToCountryFile(c.dat, csv);
        EXPECT_FALSE(conv.ok) << c.name;
        EXPECT_EQ(conv.error, c.error) << c.name;
    }
    // The same entity with good numbers, blanks and an explicit sign converts.
    CtyConversion good = ConvertCtyToCountryFile(entity("05", "+37.53", "91.67", "KH7( 3 )[6]<21.12/-157.48>"), csv);
    EXPECT_TRUE(good.ok) << good.error;
}

// A prefix of 5 to 14 characters is kept as a pattern with its "*"; a longer one (which would
// be a special call over 15 characters, refused by the loader) is left out with a note. What
// the converter writes always loads without a remark.
TEST(CtyConverter, LongAliasesBecomePatternsOrAreLeftOutWithANote) {
    const std::string csv = "K,United States,291,NA\n";
    const std::string dat = "United States: 05: 08: NA: 37.53: 91.67: 5.0: K:\n"
                            "    K,KH7ABCDEFGHIJK,KH7ABCDEFGHIJKL,=KH7ABCDEFGHIJKLM,=VER20240110;\n";
    CtyConversion c = ConvertCtyToCountryFile(dat, csv);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_NE(c.text.find("\r\nKH7ABCDEFGHIJK* W\r\n"), std::string::npos) << c.text;
    EXPECT_EQ(c.text.find("KH7ABCDEFGHIJKL*"), std::string::npos);
    EXPECT_EQ(c.notes, (std::vector<std::string>{"prefix longer than 14 characters left out: KH7ABCDEFGHIJKL",
                                                 "exact call longer than 15 characters left out: KH7ABCDEFGHIJKLM"}));
    FakeMessages m;
    StartupLines s;
    NullProgress p;
    auto t = ParseCountryText(c.text, "COUNTRY.TXT", {m, s, p});
    ASSERT_TRUE(t);
    for (const StartupLine& l : s.lines()) EXPECT_EQ(l.level, 0) << l.text;
    EXPECT_NE(t->findSpecialCall("KH7ABCDEFGHIJK*"), 0);
}

}  // namespace
}  // namespace orvane
