// The country file parser on any text, and on success the resolution of a few calls against
// what it built; the special-call helpers of the update on the same text.
#include "FuzzSupport.h"
#include "country/CountryFileParser.h"
#include "country/ResolveCall.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::string_view text = fuzz::Text(data, size);
    fuzz::QuietMessages messages;
    fuzz::QuietStartup startup;
    NullProgress progress;
    std::optional<CountryTables> tables = ParseCountryText(text, "CNTY_OWN.TXT", {messages, startup, progress});
    if (tables) {
        for (const char* call : {"DL1ABC", "K1AA/KH6", "EA8/DL1XX/P", "VP2V/AA7V", "3D2AG/P", "A", "/", "1A0KM"}) {
            CountryResult r;
            ResolveCall(*tables, call, "JO62QM", r, 0, nullptr);
        }
    }
    (void)SpecialCallsOfText(text);
    (void)SpecialCallsAppendix(text, "\r\nDL1ABC          DL");
    return 0;
}
