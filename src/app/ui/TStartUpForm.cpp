/*
 * Collects start-up lines, which may come from any thread, and shows them on the window's own
 * thread in one colour chosen by the highest level seen so far. A level of 2 or more, a click on
 * the button while it still shows kSurvive, or any report sets keep_, and from then on
 * startAutoHide no longer arms the single-shot hide timer. The same window also shows the log file
 * check and repair reports and a thread activity table. That table is refreshed by a second timer
 * only while the window is visible, because hideEvent stops the timer and hides the table.
 */
#include "app/ui/TStartUpForm.h"

#include <algorithm>

#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/StartupMessages.h"
#include "log/LogCheckMessages.h"
#include "base/ui/QtMessages.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace {
// Delay between startAutoHide and the window hiding itself.
constexpr int kAutoHideMs = 15000;
// Refresh period of the thread table while it is shown.
constexpr int kThreadRefreshMs = 1000;
}

// Every child widget and both timers take this as parent, so Qt deletes them with the window;
// Qt::Window keeps the form a top-level window even when a parent is given.
TStartUpForm::TStartUpForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      lines_(new QPlainTextEdit(this)),
      hint_(new QLabel(FromCoreText(startmsg::kAutoHideHint), this)),
      button_(new QPushButton(FromCoreText(startmsg::kSurvive), this)),
      repair_(new QPushButton(FromCoreText(checkmsg::kRepairButton), this)),
      hideTimer_(new QTimer(this)),
      threads_(new QTableWidget(0, 5, this)),
      threadTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("TStartUpForm"));
    setWindowTitle(FromCoreText(startmsg::kWindowCaption));
    lines_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(threads_);
    layout->addWidget(hint_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(repair_);
    buttons->addWidget(button_);
    layout->addLayout(buttons);
    // Only showCheckReport makes the Repair button visible, and only when errors were found.
    repair_->hide();
    connect(repair_, &QPushButton::clicked, this, &TStartUpForm::repairRequested);
    resize(520, 300);
    // Single shot, so the window hides once; a further start() call restarts the full 15 seconds.
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    connect(button_, &QPushButton::clicked, this, &TStartUpForm::buttonClicked);
    threads_->setObjectName(QStringLiteral("ThreadTable"));
    threads_->setHorizontalHeaderLabels({QStringLiteral("Thread"), QStringLiteral("Id"), QStringLiteral("CPU s"),
                                         QStringLiteral("CPU %"), QStringLiteral("Running")});
    threads_->verticalHeader()->hide();
    threads_->setWordWrap(false);
    threads_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    threads_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    threads_->setSelectionMode(QAbstractItemView::NoSelection);
    // The table stays hidden until showThreadActivity asks for it.
    threads_->hide();
    connect(threadTimer_, &QTimer::timeout, this, &TStartUpForm::refreshThreadActivity);
}

void TStartUpForm::add(StartupLevel startupLevel, std::string text) {
    const int level = static_cast<int>(startupLevel);
    QString line = FromCoreText(text);
    // The widgets may only be touched on the window's thread, so a call from another thread queues
    // a lambda holding copies of level and line, which runs later from that thread's event loop.
    if (QThread::currentThread() == thread()) {
        addLine(level, line);
    } else {
        QMetaObject::invokeMethod(this, [this, level, line] { addLine(level, line); }, Qt::QueuedConnection);
    }
}

void TStartUpForm::addLine(int level, const QString& text) {
    // highest_ only rises here; showCheckReport is the only place that resets it.
    if (level > highest_) highest_ = level;
    // The palette colours the whole text, so earlier lines are recoloured too: after a level 1
    // line and then a level 2 line, every line turns red.
    QPalette pal = lines_->palette();
    pal.setColor(QPalette::Text, textColour());
    lines_->setPalette(pal);
    lines_->appendPlainText(text);
    if (level >= 2) keepOpen();
}

// For example, highest_ 1 gives blue and highest_ 0 gives black.
QColor TStartUpForm::textColour() const {
    if (highest_ >= 2) return Qt::red;
    if (highest_ >= 1) return Qt::blue;
    return Qt::black;
}

void TStartUpForm::startAutoHide() {
    // Once keep_ is set the timer is never armed again, whatever later calls arrive.
    if (!keep_) hideTimer_->start(kAutoHideMs);
}

void TStartUpForm::keepOpen() {
    // keep_ is never cleared, so the window stays open for the rest of the run.
    keep_ = true;
    hideTimer_->stop();
    hint_->clear();
    button_->setText(FromCoreText(startmsg::kExit));
}

void TStartUpForm::buttonClicked() {
    // The button's label selects the action: while it reads kSurvive a click keeps the window open
    // and relabels it kExit, and any later click hides the window.
    if (button_->text() == FromCoreText(startmsg::kSurvive)) keepOpen();
    else hide();
}

bool TStartUpForm::autoHideActive() const { return hideTimer_->isActive(); }
QString TStartUpForm::buttonText() const { return button_->text(); }
QString TStartUpForm::hintText() const { return hint_->text(); }
QString TStartUpForm::text() const { return lines_->toPlainText(); }

}  // namespace orvane

namespace orvane {

// keepOpen runs first so the report is not hidden by a pending timer; the level and the black text
// colour are reset because the report replaces the start-up lines.
void TStartUpForm::showCheckReport(const std::vector<std::string>& lines, const std::string& summary, bool errors) {
    setWindowTitle(FromCoreText(checkmsg::kCheckCaption));
    keepOpen();
    highest_ = 0;
    lines_->clear();
    QPalette pal = lines_->palette();
    pal.setColor(QPalette::Text, Qt::black);
    lines_->setPalette(pal);
    for (const std::string& line : lines) lines_->appendPlainText(FromCoreText(line));
    QString colour = errors ? QStringLiteral("red") : QStringLiteral("green");
    // The summary carries its own colour in an HTML span, escaped so its text cannot add markup,
    // independent of the palette.
    lines_->appendHtml(QStringLiteral("<span style=\"color:%1\">%2</span>")
                           .arg(colour, FromCoreText(summary).toHtmlEscaped()));
    // Clicking the visible button emits repairRequested.
    repair_->setVisible(errors);
    show();
    raise();
}

// Clears the text but keeps highest_ and the palette as the check report left them.
void TStartUpForm::startRepairReport() {
    setWindowTitle(FromCoreText(checkmsg::kRepairCaption));
    repair_->hide();
    lines_->clear();
}

void TStartUpForm::showThreadActivity() {
    keepOpen();  // the user asked for the window: it no longer hides itself
    threads_->show();
    // Grows the window only when it is shorter than 460: the height becomes 460 and the width at
    // least 560, so a wider window keeps its width.
    if (height() < 460) resize(std::max(width(), 560), 460);
    // Filled at once so the table is not empty until the first timer tick.
    refreshThreadActivity();
    threadTimer_->start(kThreadRefreshMs);
    show();
    raise();
}

void TStartUpForm::refreshThreadActivity() {
    // The same ThreadLoadTable member is fed on every refresh with the running threads and the
    // current steady-clock time.
    const std::vector<ThreadLoadLine> lines = threadLoad_.update(RunningThreads(), std::chrono::steady_clock::now());
    // The row count follows the returned lines, and every cell receives a new item on each
    // refresh.
    threads_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const ThreadLoadLine& line = lines[static_cast<std::size_t>(row)];
        const QString cells[] = {FromCoreText(line.name), QString::number(line.tid), FromCoreText(line.cpu),
                                 QString::number(line.percent), FromCoreText(line.runningFor)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Number columns are right-aligned; the name column keeps the default alignment.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            threads_->setItem(row, column, item);
        }
    }
}

bool TStartUpForm::threadTimerActive() const { return threadTimer_->isActive(); }

// Any hide, whether from the timer, Exit or the window system, ends the refreshing; only
// showThreadActivity shows the table and starts the timer again.
void TStartUpForm::hideEvent(QHideEvent* event) {
    // The table costs nothing while nobody looks at it.
    threadTimer_->stop();
    threads_->hide();
    QWidget::hideEvent(event);
}

// Appends without a level: no colour change, no effect on highest_ and no keepOpen.
void TStartUpForm::addPlainLine(const std::string& line) { lines_->appendPlainText(FromCoreText(line)); }

}  // namespace orvane
