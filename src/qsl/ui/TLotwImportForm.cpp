/*
 * Builds the LOTW import dialog and takes a report through it in two passes. Load keeps the path,
 * runs the dry run under a wait cursor and fills the three counters and the memo with its result;
 * "Import now !" runs the real import on the same path, keeps its result and closes the dialog as
 * accepted, while "Abort" rejects it. Load has to come before the dialog is shown, since both the
 * path and the state of the import button come from it.
 */
#include "qsl/ui/TLotwImportForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"

namespace orvane {

namespace {

// The hourglass while the report is read.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restoring in the destructor ends the wait cursor even when the dry run or the import throws.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TLotwImportForm::TLotwImportForm(LotwServices services, QWidget* parent) : QDialog(parent), s_(std::move(services)) {
    setObjectName(QStringLiteral("TLotwImportForm"));
    setWindowTitle(QStringLiteral("Import LOTW QSL report"));
    auto* layout = new QVBoxLayout(this);
    auto* counters = new QGridLayout;
    read_ = new QLabel(QStringLiteral("0"), this);
    matching_ = new QLabel(QStringLiteral("0"), this);
    fresh_ = new QLabel(QStringLiteral("0"), this);
    int row = 0;
    // Each counter gets its caption in column 0 and its value label in column 1 of a grid row of
    // its own.
    for (auto [title, label] : {std::pair{"Read records:", read_}, std::pair{"Matching QSL records:", matching_},
                                std::pair{"New QSL records:", fresh_}}) {
        counters->addWidget(new QLabel(QString::fromLatin1(title), this), row, 0);
        counters->addWidget(label, row++, 1);
    }
    layout->addLayout(counters);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setReadOnly(true);
    memo_->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(memo_, 1);
    auto* buttons = new QHBoxLayout;
    import_ = new QPushButton(QStringLiteral("Import now !"), this);
    auto* abort = new QPushButton(QStringLiteral("Abort"), this);
    buttons->addWidget(import_);
    buttons->addStretch();
    buttons->addWidget(abort);
    layout->addLayout(buttons);
    connect(import_, &QPushButton::clicked, this, [this] { ImportNow(); });
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 480);
}

void TLotwImportForm::Load(const std::string& reportPath) {
    path_ = reportPath;
    memo_->clear();
    LotwDryRun run;
    {
        // The inner scope ends the wait cursor before the counters and the memo are filled in.
        BusyCursor busy;
        run = LotwDryRunOf(s_, reportPath);
    }
    read_->setText(QString::number(run.counters.read));
    matching_->setText(QString::number(run.counters.matching));
    fresh_->setText(QString::number(run.counters.fresh));
    QStringList lines;
    for (const std::string& line : run.memo) lines << FromCoreText(line);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    // When the report could not be opened, "Import now !" is disabled and only "Abort" is left.
    import_->setEnabled(run.opened);
}

void TLotwImportForm::ImportNow() {
    {
        // The wait cursor is gone before accept() closes the dialog; the result stays readable
        // through result() afterwards.
        BusyCursor busy;
        result_ = ImportLotwReport(s_, path_);
    }
    accept();
}

QString TLotwImportForm::memoText() const { return memo_->toPlainText(); }

// The counters as "read/matching/new", e.g. "12/10/3".
QString TLotwImportForm::countersText() const {
    return read_->text() + QLatin1Char('/') + matching_->text() + QLatin1Char('/') + fresh_->text();
}

}  // namespace orvane
