// The score of a Cabrillo entry: the contest found by its Cabrillo name, the own station from
// the header, every QSO line resolved and run through the contest's checks as the contest
// window runs it, and QTC lines counted as QTC points where the contest has QTC traffic.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "contest/CabrilloLog.h"
#include "contest/ContestScoring.h"
#include "country/CountryResult.h"
#include "country/CountryTables.h"

namespace orvane {

// The catalogue row of a "CONTEST:" value ("CQ-WW-CW", "WAE CW", "ARRL-DX-CW"); none when no
// row has that Cabrillo name.
const ContestDescriptor* ContestOfCabrilloName(std::string_view name);
// By the catalogue name, the file code or the Cabrillo name, any case.
const ContestDescriptor* FindContestByName(std::string_view text);

struct ScoredCabrilloQso {
    const CabrilloQso* line = nullptr;
    QsoRecord record;  // with its points and multipliers
    CountryResult worked;  // the received call resolved under the contest's country list
    ScoredQso scored;
};

struct CabrilloScore {
    std::unique_ptr<ContestScorer> scorer;
    std::vector<ScoredCabrilloQso> qsos;  // filled when asked for
    long qtcs = 0;
};

// The own station of an entry: "CALLSIGN:" (else the first QSO's own call) resolved under the
// contest's country list, its zone the one the first QSO sends where the exchange is a zone,
// "GRID-LOCATOR:" (or "HQ-GRID-LOCATOR:") as the locator.
OwnStation OwnStationOfCabrillo(const CabrilloLog& log, const ContestDescriptor& contest, const CountryTables& tables);

CabrilloScore ScoreCabrillo(const CabrilloLog& log, const ContestDescriptor& contest, const CountryTables& tables,
                            bool keepQsos);

}  // namespace orvane
