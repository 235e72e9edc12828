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
class QPushButton;
class QTableWidget;

namespace orvane {

class Station;

class TQslReceiveForm final : public QDialog {
    Q_OBJECT
public:
    TQslReceiveForm(Station& station, QslSession& session, QWidget* parent = nullptr);

    // Starts with an empty print list and an empty call; the caller exec()s the window.
    void Open();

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
    // The colour of the call field: pink for an entity never worked, light pink for one not
    // worked on the band and in the mode class of the row; none otherwise.
    QColor callColour() const;

    QTableWidget* grid() const { return grid_; }
    QLineEdit* callField() const { return call_; }
    QLineEdit* cashField() const { return cash_; }
    QLineEdit* swlField() const { return swlCall_; }
    QLineEdit* reportField() const { return swlReport_; }
    QString hintText() const;
    const CallQsos& shown() const { return shown_; }

    // Called by "Print" with the print list (the printing of the cards).
    std::function<void()> print;
    // "Export": the print list as an ADIF QSL print list.
    std::function<void()> exportList;
    // "QSL already sent. Send nevertheless ?" (Yes, No, Yes to All).
    AskAll askSendAgain;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void refresh();
    void fillGrid();
    int currentRow() const;
    bool add(const LoggedQso& q, bool extra = false);
    void colourCall();
    void swlChanged();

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
};

}  // namespace orvane
