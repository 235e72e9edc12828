/*
 * Shows the progress of long work done on the GUI thread and lets the user cancel it. ShowProgress
 * sets both lines and their colours, shows and draws the window at once; StepProgress moves the
 * gauge through the ProgressGauge state and pumps events, returning false once a cancel has been
 * taken; HideProgress hides the window and resets that state. A cancel comes from the Escape
 * button or, while that button is shown, from reject().
 */
#include "base/ui/TbarForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"

namespace orvane {

namespace {

// The Colour value is taken as a QRgb and set as the label's text colour.
void SetColour(QLabel* label, Colour c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(c)));
    label->setPalette(p);
}

}  // namespace

TbarForm::TbarForm(QWidget* parent)
    : QDialog(parent),
      title_(new QLabel(this)),
      text_(new QLabel(this)),
      gauge_(new QProgressBar(this)),
      escape_(new QPushButton(QStringLiteral("Escape"), this)) {
    setObjectName(QStringLiteral("TbarForm"));
    setWindowTitle(QStringLiteral("Orvane"));
    setWindowModality(Qt::ApplicationModal);
    // The close button is removed from the frame; reject() covers the routes that remain.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    gauge_->setRange(0, 100);
    escape_->hide();
    // Not auto-default, so the Escape button does not become the button that Return presses.
    escape_->setAutoDefault(false);
    connect(escape_, &QPushButton::clicked, this, [this] { state_.cancel(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(text_);
    layout->addWidget(gauge_);
    layout->addWidget(escape_, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
}

// Override cursors stack in Qt, so each busy(true) needs its own busy(false).
void TbarForm::busy(bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void TbarForm::ShowProgress(const std::string& title, const std::string& text, Colour titleColour, int percent,
                            Colour textColour) {
    title_->setText(FromCoreText(title));
    text_->setText(FromCoreText(text));
    SetColour(title_, titleColour);
    SetColour(text_, textColour);
    state_.set(percent);
    // The gauge shows the value ProgressGauge keeps, which may differ from the percent passed.
    gauge_->setValue(state_.percent());
    if (!isVisible()) show();
    raise();
    repaint();
    // The work starts at once on this thread: the window is drawn before it does, and shows
    // both lines instead of an empty frame.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TbarForm::ShowEscape() { escape_->show(); }

bool TbarForm::StepProgress(int percent) {
    // The gauge is redrawn only when set() reports a change; gaugeRepaints_ counts those redraws.
    if (state_.set(percent)) {
        gauge_->setValue(state_.percent());
        gauge_->repaint();
        ++gaugeRepaints_;
    }
    // Only an offered Escape lets the user act; otherwise the desktop is merely kept from
    // taking the program for hung.
    if (escape_->isVisible()) QCoreApplication::processEvents();
    else QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // takeCancel reports a pending cancel, so the caller stops its work when this returns false.
    return !state_.takeCancel();
}

void TbarForm::HideProgress() {
    escape_->hide();
    hide();
    // The state is reset so that the next piece of work starts from a fresh gauge and with no
    // cancel pending.
    state_.reset();
}

void TbarForm::reject() {
    // Without the button shown, Esc and closing do nothing and the window stays up.
    if (escape_->isVisible()) state_.cancel();
}

QString TbarForm::titleText() const { return title_->text(); }
QString TbarForm::lineText() const { return text_->text(); }
int TbarForm::gaugeValue() const { return gauge_->value(); }

}  // namespace orvane
