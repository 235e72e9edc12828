// The QSO Work window's rules on a real log folder: a fixed clock, scripted answers, fake
// transceiver, and the station's own log writer, index and statistics.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/Modes.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "country/NameList.h"
#include "country/ReferenceLists.h"
#include "log/QsoRecordOps.h"
#include "qso/QsoEntryController.h"
#include "qso/CountryPanelModel.h"
#include "qso/QsoEntryRules.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

constexpr int k20m = 4, k40m = 2;
constexpr int kCw = 0, kSsb = 1, kRtty = 2;

class RecordingRadio final : public QsoRadioLink {
public:
    bool available() const override { return true; }
    bool state(RadioState& s) const override {
        s = current;
        return true;
    }
    void tune(const RadioState& s) override {
        tuned.push_back(s);
        current = s;
    }
    RadioState current{14025000, k20m, kCw};
    std::vector<RadioState> tuned;
};

class RecordingCountry final : public QsoCountryView {
public:
    void showCountry(const CountryPanelInput& in) override {
        shown = in.result.prefix;
        district = in.district;
    }
    void clearCountry() override { shown.clear(); }
    std::string shown = "(never)";
    std::string district;
};

struct Entry : ::testing::Test {
    Entry() {
        t.enableBackup();
        WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
        t.world.countryData =
            std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
        EXPECT_TRUE(ImportCountryFile(*t.world.countryData));
        t.world.statistics().reset(t.world.countryData->tables());
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.world.worked().AllocWorked(100, false, kb));
    }

    // An earlier log of the year before, indexed as the loader would.
    void Earlier(const std::vector<QsoRecord>& records) {
        WriteAll(t.dir / "LOG_2025.ORV", LogFileImage(records));
        t.logs().ScanLogFiles();
        const int file = t.logs().FindLogFile("LOG_2025.ORV");
        for (std::size_t i = 0; i < records.size(); ++i) {
            t.world.worked().AddWorked(records[i], file, static_cast<int>(i));
            t.world.statistics().AddQso(records[i]);
        }
    }

    QsoEntryController& Open() {
        c = std::make_unique<QsoEntryController>(t.services(), QsoLinks{&radio, nullptr, nullptr, &country});
        c->OpenQsoWindow();
        return *c;
    }

    std::vector<QsoRecord> Logged(int year = 2026) {
        std::vector<QsoRecord> out;
        auto bytes = ReadAll(t.dir / LogFiles::LogFileName(year));
        for (std::size_t at = 0; at + kQsoRecordSize <= bytes.size(); at += kQsoRecordSize)
            out.push_back(DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(&bytes[at], kQsoRecordSize)));
        return out;
    }

    bool Log() {
        FieldFocus focus;
        return c->LogQso(focus);
    }

    void At(int hour, int minute) { t.clock.time.time = {hour, minute, 0, 0}; }

    TestQso t;
    RecordingRadio radio;
    RecordingCountry country;
    std::unique_ptr<QsoEntryController> c;
};

std::string Trim(std::string_view s) { return std::string(s.substr(0, s.find_last_not_of(' ') + 1)); }

TEST_F(Entry, CallIsNormalisedAndShownWithTheDisplayZero) {
    auto& q = Open();
    EXPECT_TRUE(q.setCall(" dl\xD8" "abc "));
    EXPECT_EQ(q.record().callSign.str(), "DL0ABC");
    EXPECT_EQ(q.callText(), "DL\xD8" "ABC");
    EXPECT_FALSE(q.setCall("DL0ABC"));  // same call: no lookup again
    EXPECT_EQ(country.shown, "DL");
    EXPECT_EQ(q.record().country.str(), "DL");
    EXPECT_EQ(q.record().cq, 14);  // the entity has exactly one zone
    EXPECT_EQ(q.record().continent, 1);
    t.world.switches.simpleZero = true;
    EXPECT_EQ(q.callText(), "DL0ABC");

    q.setCall("I1ABC");  // two CQ zones: none guessed
    EXPECT_EQ(q.record().cq, 0);
    q.setCall("");
    EXPECT_EQ(country.shown, "");
    EXPECT_EQ(q.record().country.str(), "");
}

TEST_F(Entry, LoggingChecksFieldsInOrder) {
    struct Case {
        const char* call;
        const char* utc;
        const char* sent;
        const char* rcvd;
        QsoField field;
        std::size_t start, length;
    } cases[] = {
        {"DL", "12:05", "599", "599", QsoField::Call, 0, 2},               // too short: call selected
        {"DL1\xC4" "BC", "12:05", "599", "599", QsoField::Call, 3, 1},   // first bad character
        {"DL1ABC", "12:5x", "599", "599", QsoField::Utc, 0, 5},          // time first
        {"DL1ABC", "12:05", "", "599", QsoField::SentReport, 0, 0},
        {"DL1ABC", "12:05", "599", "", QsoField::RcvdReport, 0, 0},
    };
    for (const Case& k : cases) {
        auto& q = Open();
        q.setCall(k.call);
        if (std::string(k.utc) != "12:05") q.setUtcText(k.utc);
        q.setSentReport(k.sent);
        q.setRcvdReport(k.rcvd);
        FieldFocus focus;
        EXPECT_FALSE(q.LogQso(focus)) << k.call;
        EXPECT_EQ(focus.field, k.field) << k.call;
        EXPECT_EQ(focus.start, k.start) << k.call;
        EXPECT_EQ(focus.length, k.length) << k.call;
    }
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.ORV"));
}

TEST_F(Entry, LoggedQsoIsWrittenIndexedAndCounted) {
    t.world.operatorName = "GUESTOPERATOR";
    t.world.operatorSection.powerW[k20m] = 100;
    auto& q = Open();
    q.setBand(k20m);
    q.setCall("DL1ABC");
    q.setName("hans", true);
    q.setLocator("jo62qm", true);
    q.setManager("DL9ZZ", true);
    EXPECT_TRUE(Log());
    auto logged = Logged();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(Trim(logged[0].callSign.view()), "DL1ABC");
    EXPECT_EQ(Trim(logged[0].name.view()), "HANS");
    EXPECT_EQ(Trim(logged[0].op.view()), "GUESTOPE");
    EXPECT_EQ(logged[0].power, 100);
    EXPECT_EQ(logged[0].band, k20m);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
    EXPECT_EQ(t.world.worked().count(), 1u);
    EXPECT_EQ(t.world.lists().LookupLocator("DL1ABC"), "JO62QM");
    EXPECT_EQ(t.world.lists().ListManager("DL1ABC"), "DL9ZZ");
    EXPECT_TRUE(q.undoEnabled());
    EXPECT_EQ(q.record().callSign.str(), "");

    // The same call again: worked before, same band and mode; the name comes back.
    q.setCall("DL1ABC");
    EXPECT_EQ(q.workedStatus(), 2);
    EXPECT_EQ(q.statusLabel(), " Worked same band/mode");
    EXPECT_EQ(q.statusColour(), LabelColour::Cyan);
    EXPECT_EQ(q.record().name.str(), "HANS");
    EXPECT_EQ(q.record().locator.str(), "JO62QM");
    q.setMode(kSsb);
    EXPECT_EQ(q.workedStatus(), 1);
}

TEST_F(Entry, TimeOptions) {
    struct Case {
        const char* what;
        std::uint8_t options;
        int beginH, beginM;      // when the call was typed
        const char* typedUtc;    // nullptr: not edited
        int logH, logM;
        Answer answer;
        bool asked, logged;
        int utc1H, utc1M, utc2H, utc2M;
    } cases[] = {
        {"edited past time", qsoopt::kAskDuration, 12, 0, "09:30", 12, 40, Answer::Yes, false, true, 9, 30, 9, 30},
        {"begin, end at log", 0, 12, 0, nullptr, 12, 40, Answer::Yes, false, true, 12, 0, 12, 40},
        {"begin = end", qsoopt::kBeginIsEnd, 12, 0, nullptr, 12, 40, Answer::Yes, false, true, 12, 40, 12, 40},
        {"over midnight", qsoopt::kAskDuration, 23, 58, nullptr, 0, 10, Answer::Yes, false, true, 23, 58, 0, 10},
        {"six minutes, yes", qsoopt::kAskDuration, 10, 0, nullptr, 10, 6, Answer::Yes, true, true, 10, 0, 10, 6},
        {"six minutes, no", qsoopt::kAskDuration, 10, 0, nullptr, 10, 6, Answer::No, true, false, 0, 0, 0, 0},
        {"five minutes", qsoopt::kAskDuration, 10, 0, nullptr, 10, 5, Answer::Yes, false, true, 10, 0, 10, 5},
    };
    for (const Case& k : cases) {
        TestQso fresh;
        fresh.enableBackup();
        std::uint64_t kb = 0;
        ASSERT_TRUE(fresh.world.worked().AllocWorked(10, false, kb));
        fresh.world.operatorSection.qsoOptions = k.options;
        fresh.clock.time.time = {k.beginH, k.beginM, 0, 0};
        QsoEntryController q(fresh.services());
        q.OpenQsoWindow();
        q.setCall("DL1ABC");
        if (k.typedUtc) q.setUtcText(k.typedUtc);
        fresh.clock.time.time = {k.logH, k.logM, 0, 0};
        q.tick();  // the clock stands still while a call is entered (unless begin = end)
        fresh.messages.answers.push_back(k.answer);
        FieldFocus focus;
        EXPECT_EQ(q.LogQso(focus), k.logged) << k.what;
        const bool asked = !fresh.messages.asked.empty() &&
                           fresh.messages.asked[0].text == std::string(kDurationQuestion);
        EXPECT_EQ(asked, k.asked) << k.what;
        if (!k.logged) {
            EXPECT_EQ(q.record().callSign.str(), "DL1ABC") << k.what;  // the entry stays
            continue;
        }
        auto bytes = ReadAll(fresh.dir / "LOG_2026.ORV");
        ASSERT_EQ(bytes.size(), kQsoRecordSize) << k.what;
        QsoRecord r = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data(), kQsoRecordSize));
        EXPECT_EQ(r.utc1.hour, k.utc1H) << k.what;
        EXPECT_EQ(r.utc1.minute, k.utc1M) << k.what;
        EXPECT_EQ(r.utc2.hour, k.utc2H) << k.what;
        EXPECT_EQ(r.utc2.minute, k.utc2M) << k.what;
    }
}

TEST_F(Entry, ReportsSplitByModeAndCwPlus) {
    auto& q = Open();
    q.setMode(kCw);
    q.setCall("DL1ABC");
    q.setSentReport("599001");
    q.setRcvdReport("599PLUS");  // the window shows a typed "+" as PLUS
    EXPECT_EQ(q.record().sentRst.str(), "599");
    EXPECT_EQ(q.record().sentNr.str(), "001");
    EXPECT_EQ(q.record().rcvdNr.str(), "PLUS");
    q.setMode(kSsb);  // re-cut: the RST shortens, the number stays
    EXPECT_EQ(q.sentReport(), "59001");
    EXPECT_EQ(q.record().sentRst.str(), "59");
    EXPECT_EQ(q.record().sentNr.str(), "001");
    q.setMode(kRtty);
    EXPECT_EQ(q.sentReport(), "599001");
    q.setMode(kCw);
    EXPECT_TRUE(Log());
    EXPECT_EQ(Trim(Logged()[0].rcvdNr.view()), "+");
    EXPECT_EQ(Trim(Logged()[0].sentNr.view()), "001");
}

TEST_F(Entry, NewEntryReportsFollowTheOption) {
    auto& q = Open();
    q.setMode(kSsb);
    q.setCall("DL1ABC");
    q.setSentReport("57");
    ASSERT_TRUE(Log());
    EXPECT_EQ(q.sentReport(), "57");  // "Keep last RST"
    EXPECT_EQ(q.rcvdReport(), "59");
    q.setOptions(qsoopt::kStartWith599);
    q.setCall("DL2ABC");
    ASSERT_TRUE(Log());
    EXPECT_EQ(q.sentReport(), "59");
}

TEST_F(Entry, RecallBufferKeepsTheNewestHundred) {
    auto& q = Open();
    for (int i = 0; i < 101; ++i) {
        q.setCall("DL" + std::to_string(i) + "ABC");
        q.RemoveQso(false, false);
    }
    q.setCall("DL");  // two characters: not kept
    q.RemoveQso(false, false);
    ASSERT_EQ(q.recallCount(), 100u);
    EXPECT_EQ(q.recallBuffer().front().callSign.str(), "DL1ABC");
    EXPECT_EQ(q.recallBuffer().back().callSign.str(), "DL100ABC");
    EXPECT_EQ(q.recallLines().back(), "12:05 14010 CW DL100ABC   ");

    q.setCall("F5XYZ");
    q.RecallQso(0);
    EXPECT_EQ(q.record().callSign.str(), "DL1ABC");
    EXPECT_EQ(q.recallCount(), 100u);  // one out, the current entry in
    EXPECT_EQ(q.recallBuffer().back().callSign.str(), "F5XYZ");
    EXPECT_EQ(radio.tuned.back().frequencyHz, q.record().frequencyHz);
}

TEST_F(Entry, RecallSearchMatchesTheCallNotTheLine) {
    auto& q = Open();
    for (const char* call : {"DL1ABC", "DL1ABD", "K10AA"}) {
        q.setCall(call);
        q.RemoveQso(false, false);
    }
    const std::vector<std::string> calls = q.recallCalls();
    ASSERT_EQ(calls, (std::vector<std::string>{"DL1ABC", "DL1ABD", "K10AA"}));
    struct Case {
        const char* typed;
        int row;
    } cases[] = {
        {"DL1AB", 0}, {"dl1abd", 1}, {" k1", 2},
        {"K1\xD8", 2},      // the display zero typed as it is shown
        {"12:05", -1},      // the lines begin with the time, the calls do not
        {"1ABC", -1}, {"", -1},
    };
    for (const Case& k : cases) EXPECT_EQ(RecallSearchRow(calls, k.typed), k.row) << k.typed;
}

TEST_F(Entry, SpotQuestionOnlyWhileUnchanged) {
    auto& q = Open();
    q.TakeSpot("dl1abc", 14025500, kCw, "tnx JO62QM EU-005");
    EXPECT_TRUE(q.spotFlag());
    EXPECT_EQ(q.record().band, k20m);
    EXPECT_EQ(q.record().locator.str(), "JO62QM");
    EXPECT_EQ(q.iotaText(), "EU-005");
    t.messages.answers.push_back(Answer::No);
    EXPECT_FALSE(Log());
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text, std::string(kSpotQuestion));

    q.setFrequencyText("14026.0");
    EXPECT_FALSE(q.spotFlag());
    t.messages.clear();
    EXPECT_TRUE(Log());
    for (const std::string& text : t.messages.texts()) EXPECT_NE(text, std::string(kSpotQuestion));
}

TEST_F(Entry, ShiftEscapeRetunesToBeforeTheSpot) {
    auto& q = Open();
    radio.current = {7010000, k40m, kCw};
    q.TakeSpot("DL1ABC", 14195000, kSsb, "");
    EXPECT_EQ(radio.current.frequencyHz, 14195000);
    q.RemoveQso(true, false);
    EXPECT_EQ(radio.current.frequencyHz, 7010000);
    EXPECT_EQ(radio.current.band, k40m);
    EXPECT_EQ(q.recallCount(), 1u);
}

TEST_F(Entry, BandAndFrequencyRules) {
    auto& q = Open();
    q.setBand(k40m);
    EXPECT_EQ(q.record().frequencyHz, 7010000);  // nothing remembered: edge + 10 kHz
    q.setFrequencyText("7025,5");
    EXPECT_EQ(q.record().frequencyHz, 7025500);
    q.setBand(k20m);
    q.setBand(k40m);
    EXPECT_EQ(q.record().frequencyHz, 7025500);  // remembered for CW on 40 m
    q.setMode(kSsb);  // another frequency class
    EXPECT_EQ(q.record().frequencyHz, 7010000);
    q.setFrequencyText("14250");
    EXPECT_EQ(q.record().band, k20m);
    q.setFrequencyText("123");
    EXPECT_TRUE(q.frequencyOutsideBands());
    q.stepBand(1);
    EXPECT_EQ(q.record().band, 0);  // wraps from the unknown band to 160 m
    q.stepMode(-1);
    EXPECT_EQ(q.record().mode, kSsb - 1);
}

// A message stops when the entry goes into another mode class, however it got there; Ctrl+Shift
// asks for the "~" voice files.
TEST_F(Entry, AnotherModeClassReachesTheSender) {
    class Sender final : public QsoSenderLink {
    public:
        void sendKey(int key) override { sent.push_back(key); }
        void modeChanged(int mode) override { modes.push_back(mode); }
        void preferAlternateVoice() override { ++alternates; }
        std::vector<int> sent, modes;
        int alternates = 0;
    } sender;
    c = std::make_unique<QsoEntryController>(t.services(), QsoLinks{&radio, &sender, nullptr, &country});
    c->OpenQsoWindow();
    c->setMode(kCw);
    sender.modes.clear();
    c->setMode(kSsb);
    c->setMode(ModeIndex(Mode::Fm));  // phone still
    EXPECT_TRUE(c->takeTransceiverReading(7'012'340, kCw));
    c->TakeSpot("DL1ABC", 14'080'000, kRtty, "");
    EXPECT_EQ(sender.modes, (std::vector<int>{kSsb, kCw, kRtty}));
    c->SendKey(3, false, true);
    EXPECT_EQ(sender.alternates, 1);
    EXPECT_EQ(sender.sent, std::vector<int>{3});
}

TEST_F(Entry, TheEntryFollowsTheTransceiverAndATypedFrequencyTunesIt) {
    auto& q = Open();
    q.setMode(kCw);
    radio.tuned.clear();
    // The radio moved: the entry follows without tuning it back.
    EXPECT_TRUE(q.takeTransceiverReading(7'012'340, kSsb));
    EXPECT_EQ(q.record().frequencyHz, 7'012'340);
    EXPECT_EQ(q.record().band, k40m);
    EXPECT_EQ(q.record().mode, kSsb);
    EXPECT_EQ(q.sentReport(), "59");
    EXPECT_EQ(q.frequencyText(), "7012.3");
    EXPECT_TRUE(radio.tuned.empty());
    EXPECT_FALSE(q.takeTransceiverReading(7'012'340, kSsb));
    // RTTY by AFSK: the radio says SSB, the entry stays RTTY.
    q.setMode(kRtty);
    radio.tuned.clear();
    EXPECT_TRUE(q.takeTransceiverReading(14'080'000, kSsb));
    EXPECT_EQ(q.record().mode, kRtty);
    EXPECT_EQ(q.record().band, k20m);
    // "TRX Ctrl" off: readings are ignored.
    q.setFollowTransceiver(false);
    EXPECT_FALSE(q.takeTransceiverReading(3'550'000, kCw));
    EXPECT_EQ(q.record().frequencyHz, 14'080'000);
    q.setFollowTransceiver(true);
    // Typing tunes once the text is a frequency in a band.
    q.setFrequencyText("702");
    EXPECT_TRUE(radio.tuned.empty());
    q.setFrequencyText("7025");
    ASSERT_EQ(radio.tuned.size(), 1u);
    EXPECT_EQ(radio.tuned[0].frequencyHz, 7'025'000);
    EXPECT_EQ(radio.tuned[0].mode, kRtty);
}

TEST_F(Entry, EarlierQsosFillEmptyFields) {
    QsoRecord a = QsoRecordBuilder().call("DL1ABC").date(2025, 3, 1).time(10, 0).band(k20m);
    a.name = "HANS";
    a.locator = "JO62QM";
    a.district = "B01";
    a.qslFlags = 3;  // never print
    QsoRecord b = QsoRecordBuilder().call("DL1ABC").date(2025, 4, 1).time(10, 0).band(k40m);
    b.locator = "JO62QN";
    b.district = "B01";
    Earlier({a, b});
    auto& q = Open();
    q.setCall("DL1ABC");
    EXPECT_EQ(q.record().name.str(), "HANS");
    EXPECT_EQ(q.record().locator.str(), "");  // two locators: none taken
    EXPECT_EQ(q.record().district.str(), "B01");
    EXPECT_EQ(q.record().printMark(), 2);
    EXPECT_EQ(q.infoText(), "Name: HANS\nDistrict: B01");

    // A typed field is kept through a new call; the others are reset.
    q.setName("FRITZ", true);
    q.setCall("DL1ABCD");
    EXPECT_EQ(q.record().name.str(), "FRITZ");
    EXPECT_EQ(q.record().district.str(), "");
}

TEST_F(Entry, SetCountryShowsTheChosenEntityWithoutTheOldDistrict) {
    QsoRecord a = QsoRecordBuilder().call("DL1ABC").date(2025, 3, 1).band(k20m);
    a.district = "B01";
    Earlier({a});
    auto& q = Open();
    q.setCall("DL1ABC");
    EXPECT_EQ(country.shown, "DL");
    EXPECT_EQ(country.district, "B01");

    q.ChooseCountry([](CountryResult& result, ResolveContext&) {
        result.prefix = "F";
        result.status = kResolved;
        return true;
    });
    EXPECT_EQ(country.shown, "F");
    EXPECT_EQ(country.district, "");  // not looked up in the list of F
    EXPECT_EQ(q.record().district.str(), "B01");  // the entry keeps what it was given
    q.setBand(k40m);  // the panel shown again for the same call
    EXPECT_EQ(country.district, "");

    q.setCall("DL1ABCD");  // a new call: its own district again
    q.setDistrict("C02", true);
    q.setCall("DL1ABC");
    EXPECT_EQ(country.district, "C02");
}

TEST_F(Entry, WorkedListFollowsTheTypedCallAndTheSearchToggles) {
    Earlier({QsoRecordBuilder().call("DL1ABC").date(2025, 3, 1).band(k20m).mode(kCw),
             QsoRecordBuilder().call("DL1ABD").date(2025, 3, 2).band(k40m).mode(kCw)});
    t.world.lists().publishMasters(BuildMasterList({"DL1ABZ"}));
    t.world.lists().AddLocator("DL1ABX", "JO31AA", true);
    t.world.lists().AddManager("DL1ABY", "DL9ZZ", true);
    auto& q = Open();
    EXPECT_FALSE(q.workedListShown());
    EXPECT_EQ(t.world.operatorSection.workedSearch, worksearch::kMaster | worksearch::kLocator);

    auto texts = [&] {
        std::vector<std::string> out;
        for (const SimilarCall& s : q.similarCalls()) out.push_back(s.text);
        return out;
    };
    const unsigned before = q.workedListRevision();
    q.setCall("DL1AB");
    EXPECT_TRUE(q.workedListShown());
    EXPECT_NE(q.workedListRevision(), before);
    EXPECT_TRUE(q.earlierQsos().empty());
    // The log's calls, then the master and locator lists (on by default), not the managers.
    EXPECT_EQ(texts(), (std::vector<std::string>{"DL1ABC", "DL1ABD", "DL1ABZ", "DL1ABX JO31AA"}));
    EXPECT_TRUE(q.similarCalls()[0].sameBandClass);  // 20 m CW like the entry
    EXPECT_FALSE(q.similarCalls()[1].sameBandClass);

    // The toggles change the list at once and are kept in the settings.
    q.setWorkedSearch(worksearch::kMaster, false);
    q.setWorkedSearch(worksearch::kManager, true);
    EXPECT_EQ(t.world.operatorSection.workedSearch, worksearch::kLocator | worksearch::kManager);
    EXPECT_FALSE(q.workedSearch(worksearch::kMaster));
    EXPECT_EQ(texts(), (std::vector<std::string>{"DL1ABC", "DL1ABD", "DL1ABX JO31AA", "DL1ABY via DL9ZZ"}));

    q.setCall("DL1ABC");  // worked: its earlier QSO, and itself among the similar calls
    ASSERT_EQ(q.earlierQsos().size(), 1u);
    EXPECT_EQ(q.earlierQsos()[0].record.callSign.str(), "DL1ABC");
    EXPECT_EQ(texts().front(), "DL1ABC");

    q.setCall("");
    EXPECT_FALSE(q.workedListShown());
    EXPECT_TRUE(q.earlierQsos().empty());
    EXPECT_TRUE(q.similarCalls().empty());
}

TEST_F(Entry, ManagerListProposesOnlyTheOnlyManagerOfTheCall) {
    ASSERT_TRUE(t.world.lists().AddManager("VP8ABC", "G3XYZ", true));
    ASSERT_TRUE(t.world.lists().AddManager("ZS8Z", "K1AA", true));
    ASSERT_TRUE(t.world.lists().AddManager("ZS8Z", "ZS1ZZ", true));
    auto& q = Open();
    q.setCall("VP8ABC");
    EXPECT_EQ(q.record().manager.str(), "G3XYZ");
    q.setCall("ZS8Z");
    EXPECT_EQ(q.record().manager.str(), "");  // two in the list: no guess
    EXPECT_EQ(q.managerChoices().size(), 2u);  // both offered in the choice

    // An earlier QSO's manager comes before the list's.
    QsoRecord earlier = QsoRecordBuilder().call("VP8ABC").date(2025, 3, 1).time(10, 0).band(k20m);
    earlier.manager = "M0AAA";
    Earlier({earlier});
    q.setCall("");
    q.setCall("VP8ABC");
    EXPECT_EQ(q.record().manager.str(), "M0AAA");
}

TEST_F(Entry, NameListProposalAndNoteButtons) {
    auto names = std::make_shared<NameList>();
    names->entries = {{"DL1ABC", "HANS"}};
    t.world.names = names;
    auto& q = Open();
    q.setCall("EA8/DL1ABC");
    EXPECT_EQ(q.record().name.str(), "HANS");

    q.setLocator("jo62qm", true);
    EXPECT_EQ(q.NoteLocator().field, QsoField::Locator);
    EXPECT_EQ(q.statusLabel(), "*** Call / Locator stored. ***");
    EXPECT_EQ(q.statusColour(), LabelColour::Green);
    q.setManager("RAEM", true);
    EXPECT_EQ(q.NoteManager().field, QsoField::Manager);
    EXPECT_EQ(q.statusLabel(), "*** Call / Manager stored. ***");
    EXPECT_EQ(t.world.lists().LookupLocator("EA8/DL1ABC"), "JO62QM");
    EXPECT_EQ(t.world.lists().ListManager("EA8/DL1ABC"), "RAEM");
    const auto text = [](std::vector<std::uint8_t> b) { return std::string(b.begin(), b.end()); };
    EXPECT_NE(text(ReadAll(t.dir / "LCTR_OWN.TXT")).find("EA8/DL1ABC;JO62QM"), std::string::npos);
    EXPECT_NE(text(ReadAll(t.dir / "MNGR_OWN.TXT")).find("EA8/DL1ABC RAEM"), std::string::npos);

    q.setCall("DL");  // too short: the focus goes to the call, nothing is stored
    EXPECT_EQ(q.NoteLocator().field, QsoField::Call);
}

TEST_F(Entry, UndoAndRecallAvailabilityAndTimeOptions) {
    auto& q = Open();
    q.setCall("DL1ABC");
    ASSERT_TRUE(Log());
    EXPECT_FALSE(q.undoAvailable());  // the logs are not in the index yet
    // A window opened later finds this year's log without a QSO logged in it.
    QsoEntryController later(t.services());
    later.OpenQsoWindow();
    later.setLogsLoaded(true);
    EXPECT_TRUE(later.undoAvailable());
    EXPECT_FALSE(later.recallAvailable());
    later.setCall("F5XYZ");
    later.RemoveQso(false, false);
    EXPECT_TRUE(later.recallAvailable());
    ASSERT_TRUE(later.ChangeQso(0));
    EXPECT_FALSE(later.undoAvailable());
    EXPECT_FALSE(later.recallAvailable());
    later.LeaveChangeMode();

    q.setOption(qsoopt::kDxpedition, true);
    q.setTimeOption(qsoopt::kBeginIsEnd);
    q.setTimeOption(qsoopt::kAskDuration);
    EXPECT_EQ(q.options(), qsoopt::kDxpedition | qsoopt::kAskDuration);
    q.setTimeOption(0);
    EXPECT_EQ(q.options(), qsoopt::kDxpedition);
}

struct Change : Entry {
    // Three QSOs logged in this year's file; the QSO window back to an empty entry.
    QsoEntryController& Three() {
        auto& q = Open();
        for (const char* call : {"DL1ABC", "F5XYZ", "VK2AB"}) {
            q.setCall(call);
            EXPECT_TRUE(Log());
        }
        return q;
    }
    std::size_t Found(const char* call) { return t.world.worked().CollectWorked(call, false).size(); }
};

TEST_F(Change, KeepPutsTheQsoBackOnce) {
    auto& q = Three();
    q.setCall("W1AW");  // the entry waits for the change to end
    ASSERT_TRUE(q.ChangeQso(1));
    EXPECT_TRUE(q.changeMode());
    EXPECT_EQ(q.record().callSign.str(), "F5XYZ");
    EXPECT_EQ(Found("F5XYZ"), 0u);
    t.messages.answers.push_back(Answer::No);
    q.RemoveQso(false, false);
    EXPECT_FALSE(q.changeMode());
    EXPECT_EQ(Found("F5XYZ"), 1u);
    EXPECT_EQ(t.world.worked().count(), 3u);
    EXPECT_EQ(q.record().callSign.str(), "W1AW");
    EXPECT_EQ(Logged().size(), 3u);
}

TEST_F(Change, LogRewritesInPlace) {
    auto& q = Three();
    ASSERT_TRUE(q.ChangeQso(0));
    q.setName("OTTO", true);
    EXPECT_TRUE(Log());
    EXPECT_FALSE(q.changeMode());
    auto logged = Logged();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(Trim(logged[0].name.view()), "OTTO");
    EXPECT_EQ(Found("DL1ABC"), 1u);
    EXPECT_EQ(t.world.worked().count(), 3u);
}

TEST_F(Change, DeleteLastShortensTheFile) {
    auto& q = Three();
    ASSERT_TRUE(q.ChangeQso(2));
    t.messages.answers.push_back(Answer::Yes);
    q.RemoveQso(false, false);
    EXPECT_FALSE(q.changeMode());
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV").size(), 2 * kQsoRecordSize);
    EXPECT_EQ(Found("VK2AB"), 0u);
    EXPECT_EQ(t.world.worked().count(), 2u);
}

TEST_F(Change, FailedDeleteKeepsChangeModeAndTheQsoComesBack) {
    auto& q = Three();
    ASSERT_TRUE(q.ChangeQso(1));
    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    t.messages.answers.push_back(Answer::Yes);
    q.RemoveQso(false, false);
    EXPECT_TRUE(q.changeMode());
    EXPECT_EQ(Logged().size(), 3u);
    EXPECT_EQ(Trim(Logged()[1].callSign.view()), "F5XYZ");
    // Closing the window ends Change mode: the QSO is indexed again, once.
    q.LeaveChangeMode();
    EXPECT_EQ(Found("F5XYZ"), 1u);
    EXPECT_EQ(t.world.worked().count(), 3u);
}

TEST_F(Change, UnreadableIndexStaysNew) {
    auto& q = Three();
    q.setCall("W1AW");
    EXPECT_FALSE(q.ChangeQso(7));
    EXPECT_FALSE(q.changeMode());
    EXPECT_EQ(q.record().callSign.str(), "W1AW");
}

TEST_F(Entry, DxpeditionRateAndNextCall) {
    t.world.operatorSection.qsoOptions = qsoopt::kDxpedition;
    auto& q = Open();
    At(12, 0);
    q.setCall("DL1ABC");
    q.setNextCall("f5xyz");
    EXPECT_TRUE(Log());
    EXPECT_EQ(q.record().callSign.str(), "F5XYZ");  // the next call moves up
    EXPECT_EQ(q.nextCall(), "");
    At(12, 30);
    EXPECT_TRUE(Log());
    At(12, 35);
    QsoRate r = q.rate();
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.lastHour, 2);
    EXPECT_EQ(r.tenMinutes, 6);
    // Esc with the focus in "Next call sign" empties only that field.
    q.setCall("VK2AB");
    q.setNextCall("W1AW");
    q.RemoveQso(false, true);
    EXPECT_EQ(q.nextCall(), "");
    EXPECT_EQ(q.record().callSign.str(), "VK2AB");
}

TEST(EntryRules, UtcFieldAndCallCheck) {
    QsoTime t;
    for (const char* ok : {"12:05", "1205", "2:05", "12:05 UTC", " 23:59 "}) EXPECT_TRUE(ParseUtcField(ok, t)) << ok;
    for (const char* bad : {"", "12:5", "24:00", "12:60", "12.05", "125", "12:05x"}) EXPECT_FALSE(ParseUtcField(bad, t)) << bad;
    EXPECT_TRUE(LongerThanFiveMinutes({0, 10}, {6, 10}));
    EXPECT_FALSE(LongerThanFiveMinutes({58, 23}, {10, 0}));
    EXPECT_EQ(RecutReport("59", kSsb, kCw), "599");
    EXPECT_EQ(RecutReport("579123", kCw, kSsb), "57123");
    EXPECT_EQ(ReplaceFirstPlus("PLUSPLUS"), "+PLUS");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The round through the QSO window's entry: parked stations keep what was typed for them, a
// logged one leaves, and Change mode leaves the round alone.
TEST_F(Change, RoundMembersKeepTheirEntriesAndLeaveWhenLogged) {
    auto& q = Three();
    q.setLogsLoaded(true);
    q.setCall("OH2BH");
    q.setName("MARTTI", true);
    ASSERT_TRUE(q.AddCallSign());
    EXPECT_TRUE(q.round().visible());
    EXPECT_EQ(q.record().callSign.length, 0);
    q.setCall("JA1XYZ");
    ASSERT_TRUE(q.AddCallSign());
    q.setCall("W1AW");
    EXPECT_EQ(q.round().lines(), (std::vector<std::string>{"OH2BH           MARTTI", "JA1XYZ", "W1AW", ""}));

    EXPECT_TRUE(q.StepRound(+1));  // W1AW to the free line
    EXPECT_EQ(q.record().callSign.length, 0);
    EXPECT_TRUE(q.StepRound(+1));  // round to the first member
    EXPECT_EQ(q.record().callSign.str(), "OH2BH");
    EXPECT_EQ(q.record().name.str().substr(0, 6), "MARTTI");

    // Change mode does not touch the round: no stepping, no mirroring.
    ASSERT_TRUE(q.ChangeQso(0));
    EXPECT_FALSE(q.StepRound(+1));
    EXPECT_FALSE(q.AddCallSign());
    EXPECT_EQ(q.round().lines()[0], "OH2BH           MARTTI");
    q.LeaveChangeMode();
    EXPECT_EQ(q.record().callSign.str(), "OH2BH");

    // OH2BH logged: its line leaves and the next member (JA1XYZ) comes into the entry.
    ASSERT_TRUE(Log());
    EXPECT_EQ(q.round().lines(), (std::vector<std::string>{"JA1XYZ", "W1AW", ""}));
    EXPECT_EQ(q.record().callSign.str(), "JA1XYZ");
    EXPECT_TRUE(q.addCallEnabled());
    q.RemoveQso(false, false);  // removed: it leaves as well
    EXPECT_EQ(q.record().callSign.str(), "W1AW");
    ASSERT_TRUE(Log());
    EXPECT_FALSE(q.round().visible());
    EXPECT_EQ(q.record().callSign.length, 0);
    EXPECT_FALSE(q.addCallEnabled());
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The callbook's name goes into the name field unless the operator typed another one there.
TEST_F(Entry, CallbookNameAndDistrictGoWhereTheOperatorDidNotType) {
    auto& q = Open();
    q.setCall("DL1ABC");
    q.TakeCallbook({"HANS", "D01"});
    EXPECT_EQ(Trim(q.record().name.view()), "HANS");
    EXPECT_EQ(Trim(q.record().district.view()), "D01");
    q.TakeCallbook({"KARL", "D02"});  // what the callbook gave before may be replaced
    EXPECT_EQ(Trim(q.record().name.view()), "KARL");
    q.setName("FRITZ", true);
    q.TakeCallbook({"OTTO", ""});
    EXPECT_EQ(Trim(q.record().name.view()), "FRITZ");
    EXPECT_EQ(Trim(q.record().district.view()), "D02");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Following the beacons never parks anything in the recall list, and the entry of before comes
// back with its call, frequency and mode when the beacon window closes.
TEST_F(Entry, FollowingBeaconsLeavesTheRecallListAlone) {
    auto& q = Open();
    q.setMode(kSsb);
    q.setFrequencyText("7150");
    q.setCall("DL1ABC");
    q.BeginBeaconFollow();
    for (const char* beacon : {"4U1UN", "VE8AT", "W6WX"}) q.TakeBeacon(beacon, 14100000);
    EXPECT_EQ(q.record().callSign.str(), "W6WX");
    EXPECT_EQ(q.record().mode, kCw);
    EXPECT_EQ(q.record().frequencyHz, 14100000);
    EXPECT_EQ(q.recallCount(), 0u);
    q.EndBeaconFollow();
    EXPECT_EQ(q.record().callSign.str(), "DL1ABC");
    EXPECT_EQ(q.record().mode, kSsb);
    EXPECT_EQ(q.record().frequencyHz, 7150000);
    EXPECT_EQ(q.recallCount(), 0u);
    EXPECT_FALSE(q.spotFlag());
    q.TakeBeacon("OH2B", 14100000);  // not following: nothing happens
    EXPECT_EQ(q.record().callSign.str(), "DL1ABC");
}

}  // namespace
}  // namespace orvane
