/*
 * Builds the "DX Cluster" window around the module's spot store: the spot list, a shown/all
 * counter and a gauge of the time since the last spot. It also holds the filter controls, the
 * watch dialog and, for a TNC cluster, a terminal. Filter controls write into
 * module_.settings().filters, request a reevaluation and save the settings encoded into
 * station_.settings.kept. A 100 ms timer drives the rest: it takes the inbox, appends raw lines to
 * the terminal, runs Evaluate and refreshes counter and list on changes. With RX coupling the band
 * and mode filters follow the work window, while ownBands_ and ownModes_ keep the operator's own
 * choice.
 */
#include "cluster/ui/TDXForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/Bands.h"
#include <algorithm>
#include "base/ui/QtMessages.h"
#include "base/Messages.h"
#include "cluster/ClusterSettingsCodec.h"
#include "cluster/TncCommands.h"
#include "cluster/ui/SpotListView.h"

namespace orvane {

namespace {
constexpr int kTimerMs = 100;
// 5 * 60 * 1000 / 100 = 3000 ticks.
constexpr int kReevaluateTicks = 5 * 60 * 1000 / kTimerMs;  // every 5 minutes
// The gauge is full after 600 seconds, ten minutes without a spot.
constexpr int kGaugeFullSeconds = 600;
// Caption i sets bit 1 << i of suppressBits.
constexpr const char* kSuppressCaptions[7] = {"Wkd calls", "Cfmd ", "worked", "other contin.", "Contest", "IOTA", "Cfmd"};
}  // namespace

TDXForm::TDXForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), module_(station.cluster()) {
    setWindowTitle(QStringLiteral("DX Cluster"));
    setObjectName(QStringLiteral("TDXForm"));
    list_ = new SpotListView(module_.store(), this);
    list_->takeOver = [this](const DisplayRow& row, bool rest) {
        SpotBandMode bm = BandModeOfSpot(row.spot.frequencyHz, row.spot.comment);
        // Shift or Ctrl forces mode class 2, the REST item of the mode list. Otherwise the class
        // comes from frequency and comment, with a negative class raised to 0.
        module_.TakeOverSpot({row.spot.call, row.spot.frequencyHz, rest ? 2 : std::max(0, bm.modeClass), row.spot.comment});
    };
    list_->escape = [this] {
        if (escape) escape();
    };
    list_->functionKey = [this](int key) {
        if (functionKey) functionKey(key);
    };
    counter_ = new QLabel(QStringLiteral("0 / 0"), this);
    counter_->setObjectName(QStringLiteral("SpotCounter"));
    counter_->setAutoFillBackground(true);
    counter_->setStyleSheet(QStringLiteral("background-color: #C0C0C0; padding: 2px;"));
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("LastSpotGauge"));
    gauge_->setRange(0, kGaugeFullSeconds);
    gauge_->setTextVisible(false);
    gauge_->setMaximumHeight(10);
    gauge_->setToolTip(QStringLiteral("Time since the last spot"));

    bands_ = new QListWidget(this);
    bands_->setObjectName(QStringLiteral("BandList"));
    for (int b = 0; b < kFilterBand432Up; ++b) bands_->addItem(QString::fromLatin1(TrimmedBandLabel(b).data(), static_cast<int>(TrimmedBandLabel(b).size())));
    bands_->addItem(QStringLiteral("432..."));
    bands_->addItem(QStringLiteral("???"));
    modes_ = new QListWidget(this);
    modes_->setObjectName(QStringLiteral("ModeList"));
    modes_->addItems({QStringLiteral("CW"), QStringLiteral("FONE"), QStringLiteral("REST")});
    for (QListWidget* l : {bands_, modes_}) {
        // Without ItemIsSelectable the items can be checked but not selected.
        for (int i = 0; i < l->count(); ++i) l->item(i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        l->setMaximumWidth(80);
        connect(l, &QListWidget::itemChanged, this, [this] { filtersChanged(); });
    }
    // Tall enough for exactly the three mode rows.
    modes_->setMaximumHeight(modes_->sizeHintForRow(0) * 3 + 6);
    age_ = new QSpinBox(this);
    age_->setObjectName(QStringLiteral("AgeBox"));
    age_->setRange(1, 9);
    age_->setSuffix(QStringLiteral(" h"));
    workedTimes_ = new QSpinBox(this);
    workedTimes_->setRange(1, 99);
    for (int i = 0; i < 7; ++i) {
        suppress_[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromLatin1(kSuppressCaptions[i]), this);
        // The object name carries the bit value: Suppress1, Suppress2, up to Suppress64.
        suppress_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Suppress%1").arg(1 << i));
        connect(suppress_[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this] { filtersChanged(); });
    }
    connect(age_, &QSpinBox::valueChanged, this, [this] { filtersChanged(); });
    connect(workedTimes_, &QSpinBox::valueChanged, this, [this] { filtersChanged(); });
    rx_ = new QCheckBox(QStringLiteral("RX"), this);
    rx_->setObjectName(QStringLiteral("RxBox"));
    rx_->setToolTip(QStringLiteral("Only the band and mode of the work window"));
    connect(rx_, &QCheckBox::toggled, this, [this](bool on) {
        // showFilters sets this box while filling_ is set, and that must not swap the filter sets.
        if (filling_) return;
        SpotFilters& f = module_.settings().filters;
        // Turning coupling on stores the list sets; turning it off puts them back in place of the
        // coupled ones.
        if (on) {
            ownBands_ = f.bands;
            ownModes_ = f.modes;
        } else {
            f.bands = ownBands_;
            f.modes = ownModes_;
        }
        module_.settings().rxCoupling = on;
        // The lists stay locked while the work window decides band and mode.
        bands_->setEnabled(!on);
        modes_->setEnabled(!on);
        applyCoupling();
        saveSettings();
        module_.RequestReevaluation();
    });
    watch_ = new QPushButton(QStringLiteral("Set &Watch"), this);
    watch_->setObjectName(QStringLiteral("WatchButton"));
    connect(watch_, &QPushButton::clicked, this, &TDXForm::WatchClick);

    terminalButton_ = new QPushButton(QStringLiteral("Terminal"), this);
    terminalButton_->setObjectName(QStringLiteral("TerminalButton"));
    terminalButton_->setCheckable(true);
    terminalPanel_ = new QWidget(this);
    terminal_ = new QPlainTextEdit(terminalPanel_);
    terminal_->setObjectName(QStringLiteral("TncTerminal"));
    terminal_->setReadOnly(true);
    // Only the last 500 lines are kept.
    terminal_->setMaximumBlockCount(500);
    terminalInput_ = new QLineEdit(terminalPanel_);
    terminalInput_->setObjectName(QStringLiteral("TncInput"));
    terminalInput_->installEventFilter(this);
    auto* send = new QPushButton(QStringLiteral("Send"), terminalPanel_);
    auto* terminalRow = new QHBoxLayout;
    terminalRow->addWidget(terminalInput_, 1);
    terminalRow->addWidget(send);
    for (int n = 0; n < 3; ++n) {
        // With the accelerators, Alt+0, Alt+1 and Alt+2 send command files 0 to 2.
        auto* file = new QPushButton(n == 0 ? QStringLiteral("File &0") : QStringLiteral("&%1").arg(n), terminalPanel_);
        file->setObjectName(QStringLiteral("CommandFile%1").arg(n));
        connect(file, &QPushButton::clicked, this, [this, n] { sendCommandFile(n); });
        terminalRow->addWidget(file);
    }
    auto* terminalLayout = new QVBoxLayout(terminalPanel_);
    terminalLayout->setContentsMargins(0, 0, 0, 0);
    terminalLayout->addWidget(terminal_, 1);
    terminalLayout->addLayout(terminalRow);
    terminalPanel_->hide();
    connect(send, &QPushButton::clicked, this, &TDXForm::sendTerminalLine);
    connect(terminalInput_, &QLineEdit::returnPressed, this, &TDXForm::sendTerminalLine);
    connect(terminalButton_, &QPushButton::toggled, this, [this](bool on) {
        terminalPanel_->setVisible(on);
        list_->setVisible(!on);
        terminalButton_->setText(on ? QStringLiteral("DX") : QStringLiteral("Terminal"));
    });

    auto* side = new QVBoxLayout;
    side->addWidget(counter_);
    side->addWidget(rx_);
    side->addWidget(bands_, 1);
    side->addWidget(modes_);
    side->addWidget(new QLabel(QStringLiteral("Max. age"), this));
    side->addWidget(age_);
    auto* hide = new QLabel(QStringLiteral("Suppress:"), this);
    side->addWidget(hide);
    for (int i = 0; i < 3; ++i) side->addWidget(suppress_[static_cast<std::size_t>(i)]);
    side->addWidget(workedTimes_);
    auto* origin = new QLabel(QStringLiteral("Origin on"), this);
    side->addWidget(origin);
    // suppress_[3] ("other contin.") stands under "Origin on" together with the last three boxes.
    // The first three boxes and the worked-times box stand under "Suppress:".
    side->addWidget(suppress_[3]);
    for (int i = 4; i < 7; ++i) side->addWidget(suppress_[static_cast<std::size_t>(i)]);
    side->addWidget(watch_);
    side->addWidget(terminalButton_);
    auto* main = new QVBoxLayout;
    main->addWidget(gauge_);
    main->addWidget(list_, 1);
    main->addWidget(terminalPanel_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(side);
    resize(520, 600);
    // Fills the controls from the settings before the timer starts.
    showFilters();

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, &TDXForm::tick);
    timer_->start();
}

void TDXForm::showFilters() {
    // The terminal button appears only for a TNC cluster.
    terminalButton_->setVisible(module_.settings().type == ClusterType::Tnc);
    // While set, the change signals fired by the setters below leave filtersChanged and the RX
    // handler idle, so half-filled state is never written back.
    filling_ = true;
    const SpotFilters& f = module_.settings().filters;
    for (int b = 0; b < kFilterBandBits; ++b)
        bands_->item(b)->setCheckState((f.bands >> b) & 1 ? Qt::Checked : Qt::Unchecked);
    for (int m = 0; m < 3; ++m) modes_->item(m)->setCheckState((f.modes >> m) & 1 ? Qt::Checked : Qt::Unchecked);
    age_->setValue(f.maxAgeHours);
    workedTimes_->setValue(f.workedTimes);
    for (int i = 0; i < 7; ++i) suppress_[static_cast<std::size_t>(i)]->setChecked((f.suppressBits >> i) & 1);
    rx_->setChecked(module_.settings().rxCoupling);
    ownBands_ = f.bands;
    ownModes_ = f.modes;
    bands_->setEnabled(!rx_->isChecked());
    modes_->setEnabled(!rx_->isChecked());
    filling_ = false;
}

void TDXForm::filtersChanged() {
    if (filling_) return;
    SpotFilters& f = module_.settings().filters;
    std::uint16_t bands = 0;
    for (int b = 0; b < kFilterBandBits; ++b)
        if (bands_->item(b)->checkState() == Qt::Checked) bands |= static_cast<std::uint16_t>(1u << b);
    std::uint8_t modes = 0;
    for (int m = 0; m < 3; ++m)
        if (modes_->item(m)->checkState() == Qt::Checked) modes |= static_cast<std::uint8_t>(1u << m);
    ownBands_ = bands;
    ownModes_ = modes;
    // While coupled, the checks update only the operator's own sets; the live sets belong to the
    // coupling.
    if (!rx_->isChecked()) {
        f.bands = bands;
        f.modes = modes;
    }
    f.maxAgeHours = age_->value();
    f.workedTimes = workedTimes_->value();
    // Rebuilt from zero, so unchecked boxes clear their bits.
    f.suppressBits = 0;
    for (int i = 0; i < 7; ++i)
        if (suppress_[static_cast<std::size_t>(i)]->isChecked()) f.suppressBits |= static_cast<std::uint8_t>(1u << i);
    saveSettings();
    module_.RequestReevaluation();
    // Shown at once, not only with the next spot.
    counter_->setStyleSheet(QStringLiteral("background-color: #C0C0C0; color: red; padding: 2px;"));
}

void TDXForm::saveSettings() {
    // The operator's own sets are kept, not those the coupling put in their place.
    ClusterSettings s = module_.settings();
    // The encoded copy holds the own sets, while the live filters keep what the coupling put
    // there.
    s.filters.bands = ownBands_;
    s.filters.modes = ownModes_;
    EncodeClusterSettings(s, station_.settings.kept);
    station_.settingsChanged = true;
}

void TDXForm::applyCoupling() {
    if (!rx_->isChecked() || !activeBandMode) return;
    std::optional<std::pair<int, int>> active = activeBandMode();
    if (!active) return;
    SpotFilters& f = module_.settings().filters;
    // 70 cm and up are one item of the list; an unknown band is "???".
    const int band = active->first;
    const int bit = band >= kUnknownBand || band < 0 ? kFilterBandUnknown : std::min(band, kFilterBand432Up);
    const auto bands = static_cast<std::uint16_t>(1u << bit);
    // The mode class is clamped to 0..2, so 5 becomes 2 (REST).
    const auto modes = static_cast<std::uint8_t>(1u << std::clamp(active->second, 0, 2));
    // This runs every tick, so an unchanged band and mode must not request a reevaluation every
    // 100 ms.
    if (f.bands == bands && f.modes == modes) return;
    f.bands = bands;
    f.modes = modes;
    module_.RequestReevaluation();
}

void TDXForm::tick() {
    // A reevaluation is requested every 3000th tick, even when nothing changed.
    if (++ticks_ % kReevaluateTicks == 0) module_.RequestReevaluation();
    // Coupling runs first, so a band change in the work window reaches the filters before
    // Evaluate.
    applyCoupling();
    module_.TakeInbox();
    for (const std::string& raw : module_.inbox().takeRaw()) terminal_->appendPlainText(FromCoreText(raw));
    // Read before Evaluate, so a request pending at the start of the tick refreshes counter and
    // list even if it is gone afterwards.
    const bool requested = module_.store().reevaluationRequested();
    module_.Evaluate();
    DxSpotStore& store = module_.store();
    const bool listChanged = store.takeListChanged();
    const bool countersChanged = store.takeCountersChanged();
    if (listChanged || countersChanged || requested) {
        counter_->setText(QStringLiteral("%1 / %2").arg(store.entryCount()).arg(store.spotCount()));
        // The red text that filtersChanged set stays until no reevaluation is pending.
        if (!store.reevaluationRequested())
            counter_->setStyleSheet(QStringLiteral("background-color: #C0C0C0; padding: 2px;"));
        list_->refresh();
    }
    const std::int64_t seconds = module_.secondsSinceLastSpot();
    // A negative (unknown) time shows a full gauge; otherwise the seconds are capped at 600.
    gauge_->setValue(seconds < 0 ? kGaugeFullSeconds : static_cast<int>(std::min<std::int64_t>(seconds, kGaugeFullSeconds)));
}

void TDXForm::WatchClick() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Watch"));
    // The dialog lives on the stack, and its child widgets are deleted with it when the method
    // returns.
    auto* grid = new QTableWidget(kWatchCount, 2, &dialog);
    grid->setObjectName(QStringLiteral("WatchGrid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("   call part"), QStringLiteral("double")});
    grid->horizontalHeader()->setStretchLastSection(true);
    SpotFilters& f = module_.settings().filters;
    for (int i = 0; i < kWatchCount; ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(FromCoreText(f.watch[static_cast<std::size_t>(i)].callPart)));
        auto* flag = new QTableWidgetItem(f.watch[static_cast<std::size_t>(i)].alsoWorked ? QStringLiteral("   X")
                                                                                           : QStringLiteral("   -"));
        // Without ItemIsEditable the flag cell cannot be typed into; only the toggle changes it.
        flag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        flag->setToolTip(QStringLiteral("X: also calls already worked on the band and mode"));
        grid->setItem(i, 1, flag);
    }
    // A key or a double click in the "double" column toggles the flag.
    auto toggle = [grid](int row, int column) {
        if (column != 1) return;
        QTableWidgetItem* item = grid->item(row, 1);
        item->setText(item->text().trimmed() == QStringLiteral("X") ? QStringLiteral("   -") : QStringLiteral("   X"));
    };
    connect(grid, &QTableWidget::cellDoubleClicked, grid, toggle);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Save &Watch"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(buttons);
    dialog.resize(300, 500);
    // Cancel leaves the watch list untouched.
    if (dialog.exec() != QDialog::Accepted) return;
    for (int i = 0; i < kWatchCount; ++i) {
        WatchEntry& w = f.watch[static_cast<std::size_t>(i)];
        // The call part is trimmed, upper-cased and cut to kWatchPartMax characters.
        w.callPart = ToCoreText(grid->item(i, 0)->text().trimmed().toUpper().left(static_cast<int>(kWatchPartMax)));
        w.alsoWorked = grid->item(i, 1)->text().trimmed() == QStringLiteral("X");
    }
    EncodeClusterSettings(module_.settings(), station_.settings.kept);
    station_.settingsChanged = true;
    module_.RequestReevaluation();
}

void TDXForm::sendTerminalLine() {
    // The input is cleared only when SendTncLine reports success, so the text stays for another
    // try.
    if (module_.SendTncLine(ToCoreText(terminalInput_->text()))) terminalInput_->clear();
}

void TDXForm::sendCommandFile(int number) {
    std::optional<std::vector<std::string>> lines =
        TncCommandLines(station_.fs(), station_.workingDirectory, station_.programDirectory, number);
    // Without lines the warning names the file, for example TNC_CMD1.TXT for button 1, and nothing
    // is sent.
    if (!lines) {
        station_.messages().warning("File TNC_CMD" + std::to_string(number) + ".TXT not found.");
        return;
    }
    for (const std::string& line : *lines) module_.SendTncLine(line);
}

bool TDXForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the send box writes "ESC", which goes out as the escape character.
    if (watched == terminalInput_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Returning true keeps the line edit from seeing the Escape key itself.
        terminalInput_->insert(QStringLiteral("ESC"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDXForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Emitted after each show, as hideEvent is after each hide, so listeners can track the
    // window's visibility.
    emit visibilityChanged(true);
}

void TDXForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace orvane
