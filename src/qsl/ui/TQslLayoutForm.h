// "QSL Layout": the designer of the card or label sheet. An item, free text, line or picture
// is chosen and its values edited; every change goes into the layout at once and redraws the
// preview of a sample card. "Ok / Store" hands the layout back to be stored, "Escape /
// Discard" leaves the stored one as it was.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "qsl/QslCard.h"
#include "qsl/QslLayout.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvane {

class TQslLayoutForm final : public QDialog {
    Q_OBJECT
public:
    TQslLayoutForm(std::string dataDirectory, QWidget* parent = nullptr);

    // The layout to edit; after "Ok / Store" (Accepted) layout() holds the one to store.
    void setQslLayout(const QslLayout& layout);
    const QslLayout& layout() const { return layout_; }

    // The element the editing fields show: 0..16 the items, then 50 free texts, 50 lines,
    // 10 pictures.
    void choose(int element);
    QImage preview() const;
    // The sample card of the preview.
    CardData sampleCard() const;

    QSpinBox* leftBox() const { return left_; }
    QSpinBox* topBox() const { return top_; }
    QSpinBox* heightBox() const { return height_; }
    QLineEdit* textField() const { return text_; }
    QLabel* previewLabel() const { return preview_; }

    QLineEdit* shiftHField() const { return shiftH_; }
    QLineEdit* shiftVField() const { return shiftV_; }
    // The largest label and the pitch the layout has now, as shown.
    QString labelSizeText() const;

    // "Test Print": one sample card; set by the menu.
    std::function<void(const QslLayout& layout, const CardData& card)> testPrint;
    // "Set printer": the printer setup; set by the menu.
    std::function<void()> setPrinter;
    // The printer's paper in mm (width, height) for "Use printer settings"; none: a card of
    // 140 x 90 mm, as without a usable printer.
    std::function<std::pair<int, int>()> printerPaperMm;

private:
    // page: a value of the page changed, so the label pitch is worked out again.
    void fieldsToLayout(bool page = false);
    void layoutToFields();
    void redraw();
    std::pair<int, int> paperMm() const;
    void showLabelSize();

    std::string dataDir_;
    QslLayout layout_;
    int element_ = 0;
    bool loading_ = false;
    QComboBox* chooser_;
    QSpinBox* left_;
    QSpinBox* top_;
    QSpinBox* height_;
    QSpinBox* width_;  // lines: width and height of the line; the height box is its height
    QSpinBox* pen_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QFontComboBox* font_;
    QLineEdit* colour_;
    QLineEdit* text_;
    QComboBox* picture_;
    QCheckBox* labels_;
    QSpinBox* perRow_;
    QSpinBox* perColumn_;
    QSpinBox* marginH_;
    QSpinBox* marginV_;
    QLineEdit* shiftH_;
    QLineEdit* shiftV_;
    QLabel* labelSize_;
    QCheckBox* twist_;
    QCheckBox* printerPaper_;
    QSpinBox* paperWidth_;
    QSpinBox* paperHeight_;
    QSpinBox* sentNrMax_;
    QSpinBox* qsos_;
    QSpinBox* rowDistance_;
    QCheckBox* crossOut_;
    QComboBox* dateFormat_;
    QComboBox* freqFormat_;
    QComboBox* zeroCode_;
    QSpinBox* callRows_;
    QCheckBox* via_;
    QCheckBox* manager_;
    QComboBox* colours_;
    QLineEdit* remarkText_;
    QLineEdit* pseText_;
    QLineEdit* tnxText_;
    QLineEdit* swlText_;
    QCheckBox* swl_;
    QCheckBox* empty_;
    QLabel* preview_;
};

}  // namespace orvane
