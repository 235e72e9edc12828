/*
 * Shows, in a tool window, the worked-multiplier text of whichever contest entry activeContest
 * returns. refresh() reads the entry's session change counter, record band and mode, stores them
 * with the entry pointer, and rebuilds the text flowed to the memo's width in characters. While
 * the window is visible a 300 ms timer compares those stored values with the entry's current ones
 * and calls refresh() on any difference. showEvent refreshes and starts the timer, hideEvent stops
 * it, and a resize refreshes so the text re-flows.
 */
#include "contest/ui/TMultiForm.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "contest/ContestChart.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestModule.h"

namespace orvane {

TMultiForm::TMultiForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Worked Multipliers"));
    memo_ = new QPlainTextEdit;
    memo_->setReadOnly(true);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    resize(420, 260);
    // The contest window tells nobody of its QSOs: a quick look at its counters is enough.
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, [this] {
        // An unset activeContest counts the same as no active entry.
        const ContestEntryController* c = activeContest ? activeContest() : nullptr;
        if (!c) {
            // With no entry the memo is cleared only once: refresh() sets shownFor_ to null, so
            // later ticks do nothing until an entry appears.
            if (shownFor_) refresh();
            return;
        }
        if (c != shownFor_ || c->contest().session.changes() != shownChanges_ || c->record().band != shownBand_ ||
            c->record().mode != shownMode_)
            refresh();
    });
}

void TMultiForm::refresh() {
    const ContestEntryController* entry = activeContest ? activeContest() : nullptr;
    shownFor_ = entry;
    if (!entry) {
        memo_->clear();
        return;
    }
    const ContestEntryController& c = *entry;
    shownChanges_ = c.contest().session.changes();
    shownBand_ = c.record().band;
    shownMode_ = c.record().mode;
    const QFontMetrics metrics(memo_->font());
    // The width in columns is the viewport width divided by the advance of '0': 400 px at 8 px a
    // digit gives 50. std::max keeps a zero advance from dividing by zero.
    const int width = memo_->viewport()->width() / std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    const std::string text = WorkedMultipliersText(*c.contest().selection.descriptor, c.scorer().lists(),
                                                   ContestBandOfBand(c.record().band), c.record().mode, width);
    memo_->setPlainText(FromCoreText(text));
}

void TMultiForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    timer_->start();
}

void TMultiForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

void TMultiForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize while hidden is skipped, because showEvent refreshes anyway.
    if (isVisible()) refresh();
}

}  // namespace orvane
