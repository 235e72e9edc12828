/*
 * A line edit and a tool button whose menu holds a calendar; the text alone holds the date. date()
 * parses the text and holds it between minimum and maximum. setDate writes a held date back in the
 * program's form. Both a calendar click and finished typing go through setDate, so the shown text
 * is always rewritten in that form. The limits are passed to the calendar as well.
 */
#include "base/ui/DateField.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "base/DateTime.h"

namespace orvane {

DateField::DateField(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)), calendar_(new QCalendarWidget) {
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);  // Tab goes from date to date
    button_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button_);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar_);
    menu->addAction(holder);
    button_->setMenu(menu);
    // Opening the menu moves the calendar to the typed date; a text that is no date leaves the
    // calendar's selection as it was.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const QDate shown = date();
        if (shown.isValid()) calendar_->setSelectedDate(shown);
    });
    connect(calendar_, &QCalendarWidget::clicked, this, [this, menu](const QDate& d) {
        setDate(d);
        menu->close();
        edit_->setFocus();
    });
    // A date the user finished typing is shown again in the program's form.
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        const QDate d = date();
        if (d.isValid()) setDate(d);
    });
    setFocusProxy(edit_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
}

// std::clamp needs minimum_ not after maximum_. A date below the range becomes the minimum:
// 1850-03-02 gives 1900-01-01.
QDate DateField::held(const QDate& d) const { return std::clamp(d, minimum_, maximum_); }

QDate DateField::date() const {
    const std::optional<CivilDate> d = ParseDateText(edit_->text().toStdString());
    return d ? held(QDate(d->year, d->month, d->day)) : QDate();
}

void DateField::setDate(const QDate& date) {
    // An invalid date leaves the text unchanged.
    if (!date.isValid()) return;
    const QDate d = held(date);
    edit_->setText(QString::fromStdString(DateText({d.year(), d.month(), d.day()})));
}

void DateField::setMinimumDate(const QDate& date) {
    // The text already shown is not held again here; date() holds it on its next read.
    minimum_ = date;
    calendar_->setMinimumDate(date);
}

void DateField::setMaximumDate(const QDate& date) {
    maximum_ = date;
    calendar_->setMaximumDate(date);
}

}  // namespace orvane
