// The LoTW report import: which logged QSO a report record confirms, the dry run's counters
// and lines, the corrections with scripted answers, and the real report of a station.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "QslFixture.h"
#include "exchange/AdifReader.h"
#include "qsl/LotwImport.h"

namespace orvane {
namespace {

// Builds one ADIF field whose length is the byte count of the value, for example Field("BAND",
// "20M") gives "<BAND:3>20M\r\n".
std::string Field(const std::string& name, const std::string& value) {
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + "\r\n";
}

// The defaults describe a confirmed report of the DL1ABC QSO that the matching test logs at 12:05
// on band 4 in CW, so each case changes only the fields it tests.
struct ReportQso {
    std::string call = "DL1ABC", date = "20261211", time = "120500", band = "20M", mode = "CW";
    // Raw ADIF text, built with Field, that is placed after the standard fields and before <eor>.
    std::string more = {};  // further fields
    bool confirmed = true;
};

// Writes a header ended by <eoh>, then one record per QSO. QSL_RCVD is Y or N, and each record
// ends with <eor>.
std::string Report(const std::vector<ReportQso>& qsos) {
    std::string s = "ARRL Logbook of the World Status Report\r\n<PROGRAMID:4>LoTW\r\n<eoh>\r\n";
    for (const ReportQso& q : qsos) {
        s += Field("CALL", q.call) + Field("BAND", q.band) + Field("MODE", q.mode) + Field("QSO_DATE", q.date) +
             Field("TIME_ON", q.time) + Field("QSL_RCVD", q.confirmed ? "Y" : "N") + q.more + "<eor>\r\n\r\n";
    }
    return s;
}

// The QSL log fixture plus the LoTW services, wired to its scripted message boxes and to a zone
// lookup.
struct LotwLog : QslLog {
    LotwServices services() {
        // The correction questions and the zone checks go through the one script of boxes, in
        // the order they are asked; "No to All" is scripted as Abort.
        AskAll ask = [this](const std::string& question, bool) {
            switch (messages.ask(MessageKind::Confirmation, question, Buttons::YesNoAbortYesToAll)) {
                case Answer::Yes: return AllAnswer::Yes;
                case Answer::YesToAll: return AllAnswer::YesToAll;
                case Answer::Abort: return AllAnswer::NoToAll;
                default: return AllAnswer::No;
            }
        };
        // Only calls starting with DL have zones, CQ 14 and ITU 28. Any other call gives no zones,
        // so it has no entity data to check against.
        return {logs(), files, world.worked(), messages, ask, [this](const std::string& call) -> std::optional<CallZones> {
                    if (call.rfind("DL", 0) != 0) return std::nullopt;
                    CallZones z;
                    z.cq.set(14);
                    z.itu.set(28);
                    return z;
                }};
    }
    // Writes the report into the fixture folder and returns its path for the import to open.
    std::string report(const std::vector<ReportQso>& qsos) {
        const std::string path = dir / "report.adi";
        const std::string text = Report(qsos);
        WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return path;
    }
    // Parses a one-record report with AdifReader, the same way the import reads it, and fails the
    // test on a parse error.
    QsoRecord reportRecord(const ReportQso& q) {
        AdifReader reader;
        QsoRecord rec;
        bool error = false;
        std::string text = Report({q});
        EXPECT_TRUE(reader.ReadAdifRecord(text, false, rec, error));
        EXPECT_FALSE(error) << text;
        return rec;
    }
};

TEST(LotwImport, MatchingByCallBandClassDateAndFiveMinutes) {
    LotwLog t;
    t.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 11).time(12, 5).band(4).mode(0));
    // Logged at 23:58 so that a report at 00:01 on the next day is only 3 minutes away but on
    // another date.
    t.log(QsoRecordBuilder().call("DL2XX").date(2026, 12, 11).time(23, 58).band(4).mode(0));
    // Logged as AM on band 6. The last case shows that an SSB report on 15M matches it, since SSB
    // and AM count as the same class.
    t.log(QsoRecordBuilder().call("DL3YY").date(2026, 12, 11).time(9, 0).band(6).mode(3));  // AM
    struct Case {
        const char* what;
        ReportQso report;
        bool matches;
    };
    // The time may differ by up to 5 minutes either way, and 6 minutes is too much. The call must
    // match exactly, and so must the band, the mode class and the date.
    const Case cases[] = {
        {"the same minute", {}, true},
        {"5 minutes later", {.time = "121000"}, true},
        {"5 minutes earlier", {.time = "120000"}, true},
        {"6 minutes later", {.time = "121100"}, false},
        {"another band", {.band = "40M"}, false},
        {"another class", {.mode = "SSB"}, false},
        {"another day", {.date = "20261212"}, false},
        {"a portable form is another call", {.call = "DL1ABC/P"}, false},
        {"over midnight", {.call = "DL2XX", .date = "20261212", .time = "000100"}, false},
        {"SSB confirms AM", {.call = "DL3YY", .time = "090000", .band = "15M", .mode = "SSB"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindLoggedQso(t.logs(), t.world.worked(), t.reportRecord(c.report)).has_value(), c.matches);
    }
}

// Both logged QSOs lie within 5 minutes of the 12:04 report, and the one 0 minutes away wins over
// the one 4 minutes away.
TEST(LotwImport, TheNearerOfTwoLoggedQsosIsConfirmed) {
    LotwLog t;
    t.log(QsoRecordBuilder().call("DL1ABC").time(12, 0));
    // log returns the index of the record it wrote, which is compared with the record index of the
    // match.
    const int second = t.log(QsoRecordBuilder().call("DL1ABC").time(12, 4));
    auto found = FindLoggedQso(t.logs(), t.world.worked(), t.reportRecord({.time = "120400"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->recordIndex, second);
}

TEST(LotwImport, DryRunCountsAndSaysWithoutWriting) {
    LotwLog t;
    // The logged CQ zone, locator and IOTA number all differ from the report, which yields three
    // correction lines.
    QsoRecord zoned = QsoRecordBuilder().call("DL1ABC");
    zoned.cq = 15;
    zoned.itu = 28;
    zoned.locator = "JO62";
    zoned.iotaNumber = 5;
    t.log(zoned);
    // DL2XX already carries the LoTW flag, so its confirmed report record is not new.
    QsoRecord done = QsoRecordBuilder().call("DL2XX").time(13, 0);
    done.qslFlags = qsl::kLotw;
    t.log(done);
    // The five records are: DL1ABC with corrections, DL2XX already marked, DL9ZZ not in the log,
    // DL1ABC unconfirmed, and an empty call with month 13 that cannot be read.
    const std::string path = t.report({
        {.more = Field("CQZ", "14") + Field("ITUZ", "28") + Field("GRIDSQUARE", "JO63AA") + Field("IOTA", "EU-006")},
        {.call = "DL2XX", .time = "130000"},
        {.call = "DL9ZZ"},
        {.call = "DL1ABC", .confirmed = false},
        {.call = "", .date = "20261311"},
    });
    const std::vector<std::uint8_t> before = ReadAll(t.dir / "LOG_2026.ORV");
    LotwServices s = t.services();
    LotwDryRun run = LotwDryRunOf(s, path);
    ASSERT_TRUE(run.opened);
    // {5, 2, 1} fits five records read, two confirmed records found in the log (DL1ABC and DL2XX),
    // and one new one (DL1ABC).
    EXPECT_EQ(run.counters, (LotwCounters{5, 2, 1}));
    ASSERT_EQ(run.memo.size(), 5u);
    // The new-QSL line shows the call, the band as "14", the mode and the year.
    EXPECT_EQ(run.memo[0], "NEW QSL: DL1ABC        14  CW    2026");
    EXPECT_EQ(run.memo[1], "Correction CQ zone  : DL1ABC 15 --> 14");
    EXPECT_EQ(run.memo[2], "Correction Gridsquare : DL1ABC JO62 --> JO63AA");
    // The logged IOTA number 5 is shown as EU-005.
    EXPECT_EQ(run.memo[3], "Correction IOTA : DL1ABC EU-005 --> EU-006");
    EXPECT_EQ(run.memo[4].rfind("ADIF error in line : ", 0), 0u) << run.memo[4];
    // The dry run leaves the log file byte for byte unchanged and opens no question boxes,
    // although three corrections differ.
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), before);
    EXPECT_TRUE(t.messages.asked.empty());

    // A report that cannot be opened gives opened false and exactly one message.
    EXPECT_FALSE(LotwDryRunOf(s, t.dir / "missing.adi").opened);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Open of report file failed !"});
}

TEST(LotwImport, CorrectionsWithScriptedAnswers) {
    LotwLog t;
    struct Case {
        const char* what;
        std::uint8_t logCq;
        const char* logLoc;
        std::uint8_t reportCq;
        const char* reportLoc;
        std::vector<Answer> answers;
        std::uint8_t cq;
        const char* loc;
        int questions;
    };
    // A log zone of 0 is filled from the report without a question. A finer locator of the same
    // square replaces a coarser one silently. Replacing a square, or changing a non-zero zone,
    // needs a Yes.
    const Case cases[] = {
        {"log zone 0 takes the report's silently", 0, "", 14, "", {}, 14, "", 0},
        {"a finer locator of the same square silently", 0, "JO62", 0, "JO62QM", {}, 0, "JO62QM", 0},
        {"a coarser one never replaces a finer one", 0, "JO62QM", 0, "JO62", {}, 0, "JO62QM", 0},
        {"another square asks: No", 0, "JO62", 0, "JO63AA", {Answer::No}, 0, "JO62", 1},
        {"another square asks: Yes", 0, "JO62", 0, "JO63AA", {Answer::Yes}, 0, "JO63AA", 1},
        {"an invalid locator is never taken", 0, "", 0, "JZ62", {}, 0, "", 0},
        {"a zone of the entity after Yes", 15, "", 14, "", {Answer::Yes}, 14, "", 1},
        {"a zone outside the entity: Yes keeps the old", 14, "", 16, "", {Answer::Yes, Answer::Yes}, 14, "", 2},
        {"a zone outside the entity: No lets it through", 14, "", 16, "", {Answer::Yes, Answer::No}, 16, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.messages.clear();
        // The answers are used in order, one for each box that is asked.
        t.messages.answers.assign(c.answers.begin(), c.answers.end());
        QsoRecord log = QsoRecordBuilder().call("DL1ABC");
        log.cq = c.logCq;
        log.itu = 28;
        log.locator = c.logLoc;
        QsoRecord report = QsoRecordBuilder().call("DL1ABC");
        report.cq = c.reportCq;
        report.itu = 28;
        report.locator = c.reportLoc;
        // Carries the run's "to All" choice across calls: 0 before any such answer, 2 after Yes to
        // All, and 1 after No to All.
        int memory = 0;
        LotwServices s = t.services();
        ApplyLotwCorrections(s, report, log, memory);
        EXPECT_EQ(log.cq, c.cq);
        EXPECT_EQ(log.locator.str(), c.loc);
        EXPECT_EQ(static_cast<int>(t.messages.asked.size()), c.questions) << testing::PrintToString(t.messages.texts());
    }

    // Yes to All answers the later questions of the run, but the zone check still asks.
    t.messages.clear();
    // YesToAll answers the CQ question, and the later ITU, locator and IOTA changes need no box.
    // Each zone check still asks: Yes keeps CQ 14, and No lets ITU 27 through.
    t.messages.answers = {Answer::YesToAll, Answer::Yes, Answer::No};
    QsoRecord log = QsoRecordBuilder().call("DL1ABC"), report = log;
    log.cq = 14;
    log.itu = 28;
    log.locator = "JO62";
    log.iotaNumber = 5;
    report.cq = 16;
    report.itu = 27;
    report.locator = "JO70AA";
    report.iotaNumber = 6;
    int memory = 0;
    LotwServices s = t.services();
    ApplyLotwCorrections(s, report, log, memory);
    EXPECT_EQ(memory, 2);
    EXPECT_EQ(t.messages.texts(),
              (std::vector<std::string>{"Change CQ zone for DL1ABC from 14 to 16 ?",
                                        "!!!  DL1ABC not in CQ zone 16  !!!\r\n???  KEEP old zone 14 UNCHANGED  ???\r\n"
                                        "Select YES if you are unsure.",
                                        "!!!  DL1ABC not in ITU zone 27  !!!\r\n???  KEEP old zone 28 UNCHANGED  ???\r\n"
                                        "Select YES if you are unsure."}));
    EXPECT_EQ(log.cq, 14);   // kept by the first zone check
    EXPECT_EQ(log.itu, 27);  // let through by the second check
    EXPECT_EQ(log.locator.str(), "JO70AA");
    EXPECT_EQ(log.iotaNumber, 6);

    // No to All: the later questions of the run are answered No without a box.
    t.messages.clear();
    // Abort means No to All, so after that one box the CQ zone, the locator and the IOTA number
    // all stay unchanged.
    t.messages.answers = {Answer::Abort};
    // Restores the fields the previous call changed. ITU stays 27, the same as the report, so it
    // raises no question.
    log.cq = 14;
    log.locator = "JO62";
    log.iotaNumber = 5;
    memory = 0;
    ApplyLotwCorrections(s, report, log, memory);
    EXPECT_EQ(memory, 1);
    EXPECT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(log.cq, 14);
    EXPECT_EQ(log.locator.str(), "JO62");
    EXPECT_EQ(log.iotaNumber, 5);
}

TEST(LotwImport, RealPassMarksOnceAndCountsThroughTheStatistics) {
    LotwLog t;
    t.log(QsoRecordBuilder().call("DL1ABC").band(4).mode(0));
    t.log(QsoRecordBuilder().call("DL2XX").band(4).mode(0));
    // DL1ABC is confirmed, but DL2XX is reported unconfirmed.
    const std::string path = t.report({{}, {.call = "DL2XX", .confirmed = false}});
    LotwServices s = t.services();
    LotwImportResult r = ImportLotwReport(s, path);
    EXPECT_EQ(r.marked, 1);
    // The 20 m CW cell counts two QSOs worked, no card and one LoTW confirmation, taken from the
    // statistics after the marking.
    EXPECT_EQ(t.world.statistics().cell(1, 4, 0), (StatCell{2, 0, 1}));
    CallQsos a = FindCallQsos(t.logs(), t.world.worked(), "DL1ABC", {});
    CallQsos b = FindCallQsos(t.logs(), t.world.worked(), "DL2XX", {});
    // Only the confirmed QSO gets the LoTW flag, and the other keeps no flags.
    EXPECT_EQ(a.qsos.at(0).record.qslFlags, qsl::kLotw);
    EXPECT_EQ(b.qsos.at(0).record.qslFlags, 0);

    // A second run finds nothing new and changes nothing.
    const std::vector<std::uint8_t> after = ReadAll(t.dir / "LOG_2026.ORV");
    // DL1ABC is now marked, so the dry run finds it confirmed but not new. The real pass then
    // marks nothing, the log keeps its bytes, and the statistics do not count the LoTW
    // confirmation twice.
    EXPECT_EQ(LotwDryRunOf(s, path).counters, (LotwCounters{2, 1, 0}));
    EXPECT_EQ(ImportLotwReport(s, path).marked, 0);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), after);
    EXPECT_EQ(t.world.statistics().cell(1, 4, 0), (StatCell{2, 0, 1}));
}

}  // namespace
}  // namespace orvane
