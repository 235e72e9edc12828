// The log store with the tables of QSO logging on a fresh temporary folder: worked index,
// statistics, reference lists, country data, name list and the QSO window's slice of the
// operator's settings, as the station holds them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TestLog.h"
#include "awards/WorkedStatistics.h"
#include "base/Bands.h"
#include "base/LastFrequency.h"
#include "country/CountryData.h"
#include "country/NameList.h"
#include "country/ReferenceLists.h"
#include "qso/OwnNotes.h"
#include "qso/QsoEntryController.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedTables.h"

namespace orvane {

struct QsoTables {
    explicit QsoTables(Messages& messages) : workedIndex(messages), referenceLists(messages) {}

    WorkedIndex& worked() { return workedIndex; }
    WorkedStatistics& statistics() { return workedStatistics; }
    ReferenceLists& lists() { return referenceLists; }

    WorkedIndex workedIndex;
    WorkedStatistics workedStatistics;
    ReferenceLists referenceLists;
    std::shared_ptr<CountryData> countryData;
    std::shared_ptr<const NameList> names;
    struct {
        std::uint8_t qsoOptions = 0;
        std::uint8_t qsoBand = 4, qsoMode = 0;
        std::array<std::uint16_t, kBandCount> powerW{};
        std::uint8_t workedSearch = worksearch::kDefault;
    } operatorSection;
    struct {
        bool simpleZero = false;
    } switches;
    struct {
        LastFrequency lastFrequency;
    } settings;
    std::string operatorName;
};

struct TestQso : TestLog {
    // The worked index and the statistics follow the log as the station's do.
    TestQso() : world(messages), tables(world.worked(), world.statistics(), messages) { logs().addObserver(tables); }

    QsoTables world;
    WorkedTables tables;

    QsoEntryServices services();
    OwnNotesServices notes() { return {files, messages, dir.path(), world.lists()}; }
};

}  // namespace orvane
