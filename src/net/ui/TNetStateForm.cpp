/*
 * Builds and fills the "Network State" window from NetModule. The constructor lays out a
 * five-column table, three gauges, the key counter label and the send row, then calls refresh().
 * refresh() rewrites every cell from peers() and gauges() and must be called again whenever the
 * network changes. sendText() passes the typed text to NetModule::SendText, either for all
 * stations or for the selected one.
 */
#include "net/ui/TNetStateForm.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/QtMessages.h"
#include "net/NetModule.h"

namespace orvane {

namespace {
// Each gauge gets an object name so it can be found by name, and a 0 to 100 range matching the
// clamped values refresh() sets.
QProgressBar* Gauge(QWidget* parent, const char* name) {
    auto* g = new QProgressBar(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRange(0, 100);
    g->setValue(0);
    return g;
}
}  // namespace

TNetStateForm::TNetStateForm(NetModule& net, QWidget* parent)
    : QWidget(parent, Qt::Window),
      net_(net),
      grid_(new QTableWidget(0, 5, this)),
      faults_(Gauge(this, "FaultRate")),
      data_(Gauge(this, "DataRate")),
      deficit_(Gauge(this, "LogDeficit")),
      unkeyed_(new QLabel(this)),
      text_(new QLineEdit(this)),
      all_(new QRadioButton(QStringLiteral("All"), this)),
      selected_(new QRadioButton(QStringLiteral("Selected"), this)),
      send_(new QPushButton(QStringLiteral("Send"), this)) {
    setObjectName(QStringLiteral("NetStateForm"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral(" PC"), QStringLiteral(" Frequency"), QStringLiteral("QSOs/h"), QStringLiteral(" Message"), QStringLiteral(" time/s")});
    grid_->verticalHeader()->hide();
    // A read-only table with single whole-row selection; sendText() reads the recipient from the
    // selected row.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    text_->setObjectName(QStringLiteral("NetText"));
    text_->setMaxLength(static_cast<int>(kNetTextCapacity));
    all_->setChecked(true);

    auto* gauges = new QGridLayout;
    int column = 0;
    for (auto [caption, gauge] : {std::pair{"Fault Rate", faults_}, std::pair{"Data Rate", data_}, std::pair{"Log Deficit", deficit_}}) {
        gauges->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, column);
        gauges->addWidget(gauge, 1, column++);
    }
    auto* sending = new QHBoxLayout;
    sending->addWidget(text_, 1);
    sending->addWidget(all_);
    sending->addWidget(selected_);
    sending->addWidget(send_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(gauges);
    unkeyed_->setObjectName(QStringLiteral("WithoutKey"));
    layout->addWidget(unkeyed_);
    layout->addLayout(sending);
    connect(send_, &QPushButton::clicked, this, &TNetStateForm::sendText);
    connect(text_, &QLineEdit::returnPressed, this, &TNetStateForm::sendText);
    resize(520, 300);
    refresh();
}

void TNetStateForm::refresh() {
    setWindowTitle(QStringLiteral("Network State   PC :") + FromCoreText(net_.stationName()));
    // The selected station is remembered by its name in column 0, since rows are rebuilt and shift
    // when stations come or go.
    const QString current = grid_->currentRow() >= 0 && grid_->item(grid_->currentRow(), 0)
                                ? grid_->item(grid_->currentRow(), 0)->text()
                                : QString();
    int rows = 0;
    // Only peer slots with a name are stations; empty slots take no row.
    for (const NetPeer& p : net_.peers()) rows += p.name.empty() ? 0 : 1;
    grid_->setRowCount(rows);
    int row = 0;
    for (const NetPeer& p : net_.peers()) {
        if (p.name.empty()) continue;
        // The frequency is shown in kHz, rounded to the nearest: 14025499 Hz gives 14025 and
        // 14025500 Hz gives 14026.
        const QString cells[] = {FromCoreText(p.name), QString::number((p.frequencyHz + 500) / 1000), QString::number(p.rate),
                                 FromCoreText(p.message), QString::number(p.clockDifference)};
        for (int c = 0; c < 5; ++c) {
            auto* item = grid_->item(row, c);
            // Items are created the first time a row is used and reused on later refreshes.
            if (!item) grid_->setItem(row, c, item = new QTableWidgetItem);
            item->setText(cells[c]);
            if (c == 1 || c == 2 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Reselects the remembered station at whatever row it now has.
        if (cells[0] == current) grid_->setCurrentCell(row, 0);
        ++row;
    }
    const NetGauges& g = net_.gauges();
    // Clamped because the progress bars take only 0 to 100.
    faults_->setValue(std::clamp(g.faultRate, 0, 100));
    data_->setValue(std::clamp(g.dataRate, 0, 100));
    deficit_->setValue(std::clamp(g.deficit, 0, 100));
    // With a station key: how many datagrams came without a valid code (from a host without it).
    unkeyed_->setVisible(net_.keySet());
    unkeyed_->setText(QStringLiteral("Dropped without station key: ") + QString::number(net_.counters().unauthenticated));
    // Aqua while this station catches up, lime when its log is complete.
    deficit_->setStyleSheet(g.deficitActive ? QStringLiteral("QProgressBar::chunk { background: #00FFFF; }")
                                            : QStringLiteral("QProgressBar::chunk { background: #00FF00; }"));
}

void TNetStateForm::sendText() {
    const std::string text = ToCoreText(text_->text());
    if (text.empty()) return;
    std::string to;
    // With "Selected", the text goes to the station named in the current row; with no row selected
    // nothing is sent and the field keeps its text.
    if (selected_->isChecked()) {
        const int row = grid_->currentRow();
        if (row < 0 || !grid_->item(row, 0)) return;
        to = ToCoreText(grid_->item(row, 0)->text());
    }
    // With "All", the recipient stays empty.
    net_.SendText(text, to);
    text_->clear();
}

}  // namespace orvane
