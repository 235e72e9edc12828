// "QSL Receive": the call from an incoming card, the QSOs of that call with their QSL state,
// and the marks: received, sent, onto the print list, the cash of a direct card.
#pragma once

#include <QDialog>
#include <QColor>
#include <functional>
#include <vector>
#include <string>

#include "qsl/AllQuestion.h"
#include "qsl/QslMarking.h"
#include "qsl/QslSession.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace orvane {

class Station;

class TQslReceiveForm final : public QDialog {
    Q_OBJECT
public:
    TQslReceiveForm(Station& station, QslSession& session, QWidget* parent = nullptr);

    // Starts with an empty print list, an empty call and the start label 1/1 (each limited to
    // the labels of a row and of a column of the layout); the caller exec()s the window.
    void Open(int perRow = 1, int perColumn = 1, int qsosPerCard = 5);
    // The layout's label grid and QSOs per card, again after "Show Layout" changed them.
    void setLabelGrid(int perRow, int perColumn, int qsosPerCard);

    void setCall(const QString& call);
    void toggleReceived();
    void toggleSent();
    void addToPrintList();
    // "QSL rcvd + Add to print list if not yet sent" (Enter, double click).
    void receivedAndAdd();
    void receivedAndAddAllUnsent();
    void allReceivedAndAddUnsent();
    void extraPrint();
    void nextQsl();
    // "&Edit QSO" and "Edit Contest": the QSO under the cursor in its editor; the window is
    // filled again afterwards, as the editor may have changed the QSOs.
    void editQsoClicked();
    void editContestClicked();
    // The Delete key in the list view: every entry of that line's call leaves the print list.
    void removePrintLine(int line);
    // The colour of the call field: pink for an entity never worked, light pink for one not
    // worked on the band and in the mode class of the row; none otherwise.
    QColor callColour() const;

    QTableWidget* grid() const { return grid_; }
    QLineEdit* callField() const { return call_; }
    QLineEdit* cashField() const { return cash_; }
    QLineEdit* swlField() const { return swlCall_; }
    QLineEdit* reportField() const { return swlReport_; }
    QListWidget* printListView() const { return printView_; }
    QSpinBox* startColumnField() const { return startColumn_; }
    QSpinBox* startRowField() const { return startRow_; }
    QString hintText() const;
    const CallQsos& shown() const { return shown_; }

    // Called by "Print" with the start label (the printing of the cards of the print list).
    std::function<void(int startColumn, int startRow)> print;
    // The full log editor at that QSO (file index 0: the yearly log, no position).
    std::function<void(int fileIndex, int recordIndex)> editQso;
    // No QSO listed: a contest chosen by the user, in the contest log editor.
    std::function<void()> editContest;
    // "Show Layout": the layout designer; setLabelGrid follows when it changed.
    std::function<void()> showLayout;
    // "Export": the print list as an ADIF QSL print list.
    std::function<void()> exportList;
    // "QSL already sent. Send nevertheless ?" (Yes, No, Yes to All).
    AskAll askSendAgain;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fillGrid();
    int currentRow() const;
    bool add(const LoggedQso& q, bool extra = false);
    void colourCall();
    void swlChanged();
    void fillPrintView();
    // A letter or digit typed in the grid goes on in the call field; "-" and "/" add "/".
    bool typedIntoGrid(const QKeyEvent& key);

    Station& station_;
    QslSession& session_;
    CallQsos shown_;
    QLineEdit* call_;
    QLineEdit* cash_;
    QLineEdit* swlCall_;
    QLineEdit* swlReport_;
    std::vector<QPushButton*> perQso_;  // off while a listener's card is typed
    QLabel* hint_;
    QLabel* cards_;
    QTableWidget* grid_;
    QListWidget* printView_;
    QSpinBox* startColumn_;
    QSpinBox* startRow_;
    int qsosPerCard_ = 5;
};

}  // namespace orvane
