// Log editing in the main window: "Group Modify" of the QSO and the Contest menu (a period,
// then the window) and the log editors of "Edit Log".
#pragma once

#include <QObject>
#include <string>

class QWidget;

namespace orvane {

class MainMenu;
class Station;
class TEditForm;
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
    // The editor pair: the full editor when startFull, else the short one (yearly logs), each
    // opening the other when it closes with "Edit Full" or "Edit Short", on the same file and
    // position, until one is closed otherwise. fileName (empty: the newest yearly log) and
    // position (-1: the last QSO) come back as they were left. A contest file open in its window
    // is refused, unless the window itself asks (its "&Edit Log", which reloads afterwards).
    void OpenLogEditors(bool startFull, bool isYearLog, std::string& fileName, int& position,
                        bool fromContestWindow = false);

    TGroupModifyForm& groupModifyForm() { return *groupModify_; }
    TQSOEditForm& shortEditor() { return *shortEditor_; }
    TEditForm& fullEditor() { return *fullEditor_; }

private:
    Station& station_;
    TSelYearForm& period_;
    TGroupModifyForm* groupModify_;
    TQSOEditForm* shortEditor_;
    TEditForm* fullEditor_;
    QWidget* mainWindow_;
};

}  // namespace orvane
