// The converter of the shared third-party country data: the input is the data file, a NUL,
// then the companion CSV file (the ADIF numbers). Whatever it accepts must load.
#include "FuzzSupport.h"
#include "country/CountryFileParser.h"
#include "country/CtyConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::string_view text = fuzz::Text(data, size);
    std::size_t nul = text.find('\0');
    std::string_view dat = text.substr(0, nul);
    std::string_view csv = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
    CtyConversion c = ConvertCtyToCountryFile(dat, csv);
    if (c.ok) {
        fuzz::QuietMessages messages;
        fuzz::QuietStartup startup;
        NullProgress progress;
        if (!ParseCountryText(c.text, "COUNTRY.TXT", {messages, startup, progress})) __builtin_trap();
    }
    return 0;
}
