/*
 * Builds the worked-countries dialog: one table row per entity, with a column per band of the HF
 * or VHF range, plus a summary table that stays hidden until toggled, a total label, text export
 * and printing. refresh rebuilds rows_ from the station's statistics and country tables, fills the
 * matrix and the total, then calls fillSummary. A delegate paints each band cell in vertical
 * thirds, one per class, from a 3-bit state per class packed into the item. A left click on a band
 * cell picks the third under the cursor and passes that band and class's QSO lines to showQsos; a
 * right click asks for the whole entity. The constructor sets chooseExportFile and choosePrinter
 * to dialogs, and they can be replaced afterwards.
 */
#include "qsl/ui/TWorkedCountriesForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/Bands.h"
#include "base/ExportFileName.h"
#include "base/ui/QtMessages.h"
#include "country/CountryData.h"
#include "exchange/ExportDriver.h"
#include "log/LogFiles.h"
#include "qso/CountryPanelModel.h"

namespace orvane {

namespace {

// Band columns start at kFirstBandColumn, so table column c shows band FirstBand(range()) + c - 2.
constexpr int kPrefixColumn = 0, kNameColumn = 1, kFirstBandColumn = 2;
// The packed thirds are stored under this role by refresh and read back by ThirdsDelegate::paint.
constexpr int kStateRole = Qt::UserRole;
// Also sets the printed line height, which is the page height divided by 65 + 3.
constexpr int kEntitiesPerPage = 65;
const QColor kAqua(0x00, 0xFF, 0xFF), kLime(0x00, 0xFF, 0x00), kGreen(0x00, 0xD8, 0x00), kGrey(0xF0, 0xF0, 0xF0);

// Three thirds of a cell, 3 bits each.
int PackThirds(const EntityStanding& r, int band) {
    // Class c takes bits 3c to 3c+2, and the five ThirdState values (0 to 4) fit in 3 bits; for
    // example, class 0 Worked (1) and class 2 Both (4) pack to 1 | 4 << 6 = 257.
    int packed = 0;
    for (int c = 0; c < kStatClasses; ++c)
        packed |= static_cast<int>(ThirdStateOf(r.cells[static_cast<std::size_t>(band)][static_cast<std::size_t>(c)]))
                  << (3 * c);
    return packed;
}

// Leaves the prefix and name columns to the default painting; band cells get coloured thirds
// instead of text.
class ThirdsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() < kFirstBandColumn) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QRect r = option.rect;
        // Band columns alternate white and grey by their offset from the first band, so
        // neighbouring bands can be told apart.
        p->fillRect(r, (index.column() - kFirstBandColumn) % 2 ? kGrey : Qt::white);
        // The selection is drawn as a lightened highlight under the thirds, so the state colours
        // stay visible on the selected row.
        if (option.state & QStyle::State_Selected) p->fillRect(r, option.palette.highlight().color().lighter(170));
        const int packed = index.data(kStateRole).toInt();
        for (int c = 0; c < kStatClasses; ++c) {
            // The mask 7 takes back the 3 bits that PackThirds wrote for class c.
            const auto state = static_cast<ThirdState>((packed >> (3 * c)) & 7);
            // The edges come from whole-cell proportions, so rounding never leaves a gap; a 36 px
            // cell with three classes splits at 0, 12, 24 and 36.
            const int x0 = r.left() + r.width() * c / kStatClasses, x1 = r.left() + r.width() * (c + 1) / kStatClasses;
            // Each third is inset by 1 px at the sides and 2 px at the top and bottom, so adjacent
            // thirds stay separate.
            const QRect third(x0 + 1, r.top() + 2, x1 - x0 - 2, r.height() - 4);
            switch (state) {
                case ThirdState::Empty: break;
                case ThirdState::Worked: p->fillRect(third, kAqua); break;
                case ThirdState::Card: p->fillRect(third, kLime); break;
                case ThirdState::Lotw: p->fillRect(third, kGreen); break;
                case ThirdState::Both:
                    p->fillRect(third, kLime);
                    // The green strip covers the lower third of the third; for a height of 32 it
                    // starts at bottom - 10 and is 11 px tall, so it reaches the bottom row.
                    p->fillRect(QRect(third.left(), third.bottom() - third.height() / 3, third.width(), third.height() / 3 + 1),
                                kGreen);
                    break;
            }
        }
    }
};

QString Text(std::string_view s) { return FromCoreText(s); }

}  // namespace

// A cell with no worked QSO is Empty even if card or LoTW counts are set; otherwise both
// confirmations give Both, and either one alone gives Card or Lotw.
ThirdState ThirdStateOf(const StatCell& c) {
    if (c.worked <= 0) return ThirdState::Empty;
    if (c.card > 0 && c.lotw > 0) return ThirdState::Both;
    if (c.card > 0) return ThirdState::Card;
    if (c.lotw > 0) return ThirdState::Lotw;
    return ThirdState::Worked;
}

TWorkedCountriesForm::TWorkedCountriesForm(Station& station, QWidget* parent) : QDialog(parent), station_(station) {
    setObjectName(QStringLiteral("TWorkedCountriesForm"));
    setWindowTitle(QStringLiteral("Worked Countries"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Confirmed ="), this));
    ruleBox_ = new QComboBox(this);
    ruleBox_->setObjectName(QStringLiteral("ConfirmedBox"));
    // The item index is later cast straight to ConfirmRule, so this list must keep the order of
    // that enum.
    for (const char* name : kConfirmRuleNames) ruleBox_->addItem(QString::fromLatin1(name));
    top->addWidget(ruleBox_);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("TotalLabel"));
    top->addWidget(total_);
    top->addStretch();
    summaryButton_ = new QPushButton(QStringLiteral("Show Summary"), this);
    top->addWidget(summaryButton_);
    exportKind_ = new QComboBox(this);
    exportKind_->setObjectName(QStringLiteral("ExportKind"));
    // The index of this box is cast to CountryExportKind in the export handler, so the order of
    // these names must match that enum.
    for (const char* k : {"worked/all", "confirmed", "uncfmd", "missing", "Summary"}) exportKind_->addItem(QString::fromLatin1(k));
    top->addWidget(exportKind_);
    auto* exportButton = new QPushButton(QStringLiteral("File Export"), this);
    top->addWidget(exportButton);
    auto* printButton = new QPushButton(QStringLiteral("Print"), this);
    top->addWidget(printButton);
    layout->addLayout(top);

    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("CountryList"));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->setItemDelegate(new ThirdsDelegate(list_));
    layout->addWidget(list_, 1);

    auto* legend = new QHBoxLayout;
    // The legend uses the same colour constants as the delegate, so it matches the matrix.
    for (auto [text, colour] : {std::pair{" wkd ", kAqua}, std::pair{" QSL ", kLime}, std::pair{"LOTW", kGreen}}) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, colour);
        l->setPalette(pal);
        legend->addWidget(l);
    }
    legend->addWidget(new QLabel(QStringLiteral("Click above to show QSOs"), this));
    legend->addStretch();
    layout->addLayout(legend);

    summary_ = new QTableWidget(this);
    summary_->setObjectName(QStringLiteral("SummaryGrid"));
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_->verticalHeader()->hide();
    // Starts hidden; the summary button toggles it and flips its own caption to match.
    summary_->hide();
    layout->addWidget(summary_);

    // Only the summary depends on the rule; the matrix colours come from the cells alone and are
    // not repainted.
    connect(ruleBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        rule_ = static_cast<ConfirmRule>(i);
        fillSummary();
    });
    connect(summaryButton_, &QPushButton::clicked, this, [this] {
        summary_->setVisible(!summary_->isVisible());
        summaryButton_->setText(summary_->isVisible() ? QStringLiteral("Hide Summary") : QStringLiteral("Show Summary"));
    });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ExportCountries(static_cast<CountryExportKind>(exportKind_->currentIndex())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    // A left click shows one band and class; the context menu below shows the whole entity on all
    // bands.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) { cellClicked(row, column, false); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = list_->indexAt(at);
        if (i.isValid()) cellClicked(i.row(), i.column(), true);
    });

    chooseExportFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Choose file name for export of worked countries"),
                                            proposed, QStringLiteral("Text files (*.TXT *.txt);;All files (*)"));
    };
    choosePrinter = [this](QPrinter& printer) {
        // With no printer installed, the output goes to a PDF file; cancelling, or choosing a
        // program data file, returns false so nothing is printed.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            const QString file = QFileDialog::getSaveFileName(
                this, QStringLiteral("Choose file name for the printed countries"),
                QString::fromStdString(station_.workingDirectory + "COUNTRIES.PDF"), QStringLiteral("PDF files (*.PDF *.pdf)"));
            if (file.isEmpty() || IsProgramDataFile(file.toStdString())) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // Only the children that exist at this point get the filter, and the list and its descendants
    // are left out, so Up and Down keep moving the list selection.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != list_ && !list_->isAncestorOf(w)) w->installEventFilter(this);
}

// The key is swallowed after the focus moves, so a combo box or button with focus does not act on
// Up or Down as well.
bool TWorkedCountriesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != list_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            list_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// all_ and vhf_ have to be set before refresh, because range() and the choice of entities depend
// on them.
void TWorkedCountriesForm::Open(bool all, bool vhf) {
    all_ = all;
    vhf_ = vhf;
    refresh();
    show();
    raise();
    list_->setFocus();
}

void TWorkedCountriesForm::setRule(ConfirmRule rule) { ruleBox_->setCurrentIndex(static_cast<int>(rule)); }

QString TWorkedCountriesForm::totalText() const { return total_->text(); }

// Without country data, rows_ stays empty, but the band columns and a total of 0 are still set up.
void TWorkedCountriesForm::refresh() {
    rows_.clear();
    std::shared_ptr<const CountryTables> tables = station_.countryData ? station_.countryData->tables() : nullptr;
    // When all_ is false, the standings are asked for the worked entities only.
    if (tables) rows_ = EntityStandings(station_.statistics(), *tables, range(), !all_);
    const int first = FirstBand(range()), last = LastBand(range());
    list_->clear();
    // Two text columns plus one per band; a range of nine bands gives 11 columns.
    list_->setColumnCount(kFirstBandColumn + last - first + 1);
    QStringList headers{QStringLiteral("Prefix"), QStringLiteral("Country")};
    for (int b = first; b <= last; ++b) headers << Text(TrimmedBandLabel(b));
    list_->setHorizontalHeaderLabels(headers);
    list_->setRowCount(static_cast<int>(rows_.size()));
    int worked = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const EntityStanding& r = rows_[static_cast<std::size_t>(i)];
        // The total counts the rows worked on some band of the range, which can be fewer than the
        // rows when all_ lists unworked entities too.
        if (r.workedIn(first, last)) ++worked;
        list_->setItem(i, kPrefixColumn, new QTableWidgetItem(Text(r.prefix)));
        list_->setItem(i, kNameColumn, new QTableWidgetItem(Text(r.name)));
        for (int b = first; b <= last; ++b) {
            auto* item = new QTableWidgetItem;
            item->setData(kStateRole, PackThirds(r, b));
            list_->setItem(i, kFirstBandColumn + b - first, item);
        }
    }
    // A fixed width of 36 px gives each of three thirds 12 px.
    for (int c = kFirstBandColumn; c < list_->columnCount(); ++c) list_->setColumnWidth(c, 36);
    list_->resizeColumnToContents(kNameColumn);
    total_->setText(QStringLiteral("Total: %1").arg(worked));
    // The summary depends on rows_, so it is rebuilt after every refill.
    fillSummary();
}

// There is one row per band of the range, then " Sum" and " Total" rows, hence last - first + 3
// rows. The columns are MHz, then each class and a total, first for worked and then for confirmed,
// counted under rule_.
void TWorkedCountriesForm::fillSummary() {
    const StandingsSummary s = SummaryOf(rows_, range(), rule_);
    QStringList headers{QStringLiteral("MHz")};
    for (const char* side : {"wkd ", "cfm "}) {
        for (const char* c : kClassNames) headers << QString::fromLatin1(side) + QString::fromLatin1(c);
        headers << QString::fromLatin1(side) + QStringLiteral("Total");
    }
    summary_->clear();
    summary_->setColumnCount(static_cast<int>(headers.size()));
    summary_->setHorizontalHeaderLabels(headers);
    const int first = FirstBand(range()), last = LastBand(range());
    summary_->setRowCount(last - first + 3);
    // Writes the columns in the same order as the headers: the per-class worked figures and their
    // total, then the per-class confirmed figures and theirs.
    auto put = [this](int row, const QString& label, const StandingsSummary::Figures& w, const StandingsSummary::Figures& q) {
        summary_->setItem(row, 0, new QTableWidgetItem(label));
        int col = 1;
        for (const StandingsSummary::Figures* f : {&w, &q}) {
            for (int n : f->perClass) summary_->setItem(row, col++, new QTableWidgetItem(QString::number(n)));
            summary_->setItem(row, col++, new QTableWidgetItem(QString::number(f->any)));
        }
    };
    for (int b = first; b <= last; ++b)
        put(b - first, Text(TrimmedBandLabel(b)), s.workedPerBand[static_cast<std::size_t>(b)],
            s.confirmedPerBand[static_cast<std::size_t>(b)]);
    put(last - first + 1, QStringLiteral(" Sum"), s.workedSum, s.confirmedSum);
    put(last - first + 2, QStringLiteral(" Total"), s.workedTotal, s.confirmedTotal);
}

void TWorkedCountriesForm::cellClicked(int row, int column, bool allBands) {
    // Ignores clicks outside rows_, and left clicks on the prefix or name columns.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (!allBands && column < kFirstBandColumn) return;
    const EntityStanding& r = rows_[static_cast<std::size_t>(row)];
    // Which third of the cell was hit decides the class.
    int cls = 0, band = -1;
    if (!allBands) {
        band = FirstBand(range()) + column - kFirstBandColumn;
        const QRect rect = list_->visualItemRect(list_->item(row, column));
        // cellClicked gives no coordinates, so the cursor position is mapped into the viewport; in
        // a 36 px cell, x = 20 gives class 20 * 3 / 36 = 1, and the clamp catches clicks on the
        // edges.
        const int x = list_->viewport()->mapFromGlobal(QCursor::pos()).x() - rect.left();
        cls = rect.width() > 0 ? std::clamp(x * kStatClasses / rect.width(), 0, kStatClasses - 1) : 0;
    }
    std::shared_ptr<const CountryTables> tables = station_.countryData ? station_.countryData->tables() : nullptr;
    if (!tables) return;
    const std::string prefix = r.prefix;
    // Country numbers are 1-based into the table entries, and any entry with the clicked row's
    // prefix counts as this entity.
    auto entity = [&](int country) {
        return country >= 1 && country <= tables->entryCount() &&
               tables->entries[static_cast<std::size_t>(country - 1)].prefix == prefix;
    };
    std::vector<std::pair<int, int>> places;
    // A band of -1 with class 0 stands for the whole entity; the lines are capped at
    // kEntityQsoLimit, and places is filled alongside them.
    std::vector<std::string> lines = EntityQsoLines(station_.worked(), station_.logs(), entity, band, cls, kEntityQsoLimit, &places);
    const std::string title = band < 0 ? EntityQsosTitle(prefix) : EntityBandModeQsosTitle(prefix, band, cls);
    // If no receiver is set, the click has no effect.
    if (showQsos) showQsos(title, std::move(lines), std::move(places));
}

// Returns false without a message when the dialog is cancelled, and with a warning when the path
// is a program data file. The whole text is built in memory and passed to the sink in one call.
bool TWorkedCountriesForm::ExportCountries(CountryExportKind kind) {
    const QString chosen =
        chooseExportFile(QString::fromStdString(station_.workingDirectory + CountryExportFileName(kind)));
    if (chosen.isEmpty()) return false;
    const std::string path = ToCoreText(chosen);
    if (IsProgramDataFile(path)) {
        station_.messages().warning(ProgramDataFileText(path));
        return false;
    }
    const std::string text = CountryExportText(kind, rows_, all_, range(), rule_);
    ExportResult r = WriteExportFile(station_.fs(), path, [&](const std::function<bool(std::string_view)>& sink, long&) {
        return sink(text);
    });
    // With no '/' in the path, npos + 1 wraps to 0, so the message shows the whole path.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (r.ok) station_.messages().information("Export file " + name + " written.");
    else station_.messages().error(kFileWritingFailed);
    return r.ok;
}

bool TWorkedCountriesForm::PrintCountries(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer)) return false;
    const int first = FirstBand(range()), last = LastBand(range());
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    p.setFont(font);
    const QRect page = p.viewport();
    // The 3 extra lines leave room for the header line and spacing; the prefix takes 1/12 of the
    // width, the name 1/4, and the bands share the rest equally.
    const int lineHeight = page.height() / (kEntitiesPerPage + 3);
    const int prefixWidth = page.width() / 12, nameWidth = page.width() / 4;
    const int bandWidth = (page.width() - prefixWidth - nameWidth) / (last - first + 1);
    // The start == 0 term prints one page with a header even when rows_ is empty.
    for (std::size_t start = 0; start < rows_.size() || start == 0; start += kEntitiesPerPage) {
        // Every page after the first needs newPage, and a failure there ends printing with false.
        if (start > 0 && !printer.newPage()) return false;
        int y = lineHeight;
        p.drawText(QRect(0, y, prefixWidth + nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Country"));
        for (int b = first; b <= last; ++b)
            p.drawText(QRect(prefixWidth + nameWidth + (b - first) * bandWidth, y, bandWidth, lineHeight), Qt::AlignCenter,
                       Text(TrimmedBandLabel(b)));
        for (std::size_t i = start; i < rows_.size() && i < start + kEntitiesPerPage; ++i) {
            y += lineHeight;
            const EntityStanding& r = rows_[i];
            p.drawText(QRect(0, y, prefixWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, Text(r.prefix));
            p.drawText(QRect(prefixWidth, y, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, Text(r.name));
            for (int b = first; b <= last; ++b)
                for (int c = 0; c < kStatClasses; ++c) {
                    const StatCell& cell = r.cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
                    // Only worked classes are printed: each shows the first letter of its class
                    // name, on lime when the cell counts as confirmed under rule_.
                    if (cell.worked <= 0) continue;
                    const QRect mark(prefixWidth + nameWidth + (b - first) * bandWidth + c * bandWidth / kStatClasses, y,
                                     bandWidth / kStatClasses, lineHeight);
                    if (CountsConfirmed(cell, rule_)) p.fillRect(mark.adjusted(1, 1, -1, -1), kLime);
                    p.drawText(mark, Qt::AlignCenter, QString(QChar(kClassNames[static_cast<std::size_t>(c)][0])));
                }
        }
        if (rows_.empty()) break;
    }
    return p.end();
}

void TWorkedCountriesForm::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Worked Countries"));
    if (!choosePrinter(printer)) return;
    // A cancelled printer choice returns silently; only a failure while painting gives the error
    // message.
    if (!PrintCountries(printer)) station_.messages().error("Printing failed !");
}

}  // namespace orvane
