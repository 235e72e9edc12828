/*
 * Paints one QSL card with a QPainter and drives a QPrinter as the canvas of a print job.
 * PaintQslCard lays down the pictures first, then the lines, then the card's texts and last the
 * free texts, each shifted by the label's origin, so later elements cover earlier ones.
 * PrinterCanvas begins its painter only at the first card, adds pages until it reaches each card's
 * page, and ends the document in finish(), which its destructor also calls. Prepare is meant to
 * run on the printer before the first card, so that resolution, page and orientation match the
 * layout.
 */
#include "qsl/ui/QslCardPainter.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>

#include "base/ui/QtMessages.h"

namespace orvane {

namespace {

// Colours are stored with red in the low byte, green in the second and blue in the third; e.g.
// 0x0000FF gives pure red.
QColor ColourOf(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QFont FontOf(const TextElement& e, int heightPercent = 100) {
    QFont f(QString::fromStdString(e.font.empty() ? std::string("Arial") : e.font));
    // The height is in printer pixels, scaled by the percentage used for a shrunk call and never
    // below 1; e.g. height 60 at 75 percent gives 45.
    f.setPixelSize(std::max(1, e.height * heightPercent / 100));
    f.setBold(e.style & 1);
    f.setItalic(e.style & 2);
    f.setUnderline(e.style & 4);
    return f;
}

void Text(QPainter& p, const QslLayout& l, const TextElement& e, QPoint origin, int dy, const std::string& text,
          int heightPercent = 100) {
    if (text.empty()) return;
    p.setFont(FontOf(e, heightPercent));
    // With "always black" every text is black, whatever colour the element was given.
    p.setPen(l.asDesigned ? ColourOf(e.colour) : QColor(Qt::black));
    // The element's top is the top of its characters.
    p.drawText(QPoint(origin.x() + e.left, origin.y() + e.top + dy + QFontMetrics(p.font()).ascent()), FromCoreText(text));
}

// "<name>.BMP" of the data directory, the name in any case.
QString PictureFile(const std::string& dataDir, const std::string& name) {
    QDir dir(QString::fromStdString(dataDir));
    const QString wanted = QString::fromStdString(name + ".BMP");
    // Listing the directory instead of opening the path lets "logo" find "LOGO.bmp" even on a
    // case-sensitive file system; an empty result means no such file.
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

}  // namespace

void PaintQslCard(QPainter& p, const QslLayout& l, const CardData& card, QPoint origin, const std::string& dataDir) {
    for (const LayoutPicture& pic : l.pictures) {
        if (pic.name.empty()) continue;
        const QString file = PictureFile(dataDir, pic.name);
        QImage image;
        if (file.isEmpty() || !image.load(file)) continue;  // a missing or unreadable picture is left out
        p.drawImage(QPoint(origin.x() + pic.left, origin.y() + pic.top), image);
    }
    for (const LayoutLine& line : l.lines) {
        // A line whose left and top are both below 1 counts as unused and is not drawn.
        if (line.left < 1 && line.top < 1) continue;
        p.setPen(QPen(l.asDesigned ? ColourOf(line.colour) : QColor(Qt::black), line.pen));
        p.drawLine(origin + QPoint(line.left, line.top), origin + QPoint(line.left + line.width, line.top + line.height));
    }
    if (!card.empty) {
        // The call text may be split into the call and a second part drawn at the manager item,
        // both at the same reduced height.
        const CardCall call = CardCallText(card.callText, l);
        Text(p, l, l.items[kItemCall], origin, 0, call.first, call.heightPercent);
        if (!call.second.empty()) Text(p, l, l.items[kItemManager], origin, 0, call.second, call.heightPercent);
        // A layout with zero or a negative number of QSOs per card still gets one row.
        const int q = std::max(l.qsosPerCard, 1);
        for (int n = 0; n < q; ++n) {
            const bool have = n < static_cast<int>(card.rows.size());
            // Rows past the card's QSOs get " ---" only when the layout crosses out empty lines;
            // otherwise drawing stops after the last QSO. E.g. three rows per card and two QSOs:
            // the third row, at 2 × rowDistance below the first, gets dashes.
            if (!have && !l.crossOut) break;
            const int dy = n * l.rowDistance;
            if (!have) {
                for (int item : {kItemDate, kItemTime, kItemFrequency, kItemMode, kItemRst})
                    Text(p, l, l.items[static_cast<std::size_t>(item)], origin, dy, " ---");
                continue;
            }
            const CardRow& r = card.rows[static_cast<std::size_t>(n)];
            Text(p, l, l.items[kItemDate], origin, dy, r.date);
            Text(p, l, l.items[kItemTime], origin, dy, r.time);
            Text(p, l, l.items[kItemFrequency], origin, dy, r.frequency);
            Text(p, l, l.items[kItemMode], origin, dy, r.mode);
            Text(p, l, l.items[kItemRst], origin, dy, card.swl ? "tnx " + r.rst : r.rst);
            Text(p, l, l.items[kItemRemark], origin, dy, CardRemark(card, static_cast<std::size_t>(n), l));
        }
        // TNX is printed only for a listener report or when every row is received; a card without
        // rows gets PSE.
        const bool allReceived = card.swl || (!card.rows.empty() && std::all_of(card.rows.begin(), card.rows.end(),
                                                                                 [](const CardRow& r) { return r.received; }));
        Text(p, l, l.items[kItemQsl], origin, 0, allReceived ? l.tnxText : l.pseText);
        if (card.swl) Text(p, l, l.items[kItemSwl], origin, 0, l.swlText);
        // The entity is drawn only when its item is higher than 1 pixel, and dots stand in for it
        // when the call text asks for that.
        if (l.items[kItemEntity].height > 1) Text(p, l, l.items[kItemEntity], origin, 0, call.entityDots ? "..." : card.entity);
    }
    // Free texts are drawn on empty cards too.
    for (const TextElement& t : l.freeTexts) Text(p, l, t, origin, 0, t.text);
}

void PrinterCanvas::Prepare(QPrinter& printer, const QslLayout& l) {
    printer.setResolution(kCardDpi);
    printer.setFullPage(true);
    // A sheet means labels with more than one per row or per column; a sheet prints portrait and a
    // single card landscape, and Twist swaps the two.
    const bool sheet = l.labels && (l.perRow > 1 || l.perColumn > 1);
    bool portrait = sheet;
    if (l.twist) portrait = !portrait;
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Without the printer's own paper the page is set to the layout's paper in millimetres,
    // matched exactly rather than to the nearest standard size.
    if (!l.printerPaper)
        printer.setPageSize(QPageSize(QSizeF(l.paperWidth, l.paperHeight), QPageSize::Millimeter, QString(),
                                      QPageSize::ExactMatch));
}

PrinterCanvas::PrinterCanvas(QPrinter& printer, const QslLayout& layout, std::string dataDir)
    : printer_(printer), layout_(layout), dataDir_(std::move(dataDir)) {}

PrinterCanvas::~PrinterCanvas() { finish(); }

bool PrinterCanvas::drawCard(const CardData& card, const LabelPlace& place) {
    // The painter is begun at the first card only, so the document is opened, and can fail, there
    // rather than in the constructor.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            failed_ = true;
            return false;
        }
        page_ = 0;
    }
    // Pages are added until the current page reaches the place's page; a place on a lower page
    // than the current one is drawn on the current page, so places have to come in rising page
    // order.
    for (; page_ < place.page; ++page_)
        if (!printer_.newPage()) {
            failed_ = true;
            return false;
        }
    // The label's origin is worked out in printer pixels at the printer's resolution, 300 dpi once
    // Prepare has run.
    const auto [x, y] = LabelOrigin(layout_, place.column, place.row, printer_.resolution(), printer_.resolution());
    PaintQslCard(*painter_, layout_, card, QPoint(x, y), dataDir_);
    return true;
}

bool PrinterCanvas::finish() {
    // Only an active painter is ended, so finish can run from the caller and again from the
    // destructor without ending twice; a failed end is remembered in failed_.
    if (painter_ && painter_->isActive() && !painter_->end()) failed_ = true;
    return !failed_;
}

}  // namespace orvane
