// The lines of the locator, manager and master-call lists, and the lists built from them.
#include "FuzzSupport.h"
#include "country/ReferenceLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::vector<ListEntry> locators, managers;
    std::vector<std::string> masters;
    for (const std::string& line : fuzz::Lines(fuzz::Text(data, size))) {
        std::string call, manager;
        std::vector<std::string> locs;
        if (ParseLocatorLine(line, call, locs))
            for (const std::string& l : locs) InsertNewest(locators, {call, l});
        if (ParseManagerLine(line, call, manager)) managers.push_back({call, manager});
        if (std::string m = MasterTextCall(line); !m.empty()) masters.push_back(m);
        MasterAdifCalls(line, masters);
        (void)IsCheckedCall(line);
        (void)IsAcceptedManager(line);
    }
    CallValueList l = BuildList(std::move(locators));
    CallValueList m = BuildList(std::move(managers));
    MasterList master = BuildMasterList(std::move(masters));
    for (const char* call : {"DL1ABC", "", "K1AA", "Z"}) {
        (void)l.FindInList(call);
        (void)m.FindInList(call);
        (void)master.contains(call);
    }
    return 0;
}
