// "Network State" offscreen: the peers with their frequency and rate, the gauges, and a text
// sent to the selected station only.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "../NetFixture.h"
#include "net/ui/TNetStateForm.h"

namespace orvane {
namespace {

// Three stations share one hub port, and each joins the hub and must start before any traffic
// flows.
TEST(TNetStateForm, ShowsThePeersAndSendsATextToTheSelectedOne) {
    NetHub hub;
    NetHub::Port port(hub);
    NetStation a("SHACK-A", port), b("SHACK-B", port), c("SHACK-C", port);
    for (NetStation* s : {&a, &b, &c}) {
        hub.join(s->net());
        ASSERT_TRUE(s->start());
    }
    b.net().setOwnFrequency(14025400);
    b.net().setOwnRate(87);
    // Eight rounds of Tick and deliver give each station time to hear the others, so A learns B's
    // frequency and rate, which are set just before.
    for (int i = 0; i < 8; ++i) {
        for (NetStation* s : {&a, &b, &c}) s->net().Tick();
        hub.deliver();
    }
    TNetStateForm form(a.net());
    form.refresh();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Network State   PC :SHACK-A"));
    QTableWidget* grid = form.grid();
    // A's own station is not listed, so the two rows are B and C.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral(" Frequency"));
    // The test does not fix the row order, so B's row is found by the name in column 0.
    int rowB = grid->item(0, 0)->text() == QStringLiteral("SHACK-B") ? 0 : 1;
    // 14025400 is shown as 14025, so the last three digits are dropped.
    EXPECT_EQ(grid->item(rowB, 1)->text(), QStringLiteral("14025"));
    EXPECT_EQ(grid->item(rowB, 2)->text(), QStringLiteral("87"));
    EXPECT_EQ(form.deficitGauge()->value(), 0);

    // Choosing B's row and checking the "selected" button sends the text to B alone.
    grid->setCurrentCell(rowB, 0);
    form.selectedButton()->setChecked(true);
    QTest::keyClicks(form.textField(), QStringLiteral("QSY 7012"));
    QTest::mouseClick(form.sendButton(), Qt::LeftButton);
    hub.deliver();
    EXPECT_TRUE(form.textField()->text().isEmpty());
    // Looks up the message that station s holds for peer SHACK-A, or "?" if A is not among its
    // peers.
    auto message = [](NetStation& s) {
        for (const NetPeer& p : s.net().peers())
            if (p.name == "SHACK-A") return p.message;
        return std::string("?");
    };
    EXPECT_EQ(message(b), "QSY 7012");
    // C still has A as a peer but got no text, so nothing was sent to everyone.
    EXPECT_EQ(message(c), "");
}

}  // namespace
}  // namespace orvane
