/*
 * A modal dialog for editing a QSO log or contest file one record at a time. It shows a page of
 * two-line records with a scroll bar and, below them, a panel of widgets for the current record.
 * User edits go through signal lambdas and takeText into editor_.working(), while the filling_
 * flag keeps the writes that fillPage and fillPanel make from echoing back into the record. Every
 * move goes through editor_.moveTo, which stores the current record first; a failed store leaves
 * the dialog where it was and focuses the field the editor names. An event filter on the line
 * edits, combo boxes, date edit and list viewport adds the keyboard navigation, the print-mark
 * keys, the country chooser and the contest-file boundaries drawn between rows.
 */
#include "edit/ui/TEditForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <set>

#include "base/DateTime.h"
#include "base/ui/QtMessages.h"
#include "edit/EditorLookups.h"
#include "qso/CountryPanelModel.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "edit/ShortEditorRow.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "base/Messages.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// A typed number clamped to its range; no number is the minimum.
int Clamped(const std::string& text, int minimum, int maximum) {
    // The value starts at the minimum, and any failed or partial parse resets it to the minimum.
    // For example "" or "7x" gives the minimum, "45" with 0..23 gives 23, and "-5" with 0..59
    // gives 0. std::from_chars does not accept a leading '+', so "+5" also gives the minimum.
    int value = minimum;
    const std::string_view t = TrimBlanks(text);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) value = minimum;
    return std::clamp(value, minimum, maximum);
}

// Pads to at least two digits: 7 gives "07". Wider numbers are not cut, so 123 stays "123".
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The four print marks as the popup menu names them.
constexpr const char* kPrintMarkNames[] = {"  - (nothing)", "P - Print (later)", "n - no print", "N - Never print"};
// Rows of the list are separated by a light blue line, or a red one where a contest file lies
// between the two QSOs.
constexpr int kLineHeight = 4;
// The contest line is drawn taller than the normal one, and sizeHint reserves room for the taller
// height in every row.
constexpr int kContestLineHeight = 6;
const QColor kRowLine(0xC0, 0xC0, 0xFF);
const QColor kContestLine(0xFF, 0, 0);

// Paints each list row as usual, then draws the boundary line above it. contestMarks() is indexed
// by boundary, from 0 above the first row to kFullPageRows below the last one. A nonzero entry
// means a contest file lies at that boundary, and it is drawn as a red line.
class RowDelegate final : public QStyledItemDelegate {
public:
    RowDelegate(const FullEditor& editor, QObject* parent) : QStyledItemDelegate(parent), editor_(editor) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const auto& marks = editor_.contestMarks();
        auto line = [&](int boundary, int y) {
            const bool contest = marks[static_cast<std::size_t>(boundary)] != 0;
            painter->fillRect(QRect(option.rect.left(), y, option.rect.width(), contest ? kContestLineHeight : kLineHeight),
                              contest ? kContestLine : kRowLine);
        };
        line(index.row(), option.rect.top());
        // Only the last row draws the closing boundary. It is placed kContestLineHeight above the
        // rect's bottom so that even the thicker red line stays inside the row.
        if (index.row() == kFullPageRows - 1) line(kFullPageRows, option.rect.bottom() - kContestLineHeight + 1);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Every row grows by the contest line height plus two pixels, whether or not a mark is
        // present, so row positions don't depend on the marks.
        size.setHeight(size.height() + kContestLineHeight + 2);
        return size;
    }

private:
    // Held by reference. The editor must outlive any painting the delegate does.
    const FullEditor& editor_;
};
// Zero is shown as an empty field, so a typed "0" in CQ, ITU or Power comes back empty after the
// next refill.
QString NumberOrEmpty(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

TEditForm::TEditForm(LogEditServices services, const std::string& ownCall, QWidget* parent)
    : QDialog(parent), editor_(services), ownCall_(ownCall) {
    setObjectName(QStringLiteral("EditForm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    year_ = new QComboBox(this);
    year_->setEditable(true);
    year_->setObjectName(QStringLiteral("Year"));
    top->addWidget(year_);
    number_ = new QLabel(this);
    of_ = new QLabel(this);
    top->addWidget(new QLabel(QStringLiteral("QSO No."), this));
    top->addWidget(number_);
    top->addWidget(new QLabel(QStringLiteral("of"), this));
    top->addWidget(of_);
    top->addStretch();
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("Rows"));
    rows_->setFocusPolicy(Qt::NoFocus);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    // PageUp and PageDown in eventFilter move by this step, which is one row less than a full
    // page.
    scroll_->setPageStep(kFullPageRows - 1);
    middle->addWidget(rows_, 1);
    middle->addWidget(scroll_);
    layout->addLayout(middle, 1);

    auto* panel = new QGridLayout;
    // Day's row and column properties are never used: the placement loop below puts it into the
    // panel at row 1, column 0.
    addLine("Day", "Day", 2, 0, 0);
    month_ = new QComboBox(this);
    // Combo index 0..11 stands for month 1..12, and the index signal below adds one.
    for (int m = 1; m <= 12; ++m) month_->addItem(FromCoreText(MonthName(m)));
    panel->addWidget(month_, 1, 1);
    layout->addLayout(panel);
    // The remaining controls in a second grid, caption above control.
    auto* grid = new QGridLayout;
    struct Spec {
        const char* name;
        const char* caption;
        int length;
    };
    // Each spec gives a line edit's object name, its caption and its maximum length. The name is
    // also the key that takeText and fillPanel use.
    const Spec specs[] = {{"BeginHour", "UTC", 2},      {"BeginMinute", "", 2},   {"EndHour", "End", 2},
                          {"EndMinute", "", 2},         {"Frequency", "MHz/kHz", 12}, {"Call", "Call", 15},
                          {"SentRst", "RST sent", 3},   {"SentNr", "Nr sent", 19}, {"RcvdRst", "RST rcvd", 3},
                          {"RcvdNr", "Nr rcvd", 19},    {"Name", "Name", 12},      {"Qth", "QTH", 22},
                          {"Remarks", "Remarks", 39},   {"Manager", "Manager", 8}, {"Country", "Country", 5},
                          {"Cq", "CQ", 2},              {"Itu", "ITU", 2},         {"District", "District", 8},
                          {"Iota", "IOTA", 6},          {"Locator", "Locator", 8}, {"Operator", "Operator", 8},
                          {"Power", "Power", 4},        {"Award1", "Award1", 11},  {"Count1", "Count1", 11},
                          {"Award2", "Award2", 11},     {"Count2", "Count2", 11},  {"Cash", "Cash", 5}};
    int i = 0;
    for (const Spec& s : specs) {
        // Ten controls per grid band. The caption goes in row (i / 10) * 2 and the line goes one
        // row below it. For example "Name" is index 10, so its caption is in row 2 and its line in
        // row 3, column 0.
        addLine(s.name, s.caption, s.length, (i / 10) * 2, i % 10);
        ++i;
    }
    // Placement comes from the stored row and column properties, so the iteration order of lines_
    // does not matter. Specs with an empty caption (the minute fields) get no label.
    for (auto& [name, line] : lines_) {
        if (name == "Day") panel->addWidget(line, 1, 0), panel->addWidget(new QLabel(QStringLiteral("Day"), this), 0, 0);
        else grid->addWidget(line, line->property("row").toInt() + 1, line->property("column").toInt());
        if (name != "Day" && !line->property("caption").toString().isEmpty())
            grid->addWidget(new QLabel(line->property("caption").toString(), this), line->property("row").toInt(),
                            line->property("column").toInt());
    }
    lines_["Day"]->setMaximumWidth(40);
    panel->setColumnStretch(10, 1);
    mode_ = new QComboBox(this);
    // Modes with an empty display name are left out, so a combo index is not a mode number. This
    // is why the mode signal looks the mode up by its text.
    for (const ModeInfo& m : kModes)
        if (!m.display.empty()) mode_->addItem(FromCoreText(m.display));
    panel->addWidget(new QLabel(QStringLiteral("Mode"), this), 0, 2);
    panel->addWidget(mode_, 1, 2);
    printMark_ = new QComboBox(this);
    // Item index 0..3 equals the print mark value that setPrintMark and the currentIndexChanged
    // handler use.
    printMark_->addItems({QStringLiteral(" "), QStringLiteral("P"), QStringLiteral("n"), QStringLiteral("N")});
    ok_ = new QCheckBox(QStringLiteral("Ok"), this);
    cba_ = new QCheckBox(QStringLiteral("CBA"), this);
    sent_ = new QCheckBox(QStringLiteral("S"), this);
    received_ = new QCheckBox(QStringLiteral("R"), this);
    lotw_ = new QCheckBox(QStringLiteral("LotW"), this);
    panel->addWidget(new QLabel(QStringLiteral("QSL"), this), 0, 3);
    panel->addWidget(printMark_, 1, 3);
    int column = 4;
    for (QCheckBox* box : {ok_, cba_, sent_, received_, lotw_}) panel->addWidget(box, 1, column++);
    sentDate_ = new QDateEdit(this);
    sentDate_->setObjectName(QStringLiteral("SentDate"));
    sentDate_->setCalendarPopup(true);
    sentDate_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Keys pressed in the date edit, the print-mark combo, each line edit and the list viewport
    // all pass through eventFilter.
    sentDate_->installEventFilter(this);
    panel->addWidget(new QLabel(QStringLiteral("Sent Date"), this), 0, column);
    panel->addWidget(sentDate_, 1, column++);
    wae_ = new QPushButton(this);
    wae_->setObjectName(QStringLiteral("Wae"));
    wae_->setAutoDefault(false);
    wae_->setMaximumWidth(70);
    panel->addWidget(wae_, 1, column++);
    printMark_->installEventFilter(this);
    printMark_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking the print mark opens a menu of the four marks. Choosing one calls
    // setPrintMark with the mark's index.
    connect(printMark_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (int mark = 0; mark < 4; ++mark)
            menu.addAction(QString::fromLatin1(kPrintMarkNames[mark]), this, [this, mark] { setPrintMark(mark); });
        menu.exec(printMark_->mapToGlobal(at));
    });
    rows_->setItemDelegate(new RowDelegate(editor_, rows_));
    rows_->setMouseTracking(true);
    // Mouse tracking is needed so that MouseMove events reach eventFilter without a button held.
    // Those events drive the contest-boundary tooltips.
    rows_->viewport()->installEventFilter(this);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("Delete QSO"), this);
    auto* undo = new QPushButton(QStringLiteral("&Undo"), this);
    auto* findButton = new QPushButton(QStringLiteral("&Find"), this);
    auto* shortButton = new QPushButton(QStringLiteral("Edit Short"), this);
    auto* exit = new QPushButton(QStringLiteral("E&xit && Save"), this);
    auto* check = new QPushButton(QStringLiteral("Chec&k countries"), this);
    auto* further = new QPushButton(QStringLiteral("Show further &QSOs"), this);
    auto* countryWkd = new QPushButton(QStringLiteral("Show &Country wkd"), this);
    check->setObjectName(QStringLiteral("CheckCountries"));
    // The button row is laid out in this order, so Edit Short and Exit & Save come last even
    // though they are created earlier.
    for (QPushButton* b : {remove, undo, findButton, check, further, countryWkd, shortButton, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(1100, 640);

    // Each widget handler below writes into the working record only while filling_ is false.
    // Programmatic refills therefore never change the record.
    connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_) editor_.working().date.month = static_cast<std::uint8_t>(index + 1);
    });
    connect(mode_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (filling_) return;
        for (int m = 0; m < kModeCount; ++m)
            if (FromCoreText(kModes[static_cast<std::size_t>(m)].display) == text) editor_.working().mode = static_cast<std::uint8_t>(m);
    });
    connect(printMark_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) return;
        QsoRecord& w = editor_.working();
        // The combo index replaces the bits under kPrintMarkMask. It is OR'd in unshifted, the
        // same way setPrintMark does it.
        w.qslFlags = static_cast<std::uint8_t>((w.qslFlags & ~qsl::kPrintMarkMask) | index);
    });
    // Connects a checkbox so that each user toggle calls apply(working record, checked).
    auto flag = [this](QCheckBox* box, auto apply) {
        connect(box, &QCheckBox::toggled, this, [this, apply](bool on) {
            if (!filling_) apply(editor_.working(), on);
        });
    };
    flag(ok_, [](QsoRecord& w, bool on) { w.ok = on ? 1 : 0; });
    flag(cba_, [](QsoRecord& w, bool on) { w.cba = on ? 1 : 0; });
    // Builds an apply function that sets or clears the single bit b in qslFlags.
    auto bit = [](std::uint8_t b) {
        return [b](QsoRecord& w, bool on) { w.qslFlags = static_cast<std::uint8_t>(on ? (w.qslFlags | b) : (w.qslFlags & ~b)); };
    };
    // Sent goes through editor_.setQslSent rather than a plain bit. updateSentDate then enables or
    // disables the date edit to match the new flag.
    connect(sent_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        editor_.setQslSent(on);
        updateSentDate();
    });
    flag(received_, bit(qsl::kReceived));
    flag(lotw_, bit(qsl::kLotw));
    // The scroll value is a record position, and its range ends at editor_.count(). A value that
    // differs from the current position is treated as a move.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!filling_ && value != editor_.position()) moveTo(value);
    });
    connect(rows_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The clicked row is turned into a record position by adding editor_.first(). Rows past
        // last + 1, the empty row for a new QSO, are ignored.
        const int index = editor_.first() + rows_->row(item);
        if (!filling_ && index != editor_.position() && index <= editor_.last() + 1) moveTo(index);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Only the panel is refilled after a delete; the page rows are not redrawn here.
        editor_.deleteQso();
        fillPanel();
    });
    connect(undo, &QPushButton::clicked, this, [this] {
        // Undo reloads from the editor and redraws the whole page and panel.
        editor_.reload();
        fillPage();
    });
    connect(findButton, &QPushButton::clicked, this, [this] { find(); });
    connect(year_, &QComboBox::textActivated, this, [this](const QString& text) { takeYear(text); });
    connect(shortButton, &QPushButton::clicked, this, [this] {
        // The dialog switches to the short editor only after the current record stores. switched_
        // is how the caller can tell this ending apart from Exit & Save.
        if (!editor_.store().ok) return;
        switched_ = true;
        accept();
    });
    connect(exit, &QPushButton::clicked, this, [this] { (void)exitAndSave(); });
    connect(check, &QPushButton::clicked, this, [this] { checkCountries(); });
    connect(further, &QPushButton::clicked, this, [this] { showFurtherQsos(); });
    connect(countryWkd, &QPushButton::clicked, this, [this] { showCountryWorked(); });
    connect(wae_, &QPushButton::clicked, this, [this] { chooseWaeCountry(); });
    connect(sentDate_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!filling_ && date.isValid()) editor_.working().sendDate = EncodeDate(date.year(), date.month(), date.day());
    });
    // The default WAE chooser is a non-editable item dialog. It returns the index of the chosen
    // item, or -1 when the user cancels.
    chooseWae = [this](const QStringList& items, int current) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("Special WAE country prefix"),
                                                     QStringLiteral("WAE country"), items, current, false, &ok);
        return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
    };
}

// The row, column and caption properties are stored so the constructor can place the line and its
// label later. textEdited fires only on user edits, never on setText, so takeText sees typing
// alone.
QLineEdit* TEditForm::addLine(const char* name, const char* caption, int maxLength, int row, int column) {
    auto* line = new QLineEdit(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setMaxLength(maxLength);
    line->setProperty("row", row);
    line->setProperty("column", column);
    line->setProperty("caption", QString::fromLatin1(caption));
    line->installEventFilter(this);
    lines_[name] = line;
    connect(line, &QLineEdit::textEdited, this, [this, name](const QString& text) { takeText(name, text); });
    return line;
}

// Returns nullptr for a name that has no line edit.
QLineEdit* TEditForm::field(const char* name) const {
    auto it = lines_.find(name);
    return it == lines_.end() ? nullptr : it->second;
}

int TEditForm::Edit(const std::string& fileName, bool yearlyLog, int position) {
    // forgetYearlyLog is called before prepare reopens the file. exec blocks until the dialog
    // closes, and the return value is the position the editor was left at.
    editor_.forgetYearlyLog();
    prepare(fileName, yearlyLog, position);
    exec();
    return editor_.position();
}

void TEditForm::prepare(const std::string& fileName, bool yearlyLog, int position) {
    // Cleared on each open, so only an Edit Short exit from this session leaves it set.
    switched_ = false;
    editor_.open(fileName, yearlyLog, position);
    {
        // A yearly log offers the years of all yearly logs; a contest file only its own year.
        const QSignalBlocker block(year_);
        year_->clear();
        std::set<int> years{editor_.year()};
        const LogFileTable& table = editor_.logs().table();
        // Table entries run from 1 to count(). A name such as "LOG_2023…" adds 2023. The set sorts
        // the years and drops duplicates, and always holds the editor's own year.
        for (int i = 1; yearlyLog && i <= table.count(); ++i) {
            const std::string& name = table.at(i).name;
            if (name.size() >= 8 && name.rfind("LOG_", 0) == 0 &&
                std::all_of(name.begin() + 4, name.begin() + 8, IsAsciiDigit))
                years.insert(std::stoi(name.substr(4, 4)));
        }
        for (int y : years) year_->addItem(QString::number(y));
        year_->setCurrentText(QString::number(editor_.year()));
        // A contest file keeps its single year, and the year box is disabled for it.
        year_->setEnabled(yearlyLog);
    }
    // contestName is an optional callback. Without it the window title shows the raw file name.
    setWindowTitle(yearlyLog ? QStringLiteral("Edit Log  ") + FromCoreText(ownCall_)
                             : FromCoreText(contestName ? contestName(editor_.fileName()) : editor_.fileName()));
    fillPage();
}

void TEditForm::fillPage() {
    filling_ = true;
    rows_->clear();
    // Always adds kFullPageRows items. An empty slot becomes a blank two-line item, so every row
    // has the same height and boundary.
    for (int row = 0; row < kFullPageRows; ++row) {
        const auto& rec = editor_.page()[static_cast<std::size_t>(row)];
        QString text;
        if (rec) {
            const auto lines = FullRowLines(*rec);
            text = FromCoreText(lines[0]) + QLatin1Char('\n') + FromCoreText(lines[1]);
        } else {
            text = QStringLiteral("\n");
        }
        rows_->addItem(text);
    }
    // This runs while filling_ is true, so setting the row and scroll value does not start a move
    // back into moveTo.
    rows_->setCurrentRow(editor_.position() - editor_.first());
    scroll_->setRange(0, editor_.count());
    scroll_->setValue(editor_.position());
    // The label is one-based: position 0 shows "QSO No. 1".
    number_->setText(QString::number(editor_.position() + 1));
    of_->setText(QString::number(editor_.count()));
    filling_ = false;
    fillPanel();
}

void TEditForm::fillPanel() {
    filling_ = true;
    const QsoRecord& w = editor_.working();
    auto set = [this](const char* name, const QString& text) { lines_[name]->setText(text); };
    auto text = [](const auto& s) { return FromCoreText(TrimBlanks(s.view())); };
    set("Day", Two(w.date.day));
    // A month outside 1..12 is shown clamped, so 0 shows Jan. The stored month is not changed,
    // because filling_ blocks the handler.
    month_->setCurrentIndex(std::clamp(int{w.date.month}, 1, 12) - 1);
    set("BeginHour", Two(w.utc1.hour % 100));
    set("BeginMinute", Two(w.utc1.minute % 100));
    set("EndHour", Two(w.utc2.hour % 100));
    set("EndMinute", Two(w.utc2.minute % 100));
    set("Frequency", FromCoreText(editor_.frequencyText()));
    mode_->setCurrentText(w.mode < kModeCount ? FromCoreText(kModes[w.mode].display) : QString());
    set("Call", text(w.callSign));
    set("SentRst", text(w.sentRst));
    set("SentNr", text(w.sentNr));
    set("RcvdRst", text(w.rcvdRst));
    set("RcvdNr", text(w.rcvdNr));
    set("Name", text(w.name));
    set("Qth", text(w.qth));
    set("Remarks", text(w.remarks));
    set("Manager", text(w.manager));
    set("Country", text(w.country));
    set("Cq", NumberOrEmpty(w.cq));
    set("Itu", NumberOrEmpty(w.itu));
    set("District", text(w.district));
    set("Iota", w.iotaNumber == 0 ? QString() : FromCoreText(IotaText({w.iotaNumber, w.iotaContinent})));
    set("Locator", text(w.locator));
    set("Operator", text(w.op));
    set("Power", NumberOrEmpty(w.power));
    set("Award1", text(w.award1));
    set("Count1", text(w.count1));
    set("Award2", text(w.award2));
    set("Count2", text(w.count2));
    set("Cash", text(w.cash));
    ok_->setChecked(w.ok != 0);
    cba_->setChecked(w.cba != 0);
    sent_->setChecked(w.qslFlags & qsl::kSent);
    received_->setChecked(w.qslFlags & qsl::kReceived);
    lotw_->setChecked(w.qslFlags & qsl::kLotw);
    updateSentDate();
    // Writes back the same print mark and sets the matching combo item and its red style for "N".
    setPrintMark(w.printMark());
    // Without a WAE country the button shows a small "wae" label. Otherwise it shows the trimmed
    // prefix in normal type.
    if (w.waeCountry.empty()) {
        wae_->setText(QStringLiteral("wae"));
        wae_->setStyleSheet(QStringLiteral("font-size: 7pt"));
    } else {
        wae_->setText(FromCoreText(TrimBlanks(w.waeCountry.view())));
        wae_->setStyleSheet(QString());
    }
    // A country accepted as deleted is shown red; a missing one on a yellow ground.
    QPalette palette = lines_["Country"]->palette();
    // countryState 2 shows red text. State 1 gives a yellow ground, but only when a call is
    // present.
    palette.setColor(QPalette::Text, w.countryState == 2 ? QColor(0xFF, 0, 0) : QColor(Qt::black));
    palette.setColor(QPalette::Base, w.countryState == 1 && w.callSign.length ? QColor(0xFF, 0xFF, 0) : QColor(Qt::white));
    lines_["Country"]->setPalette(palette);
    filling_ = false;
    // Every refill puts focus on Call. takeText's Call branch relies on this and then puts the
    // cursor back.
    lines_["Call"]->setFocus();
}

void TEditForm::takeText(const char* name, const QString& typed) {
    if (filling_) return;
    const std::string n(name);
    const std::string t = ToCoreText(typed);
    QsoRecord& w = editor_.working();
    if (n == "Day") {
        w.date.day = static_cast<std::uint8_t>(Clamped(t, 1, 31));
    } else if (n == "BeginHour" || n == "BeginMinute") {
        // Both begin fields are read together, and a blank field counts as 0. The end fields are
        // then rewritten under filling_ so they show whatever end time the editor holds after
        // setBeginTime.
        editor_.setBeginTime(Clamped(ToCoreText(lines_["BeginHour"]->text()), 0, 23),
                             Clamped(ToCoreText(lines_["BeginMinute"]->text()), 0, 59));
        filling_ = true;
        lines_["EndHour"]->setText(Two(w.utc2.hour));
        lines_["EndMinute"]->setText(Two(w.utc2.minute));
        filling_ = false;
    } else if (n == "EndHour" || n == "EndMinute") {
        // The aggregate's order is minute first, then hour. Blank fields clamp to 0, so
        // setEndTimeEmpty is also told which end field is actually empty.
        w.utc2 = {static_cast<std::uint8_t>(Clamped(ToCoreText(lines_["EndMinute"]->text()), 0, 59)),
                  static_cast<std::uint8_t>(Clamped(ToCoreText(lines_["EndHour"]->text()), 0, 23))};
        editor_.setEndTimeEmpty(lines_["EndHour"]->text().isEmpty(), lines_["EndMinute"]->text().isEmpty());
    } else if (n == "Frequency") {
        const bool readable = editor_.setFrequencyText(t);
        // Text the editor cannot read as a frequency is shown in blue. It turns black again once
        // it reads.
        lines_["Frequency"]->setStyleSheet(readable ? QString() : QStringLiteral("color: #0000FF"));
    } else if (n == "Call") {
        // The editor takes the call and the line shows the call as stored. The panel is then
        // refilled, because setting the call can change other fields. The cursor is moved back to
        // the end of the call, since fillPanel resets focus.
        editor_.setCall(t);
        filling_ = true;
        lines_["Call"]->setText(FromCoreText(TrimBlanks(w.callSign.view())));
        filling_ = false;
        const QString call = lines_["Call"]->text();
        fillPanel();
        lines_["Call"]->setCursorPosition(static_cast<int>(call.size()));
    } else if (n == "Country") {
        editor_.setCountry(t);
    } else if (n == "Cq") {
        // Blank or unreadable text gives 0, which fillPanel then shows as empty. The caps are CQ
        // 40, ITU 90 and Power 9999.
        w.cq = static_cast<std::uint8_t>(Clamped(t, 0, 40));
    } else if (n == "Itu") {
        w.itu = static_cast<std::uint8_t>(Clamped(t, 0, 90));
    } else if (n == "Power") {
        w.power = static_cast<std::uint16_t>(Clamped(t, 0, 9999));
    } else if (n == "Iota") {
        // Text that does not parse gives a default-built IotaRef, which replaces both the number
        // and the continent.
        const IotaRef ref = ParseIota(UpperText(TrimBlanks(t))).value_or(IotaRef{});
        w.iotaNumber = ref.number;
        w.iotaContinent = ref.continent;
    } else {
        // The remaining text fields map straight onto the record, and the table is rebuilt on each
        // edit. Name, QTH and Remarks are trimmed. Manager, Locator and Operator are uppercased.
        // Reports, numbers, district, awards, counts and cash are kept as typed.
        const std::map<std::string, std::function<void(const std::string&)>> texts{
            {"SentRst", [&](const std::string& v) { w.sentRst.assign(v); }},
            {"SentNr", [&](const std::string& v) { w.sentNr.assign(v); }},
            {"RcvdRst", [&](const std::string& v) { w.rcvdRst.assign(v); }},
            {"RcvdNr", [&](const std::string& v) { w.rcvdNr.assign(v); }},
            {"Name", [&](const std::string& v) { w.name.assign(TrimBlanks(v)); }},
            {"Qth", [&](const std::string& v) { w.qth.assign(TrimBlanks(v)); }},
            {"Remarks", [&](const std::string& v) { w.remarks.assign(TrimBlanks(v)); }},
            {"Manager", [&](const std::string& v) { w.manager.assign(UpperText(v)); }},
            {"District", [&](const std::string& v) { w.district.assign(v); }},
            {"Locator", [&](const std::string& v) { w.locator.assign(UpperText(v)); }},
            {"Operator", [&](const std::string& v) { w.op.assign(UpperText(v)); }},
            {"Award1", [&](const std::string& v) { w.award1.assign(v); }},
            {"Count1", [&](const std::string& v) { w.count1.assign(v); }},
            {"Award2", [&](const std::string& v) { w.award2.assign(v); }},
            {"Count2", [&](const std::string& v) { w.count2.assign(v); }},
            {"Cash", [&](const std::string& v) { w.cash.assign(v); }},
        };
        if (auto it = texts.find(n); it != texts.end()) it->second(t);
    }
}

// Any field not listed here, None included, sends focus to Call.
void TEditForm::focusField(EditField f) {
    switch (f) {
        case EditField::Day: lines_["Day"]->setFocus(); break;
        case EditField::Month: month_->setFocus(); break;
        case EditField::Frequency: lines_["Frequency"]->setFocus(); break;
        case EditField::Country: lines_["Country"]->setFocus(); break;
        default: lines_["Call"]->setFocus(); break;
    }
}

bool TEditForm::moveTo(int position) {
    // The editor stores the current record before it moves. When the store fails, the scroll bar,
    // which the user may have dragged, is put back without starting another move, and the failing
    // field gets focus.
    const StoreResult r = editor_.moveTo(position);
    if (!r.ok) {
        filling_ = true;
        scroll_->setValue(editor_.position());
        filling_ = false;
        focusField(r.focus);
        return false;
    }
    fillPage();
    return true;
}

bool TEditForm::exitAndSave() {
    // While checkCountries runs, Exit & Save only asks the loop to stop. The loop notices this at
    // its next event-processing point.
    if (checking_) {
        stopChecking_ = true;
        return false;
    }
    // In a contest file opened from a contest mark, Exit & Save first returns to the yearly log.
    // The dialog stays open and reopens that log at the editor's position.
    if (editor_.inMarkedContest()) {
        // Back to the yearly log the contest mark left, where it was.
        const StoreResult back = editor_.backToYearlyLog();
        if (!back.ok) {
            focusField(back.focus);
            return false;
        }
        prepare(editor_.fileName(), true, editor_.position());
        return false;
    }
    const StoreResult r = editor_.store();
    if (!r.ok) {
        focusField(r.focus);
        return false;
    }
    accept();
    return true;
}

void TEditForm::reject() {
    // Escape or closing the window ends the dialog only after the current record stores. On
    // failure the dialog stays open.
    if (editor_.store().ok) QDialog::reject();
}

void TEditForm::takeYear(const QString& text) {
    const QString previous = QString::number(editor_.year());
    // Puts the previous year's text back without firing textActivated again.
    auto restore = [&] {
        const QSignalBlocker block(year_);
        year_->setCurrentText(previous);
    };
    if (!editor_.yearlyLog()) return;
    // The current record is stored before any switch. If the store fails, the year and focus go
    // back to the record.
    const StoreResult stored = editor_.store();
    if (!stored.ok) {
        restore();
        focusField(stored.focus);
        return;
    }
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Text that is not a number, or a year outside 1950..2050, returns at this point with no
    // change of file.
    if (!ok || year < 1950 || year > 2050) return;
    const std::string name = LogFiles::LogFileName(year);
    LogFiles& logs = editor_.logs();
    // A negative last index means the year's log holds no QSO. The user is asked before a new log
    // is opened.
    if (logs.LastQsoIndexQuiet(name) < 0) {
        const std::string question = "Open new QSO log for " + std::to_string(year) + " ?";
        if (editor_.messages().ask(MessageKind::Confirmation, question, Buttons::YesNo) != Answer::Yes) {
            restore();
            return;
        }
        // The empty file at once, so that the year stays in the list.
        LogFile file;
        int tableIndex = -1;
        // Creates the file and closes it at once. prepare then finds it in the log table, so the
        // year appears in the list.
        if (!logs.OpenLogFile(file, JoinPath(logs.dataDirectory(), name), true, true, false, tableIndex)) {
            restore();
            return;
        }
        logs.CloseLogFile(file);
    }
    // Opens the chosen year's log at its first record.
    prepare(name, true, 0);
}

void TEditForm::find() {
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Call"), QLineEdit::Normal, QString(), &ok);
    if (!ok) return;
    // The second argument is true when the current position lies before the last record. A
    // negative result means no hit, and nothing moves.
    const int hit = editor_.find(ToCoreText(text), editor_.position() < editor_.last());
    if (hit >= 0) moveTo(hit);
}

void TEditForm::advancePrintMark() {
    // '+' steps the mark on from its current value. When the new mark is 1 ("P") and a later
    // record exists, the editor moves on, so repeated Ctrl+P marks consecutive QSOs.
    const int mark = TypedPrintMark(editor_.working().printMark(), '+');
    setPrintMark(mark);
    if (mark == 1 && editor_.position() < editor_.last()) moveTo(editor_.position() + 1);
}

void TEditForm::setPrintMark(int mark) {
    QsoRecord& w = editor_.working();
    w.qslFlags = static_cast<std::uint8_t>((w.qslFlags & ~qsl::kPrintMarkMask) | mark);
    // The caller's filling_ state is saved and restored, so this works both inside fillPanel and
    // from the menu or keys. The combo's own index signal is kept from writing the mark a second
    // time.
    const bool wasFilling = filling_;
    filling_ = true;
    printMark_->setCurrentIndex(mark);
    filling_ = wasFilling;
    // "N" (never print) stands out.
    printMark_->setStyleSheet(mark == 3 ? QStringLiteral("color: #FF0000; font-weight: bold") : QString());
}

void TEditForm::updateSentDate() {
    const QsoRecord& w = editor_.working();
    const bool wasFilling = filling_;
    filling_ = true;
    const CivilDate d = DecodeDate(w.sendDate);
    const QDate today = QDate::currentDate();
    // A zero send date, or one that decodes to year 0, shows today's date. The record is not
    // changed, because filling_ blocks dateChanged.
    sentDate_->setDate(w.sendDate > 0 && d.year > 0 ? QDate(d.year, d.month, d.day) : today);
    filling_ = wasFilling;
    // The date can be edited only while the QSL sent flag is set.
    sentDate_->setEnabled((w.qslFlags & qsl::kSent) != 0);
}

void TEditForm::chooseCountry() {
    if (!countryChoice) return;
    CountryResult result;
    (void)editor_.countryNeedsDecision(result);
    // Starts false here, so the chooser does not offer keeping the country as deleted.
    // checkCountries offers that option.
    bool deleted = false;
    if (!countryChoice(this, result, editor_.working().callSign.str(), deleted)) return;
    editor_.applyCountryChoice(result);
    fillPanel();
    lines_["Country"]->setFocus();
}

void TEditForm::checkCountries() {
    if (!countryChoice || checking_) return;
    checking_ = true;
    stopChecking_ = false;
    // Resets checking_ on every way out of the function, including the early returns and breaks.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};
    // Starting from the empty new-QSO row begins at record 0. Otherwise checking starts at the
    // current record.
    int position = editor_.position() > editor_.last() ? 0 : editor_.position();
    if (position != editor_.position() && !moveTo(position)) return;
    for (int passed = 0; position <= editor_.last(); ++passed) {
        CountryResult result;
        // Only stored records with a call are checked, and only those the editor says need a
        // decision. Cancelling the chooser ends the whole run.
        if (editor_.storedPresent() && editor_.working().callSign.length != 0 && editor_.countryNeedsDecision(result)) {
            bool deleted = true;  // offered
            if (!countryChoice(this, result, editor_.working().callSign.str(), deleted)) break;
            if (deleted) editor_.keepAsDeletedCountry();
            else editor_.applyCountryChoice(result);
        }
        // The last record is stored in place instead of moving on, and then the page is redrawn.
        if (position == editor_.last()) {
            if (!editor_.store().ok) break;
            fillPage();
            break;
        }
        if (!moveTo(position + 1)) break;
        ++position;
        // Events are processed after every tenth record (passed 9, 19, …), so the Exit & Save
        // button can set stopChecking_.
        if (passed % 10 == 9) {
            QApplication::processEvents();
            if (stopChecking_) break;
        }
    }
    if (stopChecking_) (void)exitAndSave();
}

void TEditForm::chooseWaeCountry() {
    if (!chooseWae) return;
    const std::vector<std::string> prefixes = editor_.waePrefixes();
    // Item 0, "---", stands for no WAE country. When the current prefix is not in the list, item 0
    // is preselected.
    QStringList items{QStringLiteral("---")};
    for (const std::string& p : prefixes) items << FromCoreText(p);
    const std::string current(TrimBlanks(editor_.working().waeCountry.view()));
    int at = 0;
    for (int i = 1; i < items.size(); ++i)
        if (ToCoreText(items[i]) == current) at = i;
    const int chosen = chooseWae(items, at);
    if (chosen < 0) return;
    // Choosing "---" clears the WAE country; any other choice stores that prefix.
    editor_.working().waeCountry.assign(chosen == 0 ? std::string() : ToCoreText(items[chosen]));
    fillPanel();
}

void TEditForm::showFurtherQsos() {
    const LogEditServices& s = editor_.services();
    // Both the showWorkedAlso callback and the worked service must be present. An empty call is
    // ignored.
    if (!showWorkedAlso || !s.worked) return;
    const std::string call(TrimBlanks(editor_.working().callSign.view()));
    if (call.empty()) return;
    std::vector<std::pair<int, int>> places;
    // places is filled with one pair per line and handed on with the lines to showWorkedAlso.
    std::vector<std::string> lines = CallQsoLines(*s.worked, editor_.logs(), call, &places);
    showWorkedAlso(CallQsosTitle(call), std::move(lines), std::move(places));
}

void TEditForm::showCountryWorked() {
    const LogEditServices& s = editor_.services();
    if (!showWorkedAlso || !s.worked) return;
    const std::string country(TrimBlanks(editor_.working().country.view()));
    if (country.empty()) return;
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> lines = editor_.countryQsoLines(country, kEntityQsoLimit, &places);
    // A result of one line or less is not shown.
    if (lines.size() <= 1) return;
    showWorkedAlso(CountryQsosTitle(country), std::move(lines), std::move(places));
}

// A point within kLineHeight pixels of a row's top gives that row's boundary index. Near the last
// row's bottom it gives kFullPageRows, and anywhere else -1. For example, y = top + 3 of row 5
// gives 5.
int TEditForm::boundaryAt(const QPoint& point) const {
    for (int row = 0; row < rows_->count(); ++row) {
        const QRect r = rows_->visualItemRect(rows_->item(row));
        if (std::abs(point.y() - r.top()) <= kLineHeight) return row;
        if (row == rows_->count() - 1 && std::abs(point.y() - r.bottom()) <= kLineHeight) return kFullPageRows;
    }
    return -1;
}

bool TEditForm::openContestMark(int boundary) {
    const StoreResult r = editor_.openContestMark(boundary);
    if (!r.ok) {
        // The editor may refuse without naming a field, and then focus is left where it is.
        if (r.focus != EditField::None) focusField(r.focus);
        return false;
    }
    // On success the contest file is opened on its own, as a non-yearly file, at its first record.
    prepare(editor_.fileName(), false, 0);
    return true;
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_->viewport()) {
        const auto marked = [this](int boundary) {
            // -1 from boundaryAt counts as unmarked. A nonzero entry is the log table index of the
            // contest file.
            return boundary >= 0 && editor_.contestMarks()[static_cast<std::size_t>(boundary)] != 0;
        };
        if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Each wheel event moves exactly one QSO, whatever its size. Turning down moves
            // forward. The event is consumed so the list never scrolls by itself.
            if (delta != 0) moveTo(editor_.position() + (delta < 0 ? 1 : -1));
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int boundary = boundaryAt(mouse->position().toPoint());
            if (marked(boundary)) {
                const int entry = editor_.contestMarks()[static_cast<std::size_t>(boundary)];
                const std::string file = editor_.logs().table().at(entry).name;
                QToolTip::showText(mouse->globalPosition().toPoint(),
                                   QStringLiteral("Contest: ") + FromCoreText(contestName ? contestName(file) : file), rows_);
            } else {
                QToolTip::hideText();
            }
            // Returning false lets the list handle the move normally after the tooltip is updated.
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const int boundary = boundaryAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Only a press on a marked boundary is consumed. Other presses pass on so itemClicked
            // still selects rows.
            if (marked(boundary)) {
                openContestMark(boundary);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lines_["Country"]) {
            chooseCountry();
            return true;
        }
        if (watched == lines_["Call"]) {
            showFurtherQsos();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt counts as well as Ctrl for every "ctrl" check below, so Alt+P also steps the print
        // mark.
        const bool ctrl = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (watched == printMark_ && !ctrl && !key->text().isEmpty()) {
            // A plain character typed on the print-mark combo sets the mark through TypedPrintMark
            // from the current mark.
            setPrintMark(TypedPrintMark(editor_.working().printMark(), key->text().at(0).toLatin1()));
            return true;
        }
        // Enter, space, '*' or '?' in the Country field opens the country chooser instead of being
        // typed.
        if (watched == lines_["Country"] && !ctrl &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == QStringLiteral(" ") ||
             key->text() == QStringLiteral("*") || key->text() == QStringLiteral("?"))) {
            chooseCountry();
            return true;
        }
        if (watched == sentDate_) {
            // Copy and paste here use a date held by the form, not the system clipboard. Pasting
            // before any copy does nothing.
            const bool copy = (key->modifiers() & Qt::ControlModifier) &&
                              (key->key() == Qt::Key_Insert || key->key() == Qt::Key_C);
            const bool paste = ((key->modifiers() & Qt::ShiftModifier) && key->key() == Qt::Key_Insert) ||
                               ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_V);
            if (copy) {
                rememberedDate_ = sentDate_->date();
                return true;
            }
            if (paste) {
                if (rememberedDate_.isValid()) sentDate_->setDate(rememberedDate_);
                return true;
            }
        }
        if (ctrl) {
            // Ctrl (or Alt) with D, I, L or A jumps to District, IOTA, Locator or Award1.
            const std::map<int, const char*> jumps{
                {Qt::Key_D, "District"}, {Qt::Key_I, "Iota"}, {Qt::Key_L, "Locator"}, {Qt::Key_A, "Award1"}};
            if (auto it = jumps.find(key->key()); it != jumps.end()) {
                lines_[it->second]->setFocus();
                return true;
            }
        }
        // These keys act on every watched widget. Enter moves to the next record and focuses the
        // begin hour only when the move succeeds. Up, Down, PageUp and PageDown always consume the
        // key, even when the move fails.
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (moveTo(editor_.position() + 1)) lines_["BeginHour"]->setFocus();
                return true;
            case Qt::Key_Down: moveTo(editor_.position() + 1); return true;
            case Qt::Key_Up: moveTo(editor_.position() - 1); return true;
            case Qt::Key_PageDown: moveTo(editor_.position() + scroll_->pageStep()); return true;
            case Qt::Key_PageUp: moveTo(editor_.position() - scroll_->pageStep()); return true;
            case Qt::Key_P:
                if (ctrl) {
                    advancePrintMark();
                    return true;
                }
                break;
            case Qt::Key_F:
                if (ctrl) {
                    find();
                    return true;
                }
                break;
            default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
