// The log editors' models: the paging of the full editor, its store with every check, the
// short editor's row store (reports never corrupted), and that every store keeps the twin, the
// worked index and the statistics in step with the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>
#include <tuple>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "country/CountryFileParser.h"
#include "country/ResolveCall.h"
#include "log/BandFromText.h"
#include "edit/EditorLookups.h"
#include "edit/FullEditor.h"
#include "edit/ShortEditorRow.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Each test gets its own log with backups on, optionally the fixture country data, and qsos
// generated records. The statistics are reset to the country tables before any QSO reaches them.
struct Editing {
    explicit Editing(int qsos = 0, bool withCountries = true) {
        t.enableBackup();
        if (withCountries) {
            WriteAll(t.dir / "CNTY_OWN.TXT", ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT"));
            t.world.countryData = std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
            EXPECT_TRUE(ImportCountryFile(*t.world.countryData));
            t.world.statistics().reset(t.world.countryData->tables());
        }
        // Power is 100 W on every band index except 4, which is 750. The first full-editor test
        // enters 14025 and expects 750, so that frequency falls on band index 4.
        t.world.operatorSection.powerW.fill(100);
        t.world.operatorSection.powerW[4] = 750;
        std::vector<QsoRecord> recs;
        for (int i = 0; i < qsos; ++i) {
            // Day and month are wrapped so every date is valid. For example, i = 13 gives DL13AB
            // on 14 February at 13:13.
            QsoRecord r = QsoRecordBuilder().call("DL" + std::to_string(i) + "AB").date(2026, 1 + i % 12, 1 + i % 28).time(i % 24, i % 60);
            r.country = "DL";
            r.countryState = 0;
            recs.push_back(r);
        }
        int table = 0;
        // AppendBatch runs only when there are records, so Editing() leaves the log file absent.
        if (!recs.empty()) { EXPECT_TRUE(t.logs().AppendBatch(kLog, recs, table)); }
        // Loading messages are cleared so each test sees only the messages its own edits raise.
        t.messages.clear();
    }
    LogEditServices services() {
        return {t.logs(), t.messages, t.clock, t.world.lists(), t.world.countryData, t.world.operatorSection.powerW,
                t.world.operatorName, t.stationNumber};
    }
    // Returns the record at index in kLog; present is not looked at.
    QsoRecord read(int index) {
        QsoRecord r;
        bool present = false;
        t.logs().ReadQsoAt(r, kLog, index, present);
        return r;
    }
    // The old record is read and announced as removed before the replacement is written. This
    // order lets the worked index and statistics drop the old QSO before WriteQso adds the new
    // one.
    void write(int index, QsoRecord r) {
        int table = 0;
        t.logs().AnnounceRemoved(read(index), t.logs().FindLogFile(kLog), index);
        ASSERT_TRUE(t.logs().WriteQso(r, kLog, {}, index, table));
    }
    std::string kLog = "LOG_2026.ORV";
    TestQso t;
};

// Example: {99, 50, 46} puts position 50 on the fifth row (50 - 4). Both 99 and 100 give 91, so
// the last page shows QSOs 91 to 99 and the empty row 100. {-1, 0, 0} is an empty file showing
// only its empty row.
TEST(FullEditorPaging, TheCurrentQsoStaysOnTheFifthRow) {
    // Opening: position -> first listed row.
    struct Open {
        int last, position, first;
    } opens[] = {{-1, 0, 0}, {5, 5, 0}, {99, 99, 91}, {99, 100, 91}, {99, 50, 46}, {99, 3, 0}, {8, 8, 0}, {9, 9, 1}};
    for (const Open& o : opens) EXPECT_EQ(PageFirstAtOpen(o.position, o.last), o.first) << o.last << " " << o.position;

    // Moving one down from the top: the page holds still until the current QSO reaches row 5.
    const int count = 100;
    int first = 0, position = 0;
    std::vector<int> firsts;
    // Each step moves down by one from the top and records the new first row. The assertions check
    // that the current QSO never leaves the page.
    for (int i = 0; i < 100; ++i) {
        first = PageFirstAfterMove(first, position, position + 1, count);
        ++position;
        firsts.push_back(first);
        ASSERT_GE(position - first, 0);
        ASSERT_LT(position - first, kFullPageRows);
    }
    // Positions 1 to 4 keep first at 0. Position 5 gives first 1, which puts it on the fifth row.
    EXPECT_EQ(std::vector<int>(firsts.begin(), firsts.begin() + 6), (std::vector<int>{0, 0, 0, 0, 1, 2}));
    // firsts[50] belongs to position 51, so first is 47 here.
    EXPECT_EQ(51 - firsts[50], kFullCurrentRow - 1);  // position 51 on row 5
    EXPECT_EQ(firsts.back(), count - 9);  // the last page: nine QSOs and the empty row
    // A page step and a jump keep the current QSO visible.
    EXPECT_EQ(PageFirstAfterMove(91, 100, 0, count), 0);
    EXPECT_EQ(PageFirstAfterMove(0, 4, 40, count), 36);
}

// In an empty log, the working QSO sits on the empty row 0 and is pre-filled with the test clock's
// year. Moving to 1 stores it, which creates the file.
TEST(FullEditor, AFileWithoutQsosTakesTheFirstOneAndCreatesTheFile) {
    Editing e;
    FullEditor ed(e.services());
    ed.open(e.kLog, true, -1);
    EXPECT_EQ(ed.last(), -1);
    EXPECT_EQ(ed.position(), 0);
    EXPECT_FALSE(ed.storedPresent());
    EXPECT_EQ(ed.working().date.year, 2026);
    ed.working().date = {11, 12, 2026};
    ed.setBeginTime(12, 30);
    EXPECT_TRUE(ed.setFrequencyText("14025"));
    EXPECT_EQ(ed.working().power, 750);
    // The literal is split so that a is not read as a third hex digit of the \xD8 escape. Besides
    // reading the byte as zero, the call is upper-cased.
    ed.setCall("dl\xD8" "abc");  // slashed zero
    EXPECT_EQ(ed.working().callSign.str(), "DL0ABC");
    // Setting the call fills in the defaults: sent report 599, and country DL with CQ zone 14
    // taken from the fixture tables.
    EXPECT_EQ(ed.working().sentRst.str(), "599");
    EXPECT_EQ(ed.working().country.str(), "DL");
    EXPECT_EQ(ed.working().cq, 14);
    // moveTo stores the working QSO before moving; ok is false when that store fails.
    ASSERT_TRUE(ed.moveTo(1).ok);
    EXPECT_EQ(ed.last(), 0);
    QsoRecord r = e.read(0);
    EXPECT_EQ(r.callSign.str(), "DL0ABC");
    // A yearly log stores ordinary 1; a contest file stores 0, as
    // ContestFilesStoreOrdinaryZeroAndFindSkipsDeleted shows.
    EXPECT_EQ(r.ordinary, 1);
    EXPECT_EQ(r.utc2.hour, 12);
    EXPECT_EQ(r.utc2.minute, 30);
    // The backup twin must be byte-identical to the log after every successful store.
    EXPECT_EQ(ReadAll(e.t.dir / e.kLog), ReadAll(e.t.backupDir() + e.kLog));
    // The file's dates in the table follow the new QSO.
    const LogFileEntry& entry = e.t.logs().table().at(e.t.logs().FindLogFile(e.kLog));
    // The file table's last date moves to the new QSO's date and time, and the worked index gains
    // its entry.
    EXPECT_EQ(entry.last, QsoDateTime(r));
    EXPECT_EQ(e.t.world.worked().count(), 1u);
}

// Each row edits QSO 1 of three and queues the answers for any prompt. It then stores and checks
// ok, the field to focus and, when given, the stored record.
TEST(FullEditor, StoreChecks) {
    struct Row {
        const char* what;
        std::function<void(FullEditor&)> edit;
        std::deque<Answer> answers;
        bool ok;
        EditField focus;
        std::function<void(const QsoRecord&)> check;
    } rows[] = {
        {"unreadable frequency", [](FullEditor& ed) { ed.setFrequencyText("abc"); }, {Answer::Retry}, false, EditField::Frequency,
         nullptr},
        {"unknown country, No", [](FullEditor& ed) { ed.setCountry("XX9"); }, {Answer::No}, false, EditField::Country,
         nullptr},
        {"unknown country, Yes", [](FullEditor& ed) { ed.setCountry("XX9"); }, {Answer::Yes}, true, EditField::None,
         [](const QsoRecord& r) { EXPECT_EQ(r.countryState, 2); }},
        {"empty country, OK", [](FullEditor& ed) { ed.setCountry(""); }, {Answer::Ok}, false, EditField::Country, nullptr},
        {"empty country, Ignore", [](FullEditor& ed) { ed.setCountry(""); }, {Answer::Ignore}, true, EditField::None,
         [](const QsoRecord& r) { EXPECT_EQ(r.countryState, 1); }},
        {"31 April", [](FullEditor& ed) { ed.working().date = {31, 4, 2026}; }, {}, false, EditField::Day, nullptr},
        {"end time emptied", [](FullEditor& ed) {
             // With utc2 zeroed and then marked empty, the stored end time takes the begin hour.
             ed.working().utc2 = {0, 0};
             ed.setEndTimeEmpty(true, true);
         },
         {}, true, EditField::None, [](const QsoRecord& r) { EXPECT_EQ(r.utc2.hour, r.utc1.hour); }},
    };
    for (const Row& row : rows) {
        Editing e(3);
        FullEditor ed(e.services());
        ed.open(e.kLog, true, 1);
        row.edit(ed);
        e.t.messages.answers = row.answers;
        StoreResult r = ed.store();
        EXPECT_EQ(r.ok, row.ok) << row.what;
        EXPECT_EQ(r.focus, row.focus) << row.what;
        if (row.check) row.check(e.read(1));
        // The twin matches the log whether or not the store succeeded.
        EXPECT_EQ(ReadAll(e.t.dir / e.kLog), ReadAll(e.t.backupDir() + e.kLog)) << row.what;
    }
}

// QSO 1 is rewritten with only a band and no frequency. Leaving it unchanged writes nothing. After
// a name edit it is written, and frequencyHz stays 0 instead of being filled in from the band.
TEST(FullEditor, UnchangedOrBandOnlyQsosAreNotWritten) {
    Editing e(3);
    QsoRecord bandOnly = e.read(1);
    bandOnly.frequencyHz = 0;
    bandOnly.band = 4;
    e.write(1, bandOnly);
    const auto before = ReadAll(e.t.dir / e.kLog);
    FullEditor ed(e.services());
    ed.open(e.kLog, true, 1);
    ASSERT_TRUE(ed.moveTo(2).ok);  // nothing changed: nothing written, no new stamp
    EXPECT_EQ(ReadAll(e.t.dir / e.kLog), before);
    ASSERT_TRUE(ed.moveTo(1).ok);
    ed.working().name = "HANS";
    ASSERT_TRUE(ed.moveTo(2).ok);
    EXPECT_EQ(e.read(1).name.str(), "HANS");
    EXPECT_EQ(e.read(1).frequencyHz, 0);
}

// Storing with QSL sent raises the counter to 1 and stamps the test clock's day 11. Emptying the
// call deletes the record on store. That takes the counter back to 0 and the worked index from 3
// entries to 2.
TEST(FullEditor, DeletingThroughAnEmptyCallAndTheCounters) {
    Editing e(3);
    FullEditor ed(e.services());
    ed.open(e.kLog, true, 1);
    ed.setQslSent(true);
    ASSERT_TRUE(ed.store().ok);
    EXPECT_EQ(e.t.world.statistics().qslSent(), 1);
    EXPECT_EQ(DecodeDate(e.read(1).sendDate).day, 11);  // today, as the date picker showed it
    ed.setCall("");
    ASSERT_TRUE(ed.store().ok);
    EXPECT_TRUE(e.read(1).deleted());
    EXPECT_EQ(e.t.world.statistics().qslSent(), 0);
    EXPECT_EQ(e.t.world.worked().count(), 2u);
    EXPECT_EQ(ReadAll(e.t.dir / e.kLog), ReadAll(e.t.backupDir() + e.kLog));
}

// The injected ENOSPC write failure makes moveTo fail. The editor stays on QSO 1 with the unsaved
// name, and the worked index keeps its three entries, so nothing is dropped or counted twice.
TEST(FullEditor, AFailedWriteKeepsTheQsoAndTheIndex) {
    Editing e(3);
    FullEditor ed(e.services());
    ed.open(e.kLog, true, 1);
    ed.working().name = "OTTO";
    e.t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC, true);
    EXPECT_FALSE(ed.moveTo(2).ok);
    EXPECT_EQ(ed.position(), 1);
    EXPECT_EQ(ed.working().name.str(), "OTTO");
    EXPECT_EQ(e.t.world.worked().count(), 3u);
}

// Passing false to open treats the file as a contest log, so the stored QSO gets ordinary 0.
TEST(FullEditor, ContestFilesStoreOrdinaryZeroAndFindSkipsDeleted) {
    Editing e(5);
    FullEditor ed(e.services());
    ed.open(e.kLog, false, 0);
    ed.working().name = "X";
    ASSERT_TRUE(ed.store().ok);
    EXPECT_EQ(e.read(0).ordinary, 0);
    // Lower-case "3a" finds DL3AB at index 3. "DL" with false and "ZZ" with true both give -1.
    EXPECT_EQ(ed.find("3a", true), 3);
    EXPECT_EQ(ed.find("DL", false), -1);
    EXPECT_EQ(ed.find("ZZ", true), -1);
}

// For each report and number pair, ShortRowCells followed by an unchanged StoreShortRow must write
// nothing. This covers leading zeros, a lone "5", an empty number and a 19-digit number.
TEST(ShortRow, ReportsAndNumbersSurviveANameEdit) {
    struct Row {
        const char* rst;
        const char* nr;
    } rows[] = {{"59", "12"}, {"599", "001234"}, {"5", ""}, {"599", ""}, {"59", "1234567890123456789"}};
    for (const Row& row : rows) {
        Editing e(1);
        QsoRecord r = e.read(0);
        r.sentRst = row.rst;
        r.sentNr = row.nr;
        r.rcvdRst = row.rst;
        r.rcvdNr = row.nr;
        // 14025050 Hz has more precision than the frequency cell shows. A name edit must keep it
        // rather than rounding it to the cell's text.
        r.frequencyHz = 14025050;  // finer than the cell shows
        e.write(0, r);
        const auto before = ReadAll(e.t.dir / e.kLog);
        ShortCells cells = ShortRowCells(e.read(0));
        LogEditServices s = e.services();
        ShortStoreResult unchanged = StoreShortRow(s, e.kLog, 2026, 0, cells, 0);
        EXPECT_TRUE(unchanged.ok);
        EXPECT_FALSE(unchanged.written) << row.rst << "/" << row.nr;
        EXPECT_EQ(ReadAll(e.t.dir / e.kLog), before);
        cells[static_cast<int>(ShortColumn::Name)] = "HANS";
        ASSERT_TRUE(StoreShortRow(s, e.kLog, 2026, 0, cells, 0).written);
        QsoRecord after = e.read(0);
        EXPECT_EQ(after.name.str(), "HANS");
        EXPECT_EQ(after.sentRst.str(), row.rst);
        EXPECT_EQ(after.sentNr.str(), row.nr);
        EXPECT_EQ(after.rcvdNr.str(), row.nr);
        EXPECT_EQ(after.frequencyHz, 14025050);
    }
    // A typed report cell splits at the third character.
    Editing e(1);
    ShortCells cells = ShortRowCells(e.read(0));
    // "57 0042" is split after three characters: "57 " gives the report "57" and the rest gives
    // the number "0042".
    cells[static_cast<int>(ShortColumn::Sent)] = "57 0042";
    LogEditServices s = e.services();
    ASSERT_TRUE(StoreShortRow(s, e.kLog, 2026, 0, cells, 0).written);
    EXPECT_EQ(e.read(0).sentRst.str(), "57");
    EXPECT_EQ(e.read(0).sentNr.str(), "0042");
}

// Each row puts one bad cell into QSO 0, dated 10 January, and checks ok, focus and whether a
// choice list opens. It compares the first message shown against row.message, or "" when no
// message appears.
TEST(ShortRow, Checks) {
    struct Row {
        ShortColumn column;
        std::string text;
        std::deque<Answer> answers;
        bool ok;
        ShortColumn focus;
        bool openList;
        std::string message;
    } rows[] = {
        {ShortColumn::Month, "Foo", {}, false, ShortColumn::Month, true, ""},
        {ShortColumn::Day, "32", {}, false, ShortColumn::Day, false, "Value outside range of 1...31."},
        {ShortColumn::Day, "x", {}, false, ShortColumn::Day, false, "Value outside range of 1...31."},
        {ShortColumn::Utc, "960", {}, false, ShortColumn::Utc, false, "Value outside range of 0...59."},
        {ShortColumn::Utc, "5", {}, false, ShortColumn::Utc, false, "Value outside range of 0...23."},
        {ShortColumn::Mode, "XYZ", {}, false, ShortColumn::Mode, true, ""},
        {ShortColumn::Call, "", {}, false, ShortColumn::Call, false, std::string(editmsg::kCallRequired)},
        {ShortColumn::Country, "", {Answer::Ok}, false, ShortColumn::Country, false,
         std::string(editmsg::kCountryRequired)},
        {ShortColumn::Country, "", {Answer::Ignore}, true, ShortColumn::Call, false,
         std::string(editmsg::kCountryRequired)},
    };
    for (const Row& row : rows) {
        Editing e(1);
        QsoRecord r = e.read(0);
        r.date = {10, 1, 2026};
        e.write(0, r);
        ShortCells cells = ShortRowCells(e.read(0));
        cells[static_cast<int>(row.column)] = row.text;
        e.t.messages.answers = row.answers;
        LogEditServices s = e.services();
        ShortStoreResult res = StoreShortRow(s, e.kLog, 2026, 0, cells, 0);
        EXPECT_EQ(res.ok, row.ok) << row.text;
        EXPECT_EQ(res.focus, row.focus) << row.text;
        EXPECT_EQ(res.openList, row.openList) << row.text;
        EXPECT_EQ(e.t.messages.texts().empty() ? "" : e.t.messages.texts().front(), row.message) << row.text;
    }
    // 30 February is refused with the month's own range.
    Editing e(1);
    ShortCells cells = ShortRowCells(e.read(0));
    cells[static_cast<int>(ShortColumn::Month)] = "Feb";
    cells[static_cast<int>(ShortColumn::Day)] = "30";
    LogEditServices s = e.services();
    EXPECT_FALSE(StoreShortRow(s, e.kLog, 2026, 0, cells, 0).ok);
    EXPECT_EQ(e.t.messages.texts(), std::vector<std::string>{"Value outside range of 1...28."});
}

// An unknown country stored with state 2 keeps state 2 through a short-row name edit.
TEST(ShortRow, DeletionAsksAndDeletedCountrySurvives) {
    Editing e(2);
    QsoRecord r = e.read(0);
    r.country = "XX9";
    r.countryState = 2;
    e.write(0, r);
    ShortCells cells = ShortRowCells(e.read(0));
    cells[static_cast<int>(ShortColumn::Name)] = "ANNA";
    LogEditServices s = e.services();
    ASSERT_TRUE(StoreShortRow(s, e.kLog, 2026, 0, cells, 0).written);
    EXPECT_EQ(e.read(0).countryState, 2);

    // All-empty cells ask for deletion. No refuses and reports the row as restored, leaving the
    // record intact. Yes deletes it, and the worked index drops from two entries to one.
    ShortCells empty{};
    e.t.messages.answers = {Answer::No};
    ShortStoreResult no = StoreShortRow(s, e.kLog, 2026, 1, empty, 0);
    EXPECT_FALSE(no.ok);
    EXPECT_TRUE(no.restored);
    EXPECT_FALSE(e.read(1).deleted());
    e.t.messages.answers = {Answer::Yes};
    EXPECT_TRUE(StoreShortRow(s, e.kLog, 2026, 1, empty, 0).written);
    EXPECT_TRUE(e.read(1).deleted());
    EXPECT_EQ(e.t.world.worked().count(), 1u);
}

// Index 2 is one past the last QSO of two, so StoreShortRow appends a new record. Its QSL sent
// mark counts once.
TEST(ShortRow, ANewRowWithQslSentCountsOnce) {
    Editing e(2);
    ShortCells cells = ShortRowCells(e.read(1));
    cells[static_cast<int>(ShortColumn::Call)] = "F5ABC";
    cells[static_cast<int>(ShortColumn::Country)] = "F";
    cells[static_cast<int>(ShortColumn::QslSent)] = "X";
    LogEditServices s = e.services();
    ASSERT_TRUE(StoreShortRow(s, e.kLog, 2026, 2, cells, 0).written);
    EXPECT_EQ(e.read(2).callSign.str(), "F5ABC");
    EXPECT_EQ(e.t.world.statistics().qslSent(), 1);
    EXPECT_EQ(ReadAll(e.t.dir / e.kLog), ReadAll(e.t.backupDir() + e.kLog));
}

using EntryKey = std::tuple<std::string, int, int, int, std::string>;

// Collects each worked entry as call, file, record, band class and the square's first four
// characters. Sorting makes the comparison independent of the index's iteration order.
std::vector<EntryKey> Entries(const WorkedIndex& index) {
    std::vector<EntryKey> out;
    index.ForEachWorked([&](const WorkedEntry& e) {
        out.emplace_back(e.call(), e.fileIndex, e.recordIndex, e.bandClass, std::string(e.square.data(), 4));
        return true;
    });
    std::sort(out.begin(), out.end());
    return out;
}

// Random edits through both editors' models; then the index and the statistics equal those of
// a fresh load of the edited file, and the twin equals the log.
TEST(Editors, RandomEditsKeepIndexStatisticsAndTwinInStep) {
    // The fixed seed makes every run replay the same edits. at ranges over 0 to last + 1, so the
    // full editor can also land on the empty row.
    Editing e(200);
    std::mt19937 random(32);
    FullEditor full(e.services());
    full.open(e.kLog, true, 0);
    LogEditServices s = e.services();
    const char* calls[] = {"F5AB", "W1AW", "VK2XY", "DL9ZZ", ""};
    const char* squares[] = {"JO62QM", "JN58", "", "FN31PR"};
    for (int step = 0; step < 150; ++step) {
        const int last = e.t.logs().LastQsoIndexQuiet(e.kLog);
        const int at = static_cast<int>(random() % static_cast<unsigned>(last + 2));
        if (step % 2 == 0) {
            ASSERT_TRUE(full.moveTo(at).ok);
            switch (random() % 4) {
                // Only the first four calls are used here, so the full editor never empties a
                // call; the short editor draws from all five, including "".
                case 0: full.setCall(calls[random() % 4]); break;
                case 1: full.setFrequencyText(random() % 2 ? "7010" : "21"); break;
                case 2: full.working().locator = squares[random() % 4]; break;
                case 3: full.working().qslFlags ^= qsl::kReceived; break;
            }
            // Ignore answers an empty-country prompt. A refused store is allowed here, which is
            // why its result is discarded.
            e.t.messages.answers = {Answer::Ignore};
            (void)full.store();
        } else {
            // The short editor is clamped to an existing QSO, since it edits rows in place.
            QsoRecord r = e.read(std::min(at, last));
            ShortCells cells = ShortRowCells(r);
            cells[static_cast<int>(ShortColumn::Call)] = calls[random() % 5];
            cells[static_cast<int>(ShortColumn::QslSent)] = random() % 2 ? "X" : "";
            if (cells[static_cast<int>(ShortColumn::Call)].empty())
                cells = ShortCells{};  // a deletion
            // Yes confirms a deletion prompt, and Ignore answers an empty-country prompt.
            e.t.messages.answers = {Answer::Yes, Answer::Ignore};
            (void)StoreShortRow(s, e.kLog, 2026, std::min(at, last), cells, 0);
        }
    }
    // The reference is built by replaying every record of the edited file through qsosStored into
    // empty tables. The live tables must then equal it.
    QsoTables fresh(e.t.messages);
    fresh.statistics().reset(e.t.world.countryData->tables());
    WorkedTables freshTables(fresh.worked(), fresh.statistics(), e.t.messages);
    std::string error;
    const int file = e.t.logs().FindLogFile(e.kLog);
    e.t.logs().ForEachQso(file, e.t.dir / e.kLog, error,
                          [&](const QsoRecord& r, int f, int n) { freshTables.qsosStored({&r, 1}, f, n); }, false);
    EXPECT_EQ(Entries(e.t.world.worked()), Entries(fresh.worked()));
    EXPECT_EQ(e.t.world.statistics().qslSent(), fresh.statistics().qslSent());
    EXPECT_EQ(e.t.world.statistics().cardsReceived(), fresh.statistics().cardsReceived());
    // Squares are compared by their first four characters, the same form Entries uses.
    for (const char* sq : {"JO62", "JN58", "FN31"})
        for (int band = 0; band < kStatBands; ++band)
            EXPECT_EQ(e.t.world.statistics().square(sq, band, 0), fresh.statistics().square(sq, band, 0)) << sq;
    const int entities = e.t.world.statistics().entityCount();
    // Entity entries are numbered from 1 to entityCount; only class 0 is compared here.
    for (int entry = 1; entry <= entities; ++entry)
        for (int band = 0; band < kStatBands; ++band)
            EXPECT_EQ(e.t.world.statistics().cell(entry, band, 0), fresh.statistics().cell(entry, band, 0));
    EXPECT_EQ(ReadAll(e.t.dir / e.kLog), ReadAll(e.t.backupDir() + e.kLog));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A page covers rows top to bottom, which is 24 rows. Position -1 opens on the last QSO: in {99,
// -1} that is 99 on row 22, with the empty row 100 at the bottom.
TEST(ShortPage, OpensAndScrolls) {
    struct Open {
        int last, position, top, bottom, row;
    } opens[] = {
        {-1, -1, 0, 0, 0},    // an empty file: only the empty row
        {10, -1, 0, 11, 10},  // the last QSO of a short file
        {99, -1, 77, 100, 22},
        {99, 0, 0, 23, 0},
        {99, 100, 77, 100, 23},
    };
    for (const Open& o : opens) {
        ShortPage p = OpenShortPage(o.last, o.position);
        EXPECT_EQ(std::tuple(p.top, p.bottom, p.row()), std::tuple(o.top, o.bottom, o.row)) << o.last << " " << o.position;
    }
    ShortPage p = OpenShortPage(99, 0);
    // 23 is still on the page, so top stays 0.
    p = ScrollShortPage(p, 23);
    EXPECT_EQ(std::tuple(p.top, p.row()), std::tuple(0, 23));
    p = ScrollShortPage(p, 24);  // one below the page: it scrolls by one
    EXPECT_EQ(std::tuple(p.top, p.bottom, p.row()), std::tuple(1, 24, 23));
    p = ScrollShortPage(p, 48);  // a page down
    EXPECT_EQ(std::tuple(p.top, p.bottom, p.row()), std::tuple(25, 48, 23));
    p = ScrollShortPage(p, 500);  // clamped to the empty row
    EXPECT_EQ(std::tuple(p.position, p.bottom, p.row()), std::tuple(100, 100, 23));
    p = ScrollShortPage(p, 0);
    EXPECT_EQ(std::tuple(p.top, p.bottom, p.row()), std::tuple(0, 23, 0));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A yearly log with a contest between its second and third QSO: the mark sits on that boundary
// only; opening it shows the contest file, and leaving it returns to the log where it was.
TEST(FullEditorLookups, ContestMarksOpenTheContestAndLeadBack) {
    // The log holds QSOs on 1, 2, 20 and 21 March, and the contest runs from 10 March 12:00 to 11
    // March 11:59. It therefore falls only between QSO 1 and QSO 2.
    Editing e;
    std::vector<QsoRecord> recs;
    for (int day : {1, 2, 20, 21}) recs.push_back(QsoRecordBuilder().call("DL1AB").date(2026, 3, day).time(10, 0));
    int table = 0;
    ASSERT_TRUE(e.t.logs().AppendBatch(e.kLog, recs, table));
    std::vector<QsoRecord> contest{QsoRecordBuilder().call("K1ABC").date(2026, 3, 10).time(12, 0)};
    ASSERT_TRUE(e.t.logs().AppendBatch("DARC26CW.ORV", contest, table));
    LogFileEntry& entry = e.t.logs().table().at(e.t.logs().FindLogFile("DARC26CW.ORV"));
    entry.first = EncodeDateTime({2026, 3, 10}, 12, 0);
    entry.last = EncodeDateTime({2026, 3, 11}, 11, 59);
    e.t.messages.clear();

    FullEditor ed(e.services());
    // Opened at position 3, first is 0, so page rows match QSO indices. The mark for the gap
    // before QSO 2 is in slot 2.
    ed.open(e.kLog, true, 3);
    std::array<int, kFullPageRows + 1> expected{};
    expected[2] = e.t.logs().FindLogFile("DARC26CW.ORV");
    EXPECT_EQ(ed.contestMarks(), expected);
    // The window starting 11 March 12:00 begins after the contest ends, so no contest is found.
    EXPECT_EQ(ContestBetween(e.t.logs().table(), EncodeDateTime({2026, 3, 11}, 12, 0), EncodeDateTime({2026, 3, 20}, 0, 0)), 0);

    EXPECT_FALSE(ed.openContestMark(1).ok);  // no mark there
    ASSERT_TRUE(ed.openContestMark(2).ok);
    EXPECT_EQ(ed.fileName(), "DARC26CW.ORV");
    EXPECT_FALSE(ed.yearlyLog());
    EXPECT_EQ(ed.position(), 0);
    EXPECT_TRUE(ed.inMarkedContest());
    EXPECT_EQ(ed.contestMarks(), (std::array<int, kFullPageRows + 1>{}));  // no marks in a contest file
    // Leaving the contest reopens the yearly log at position 3, where the editor was before.
    ASSERT_TRUE(ed.backToYearlyLog().ok);
    EXPECT_EQ(ed.fileName(), e.kLog);
    EXPECT_EQ(ed.position(), 3);
    EXPECT_FALSE(ed.inMarkedContest());
}

// Upper and lower case give the same mark. The table records each current mark and key pair with
// the mark it yields.
TEST(FullEditorLookups, PrintMarkKeysCountryDecisionsAndWaePrefixes) {
    struct Key {
        int current;
        char key;
        int mark;
    } keys[] = {{3, ' ', 0}, {0, 'p', 1}, {0, 'P', 1}, {0, 'n', 2}, {1, 'N', 3}, {1, 'x', 2}, {3, 'z', 0}};
    for (const Key& k : keys) EXPECT_EQ(TypedPrintMark(k.current, k.key), k.mark) << k.key;

    Editing e;
    const auto tables = e.t.world.countryData->tables();
    struct Case {
        const char* call;
        const char* country;
        bool ask;
    } cases[] = {{"DL1AB", "DL", false}, {"DL1AB", "F", true}, {"QQ1ZZ", "", true}, {"", "", true}};
    for (const Case& c : cases) {
        QsoRecord rec = QsoRecordBuilder().call(c.call).date(2026, 3, 1).time(10, 0);
        rec.country = c.country;
        CountryResult result;
        EXPECT_EQ(CountryNeedsDecision(*tables, rec, result), c.ask) << c.call << " " << c.country;
    }
    QsoRecord rec = QsoRecordBuilder().call("F5XY").date(2026, 3, 1).time(10, 0);
    rec.country = "DL";
    CountryResult result;
    ASSERT_TRUE(CountryNeedsDecision(*tables, rec, result));
    // Applying the choice for F5XY replaces DL with F, state 0 and CQ zone 14.
    ApplyCountryChoice(*tables, rec, result);
    EXPECT_EQ(rec.country.str(), "F");
    EXPECT_EQ(rec.countryState, 0);
    EXPECT_EQ(rec.cq, 14);
    // In the fixture tables, IT9 is the only WAE-only prefix.
    EXPECT_EQ(WaeOnlyPrefixes(*tables), (std::vector<std::string>{"IT9"}));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The first 2,000 QSOs of a real contest log (GB9WR, IARU HF 2025) as a yearly log, their
// entities from the program's country file: random corrections through both editors' models
// (calls, frequencies, locators, cards, deletions, country decisions), then the worked index,
// the statistics and the QSL counters equal a fresh load of the edited file, and the log and
// its twin are byte for byte the same.
TEST(Editors, RandomEditsOnARealLogKeepEverythingInStep) {
    // No fixture here: the program's COUNTRY.TXT is parsed directly and its tables installed with
    // setTables before the statistics are reset.
    Editing e(0, false);
    {
        std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        NullProgress progress;
        e.t.world.countryData = std::make_shared<CountryData>(e.t.files, e.t.messages, e.t.startup, progress, e.t.dir.path());
        auto tables = ParseCountryText(text, "COUNTRY.TXT", {e.t.messages, e.t.startup, progress});
        ASSERT_TRUE(tables);
        e.t.world.countryData->setTables(std::move(*tables));
        e.t.world.statistics().reset(e.t.world.countryData->tables());
    }
    const auto tables = e.t.world.countryData->tables();
    const std::string path = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/2025_IARU-HF_GB9WR.log";
    // The test is skipped rather than failed when the real log is absent.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "the real log is not here: " << path;
    std::ifstream log(path);
    std::vector<QsoRecord> recs;
    // Reads Cabrillo QSO lines until 2000 records exist; lines with too few fields or another tag
    // are skipped. A date of 2025-07-12 and time 1200 become 12 July 2025 at 12:00.
    for (std::string line; recs.size() < 2000 && std::getline(log, line);) {
        std::istringstream f(line);
        std::string tag, khz, mode, date, time, own, sentRst, sentNr, call, rcvdRst, rcvdNr;
        if (!(f >> tag >> khz >> mode >> date >> time >> own >> sentRst >> sentNr >> call >> rcvdRst >> rcvdNr) ||
            tag != "QSO:")
            continue;
        QsoRecord r = QsoRecordBuilder()
                          .call(call)
                          .date(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)))
                          .time(std::stoi(time.substr(0, 2)), std::stoi(time.substr(2, 2)))
                          .mode(mode == "CW" ? 0 : 1);
        ASSERT_TRUE(BandFromText(khz, r, true, e.t.messages)) << line;
        r.sentRst = sentRst;
        r.sentNr = sentNr;
        r.rcvdRst = rcvdRst;
        r.rcvdNr = rcvdNr;
        CountryResult resolved;
        ResolveCall(*tables, call, {}, resolved, 0);
        r.country = resolved.prefix;
        // A call with no resolved prefix is stored with state 1, the state an ignored empty
        // country gets.
        r.countryState = resolved.prefix.empty() ? 1 : 0;
        r.continent = resolved.continent;
        recs.push_back(r);
    }
    ASSERT_EQ(recs.size(), 2000u);
    const std::string kLog = "LOG_2025.ORV";
    int table = 0;
    ASSERT_TRUE(e.t.logs().AppendBatch(kLog, recs, table));
    std::string error;
    e.t.logs().ForEachQso(e.t.logs().FindLogFile(kLog), e.t.dir / kLog, error, [](const QsoRecord&, int, int) {}, false);
    e.t.messages.clear();

    std::mt19937 random(2025);
    FullEditor full(e.services());
    full.open(kLog, true, 0);
    LogEditServices s = e.services();
    const char* calls[] = {"F5AB", "W1AW", "VK2XY", "JA1XYZ", "ZS6A", "4X5IB", ""};
    const char* squares[] = {"JO62QM", "JN58", "", "FN31PR", "IO91wm"};
    // This run uses twice the steps of the fixture test, with more calls and squares. It adds
    // card-sent toggles and country decisions, which are applied only when one is needed.
    for (int step = 0; step < 300; ++step) {
        const int last = e.t.logs().LastQsoIndexQuiet(kLog);
        const int at = static_cast<int>(random() % static_cast<unsigned>(last + 2));
        if (step % 2 == 0) {
            ASSERT_TRUE(full.moveTo(at).ok);
            switch (random() % 5) {
                case 0: full.setCall(calls[random() % 6]); break;
                case 1: full.setFrequencyText(random() % 2 ? "7010" : "28"); break;
                case 2: full.working().locator = squares[random() % 5]; break;
                case 3: full.working().qslFlags ^= random() % 2 ? qsl::kReceived : qsl::kSent; break;
                case 4: {
                    CountryResult result;
                    if (full.countryNeedsDecision(result)) full.applyCountryChoice(result);
                    break;
                }
            }
            e.t.messages.answers = {Answer::Ignore};
            (void)full.store();
        } else {
            QsoRecord r;
            bool present = false;
            e.t.logs().ReadQsoAt(r, kLog, std::min(at, last), present);
            ShortCells cells = ShortRowCells(r);
            cells[static_cast<int>(ShortColumn::Call)] = calls[random() % 7];
            cells[static_cast<int>(ShortColumn::QslSent)] = random() % 2 ? "X" : "";
            if (cells[static_cast<int>(ShortColumn::Call)].empty()) cells = ShortCells{};  // a deletion
            e.t.messages.answers = {Answer::Yes, Answer::Ignore};
            (void)StoreShortRow(s, kLog, 2025, std::min(at, last), cells, 0);
        }
    }

    QsoTables fresh(e.t.messages);
    fresh.statistics().reset(tables);
    WorkedTables freshTables(fresh.worked(), fresh.statistics(), e.t.messages);
    const int file = e.t.logs().FindLogFile(kLog);
    e.t.logs().ForEachQso(file, e.t.dir / kLog, error,
                          [&](const QsoRecord& r, int f, int n) { freshTables.qsosStored({&r, 1}, f, n); }, false);
    EXPECT_EQ(Entries(e.t.world.worked()), Entries(fresh.worked()));
    EXPECT_EQ(e.t.world.statistics().qslSent(), fresh.statistics().qslSent());
    EXPECT_EQ(e.t.world.statistics().cardsReceived(), fresh.statistics().cardsReceived());
    for (const char* sq : {"JO62", "JN58", "FN31", "IO91"})
        for (int band = 0; band < kStatBands; ++band)
            EXPECT_EQ(e.t.world.statistics().square(sq, band, 0), fresh.statistics().square(sq, band, 0)) << sq;
    const int entities = e.t.world.statistics().entityCount();
    // All three classes are compared here, not just class 0.
    for (int entry = 1; entry <= entities; ++entry)
        for (int band = 0; band < kStatBands; ++band)
            for (int cls = 0; cls < 3; ++cls)
                EXPECT_EQ(e.t.world.statistics().cell(entry, band, cls), fresh.statistics().cell(entry, band, cls))
                    << entry << " " << band << " " << cls;
    // After 300 random edits the log and its backup twin must still match byte for byte.
    EXPECT_EQ(ReadAll(e.t.dir / kLog), ReadAll(e.t.backupDir() + kLog));
}

}  // namespace
}  // namespace orvane
