// "Print QSLs": the QSOs of a period that still need a card ("&Collect"), shown one line per
// call with the card count; lines can be removed before "Print" prints from the chosen start
// label. The date of the last print moves on only when a job ran.
#pragma once

#include <QDialog>
#include <functional>

#include "qsl/PrintCollect.h"
#include "qsl/QslMarking.h"
#include "qsl/QslSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace orvane {

class DateField;
class Station;

class TQslPrintForm final : public QDialog {
    Q_OBJECT
public:
    TQslPrintForm(Station& station, QslSession& session, QWidget* parent = nullptr);

    // Normal mode: begin the day after the last print (not after the end), end today.
    void Open(double lastPrint, int perRow, int perColumn, int qsosPerCard);
    // Repeat and import mode: the list is given; the selection is not offered.
    void OpenFilled(int perRow, int perColumn, int qsosPerCard);
    void collect();
    // "Remove from list": the selected lines, or all others.
    void removeLines(bool selected);
    // "Toggle "Now Print"": the QSO under the cursor of the call's list onto the print list or off.
    void toggleNowPrint();
    // The popup menu: selects the lines whose call was sent a card already (any, or for every
    // band and mode still wanted), ready to be removed.
    void markAnySent();
    void markAllBandModesSent();
    // The layout's label grid and QSOs per card, again after "Show Layout" changed them.
    void setLabelGrid(int perRow, int perColumn, int qsosPerCard);

    QListWidget* list() const { return list_; }
    QTableWidget* callQsos() const { return qsos_; }
    QComboBox* choiceBox() const { return choice_; }
    DateField* beginField() const { return begin_; }
    DateField* endField() const { return end_; }
    int startColumn() const;
    int startRow() const;
    // The end date of the period (whole days), for the last print once a job ran.
    double endDate() const;

    // "Print": the list from the start label; true when a job ran (printed or kept).
    std::function<bool(int startColumn, int startRow)> print;
    // "Export": the list as an ADIF QSL print list.
    std::function<void()> exportList;
    // "Show worked countries" and "Show Layout" (setLabelGrid follows when the layout changed).
    std::function<void()> showCountries;
    std::function<void()> showLayout;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList();
    void showCallQsos();
    void setSelectionEnabled(bool on);
    // The logged QSOs of a call (of the current operator with that choice), by date and time.
    CallQsos qsosOfCall(const std::string& call) const;

    Station& station_;
    QslSession& session_;
    int q_ = 5;
    DateField* begin_;
    DateField* end_;
    QPushButton* collect_;
    QCheckBox* normal_;
    QCheckBox* contest_;
    QComboBox* choice_;
    QListWidget* list_;
    QTableWidget* qsos_;
    CallQsos shown_;
    QLabel* count_;
    QSpinBox* startColumn_;
    QSpinBox* startRow_;
};

}  // namespace orvane
