/*
 * Shows the file's lines in an editable box under an editable mask, and on Start passes the box's
 * current lines and the mask to the start function. The lines it returns as skipped then replace
 * the box's text. After that run the Start button reads Exit and accepts the dialog. The store
 * button is enabled only when lines were skipped, and writes the box's non-empty lines to a chosen
 * file. The file chooser and the result message are std::function members set here to standard
 * dialogs, so they can be replaced.
 */
#include "contest/ui/TContestAsciiForm.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "contest/ContestMaskImport.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {
// Converts byte for byte as Latin-1 and passes the explicit length, so the view need not end in a
// null character.
QString Text(std::string_view t) { return QString::fromLatin1(t.data(), static_cast<int>(t.size())); }
}  // namespace

TContestAsciiForm::TContestAsciiForm(const std::vector<std::string>& lines, const std::string& mask, Start start,
                                     QWidget* parent)
    : QDialog(parent), startFn_(std::move(start)) {
    setWindowTitle(QStringLiteral("Import ASCII file"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Transformation mask")));
    mask_ = new QLineEdit(QString::fromStdString(mask));
    // The mask can never be typed longer than kContestMaskLength characters.
    mask_->setMaxLength(static_cast<int>(kContestMaskLength));
    mask_->setFont(fixed);
    layout->addWidget(mask_);
    for (std::string_view letters : {asciimsg::kLetters1, asciimsg::kLetters2}) layout->addWidget(new QLabel(Text(letters)));
    layout->addWidget(new QLabel(QStringLiteral("File input")));
    input_ = new QPlainTextEdit;
    input_->setFont(fixed);
    input_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString text;
    // Every line gets its own newline, so the box text ends in an empty line; run() drops that
    // again before the lines go to the start function.
    for (const std::string& line : lines) text += FromCoreText(line) + QLatin1Char('\n');
    input_->setPlainText(text);
    layout->addWidget(input_, 1);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("Start"));
    store_ = new QPushButton(QStringLiteral("Store skipped lines"));
    store_->setEnabled(false);
    buttons->addWidget(start_);
    buttons->addWidget(store_);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(900, 600);
    // The same button runs the import on the first click; once done_ is set, the next click closes
    // the dialog as accepted.
    connect(start_, &QPushButton::clicked, this, [this] { done_ ? accept() : run(); });
    connect(store_, &QPushButton::clicked, this, [this] { storeSkipped(); });
    chooseStoreFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Store skipped lines"), QString(),
                                            QStringLiteral("Text (*.txt);;All (*)"))
            .toStdString();
    };
    showResult = [this](const std::string& box) { QMessageBox::information(this, QStringLiteral("Import"), FromCoreText(box)); };
}

void TContestAsciiForm::run() {
    std::vector<std::string> lines;
    // Splitting on the newline gives an empty last element after a final newline. The loop below
    // removes only trailing empty lines, so blank lines between entries still reach the start
    // function.
    for (const QString& line : input_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(ToCoreText(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::string> skipped;
    result_ = startFn_(lines, ToCoreText(mask_->text()), skipped);
    QString left;
    for (const std::string& line : skipped) left += FromCoreText(line) + QLatin1Char('\n');
    // The box now holds only the skipped lines, and the user may correct them before storing.
    input_->setPlainText(left);
    done_ = true;
    start_->setText(QStringLiteral("Exit"));
    store_->setEnabled(!skipped.empty());
    if (showResult) showResult(result_);
}

void TContestAsciiForm::storeSkipped() {
    // An empty path, from a cancelled dialog or an unset chooser, returns without writing
    // anything.
    const std::string path = chooseStoreFile ? chooseStoreFile() : std::string();
    if (path.empty()) return;
    std::string bytes;
    // Empty lines of the box are left out and every stored line ends in CR LF.
    for (const QString& line : input_->toPlainText().split(QLatin1Char('\n')))
        if (!line.isEmpty()) bytes += ToCoreText(line) + "\r\n";
    // The path with a tilde appended is passed to ReplaceFile as its second name; any failure is
    // reported in an error box and the dialog stays open.
    if (!ReplaceFile(RealFileSystem(), path, path + "~", bytes).ok())
        QMessageBox::critical(this, QStringLiteral("Error"), FromCoreText("Error writing file " + path));
}

}  // namespace orvane
