// The start-up loader over a temporary working and program folder: logs into the index and
// the statistics, the three lists from their files and folder variants in mixed case, its
// status texts and collected errors, and the two races it must not lose.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <tuple>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryTables.h"
#include "country/ReferenceLists.h"
#include "app/StationServices.h"
#include "app/TFileLoad.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

// Parent folders are created first, so nested paths such as "manager/Sub/x.lst" can be written;
// the text's bytes go to WriteAll as they are, so CR LF line ends stay as written.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Every record falls in June of the given year; tests change the day to get different dates within
// one file.
QsoRecord Q(const char* call, int year, int day = 1) { return QsoRecordBuilder().call(call).date(year, 6, day); }

class Loader : public ::testing::Test {
protected:
    // Two logs with names in opposite case check that the scan finds both; the 2025 file holds
    // three records, but only two of them count as QSOs.
    Loader() {
        QsoRecord deleted = Q("DL9DEL", 2025);
        // A call of length zero marks the record as deleted: the index later holds 4 QSOs from
        // these 5 records.
        deleted.callSign.length = 0;
        WriteAll(t.dir / "LOG_2025.ORV", LogFileImage({Q("DL1ABC", 2025), deleted, Q("K1AA", 2025, 2)}));
        WriteAll(t.dir / "log_2026.orv", LogFileImage({Q("DL1ABC", 2026), Q("G4ABC/P", 2026)}));
        // The scan has to follow the writes, because LogFileJobs builds its jobs from what this
        // scan found.
        t.logs().ScanLogFiles();
    }
    // The callback may run on the loader's thread (start() in StatisticsFollowTheLoadedQsos), so
    // every append to events takes m first.
    FileLoadTargets Targets() {
        return {t.files, t.logs(), index, &stats, lists, [this](const FileLoadEvent& e) {
                    std::lock_guard lock(m);
                    events.push_back(e);
                }};
    }
    // Repeated equal texts are dropped while their order is kept, so several events with "Loading
    // file LOG_2026.ORV" show up as one entry.
    std::vector<std::string> Texts(bool logSide) {
        std::vector<std::string> out;
        for (const auto& e : events) {
            const std::string& s = logSide ? e.logText : e.listText;
            if (out.empty() || out.back() != s) out.push_back(s);
        }
        return out;
    }
    // The program folder P holds the delivered lists and the working folder holds the logs; a
    // false third value gives the QSL-only run, which loads no lists.
    FileLoadSettings Settings() { return {program.path(), t.dir.path(), true, false}; }

    TestStation t;
    TempDir program;  // P: the delivered lists
    // The index and the lists report through the station's own message sink, just as in the
    // program.
    WorkedIndex index{t.messages};
    WorkedStatistics stats;
    ReferenceLists lists{t.messages};
    // m guards events against the callback running on another thread.
    std::mutex m;
    std::vector<FileLoadEvent> events;
};

// Each list comes from several sources: locators come from P's Locator.txt and the own
// lctr_own.txt in W; managers come from the manager folder, because MANAGER.TXT is missing, and
// from NOTEBOOK.TXT; master calls come from any list file found below Master.
TEST_F(Loader, LogsAndListsFromMixedCaseFilesAndFolders) {
    WriteText(program / "Locator.txt", "DL1ABC JO62QM\r\nK1AA FN42AA FN42AB\r\nBAD BERLIN\r\n");
    WriteText(t.dir / "lctr_own.txt", "G4ABC IO91AA\n");                 // the own list in W
    WriteText(program / "manager/Sub/x.lst", "9M2AB VIA JA1XYZ\r\n");   // no MANAGER.TXT: the folder
    WriteText(program / "manager/notes.doc", "9M2CD VIA JA1XYZ\r\n");   // not a list file
    WriteText(t.dir / "NOTEBOOK.TXT", "K1AA QSL VIA W2XYZ\r\n");
    WriteText(program / "Master/a/calls.scp", "# comment\nDL1ABC\nK1AA\n");
    WriteText(program / "Master/b.ADI", "<call:5>F5XYZ<band:3>20m<eor>\n");
    WriteAll(program / "Master/old.orv", LogFileImage({Q("OH2AA", 2020)}));

    TFileLoad loader(Targets(), Settings());
    loader.run(LogFileJobs(t.files, t.logs()));

    // The 2025 file gives 2 and the 2026 file gives 2, and the deleted record is not counted.
    EXPECT_EQ(index.count(), 4u);  // the deleted record is no QSO
    EXPECT_EQ(index.CollectWorked("G4ABC", true).size(), 1u);
    // K1AA has two locators on its line, and the lookup gives the first one.
    EXPECT_EQ(lists.LookupLocator("K1AA"), "FN42AA");
    EXPECT_EQ(lists.LookupLocator("G4ABC"), "IO91AA");
    EXPECT_EQ(lists.locators()->entries.size(), 4u);
    EXPECT_EQ(lists.ListManager("9M2AB"), "JA1XYZ");
    // notes.doc is in the manager folder, but it is no list file, so its call has no manager.
    EXPECT_EQ(lists.ListManager("9M2CD"), "");
    EXPECT_EQ(lists.ListManager("K1AA"), "W2XYZ");
    std::vector<std::string> masters = {"DL1ABC", "F5XYZ", "K1AA", "OH2AA"};
    // The scp comment line, the ADI call field and the old ORV log all add calls; the result is
    // sorted, and DL1ABC and K1AA appear once even though they are also in the locator list.
    EXPECT_EQ(lists.masters()->calls, masters);

    // The logs are loaded newest first: 2026 comes before 2025.
    std::vector<std::string> logTexts = {"Loading file LOG_2026.ORV", "Loading file LOG_2025.ORV", "Loaded QSOs: 4"};
    EXPECT_EQ(Texts(true), logTexts);
    // The first list text is empty, before any list is read.
    std::vector<std::string> listTexts = {"",
                                          "Loading locator list ...",
                                          "Read calls/locators: 4",
                                          "Loading manager calls ...",
                                          "Read managers: 2",
                                          "Loading master calls ...",
                                          "Read master calls: 4",
                                          "Database loading finished. "};
    EXPECT_EQ(Texts(false), listTexts);
    EXPECT_TRUE(loader.logsLoaded());
    EXPECT_EQ(events.back().kind, FileLoadEvent::Kind::Finished);
}

// A master.asc file is used instead of the MASTER folder, and an existing MANAGER.TXT means its
// folder is not read; with outDb set, the lists as loaded are also written to W as NEW_ files.
TEST_F(Loader, MasterFileBeforeTheFolderAndOutDbInTheWorkingFolder) {
    WriteText(program / "master.asc", "W1AW\r\n");
    WriteText(program / "MASTER/x.txt", "K2XX\r\n");
    WriteText(program / "LOCATOR.TXT", "DL1ABC JO62QM\r\n");
    WriteText(program / "MANAGER.TXT", "9M2AB JA1XYZ\r\n");
    WriteText(program / "MANAGER/x.txt", "9M2CD JA1XYZ\r\n");  // MANAGER.TXT exists: not read
    FileLoadSettings s = Settings();
    s.outDb = true;
    TFileLoad loader(Targets(), s);
    loader.run(LogFileJobs(t.files, t.logs()));
    EXPECT_EQ(lists.masters()->calls, std::vector<std::string>{"W1AW"});
    EXPECT_EQ(lists.ListManager("9M2CD"), "");
    auto bytes = ReadAll(t.dir / "NEW_LOCATOR.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "DL1ABC JO62QM\r\n");
    bytes = ReadAll(t.dir / "NEW_MANAGER.TXT");
    // The manager line has no VIA, is read as call and manager, and is written back unchanged.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "9M2AB JA1XYZ\r\n");
}

TEST_F(Loader, QsoLoggedDuringTheWalkIsIndexedOnceAndAnAddedLocatorSurvives) {
    WriteText(program / "LOCATOR.TXT", "K9NEW EN51WX\r\n");
    // The jobs are taken before W1LATE is written, so the loader's walk may or may not meet it; it
    // must still end up indexed exactly once.
    std::vector<FileLoadJob> jobs = LogFileJobs(t.files, t.logs());
    // Logged after loading began: the main thread writes and indexes it itself.
    QsoRecord now = Q("W1LATE", 2026, 11);
    int recordIndex = 0, table = 0;
    ASSERT_TRUE(t.logs().WriteQso(now, "LOG_2026.ORV", {.append = true}, recordIndex, table));
    // The main thread indexes its own QSO at once, and the loader must not add it a second time:
    // the count becomes 4 + 1 = 5.
    index.AddWorked(now, table, recordIndex);

    TFileLoad loader(Targets(), Settings());
    // beforePublish runs before the loaded lists replace the current ones; a locator added at that
    // moment must not be lost when they are swapped in.
    loader.beforePublish = [&] { lists.AddLocator("K9NEW", "EN52AA", false); };
    loader.run(std::move(jobs));
    EXPECT_EQ(index.CollectWorked("W1LATE", false).size(), 1u);
    EXPECT_EQ(index.count(), 5u);
    EXPECT_EQ(lists.LookupLocator("K9NEW"), "EN52AA");
    // The file's locator stays in the list next to the added one, and the lookup returns the added
    // EN52AA.
    EXPECT_EQ(lists.locators()->FindInList("K9NEW").second, 2u);
}

TEST_F(Loader, UnreadableFileIsCollectedForTheBox) {
    std::vector<FileLoadJob> jobs = LogFileJobs(t.files, t.logs());
    // The file is removed after the jobs were built, so the read fails during the walk instead of
    // being skipped at the scan.
    std::filesystem::remove(t.dir / "LOG_2025.ORV");  // gone after the scan
    TFileLoad loader(Targets(), {program.path(), t.dir.path(), false, false});
    loader.run(std::move(jobs));
    // Only the 2026 file's 2 QSOs are loaded.
    EXPECT_EQ(index.count(), 2u);
    auto loaded = std::find_if(events.begin(), events.end(),
                               [](const FileLoadEvent& e) { return e.kind == FileLoadEvent::Kind::LogsLoaded; });
    ASSERT_NE(loaded, events.end());
    // The error count is appended to the usual total text.
    EXPECT_EQ(loaded->logText, "Loaded QSOs: 2, 1 file errors !");
    auto errors = std::find_if(events.begin(), events.end(),
                               [](const FileLoadEvent& e) { return e.kind == FileLoadEvent::Kind::LogErrors; });
    ASSERT_NE(errors, events.end());
    // The collected message names each failed file and ends with the help hint, separated by CR
    // LF.
    EXPECT_TRUE(errors->message.ends_with("\r\nExecute HELP --> CHECK LOGS FILES !"));
    EXPECT_NE(errors->message.find("LOG_2025.ORV"), std::string::npos);
    EXPECT_EQ(lists.locators()->entries.size(), 0u);  // the QSL-only mode loads no lists
}

// A country table with one entry, DL, lets three DL2XX QSOs from 2024 be counted in the statistics
// while the logs load.
TEST_F(Loader, StatisticsFollowTheLoadedQsos) {
    auto tables = std::make_shared<CountryTables>();
    CountryEntry dl;
    dl.prefix = "DL";
    tables->entries.push_back(dl);
    stats.reset(tables);
    std::vector<QsoRecord> recs;
    for (int i = 0; i < 3; ++i) {
        QsoRecord r = Q("DL2XX", 2024, 1 + i);
        r.country = "DL";
        recs.push_back(r);
    }
    WriteAll(t.dir / "LOG_2024.ORV", LogFileImage(recs));
    t.logs().ScanLogFiles();
    TFileLoad loader(Targets(), Settings());
    // start() loads on another thread; the loop below does lookups on this thread until
    // finished(), and stop() comes after that.
    loader.start(LogFileJobs(t.files, t.logs()));
    // Lookups on this thread while the loader fills the index.
    while (!loader.finished()) (void)index.CollectWorked("DL1ABC", true);
    loader.stop();
    EXPECT_EQ(stats.cell(1, 4, 0).worked, 3);
    std::vector<WorkedEntry> hits = index.CollectWorked("DL2XX", false);
    ASSERT_EQ(hits.size(), 3u);
    // The table's single DL entry is reported as country 1.
    EXPECT_EQ(hits[0].country, 1);
}

// Small batches, so that the logs go through several of them (each merged while the next is
// read): the index holds the order that one AddWorked after the other gives, equal calls and
// times across files included. A batch that fails ends the loading with its QSOs counted.
class LoaderBatches : public Loader {
protected:
    // Three files (2021 to 2023) hold 7 QSOs each; because (i * 3) mod 7 runs through every
    // remainder for i = 0..6, each file holds each of the seven calls once, in an order shifted by
    // the year (2021 starts with calls[5]). Every record has the same date and a time of 10:00 or
    // 10:01, so equal times across files are common.
    LoaderBatches() {
        const char* calls[] = {"DL1ABC", "K1AA", "DL1ABC/P", "VERYLONGCALL1", "VERYLONGCALL2", "G4ABC", "DL1ABCD"};
        for (int year = 2021; year <= 2023; ++year) {
            std::vector<QsoRecord> recs;
            for (int i = 0; i < 7; ++i)
                recs.push_back(QsoRecordBuilder().call(calls[(i * 3 + year) % 7]).date(2000, 1, 1).time(10, i % 2));
            WriteAll(t.dir / LogFiles::LogFileName(year), LogFileImage(recs));
        }
        t.logs().ScanLogFiles();
    }
    using Row = std::tuple<std::string, int, int, std::uint32_t>;
    // Returns the index's entries in its iteration order, as tuples, so two indexes can be
    // compared for equal order; the visitor returns true for every entry.
    static std::vector<Row> Rows(const WorkedIndex& w) {
        std::vector<Row> rows;
        w.ForEachWorked([&](const WorkedEntry& e) {
            rows.emplace_back(e.call(), e.fileIndex, e.recordIndex, e.timeKey);
            return true;
        });
        return rows;
    }
};

// The reference index is filled with one AddWorked per record, in job order; the loader, with
// batches of at least 3 entries, must leave the same rows. 21 QSOs plus the fixture's 4 gives 25.
TEST_F(LoaderBatches, SeveralBatchesGiveTheOrderOfSingleAdds) {
    WorkedIndex single{t.messages};
    for (const FileLoadJob& job : LogFileJobs(t.files, t.logs())) {
        std::string error;
        t.logs().ForEachQso(
            job.fileIndex, job.path, error, [&](const QsoRecord& r, int f, int i) { single.AddWorked(r, f, i); }, false);
    }
    // There is no program folder and lists are off, so only the logs are loaded.
    TFileLoad loader(Targets(), {"", t.dir.path(), false, false});
    loader.minBatchEntries = 3;
    loader.run(LogFileJobs(t.files, t.logs()));
    EXPECT_EQ(index.count(), 25u);
    EXPECT_EQ(Rows(index), Rows(single));
    EXPECT_EQ(Texts(true).back(), "Loaded QSOs: 25");
}

TEST_F(LoaderBatches, AFailedBatchEndsTheLoadingWithItsQsosCounted) {
    std::uint64_t kb = 0;
    // Room is set for 5 entries with a limit of 10: the first batch of 3 fits, and the next 3
    // would need more than the limit allows.
    ASSERT_TRUE(index.AllocWorked(5, false, kb));
    index.setCapacityLimit(10);  // the first batch (3) fits, the second (3 more) does not
    TFileLoad loader(Targets(), {"", t.dir.path(), false, false});
    loader.minBatchEntries = 3;
    loader.run(LogFileJobs(t.files, t.logs()));
    // Only the merged first batch is in the index.
    EXPECT_EQ(index.count(), 3u);
    long failures = 0;
    for (const auto& e : events) failures += e.kind == FileLoadEvent::Kind::MemoryError;
    EXPECT_EQ(failures, 1);
    // The total still counts the failed batch: 3 merged plus 3 failed gives 6.
    EXPECT_EQ(Texts(true).back(), "Loaded QSOs: 6");
    EXPECT_TRUE(loader.logsLoaded());
}

// What the note buttons of the QSO window append is read back at the next start.
TEST(TFileLoad, ReadsWhatTheNoteButtonsStored) {
    TestStation t;
    // The entry is stored trimmed and in upper case, and the locator is cut to six characters, as
    // the lookup below shows.
    ASSERT_TRUE(NoteLocator(OwnNotesServicesOf(t.station), " dl1abc ", "jo62qm12"));
    ASSERT_TRUE(NoteManager(OwnNotesServicesOf(t.station), "UA1ABC", "raem"));
    ASSERT_TRUE(NoteManager(OwnNotesServicesOf(t.station), "K1ABC/P", "W2XYZ"));
    TempDir program;
    WorkedIndex index{t.messages};
    ReferenceLists reloaded{t.messages};
    TFileLoad loader({t.files, t.logs(), index, nullptr, reloaded, {}}, {program.path(), t.dir.path(), true, false});
    loader.run({});
    EXPECT_EQ(reloaded.LookupLocator("DL1ABC"), "JO62QM");
    EXPECT_EQ(reloaded.ListManager("UA1ABC"), "RAEM");
    EXPECT_EQ(reloaded.ListManager("K1ABC/P"), "W2XYZ");
}

}  // namespace
}  // namespace orvane
