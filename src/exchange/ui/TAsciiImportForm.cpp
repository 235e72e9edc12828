/*
 * Shows the ASCII import dialog. The text file's non-empty lines go into an editor, and a
 * transformation mask with its legend, a year and four buttons sit around it. The mask is bound by
 * reference to the caller's string and rewritten on every edit, so it outlives the dialog. Both
 * import buttons take the editor's current lines and pass them to ImportMaskedYear for one year or
 * for every year found. They write back the lines left over, which can then be stored to a file.
 */
#include "exchange/ui/TAsciiImportForm.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/QtMessages.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "exchange/MaskImport.h"
#include "log/LogFiles.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"

namespace orvane {

TAsciiImportForm::TAsciiImportForm(AdifImportServices services, std::string& mask, std::string operatorName, QWidget* parent)
    : QDialog(parent), s_(services), mask_(mask), operator_(std::move(operatorName)) {
    setObjectName(QStringLiteral("TAsciiImportForm"));
    setWindowTitle(QStringLiteral("ASCII import"));
    // An empty mask is replaced by the default, and this writes into the caller's string too.
    if (mask_.empty()) mask_ = std::string(kDefaultImportMask);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Transformation mask"), this));
    maskEdit_ = new QLineEdit(FromCoreText(mask_), this);
    maskEdit_->setFont(fixed);
    maskEdit_->setMaxLength(static_cast<int>(kImportMaskLength));
    // Every change to the edit updates the referenced mask at once, so the import buttons always
    // use the mask as shown.
    connect(maskEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { mask_ = ToCoreText(t); });
    layout->addWidget(maskEdit_);
    for (const char* legend : {"B... Meter | H... MHz or kHz | O... Mode | D Day | M Month (or Jan..Dec) | Y Year | h hour | m min",
                               "C... Call | S... Sent RST | R... Rcvd RST | N Name | Q QTH | e Remarks | d District | L Locator | "
                               "x qsl sent | X qsl rcvd | P print qsl"})
        layout->addWidget(new QLabel(QString::fromLatin1(legend), this));
    layout->addWidget(new QLabel(QStringLiteral("File input"), this));
    input_ = new QPlainTextEdit(this);
    input_->setFont(fixed);
    input_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(input_, 1);
    auto* buttons = new QHBoxLayout;
    year_ = new QSpinBox(this);
    year_->setRange(1950, 2050);
    // The current year is clamped to the spin box range, so 1900 becomes 1950 and 2049 stays 2049.
    year_->setValue(std::clamp(s_.logs.currentYear(), 1950, 2050));
    buttons->addWidget(year_);
    auto* oneYear = new QPushButton(QStringLiteral("Import year"), this);
    auto* all = new QPushButton(QStringLiteral("Import all"), this);
    storeButton_ = new QPushButton(QStringLiteral("Store skipped lines"), this);
    storeButton_->setEnabled(false);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    for (QPushButton* b : {oneYear, all, storeButton_, exit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(oneYear, &QPushButton::clicked, this, &TAsciiImportForm::importYear);
    connect(all, &QPushButton::clicked, this, &TAsciiImportForm::importAll);
    connect(storeButton_, &QPushButton::clicked, this, &TAsciiImportForm::storeSkipped);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // Replaceable, like the choosers in the other command classes; an empty answer stores nothing.
    chooseSkippedFile = [this] { return QFileDialog::getSaveFileName(this, QStringLiteral("Store skipped lines")); };
    resize(900, 500);
}

// Empty lines are dropped, so blank lines the user types never reach the import or the stored
// file.
std::vector<std::string> TAsciiImportForm::lines() const {
    std::vector<std::string> out;
    for (const QString& line : input_->toPlainText().split(QLatin1Char('\n')))
        if (!line.isEmpty()) out.push_back(ToCoreText(line));
    return out;
}

void TAsciiImportForm::setLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& l : lines) text << FromCoreText(l);
    input_->setPlainText(text.join(QLatin1Char('\n')));
    // Store skipped lines is enabled only while lines remain.
    storeButton_->setEnabled(!lines.empty());
}

// Splits on '\n' and drops one trailing '\r' per line. Empty lines are kept out of the list but
// still count for the longest length, so "ab\r\n\r\ncde" gives "ab" and "cde" with a longest
// length of 3.
bool TAsciiImportForm::loadFile(const std::string& path) {
    ProgressShown shown(s_.progress, "Checking text file.", "Please wait ...", false);
    IoResult<std::string> read = ReadWholeFile(s_.fs, path);
    if (!read.ok()) {
        s_.messages.error("Error reading file " + path + ". Import aborted.");
        return false;
    }
    std::vector<std::string> lines;
    std::size_t longest = 0;
    std::string_view text = read.value;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string line(text.substr(0, nl));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        longest = std::max(longest, line.size());
        if (!line.empty()) lines.push_back(std::move(line));
        // Without a further newline the rest is the last line and the loop ends.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    setLines(lines);
    // The mask may reach as far as the longest line.
    maskEdit_->setMaxLength(static_cast<int>(std::max(kImportMaskLength, longest)));
    return true;
}

void TAsciiImportForm::importYear() {
    std::vector<std::string> all = lines();
    MaskImportResult r;
    {
        ProgressShown shown(s_.progress, "Searching / importing QSOs for " + std::to_string(year_->value()) + ".",
                            "Please wait ...", false);
        r = ImportMaskedYear(s_, all, mask_, year_->value(), operator_);
    }
    // A too-big result leaves the editor untouched, because setLines is skipped.
    if (r.tooBig) {
        s_.messages.error(r.message);
        return;
    }
    setLines(all);
    s_.messages.information(r.message);
}

void TAsciiImportForm::importAll() {
    std::vector<std::string> all = lines();
    std::vector<int> years;
    {
        ProgressShown shown(s_.progress, "Searching years", "Please wait ...", false);
        // The years come from the lines as read through the current mask, before any import
        // changes them.
        years = YearsOfLines(all, mask_);
    }
    long imported = 0, uncertain = 0;
    for (int year : years) {
        MaskImportResult r;
        {
            ProgressShown shown(s_.progress, "Searching / importing QSOs for " + std::to_string(year) + ".",
                                "Please wait ...", false);
            r = ImportMaskedYear(s_, all, mask_, year, operator_);
        }
        if (r.tooBig) {
            s_.messages.error(r.message);
            // Stops on a too-big year or a failed one. The lines left and the totals so far are
            // still shown below.
            break;
        }
        imported += r.imported;
        uncertain += r.uncertain;
        if (r.failed) break;
    }
    setLines(all);
    s_.messages.information(MaskImportMessage(imported, uncertain));
}

void TAsciiImportForm::storeSkipped() {
    const QString chosen = chooseSkippedFile();
    if (chosen.isEmpty()) return;
    std::string text;
    // Writes the editor's non-empty lines with CRLF endings. The target is replaced through a
    // temporary file beside it ending in ".~SK".
    for (const std::string& l : lines()) text += l + "\r\n";
    const std::string path = chosen.toStdString();
    if (!ReplaceFile(s_.fs, path, AtomicReplace::TemporaryBeside(path, ".~SK"), text).ok())
        s_.messages.error("Error writing file " + chosen.toStdString());
}

}  // namespace orvane
