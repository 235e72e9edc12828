// "Select Period": the shared modal dialog with which sorting, exports, printing, group modify
// and contest import ask for one year, a run of years or a date range, and optionally for the
// operators and whether contest QSOs count.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/OperatorFilter.h"
#include "base/PeriodSelection.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace orvane {

class DateField;

// The extra result of SelectPeriodOpCont.
struct PeriodOpCont {
    // In: false shows "incl. Contests" disabled and unticked (commands that read yearly logs only).
    bool contestsOffered = true;
    bool includeContests = false;
    OperatorFilter operators;
};

class TSelYearForm final : public QDialog {
    Q_OBJECT
public:
    explicit TSelYearForm(PeriodDialogServices services, QWidget* parent = nullptr);

    // true when the user confirmed with "Ok"; the request is filled in place.
    bool SelectPeriod(PeriodRequest& request);
    bool SelectPeriodOpCont(PeriodRequest& request, PeriodOpCont& extra);

    // The further operators of the station; by default one per operator settings file.
    std::function<std::vector<std::string>()> listOperators;

    QTabWidget* pages() const { return pages_; }
    QListWidget* yearList() const { return years_; }
    DateField* fromEdit() const { return from_; }
    DateField* toEdit() const { return to_; }
    QCheckBox* contestBox() const { return contests_; }
    QListWidget* operatorList() const { return operators_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* escapeButton() const { return escape_; }

public slots:
    void accept() override;

private:
    void keepOneRun();

    PeriodDialogServices s_;
    QTabWidget* pages_;
    QWidget* yearsPage_;
    QWidget* periodPage_;
    QListWidget* years_;
    DateField* from_;
    DateField* to_;
    QCheckBox* contests_;
    QListWidget* operators_;
    QPushButton* ok_;
    QPushButton* escape_;
    PeriodRequest* request_ = nullptr;
    bool adjusting_ = false;
};

}  // namespace orvane
