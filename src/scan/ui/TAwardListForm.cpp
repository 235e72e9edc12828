/*
 * Shows an award or scan result as a table: setContent fills a matrix with one row per item and
 * one column per band of the span, keeping three class states per cell in an item role that
 * ThirdsDelegate paints as coloured thirds. A click on a matrix cell becomes a third from the
 * cursor's x position and is reported through qsosWanted with the absolute band. The detail table,
 * map button and export all come from the same Content. chooseFile and saveExport are replaceable
 * members, so the export can run without a dialog, and every hide emits closed.
 */
#include "scan/ui/TAwardListForm.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Bands.h"

namespace orvane {

namespace {

// The role holds a cell's three Third states as bytes; cells without it, such as the text column,
// are painted by the base delegate.
constexpr int kThirdsRole = Qt::UserRole + 1;
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kLime(0x00, 0xFF, 0x00);

// Paints a matrix cell as three vertical thirds from the states kept in the item.
class ThirdsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant v = index.data(kThirdsRole);
        if (!v.isValid()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QByteArray thirds = v.toByteArray();
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        // Integer split of the inner rectangle, e.g. an inner width of 34 gives thirds 11, 11 and
        // 12 pixels wide; empty thirds are left unpainted.
        for (int c = 0; c < 3 && c < thirds.size(); ++c) {
            const int left = r.left() + r.width() * c / 3, right = r.left() + r.width() * (c + 1) / 3;
            const auto state = static_cast<Third>(thirds[c]);
            if (state == Third::Empty) continue;
            p->fillRect(QRect(left, r.top(), right - left, r.height()), state == Third::Confirmed ? kLime : kAqua);
        }
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
};

}  // namespace

TAwardListForm::TAwardListForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Application-modal, so the other windows take no input until this list is closed.
    setWindowModality(Qt::ApplicationModal);
    matrix_ = new QTableWidget(this);
    matrix_->setItemDelegate(new ThirdsDelegate(matrix_));
    matrix_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matrix_->setSelectionMode(QAbstractItemView::SingleSelection);
    matrix_->verticalHeader()->hide();
    details_ = new QTableWidget(this);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->horizontalHeader()->hide();
    details_->verticalHeader()->hide();
    // The detail table starts hidden; the Show/Hide Details button toggles it and relabels itself.
    details_->hide();
    total_ = new QLabel(this);
    detailsButton_ = new QPushButton(QStringLiteral("Show Details"), this);
    auto* exportButton = new QPushButton(QStringLiteral("File Export"), this);
    map_ = new QPushButton(QStringLiteral("Show Map"), this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    auto* legend = new QHBoxLayout;
    auto chip = [&](const QString& text, const QColor& colour) {
        auto* l = new QLabel(text, this);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, colour);
        l->setPalette(pal);
        legend->addWidget(l);
    };
    chip(QStringLiteral(" wkd "), kAqua);
    chip(QStringLiteral(" QSL "), kLime);
    legend->addWidget(new QLabel(QString::fromLatin1(awardmsg::kClickHint.data(), static_cast<int>(awardmsg::kClickHint.size())), this));
    legend->addStretch();
    legend->addWidget(total_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {detailsButton_, exportButton, map_, exit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(matrix_, 1);
    layout->addLayout(legend);
    layout->addWidget(details_);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(detailsButton_, &QPushButton::clicked, this, [this] {
        details_->setVisible(!details_->isVisible());
        detailsButton_->setText(details_->isVisible() ? QStringLiteral("Hide Details") : QStringLiteral("Show Details"));
    });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportFile(); });
    connect(map_, &QPushButton::clicked, this, [this] { emit mapWanted(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // cellClicked gives no position, so the third comes from the cursor mapped into the viewport,
    // measured from the clicked cell's left edge.
    connect(matrix_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const QPoint at = matrix_->viewport()->mapFromGlobal(QCursor::pos());
        const QRect cell = matrix_->visualItemRect(matrix_->item(row, column));
        clickCell(row, column, ThirdAt(at.x() - cell.left(), cell.width()));
    });
    // The default asks with a save dialog; tests replace this member to return a path, or empty to
    // give up.
    chooseFile = [this](const std::string& title, const std::string& proposed) {
        return QFileDialog::getSaveFileName(this, QString::fromStdString(title), QString::fromStdString(proposed)).toStdString();
    };
}

int TAwardListForm::ThirdAt(int x, int width) {
    if (width <= 0) return 0;
    // Scales x to 0..2, e.g. with width 36, x 0..11 gives 0, 12..23 gives 1 and 24..35 gives 2;
    // positions outside the cell are clamped to the nearest third.
    return std::clamp(x * 3 / width, 0, 2);
}

void TAwardListForm::setContent(Content content) {
    content_ = std::move(content);
    setWindowTitle(QString::fromStdString(content_.caption));
    const BandSpan span = content_.span;
    matrix_->clear();
    // Column 0 holds the item text; column 1 + b shows band span.first + b, while row.at takes b
    // relative to the span.
    matrix_->setColumnCount(1 + span.count());
    matrix_->setRowCount(static_cast<int>(content_.list.rows.size()));
    QStringList heads{QString::fromStdString(content_.heading)};
    for (int b = span.first; b <= span.last; ++b) heads << QString::fromLatin1(TrimmedBandLabel(b).data(), static_cast<int>(TrimmedBandLabel(b).size()));
    matrix_->setHorizontalHeaderLabels(heads);
    for (int r = 0; r < matrix_->rowCount(); ++r) {
        const AwardRow& row = content_.list.rows[static_cast<std::size_t>(r)];
        matrix_->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(row.text.c_str())));
        for (int b = 0; b < span.count(); ++b) {
            auto* item = new QTableWidgetItem;
            QByteArray thirds(3, 0);
            for (int c = 0; c < 3; ++c) thirds[c] = static_cast<char>(row.at(b, c));
            item->setData(kThirdsRole, thirds);
            if (b % 2 == 1) item->setBackground(QColor(0xF0, 0xF0, 0xF0));
            matrix_->setItem(r, 1 + b, item);
        }
    }
    matrix_->resizeColumnToContents(0);
    for (int c = 1; c < matrix_->columnCount(); ++c) matrix_->setColumnWidth(c, 36);
    total_->setText(QStringLiteral("Total: %1").arg(content_.total));
    const auto table = AwardDetailTable(content_.list);
    details_->setRowCount(static_cast<int>(table.size()));
    // The column count comes from the first detail row, so an empty detail table has no columns.
    details_->setColumnCount(table.empty() ? 0 : static_cast<int>(table[0].size()));
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            details_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(table[r][c])));
    map_->setVisible(content_.showMap);
}

void TAwardListForm::clickCell(int row, int column, int cls) {
    // Clicks on the text column or outside the rows are ignored; the band is span.first + column -
    // 1, e.g. a span starting at 3 and column 2 give band 4.
    if (column < 1 || row < 0 || row >= static_cast<int>(content_.list.rows.size())) return;
    emit qsosWanted(row, content_.span.first + column - 1, cls);
    // Focus returns to the matrix, so the arrow keys keep moving through it.
    matrix_->setFocus();
}

void TAwardListForm::exportFile() {
    // The export text is built only after a path was chosen; an empty path means the dialog was
    // cancelled.
    if (!content_.exportText || !chooseFile) return;
    const std::string path = chooseFile(content_.exportTitle, content_.exportFile);
    if (path.empty()) return;
    if (saveExport) saveExport(path, content_.exportText());
}

void TAwardListForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) matrix_->setFocus();
    QWidget::keyPressEvent(event);
}

void TAwardListForm::hideEvent(QHideEvent* event) {
    // closed follows every hide, including close() from Exit or Escape.
    QWidget::hideEvent(event);
    emit closed();
}

}  // namespace orvane
