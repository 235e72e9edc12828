// Draws QSL cards with a QPainter: pictures, lines, the call, the QSO rows, the "PSE"/"TNX"
// text, the listener report, the entity and the free texts, at a label's origin, in the
// layout's printer pixels. The printer is set to 300 dpi with the whole paper as its page, so
// that positions and margins count from the paper's edge on every printer and in PDF files.
#pragma once

#include <QPainter>
#include <QPoint>
#include <memory>
#include <string>

#include "qsl/QslPrintJob.h"

class QPrinter;

namespace orvane {

inline constexpr int kCardDpi = 300;

void PaintQslCard(QPainter& p, const QslLayout& layout, const CardData& card, QPoint origin, const std::string& dataDir);

// The printer (or PDF file) as the canvas of a print job: a new page for each sheet.
class PrinterCanvas final : public CardCanvas {
public:
    PrinterCanvas(QPrinter& printer, const QslLayout& layout, std::string dataDir);
    ~PrinterCanvas() override;
    bool drawCard(const CardData& card, const LabelPlace& place) override;
    // Ends the document; false when the printer failed.
    bool finish();

    // Sets the printer up for the layout: 300 dpi, full page, orientation by labels or card.
    static void Prepare(QPrinter& printer, const QslLayout& layout);

private:
    QPrinter& printer_;
    const QslLayout& layout_;
    std::string dataDir_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 0;
    bool failed_ = false;
};

}  // namespace orvane
