// The country file delivered with the program, parsed once for the tests that resolve real
// calls, and the bytes of a test data file.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "FakeMessages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "country/CountryFileParser.h"

namespace orvane {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline const CountryTables& DeliveredCountryTables() {
    static const std::optional<CountryTables> tables = [] {
        FakeMessages m;
        StartupLines s;
        NullProgress p;
        return ParseCountryText(Slurp(ORVANE_TESTDATA "/../../data/COUNTRY.TXT"), "COUNTRY.TXT", {m, s, p});
    }();
    return tables.value();
}

// Where the real contest entries lie.
inline const std::string kRealCabrillo = ORVANE_TESTDATA "/../../../shared/testdata/cabrillo/real/";

}  // namespace orvane
