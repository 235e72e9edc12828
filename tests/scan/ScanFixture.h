// A log with a small country table: QSOs written through the log writer enter the worked
// index and the statistics as the station's do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "country/CountryTables.h"

namespace orvane {

// The country table is built once and passed to the statistics through reset(). The tests refer to
// DL, F and K as entities 1, 2 and 3, following the order of the list below.
struct ScanFixture {
    ScanFixture() {
        tables = std::make_shared<CountryTables>();
        // Continent numbers as the tests read them: 1 Europe, 4 North America, 2 Asia. IT9 is a
        // WAE-only entry, so a WAE scan lists it beside the European DXCC entries DL and F.
        struct E { const char* prefix; int continent; EntryKind kind; const char* name; };
        for (const E& e : {E{"DL", 1, EntryKind::Dxcc, "Germany"}, E{"F", 1, EntryKind::Dxcc, "France"},
                           E{"K", 4, EntryKind::Dxcc, "United States"}, E{"IT9", 1, EntryKind::WaeOnly, "Sicily"},
                           E{"JA", 2, EntryKind::Dxcc, "Japan"}}) {
            CountryEntry c;
            c.prefix = e.prefix;
            c.continent = static_cast<std::uint8_t>(e.continent);
            c.kind = e.kind;
            c.name = e.name;
            tables->entries.push_back(c);
        }
        // The reset comes only after the table is complete, so the statistics start from all five
        // entries.
        t.world.statistics().reset(tables);
    }
    // Every QSO gets the same date and time. Only call, country, band, mode class and QSL flags
    // set QSOs apart.
    static QsoRecord Q(const std::string& call, const char* country, int band, int mode, std::uint8_t qsl = 0) {
        QsoRecord r = QsoRecordBuilder().call(call).date(2026, 3, 14).time(12, 0).band(band).mode(mode);
        r.country = country;
        r.countryState = 0;
        r.qslFlags = qsl;
        return r;
    }
    // All records go to the log in one AppendBatch. A failed ASSERT returns only from this helper.
    // Clearing the messages leaves a test only the messages its own steps produce.
    void log(std::vector<QsoRecord> recs, const std::string& file = "LOG_2026.ORV") {
        int table = 0;
        ASSERT_TRUE(t.logs().AppendBatch(file, recs, table));
        t.messages.clear();  // "New log file ... created."
    }
    std::shared_ptr<CountryTables> tables;
    // It supplies the world (worked index and statistics), the logs, the files, the progress and
    // the messages that the tests pass to the code under test.
    TestQso t;
};

}  // namespace orvane
