// Datagrams of the station network into a running station on a private folder: the input as it
// came, and once more behind a valid header of a type it picks, so that every handler sees its
// payload. Nothing may crash, and nothing may be written but the shared log.
#include <filesystem>

#include "FuzzSupport.h"
#include "app/Station.h"
#include "base/Clock.h"
#include "net/DatagramTransport.h"
#include "net/NetModule.h"
#include "platform/FileSystem.h"

namespace {

class Sink final : public orvane::DatagramTransport {
public:
    void broadcast(std::span<const std::uint8_t>) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    static fuzz::QuietMessages messages;
    static StartupLines startup;
    static SystemClock clock;
    static NullProgress progress;
    static Sink sink;
    static std::unique_ptr<Station> station;
    static int runs = 0;
    if (!station || ++runs % 500 == 0) {
        station.reset();
        fuzz::Empty();
        station = std::make_unique<Station>(StationServices{RealFileSystem(), messages, startup, clock, progress});
        station->setWorkingDirectory(fuzz::Folder());
        station->net().setStationName("FUZZ-HOME");
        station->net().setTransport(&sink);
        std::string error;
        (void)station->net().Start("LOG_2026", NetMode::QsoLog, error);
        // A known peer, so that its records, blocks and texts are taken.
        NetMessage hello;
        hello.type = nettype::kStatus;
        hello.sender = "PEER";
        hello.senderId = 7;
        hello.text = "LOG_2026";
        hello.number = 40;
        station->net().Receive(EncodeNetMessage(hello));
    }
    NetModule& net = station->net();
    net.Receive(std::span<const std::uint8_t>(data, size));
    if (size > 0) {
        const int type = data[0] % (nettype::kHighest + 1);
        NetMessage header;
        header.type = static_cast<std::uint8_t>(type);
        header.sender = "PEER";
        header.senderId = 7;
        std::vector<std::uint8_t> framed = EncodeNetMessage(header);
        const std::size_t payload = framed.size() - kNetHeaderSize - kNetTrailerSize;
        std::copy_n(data + 1, std::min(size - 1, payload), framed.begin() + kNetHeaderSize);
        net.Receive(framed);
    }
    net.Tick();
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Folder())) {
        const std::string name = entry.path().filename().string();
        if (name != "LOG_2026.ORV" && name != "DXcl_log.txt") __builtin_trap();
    }
    return 0;
}
