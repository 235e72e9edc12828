// The whole ADIF import of a file into the logs of a station in a private folder: the reader,
// the duplicate test through the worked index, the batch writes.
#include "FuzzSupport.h"
#include "app/StationServices.h"
#include "app/Station.h"
#include "base/Clock.h"
#include "exchange/AdifImport.h"
#include "platform/FileSystem.h"

namespace {

class QuietUi final : public orvane::AdifImportUi {
public:
    orvane::AdifErrorAnswer inputError(const std::string&) override { return orvane::AdifErrorAnswer::SkipAll; }
    bool progress(const std::string&, int) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    static fuzz::QuietMessages messages;
    static StartupLines startup;
    static SystemClock clock;
    static NullProgress progress;
    // A fresh station now and then, so that the logs do not grow without end.
    static std::unique_ptr<Station> station;
    static int runs = 0;
    if (!station || ++runs % 500 == 0) {
        station.reset();
        fuzz::Empty();
        station = std::make_unique<Station>(StationServices{RealFileSystem(), messages, startup, clock, progress});
        station->setWorkingDirectory(fuzz::Folder());
    }
    const std::string path = fuzz::Folder() + "input.adi";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    QuietUi ui;
    AdifImportOptions options;
    options.convertContests = size % 2 == 0;
    (void)ImportAdif(*station, path, options, ui);
    return 0;
}
