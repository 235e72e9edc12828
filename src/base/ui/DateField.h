// A date typed in the form the program shows its dates ("Dec 11, 2026"; the numeric forms
// are taken too), with a calendar beside it for the mouse. Dates after the maximum are held
// at it.
#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace orvane {

class DateField final : public QWidget {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The typed date; invalid while the text is no date.
    QDate date() const;
    void setDate(const QDate& date);
    void setMinimumDate(const QDate& date);
    void setMaximumDate(const QDate& date);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }

private:
    QDate held(const QDate& date) const;

    QLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_;
    QDate minimum_{1900, 1, 1};
    QDate maximum_{9999, 12, 31};
};

}  // namespace orvane
