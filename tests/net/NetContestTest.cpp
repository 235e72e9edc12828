// Two contest windows (without widgets) on two Stations sharing one contest file over the hub:
// the serial number both ask for at once goes to one of them, the other gets the next, and a
// QSO logged in one window enters the other's file and session.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "contest/ContestEntryFixture.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "net/ContestNetLink.h"

namespace orvane {
namespace {

struct ContestStation {
    ContestStation(const std::string& name, DatagramTransport& port) : s(name, port) {
        const ContestDescriptor& d = ContestByName("CQ World Wide WPX");
        open = s.t.station.contest().Open({&d, kContestModeCw, kAllContestBands, kNumberingShared, true,
                                           ComposeStem(std::string(d.fileCode), 2026, kContestModeCw, kAllContestBands, kNumberingShared)});
        if (!open) return;
        stem = open->fileName.substr(0, open->fileName.find('.'));
        link = std::make_unique<ContestNetLink>(s.net(), stem);
        ContestEntryServices services{s.t.messages, s.t.clock, s.logs(), DeliveredCountryTables(), "DL1" + name.substr(name.size() - 1), "OP"};
        services.powerW.fill(100);
        services.stationNumber = s.net().identifier();
        ContestLinks links;
        links.network = link.get();
        c = std::make_unique<ContestEntryController>(std::move(services), *open, links);
        link->attach(c.get());
    }
    LogOutcome Work(std::string_view call, std::string_view rcvd) {
        c->setCall(call);
        c->setRcvd(rcvd);
        ContestField focus;
        LogOutcome out = c->Log(focus);
        return out == LogOutcome::Blocked ? c->Log(focus) : out;
    }
    ~ContestStation() {
        link.reset();
        c.reset();
    }
    NetStation s;
    OpenContest* open = nullptr;
    std::string stem;
    std::unique_ptr<ContestNetLink> link;
    std::unique_ptr<ContestEntryController> c;
};

TEST(NetContest, OneSerialForOneWindowAndQsosInBothFiles) {
    NetHub hub;
    NetHub::Port port(hub);
    ContestStation a("PC-A", port), b("PC-B", port);
    ASSERT_TRUE(a.open && b.open);
    ASSERT_EQ(a.stem, b.stem);
    for (ContestStation* x : {&a, &b}) {
        hub.join(x->s.net());
        ASSERT_TRUE(x->s.start(x->stem, NetMode::Contest));
    }
    auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            a.s.net().Tick();
            b.s.net().Tick();
            hub.deliver();
        }
    };
    run(8);
    ASSERT_EQ(a.c->record().sentNr.view(), "001");
    ASSERT_EQ(b.c->record().sentNr.view(), "001");
    a.c->requestSerial();
    b.c->requestSerial();
    hub.deliver();
    run(12);
    ASSERT_EQ(a.c->sentState(), SentState::Reserved);
    ASSERT_EQ(b.c->sentState(), SentState::Reserved);
    const std::string na(a.c->record().sentNr.view()), nb(b.c->record().sentNr.view());
    EXPECT_NE(na, nb);
    const bool aKeeps = a.s.net().identifier() >= b.s.net().identifier();
    EXPECT_EQ(aKeeps ? na : nb, "001");
    EXPECT_EQ(aKeeps ? nb : na, "002");

    // Logged in A: written into B's contest file and counted in B's window.
    EXPECT_EQ(a.Work("K1ABC", "5"), LogOutcome::Logged);
    hub.deliver();
    EXPECT_EQ(b.open->session.count(), 1u);
    EXPECT_EQ(b.s.records(b.open->fileName), a.s.records(a.open->fileName));
}

}  // namespace
}  // namespace orvane
