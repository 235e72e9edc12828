// Log editing in the main window: "Group Modify" of the QSO and the Contest menu (a period,
// then the window) and the log editors of "Edit Log".
#pragma once

#include <QObject>

class QWidget;

namespace orvane {

class MainMenu;
class Station;
class TGroupModifyForm;
class TQSOEditForm;
class TSelYearForm;

class EditMenuCommands final : public QObject {
    Q_OBJECT
public:
    EditMenuCommands(Station& station, MainMenu& menu, TSelYearForm& period, QWidget* mainWindow);

    // "Group Modify": the period (yesterday to today for contests), then the window with "QSO"
    // or "Contest" ticked.
    void groupModify(bool contest);
    // "Edit Log" - "Short": the short editor on the newest yearly log, at its last QSO.
    void editShort();

    TGroupModifyForm& groupModifyForm() { return *groupModify_; }
    TQSOEditForm& shortEditor() { return *shortEditor_; }

private:
    Station& station_;
    TSelYearForm& period_;
    TGroupModifyForm* groupModify_;
    TQSOEditForm* shortEditor_;
};

}  // namespace orvane
