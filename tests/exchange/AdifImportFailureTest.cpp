// An import whose files fail after the QSOs were read: what the result tells the caller, so that
// no failure passes for a clean import.
#include <gtest/gtest.h>

#include <cerrno>

#include "TestQso.h"
#include "exchange/AdifImport.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

class SkipUi final : public AdifImportUi {
public:
    AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
    bool progress(const std::string&, int) override { return true; }
};

TEST(AdifImportFailure, AFailedSortAndALostBackupAreTold) {
    // Before the QSO the log already holds: the year is sorted after the append.
    const std::string logged = "<CALL:4>K0AB <QSO_DATE:8>20260105 <TIME_ON:4>1000 <BAND:3>20M <MODE:2>CW <EOR>\n";
    const std::string text =
        "<CALL:4>K1AB <QSO_DATE:8>20260105 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <EOR>\n"
        "<CALL:4>K2AB <QSO_DATE:8>20260105 <TIME_ON:4>0800 <BAND:3>20M <MODE:2>CW <EOR>\n";
    struct Case {
        const char* what;
        Op op;
        const char* pathPart;
        bool sortFailed, backupOn;
    };
    const Case cases[] = {
        {"the sorted log cannot take its name", Op::Rename, ".ON~", true, true},
        {"the twin cannot be written", Op::Write, "BACKUP/LOG", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestQso t;
        t.enableBackup();
        const std::string path = t.dir / "in.adi", before = t.dir / "before.adi";
        WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        WriteAll(before, std::vector<std::uint8_t>(logged.begin(), logged.end()));
        std::uint64_t kb = 0;
        ASSERT_TRUE(t.world.worked().AllocWorked(100, false, kb));
        t.logs().ScanLogFiles();
        SkipUi ui;
        ASSERT_EQ(ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, before, {}, ui).imported, 1);
        t.files.failPath(c.op, c.pathPart, EIO);
        AdifImportResult r = ImportAdif({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, path, {}, ui);
        EXPECT_EQ(r.imported, 2);  // the QSOs are stored either way
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.sortFailed, c.sortFailed);
        EXPECT_EQ(t.logs().backupOn(), c.backupOn);
        EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV").size(), 3u * 364);
        EXPECT_FALSE(t.messages.asked.empty());  // and a box said why
    }
}

}  // namespace
}  // namespace orvane
