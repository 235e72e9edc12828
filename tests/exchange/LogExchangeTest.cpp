// Yearly logs carried between the computers of a station: copies keep their time and ask by
// age; new QSOs of another station append or merge (each QSO once, the old log whole on a
// failure, the worked index on the right records); changed QSOs come back by key and stamp.
#include "exchange/LogExchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/TextHelpers.h"
#include "exchange/LogExchangeMessages.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

// Reads the whole file as raw bytes, so logs can be compared byte for byte. A missing file gives
// an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Station 2 and second 10 are the defaults. The stamp packs the QSO's own date and time with that
// second, so records at the same minute differ only by station or stamp second.
QsoRecord Qso(const char* call, int day, int hour, int minute, std::uint8_t station = 2, int second = 10) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2026, 3, day).time(hour, minute);
    r.stationNr = station;
    r.stampSecond = static_cast<std::uint8_t>(second);
    r.stamp = PackedStamp({{2026, 3, day}, {hour, minute, second, 0}});
    return r;
}

// Another station's log file as it writes it.
void WriteLog(const std::string& path, std::vector<QsoRecord> records) {
    std::ofstream out(path, std::ios::binary);
    for (QsoRecord& r : records) {
        // Padding comes before the checksum, so the checksum is taken over the record as it is
        // written.
        PadQsoRecord(r);
        SetRecordChecksum(r);
        const QsoBytes b = EncodeQsoRecord(r);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

struct Fixture {
    explicit Fixture(std::vector<QsoRecord> own = {}) {
        // The other station's folder must exist before WriteLog can create files in it.
        std::filesystem::create_directory(other);
        if (!own.empty()) WriteLog(t.dir / "LOG_2026.ORV", own);
        t.logs().ScanLogFiles();
        // The index as the start-up loader builds it.
        std::string error;
        // File index 1 and no deleted records, the same arguments the checks below use for the
        // index.
        t.logs().ForEachQso(1, t.dir / "LOG_2026.ORV", error,
                            [&](const QsoRecord& r, int f, int i) { t.world.worked().AddWorked(r, f, i); }, false);
        // Questions asked while setting up are cleared, so each test sees only its own.
        t.messages.clear();
    }
    // Bundles the test doubles into the services the exchange functions take. The lists are passed
    // by address.
    LogExchangeServices services() { return {t.logs(), t.files, t.messages, t.progress, t.world.worked(), &t.world.lists()}; }
    std::vector<QsoRecord> logged(bool withDeleted = false) {
        std::vector<QsoRecord> out;
        std::string error;
        t.logs().ForEachQso(1, t.dir / "LOG_2026.ORV", error, [&](const QsoRecord& r, int, int) { out.push_back(r); },
                            withDeleted);
        return out;
    }
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const QsoRecord& r : logged()) out.emplace_back(TrimBlanks(r.callSign.view()));
        return out;
    }
    // Every index entry names the record that holds its call.
    void expectIndexOnRecords() {
        // Deleted records are read too, because an entry's recordIndex counts positions in the
        // file. The count check below uses only the live records.
        const auto records = logged(true);
        long entries = 0;
        t.world.worked().ForEachWorked([&](const WorkedEntry& e) {
            ++entries;
            EXPECT_EQ(e.fileIndex, 1);
            if (e.recordIndex < 0 || e.recordIndex >= static_cast<int>(records.size())) {
                ADD_FAILURE() << "entry beyond the log";
                return true;
            }
            const std::string call(TrimBlanks(records[static_cast<std::size_t>(e.recordIndex)].callSign.view()));
            // The call key is compared over the call's length only, ignoring what follows it in
            // the key.
            EXPECT_EQ(std::string(e.callKey.data(), call.size()), call);
            return true;
        });
        EXPECT_EQ(entries, static_cast<long>(logged().size()));
    }
    TestQso t;
    // Declared after t, so t.dir already exists when this initializer runs. The trailing slash
    // lets file names be appended as plain strings.
    std::string other = t.dir / "OTHER/";
};

TEST(NewQsos, LaterQsosAreAppendedWithoutAQuestionAndKeepTheirStamps) {
    // The own QSO has station 0. Both imported QSOs lie after it, so they are appended, and the
    // only message is the count.
    Fixture f({Qso("DL1AA", 1, 10, 0, 0)});
    WriteLog(f.other + "log_2026.orv", {Qso("K1AB", 2, 9, 0), Qso("K1AC", 2, 9, 1)});
    NewQsosResult r = ImportNewQsos(f.services(), f.other + "log_2026.orv", "OP2");
    EXPECT_EQ(r.imported, 2);
    EXPECT_FALSE(r.merged);
    ASSERT_EQ(f.t.messages.asked.size(), 1u);
    EXPECT_EQ(f.t.messages.asked[0].text, "2 lines imported.");
    const auto log = f.logged();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].stationNr, 2);  // the other station's key stays
    EXPECT_EQ(QsoKey(log[1]), QsoKey(Qso("K1AB", 2, 9, 0)));
    EXPECT_EQ(log[2].op.str(), "OP2");
    f.expectIndexOnRecords();
}

// The notes' case: two imported and two old QSOs in one minute, one pair the same QSO.
TEST(NewQsos, AMergeTakesEachQsoOnceInTimeOrderAndReimportAddsNothing) {
    // Own DL1AB and DL1AC share 12:05. The imported DL1AC at the same minute counts as already
    // logged, although its station is 2.
    Fixture f({Qso("DL1AA", 1, 10, 0, 0), Qso("DL1AB", 1, 12, 5, 0), Qso("DL1AC", 1, 12, 5, 0), Qso("DL1AD", 3, 8, 0, 0)});
    const std::string file = f.other + "LOG_2026.ORV";
    WriteLog(file, {Qso("DL1AC", 1, 12, 5), Qso("K1XX", 1, 12, 5), Qso("K2XX", 2, 7, 0), Qso("K3XX", 1, 11, 0)});
    // Earlier imported QSOs force a merge. The Yes answers the kMustMerge question.
    f.t.messages.answers = {Answer::Yes};
    NewQsosResult r = ImportNewQsos(f.services(), file, "");
    EXPECT_TRUE(r.merged);
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(r.alreadyLogged, 1);
    EXPECT_EQ(f.t.messages.asked[0].text, exchangemsg::kMustMerge);
    // Time order: K3XX (day 1, 11:00) lands between DL1AA and DL1AB. K1XX (12:05) lands after the
    // DL1AC of the same minute, and K2XX (day 2) before DL1AD (day 3).
    EXPECT_EQ(f.calls(), (std::vector<std::string>{"DL1AA", "K3XX", "DL1AB", "DL1AC", "K1XX", "K2XX", "DL1AD"}));
    f.expectIndexOnRecords();
    // The old log stays beside it, and the twin-free folder has no temporary left.
    EXPECT_EQ(Bytes(f.t.dir / "LOG~2026.ORV").size(), 4 * kQsoRecordSize);
    EXPECT_FALSE(std::filesystem::exists(f.t.dir / "LOG_2026.OM~"));

    f.t.messages.clear();
    f.t.messages.answers = {Answer::Yes};
    // A second import finds all four QSOs logged, so the log keeps 7 records.
    r = ImportNewQsos(f.services(), file, "");
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(r.alreadyLogged, 4);
    EXPECT_EQ(f.logged().size(), 7u);
    EXPECT_EQ(f.t.messages.asked.back().text, "0 lines imported.");
}

TEST(NewQsos, TheSameOneQsoFileTwiceIsMergedNotAppended) {
    Fixture f;
    const std::string file = f.other + "LOG_2026.ORV";
    WriteLog(file, {Qso("K1AB", 2, 9, 0)});
    // The first import of the one QSO into an empty log appends it.
    EXPECT_EQ(ImportNewQsos(f.services(), file, "").imported, 1);
    f.t.messages.answers = {Answer::Yes};
    // The same QSO again is not later than the last logged one, so a merge is asked for. It finds
    // the twin and adds nothing.
    NewQsosResult r = ImportNewQsos(f.services(), file, "");
    EXPECT_TRUE(r.merged);
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(f.logged().size(), 1u);
}

TEST(NewQsos, AbortOrAFailedWriteLeavesTheLogAndItsTwinAsTheyWere) {
    Fixture f({Qso("DL1AA", 1, 10, 0, 0), Qso("DL1AD", 3, 8, 0, 0)});
    // The backup folder mirrors the log before the import.
    f.t.enableBackup();
    WriteLog(f.t.backupDir() + "LOG_2026.ORV", {Qso("DL1AA", 1, 10, 0, 0), Qso("DL1AD", 3, 8, 0, 0)});
    const std::string before = Bytes(f.t.dir / "LOG_2026.ORV");
    const std::string file = f.other + "LOG_2026.ORV";
    WriteLog(file, {Qso("K1AB", 2, 9, 0)});

    f.t.messages.answers = {Answer::Abort};
    EXPECT_TRUE(ImportNewQsos(f.services(), file, "").aborted);
    EXPECT_EQ(Bytes(f.t.dir / "LOG_2026.ORV"), before);

    f.t.messages.clear();
    f.t.messages.answers = {Answer::Yes};
    // Renaming the temporary merge file fails with ENOSPC. Both the log and its backup twin must
    // keep the bytes they had before.
    f.t.files.failPath(FaultyFiles::Op::Rename, "LOG_2026.OM~", ENOSPC);
    NewQsosResult r = ImportNewQsos(f.services(), file, "");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(Bytes(f.t.dir / "LOG_2026.ORV"), before);
    EXPECT_EQ(Bytes(f.t.backupDir() + "LOG_2026.ORV"), before);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::RenameFailed("LOG_2026.ORV"));
    f.expectIndexOnRecords();

    f.t.files.reset();
    f.t.messages.clear();
    f.t.messages.answers = {Answer::Yes};
    // Once the faults are reset, the merge succeeds. The backup then matches the new log, and its
    // LOG~ copy holds the old bytes.
    EXPECT_EQ(ImportNewQsos(f.services(), file, "").imported, 1);
    EXPECT_EQ(Bytes(f.t.backupDir() + "LOG_2026.ORV"), Bytes(f.t.dir / "LOG_2026.ORV"));
    EXPECT_EQ(Bytes(f.t.backupDir() + "LOG~2026.ORV"), before);
}

TEST(NewQsos, RefusesTheDataFolderAndOtherFiles) {
    Fixture f({Qso("DL1AA", 1, 10, 0, 0)});
    // Importing from the data folder itself is refused before anything is read.
    EXPECT_TRUE(ImportNewQsos(f.services(), f.t.dir / "LOG_2026.ORV", "").aborted);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::kImportFromDataDirectory);
    WriteLog(f.other + "CQWW26CW.ORV", {Qso("K1AB", 2, 9, 0)});
    // A file named like a contest log rather than a yearly log is refused, and the log keeps its
    // one QSO.
    EXPECT_TRUE(ImportNewQsos(f.services(), f.other + "CQWW26CW.ORV", "").aborted);
    EXPECT_EQ(f.logged().size(), 1u);
}

TEST(NewQsos, TheFieldsAQsoBroughtFromElsewhereTravelWithIt) {
    Fixture f;
    const QsoRecord q = Qso("K1AB", 2, 9, 0);
    WriteLog(f.other + "LOG_2026.ORV", {q});
    // Extra fields are held in a companion file keyed by QsoExtraKey. After the import they appear
    // in the log's .ADX under the key of the record as logged.
    ASSERT_TRUE(AppendCompanion(f.t.files, f.other, "LOG_2026.ORV", {{QsoExtraKey(q), "<SOTA_REF:9>W1/HA-001"}}));
    EXPECT_EQ(ImportNewQsos(f.services(), f.other + "LOG_2026.ORV", "").imported, 1);
    CompanionIndex index;
    ASSERT_TRUE(ReadCompanionIndex(f.t.files, f.t.dir / "LOG_2026.ADX", index));
    EXPECT_EQ(index.byKey.at(QsoExtraKey(f.logged()[0])), "<SOTA_REF:9>W1/HA-001");
}

TEST(UpdatedQsos, TheNewerStampWinsFromTheFirstRecordOnAndTheRestIsCounted) {
    std::vector<QsoRecord> own{Qso("DL1AA", 1, 10, 0), Qso("DL1AB", 1, 11, 0), Qso("DL1AC", 1, 12, 0),
                               Qso("DL1AD", 1, 13, 0)};
    Fixture f(own);
    // Starts as a copy of the own records, so each changed field below decides one outcome.
    std::vector<QsoRecord> theirs = own;
    theirs[0].name.assign("HANS");  // changed later over there: taken
    theirs[0].stamp += 5;
    theirs[1].name.assign("OLD");   // changed earlier than here: too old
    // Own record 1 is stamped later than the change over there, so that change counts as too old.
    own[1].stamp += 9;
    // A different stamp second makes a different key, so no own record matches it.
    theirs[2].stampSecond = 40;     // another QSO altogether
    theirs[3].callSign.assign("DL1AE");  // a changed call asks first
    theirs[3].stamp += 1;
    theirs.push_back(Qso("K1NEW", 2, 9, 0));
    // The own log is rewritten so the later stamp of record 1 is on disk. Record positions stay as
    // the index has them.
    WriteLog(f.t.dir / "LOG_2026.ORV", own);
    WriteLog(f.other + "LOG_2026.ORV", theirs);
    // There is no 2025 log here, so this file counts as a wrong file.
    WriteLog(f.other + "LOG_2025.ORV", {Qso("K1AB", 2, 9, 0)});  // no such log here
    f.t.messages.answers = {Answer::Yes};

    // false means no contest windows are open.
    UpdatedQsosResult r = ImportUpdatedQsos(f.services(), f.other, false);
    EXPECT_EQ(r.files, 1);
    // Records 0 and 3 are updated. Record 3's changed call is asked about first and accepted by
    // the single Yes. K1NEW is only reported through newQsos and the kAlsoNewQsos question, and
    // does not enter the log.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.tooOld, 1);
    EXPECT_EQ(r.different, 1);
    EXPECT_EQ(r.wrongFiles, 1);
    EXPECT_TRUE(r.newQsos);
    const auto log = f.logged();
    EXPECT_EQ(log[0].name.str(), "HANS");
    EXPECT_EQ(log[1].name.str(), own[1].name.str());
    EXPECT_EQ(f.calls(), (std::vector<std::string>{"DL1AA", "DL1AB", "DL1AC", "DL1AE"}));
    ASSERT_EQ(f.t.messages.asked.size(), 3u);
    EXPECT_EQ(f.t.messages.asked[0].text, "Change call sign DL1AD into DL1AE ?");
    EXPECT_EQ(f.t.messages.asked[1].text, exchangemsg::kAlsoNewQsos);
    EXPECT_EQ(f.t.messages.asked[2].text,
              "Imported files : 1\r\nUpdated QSOs: 2\r\n\r\nSkipped wrong files : 1\r\nSkipped too old imported QSOs: "
              "1\r\nSkipped totally different QSO: 1");
    // The index follows the changed call.
    WorkedCursor c;
    EXPECT_TRUE(f.t.world.worked().FindWorked("DL1AE", false, c));
    EXPECT_FALSE(f.t.world.worked().FindWorked("DL1AD", false, c));
}

TEST(UpdatedQsos, RefusedWhileContestWindowsAreOpenAndFromTheDataFolder) {
    Fixture f({Qso("DL1AA", 1, 10, 0)});
    // true means contest windows are open, which refuses the command. An update from the data
    // folder is refused as well.
    EXPECT_TRUE(ImportUpdatedQsos(f.services(), f.other, true).aborted);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::kCloseContestWindows);
    EXPECT_TRUE(ImportUpdatedQsos(f.services(), f.t.dir.path(), false).aborted);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::kUpdateFromDataDirectory);
}

TEST(AllLogs, CopiesKeepTheirTimeSoTheNextRunAsksOlderOrSame) {
    Fixture f({Qso("DL1AA", 1, 10, 0)});
    const std::string dest = f.other;
    // The copy keeps the source's modification time, so the next run finds the same age.
    LogCopyResult r = CopyAllLogs(f.services(), dest);
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(f.t.messages.asked.back().text, "1 (of 1) log files copied.");
    EXPECT_EQ(Bytes(dest + "LOG_2026.ORV"), Bytes(f.t.dir / "LOG_2026.ORV"));
    EXPECT_EQ(f.t.files.info(dest + "LOG_2026.ORV").modified, f.t.files.info(f.t.dir / "LOG_2026.ORV").modified);

    // Same age: asked; No to All holds for the rest without another question.
    f.t.messages.clear();
    f.t.messages.answers = {Answer::NoToAll};
    // A destination of the same age asks kOlderDestination. NoToAll covers any further files, so
    // only the question and the summary are asked.
    r = CopyAllLogs(f.services(), dest);
    EXPECT_EQ(r.copied, 0);
    ASSERT_EQ(f.t.messages.asked.size(), 2u);
    EXPECT_EQ(f.t.messages.asked[0].text, exchangemsg::kOlderDestination);
    EXPECT_EQ(f.t.messages.asked[0].buttons, Buttons::YesNoAbortNoToAllYesToAll);

    // A newer destination is not overwritten.
    ASSERT_TRUE(f.t.files.setModified(dest + "LOG_2026.ORV", f.t.files.info(f.t.dir / "LOG_2026.ORV").modified + 60).ok());
    f.t.messages.clear();
    f.t.messages.answers = {Answer::Yes};
    r = CopyAllLogs(f.services(), dest);
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(f.t.messages.asked[0].text, exchangemsg::kNewerDestination);
    EXPECT_EQ(f.t.messages.asked[1].text, "0 (of 1) log files copied.");

    f.t.messages.clear();
    // Copying into the data folder itself is refused.
    EXPECT_TRUE(CopyAllLogs(f.services(), f.t.dir.path()).aborted);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::kExportIntoDataDirectory);
}

TEST(AllLogs, AFailedCopyEndsTheCommand) {
    Fixture f({Qso("DL1AA", 1, 10, 0)});
    // The first write fails with ENOSPC. The command ends, and no partial copy is left in the
    // destination.
    f.t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC, true);
    LogCopyResult r = CopyAllLogs(f.services(), f.other);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(f.t.messages.asked.back().text, exchangemsg::kCopyFailed);
    EXPECT_FALSE(std::filesystem::exists(f.other + "LOG_2026.ORV"));
}

}  // namespace
}  // namespace orvane
