/*
 * A VHF contest entry window: entry fields for call, reports, sent number, sent locator and
 * received exchange sit above a score table, rates and the contest's QSO list. Each edit goes to a
 * ContestEntryController, which owns the record being entered and the contest state, and render()
 * then copies that record and the controller's states back into the widgets. A one-second timer
 * ticks the controller outside change mode and calls refresh(), which redraws the QSO list and
 * chart only when the session's count or change counter moved. A typed call looks up its known
 * locators in the station's lists and earlier QSOs, and offers them in a small grid picked by
 * click or Ctrl-L. An event filter on every child sends window keys to handleKey, and closing
 * hands the contest back to the station.
 */
#include "contest/ui/TContVHFForm.h"
#include "contest/ui/ContestWindowParts.h"
#include "contest/ui/TContChartForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "app/KeyingStation.h"
#include "app/RadioStation.h"
#include "app/Station.h"
#include "app/StationServices.h"
#include "base/Bands.h"
#include "base/Clock.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "base/ui/EntryField.h"
#include "base/ui/FieldPaint.h"
#include "base/ui/QtMessages.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"
#include "contest/ContestStats.h"
#include "contest/ContestStem.h"
#include "contest/VhfEntry.h"
#include "country/CountryData.h"
#include "qso/CountryPanelModel.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"
#include "country/ReferenceLists.h"
#include "radio/RadioModule.h"
#include "net/ContestNetLink.h"
#include "net/NetModule.h"

namespace orvane {

namespace {

// Yellow marks a new multiplier and a past-time UTC, magenta a frequency outside the contest, red
// the error and duplicate lines and a serial number that is not reserved, green a reserved serial
// number.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
// The entry box's background while an existing QSO is being changed.
const QColor kChangeColour(0xC0, 0xC0, 0xD0);

// Shown by leaveSentLocator each time focus leaves the sent locator with the canton letters still
// missing.
constexpr std::string_view kCantonQuestion = "Update XX with Kanton letters";

// Trims the blanks around a record field before converting it, so the padding of the record's
// fields never reaches an entry field.
QString Text(std::string_view s) { return FromCoreText(TrimBlanks(s)); }

}  // namespace

// Construction order matters: the three links must exist before the controller takes them, and the
// controller before build(), which reads modeSelectable() and connects to it. Without country data
// the window works on empty country tables.
TContVHFForm::TContVHFForm(Station& station, OpenContest& contest, QWidget* parent)
    : QWidget(parent, Qt::Window),
      station_(station),
      contest_(contest),
      tables_(station.countryData ? station.countryData->tables() : std::make_shared<const CountryTables>()) {
    // The window deletes itself after closeEvent has run.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ContVHFForm"));
    setWindowTitle(QStringLiteral("Contest  -  %1  -  %2")
                       .arg(QString::fromLatin1(ContestTitle(contest.selection).c_str()),
                            QString::fromLatin1(station.ownCall.c_str())));
    // The net link is named by the file name up to its first dot; a name with no dot makes find
    // return npos and substr keeps the whole name.
    netLink_ = std::make_unique<ContestNetLink>(station.net(), contest.fileName.substr(0, contest.fileName.find('.')));
    radioLink_ = std::make_unique<StationContestRadioLink>(station);
    keyerLink_ = std::make_unique<StationContestKeyerLink>(station);
    ContestLinks links;
    links.network = netLink_.get();
    links.radio = radioLink_.get();
    links.keyer = keyerLink_.get();
    // attach lets the net link hand what arrives from the network to this controller.
    c_ = std::make_unique<ContestEntryController>(ContestEntryServicesOf(station, *tables_), contest_, links);
    netLink_->attach(c_.get());

    // The band: the transceiver's when the contest has it, else the selected band or 2 m.
    const ContestDescriptor& d = *contest_.selection.descriptor;
    // When the active slot's radio is not running, radioHz stays 0 and VhfStartBand gets
    // kUnknownBand, leaving it to the contest's selected band or 2 m.
    const std::int64_t radioHz = station.radio().running(radioLink_->activeSlot())
                                     ? station.radio().TrxFrequency(radioLink_->activeSlot())
                                     : 0;
    const int start = VhfStartBand(radioHz > 0 ? BandOfFrequency(radioHz) : kUnknownBand, d, contest_.selection.band);
    // The band is set only when it differs from the record's, so an unchanged band causes no
    // controller update.
    if (start != c_->record().band) c_->setBand(start);

    // build() must come before the sent locator is shown, since it creates the sentLocator_ field.
    build();
    // The own locator goes with every serial number; a canton contest takes the canton of the
    // file's last QSO.
    std::string sentLocator = VhfSentLocatorAtStart(d, station.operatorSection.ownLocator,
                                                    station.operatorSection.country.prefix);
    // Records are walked in log order, so each non-deleted QSO with a canton overwrites the
    // previous one and the last such QSO decides the canton.
    if (d.exchangeFlags & exchangeflag::kSwissCantons)
        for (const QsoRecord& r : contest_.session.records())
            if (!r.deleted())
                if (const std::string canton = CantonOfSent(r.sentNr.view()); !canton.empty())
                    sentLocator = WithCanton(sentLocator, canton);
    Show(sentLocator_, FromCoreText(sentLocator));
    // The controller gets the same sent locator text as the field, so logged QSOs carry what the
    // operator sees.
    c_->setSentAppendix(sentLocator);

    // In change mode the controller is not ticked, but the log, rates and fields are still
    // refreshed every second.
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!c_->changeMode()) c_->tick();
        refresh();
    });
    timer_->start();
    refresh();
    call_->setFocus();
}

TContVHFForm::~TContVHFForm() = default;

QLineEdit* TContVHFForm::callField() const { return call_; }
QLineEdit* TContVHFForm::rcvdField() const { return rcvd_; }
QLineEdit* TContVHFForm::sentField() const { return sent_; }
QLineEdit* TContVHFForm::sentLocatorField() const { return sentLocator_; }
QLineEdit* TContVHFForm::multiField() const { return multi_; }

// Readings from the transceiver are dropped while an existing QSO is being changed, so they never
// alter that QSO.
void TContVHFForm::takeTransceiverReading(std::int64_t frequencyHz, int mode) {
    if (c_->changeMode()) return;
    c_->radioChanged(frequencyHz, mode);
    refresh();
}

void TContVHFForm::build() {
    const ContestDescriptor& d = *contest_.selection.descriptor;
    EntryFieldMode& fieldMode = station_.entryFields;
    // Each entry field shares the station's entryFields mode object, so a change to that mode
    // reaches every field of this window.
    auto field = [&](const char* name, int maxLength, int width) {
        auto* f = new EntryField(fieldMode, this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaxLength(maxLength);
        f->setMinimumWidth(width);
        return f;
    };
    auto label = [&](const char* text, QWidget* buddy = nullptr) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    // Buttons take no focus, so a click leaves the keyboard focus in the entry field the operator
    // was typing in.
    auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // Call and Rcvd get a bold font 1.4 times the normal size; a 9 pt font becomes 12.6 pt.
    call_ = field("Call", 15, 130);
    QFont big = call_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    call_->setFont(big);
    sentRst_ = field("SentRst", 3, 36);
    sent_ = field("Sent", 19, 60);
    // Read-only and out of the focus chain until showEvent opens it for missing canton letters.
    sentLocator_ = field("BBEditLocSent", 9, 90);
    sentLocator_->setReadOnly(true);
    sentLocator_->setFocusPolicy(Qt::NoFocus);
    rcvdRst_ = field("RcvdRst", 3, 36);
    rcvd_ = field("Rcvd", 19, 150);
    rcvd_->setFont(big);
    sentRst_->setForcedOverwrite(true);
    rcvdRst_->setForcedOverwrite(true);
    multi_ = field("Multi", 11, 70);
    points_ = field("Points", 5, 50);
    points_->setAlignment(Qt::AlignRight);
    kHz_ = field("kHz", 11, 90);
    utc_ = field("UTC", 5, 50);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    for (const ModeInfo& m : kModes) mode_->addItem(FromCoreText(m.display));
    mode_->setFocusPolicy(Qt::ClickFocus);
    date_ = label("");
    date_->setObjectName(QStringLiteral("Date"));
    date_->setAutoFillBackground(true);

    entry_ = new QGroupBox(this);
    entry_->setObjectName(QStringLiteral("Entry"));
    entry_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(entry_);
    int col = 0;
    // put fills row 0 with the label and row 1 with the widget of the next column: Call is column
    // 0, Multi column 6 and Points column 7.
    auto put = [&](QLabel* l, QWidget* w) {
        grid->addWidget(l, 0, col);
        grid->addWidget(w, 1, col++);
    };
    put(label("Call", call_), call_);
    put(label("RST", sentRst_), sentRst_);
    put(label("Nr", sent_), sent_);
    put(label("Locator", sentLocator_), sentLocator_);
    put(label("RST", rcvdRst_), rcvdRst_);
    put(label("Nr / Locator", rcvd_), rcvd_);
    multiLabel_ = label("Multi", multi_);
    put(multiLabel_, multi_);
    // Without a multiplier field the Multi column stays in the grid but is hidden, so Points keeps
    // column 7.
    const bool hasMulti = VhfHasMultiField(d);
    multiLabel_->setVisible(hasMulti);
    multi_->setVisible(hasMulti);
    put(label("Points", points_), points_);

    // The locators the list knows for the call, shown when there are two or more.
    locators_ = new QTableWidget(static_cast<int>(KnownLocatorGrid::kRows), static_cast<int>(KnownLocatorGrid::kColumns), this);
    locators_->setObjectName(QStringLiteral("StringGridLocators"));
    locators_->setFocusPolicy(Qt::NoFocus);
    locators_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    locators_->setSelectionMode(QAbstractItemView::SingleSelection);
    locators_->horizontalHeader()->setVisible(false);
    locators_->verticalHeader()->setVisible(false);
    locators_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // At most two rows high plus 6 pixels for the frame.
    locators_->setMaximumHeight(2 * locators_->verticalHeader()->defaultSectionSize() + 6);
    locators_->setMaximumWidth(240);
    locators_->hide();
    locatorHint_ = label("<Ctrl-L>");
    locatorHint_->hide();

    bandDown_ = button("Band -", "BandDown");
    bandUp_ = button("Band +", "BandUp");
    log_ = button("Log", "Log");
    undo_ = button("&Undo Log", "UndoLog");
    remove_ = button("Remove QSO", "RemoveQso");
    lock_ = button("L&ock", "Lock");
    squareMap_ = button("&Square Map", "SquareMap");
    chartButton_ = button("Show &Chart", "ShowChart");
    dxSpot_ = button("&DX spot", "DxSpot");

    auto* row2 = new QHBoxLayout;
    row2->addWidget(label("kHz", kHz_));
    row2->addWidget(kHz_);
    row2->addWidget(mode_);
    row2->addWidget(bandDown_);
    row2->addWidget(bandUp_);
    row2->addWidget(label("UTC", utc_));
    row2->addWidget(utc_);
    row2->addWidget(date_);
    row2->addWidget(locators_);
    row2->addWidget(locatorHint_);
    row2->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {log_, undo_, remove_, lock_, squareMap_, chartButton_, dxSpot_}) buttons->addWidget(b);
    buttons->addStretch(1);

    error_ = label("");
    error_->setObjectName(QStringLiteral("ErrorLine"));
    Paint(error_, QPalette::WindowText, kRed);
    double_ = label("");
    double_->setObjectName(QStringLiteral("Double"));
    Paint(double_, QPalette::WindowText, kRed);
    QFont bold = double_->font();
    bold.setBold(true);
    double_->setFont(bold);
    auto* messages = new QHBoxLayout;
    messages->addWidget(error_, 1);
    messages->addWidget(double_);

    hourRate_ = label("");
    hourRate_->setObjectName(QStringLiteral("HourRate"));
    tenRate_ = label("");
    tenRate_->setObjectName(QStringLiteral("TenMinuteRate"));
    auto* rates = new QHBoxLayout;
    rates->addWidget(label("Hour"));
    rates->addWidget(hourRate_);
    rates->addWidget(label("10 min"));
    rates->addWidget(tenRate_);
    rates->addStretch(1);

    // Six rows and no columns; ShowScoreTable supplies the columns from the controller's score
    // table.
    score_ = new QTableWidget(6, 0, this);
    score_->setObjectName(QStringLiteral("StringGridTotal"));
    score_->setFocusPolicy(Qt::NoFocus);
    score_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    score_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    score_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    table_ = MakeContestQsoTable(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ContestSummary"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entry_);
    layout->addLayout(row2);
    layout->addLayout(messages);
    layout->addLayout(buttons);
    layout->addLayout(rates);
    layout->addWidget(score_);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    resize(820, 600);

    // Signals are connected only once every widget exists, since the lambdas refer to all of them.
    connectFields();
    // The tab order runs Call, Rcvd, Multi, Sent, sent RST, received RST, Points, kHz, UTC.
    setTabOrder(call_, rcvd_);
    setTabOrder(rcvd_, multi_);
    setTabOrder(multi_, sent_);
    setTabOrder(sent_, sentRst_);
    setTabOrder(sentRst_, rcvdRst_);
    setTabOrder(rcvdRst_, points_);
    setTabOrder(points_, kHz_);
    setTabOrder(kHz_, utc_);
    // The filter is installed on every child existing at this point and on the window, so widgets
    // created later do not pass through eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    mode_->setEnabled(c_->modeSelectable());
}

void TContVHFForm::connectFields() {
    // Each typed change goes to the controller setter, then render() shows the record again, so a
    // field can show the controller's corrected text rather than exactly what was typed.
    auto edited = [this](EntryField* f, auto set) {
        connect(f, &QLineEdit::textEdited, this, [this, set](const QString& t) {
            set(ToCoreText(t));
            render();
        });
    };
    // callChanged runs before render so the locator lookup and any proposed locator are in the
    // record that render shows.
    connect(call_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setCall(ToCoreText(t));
        callChanged();
        render();
    });
    connect(rcvd_, &QLineEdit::textEdited, this, &TContVHFForm::typedRcvd);
    edited(sent_, [this](const std::string& t) { c_->setSent(t); });
    edited(sentRst_, [this](const std::string& t) { c_->setSentRst(t); });
    edited(rcvdRst_, [this](const std::string& t) { c_->setRcvdRst(t); });
    // A frequency text the controller rejects is ignored here; the field keeps the typed text
    // while it has focus and shows the record's frequency again after it loses focus.
    edited(kHz_, [this](const std::string& t) { (void)c_->setFrequencyText(t); });
    // UTC goes to the controller only once at least four characters are typed: "12" stays in the
    // field alone, "1234" is passed on.
    edited(utc_, [this](const std::string& t) {
        if (t.size() >= 4) (void)c_->setUtcText(t);
    });
    // The sent locator is upper-cased and trimmed before the controller takes it; no render
    // follows, so the field keeps the operator's text.
    connect(sentLocator_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setSentAppendix(UpperText(TrimBlanks(ToCoreText(t))));
    });
    connect(mode_, &QComboBox::activated, this, [this](int index) {
        c_->setMode(index);
        render();
    });
    connect(bandUp_, &QPushButton::clicked, this, [this] {
        c_->stepBand(1);
        render();
    });
    connect(bandDown_, &QPushButton::clicked, this, [this] {
        c_->stepBand(-1);
        render();
    });
    connect(log_, &QPushButton::clicked, this, [this] { logQso(false); });
    connect(undo_, &QPushButton::clicked, this, &TContVHFForm::undoLog);
    connect(remove_, &QPushButton::clicked, this, [this] {
        c_->RemoveQso();
        render();
        focus(call_);
    });
    connect(lock_, &QPushButton::clicked, this, [this] {
        c_->setLocked(!c_->locked());
        render();
    });
    // The map's hour count is the largest hour among the squares, at least 1: squares in hours 2
    // and 5 give 5. Without a showSquareMap callback the button does nothing.
    connect(squareMap_, &QPushButton::clicked, this, [this] {
        if (!showSquareMap) return;
        const std::vector<VhfMapSquare> squares = VhfMapSquares(contest_.session.records());
        int hours = 1;
        for (const VhfMapSquare& s : squares) hours = std::max(hours, s.hour);
        showSquareMap(squares, hours);
    });
    connect(chartButton_, &QPushButton::clicked, this, &TContVHFForm::showChart);
    // A spot is offered only with a callback and a non-empty call; call and locator are trimmed
    // first.
    connect(dxSpot_, &QPushButton::clicked, this, [this] {
        const QsoRecord& r = c_->record();
        if (openDxSpot && !r.callSign.empty())
            openDxSpot(std::string(TrimBlanks(r.callSign.view())), r.frequencyHz, std::string(TrimBlanks(r.locator.view())));
    });
    // The clicked cell becomes one index, row times kColumns plus column; row 1, column 2 gives
    // kColumns + 2.
    connect(locators_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { chooseLocator(row * static_cast<int>(KnownLocatorGrid::kColumns) + column); });
}

// ---- the entry ---------------------------------------------------------------------------

void TContVHFForm::typedRcvd(const QString& typed) {
    // The received text is upper-cased before any split or controller update.
    std::string text = UpperText(ToCoreText(typed));
    const ContestDescriptor& d = *contest_.selection.descriptor;
    // A report typed with serial number and locator goes into the report field.
    const bool split = !(d.vhfFlags & 0x01) && !(d.exchangeFlags & exchangeflag::kSwissCantons);
    if (split)
        if (const std::optional<ReportSplit> s = SplitVhfReport(text, IsPhoneMode(c_->record().mode))) {
            c_->setRcvdRst(s->report);
            text = s->rest;
        }
    // The locator before the change lets afterRcvdChange tell whether the new exchange brought
    // another locator.
    const std::string before = c_->record().locator.str();
    c_->setRcvd(text);
    afterRcvdChange(before);
    render();
}

// A received exchange with another locator: the controller resolved the call with it again, the
// earlier QSOs may fill a locator that went empty, and the main window shows the station anew.
void TContVHFForm::afterRcvdChange(const std::string& locatorBefore) {
    // With an unchanged locator nothing is looked up again and the main window is not updated.
    if (c_->record().locator.str() == locatorBefore) return;
    takeWorkedLocator();
    showStation();
}

// Without a showWorkedStation callback nothing is shown; otherwise the panel data from the
// controller gets the record's trimmed locator and district.
void TContVHFForm::showStation() {
    if (!showWorkedStation) return;
    const QsoRecord& r = c_->record();
    CountryPanelInput input = PanelStationOf(*c_);
    input.locator = std::string(TrimBlanks(r.locator.view()));
    input.district = std::string(TrimBlanks(r.district.view()));
    showWorkedStation(input);
}

void TContVHFForm::callChanged() {
    const std::string call(TrimBlanks(c_->record().callSign.view()));
    // The lookup runs only when the trimmed call really changed, so renders and edits that keep
    // the call do not redo it.
    if (call == gridCall_) return;
    gridCall_ = call;
    std::vector<std::string> known;
    // Calls shorter than three characters look up nothing: "DL" yields an empty list, which clears
    // the grid.
    if (call.size() >= 3) known = ListValues(station_.lists().locators(), call, kLocatorCallLength);
    // The first known locator is proposed to the controller, which decides whether the record
    // takes it.
    if (!known.empty()) c_->proposeLocator(known.front());
    grid_.fill(std::move(known));
    renderLocators();
    if (call.size() >= 3) takeWorkedLocator();
    if (!call.empty()) showStation();
}

// The earlier QSOs of the call: when they all carry one full locator, an empty locator takes it.
void TContVHFForm::takeWorkedLocator() {
    // Only a QSO with a call and an empty locator looks at the earlier QSOs.
    const QsoRecord& r = c_->record();
    if (r.callSign.empty() || !TrimBlanks(r.locator.view()).empty()) return;
    LogFilesWorkedReader reader(station_.fs(), station_.logs());
    const WorkedStatusResult worked = WorkedStatus(station_.worked(), reader, r);
    const AgreedValue<std::string>& locator = worked.earlier.locator;
    // The earlier QSOs must agree on one locator of at least six characters; its first six are
    // taken upper-cased, so "jo31ab12" gives "JO31AB".
    if (locator.agreed() && locator.value.size() >= 6) c_->proposeLocator(UpperText(locator.value.substr(0, 6)));
}

void TContVHFForm::chooseLocator(int cell) {
    // A negative cell or one the grid model refuses to select leaves everything as it was.
    if (cell < 0 || !grid_.select(static_cast<std::size_t>(cell))) return;
    // The chosen locator is put into the current received text rather than replacing it, so a
    // serial number already typed stays.
    const std::string text = PutLocatorIntoRcvd(c_->rcvdText(), grid_.cell(static_cast<std::size_t>(grid_.selected())));
    const std::string before = c_->record().locator.str();
    c_->setRcvd(text);
    afterRcvdChange(before);
    renderLocators();
    render();
    focus(rcvd_);
}

// Every cell is rebuilt each time from the grid model, and the current cell follows the model's
// selection; with no selection none is set.
void TContVHFForm::renderLocators() {
    const bool shown = grid_.shown();
    locators_->setVisible(shown);
    locatorHint_->setVisible(shown);
    locators_->clearSelection();
    for (std::size_t i = 0; i < KnownLocatorGrid::kCells; ++i) {
        const int row = static_cast<int>(i / KnownLocatorGrid::kColumns), col = static_cast<int>(i % KnownLocatorGrid::kColumns);
        locators_->setItem(row, col, new QTableWidgetItem(FromCoreText(grid_.cell(i))));
    }
    if (grid_.selected() >= 0)
        locators_->setCurrentCell(grid_.selected() / static_cast<int>(KnownLocatorGrid::kColumns),
                                  grid_.selected() % static_cast<int>(KnownLocatorGrid::kColumns));
}

void TContVHFForm::refresh() {
    renderLog();
    render();
}

void TContVHFForm::renderLog() {
    const ContestSession& session = contest_.session;
    // Nothing is redrawn while the session's count and change counter are the same as at the last
    // draw; the chart is updated only when it is visible.
    if (session.count() == shownCount_ && session.changes() == shownChanges_) return;
    shownCount_ = session.count();
    shownChanges_ = session.changes();
    ShowContestQsos(*table_, *summary_, session);
    if (chart_ && chart_->isVisible()) updateChart();
}

void TContVHFForm::showChart() { ShowContestChart(chart_, *this, contest_); }

void TContVHFForm::updateChart() { UpdateContestChart(*chart_, contest_); }

// The score table is redrawn only when the controller's revision moved, and its height is fixed to
// rows plus header plus 8 pixels so it shows no scroll bar.
void TContVHFForm::renderScore() {
    if (c_->revision() == shownRevision_) return;
    shownRevision_ = c_->revision();
    ShowScoreTable(*score_, c_->scoreTable());
    score_->setMaximumHeight(score_->verticalHeader()->length() + score_->horizontalHeader()->height() + 8);
}

void TContVHFForm::render() {
    // A render started while one is running returns at once, so nested calls cannot interleave
    // their updates.
    if (rendering_) return;
    rendering_ = true;
    const ContestDescriptor& d = *contest_.selection.descriptor;
    const QsoRecord& r = c_->record();
    Show(call_, Text(r.callSign.view()));
    Show(sentRst_, Text(r.sentRst.view()));
    Show(sent_, Text(r.sentNr.view()));
    Show(rcvdRst_, Text(r.rcvdRst.view()));
    Show(rcvd_, FromCoreText(c_->rcvdText()));
    // Fields with focus keep what the operator is typing; the record's value shows once focus
    // leaves them.
    if (!multi_->hasFocus()) {
        const VhfMultiShown multi = VhfMultiField(d, r, c_->newMultiplier1(), c_->newMultiplier2());
        Show(multi_, FromCoreText(multi.text));
        Paint(multi_, QPalette::Base, multi.isNew ? kYellow : Qt::white);
    }
    if (!points_->hasFocus()) Show(points_, FromCoreText(c_->pointsText()));
    // The frequency is shown in kHz with one decimal: 144300000 Hz gives "144300.0".
    if (!kHz_->hasFocus()) Show(kHz_, QString::number(static_cast<double>(r.frequencyHz) / 1000.0, 'f', 1));
    Paint(kHz_, QPalette::Base, c_->frequencyOutsideContest() ? kMagenta : Qt::white);
    char utc[8];
    // Hours and minutes are taken modulo 100 so each fits two digits; hour 7, minute 5 gives
    // "07:05".
    std::snprintf(utc, sizeof utc, "%02u:%02u", r.utc1.hour % 100u, r.utc1.minute % 100u);
    if (!utc_->hasFocus()) Show(utc_, QString::fromLatin1(utc));
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 leaves the date label empty.
    date_->setText(r.date.month >= 1 && r.date.month <= 12
                       ? QStringLiteral("%1 %2").arg(QString::fromLatin1(kMonths[r.date.month - 1])).arg(r.date.day)
                       : QString());
    // In past mode the UTC field is yellow and joins the tab chain; otherwise it takes focus only
    // by click.
    Paint(utc_, QPalette::Base, c_->pastMode() ? kYellow : palette().color(QPalette::Base));
    utc_->setFocusPolicy(c_->pastMode() ? Qt::StrongFocus : Qt::ClickFocus);
    {
        // The combo box's signals are blocked while its index follows the record, so this update
        // does not reach its connected handlers.
        QSignalBlocker block(mode_);
        mode_->setCurrentIndex(r.mode);
    }
    // The sent number shows blue text when automatic, white on red when not reserved, black on
    // green when reserved; only an editable number takes focus by tab.
    const SentState state = c_->sentState();
    QColor text = Qt::black, base = Qt::white;
    if (state == SentState::Automatic) text = Qt::blue;
    if (state == SentState::NotReserved) text = Qt::white, base = kRed;
    if (state == SentState::Reserved) base = kGreen;
    Paint(sent_, QPalette::Text, text);
    Paint(sent_, QPalette::Base, base);
    sent_->setFocusPolicy(state == SentState::Editable ? Qt::StrongFocus : Qt::ClickFocus);
    const bool editable = c_->reportsEditable();
    for (EntryField* f : {multi_, points_, sentRst_, rcvdRst_}) f->setReadOnly(!editable);
    lock_->setText(FromCoreText(c_->lockCaption()));

    error_->setText(FromCoreText(c_->errorLine()));
    double_->setText(c_->duplicate() ? FromCoreText(contestentrymsg::kDouble) : QString());
    // In change mode the entry box is tinted, Remove becomes Delete QSO and Undo Log is disabled;
    // outside it Undo Log needs a last record.
    const bool change = c_->changeMode();
    entry_->setTitle(FromCoreText(c_->entryCaption()));
    Paint(entry_, QPalette::Window, change ? kChangeColour : palette().color(QPalette::Window));
    remove_->setText(change ? QStringLiteral("Delete QSO") : QStringLiteral("Remove QSO"));
    undo_->setEnabled(!change && c_->lastRecordIndex() >= 0);
    hourRate_->setText(FromCoreText(c_->stats().hourRate().text));
    tenRate_->setText(FromCoreText(c_->stats().tenMinuteRate().text));
    renderScore();
    rendering_ = false;
}

// The window is activated first if needed, and the cursor goes to the end of the text so typing
// appends.
void TContVHFForm::focus(QLineEdit* field) {
    if (!isActiveWindow()) activateWindow();
    field->setFocus();
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

void TContVHFForm::logQso(bool plus) {
    // The canton letters must be in before a QSO goes out with them.
    if (CantonPending(ToCoreText(sentLocator_->text()))) {
        (void)leaveSentLocator();
        return;
    }
    ContestField where = ContestField::None;
    const bool changing = c_->changeMode();
    // Log reports in where the field to focus next, for a rejected QSO or the next entry.
    const LogOutcome out = c_->Log(where);
    renderLog();
    if (out == LogOutcome::Logged) {
        // The square of the QSO as it went into the log.
        const std::vector<QsoRecord>& records = contest_.session.records();
        // A square goes to the map only for a new QSO (not a change) whose last logged record has
        // at least four locator characters.
        if (squareLogged && !changing && !records.empty() && records.back().locator.view().size() >= 4)
            squareLogged(VhfMapSquareOf(records.back(), records));
        // After logging, the locator grid and the remembered call are cleared so the next call
        // looks its locators up afresh.
        grid_.clear();
        gridCall_.clear();
        renderLocators();
    }
    render();
    switch (where) {
        case ContestField::Sent: focus(sent_); break;
        case ContestField::Rcvd: focus(rcvd_); break;
        case ContestField::Utc: focus(utc_); break;
        case ContestField::Call: focus(call_); break;
        default: break;
    }
    // The "+" key logs and then sends message key 3, the same as F3 in handleKey.
    if (plus && out == LogOutcome::Logged) c_->SendKey(3);
}

void TContVHFForm::undoLog() {
    // The last logged QSO is opened for change; when the controller refuses, the window stays as
    // it was.
    if (c_->ChangeQso(c_->lastRecordIndex())) {
        render();
        focus(call_);
    }
}

// A canton contest of a Swiss station: the "/XX" of the sent locator waits for the letters.
bool TContVHFForm::leaveSentLocator() {
    // Returns true when no canton letters are missing; otherwise focus and cursor go just after
    // the "/", or to the start when there is none, and the question is shown.
    const QString text = sentLocator_->text();
    if (!CantonPending(ToCoreText(text))) return true;
    sentLocator_->setFocus();
    sentLocator_->setCursorPosition(static_cast<int>(text.indexOf(QLatin1Char('/'))) + 1);
    station_.messages().information(kCantonQuestion);
    return false;
}

void TContVHFForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A Swiss station fills in its canton before the first QSO.
    if (cantonAsked_ || !CantonPending(ToCoreText(sentLocator_->text()))) return;
    cantonAsked_ = true;
    sentLocator_->setReadOnly(false);
    sentLocator_->setFocusPolicy(Qt::StrongFocus);
    // Focus is set from the event loop, after the show has finished and after the constructor's
    // focus on Call.
    QTimer::singleShot(0, this, [this] {
        sentLocator_->setFocus();
        sentLocator_->setCursorPosition(static_cast<int>(sentLocator_->text().indexOf(QLatin1Char('/'))) + 1);
    });
}

// ---- keyboard ----------------------------------------------------------------------------

bool TContVHFForm::isWindowKey(const QKeyEvent* key) const {
    // Shift and keypad modifiers are ignored, so Shift+Ctrl+C counts as Ctrl+C and a "+" typed
    // with Shift still counts.
    const Qt::KeyboardModifiers m = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int k = key->key();
    // Ctrl with C, S, R, F, B, M, I, W or L, Alt with B, M, W or L, and without modifiers F1 to
    // F12, Escape, Return, Enter and "+".
    if (m == Qt::ControlModifier)
        return k == Qt::Key_C || k == Qt::Key_S || k == Qt::Key_R || k == Qt::Key_F || k == Qt::Key_B ||
               k == Qt::Key_M || k == Qt::Key_I || k == Qt::Key_W || k == Qt::Key_L;
    if (m == Qt::AltModifier) return k == Qt::Key_B || k == Qt::Key_M || k == Qt::Key_W || k == Qt::Key_L;
    if (m != Qt::NoModifier) return false;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return true;
    return k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Plus;
}

bool TContVHFForm::eventFilter(QObject* watched, QEvent* event) {
    // Accepting ShortcutOverride for window keys keeps them from firing as shortcuts, so they
    // arrive as KeyPress events for handleKey.
    if (event->type() == QEvent::ShortcutOverride) {
        if (isWindowKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    }
    // Focus leaving the sent locator with letters still missing is pulled back from the event
    // loop, after the focus change has finished; the event itself goes on.
    if (event->type() == QEvent::FocusOut && watched == sentLocator_ && CantonPending(ToCoreText(sentLocator_->text())) &&
        cantonAsked_) {
        QTimer::singleShot(0, this, [this] { (void)leaveSentLocator(); });
        return false;
    }
    // Key presses on every filtered widget but the mode combo box go to handleKey; the combo box
    // keeps its own keys.
    if (event->type() == QEvent::KeyPress && watched != mode_) return handleKey(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TContVHFForm::handleKey(QObject* watched, QKeyEvent* key) {
    // The keys of the message sending act here as in the Send window.
    if (ContestSendingKey(*c_, *key)) {
        render();
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int k = key->key();
    if (isWindowKey(key)) {
        if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
            c_->SendKey(k - Qt::Key_F1 + 1);
        } else if (k == Qt::Key_Escape) {
            // Escape, with Shift passed on to the controller, also clears the locator grid and
            // sends focus back to Call.
            c_->Escape(shift);
            grid_.clear();
            gridCall_.clear();
            renderLocators();
            focus(call_);
        } else if (k == Qt::Key_Plus) {
            logQso(true);
        } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            logQso(false);
        } else if (k == Qt::Key_L) {
            if (grid_.shown()) {
                (void)grid_.step();
                chooseLocator(grid_.selected());
            }
        } else if (ctrl && k == Qt::Key_C) {
            c_->setMode(ModeIndex(Mode::Cw));
        } else if (ctrl && k == Qt::Key_S) {
            c_->setMode(ModeIndex(Mode::Ssb));
        } else if (ctrl && k == Qt::Key_R) {
            c_->setMode(ModeIndex(Mode::Rtty));
        } else if (ctrl && k == Qt::Key_F) {
            c_->setMode(ModeIndex(Mode::Fm));
        } else if (k == Qt::Key_B) {
            if (contest_.selection.band == kAllContestBands) c_->stepBand(shift ? -1 : 1);
        } else if (k == Qt::Key_M) {
            c_->stepMode(shift ? -1 : 1);
        } else if (ctrl && k == Qt::Key_I) {
            c_->SendSpot();
            grid_.clear();
            gridCall_.clear();
            renderLocators();
        } else if (k == Qt::Key_W) {
            if (toggleWorkedMultis) toggleWorkedMultis();
        }
        render();
        return true;
    }
    // Other keys with Ctrl or Alt pass on to the widget.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = key->text();
    if (watched == call_ || watched == rcvd_) {
        // Up or Down in Call or Rcvd open the last QSO for change, as Undo Log does.
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            undoLog();
            return true;
        }
        // "<" requests a serial number and ">" releases it; neither is typed into the field.
        if (text == QLatin1String("<")) {
            c_->requestSerial();
            render();
            return true;
        }
        if (text == QLatin1String(">")) {
            c_->releaseSerial();
            render();
            return true;
        }
    }
    // Space in Call requests a serial number when there is a call, then moves to Rcvd and selects
    // a program-filled exchange so typing replaces it.
    if (watched == call_ && k == Qt::Key_Space) {
        if (!c_->record().callSign.empty()) c_->requestSerial();
        render();
        focus(rcvd_);
        if (c_->rcvdFilledByProgram()) rcvd_->selectAll();
        return true;
    }
    // Space in Rcvd moves to UTC in past mode, otherwise back to Call; the space itself is never
    // typed.
    if (watched == rcvd_ && k == Qt::Key_Space) {
        focus(c_->pastMode() ? utc_ : call_);
        return true;
    }
    return false;
}

void TContVHFForm::closeEvent(QCloseEvent* event) {
    // The timer stops first so no tick runs during teardown, and change mode is left before the
    // contest goes.
    timer_->stop();
    c_->LeaveChangeMode();
    // The closed signal goes out before the station's contest module closes the contest.
    emit closed(this);
    station_.contest().Close(&contest_);
    event->accept();
}

}  // namespace orvane
