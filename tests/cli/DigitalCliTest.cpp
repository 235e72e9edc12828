// "orvane-cli digital" against a fake fldigi on a local port: the modem set and read back, the
// text transmitted, what was received; an engine that is not there, and bad arguments.
#include <gtest/gtest.h>

#include <mutex>

#include "CliRun.h"
#include "FakeXmlRpcServer.h"
#include "radio/XmlRpc.h"

namespace orvane {
namespace {

TEST(DigitalCli, SetsTransmitsAndPrintsWhatCame) {
    // The handler may run on another thread while the test reads, so modem, tx and polls are only
    // touched under this lock.
    std::mutex m;
    std::string modem = "BPSK31", tx;
    int polls = 0;
    FakeXmlRpcServer server([&](const std::string& method, const std::string& request) -> std::string {
        std::lock_guard lock(m);
        // Takes the text of the first <string> parameter of the request, and assumes one is there.
        const auto arg = [&] {
            const std::size_t b = request.find("<string>") + 8;
            return request.substr(b, request.find("</string>") - b);
        };
        if (method == "fldigi.version") return FakeXmlRpcServer::Reply("<string>4.1.23</string>");
        if (method == "modem.set_by_name") {
            const std::string old = modem;
            modem = arg();
            // The previous modem name is returned, and the new one becomes what get_name answers.
            return FakeXmlRpcServer::Reply("<string>" + old + "</string>");
        }
        if (method == "modem.get_name") return FakeXmlRpcServer::Reply("<string>" + modem + "</string>");
        if (method == "modem.get_carrier") return FakeXmlRpcServer::Reply("<i4>1500</i4>");
        // Text other than "^r" is collected. The method then falls through to the nil reply at the
        // end.
        if (method == "text.add_tx" && arg() != "^r") tx += arg();
        if (method == "tx.get_data")
            return FakeXmlRpcServer::Reply("<base64>" + Base64Encode(std::exchange(tx, {})) + "</base64>");
        if (method == "rx.get_data")
            return FakeXmlRpcServer::Reply("<base64>" + Base64Encode(++polls == 3 ? "CQ DE K1ABC\n" : "") + "</base64>");
        return FakeXmlRpcServer::Reply("<nil/>");
    });
    const std::string at = "digital 127.0.0.1:" + std::to_string(server.port());
    CliRun r = RunCli(at + " --mode RTTY --carrier 1500 --send 'TEST DE DL1ABC' --seconds 1", true);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out,
              "engine: fldigi 4.1.23\nmode: RTTY\ncarrier: 1500\ntransmitted: TEST DE DL1ABC\nreceived: CQ DE K1ABC\\n\n");

    // The port is saved before shutDown so that the next run aims at a port nobody answers on.
    const std::uint16_t port = server.port();
    server.shutDown();
    // With --seconds 0 the command does not wait for received text.
    r = RunCli("digital 127.0.0.1:" + std::to_string(port) + " --seconds 0", true);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "Error: fldigi does not answer on port " + std::to_string(port) + ".\n");
    // Each of these exits with 2: no address, no port, carrier 0, and an unknown option. Nothing
    // needs to listen on 7362 for that.
    for (const char* bad : {"digital", "digital nohost", "digital 127.0.0.1:7362 --carrier 0", "digital 127.0.0.1:7362 --bogus"})
        EXPECT_EQ(RunCli(bad, true).exit, 2) << bad;
}

}  // namespace
}  // namespace orvane
