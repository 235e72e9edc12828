// A Cabrillo entry read and scored: the header, the QSO lines, and every QSO through the
// exchange checks of its contest (CQ World Wide DX when the name is unknown) and of a contest
// with districts, with the delivered country file.
#include <fstream>
#include <iterator>
#include <optional>

#include "FuzzSupport.h"
#include "contest/CabrilloScore.h"
#include "country/CountryFileParser.h"

namespace {

const orvane::CountryTables& Tables() {
    static const std::optional<orvane::CountryTables> tables = [] {
        std::ifstream in(ORVANE_DATA_DIR "/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        orvane::fuzz::QuietMessages messages;
        orvane::StartupLines startup;
        orvane::NullProgress progress;
        return orvane::ParseCountryText(text, "COUNTRY.TXT", {messages, startup, progress});
    }();
    if (!tables) std::abort();
    return *tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const CabrilloRead read = ReadCabrillo(fuzz::Text(data, size));
    if (!read.log) return 0;
    const ContestDescriptor* contest = ContestOfCabrilloName(read.log->tag("CONTEST"));
    if (!contest || !HasExchangeCheck(contest->check)) contest = &ContestByName("CQ World Wide DX");
    (void)ScoreCabrillo(*read.log, *contest, Tables(), true).scorer->score();
    (void)ScoreCabrillo(*read.log, ContestByName("OK-OM DX"), Tables(), false).scorer->score();
    return 0;
}
