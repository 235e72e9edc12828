// The IOTA list of names, and the IOTA references read out of any text.
#include "FuzzSupport.h"
#include "awards/IotaNames.h"
#include "log/IotaReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::string_view text = fuzz::Text(data, size);
    auto names = ParseIotaNames(text);
    for (const std::string& line : fuzz::Lines(text.substr(0, 4096))) {
        if (auto ref = ParseIota(line)) {
            (void)IotaText(*ref);
            if (names) (void)names->IotaName(*ref);
        }
        (void)FindIotaInText(line);
    }
    return 0;
}
