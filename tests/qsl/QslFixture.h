// A log with the worked index and statistics following it, over a small country table, for
// the QSL tests: QSOs are logged through the writer as the QSO window logs them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "country/CountryTables.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {

struct QslLog : TestQso {
    QslLog() {
        auto t = std::make_shared<CountryTables>();
        for (const char* p : {"DL", "F", "K", "JA"}) {
            CountryEntry e;
            e.prefix = p;
            e.name = std::string("Entity ") + p;
            t->entries.push_back(e);
        }
        tables = t;
        world.statistics().reset(t);
        std::uint64_t kb = 0;
        EXPECT_TRUE(world.worked().AllocWorked(1000, false, kb));
    }

    // Appends the QSO to its year's log; returns its record index.
    int log(QsoRecord rec, const std::string& country = "DL") {
        rec.country = country;
        int index = 0, table = 0;
        const std::string name = LogFiles::LogFileName(rec.date.year);
        EXPECT_TRUE(logs().WriteQso(rec, name, {.create = true, .append = true}, index, table));
        return index;
    }

    std::shared_ptr<const CountryTables> tables;
};

}  // namespace orvane
