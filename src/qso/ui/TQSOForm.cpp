/*
 * Builds and drives the QSO Work window: entry fields, lists for band, mode and QSL mark, status
 * and info labels, and action buttons, all bound to an owned QsoEntryController. Each user edit
 * passes its text to the controller. render then copies the controller's record and texts back
 * into every widget, with the lists' signals blocked, and updates the round window, callbook
 * lookup, rates and worked list. An event filter on the children takes the window's keys ahead of
 * the fields' shortcuts. A one-second timer keeps the UTC time, date and rates current while the
 * window is open, and context-menu actions write bits of the controller's options byte.
 */
#include "qso/ui/TQSOForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/StationServices.h"
#include "base/ui/FieldPaint.h"
#include "base/Bands.h"
#include "base/Modes.h"
#include "app/Station.h"
#include "base/TextHelpers.h"
#include "base/ui/EntryField.h"
#include "base/ui/PickList.h"
#include "base/ui/WindowPlacement.h"
#include "base/ui/QtMessages.h"
#include "qso/QsoEntryRules.h"
#include "qso/ui/TRecallForm.h"
#include "qso/Callbook.h"
#include "qso/ui/TCallBookForm.h"
#include "qso/ui/TRoundForm.h"
#include "qso/ui/TWkdListForm.h"
#include "base/ui/SendingKeyOf.h"

namespace orvane {

namespace {

// Background of the QSO group while an existing QSO is being changed.
const QColor kChangeColour(0xC0, 0xC0, 0xD0);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
// Tooltip of DX Spot while no action is set.
const char* const kNotYet = "Not available yet.";
// Entries of the QSL list in the order of the record's print mark, since render uses the mark as
// the index.
const char* const kPrintMarks[] = {"...", "Yes", "No", "NEVER"};

// Record fields are trimmed of blanks before they are shown.
QString Text(std::string_view s) { return FromCoreText(TrimBlanks(s)); }

}  // namespace

TQSOForm::TQSOForm(Station& station, QsoLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), c_(std::make_unique<QsoEntryController>(QsoEntryServicesOf(station), links)) {
    setObjectName(QStringLiteral("TQSOForm"));
    setWindowTitle(QStringLiteral("QSO Work"));
    // build also installs the event filter, on the children that exist at that point.
    build();
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &TQSOForm::tick);
    // The default chooser is the recall dialog; recallQso treats a negative row as no choice.
    chooseRecall = [this](const std::vector<std::string>& lines) {
        return TRecallForm::Choose(lines, c_->recallCalls(), this);
    };
    undoList_ = new TWkdListForm(station_, this);
    // Shown while a call is typed: it must not take the keyboard from the call field.
    undoList_->setAttribute(Qt::WA_ShowWithoutActivating);
    // A chosen earlier QSO is loaded for changing; the keyboard goes back to the call either way.
    connect(undoList_, &TWkdListForm::changeQsoRequested, this, [this](int index) {
        if (c_->ChangeQso(index)) render();
        backToCall();
    });
    // A search bit ticked in the list changes the controller's worked search, and render rebuilds
    // the list.
    connect(undoList_, &TWkdListForm::searchToggled, this, [this](std::uint8_t bit, bool on) {
        c_->setWorkedSearch(bit, on);
        render();
    });
    // Leaving the list returns the keyboard to the call only while this window is open.
    connect(undoList_, &TWkdListForm::leftByUser, this, [this] {
        if (isVisible()) backToCall();
    });
}

TQSOForm::~TQSOForm() = default;

void TQSOForm::build() {
    EntryFieldMode& mode = station_.entryFields;
    // All entry fields share the station's entry mode.
    auto field = [&](const char* name, int maxLength, int width) {
        auto* f = new EntryField(mode, this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaxLength(maxLength);
        f->setMinimumWidth(width);
        return f;
    };
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto button = [&](const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        // Buttons take the focus only by Tab, so a click leaves the keyboard in the field being
        // typed.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };

    call_ = field("Call", 15, 120);
    QFont big = call_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    call_->setFont(big);
    sent_ = field("Sent", 22, 70);
    rcvd_ = field("Rcvd", 22, 70);
    // The reports are typed over "599" from the cursor after its first character.
    sent_->setForcedOverwrite(true);
    rcvd_->setForcedOverwrite(true);
    name_ = field("Name", 12, 90);
    qth_ = field("QTH", 22, 140);
    remarks_ = field("Remarks", 39, 260);
    frequency_ = field("kHz", 12, 80);
    // Only digits, dots and commas can be typed as the frequency.
    frequency_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this));
    utc_ = field("UTC", 9, 55);
    iota_ = field("IOTA", 6, 60);
    district_ = field("District", 8, 60);
    award_ = field("Award", 11, 70);
    count_ = field("Count", 11, 70);
    nextCall_ = field("NextCall", 15, 120);

    // Locator and manager: typed, or chosen from what the lists know for the call.
    auto choice = [&](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        // At most 8 typed characters, and typed text is never added as an item, so the items stay
        // what the controller offers.
        box->lineEdit()->setMaxLength(8);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    locator_ = choice("Locator");
    manager_ = choice("Manager");

    band_ = new PickList(this);
    band_->setObjectName(QStringLiteral("Band"));
    // The list index equals the band number, which lets render set the record's band directly as
    // the index.
    for (int b = 0; b < kBandCount; ++b) {
        const std::string_view name = BandName(b);
        band_->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    mode_ = new PickList(this);
    mode_->setObjectName(QStringLiteral("Mode"));
    // Mode list index equals the position in kModes, as render relies on.
    for (const ModeInfo& m : kModes) mode_->addItem(QString::fromLatin1(m.display.data(), m.display.size()));
    print_ = new PickList(this);
    print_->setObjectName(QStringLiteral("Print"));
    for (const char* m : kPrintMarks) print_->addItem(QString::fromLatin1(m));
    cba_ = new QCheckBox(QStringLiteral("CBA"), this);
    ok_ = new QCheckBox(QStringLiteral("Ok"), this);
    trx_ = new QCheckBox(QStringLiteral("TRX Ctrl"), this);
    date_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("Date"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("WorkedStatus"));
    status_->setAutoFillBackground(true);
    status_->setMinimumWidth(240);
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setTextFormat(Qt::PlainText);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest info text from the start: the window does not grow while typing.
    info_->setMinimumHeight(info_->fontMetrics().lineSpacing() * 4);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() + 6);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    log_ = button("Log");
    remove_ = button("Remove QSO");
    recall_ = button("&Recall QSO");
    resetTime_ = button("Reset &Time");
    undo_ = button("&Undo Log");
    noteLocator_ = button("N&ote");
    noteManager_ = button("Not&e");
    addCall_ = button("Add &Call Sign");
    dxSpot_ = button("&DX Spot");
    // Stays disabled until setDxSpotAction gives it an action.
    dxSpot_->setEnabled(false);
    dxSpot_->setToolTip(QString::fromLatin1(kNotYet));
    // "TRX Ctrl" exists once a transceiver does: ticked, the entry follows the radio.
    trx_->setEnabled(false);
    trx_->setChecked(true);
    connect(trx_, &QCheckBox::toggled, this, [this](bool on) {
        c_->setFollowTransceiver(on);
        render();
    });

    group_ = new QGroupBox(FromCoreText(kNewQsoCaption), this);
    group_->setAutoFillBackground(true);
    auto* g = new QGridLayout(group_);
    // Two grid rows per line: captions in one row and their fields in the row below.
    int col = 0;
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Call", call_}, {"Sent", sent_}, {"Rcvd", rcvd_}, {"Name", name_}, {"QTH", qth_}}) {
        g->addWidget(label(text, w), 0, col);
        g->addWidget(w, 1, col++);
    }
    col = 0;
    for (auto [text, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Band", band_}, {"Mode", mode_}, {"kHz", frequency_}, {"Date", date_}, {"UTC", utc_}}) {
        g->addWidget(label(text, w), 2, col);
        g->addWidget(w, 3, col++);
    }
    // Reset Time takes the column after the last field of the second line.
    g->addWidget(resetTime_, 3, col);

    auto* refs = new QHBoxLayout;
    // Adds an optional buddy label and a widget to a row; those marked qslOnly are collected, so
    // applyLayout can hide them in DXpedition mode.
    auto add = [&](QLayout* row, const char* text, QWidget* w, bool qslOnly) {
        QLabel* l = text ? label(text, w) : nullptr;
        if (l) row->addWidget(l);
        row->addWidget(w);
        if (qslOnly) {
            if (l) qslOnly_ << l;
            qslOnly_ << w;
        }
    };
    add(refs, "Locator", locator_, false);
    add(refs, nullptr, noteLocator_, false);
    add(refs, "Manager", manager_, true);
    add(refs, nullptr, noteManager_, true);
    add(refs, nullptr, cba_, true);
    add(refs, nullptr, ok_, true);
    add(refs, "QSL", print_, true);
    refs->addStretch();  // the DXpedition layout keeps the locator at the left
    g->addLayout(refs, 4, 0, 1, 6);
    auto* more = new QHBoxLayout;
    add(more, "IOTA", iota_, true);
    add(more, "District", district_, true);
    add(more, "Award", award_, true);
    add(more, "Count", count_, true);
    add(more, "Remarks", remarks_, false);
    g->addLayout(more, 5, 0, 1, 6);

    // The row with the next call and the QSO rates is shown only in DXpedition mode.
    dxRow_ = new QWidget(this);
    auto* dx = new QHBoxLayout(dxRow_);
    dx->setContentsMargins(0, 0, 0, 0);
    rateHour_ = new QLabel(dxRow_);
    rateTen_ = new QLabel(dxRow_);
    rateTotal_ = new QLabel(dxRow_);
    dx->addWidget(label("Next call sign", nextCall_));
    dx->addWidget(nextCall_);
    dx->addSpacing(20);
    dx->addWidget(new QLabel(QStringLiteral("QSOs/h"), dxRow_));
    for (auto [text, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"last h", rateHour_}, {"10 min", rateTen_}, {"total", rateTotal_}}) {
        dx->addWidget(new QLabel(QString::fromLatin1(text), dxRow_));
        // The rate labels are named by their captions, e.g. "10 min".
        l->setObjectName(QString::fromLatin1(text));
        l->setMinimumWidth(30);
        dx->addWidget(l);
    }
    dx->addStretch();
    g->addWidget(dxRow_, 6, 0, 1, 6);

    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {log_, remove_, recall_, undo_, addCall_, dxSpot_}) buttons->addWidget(b);
    buttons->addWidget(trx_);
    buttons->addStretch();

    auto* top = new QVBoxLayout(this);
    top->addWidget(group_);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_);
    statusRow->addWidget(info_, 1);
    top->addLayout(statusRow);
    top->addLayout(buttons);

    // The options of the window, from its context menu; saved with the operator's settings.
    auto option = [&](const char* text, std::uint8_t bit) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setCheckable(true);
        a->setData(bit);
        addAction(a);
        return a;
    };
    QAction* dxped = option("DXpedition mode", qsoopt::kDxpedition);
    connect(dxped, &QAction::toggled, this, [this](bool on) {
        c_->setOption(qsoopt::kDxpedition, on);
        applyLayout();
    });
    // The two RST choices exclude each other. Only the 599 action writes its bit, so checking Keep
    // last RST clears the bit through the 599 action's toggled(false).
    auto* rst = new QActionGroup(this);
    QAction* start599 = option("Start with 599", qsoopt::kStartWith599);
    QAction* keepRst = option("Keep last RST", 0);
    rst->addAction(start599);
    rst->addAction(keepRst);
    connect(start599, &QAction::toggled, this, [this](bool on) {
        c_->setOption(qsoopt::kStartWith599, on);
    });
    auto* times = new QActionGroup(this);
    // The three time choices exclude each other; the chosen action's bit (0 for the first) becomes
    // the whole time option.
    QAction* timeOptions[] = {option("Call entry --> Begin time, Log --> End time", 0),
                              option("Log --> Begin time = End time", qsoopt::kBeginIsEnd),
                              option("Additional ask if qso duration > 5 min", qsoopt::kAskDuration)};
    for (QAction* a : timeOptions) {
        times->addAction(a);
        // triggered fires only on a user's choice, so the checks set by syncOptions never write
        // back.
        connect(a, &QAction::triggered, this, [this, a] {
            c_->setTimeOption(static_cast<std::uint8_t>(a->data().toUInt()));
        });
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The checks follow the stored byte whenever the menu could be opened.
    auto syncOptions = [this, dxped, start599, keepRst, timeOptions] {
        const std::uint8_t o = c_->options();
        // The blockers stop the checks set here from writing the options back.
        QSignalBlocker b1(dxped), b2(start599), b3(keepRst);
        dxped->setChecked(o & qsoopt::kDxpedition);
        (o & qsoopt::kStartWith599 ? start599 : keepRst)->setChecked(true);
        (o & qsoopt::kBeginIsEnd ? timeOptions[1] : o & qsoopt::kAskDuration ? timeOptions[2] : timeOptions[0])
            ->setChecked(true);
    };
    // Kept so applyLayout can bring the checks in line with the options byte.
    optionsSync_ = syncOptions;

    // Field edits by the user; code fills fields without these signals.
    connect(call_, &QLineEdit::textEdited, this, &TQSOForm::callEdited);
    connect(sent_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Reports are upper-cased before they reach the controller.
        c_->setSentReport(ToCoreText(t.toUpper()));
        render();
    });
    connect(rcvd_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setRcvdReport(ToCoreText(t.toUpper()));
        render();
    });
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setName(ToCoreText(t), true);
        render();
    });
    connect(qth_, &QLineEdit::textEdited, this, [this](const QString& t) { c_->setQth(ToCoreText(t)); });
    connect(remarks_, &QLineEdit::textEdited, this, [this](const QString& t) { c_->setRemarks(ToCoreText(t)); });
    connect(frequency_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setFrequencyText(ToCoreText(t));
        render();
    });
    connect(utc_, &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setUtcText(ToCoreText(t));
        render();
    });
    connect(iota_, &QLineEdit::textEdited, this, [this](const QString& t) { c_->setIota(ToCoreText(t), true); });
    connect(district_, &QLineEdit::textEdited, this, [this](const QString& t) { c_->setDistrict(ToCoreText(t), true); });
    // Award and count go to the controller as a pair, so an edit in either sends both texts.
    auto awardEdited = [this] { c_->setAward(ToCoreText(award_->text()), ToCoreText(count_->text()), true); };
    connect(award_, &QLineEdit::textEdited, this, awardEdited);
    connect(count_, &QLineEdit::textEdited, this, awardEdited);
    connect(nextCall_, &QLineEdit::textEdited, this, [this](const QString& t) { c_->setNextCall(ToCoreText(t)); });
    connect(locator_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        c_->setLocator(ToCoreText(t), true);
        render();
    });
    // Picking an item sends its text as if it were typed.
    connect(locator_, &QComboBox::activated, this, [this](int) {
        c_->setLocator(ToCoreText(locator_->currentText()), true);
        render();
    });
    connect(manager_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { c_->setManager(ToCoreText(t), true); });
    connect(manager_, &QComboBox::activated, this,
            [this](int) { c_->setManager(ToCoreText(manager_->currentText()), true); });
    connect(cba_, &QCheckBox::clicked, this, [this](bool on) { c_->setCba(on); });
    connect(ok_, &QCheckBox::clicked, this, [this](bool on) { c_->setOk(on); });
    // activated fires only on a user's choice, so render setting the index cannot loop back here.
    connect(band_, &QComboBox::activated, this, [this](int b) {
        c_->setBand(b);
        render();
    });
    connect(mode_, &QComboBox::activated, this, [this](int m) {
        c_->setMode(m);
        render();
    });
    connect(print_, &QComboBox::activated, this, [this](int m) { c_->setPrintMark(m); });

    connect(log_, &QPushButton::clicked, this, [this] { logQso(false); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeQso(false); });
    connect(recall_, &QPushButton::clicked, this, &TQSOForm::recallQso);
    connect(resetTime_, &QPushButton::clicked, this, [this] {
        c_->resetTime();
        render();
    });
    connect(undo_, &QPushButton::clicked, this, &TQSOForm::openUndoLog);
    round_ = new TRoundForm(this);
    // The callbook reads from the working directory through the station's file system; the form
    // owns its provider.
    callbook_ = new TCallBookForm(std::make_unique<FileCallbook>(station_.fs(), station_.workingDirectory), this);
    connect(addCall_, &QPushButton::clicked, this, [this] {
        c_->AddCallSign();
        render();
        call_->setFocus();
    });
    connect(round_, &TRoundForm::lineChosen, this, [this](int line) {
        c_->ChooseRoundLine(line);
        render();
        // The round window had the keyboard, so it is taken back to the call field.
        activateWindow();
        call_->setFocus();
    });
    connect(noteLocator_, &QPushButton::clicked, this, &TQSOForm::noteLocator);
    connect(noteManager_, &QPushButton::clicked, this, &TQSOForm::noteManager);

    // Tab follows the rows as they are seen; the buttons come after the fields.
    const QList<QWidget*> tabOrder = {call_, sent_, rcvd_, name_, qth_, band_, mode_, frequency_, utc_,
                                      locator_, manager_, cba_, ok_, print_, iota_, district_, award_,
                                      count_, remarks_, nextCall_, log_, remove_, recall_, resetTime_,
                                      undo_, noteLocator_, noteManager_, addCall_, dxSpot_, trx_};
    // Each widget is chained to the next, giving Tab the order of the list.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The round and callbook windows, and their children, exist by now and get the filter too, so
    // their keys pass through handleKey; the worked list is made later and does not.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

// ---- showing -----------------------------------------------------------------------------

void TQSOForm::OpenQsoWindow(const QString& handedCall) {
    // The controller opens first, so the layout and render below show the handed call.
    c_->OpenQsoWindow(ToCoreText(handedCall));
    applyLayout();
    render();
    // The first time (no place kept yet) the window opens whole on the screen.
    const bool placed = station_.operatorSection.windowSlots[kQsoWorkWindowSlot] != WindowSlot{};
    // Size and stored place are applied only to a hidden window, so reopening an open window does
    // not move it.
    if (!isVisible()) {
        adjustSize();
        ApplyWindowSlot(station_.windowPlaces(), kQsoWorkWindowSlot, *this);
    }
    show();
    // Without a stored place, the window is moved wholly onto the screen.
    if (!placed) KeepOnScreen(*this);
    raise();
    activateWindow();
    call_->setFocus();
    // Puts the cursor after any handed call.
    call_->setCursorPosition(static_cast<int>(call_->text().size()));
    clock_->start();
    // Recorded as open here; closeEvent records it as closed.
    RememberWindowOpen(station_.windowPlaces(), kQsoWorkWindowFlag, true);
}

void TQSOForm::setDxSpotAction(std::function<void()> action) {
    // Every old handler is dropped first; an empty action disables the button and restores the
    // not-yet tooltip.
    dxSpot_->disconnect();
    dxSpot_->setEnabled(static_cast<bool>(action));
    dxSpot_->setToolTip(action ? QString() : QString::fromLatin1(kNotYet));
    if (action) connect(dxSpot_, &QPushButton::clicked, this, std::move(action));
}

void TQSOForm::setLogsLoaded(bool loaded) {
    c_->setLogsLoaded(loaded);
    render();
}

void TQSOForm::applyLayout() {
    const bool dx = c_->dxpedition();
    // Locator and remarks stay visible in DXpedition mode; the other reference fields are hidden.
    for (QWidget* w : qslOnly_) w->setVisible(!dx);
    addCall_->setVisible(!dx);
    dxRow_->setVisible(dx);
    // Also brings the menu checks in line with the options byte; optionsSync_ is empty until build
    // has set it.
    if (optionsSync_) optionsSync_();
}

void TQSOForm::setTransceiverAvailable(bool available) {
    trx_->setEnabled(available);
    render();
}

void TQSOForm::takeTransceiverReading(std::int64_t hz, int mode) {
    if (c_->takeTransceiverReading(hz, mode)) render();
}

void TQSOForm::render() {
    // A nested call while rendering returns at once, so an update made here cannot restart the
    // whole render.
    if (rendering_) return;
    rendering_ = true;
    const QsoRecord& r = c_->record();
    Show(call_, FromCoreText(c_->callText()));
    Show(sent_, FromCoreText(c_->sentReport()));
    Show(rcvd_, FromCoreText(c_->rcvdReport()));
    Show(name_, Text(r.name.view()));
    Show(qth_, Text(r.qth.view()));
    Show(remarks_, Text(r.remarks.view()));
    Show(frequency_, FromCoreText(c_->frequencyText()));
    // Blue text marks a frequency outside the bands; otherwise the palette's own text colour is
    // used.
    Paint(frequency_, QPalette::Text, c_->frequencyOutsideBands() ? Qt::blue : palette().color(QPalette::Text));
    // Not following the transceiver: frequency and mode are the operator's, shown yellow.
    const bool own = trx_->isEnabled() && !c_->followsTransceiver();
    Paint(frequency_, QPalette::Base, own ? kYellow : palette().color(QPalette::Base));
    Paint(mode_, QPalette::Base, own ? kYellow : palette().color(QPalette::Base));
    Show(utc_, FromCoreText(c_->utcText()));
    // A time changed by hand is shown yellow.
    Paint(utc_, QPalette::Base, c_->timeEdited() ? kYellow : palette().color(QPalette::Base));
    date_->setText(FromCoreText(c_->dateText()));
    Show(iota_, FromCoreText(c_->iotaText()));
    Show(district_, Text(r.district.view()));
    Show(award_, Text(r.award1.view()));
    Show(count_, Text(r.count1.view()));
    Show(nextCall_, FromCoreText(c_->nextCall()));
    {
        // Blocked so that code setting the lists and boxes fires none of the user-choice handlers.
        QSignalBlocker b1(band_), b2(mode_), b3(print_), b4(locator_), b5(manager_);
        band_->setCurrentIndex(r.band);
        mode_->setCurrentIndex(r.mode);
        print_->setCurrentIndex(r.printMark());
        QStringList locators, managers;
        for (const std::string& l : c_->locatorChoices()) locators << FromCoreText(l);
        for (const std::string& m : c_->managerChoices()) managers << FromCoreText(m);
        // A box is refilled only when its items differ from the wanted ones; its edit text is set
        // either way.
        auto fill = [](QComboBox* box, const QStringList& items, const QString& text) {
            QStringList now;
            for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
            if (now != items) {
                box->clear();
                box->addItems(items);
            }
            Show(box->lineEdit(), text);
        };
        fill(locator_, locators, Text(r.locator.view()));
        fill(manager_, managers, Text(r.manager.view()));
    }
    cba_->setChecked(r.cba != 0);
    ok_->setChecked(r.ok != 0);

    status_->setText(FromCoreText(c_->statusLabel()));
    const LabelColour colour = c_->statusColour();
    Paint(status_, QPalette::Window,
          colour == LabelColour::Green ? kGreen : colour == LabelColour::Cyan ? kCyan : palette().color(QPalette::Window));
    info_->setText(FromCoreText(c_->infoText()));

    // In change mode the group gets its other caption and colour, and Remove becomes Delete.
    const bool change = c_->changeMode();
    group_->setTitle(FromCoreText(change ? kChangeQsoCaption : kNewQsoCaption));
    Paint(group_, QPalette::Window, change ? kChangeColour : palette().color(QPalette::Window));
    remove_->setText(change ? QStringLiteral("Delete QSO") : QStringLiteral("Remove QSO"));
    recall_->setEnabled(c_->recallAvailable());
    undo_->setEnabled(c_->undoAvailable());
    // While a QSO is being changed, its time and Add Call are locked.
    utc_->setEnabled(!change);
    resetTime_->setEnabled(!change);
    addCall_->setEnabled(!change && c_->addCallEnabled());
    renderRound();
    lookUpCallbook();
    renderRate();
    renderWorkedList();
    rendering_ = false;
}

void TQSOForm::lookUpCallbook() {
    // Nothing is looked up while the callbook window is hidden.
    if (!callbook_->isVisible()) return;
    const CallbookPerson person = callbook_->lookUp(c_->record().callSign.str());
    // Copies only with auto-copy ticked and a name or district found. A repeated call gives an
    // empty person, so each call's answer is copied at most once.
    if (!callbook_->autoCopy() || (person.name.empty() && person.district.empty())) return;
    c_->TakeCallbook(person);
    const QsoRecord& r = c_->record();
    // Only the two fields the callbook fills are drawn again.
    Show(name_, Text(r.name.view()));
    Show(district_, Text(r.district.view()));
}

void TQSOForm::renderRound() {
    const RoundModel& round = c_->round();
    // The round window is hidden whenever the round model is not visible.
    if (!round.visible()) {
        round_->hide();
        return;
    }
    round_->showRound(round);
    if (!round_->isVisible()) {
        // Beside the QSO window, its left edge at the window's right edge.
        round_->move(frameGeometry().right() + 1, frameGeometry().top());
        round_->show();
        // Keeps the placed window inside the screen when the main window sits near its right edge.
        KeepOnScreen(*round_);
    }
}

void TQSOForm::renderWorkedList() {
    // The list is rebuilt only when the controller's revision has changed since the last build.
    if (c_->workedListRevision() == workedListRevision_) return;
    workedListRevision_ = c_->workedListRevision();
    const bool wanted = c_->workedListShown() && isVisible();
    // Neither wanted nor shown: nothing to update.
    if (!wanted && !undoList_->isVisible()) return;
    if (!wanted && undoList_->showsLastLogged()) return;  // the "Undo Log" choice stays
    // A shown list that is no longer wanted is still refreshed, not hidden.
    undoList_->showWorked(c_->earlierQsos(), c_->similarCalls(), c_->record());
    if (wanted && !undoList_->isVisible()) {
        PlaceBeside(*undoList_, *this);
        undoList_->show();
    }
}

void TQSOForm::backToCall() {
    // The window is activated only when needed, so the focus can be set from another window.
    if (!isActiveWindow()) activateWindow();
    call_->setFocus();
}

void TQSOForm::renderRate() {
    const QsoRate rate = c_->rate();
    rateHour_->setText(QString::number(rate.lastHour));
    rateTen_->setText(QString::number(rate.tenMinutes));
    rateTotal_->setText(QString::number(rate.total));
}

void TQSOForm::tick() {
    c_->tick();
    // The clock leaves alone a time the user is editing: it writes only while the UTC field lacks
    // focus or the time is unedited.
    if (!utc_->hasFocus() || !c_->timeEdited()) {
        Show(utc_, FromCoreText(c_->utcText()));
        date_->setText(FromCoreText(c_->dateText()));
    }
    renderRate();
}

// ---- actions -----------------------------------------------------------------------------

void TQSOForm::callEdited(const QString& text) {
    // entryChanged is emitted only when setCall returns true; render runs either way.
    if (c_->setCall(ToCoreText(text.toUpper()))) emit entryChanged();
    render();
}

void TQSOForm::logQso(bool sendF3) {
    FieldFocus focus;
    // LogQso fills focus with the field to move to after the attempt.
    const bool logged = c_->LogQso(focus);
    render();
    // The focus is placed after render, so it lands on fields that already show the new state.
    applyFocus(focus);
    if (logged) {
        emit entryChanged();
        // The F3 message only follows a QSO that was logged.
        if (sendF3) c_->SendKey(3);
    }
}

void TQSOForm::removeQso(bool shift) {
    // Read before RemoveQso, whose question may take the keyboard.
    const bool inNextCall = nextCall_->hasFocus();
    c_->RemoveQso(shift, inNextCall);
    render();
    // The delete question may have taken the keyboard meanwhile.
    if (inNextCall && c_->dxpedition()) {
        if (!isActiveWindow()) activateWindow();
        nextCall_->setFocus();
    } else {
        backToCall();
    }
    // Emitted after every remove, whatever RemoveQso did.
    emit entryChanged();
}

void TQSOForm::recallQso() {
    // Needs a chooser and something to recall; a negative row is a cancelled choice.
    if (!chooseRecall || c_->recallCount() == 0) return;
    const int row = chooseRecall(c_->recallLines());
    if (row < 0) return;
    c_->RecallQso(static_cast<std::size_t>(row));
    render();
    backToCall();
    emit entryChanged();
}

void TQSOForm::chooseCountry() {
    // Needs both the country data and the countryChoice hook.
    if (!station_.countryData || !countryChoice) return;
    const std::string call = c_->record().callSign.str();
    // The chooser gets this window, the country data, the result to fill, the call and the resolve
    // context.
    c_->ChooseCountry([this, &call](CountryResult& result, ResolveContext& context) {
        return countryChoice(this, *station_.countryData, result, call, context);
    });
    render();
    activateWindow();
}

void TQSOForm::openUndoLog() {
    undoList_->showLastLogged();
    if (!undoList_->isVisible()) PlaceBeside(*undoList_, *this);
    // Opened on purpose: this time the list takes the keyboard.
    undoList_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    undoList_->show();
    // Reset at once, so later automatic showings leave the keyboard alone.
    undoList_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    undoList_->raise();
    undoList_->activateWindow();
    undoList_->earlierGrid()->setFocus();
}

void TQSOForm::noteLocator() {
    applyFocus(c_->NoteLocator());
    render();
}

void TQSOForm::noteManager() {
    applyFocus(c_->NoteManager());
    render();
}

void TQSOForm::applyFocus(const FieldFocus& focus) {
    QLineEdit* field = nullptr;
    switch (focus.field) {
        // None leaves the focus where it is.
        case QsoField::None: return;
        case QsoField::Call: field = call_; break;
        case QsoField::SentReport: field = sent_; break;
        case QsoField::RcvdReport: field = rcvd_; break;
        case QsoField::Name: field = name_; break;
        case QsoField::Utc: field = utc_; break;
        case QsoField::Locator: field = locator_->lineEdit(); break;
        case QsoField::Manager: field = manager_->lineEdit(); break;
        case QsoField::NextCall: field = nextCall_; break;
    }
    // The window is activated before the focus is set, as a question may have taken the keyboard.
    if (!isActiveWindow()) activateWindow();  // a question may have taken the keyboard
    field->setFocus();
    // A length selects that span, e.g. start 0 and length 3 select the first three characters;
    // otherwise the cursor goes to the end.
    if (focus.length > 0)
        field->setSelection(static_cast<int>(focus.start), static_cast<int>(focus.length));
    else
        field->setCursorPosition(static_cast<int>(field->text().size()));
}

void TQSOForm::focusAfterFirst(EntryField* field) {
    field->setFocus();
    // Position 1, or 0 in an empty field.
    field->placeCursor(std::min(1, static_cast<int>(field->text().size())));
}

// ---- keyboard ----------------------------------------------------------------------------

// Keys of the window that win over the fields' own shortcuts (Ctrl+C is not copy here).
bool TQSOForm::isWindowKey(QObject* watched, const QKeyEvent* key) const {
    // Keypad and Shift are masked out, so Ctrl+Shift+F5 counts as Ctrl+F5 here.
    const Qt::KeyboardModifiers m = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int k = key->key();
    // Ctrl+Shift with an F-key: the message with the "~" voice files.
    // Ctrl with an F-key: the message's text in the Send window, to edit; with Shift: the
    // message with the "~" voice files.
    if (m == Qt::ControlModifier && k >= Qt::Key_F1 && k <= Qt::Key_F11) return true;
    // Ctrl+F12 is not in this list, so it is no window key.
    if (m == Qt::ControlModifier)
        return k == Qt::Key_C || k == Qt::Key_S || k == Qt::Key_R || k == Qt::Key_A || k == Qt::Key_B ||
               k == Qt::Key_M || k == Qt::Key_L || k == Qt::Key_P;
    if (m == Qt::AltModifier) return k == Qt::Key_B || k == Qt::Key_M || k == Qt::Key_P;
    // An F-key whose modifiers are not Ctrl alone or Alt alone is a window key.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return true;
    if (k == Qt::Key_Escape) return true;
    // Only the keypad's plus counts; the main keyboard's plus is typed.
    if (k == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) return true;
    // Enter logs, except in the mode list or while its popup is open.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return watched != mode_ && !mode_->view()->isVisible();
    return false;
}

bool TQSOForm::eventFilter(QObject* watched, QEvent* event) {
    // Accepting the override keeps a field's shortcut from taking the key, and Qt sends it on as a
    // KeyPress to handleKey.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isWindowKey(watched, key)) {
            event->accept();
            return true;
        }
        return false;
    }
    // Returning true stops the key at the filter.
    if (event->type() == QEvent::KeyPress) return handleKey(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TQSOForm::handleKey(QObject* watched, QKeyEvent* key) {
    // The keys of the message sending act here as in the Send window (not in the open mode list).
    if (!mode_->view()->isVisible() && c_->sendingKey(SendingKeyOf(*key))) {
        render();
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier, shift = mods & Qt::ShiftModifier;
    const int k = key->key();
    // While the round is shown, Right and Left step through its members, whatever the field.
    if ((k == Qt::Key_Right || k == Qt::Key_Left) && round_->isVisible() && !mode_->view()->isVisible()) {
        // When the step fails, the key goes on to its normal use, such as moving the cursor.
        if (c_->StepRound(k == Qt::Key_Right ? 1 : -1)) {
            render();
            return true;
        }
    }
    // Enter in the mode list picks a mode; it must not reach the window and log.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && watched == mode_) return true;
    if (isWindowKey(watched, key)) {
        if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
            // Ctrl+Shift: a spoken message with the "~" voice files.
            const bool alternate = ctrl && shift && k != Qt::Key_F12;
            // Ctrl alone opens the message for editing. Otherwise SendKey runs, with shift set
            // only when not alternate; F1 is message 1 and F12 message 12.
            if (ctrl && !shift && k != Qt::Key_F12) c_->editMessage(k - Qt::Key_F1 + 1);
            else c_->SendKey(k - Qt::Key_F1 + 1, shift && !alternate, alternate);
        } else if (k == Qt::Key_Escape) {
            removeQso(shift);
        } else if (k == Qt::Key_Plus) {
            logQso(true);
        } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            logQso(false);
        } else if (ctrl && k == Qt::Key_C) {
            // Ctrl+C, Ctrl+S and Ctrl+R pick modes 0, 1 and 2.
            c_->setMode(0);
        } else if (ctrl && k == Qt::Key_S) {
            c_->setMode(1);
        } else if (ctrl && k == Qt::Key_R) {
            c_->setMode(2);
        } else if (ctrl && k == Qt::Key_A) {
            c_->toggleName();
        } else if (ctrl && k == Qt::Key_L) {
            locator_->setFocus();
        } else if ((ctrl || alt) && k == Qt::Key_B) {
            // Shift steps backwards.
            c_->stepBand(shift ? -1 : 1);
        } else if ((ctrl || alt) && k == Qt::Key_M) {
            c_->stepMode(shift ? -1 : 1);
        } else if ((ctrl || alt) && k == Qt::Key_P) {
            c_->nextPrintMark();
        }
        // Every window key is consumed and ends in a render.
        render();
        return true;
    }
    // Other Ctrl or Alt keys go on to the field.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = key->text();
    if (watched == call_) {
        // Space never enters the call. It moves on: to the next-call field in DXpedition mode,
        // otherwise into the sent report.
        if (k == Qt::Key_Space) {
            if (c_->dxpedition())
                nextCall_->setFocus();
            else
                focusAfterFirst(sent_);
            return true;
        }
        if (text == QLatin1String("-")) {
            // A dash puts a slash at the cursor, and the new text goes to callEdited as a user
            // edit would.
            call_->insert(QStringLiteral("/"));
            callEdited(call_->text());
            return true;
        }
        if (text == QLatin1String(".") || text == QLatin1String(",")) {
            // Dot or comma appends /P at the end, wherever the cursor is.
            call_->setText(call_->text() + QStringLiteral("/P"));
            callEdited(call_->text());
            return true;
        }
        return false;
    }
    if (watched == sent_ || watched == rcvd_) {
        auto* field = static_cast<EntryField*>(watched);
        // Space moves from sent to received; from received it goes to the call in DXpedition mode,
        // otherwise to the name.
        if (k == Qt::Key_Space) {
            if (watched == sent_)
                focusAfterFirst(rcvd_);
            else if (c_->dxpedition())
                call_->setFocus();
            else
                name_->setFocus();
            return true;
        }
        // In mode 0 a plus types PLUS.
        if (text == QLatin1String("+") && c_->record().mode == 0) {
            // Inserted, not typed over the character at the cursor.
            field->setCursorPosition(field->overwriteCursor());
            field->insert(QStringLiteral("PLUS"));
            // Emitted here so the report's handler passes the new text to the controller.
            emit field->textEdited(field->text());
            return true;
        }
    }
    return false;
}

void TQSOForm::closeEvent(QCloseEvent* event) {
    // A QSO being changed goes back into the index unchanged.
    c_->LeaveChangeMode();
    RememberWindowOpen(station_.windowPlaces(), kQsoWorkWindowFlag, false);
    // The clock stops with the window; OpenQsoWindow starts it again.
    clock_->stop();
    undoList_->hide();  // it belongs to the call of this window
    // Brings the widgets in line with the state after change mode ends.
    render();
    QWidget::closeEvent(event);
}

void TQSOForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back in the window: the logs or lists may have changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Every activation and every show refreshes the lookups before render.
        c_->RefreshLookups();
        render();
    }
}

void TQSOForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only moves of a shown window are stored, so the placing done while hidden in OpenQsoWindow
    // is not saved again.
    if (isVisible()) RememberWindowSlot(station_.windowPlaces(), kQsoWorkWindowSlot, *this);
}

void TQSOForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    c_->RefreshLookups();
    render();
}

QLineEdit* TQSOForm::callField() const { return call_; }
QLineEdit* TQSOForm::sentField() const { return sent_; }
QLineEdit* TQSOForm::rcvdField() const { return rcvd_; }
QLineEdit* TQSOForm::nameField() const { return name_; }
QLineEdit* TQSOForm::utcField() const { return utc_; }
QLineEdit* TQSOForm::frequencyField() const { return frequency_; }
QLineEdit* TQSOForm::nextCallField() const { return nextCall_; }
QComboBox* TQSOForm::bandList() const { return band_; }
QComboBox* TQSOForm::modeList() const { return mode_; }
QComboBox* TQSOForm::locatorBox() const { return locator_; }
QComboBox* TQSOForm::managerBox() const { return manager_; }

// Matches the exact caption, mnemonic & included, e.g. "&Recall QSO"; the first match wins, and
// none gives nullptr.
QPushButton* TQSOForm::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace orvane
