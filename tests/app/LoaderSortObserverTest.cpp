// A sort after the start-up load: the worked index and the statistics follow the sorted file,
// the dropped doubles leave both, and a reader that kept the file open reads the new file.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/Modes.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryTables.h"
#include "app/LoaderSortObserver.h"
#include "country/ReferenceLists.h"
#include "app/TFileLoad.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace orvane {
namespace {

QsoRecord Dl(int day, std::uint8_t qslFlags) {
    QsoRecord r = QsoRecordBuilder().call("DL2XX").date(2026, 3, day).time(10, 0);
    r.country = "DL";
    r.locator = "JO62QM";
    r.qslFlags = qslFlags;
    return r;
}

TEST(LoaderSortObserver, DroppedDoubleLeavesIndexAndStatisticsAndOpenReadersFollow) {
    TestStation t;
    // Out of order, with a double of the day-1 QSO: the sort moves every record and drops one.
    // The double carries a card, so the card counts show whether it, and only it, was taken back.
    WriteAll(t.dir / "LOG_2026.ORV",
             LogFileImage({Dl(3, 0), Dl(1, 0), Dl(1, qsl::kReceived), QsoRecordBuilder().call("K1AA").date(2026, 3, 2)}));
    t.logs().ScanLogFiles();
    WorkedIndex index(t.messages);
    WorkedStatistics stats;
    auto tables = std::make_shared<CountryTables>();
    tables->entries.push_back(CountryEntry{});
    tables->entries.back().prefix = "DL";
    stats.reset(tables);
    ReferenceLists lists(t.messages);
    TFileLoad loader({t.files, t.logs(), index, &stats, lists, {}}, {"", t.dir.path(), false, false});
    loader.run(LogFileJobs(t.files, t.logs()));
    const int band = Dl(1, 0).band, cls = RstClass(Dl(1, 0).mode);
    ASSERT_EQ(stats.cell(1, band, cls), (StatCell{3, 1, 0}));
    ASSERT_EQ(stats.square("JO62", band, cls), (SquareCell{3, 1}));

    // A reader kept open across the sort, as the QSO window keeps its own.
    LogFilesWorkedReader reader(t.files, t.logs());
    QsoRecord probe = QsoRecordBuilder().call("DL2XX").date(2026, 12, 1);
    ASSERT_EQ(WorkedStatus(index, reader, probe).hits.size(), 3u);

    LoaderSortObserver observer(t.files, t.logs(), index, &stats);
    ASSERT_EQ(SortLogFile({t.logs(), t.files, t.messages, t.progress, nullptr, &observer}, "LOG_2026.ORV",
                          {.squeezeGaps = true, .quiet = true, .removeDoubles = true}),
              SortOutcome::Sorted);

    EXPECT_EQ(stats.cell(1, band, cls), (StatCell{2, 0, 0}));
    EXPECT_EQ(stats.square("JO62", band, cls), (SquareCell{2, 0}));
    EXPECT_EQ(index.count(), 3u);
    WorkedStatusResult after = WorkedStatus(index, reader, probe);
    ASSERT_EQ(after.hits.size(), 2u);
    // Through the old handle the entries' new record numbers would name other QSOs.
    EXPECT_EQ(after.hits[0].record.date.day, 3);
    EXPECT_EQ(after.hits[1].record.date.day, 1);
    for (const WorkedHit& h : after.hits) EXPECT_EQ(h.record.callSign.str(), "DL2XX");
}

}  // namespace
}  // namespace orvane
