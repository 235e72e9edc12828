/*
 * The window of an open contest holds its entry fields, buttons, rate labels, score table and QSO
 * table around a ContestEntryController, which keeps the QSO being entered and is linked to the
 * network, the radio and the keyer. Each user edit goes to the controller through a setter, and
 * render() then copies the controller's record and states back into the widgets. A one-second
 * timer ticks the controller and calls refresh(). renderLog() and renderScore() redraw only when
 * the session's count or change counter, or the controller's revision, has moved. An event filter
 * on every child routes the window keys, and the QTC windows and the log editor feed their results
 * back into the controller.
 */
#include "contest/ui/TContestForm.h"
#include "qso/CountryPanelModel.h"
#include "contest/ui/ContestWindowParts.h"

#include "app/KeyingStation.h"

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
#include <cstdio>

#include "app/RadioStation.h"
#include "app/Station.h"
#include "app/StationServices.h"
#include "base/ui/FieldPaint.h"
#include "base/Bands.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "base/ui/EntryField.h"
#include "base/ui/QtMessages.h"
#include "contest/ContestEntryController.h"
#include "net/ContestNetLink.h"
#include "net/NetModule.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/QtcTraffic.h"
#include "contest/ContestChart.h"
#include "contest/ui/TContChartForm.h"
#include "contest/ui/TContEditForm.h"
#include "contest/ui/TQTCForm.h"
#include "contest/ui/TQTCSendForm.h"
#include "country/CountryData.h"

namespace orvane {

namespace {

// Where the last contest window opened: the next one comes 8 pixels lower, 16 further right.
QPoint gLastPlace(40, 60);
// Number of contest windows open now; while it is zero the next window opens at the starting place
// again.
int gOpenWindows = 0;

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kLightGrey(0xD3, 0xD3, 0xD3);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kChangeColour(0xC0, 0xC0, 0xD0);

// Cell converts without trimming; Text below also drops the surrounding blanks.
QString Cell(std::string_view text) { return FromCoreText(text); }

QString Text(std::string_view s) { return FromCoreText(TrimBlanks(s)); }

// Field choices for focusField(); any other value falls back to the call field.
enum FieldId { kCallField, kSentField, kRcvdField, kNameField, kUtcField };

}  // namespace

TContestForm::TContestForm(Station& station, OpenContest& contest, QWidget* parent)
    : QWidget(parent, Qt::Window),
      station_(station),
      contest_(contest),
      tables_(station.countryData ? station.countryData->tables() : std::make_shared<const CountryTables>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ContestForm"));
    setWindowTitle(QString::fromLatin1(("  " + ContestTitle(contest.selection) + "  -  " + station.ownCall).c_str()));
    // The shared serial numbers and the QSOs of the other stations go through the network.
    netLink_ = std::make_unique<ContestNetLink>(station.net(), contest.fileName.substr(0, contest.fileName.find('.')));
    radioLink_ = std::make_unique<StationContestRadioLink>(station);
    station.contest().StartQtc(contest_, station.operatorSection.country.continent);
    ContestLinks links;
    links.network = netLink_.get();
    links.radio = radioLink_.get();
    // F1..F11 send the contest messages through the station's keying.
    keyerLink_ = std::make_unique<StationContestKeyerLink>(station);
    links.keyer = keyerLink_.get();
    // The controller is built only after all three links are filled in, and the network link is
    // attached to it afterwards; build() also reads the controller, so it runs last.
    c_ = std::make_unique<ContestEntryController>(ContestEntryServicesOf(station, *tables_), contest_, links);
    netLink_->attach(c_.get());
    build();

    // The first window opens at (40,60); with one open the next goes to (56,68), then (72,76). The
    // place restarts once every window has closed.
    gLastPlace = gOpenWindows == 0 ? QPoint(40, 60) : gLastPlace + QPoint(16, 8);
    ++gOpenWindows;
    move(gLastPlace);

    // The one-second clock: the time of the entry, the ten-minute rule, and the QSOs other
    // stations of the network logged into the file.
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        // While a logged QSO is being corrected the controller is not ticked, but the window is
        // still redrawn.
        if (!c_->changeMode()) c_->tick();
        refresh();
    });
    timer_->start();
    refresh();
    call_->setFocus();
}

// Balances the count made in the constructor so the window place can restart.
TContestForm::~TContestForm() { --gOpenWindows; }

QLineEdit* TContestForm::callField() const { return call_; }

void TContestForm::takeTransceiverReading(std::int64_t frequencyHz, int mode) {
    if (c_->changeMode()) return;  // a QSO being corrected keeps its own frequency
    c_->radioChanged(frequencyHz, mode);
    refresh();
}
QLineEdit* TContestForm::rcvdField() const { return rcvd_; }
QLineEdit* TContestForm::sentField() const { return sent_; }

void TContestForm::build() {
    EntryFieldMode& mode = station_.entryFields;
    // Every entry field shares the station's entry field mode, has its object name set from the
    // name and gets a maximum length and a minimum width.
    auto field = [&](const char* name, int maxLength, int width) {
        auto* f = new EntryField(mode, this);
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
    auto button = [&](const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);

    call_ = field("Call", 15, 130);
    QFont big = call_->font();
    // The call and received fields are 1.4 times the normal size and bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    call_->setFont(big);
    sentRst_ = field("SentRst", 3, 36);
    sent_ = field("Sent", 19, 90);
    rcvdRst_ = field("RcvdRst", 3, 36);
    rcvd_ = field("Rcvd", 19, 110);
    rcvd_->setFont(big);
    sentRst_->setForcedOverwrite(true);
    rcvdRst_->setForcedOverwrite(true);
    // Contests whose exchange is typed over a proposal keep the field in overwrite mode.
    if (contest_.selection.descriptor->headerFlags & headerflag::kExchangeOverwrite) rcvd_->setForcedOverwrite(true);
    multi1_ = field("Multi1", 11, 70);
    multi2_ = field("Multi2", 11, 70);
    points_ = field("Points", 5, 44);
    points_->setAlignment(Qt::AlignRight);
    name_ = field("Name", 19, 100);
    qth_ = field("QTH", 19, 100);
    kHz_ = field("kHz", 9, 80);
    utc_ = field("UTC", 5, 50);
    txId_ = field("TxId", 1, 20);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    // The combo box entries follow kModes order, so the record's mode number is used directly as
    // the combo index in render().
    for (const ModeInfo& m : kModes) mode_->addItem(Cell(m.display));
    // Click focus only, so Tab never stops on the mode box.
    mode_->setFocusPolicy(Qt::ClickFocus);
    date_ = label("");
    date_->setObjectName(QStringLiteral("Date"));
    date_->setAutoFillBackground(true);

    const bool nameQth = contest_.selection.descriptor->entryFlags & entryflag::kNameAndQth;
    entry_ = new QGroupBox(this);
    entry_->setObjectName(QStringLiteral("Entry"));
    entry_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(entry_);
    int col = 0;
    auto put = [&](QLabel* l, QWidget* w) {
        grid->addWidget(l, 0, col);
        grid->addWidget(w, 1, col++);
    };
    put(label("Call", call_), call_);
    put(label("RST", sentRst_), sentRst_);
    put(label("Sent", sent_), sent_);
    put(label("RST", rcvdRst_), rcvdRst_);
    put(label("Rcvd", rcvd_), rcvd_);
    multiLabel_ = label("   Multi");
    // With name and QTH the multiplier fields are hidden instead of left out; render() and the tab
    // order still refer to them.
    if (nameQth) {
        put(label("Name", name_), name_);
        put(label("QTH", qth_), qth_);
        multi1_->hide();
        multi2_->hide();
    } else {
        // The multiplier label spans both multiplier columns; the other labels sit above one field
        // each via put.
        grid->addWidget(multiLabel_, 0, col, 1, 2);
        grid->addWidget(multi1_, 1, col++);
        grid->addWidget(multi2_, 1, col++);
        name_->hide();
        qth_->hide();
    }
    put(label("Points", points_), points_);

    bandDown_ = button("Band -");
    bandUp_ = button("Band +");
    log_ = button("Log");
    log_->setObjectName(QStringLiteral("Log"));
    undo_ = button("&Undo Log");
    remove_ = button("Remove QSO");
    lock_ = button("L&ock");
    lock_->setObjectName(QStringLiteral("Lock"));
    auto* row2 = new QHBoxLayout;
    row2->addWidget(label("kHz", kHz_));
    row2->addWidget(kHz_);
    row2->addWidget(mode_);
    row2->addWidget(bandDown_);
    row2->addWidget(bandUp_);
    row2->addWidget(label("UTC", utc_));
    row2->addWidget(utc_);
    row2->addWidget(date_);
    row2->addWidget(label("TX ID", txId_));
    row2->addWidget(txId_);
    row2->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {log_, undo_, remove_, lock_}) buttons->addWidget(b);
    buildLogButtons(buttons);
    buttons->addStretch(1);
    if (contest_.selection.descriptor->hasQtc()) {
        // Outside Europe a station sends QTCs, in Europe it receives them; in RTTY both.
        const bool rtty = contest_.selection.mode == kContestModeRtty;
        const bool europe = station_.operatorSection.country.continent == 1;
        receiveQtc_ = button("Receive &QTC");
        receiveQtc_->setObjectName(QStringLiteral("ReceiveQtc"));
        sendQtc_ = button("&Send QTC");
        sendQtc_->setObjectName(QStringLiteral("SendQtc"));
        qtcReceivable_ = label("");
        qtcReceivable_->setObjectName(QStringLiteral("QtcReceivable"));
        qtcSendable_ = label("");
        qtcSendable_->setObjectName(QStringLiteral("QtcSendable"));
        // In RTTY both pairs are shown; otherwise only the receiving pair or only the sending
        // pair.
        receiveQtc_->setVisible(rtty || europe);
        qtcReceivable_->setVisible(rtty || europe);
        sendQtc_->setVisible(rtty || !europe);
        qtcSendable_->setVisible(rtty || !europe);
        // The explicit list type is needed because it mixes buttons and labels.
        for (QWidget* w : std::initializer_list<QWidget*>{receiveQtc_, qtcReceivable_, sendQtc_, qtcSendable_})
            buttons->addWidget(w);
        connect(receiveQtc_, &QPushButton::clicked, this, &TContestForm::receiveQtc);
        connect(sendQtc_, &QPushButton::clicked, this, &TContestForm::sendQtc);
    }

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
    tenRate_ = label("");
    bandChange_ = label("");
    multiChange_ = label("");
    multiBand_ = label("");
    for (QLabel* l : {hourRate_, tenRate_, bandChange_, multiChange_, multiBand_}) {
        l->setFont(fixed);
        l->setAutoFillBackground(true);
        l->setMinimumWidth(40);
    }
    hourRate_->setObjectName(QStringLiteral("HourRate"));
    tenRate_->setObjectName(QStringLiteral("TenMinuteRate"));
    needed_ = label("");
    needed_->setObjectName(QStringLiteral("Needed"));
    needed_->setWordWrap(true);
    auto* rates = new QHBoxLayout;
    rates->addWidget(label("Hour"));
    rates->addWidget(hourRate_);
    rates->addWidget(label("10 min"));
    rates->addWidget(tenRate_);
    rates->addWidget(label("Band\nChange"));
    rates->addWidget(bandChange_);
    rates->addWidget(label("Multi"));
    rates->addWidget(multiChange_);
    rates->addWidget(multiBand_);
    rates->addWidget(label("Multis needed\non bands"));
    rates->addWidget(needed_, 1);

    // Six rows and no columns; ShowScoreTable fills the columns later. The height is capped to the
    // rows, the header and 40 pixels of margin.
    score_ = new QTableWidget(6, 0, this);
    score_->setObjectName(QStringLiteral("StringGridTotal"));
    score_->setFocusPolicy(Qt::NoFocus);
    score_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList rows;
    for (const char* r : ScoreTable::kRows) rows << QString::fromLatin1(r);
    score_->setVerticalHeaderLabels(rows);
    score_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    score_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    score_->setMaximumHeight(score_->verticalHeader()->length() + score_->horizontalHeader()->height() + 40);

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
    resize(760, 560);

    // The fields tell the controller what is typed.
    auto edited = [this](EntryField* f, auto set) {
        connect(f, &QLineEdit::textEdited, this, [this, set](const QString& t) {
            set(ToCoreText(t));
            render();
        });
    };
    edited(call_, [this](const std::string& t) {
        c_->setCall(t);
        // After a typed call the main window's station display follows.
        showStation();
    });
    edited(rcvd_, [this](const std::string& t) { c_->setRcvd(t); });
    edited(sent_, [this](const std::string& t) { c_->setSent(t); });
    edited(sentRst_, [this](const std::string& t) { c_->setSentRst(t); });
    edited(rcvdRst_, [this](const std::string& t) { c_->setRcvdRst(t); });
    edited(name_, [this](const std::string& t) { c_->setName(t); });
    edited(qth_, [this](const std::string& t) { c_->setQth(t); });
    edited(kHz_, [this](const std::string& t) { (void)c_->setFrequencyText(t); });
    edited(utc_, [this](const std::string& t) {
        // The time goes to the controller only once at least four characters are typed, so a
        // half-typed "12" is not taken.
        if (t.size() >= 4) (void)c_->setUtcText(t);
    });
    // activated fires only on a user choice, never on the setCurrentIndex in render().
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
    connect(undo_, &QPushButton::clicked, this, &TContestForm::undoLog);
    connect(remove_, &QPushButton::clicked, this, [this] {
        c_->RemoveQso();
        render();
        focusField(kCallField);
    });
    connect(lock_, &QPushButton::clicked, this, [this] {
        c_->setLocked(!c_->locked());
        render();
    });

    // Tab: call, received exchange, sent exchange (only while it is typed by hand), reports.
    setTabOrder(call_, rcvd_);
    setTabOrder(rcvd_, nameQth ? name_ : multi1_);
    if (nameQth) setTabOrder(name_, qth_);
    setTabOrder(nameQth ? qth_ : multi1_, nameQth ? static_cast<QWidget*>(sent_) : multi2_);
    if (!nameQth) setTabOrder(multi2_, sent_);
    setTabOrder(sent_, sentRst_);
    setTabOrder(sentRst_, rcvdRst_);
    setTabOrder(rcvdRst_, points_);
    setTabOrder(points_, kHz_);
    setTabOrder(kHz_, utc_);
    setTabOrder(utc_, txId_);
    // The filter goes on every child existing now, and on the window itself; widgets created after
    // this line would not pass through it.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    mode_->setEnabled(c_->modeSelectable());
}

void TContestForm::showStation() {
    const QsoRecord& r = c_->record();
    // Nothing is shown while no display is connected or the call is blank.
    if (!showWorkedStation || TrimBlanks(r.callSign.view()).empty()) return;
    showWorkedStation(PanelStationOf(*c_));
}

void TContestForm::refresh() {
    renderLog();
    render();
}

void TContestForm::renderLog() {
    const ContestSession& session = contest_.session;
    // Skips the redraw while the QSO count and the change counter are unchanged. shownCount_
    // starts at the largest size_t so the first call always draws, and editLog() resets it to
    // force a redraw.
    if (session.count() == shownCount_ && session.changes() == shownChanges_) return;
    shownCount_ = session.count();
    shownChanges_ = session.changes();
    ShowContestQsos(*table_, *summary_, session);
    // The chart is rebuilt only while it is on screen.
    if (chart_ && chart_->isVisible()) updateChart();
}

void TContestForm::renderScore() {
    if (c_->revision() == shownRevision_) return;
    shownRevision_ = c_->revision();
    ShowScoreTable(*score_, c_->scoreTable());
}

void TContestForm::renderQtc() {
    // receiveQtc_ exists only for contests with QTCs, so the others skip this.
    if (!receiveQtc_) return;
    const QtcNumbers n = contest_.qtc.numbers(c_->record().callSign.view(), c_->country().continent,
                                              station_.operatorSection.country.continent);
    qtcReceivable_->setText(n.showReceivable ? QString::number(n.receivable) : QString());
    qtcSendable_->setText(n.showSendable ? QString::number(n.sendable) : QString());
}

QtcLine TContestForm::qtcBase() const {
    const QsoRecord& r = c_->record();
    QtcLine l;
    // The year comes from the contest stem when it decodes, otherwise from the QSO's date.
    const std::optional<StemFields> stem = DecodeStem(contest_.selection.stem);
    l.year = stem ? stem->year : r.date.year;
    l.date = r.date;
    l.time = r.utc1;
    l.band = r.band;
    l.mode = r.mode;
    l.partner = std::string(TrimBlanks(r.callSign.view()));
    return l;
}

// A QTC window of this contest: deleted when closed, the focus back here afterwards.
static void OpenQtcWindow(QDialog* window, QWidget* contestWindow, QLineEdit* call) {
    // finished fires on both accept and reject, so the call field gets the keyboard back either
    // way.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    QObject::connect(window, &QDialog::finished, contestWindow, [contestWindow, call] {
        contestWindow->activateWindow();
        call->setFocus();
    });
    window->show();
    window->raise();
    window->activateWindow();
}

void TContestForm::receiveQtc() {
    station_.contest().WarnQtcOnNetwork(station_.net().running());
    // Only one receive window is open at a time; pressing again while it is held raises that
    // window.
    if (qtcReceiveWindow_) {
        qtcReceiveWindow_->raise();
        qtcReceiveWindow_->activateWindow();
        return;
    }
    const std::string call(TrimBlanks(c_->record().callSign.view()));
    const QtcNumbers n =
        contest_.qtc.numbers(call, c_->country().continent, station_.operatorSection.country.continent);
    // Opens only for a call longer than two characters that has received QTCs to show and a
    // positive count.
    if (call.size() <= 2 || !n.showReceivable || n.receivable <= 0) return;
    auto* form = new TQTCForm(FromCoreText(call), this);
    const auto& texts = station_.operatorSection.qtcReceive;
    form->texts.assign(texts.begin(), texts.end());
    // The texts go through the keyer with the QSO in the entry at the time of sending.
    form->send = [this](const std::string& text, const std::string& group) { keyerLink_->sendText(text, c_->record(), group); };
    form->stopSending = [this] { keyerLink_->stop(); };
    form->rtty = c_->record().mode == ModeIndex(Mode::Rtty);
    connect(form, &QDialog::accepted, this, [this, form, call] {
        // A call changed in the QTC window replaces the entry's call.
        if (!form->call().empty() && form->call() != call) c_->setCall(form->call());
        QtcLine base = qtcBase();
        // The partner is the window's call, whatever the entry holds by now.
        if (!form->call().empty()) base.partner = form->call();
        base.group = form->serial();
        (void)CompleteReceivedGroup({station_.fs(), station_.logs(), station_.messages()}, contest_.qtc,
                                    contest_.selection.stem, base, form->lines());
        // The controller is told the QTC state changed before the window is redrawn.
        c_->qtcChanged();
        render();
    });
    qtcReceiveWindow_ = form;
    OpenQtcWindow(form, this, call_);
}

void TContestForm::sendQtc() {
    station_.contest().WarnQtcOnNetwork(station_.net().running());
    if (qtcSendWindow_) {
        qtcSendWindow_->raise();
        qtcSendWindow_->activateWindow();
        return;
    }
    const std::string call(TrimBlanks(c_->record().callSign.view()));
    const QtcNumbers n =
        contest_.qtc.numbers(call, c_->country().continent, station_.operatorSection.country.continent);
    // Opens only for a call longer than two characters with a positive sendable count, and the
    // collected list must not be empty.
    if (call.size() <= 2 || n.sendable <= 0) return;
    // The session holds the file's QSOs at their places (deleted ones empty).
    const auto reader = [this](int i) -> std::optional<QsoRecord> {
        const std::vector<QsoRecord>& records = contest_.session.records();
        if (i < 0 || i >= static_cast<int>(records.size())) return std::nullopt;
        return records[static_cast<std::size_t>(i)];
    };
    const std::vector<QtcToSend> qtcs = contest_.qtc.collect(reader, call, n.sendable);
    if (qtcs.empty()) return;
    const auto& texts = station_.operatorSection.qtcSend;
    // The new group is numbered one above the last group stored.
    auto* form = new TQTCSendForm(contest_.qtc.lastGroup() + 1, qtcs, c_->record().mode == ModeIndex(Mode::Rtty),
                                  station_.messages(), {texts.begin(), texts.end()},
                                  [this](const std::string& text, const std::string& group) { keyerLink_->sendText(text, c_->record(), group); }, this);
    form->stopSending = [this] { keyerLink_->stop(); };
    // The QSO worked at the moment the group was sent is the one the QTC file names.
    const QtcLine base = qtcBase();
    connect(form, &QDialog::accepted, this, [this, form, base] {
        (void)CompleteSentGroup({station_.fs(), station_.logs(), station_.messages()}, contest_.qtc,
                                contest_.selection.stem, contest_.fileName, base, form->chosen());
        c_->qtcChanged();
        render();
    });
    qtcSendWindow_ = form;
    OpenQtcWindow(form, this, call_);
}

void TContestForm::render() {
    // Calls made while a render is running return at once; the Show and Paint calls below may
    // themselves cause events that ask for a render.
    if (rendering_) return;
    rendering_ = true;
    renderQtc();
    const QsoRecord& r = c_->record();
    Show(call_, Text(r.callSign.view()));
    Show(sentRst_, Text(r.sentRst.view()));
    Show(sent_, Text(r.sentNr.view()));
    Show(rcvdRst_, Text(r.rcvdRst.view()));
    Show(rcvd_, FromCoreText(c_->rcvdText()));
    Show(name_, Text(r.name.view()));
    Show(qth_, Text(r.qth.view()));
    Show(multi1_, Text(r.contMult1.view()));
    Show(multi2_, Text(r.contMult2.view()));
    // A multiplier field is yellow and shows its text only when the controller marks it new;
    // otherwise it is white and emptied.
    Paint(multi1_, QPalette::Base, c_->newMultiplier1() ? kYellow : Qt::white);
    Paint(multi2_, QPalette::Base, c_->newMultiplier2() ? kYellow : Qt::white);
    if (!c_->newMultiplier1()) Show(multi1_, QString());
    if (!c_->newMultiplier2()) Show(multi2_, QString());
    Show(points_, FromCoreText(c_->pointsText()));
    // Shown in kHz with one decimal, so 14025000 Hz reads "14025.0". A focused field is not
    // overwritten, so typing there is not disturbed.
    if (!kHz_->hasFocus()) Show(kHz_, QString::number(static_cast<double>(r.frequencyHz) / 1000.0, 'f', 1));
    Paint(kHz_, QPalette::Base, c_->frequencyOutsideContest() ? kMagenta : Qt::white);
    char utc[8];
    // Both numbers are cut to two digits, so "HH:MM" and its null always fit the 8-byte buffer;
    // hour 9 and minute 5 give "09:05".
    std::snprintf(utc, sizeof utc, "%02u:%02u", r.utc1.hour % 100u, r.utc1.minute % 100u);
    if (!utc_->hasFocus()) Show(utc_, QString::fromLatin1(utc));
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 leaves the date label empty rather than indexing outside the month
    // names.
    date_->setText(r.date.month >= 1 && r.date.month <= 12
                       ? QStringLiteral("%1 %2").arg(QString::fromLatin1(kMonths[r.date.month - 1])).arg(r.date.day)
                       : QString());
    const QColor past = c_->pastMode() ? kYellow : palette().color(QPalette::Base);
    Paint(utc_, QPalette::Base, past);
    Paint(date_, QPalette::Window, c_->pastMode() ? kYellow : palette().color(QPalette::Window));
    // In past mode the time is entered by hand, so the UTC field joins the Tab order.
    utc_->setFocusPolicy(c_->pastMode() ? Qt::StrongFocus : Qt::ClickFocus);
    // The station's TX ID and automatic transceiver change are copied into the controller on every
    // render.
    c_->setTxId(station_.contestTxId);
    c_->setAutoChangeTrx(station_.contestAutoChangeTrx);
    Show(txId_, QString::number(station_.contestTxId));
    {
        // Blocks the combo box signals while the record's mode is set.
        QSignalBlocker block(mode_);
        mode_->setCurrentIndex(r.mode);
    }

    // The sent field: typed (black on white), automatic (blue, skipped by Tab), not yet
    // reserved (white on red), reserved (black on green).
    const SentState state = c_->sentState();
    QColor text = Qt::black, base = Qt::white;
    if (state == SentState::Automatic) text = Qt::blue;
    // The comma operator sets both colours in one statement.
    if (state == SentState::NotReserved) text = Qt::white, base = kRed;
    if (state == SentState::Reserved) base = kGreen;
    Paint(sent_, QPalette::Text, text);
    Paint(sent_, QPalette::Base, base);
    // Only a sent number in the typed state takes the focus on Tab.
    sent_->setFocusPolicy(state == SentState::Editable ? Qt::StrongFocus : Qt::ClickFocus);
    const bool editable = c_->reportsEditable();
    // These fields accept typing only while the controller allows reports to be edited.
    for (EntryField* f : {multi1_, multi2_, points_, sentRst_, rcvdRst_}) f->setReadOnly(!editable);
    lock_->setText(FromCoreText(c_->lockCaption()));

    error_->setText(FromCoreText(c_->errorLine()));
    error_->setVisible(!c_->errorLine().empty());
    double_->setText(c_->duplicate() ? FromCoreText(contestentrymsg::kDouble) : QString());
    needed_->setText(FromCoreText(c_->neededText()));
    Paint(needed_, QPalette::WindowText, c_->neededAreBands() ? Qt::blue : QColor(0x00, 0x80, 0x00));
    // The label turns red and reads "Observe HELP" while either multiplier field has the focus.
    const bool multiFocus = multi1_->hasFocus() || multi2_->hasFocus();
    multiLabel_->setText(multiFocus ? QStringLiteral("Observe HELP") : QStringLiteral("   Multi"));
    Paint(multiLabel_, QPalette::WindowText, multiFocus ? kRed : palette().color(QPalette::WindowText));

    const bool change = c_->changeMode();
    entry_->setTitle(FromCoreText(c_->entryCaption()));
    Paint(entry_, QPalette::Window, change ? kChangeColour : palette().color(QPalette::Window));
    remove_->setText(change ? QStringLiteral("Delete QSO") : QStringLiteral("Remove QSO"));
    // Undo is offered only outside change mode and only when a QSO was logged.
    undo_->setEnabled(!change && c_->lastRecordIndex() >= 0);

    const ContestStats& stats = c_->stats();
    hourRate_->setText(FromCoreText(stats.hourRate().text));
    tenRate_->setText(FromCoreText(stats.tenMinuteRate().text));
    const UtcTime now = station_.clock().now();
    // The ten-minute rule is judged at the clock's minute, or at the record's own date and time in
    // past mode.
    QsoDate today{static_cast<std::uint8_t>(now.date.day), static_cast<std::uint8_t>(now.date.month),
                  static_cast<std::uint16_t>(now.date.year)};
    QsoTime time{static_cast<std::uint8_t>(now.time.minute), static_cast<std::uint8_t>(now.time.hour)};
    if (c_->pastMode()) today = r.date, time = r.utc1;
    // tenMinuteRule is not const, so the const statistics are cast to call it.
    const ContestStats::TenMinuteRule rule = const_cast<ContestStats&>(stats).tenMinuteRule(AbsoluteMinute(today, time));
    bandChange_->setText(FromCoreText(rule.bandChange));
    Paint(bandChange_, QPalette::Window, rule.bandRecent ? kCyan : kLightGrey);
    multiChange_->setText(FromCoreText(rule.multiChange));
    multiBand_->setText(FromCoreText(rule.multiBand));
    // The score table comes last and is redrawn only when the controller's revision moved.
    renderScore();
    rendering_ = false;
}

void TContestForm::focusField(int field) {
    QLineEdit* f = call_;
    switch (field) {
        case kSentField: f = sent_; break;
        case kRcvdField: f = rcvd_; break;
        case kNameField: f = name_; break;
        case kUtcField: f = utc_; break;
        default: break;
    }
    if (!isActiveWindow()) activateWindow();  // a question may have taken the keyboard
    f->setFocus();
    // The cursor goes to the end of the text so typing appends.
    f->setCursorPosition(static_cast<int>(f->text().size()));
}

void TContestForm::logQso(bool plus) {
    ContestField focus = ContestField::None;
    // Log() fills focus with the field that should take the keyboard next, or leaves it None.
    const LogOutcome out = c_->Log(focus);
    // The QSO table is brought up to date before the fields, so a logged QSO shows at once.
    renderLog();
    render();
    switch (focus) {
        case ContestField::Sent: focusField(kSentField); break;
        case ContestField::Rcvd: focusField(kRcvdField); break;
        case ContestField::Name: focusField(kNameField); break;
        case ContestField::Utc: focusField(kUtcField); break;
        case ContestField::Call: focusField(kCallField); break;
        default: break;
    }
    // With plus, message key 3 is sent only after a QSO was actually logged.
    if (plus && out == LogOutcome::Logged) c_->SendKey(3);
}

void TContestForm::undoLog() {
    // Opens the last logged QSO for correction; when ChangeQso refuses, nothing is redrawn and the
    // focus stays.
    if (c_->ChangeQso(c_->lastRecordIndex())) {
        render();
        focusField(kCallField);
    }
}

// ---- keyboard ----------------------------------------------------------------------------

// Keys of the window that win over the fields' own shortcuts (Ctrl+C is CW here, not copy).
bool TContestForm::isWindowKey(const QKeyEvent* key) const {
    // Keypad and Shift do not count, so Ctrl+Shift+C still counts as Ctrl+C; any other extra
    // modifier, such as Ctrl+Alt, does not match.
    const Qt::KeyboardModifiers m = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int k = key->key();
    if (m == Qt::ControlModifier)
        return k == Qt::Key_C || k == Qt::Key_S || k == Qt::Key_R || k == Qt::Key_A || k == Qt::Key_B ||
               k == Qt::Key_M || k == Qt::Key_I || k == Qt::Key_W;
    if (m == Qt::AltModifier) return k == Qt::Key_B || k == Qt::Key_M || k == Qt::Key_W;
    if (m != Qt::NoModifier) return false;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return true;
    return k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Plus;
}

bool TContestForm::eventFilter(QObject* watched, QEvent* event) {
    // Accepting the shortcut override makes Qt deliver these keys as key presses, which the filter
    // handles below, instead of as the fields' own shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        if (isWindowKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The render waits for the event loop, so the label sees the focus as it is after the
        // change.
        if (watched == multi1_ || watched == multi2_) QTimer::singleShot(0, this, [this] { render(); });
    }
    // Key presses in the mode box keep their normal meaning; every other watched widget's keys go
    // through handleKey().
    if (event->type() == QEvent::KeyPress && watched != mode_) return handleKey(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TContestForm::handleKey(QObject* watched, QKeyEvent* key) {
    // The keys of the message sending act here as in the Send window.
    if (ContestSendingKey(*c_, *key)) {
        render();
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int k = key->key();
    const bool allBands = contest_.selection.band == kAllContestBands;
    if (isWindowKey(key)) {
        if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
            // F1 gives key number 1 and F12 gives 12; Shift is passed along.
            c_->SendKey(k - Qt::Key_F1 + 1, shift);
        } else if (k == Qt::Key_Escape) {
            c_->Escape(shift);
            focusField(kCallField);
        } else if (k == Qt::Key_Plus) {
            logQso(true);
        } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            logQso(false);
        } else if (ctrl && k == Qt::Key_C) {
            c_->setMode(ModeIndex(Mode::Cw));
        } else if (ctrl && k == Qt::Key_S) {
            c_->setMode(ModeIndex(Mode::Ssb));
        } else if (ctrl && k == Qt::Key_R) {
            c_->setMode(ModeIndex(Mode::Rtty));
        } else if (k == Qt::Key_B) {
            if (allBands) c_->stepBand(shift ? -1 : 1);
        } else if (k == Qt::Key_M) {
            c_->stepMode(shift ? -1 : 1);
        } else if (ctrl && k == Qt::Key_I) {
            c_->SendSpot();
        } else if (k == Qt::Key_W) {
            if (toggleWorkedMultis) toggleWorkedMultis();
        }
        // Every window key is consumed and redraws, even one with no effect here, such as the band
        // key in a single-band contest.
        render();
        return true;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = key->text();
    if (watched == call_ || watched == rcvd_) {
        // Up and Down in the call or received field open the last logged QSO, as Undo Log does.
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            undoLog();
            return true;
        }
        // "<" reserves a serial number and ">" releases it.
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
    if (watched == call_ && k == Qt::Key_Space) {
        // Space in the call field reserves a serial only for a non-empty call, then moves to the
        // name or the received field.
        if (!c_->record().callSign.empty()) c_->requestSerial();
        render();
        focusField(contest_.selection.descriptor->entryFlags & entryflag::kNameAndQth ? kNameField : kRcvdField);
        // An exchange the program proposed is typed over as a whole, not appended to.
        if (rcvd_->hasFocus() && c_->rcvdFilledByProgram()) rcvd_->selectAll();
        return true;
    }
    if (watched == rcvd_ && k == Qt::Key_Space) {
        // Space in the received field goes on to the UTC field in past mode, otherwise back to the
        // call.
        focusField(c_->pastMode() ? kUtcField : kCallField);
        return true;
    }
    if (watched == txId_ && !text.isEmpty()) {
        // Any printable key flips the TX ID: 0 becomes 1 and any other value 0. The key is
        // consumed, so the field is never edited directly.
        station_.contestTxId = station_.contestTxId ? 0 : 1;
        render();
        return true;
    }
    // Keys not handled here reach the field as usual.
    return false;
}

void TContestForm::closeEvent(QCloseEvent* event) {
    // The clock stops first so no tick runs while the window closes. Listeners get the closed
    // signal before the station closes the contest.
    timer_->stop();
    c_->LeaveChangeMode();
    emit closed(this);
    station_.contest().Close(&contest_);
    event->accept();
}

// ---- the contest log editor and the chart -------------------------------------------------

void TContestForm::buildLogButtons(QHBoxLayout* buttons) {
    // Neither button takes the focus, so clicking them leaves the keyboard in the entry.
    editLog_ = new QPushButton(QStringLiteral("&Edit Log"), this);
    editLog_->setObjectName(QStringLiteral("EditLog"));
    showChart_ = new QPushButton(QStringLiteral("Show &Chart"), this);
    showChart_->setObjectName(QStringLiteral("ShowChart"));
    for (QPushButton* b : {editLog_, showChart_}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    connect(editLog_, &QPushButton::clicked, this, &TContestForm::editLog);
    connect(showChart_, &QPushButton::clicked, this, &TContestForm::showChart);
}

void TContestForm::editLog() {
    // A QSO under correction is left before the editor opens.
    c_->LeaveChangeMode();
    const int position = c_->lastRecordIndex();
    // The one-second clock would redraw the window under the modal editor on every tick.
    timer_->stop();
    if (editContestLog) {
        // A connected callback replaces the built-in modal editor.
        editContestLog(contest_.selection.stem, position);
    } else {
        TContEditForm editor(station_, contest_.selection.stem, position, this);
        editor.exec();
    }
    timer_->start();
    // The editor wrote through the log store, which keeps the session in step; the QTC state,
    // the lists and the score follow the QSOs as they are now.
    station_.contest().StartQtc(contest_, station_.operatorSection.country.continent);
    c_->reloadLists();
    // Forces renderLog() to redraw the table even when the count and change counter look the same.
    shownCount_ = static_cast<std::size_t>(-1);
    refresh();
    if (chart_ && chart_->isVisible()) updateChart();
    focusField(kCallField);
}

void TContestForm::showChart() { ShowContestChart(chart_, *this, contest_); }

// Dereferences chart_, so callers check that the chart exists first.
void TContestForm::updateChart() { UpdateContestChart(*chart_, contest_); }

}  // namespace orvane
