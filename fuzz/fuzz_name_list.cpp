// The name list file ("NAME.TXT") of any bytes, loaded and looked up.
#include "FuzzSupport.h"
#include "country/NameList.h"
#include "platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string path = fuzz::Folder() + "NAME.TXT";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    fuzz::QuietMessages messages;
    fuzz::QuietStartup startup;
    auto list = LoadNameList(RealFileSystem(), path, startup, messages);
    if (list)
        for (const char* call : {"DL1ABC", "DL1ABC/P", "EA8/DL1ABC", "", "/"}) (void)list->LookupName(call, 11);
    return 0;
}
