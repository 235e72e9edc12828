// The REG1TEST entry: a small two-band entry written as the file checked by hand, the parts
// of a QSO line, and the 70 real entries of other programs read, checked against their own
// points and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "ContestExportQso.h"
#include "FakeMessages.h"
#include "TestLog.h"
#include "base/Locator.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestStem.h"
#include "contest/EdiExport.h"
#include "contest/EdiImport.h"
#include "contest/VhfLocator.h"
#include "country/CountryFileParser.h"
#include "platform/FileSystem.h"

namespace orvane {
namespace {

const std::string kEdi = ORVANE_TESTDATA "/../../../shared/testdata/edi/";
const std::string kGolden = ORVANE_TESTDATA "/contest-export/";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = kGolden + name;
    if (std::getenv("ORVANE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, Slurp(path)) << name;
}

constexpr std::int64_t k2m = 144300000, k70cm = 432200000;
constexpr int kCw = 0, kSsb = 1, kFm = 4;

QsoRecord Vhf(std::string_view call, std::int64_t hz, int mode, std::string_view rcvd, int points, int minute) {
    QsoRecord r = ExportQso(call, hz, mode, "001 JO62QM", rcvd);
    r.utc1.minute = static_cast<std::uint8_t>(minute);
    r.points = static_cast<std::uint16_t>(points);
    int p = 0;
    if (FindLocatorInText(rcvd, p)) {
        r.locator = rcvd.substr(static_cast<std::size_t>(p - 1), 6);
        r.contMult2 = rcvd.substr(static_cast<std::size_t>(p - 1), 4);
        r.contMult1 = "DL";
    }
    return r;
}

// Five QSOs on 2 m and 70 cm: CW, SSB with a CW report (mode 3), CW with a phone report
// (mode 4), a duplicate and FM.
ContestEntry TwoBandEntry() {
    ContestEntry e;
    e.contest = &ContestByName("DARC UKW-Sommer-Fieldday");
    e.stem = "DSFD07X_";
    std::vector<QsoRecord>& r = e.records;
    r.push_back(Vhf("DL2ABC", k2m, kCw, "001 JN58TD", 502, 5));
    r.push_back(Vhf("DK3XY", k2m, kSsb, "002 JO62QN", 5, 9));
    r.back().sentRst = "59";
    r.push_back(Vhf("DL2ABC", k2m, kCw, "003 JN58TD", 0, 12));
    r.push_back(Vhf("G4ABC", k70cm, kCw, "004 IO91WM", 929, 20));
    r.back().rcvdRst = "59";
    r.back().contMult1 = "G";
    r.push_back(Vhf("DL2ABC", k70cm, kFm, "005 JN58TD", 502, 31));
    r.back().sentRst = "59";
    r.back().rcvdRst = "59";
    return e;
}

ContestHeaderValues Header() {
    ContestHeaderValues h;
    h.contest = "DARC UKW-Sommer-Fieldday";
    h.call = "DL1ABC/P";
    h.categoryOperator = "MULTI-OP";
    h.categoryMode = "MIXED";
    h.name = "Max Muster";
    h.address = {"Hauptstr. 1", "", ""};
    h.email = "dl1abc@example.org";
    h.operators = "DL1ABC, DL2XYZ";
    h.specific = "D01";
    h.soapbox = {"Rain all night.", "", "", ""};
    h.edi = {{"Teufelsberg", ""}, "10000", "Berlin", "IC-9700", "IC-9700", "2x9el", "100", "12", "115"};
    return h;
}

TEST(EdiExport, TwoBandEntryIsTheFileCheckedByHand) {
    const ContestEntry entry = TwoBandEntry();
    const ContestTally tally = TallyContest(entry, {});
    const ContestHeaderValues header = Header();
    const ContestExportChoices choices;
    ExportContext c{&entry, &tally, &header, &choices, {}, "JO62QM", "DL", "Fed. Rep. of Germany"};
    const std::string all = EdiText(c, kAllContestBands);
    ExpectGolden("dsfd-all.EDI", all);
    // No "PBand" for two bands, the DOK as club, the duplicate without a final ";".
    EXPECT_EQ(all.find("PBand="), std::string::npos);
    EXPECT_NE(all.find("PClub=D01\r\n"), std::string::npos);
    EXPECT_NE(all.find(";DL2ABC;2;599;001;599;003;;JN58TD;0;;;;D\r\n"), std::string::npos);

    const ContestTally uhf = TallyContest(entry, {ContestBandOfBand(11), -1});
    ExportContext band{&entry, &uhf, &header, &choices, {}, "JO62QM", "DL", "Fed. Rep. of Germany"};
    ExpectGolden("dsfd-432.EDI", EdiText(band, 8));
}

TEST(EdiExport, ModeCodesAndTheSentExchange) {
    QsoRecord r = ExportQso("DL2ABC", k2m, kCw);
    const struct {
        int mode;
        const char* sent;
        const char* rcvd;
        char code;
    } cases[] = {{kCw, "599", "599", '2'}, {kSsb, "59", "59", '1'}, {kSsb, "59", "599", '3'}, {kCw, "599", "59", '4'},
                 {kFm, "59", "599", '6'},  {3, "59", "59", '5'},    {2, "599", "599", '7'}, {8, "59", "59", '8'},
                 {9, "59", "59", '9'},     {5, "599", "599", '0'}};
    for (const auto& t : cases) {
        r.mode = static_cast<std::uint8_t>(t.mode);
        r.sentRst = t.sent;
        r.rcvdRst = t.rcvd;
        EXPECT_EQ(EdiModeCode(r), t.code) << t.mode << " " << t.sent << "/" << t.rcvd;
    }
    EXPECT_EQ(WithoutLocator("001 JO62QM"), "001");
    EXPECT_EQ(WithoutLocator("001JO62QM"), "001");
    EXPECT_EQ(WithoutLocator("001 JN47NE/ZH"), "001 /ZH");
    EXPECT_EQ(WithoutLocator("0012"), "0012");
}

// A square bonus contest: 500 points per square in the score and in "CWWLB", the ODX by
// distance without the band factor.
TEST(EdiExport, SquareBonusAndOdx) {
    ContestEntry e;
    e.contest = &ContestByName("NRAU Activity Contest");
    e.stem = "NAC107X_";
    e.records.push_back(Vhf("OZ1ABC", 3400000000, kSsb, "JO65AA", 363, 1));
    e.records.push_back(Vhf("OZ2ABC", 3400000000, kSsb, "JO55AA", 300, 2));
    e.records.push_back(Vhf("OZ3ABC", 144300000, kSsb, "JO45AA", 200, 3));
    const ContestTally t = TallyContest(e, {});
    EXPECT_EQ(t.score(), 863 + 3 * 500);
    const Odx odx = OdxOf(t, *e.contest);
    EXPECT_EQ(odx.call, "OZ3ABC");
    EXPECT_EQ(odx.km, 200);
    const ContestHeaderValues h;
    ExportContext c{&e, &t, &h, nullptr, {}, "JO62QM", "DL", ""};
    const std::string text = EdiText(c, kAllContestBands);
    EXPECT_NE(text.find("CQSOP=863\r\nCWWLs=3;500;1\r\nCWWLB=1500\r\n"), std::string::npos);
    EXPECT_NE(text.find("CToSc=2363\r\nCODXC=OZ3ABC;JO45AA;200\r\n"), std::string::npos);
}

TEST(EdiImport, BandNames) {
    const struct {
        const char* text;
        int band;
    } cases[] = {{"144 MHz", 10}, {"145", 10},       {"432MHz", 11},  {"435 MHz", 11}, {"1,3 GHz", 12},
                 {"1.3 GHz", 12}, {"1296", 12},      {"50 MHz", 9},   {"10 GHz", 16},  {"2m", 10},
                 {"70CM", 11},    {"24 GHz", 17},    {"", 17},        {"144 kHz", 17}, {"1,2,3", 17}};
    for (const auto& t : cases) EXPECT_EQ(EdiBandOf(t.text), t.band) << t.text;
}

// What an entry of another program says and what we find of it.
struct RealEntry {
    std::string name;
    EdiImportResult result;
    std::vector<QsoRecord> records;
    EdiLog log;
};

class RealEdi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FakeMessages m;
        StartupLines s;
        NullProgress p;
        tables_ = new std::optional<CountryTables>(
            ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT", {m, s, p}));
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static std::optional<CountryTables>* tables_;

    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        if (!std::filesystem::exists(kEdi)) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(kEdi)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".edi" || ext == ".EDI")) files.push_back(e.path().string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Each entry into a contest file of its own folder, read back.
    RealEntry Import(const std::string& path) {
        RealEntry e;
        e.name = std::filesystem::path(path).filename().string();
        TestLog store;
        EdiImportRequest req{Slurp(path), "", tables_->has_value() ? &**tables_ : nullptr};
        e.result = ImportEdi(store.logs(), RealFileSystem(), req);
        std::vector<std::string> faults;
        e.log = ReadEdi(req.text, faults);
        if (!e.result.ok) return e;
        std::string error;
        LoadContestEntry(store.logs(), RealFileSystem(), e.result.fileName.substr(0, 8), entry_, error);
        EXPECT_EQ(error, "") << e.name;
        e.records = entry_.records;
        return e;
    }
    ContestEntry entry_;
};
std::optional<CountryTables>* RealEdi::tables_ = nullptr;

// Every entry imports, the faulty ones with their faults named; the points each QSO line
// claims are the distance from the station's locator within a kilometre. The entries whose
// points are not distances for every QSO are listed with what their writers did instead.
TEST_F(RealEdi, EveryEntryImportsAndItsPointsAreTheDistance) {
    const std::vector<std::string> files = Files();
    if (files.empty()) GTEST_SKIP() << "no EDI logs here";
    EXPECT_EQ(files.size(), 78u);
    long qsos = 0, checked = 0, agree = 0, faulty = 0;
    std::map<std::string, int> differing;
    for (const std::string& path : files) {
        RealEntry e = Import(path);
        ASSERT_TRUE(e.result.ok) << e.name << ": " << e.result.error;
        if (!e.result.faults.empty()) ++faulty;
        qsos += e.result.qsos;
        EXPECT_EQ(e.result.qsos + e.result.skipped, static_cast<long>(e.log.qsos.size())) << e.name;
        OwnStation own;
        const std::string pwwlo = UpperText(e.log.value("PWWLo"));
        own.positionKnown = pwwlo.size() == 6 && LocatorToPosition(pwwlo, own.longitude, own.latitude);
        if (!own.positionKnown) continue;
        for (const QsoRecord& r : e.records) {
            const std::optional<double> km = VhfDistance(own, r.locator.view());
            // Lines without a locator, duplicates and QSOs the station scored 0 are not
            // distances.
            if (!km || r.points == 0) continue;
            ++checked;
            if (std::abs(*km - r.points) <= 1.0) ++agree;
            else ++differing[e.name];
        }
    }
    std::printf("%zu entries, %ld QSOs imported, %ld with faults named; points of %ld QSOs within 1 km of %ld\n",
                files.size(), qsos, faulty, agree, checked);
    for (const auto& [name, n] : differing) std::printf("  %s: %d QSO(s) differ\n", name.c_str(), n);
    // About one QSO in 25 differs: some writers compute distances their own way (two
    // kilometres more on long paths), one doubles the points of its band, and operators typed
    // locators other than the ones the points were computed from.
    EXPECT_GE(agree * 100, checked * 95);
}

// Our distances against the Debian program wwl on locator pairs of the real entries. wwl
// measures between the south-west corners of the subsquares and prints whole kilometres, so
// two kilometres apart is still the same distance.
TEST_F(RealEdi, DistancesAgreeWithWwl) {
    if (std::system("wwl JO62QM JO62QN > /dev/null 2>&1") != 0) GTEST_SKIP() << "wwl is not installed (scripts/setup installs it)";
    const std::vector<std::string> files = Files();
    if (files.empty()) GTEST_SKIP() << "no EDI logs here";
    int pairs = 0;
    for (std::size_t i = 0; i < files.size(); i += 8) {
        std::vector<std::string> faults;
        const EdiLog log = ReadEdi(Slurp(files[i]), faults);
        OwnStation own;
        const std::string from = UpperText(log.value("PWWLo"));
        own.positionKnown = from.size() == 6 && LocatorToPosition(from, own.longitude, own.latitude);
        if (!own.positionKnown) continue;
        for (std::size_t q = 0; q < log.qsos.size() && q < 6; ++q) {
            if (log.qsos[q].fields.size() < 10) continue;
            const std::string to = UpperText(log.qsos[q].fields[9]);
            const std::optional<double> ours = VhfDistance(own, to);
            if (!ours || to.size() != 6) continue;
            FILE* p = popen(("wwl " + from + " " + to).c_str(), "r");
            ASSERT_NE(p, nullptr);
            char line[256] = {};
            const bool read = std::fgets(line, sizeof line, p) != nullptr;
            pclose(p);
            double km = -1;
            ASSERT_TRUE(read && std::sscanf(line, "qrb: %lf", &km) == 1) << line;
            EXPECT_NEAR(*ours, km, 2.0) << from << " " << to;
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}

TEST_F(RealEdi, FaultyEntriesNameTheirFaults) {
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        {"bartbela_20160513_175042.edi", "[REGITEST;1] read as [REG1TEST;1]."},
        {"bartbela_20160513_175042.edi", "QSO line(s) with 16 fields: the last, empty one is ignored."},
        {"LZ2VR_144.edi", "[QSORecords;13] announces 13 QSOs, the file holds 9 QSO lines."},
        {"yo4fyq_20160515_224814.edi", "[QSORecords;13] announces 13 QSOs, the file holds 14 QSO lines."},
    };
    for (const auto& t : cases) {
        if (!std::filesystem::exists(kEdi + t.file)) GTEST_SKIP() << "no EDI logs here";
        const RealEntry e = Import(kEdi + t.file);
        ASSERT_TRUE(e.result.ok) << t.file;
        bool named = false;
        for (const std::string& f : e.result.faults) named = named || f.ends_with(t.fault);
        EXPECT_TRUE(named) << t.file << " " << t.fault;
    }
}

// Written back, every QSO line has the fields of the line read: date, time, call, mode code,
// reports, serial numbers, locator and points. Only the marks of new squares and countries
// are our own count.
TEST_F(RealEdi, ExportReproducesEveryQsoLine) {
    const std::vector<std::string> files = Files();
    if (files.empty()) GTEST_SKIP() << "no EDI logs here";
    long lines = 0;
    for (const std::string& path : files) {
        RealEntry e = Import(path);
        ASSERT_TRUE(e.result.ok) << e.name;
        ContestEntry entry = entry_;
        const ContestTally tally = TallyContest(entry, {});
        const ContestHeaderValues header = e.result.header;
        const ContestExportChoices choices;
        ExportContext c{&entry, &tally, &header, &choices, {}, e.log.value("PWWLo"), "", ""};
        std::vector<std::string> faults;
        const EdiLog back = ReadEdi(EdiText(c, kAllContestBands), faults);
        EXPECT_TRUE(faults.empty()) << e.name << " " << (faults.empty() ? "" : faults.front());
        EXPECT_EQ(back.value("PCall"), e.log.value("PCall")) << e.name;
        // The lines that were read, in file order.
        std::vector<const EdiLog::Line*> read;
        for (const EdiLog::Line& l : e.log.qsos) {
            std::string fault;
            if (EdiRecord(l, {10, 2000, "", nullptr, 0}, fault)) read.push_back(&l);
        }
        ASSERT_EQ(back.qsos.size(), read.size()) << e.name;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const std::vector<std::string>& in = read[i]->fields;
            const std::vector<std::string>& out = back.qsos[i].fields;
            ASSERT_EQ(out.size(), 15u);
            for (std::size_t f : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u}) {
                std::string want = f < in.size() ? in[f] : "";
                if (f == 0 && want.size() == 8) want = want.substr(2);
                // A report longer than the record's field is cut, and the import says so.
                if ((f == 4 || f == 6) && want.size() > 3) want.resize(3);
                // CW and SSB take the code their reports give (3 and 4 for mixed reports).
                if (f == 3 && (want == "1" || want == "2" || want == "3" || want == "4") && in[4].size() != in[6].size() &&
                    (in[4].size() == 2 || in[4].size() == 3) && (in[6].size() == 2 || in[6].size() == 3))
                    want = in[4].size() == 3 ? "4" : "3";
                if (f == 3 && (want == "3" || want == "4") && in[4].size() == in[6].size())
                    want = in[4].size() == 2 ? "1" : "2";
                if (f == 2 || f == 9) want = UpperText(want);
                if (f == 9 && !IsValidLocator(want)) continue;  // kept as typed, but no locator
                if ((f == 10 || f == 3) && want.empty()) want = "0";
                EXPECT_EQ(out[f], want) << e.name << " line " << read[i]->number << " field " << f + 1;
            }
            ++lines;
        }
    }
    std::printf("%ld QSO lines written back\n", lines);
}

}  // namespace
}  // namespace orvane
