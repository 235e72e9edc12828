/*
 * Edits a QSL card layout in a dialog with a live preview. A chooser picks one fixed text item,
 * free text, line or picture, whose position and style are shown in one shared set of fields,
 * while page, label and row settings have fields of their own. The layout lives in layout_:
 * layoutToFields copies it into every widget, and fieldsToLayout copies every widget back, with
 * loading_ set during the first so the signals raised while filling do not write half-filled
 * values back. Each change ends in redraw, which paints a sample card and updates the label-size
 * text. Test print, printer setup and the printer's paper size are reached through optional
 * callbacks.
 */
#include "qsl/ui/TQslLayoutForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "qsl/ui/QslCardPainter.h"

namespace orvane {

namespace {

// Chooser indexes run through the fixed items, then the free texts, lines and pictures in that
// order; these bounds turn an index into an element kind and a position within its array.
constexpr int kFirstFree = kLayoutItems, kFirstLine = kFirstFree + kLayoutFreeTexts,
              kFirstPicture = kFirstLine + kLayoutLines, kElements = kFirstPicture + kLayoutPictures;
// Captions of the fixed items in chooser order; an item past the end of this list is shown as
// "(unused n)".
constexpr const char* kItemNames[] = {"Call", "Date", "Time", "Frequency", "Mode", "RST", "Remark", "... QSL",
                                      "SWL rprt", "Manager", "Entity"};
// The preview shows a card of 1654 x 1063 pixels (140 x 90 mm at 300 dpi) at this scale.
constexpr int kPreviewWidth = 1654, kPreviewHeight = 1063;
// The preview label shows the card at 45 percent, about 744 x 478 pixels.
constexpr double kPreviewScale = 0.45;

// A spin box with its range set, owned by parent.
QSpinBox* Spin(QWidget* parent, int lo, int hi) {
    auto* s = new QSpinBox(parent);
    s->setRange(lo, hi);
    return s;
}

}  // namespace

TQslLayoutForm::TQslLayoutForm(std::string dataDirectory, QWidget* parent)
    : QDialog(parent), dataDir_(std::move(dataDirectory)), layout_(DefaultQslLayout()) {
    setObjectName(QStringLiteral("TQslLayoutForm"));
    setWindowTitle(QStringLiteral("QSL Layout"));
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* element = new QFormLayout;
    chooser_ = new QComboBox(this);
    chooser_->setObjectName(QStringLiteral("SetPosition"));
    for (int i = 0; i < kLayoutItems; ++i)
        chooser_->addItem(i < static_cast<int>(std::size(kItemNames)) ? QString::fromLatin1(kItemNames[i])
                                                                      : QStringLiteral("(unused %1)").arg(i));
    // Free texts, lines and pictures are numbered from 1 in the chooser, following the fixed
    // items.
    for (int i = 1; i <= kLayoutFreeTexts; ++i) chooser_->addItem(QStringLiteral("Text %1").arg(i));
    for (int i = 1; i <= kLayoutLines; ++i) chooser_->addItem(QStringLiteral("Line %1").arg(i));
    for (int i = 1; i <= kLayoutPictures; ++i) chooser_->addItem(QStringLiteral("Picture %1").arg(i));
    element->addRow(QStringLiteral("Set position/size"), chooser_);
    // The shared fields take wide ranges because they serve texts, lines and pictures alike;
    // fieldsToLayout narrows them for texts only.
    left_ = Spin(this, -99999, 99999);
    top_ = Spin(this, -99999, 99999);
    height_ = Spin(this, -99999, 99999);
    width_ = Spin(this, -99999, 99999);
    // A pen is at least 1 pixel wide.
    pen_ = Spin(this, 1, 9999);
    element->addRow(QStringLiteral("Left"), left_);
    element->addRow(QStringLiteral("Top"), top_);
    element->addRow(QStringLiteral("Height"), height_);
    element->addRow(QStringLiteral("Width"), width_);
    element->addRow(QStringLiteral("Pen"), pen_);
    bold_ = new QCheckBox(QStringLiteral("Bold"), this);
    italic_ = new QCheckBox(QStringLiteral("Italic"), this);
    underline_ = new QCheckBox(QStringLiteral("Underline"), this);
    auto* style = new QHBoxLayout;
    for (QCheckBox* b : {bold_, italic_, underline_}) style->addWidget(b);
    element->addRow(style);
    font_ = new QFontComboBox(this);
    element->addRow(QStringLiteral("Font"), font_);
    colour_ = new QLineEdit(this);
    colour_->setPlaceholderText(QStringLiteral("#RRGGBB"));
    element->addRow(QStringLiteral("Color"), colour_);
    text_ = new QLineEdit(this);
    text_->setMaxLength(100);
    element->addRow(QStringLiteral("Text"), text_);
    picture_ = new QComboBox(this);
    // The empty first entry stands for no picture; a picture with an empty name is skipped by the
    // painter.
    picture_->addItem(QString());
    for (const QString& f : QDir(QString::fromStdString(dataDir_)).entryList(QDir::Files)) {
        // Only ".BMP" files, in any case, are offered, by their names without the extension and
        // only up to 30 characters, the length a picture name is cut to when stored.
        if (!f.endsWith(QStringLiteral(".BMP"), Qt::CaseInsensitive)) continue;
        const QString name = f.left(f.size() - 4);
        if (!name.isEmpty() && name.size() <= 30) picture_->addItem(name);
    }
    element->addRow(QStringLiteral("Picture"), picture_);
    left->addLayout(element);

    auto* page = new QFormLayout;
    labels_ = new QCheckBox(QStringLiteral("Labels"), this);
    page->addRow(labels_);
    // Up to 4 labels across and 40 down; margins are whole millimetres from 0 to 99.
    perRow_ = Spin(this, 1, 4);
    perColumn_ = Spin(this, 1, 40);
    marginH_ = Spin(this, 0, 99);
    marginV_ = Spin(this, 0, 99);
    qsos_ = Spin(this, 1, 50);
    rowDistance_ = Spin(this, 1, 999);
    // A call takes one or two rows.
    callRows_ = Spin(this, 1, 2);
    page->addRow(QStringLiteral("Labels per row"), perRow_);
    page->addRow(QStringLiteral("Labels per column"), perColumn_);
    page->addRow(QStringLiteral("Margin/mm horizontal"), marginH_);
    page->addRow(QStringLiteral("Margin/mm vertical"), marginV_);
    shiftH_ = new QLineEdit(this);
    shiftV_ = new QLineEdit(this);
    shiftH_->setObjectName(QStringLiteral("ShiftH"));
    shiftV_->setObjectName(QStringLiteral("ShiftV"));
    auto* shift = new QHBoxLayout;
    shift->addWidget(shiftH_);
    shift->addWidget(shiftV_);
    page->addRow(QStringLiteral("Shift/mm"), shift);
    labelSize_ = new QLabel(this);
    page->addRow(QStringLiteral("Label/mm"), labelSize_);
    twist_ = new QCheckBox(QStringLiteral("Twist paper"), this);
    page->addRow(twist_);
    printerPaper_ = new QCheckBox(QStringLiteral("Use printer settings"), this);
    page->addRow(printerPaper_);
    paperWidth_ = Spin(this, 10, 2000);
    paperHeight_ = Spin(this, 10, 2000);
    auto* paper = new QHBoxLayout;
    paper->addWidget(paperWidth_);
    paper->addWidget(new QLabel(QStringLiteral("x"), this));
    paper->addWidget(paperHeight_);
    page->addRow(QStringLiteral("Width x Height / mm"), paper);
    left->addLayout(page);
    main->addLayout(left);
    // The rows and texts of the card in a second column, so that the window fits a screen.
    left = new QVBoxLayout;
    page = new QFormLayout;
    page->addRow(QStringLiteral("QSOs / card"), qsos_);
    page->addRow(QStringLiteral("Row distance"), rowDistance_);
    crossOut_ = new QCheckBox(QStringLiteral("Cross out empty lines "), this);
    page->addRow(crossOut_);
    dateFormat_ = new QComboBox(this);
    // The index of the chosen entry is stored as the DateFormat value, so these entries must stay
    // in the order of that enumeration.
    for (const char* f : {"YYYY-MM-DD", "MM/DD/YYYY", "MM/DD, YYYY", "mon DD, YYYY", "DD.MM.YYYY", "DD.mon YYYY"})
        dateFormat_->addItem(QString::fromLatin1(f));
    page->addRow(QStringLiteral("Date format"), dateFormat_);
    freqFormat_ = new QComboBox(this);
    // Likewise the index is stored as the FreqFormat value.
    for (const char* f : {"Band (MHz)", "Band m", "xx.x (MHz)", "xx.xxx (MHz)", "xxxxx (kHz)"})
        freqFormat_->addItem(QString::fromLatin1(f));
    page->addRow(QStringLiteral("Freq. format"), freqFormat_);
    zeroCode_ = new QComboBox(this);
    // The index, not the number shown, is stored as zeroCode.
    for (const char* f : {"48 (ASCII)", "216", "232", "248"}) zeroCode_->addItem(QString::fromLatin1(f));
    page->addRow(QStringLiteral("Code for \"Zero\""), zeroCode_);
    page->addRow(QStringLiteral("Call sign rows"), callRows_);
    via_ = new QCheckBox(QStringLiteral("'via'"), this);
    manager_ = new QCheckBox(QStringLiteral("manager"), this);
    page->addRow(via_);
    page->addRow(manager_);
    sentNrMax_ = Spin(this, 0, 99);
    sentNrMax_->setObjectName(QStringLiteral("SentNrMax"));
    page->addRow(QStringLiteral("Sent Nr. max."), sentNrMax_);
    colours_ = new QComboBox(this);
    // Index 1 is stored as asDesigned, index 0 as always black.
    colours_->addItems({QStringLiteral("always black"), QStringLiteral("as designed")});
    page->addRow(QStringLiteral("Print characters"), colours_);
    remarkText_ = new QLineEdit(this);
    pseText_ = new QLineEdit(this);
    tnxText_ = new QLineEdit(this);
    swlText_ = new QLineEdit(this);
    // These texts are cut to 50 Latin-1 characters when stored, matching their input limit.
    for (QLineEdit* e : {remarkText_, pseText_, tnxText_, swlText_}) e->setMaxLength(50);
    page->addRow(QStringLiteral("Remark"), remarkText_);
    page->addRow(QStringLiteral("PSE"), pseText_);
    page->addRow(QStringLiteral("TNX"), tnxText_);
    page->addRow(QStringLiteral("SWL rprt"), swlText_);
    left->addLayout(page);
    left->addStretch();
    main->addLayout(left);

    auto* right = new QVBoxLayout;
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    right->addWidget(preview_, 1);
    auto* previewOptions = new QHBoxLayout;
    swl_ = new QCheckBox(QStringLiteral("SWL"), this);
    empty_ = new QCheckBox(QStringLiteral("Empty"), this);
    previewOptions->addWidget(swl_);
    previewOptions->addWidget(empty_);
    right->addLayout(previewOptions);
    auto* buttons = new QHBoxLayout;
    auto* store = new QPushButton(QStringLiteral("Ok / Store"), this);
    auto* discard = new QPushButton(QStringLiteral("Escape / Discard"), this);
    auto* test = new QPushButton(QStringLiteral("Test Print"), this);
    auto* printerButton = new QPushButton(QStringLiteral("Set printer"), this);
    buttons->addWidget(store);
    buttons->addWidget(discard);
    buttons->addWidget(test);
    buttons->addWidget(printerButton);
    connect(printerButton, &QPushButton::clicked, this, [this] {
        // Without a callback the button only works the page out again.
        if (setPrinter) setPrinter();
        fieldsToLayout(true);  // the printer's paper may have changed the labels' room
    });
    right->addLayout(buttons);
    main->addLayout(right, 1);

    // Choosing another element loads its values into the shared fields.
    connect(chooser_, &QComboBox::currentIndexChanged, this, [this](int i) { choose(i); });
    // Element and card fields write back without the page, so they leave the label pitch as it is.
    for (QSpinBox* s : {left_, top_, height_, width_, pen_, qsos_, rowDistance_, callRows_, sentNrMax_})
        connect(s, &QSpinBox::valueChanged, this, [this] { fieldsToLayout(); });
    for (QCheckBox* b : {bold_, italic_, underline_, crossOut_, via_, swl_, empty_})
        connect(b, &QCheckBox::toggled, this, [this] { fieldsToLayout(); });
    // The page: the label pitch follows from the shift and the room on the paper.
    for (QSpinBox* s : {perRow_, perColumn_, marginH_, marginV_, paperWidth_, paperHeight_})
        connect(s, &QSpinBox::valueChanged, this, [this] { fieldsToLayout(true); });
    for (QCheckBox* b : {labels_, twist_, printerPaper_})
        connect(b, &QCheckBox::toggled, this, [this] { fieldsToLayout(true); });
    // textEdited is raised only by typing, not by setText, so filling the shift fields from the
    // layout cannot work the pitch out again.
    for (QLineEdit* e : {shiftH_, shiftV_})
        connect(e, &QLineEdit::textEdited, this, [this] { fieldsToLayout(true); });
    connect(manager_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) via_->setChecked(false);  // "manager" prints the call without its manager
        fieldsToLayout();
    });
    for (QComboBox* c : {dateFormat_, freqFormat_, zeroCode_, colours_, picture_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { fieldsToLayout(); });
    connect(font_, &QFontComboBox::currentFontChanged, this, [this] { fieldsToLayout(); });
    for (QLineEdit* e : {colour_, text_, remarkText_, pseText_, tnxText_, swlText_})
        connect(e, &QLineEdit::textEdited, this, [this] { fieldsToLayout(); });
    connect(store, &QPushButton::clicked, this, &QDialog::accept);
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
    // Test Print hands the current layout and the sample card to the caller's callback, if one is
    // set.
    connect(test, &QPushButton::clicked, this, [this] {
        if (testPrint) testPrint(layout_, sampleCard());
    });
    // Filling the fields once shows the default layout and its preview before the caller sets its
    // own.
    layoutToFields();
}

// The layout's own paper when it has one; otherwise the printer's paper from the callback, or 140
// x 90 mm when there is no callback.
std::pair<int, int> TQslLayoutForm::paperMm() const {
    if (!layout_.printerPaper) return {layout_.paperWidth, layout_.paperHeight};
    if (printerPaperMm) return printerPaperMm();
    return {140, 90};
}

// Sizes are kept in tenths of a millimetre and shown with one decimal; e.g. a pitch of 705 shows
// as 70.5.
QString TQslLayoutForm::labelSizeText() const {
    const auto [paperWidth, paperHeight] = paperMm();
    const auto [largestH, largestV] = LargestLabel(layout_, paperWidth, paperHeight);
    return QStringLiteral("max. %1 x %2, pitch %3 x %4")
        .arg(largestH / 10.0, 0, 'f', 1)
        .arg(largestV / 10.0, 0, 'f', 1)
        .arg(layout_.pitchH / 10.0, 0, 'f', 1)
        .arg(layout_.pitchV / 10.0, 0, 'f', 1);
}

void TQslLayoutForm::showLabelSize() { labelSize_->setText(labelSizeText()); }

// Replaces the whole layout and refills the fields for the element chosen now.
void TQslLayoutForm::setQslLayout(const QslLayout& layout) {
    layout_ = layout;
    layoutToFields();
}

// When the chooser shows another index, setting it raises currentIndexChanged and re-enters choose
// with the clamped value before the fields are loaded here.
void TQslLayoutForm::choose(int element) {
    element_ = std::clamp(element, 0, kElements - 1);
    if (chooser_->currentIndex() != element_) chooser_->setCurrentIndex(element_);
    layoutToFields();
}

// A fixed sample for the preview and the test print, built from one QSO formatted by the layout,
// turned into a listener report when SWL is ticked and left without texts when Empty is ticked.
CardData TQslLayoutForm::sampleCard() const {
    CardData card;
    card.callText = "XX0XXX via XX0XXX";
    card.swl = swl_->isChecked();
    card.empty = empty_->isChecked();
    card.entity = "XX";
    const QsoRecord sample = [] {
        QsoRecord r;
        r.date = {17, 6, 2001};
        r.utc1 = {5, 14};
        r.band = 4;
        r.mode = 0;
        r.frequencyHz = 14025000;
        r.sentRst = "599";
        r.name = "NAME";
        return r;
    }();
    // At most three rows, fewer when the layout has fewer QSOs per card; e.g. with five per card
    // the painter crosses out rows four and five when cross-out is on.
    for (int i = 0; i < std::min(layout_.qsosPerCard, 3); ++i) {
        CardRow row = CardRowOf(sample, layout_);
        if (card.swl) {
            row.rst = "599";
            row.remark = "wkd XX0XXX";
        }
        card.rows.push_back(row);
    }
    return card;
}

QImage TQslLayoutForm::preview() const {
    // The card is painted at full printer size at origin 0,0 on a white image, so positions are
    // those of a real card before the preview scales it down.
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintQslCard(p, layout_, sampleCard(), QPoint(0, 0), dataDir_);
    // Ending the painter finishes drawing before the image is returned.
    p.end();
    return image;
}

void TQslLayoutForm::redraw() {
    showLabelSize();
    const QImage image = preview();
    preview_->setPixmap(QPixmap::fromImage(image.scaled(static_cast<int>(kPreviewWidth * kPreviewScale),
                                                        static_cast<int>(kPreviewHeight * kPreviewScale),
                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TQslLayoutForm::layoutToFields() {
    // loading_ keeps the signals raised by each setValue, setChecked and setCurrentIndex below
    // from calling fieldsToLayout while the fields are only half filled.
    loading_ = true;
    // Texts are the fixed items and free texts, all below the first line; pictures are everything
    // from the first picture on.
    const bool isLine = element_ >= kFirstLine && element_ < kFirstPicture;
    const bool isPicture = element_ >= kFirstPicture;
    const bool isText = element_ < kFirstLine;
    if (isText) {
        const TextElement& e = element_ < kFirstFree ? layout_.items[static_cast<std::size_t>(element_)]
                                                     : layout_.freeTexts[static_cast<std::size_t>(element_ - kFirstFree)];
        left_->setValue(e.left);
        top_->setValue(e.top);
        height_->setValue(e.height);
        bold_->setChecked(e.style & 1);
        italic_->setChecked(e.style & 2);
        underline_->setChecked(e.style & 4);
        font_->setCurrentFont(QFont(QString::fromStdString(e.font)));
        // The stored colour, red in the low byte, is shown as #rrggbb.
        colour_->setText(QColor(e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF).name());
        // Texts are shown as Latin-1, the encoding they are stored in.
        text_->setText(QString::fromLatin1(e.text.c_str()));
    } else if (isLine) {
        const LayoutLine& l = layout_.lines[static_cast<std::size_t>(element_ - kFirstLine)];
        left_->setValue(l.left);
        top_->setValue(l.top);
        width_->setValue(l.width);
        height_->setValue(l.height);
        pen_->setValue(l.pen);
        colour_->setText(QColor(l.colour & 0xFF, (l.colour >> 8) & 0xFF, (l.colour >> 16) & 0xFF).name());
    } else {
        const LayoutPicture& p = layout_.pictures[static_cast<std::size_t>(element_ - kFirstPicture)];
        left_->setValue(p.left);
        top_->setValue(p.top);
        // The name matches in any case; a name not among the offered files falls back to the empty
        // entry.
        picture_->setCurrentIndex(std::max(0, picture_->findText(QString::fromStdString(p.name), Qt::MatchFixedString)));
    }
    // Only the fields the chosen kind uses are enabled; the Text field only for free texts, since
    // fixed items are filled in when painting.
    for (QWidget* w : std::initializer_list<QWidget*>{bold_, italic_, underline_, font_}) w->setEnabled(isText);
    text_->setEnabled(element_ >= kFirstFree && isText);
    width_->setEnabled(isLine);
    pen_->setEnabled(isLine);
    height_->setEnabled(!isPicture);
    colour_->setEnabled(!isPicture);
    picture_->setEnabled(isPicture);
    labels_->setChecked(layout_.labels);
    perRow_->setValue(layout_.perRow);
    perColumn_->setValue(layout_.perColumn);
    marginH_->setValue(layout_.marginH);
    marginV_->setValue(layout_.marginV);
    // The pitch shows in millimetres with one decimal.
    shiftH_->setText(QString::number(layout_.pitchH / 10.0, 'f', 1));
    shiftV_->setText(QString::number(layout_.pitchV / 10.0, 'f', 1));
    twist_->setChecked(layout_.twist);
    printerPaper_->setChecked(layout_.printerPaper);
    paperWidth_->setValue(layout_.paperWidth);
    paperHeight_->setValue(layout_.paperHeight);
    paperWidth_->setEnabled(!layout_.printerPaper);
    paperHeight_->setEnabled(!layout_.printerPaper);
    sentNrMax_->setValue(layout_.sentNrMax);
    qsos_->setValue(layout_.qsosPerCard);
    rowDistance_->setValue(layout_.rowDistance);
    crossOut_->setChecked(layout_.crossOut);
    dateFormat_->setCurrentIndex(static_cast<int>(layout_.dateFormat));
    freqFormat_->setCurrentIndex(static_cast<int>(layout_.freqFormat));
    zeroCode_->setCurrentIndex(layout_.zeroCode);
    callRows_->setValue(layout_.callRows);
    via_->setChecked(layout_.via);
    manager_->setChecked(layout_.manager);
    colours_->setCurrentIndex(layout_.asDesigned ? 1 : 0);
    remarkText_->setText(QString::fromLatin1(layout_.remarkText.c_str()));
    pseText_->setText(QString::fromLatin1(layout_.pseText.c_str()));
    tnxText_->setText(QString::fromLatin1(layout_.tnxText.c_str()));
    swlText_->setText(QString::fromLatin1(layout_.swlText.c_str()));
    // Cleared before redraw, so that edits from now on write back again.
    loading_ = false;
    redraw();
}

// Copies every widget back into layout_ and redraws; with page set it also works out the label
// pitch from the shift fields and the paper. Nothing happens while layoutToFields is filling the
// widgets.
void TQslLayoutForm::fieldsToLayout(bool page) {
    if (loading_) return;
    // A text that is not a colour, e.g. one still being typed, keeps the old colour; a valid one
    // is packed with red in the low byte.
    auto colour = [this](std::uint32_t old) {
        const QColor c(colour_->text());
        return c.isValid() ? static_cast<std::uint32_t>(c.red() | c.green() << 8 | c.blue() << 16) : old;
    };
    // Only the chosen element is written; every other element in layout_ keeps its values.
    if (element_ < kFirstLine) {
        TextElement& e = element_ < kFirstFree ? layout_.items[static_cast<std::size_t>(element_)]
                                               : layout_.freeTexts[static_cast<std::size_t>(element_ - kFirstFree)];
        // Positions stay within what the stored block takes.
        e.left = std::clamp(left_->value(), 0, 99999);
        e.top = std::clamp(top_->value(), 0, 99999);
        e.height = std::clamp(height_->value(), 1, 999);
        e.style = static_cast<std::uint8_t>((bold_->isChecked() ? 1 : 0) | (italic_->isChecked() ? 2 : 0) |
                                            (underline_->isChecked() ? 4 : 0));
        // Font names are cut to 30 Latin-1 characters and free texts to 100.
        e.font = font_->currentFont().family().toLatin1().left(30).toStdString();
        e.colour = colour(e.colour);
        if (element_ >= kFirstFree) e.text = text_->text().toLatin1().left(100).toStdString();
    } else if (element_ < kFirstPicture) {
        LayoutLine& l = layout_.lines[static_cast<std::size_t>(element_ - kFirstLine)];
        // Line values go in as the spin boxes give them; a line with left and top both below 1 is
        // not painted.
        l.left = left_->value();
        l.top = top_->value();
        l.width = width_->value();
        l.height = height_->value();
        l.pen = static_cast<std::uint16_t>(pen_->value());
        l.colour = colour(l.colour);
    } else {
        LayoutPicture& p = layout_.pictures[static_cast<std::size_t>(element_ - kFirstPicture)];
        p.left = left_->value();
        p.top = top_->value();
        // The empty entry stores an empty name, which the painter skips.
        p.name = picture_->currentText().toLatin1().left(30).toStdString();
    }
    layout_.labels = labels_->isChecked();
    layout_.perRow = perRow_->value();
    layout_.perColumn = perColumn_->value();
    layout_.marginH = marginH_->value();
    layout_.marginV = marginV_->value();
    layout_.twist = twist_->isChecked();
    layout_.printerPaper = printerPaper_->isChecked();
    layout_.paperWidth = paperWidth_->value();
    layout_.paperHeight = paperHeight_->value();
    // The paper fields are disabled while the printer's paper is used.
    paperWidth_->setEnabled(!layout_.printerPaper);
    paperHeight_->setEnabled(!layout_.printerPaper);
    layout_.sentNrMax = sentNrMax_->value();
    // Runs after the page fields are stored, so paperMm and SetLabelPitch see the new paper,
    // margins and label counts.
    if (page) {
        // A shift that is not a number keeps the pitch it had.
        const auto [paperWidth, paperHeight] = paperMm();
        const int shiftH = ParseShiftMm(ToCoreText(shiftH_->text())).value_or(layout_.pitchH);
        const int shiftV = ParseShiftMm(ToCoreText(shiftV_->text())).value_or(layout_.pitchV);
        SetLabelPitch(layout_, paperWidth, paperHeight, shiftH, shiftV);
    }
    layout_.qsosPerCard = qsos_->value();
    layout_.rowDistance = rowDistance_->value();
    layout_.crossOut = crossOut_->isChecked();
    // A combo box with no selection gives -1, which is stored as 0.
    layout_.dateFormat = static_cast<DateFormat>(std::max(0, dateFormat_->currentIndex()));
    layout_.freqFormat = static_cast<FreqFormat>(std::max(0, freqFormat_->currentIndex()));
    layout_.zeroCode = std::max(0, zeroCode_->currentIndex());
    layout_.callRows = callRows_->value();
    layout_.via = via_->isChecked();
    layout_.manager = manager_->isChecked();
    layout_.asDesigned = colours_->currentIndex() == 1;
    layout_.remarkText = remarkText_->text().toLatin1().left(50).toStdString();
    layout_.pseText = pseText_->text().toLatin1().left(50).toStdString();
    layout_.tnxText = tnxText_->text().toLatin1().left(50).toStdString();
    layout_.swlText = swlText_->text().toLatin1().left(50).toStdString();
    // Every change repaints the preview and the label size, so both follow each edit.
    redraw();
}

}  // namespace orvane
