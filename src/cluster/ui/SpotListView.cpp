/*
 * Paints the spot list from DxSpotStore row copies. It keeps the store's first-visible and
 * selected indices in step with the scroll bar and the keys. refresh sets the scroll range from
 * the entry count, then either follows the end of the list or keeps the operator's position. A
 * click or navigation key within the last 10 s, kept in lastClick_, holds the view still.
 * Takeover, Escape and F-keys leave through the callback members.
 */
#include "cluster/ui/SpotListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "base/ui/QtMessages.h"
#include "cluster/SpotLine.h"

namespace orvane {

namespace {
// Unpacks 0xRRGGBB: 0x00FF80 gives red 0, green 255, blue 128.
QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
QColor MarkColour(NameMark mark) {
    switch (mark) {
    case NameMark::Blue: return QColor(0x00, 0x00, 0xFF);
    case NameMark::Magenta: return QColor(0xFF, 0x00, 0xFF);
    default: return Qt::black;
    }
}
constexpr qint64 kFollowPauseMs = 10000;
}  // namespace

QString SpotKHzLabel(std::int64_t hertz) {
    // Zero or a negative value means the frequency is unknown.
    if (hertz <= 0) return QStringLiteral("??????.?");
    return QString::fromStdString(SpotKHzText(hertz));
}

SpotListView::SpotListView(DxSpotStore& store, QWidget* parent) : QAbstractScrollArea(parent), store_(store) {
    setObjectName(QStringLiteral("SpotList"));
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setBackgroundRole(QPalette::Base);
}

// Two text lines plus 4 pixels: a 15-pixel font gives 34.
int SpotListView::entryHeight() const { return fontMetrics().height() * 2 + 4; }

// At least 1, so a viewport lower than one entry still scrolls and pages by one.
int SpotListView::visibleEntries() const { return std::max(1, viewport()->height() / entryHeight()); }

void SpotListView::refresh() {
    const int count = static_cast<int>(store_.entryCount());
    const int visible = visibleEntries();
    QScrollBar* bar = verticalScrollBar();
    // The maximum is count minus visible: 50 entries in 12 places scroll over 0..38, and fewer
    // entries than places give 0.
    bar->setRange(0, std::max(0, count - visible));
    bar->setPageStep(visible);
    const bool follow = !lastClick_.isValid() || lastClick_.msecsTo(QDateTime::currentDateTimeUtc()) > kFollowPauseMs;
    if (follow) {
        bar->setValue(bar->maximum());
        store_.setFirstVisible(bar->maximum());
    } else {
        // Keeps the operator's first entry, limited to the new maximum when entries have gone.
        bar->setValue(std::min(store_.firstVisible(), bar->maximum()));
    }
    viewport()->update();
}

void SpotListView::scrollContentsBy(int, int) {
    // Records the position in the store, so a non-following refresh can restore it.
    store_.setFirstVisible(verticalScrollBar()->value());
    viewport()->update();
}

void SpotListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

// Scrolled to 10 with 34-pixel entries, y = 75 gives 10 + 2 = entry 12.
int SpotListView::entryAt(int y) const { return verticalScrollBar()->value() + y / entryHeight(); }

void SpotListView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int first = verticalScrollBar()->value();
    const int h = entryHeight();
    const int line = fontMetrics().height();
    const int selected = store_.selected();
    // Asks for one row beyond the visible count, so a partly shown last entry is painted too.
    std::vector<DisplayRow> rows = store_.rows(static_cast<std::size_t>(first), static_cast<std::size_t>(visibleEntries() + 1));
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    const int w = viewport()->width();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DisplayRow& r = rows[i];
        const int top = static_cast<int>(i) * h;
        QRect box(0, top, w, h);
        p.fillRect(box, Rgb(r.entry.colour));
        if (first + static_cast<int>(i) == selected) {
            p.setPen(QPen(Qt::black, 2));
            p.drawRect(box.adjusted(1, 1, -1, -1));
        }
        p.setPen(Qt::black);
        p.setFont(normal);
        int x = 4;
        const int base1 = top + 2 + fontMetrics().ascent();
        p.drawText(x, base1, FromCoreText(r.spot.timeText));
        // Columns advance by the width of fixed sample texts, so every row lines up whatever its
        // own text.
        x += fontMetrics().horizontalAdvance(QStringLiteral("0000 "));
        p.setFont(bold);
        p.drawText(x, base1, FromCoreText(r.spot.call));
        x += QFontMetrics(bold).horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
        p.setFont(normal);
        p.drawText(x, base1, SpotKHzLabel(r.spot.frequencyHz));
        x += fontMetrics().horizontalAdvance(QStringLiteral("10368100.0 "));
        p.setPen(MarkColour(r.entry.nameMark));
        p.drawText(x, base1, FromCoreText(r.entry.prefix));
        p.setPen(Qt::black);
        p.drawText(4, base1 + line, FromCoreText(r.spot.comment) + QStringLiteral("  < ") + FromCoreText(r.spot.spotter));
    }
}

void SpotListView::select(int index) {
    store_.setSelected(index);
    const int first = verticalScrollBar()->value();
    // Keeps the selection in view: above the top it becomes the first row, below the bottom the
    // last visible row.
    if (index < first) verticalScrollBar()->setValue(index);
    else if (index >= first + visibleEntries()) verticalScrollBar()->setValue(index - visibleEntries() + 1);
    viewport()->update();
}

void SpotListView::mousePressEvent(QMouseEvent* event) {
    lastClick_ = QDateTime::currentDateTimeUtc();
    const int index = entryAt(event->position().toPoint().y());
    // A click below the last entry selects nothing but still pauses following.
    if (index < static_cast<int>(store_.entryCount())) select(index);
    setFocus();
}

void SpotListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Selects the entry under the cursor first, so the takeover acts on the double-clicked entry.
    mousePressEvent(event);
    takeSelected((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0);
}

void SpotListView::takeSelected(bool rest) {
    const int index = store_.selected();
    if (index < 0) return;
    // The row may be gone after the store changed, and nothing happens without a takeOver
    // callback.
    if (std::optional<DisplayRow> row = store_.row(static_cast<std::size_t>(index)); row && takeOver) takeOver(*row, rest);
}

void SpotListView::keyPressEvent(QKeyEvent* event) {
    const int count = static_cast<int>(store_.entryCount());
    const int selected = store_.selected();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        takeSelected((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0);
        return;
    case Qt::Key_Delete:
        if (selected >= 0)
            if (std::optional<DisplayRow> row = store_.row(static_cast<std::size_t>(selected))) store_.remove(row->spot.sequence);
        return;
    case Qt::Key_Up:
        lastClick_ = QDateTime::currentDateTimeUtc();
        // With no selection (-1), Up and Down both land on entry 0.
        if (count > 0) select(std::max(0, selected - 1));
        return;
    case Qt::Key_Down:
        lastClick_ = QDateTime::currentDateTimeUtc();
        if (count > 0) select(std::min(count - 1, selected + 1));
        return;
    case Qt::Key_PageUp:
        lastClick_ = QDateTime::currentDateTimeUtc();
        if (count > 0) select(std::max(0, selected - visibleEntries()));
        return;
    case Qt::Key_PageDown:
        lastClick_ = QDateTime::currentDateTimeUtc();
        if (count > 0) select(std::min(count - 1, selected + visibleEntries()));
        return;
    case Qt::Key_Escape:
        if (escape) escape();
        return;
    default:
        break;
    }
    // F1 gives 1 and F12 gives 12.
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 && functionKey) {
        functionKey(event->key() - Qt::Key_F1 + 1);
        return;
    }
    // Keys not handled above go to the scroll area's own handler.
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace orvane
