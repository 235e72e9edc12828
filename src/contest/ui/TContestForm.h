// The window of one open contest: the QSO being entered with its fields and keys, the error
// line, duplicates, new multipliers and points as they are typed, the score table and the
// rates, and the QSOs of the log. Its place: each new window 8 pixels lower and 16 further right
// than the one before. Closing it releases the contest. The rules live in its controller.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "contest/ui/TContChartForm.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace orvane {

class ContestEntryController;
struct CountryPanelInput;
class ContestNetLink;
class ContestKeyerLink;
class StationContestRadioLink;
class CountryTables;
class EntryField;
class Station;

struct OpenContest;
struct QtcLine;

class TContestForm final : public QWidget {
    Q_OBJECT
public:
    TContestForm(Station& station, OpenContest& contest, QWidget* parent = nullptr);
    ~TContestForm() override;

    OpenContest& contest() { return contest_; }
    ContestEntryController& controller() { return *c_; }
    // Shows the QSOs of the session and the entry again.
    void refresh();
    QTableWidget* table() const { return table_; }
    QTableWidget* scoreTable() const { return score_; }
    QLabel* summary() const { return summary_; }
    QLabel* errorLine() const { return error_; }
    QLineEdit* callField() const;
    QLineEdit* rcvdField() const;
    QLineEdit* sentField() const;
    // The active transceiver reports a frequency and mode: the entry follows.
    void takeTransceiverReading(std::int64_t frequencyHz, int mode);
    // Ctrl+W or Alt+W: the "Worked Multipliers" window on and off.
    std::function<void()> toggleWorkedMultis;
    // The main window's country panel: the station whose call is typed.
    std::function<void(const CountryPanelInput& station)> showWorkedStation;
    QPushButton* receiveQtcButton() const { return receiveQtc_; }
    QDialog* qtcReceiveWindow() const { return qtcReceiveWindow_; }
    QDialog* qtcSendWindow() const { return qtcSendWindow_; }
    QPushButton* sendQtcButton() const { return sendQtc_; }
    QLabel* qtcReceivable() const { return qtcReceivable_; }
    QLabel* qtcSendable() const { return qtcSendable_; }
    // "Receive QTC" and "Send QTC": the windows of the QTC traffic with the station worked; they
    // stay open beside the contest window until finished or aborted.
    void receiveQtc();
    void sendQtc();

    // "&Edit Log": the contest log editor on this file at its last QSO (a QSO in change mode goes
    // back first); afterwards the lists, the score and the chart are counted again from the file.
    void editLog();
    // Opens the editor on the stem at a record position (modal). Set by the menu commands, so
    // that "&Edit Full" alternates with the full log editor; without it the contest log editor
    // alone. Tests answer it.
    std::function<void(const std::string& stem, int position)> editContestLog;
    // "Show &Chart": "Contest Statistics" of this contest, rebuilt after every QSO taken in while
    // it is shown.
    void showChart();
    TContChartForm* chartForm() const { return chart_; }
    QPushButton* editLogButton() const { return editLog_; }
    QPushButton* showChartButton() const { return showChart_; }

signals:
    void closed(TContestForm* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void render();
    void showStation();
    void renderLog();
    void renderScore();
    bool isWindowKey(const QKeyEvent* key) const;
    bool handleKey(QObject* watched, QKeyEvent* key);
    void logQso(bool plus);
    void undoLog();
    void focusField(int field);
    void renderQtc();
    QtcLine qtcBase() const;

    Station& station_;
    OpenContest& contest_;
    std::shared_ptr<const CountryTables> tables_;
    // Before the controller, which tunes and sends through them to its end.
    std::unique_ptr<StationContestRadioLink> radioLink_;
    std::unique_ptr<ContestKeyerLink> keyerLink_;
    std::unique_ptr<ContestEntryController> c_;
    // After the controller: it leaves the network before the controller goes.
    std::unique_ptr<ContestNetLink> netLink_;

    EntryField *call_, *sentRst_, *sent_, *rcvdRst_, *rcvd_, *multi1_, *multi2_, *points_, *name_, *qth_, *kHz_,
        *utc_, *txId_;
    QComboBox* mode_;
    QLabel *date_, *multiLabel_, *error_, *double_, *hourRate_, *tenRate_, *bandChange_, *multiChange_, *multiBand_,
        *needed_, *summary_;
    QGroupBox* entry_;
    QPushButton *log_, *undo_, *remove_, *lock_, *bandUp_, *bandDown_;
    QPushButton *receiveQtc_ = nullptr, *sendQtc_ = nullptr;
    QLabel *qtcReceivable_ = nullptr, *qtcSendable_ = nullptr;
    void buildLogButtons(QHBoxLayout* buttons);
    void updateChart();
    QPushButton *editLog_ = nullptr, *showChart_ = nullptr;
    QPointer<TContChartForm> chart_;
    // The QTC windows stay open beside this one (one of each); closed as finished they store.
    QPointer<QDialog> qtcReceiveWindow_, qtcSendWindow_;
    QTableWidget* score_;
    QTableWidget* table_;
    QTimer* timer_;
    bool rendering_ = false;
    std::size_t shownCount_ = static_cast<std::size_t>(-1);
    std::uint64_t shownChanges_ = 0;
    std::uint64_t shownRevision_ = static_cast<std::uint64_t>(-1);
};

}  // namespace orvane
