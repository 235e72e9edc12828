// The window of an open VHF contest: the QSO with its serial number and locator, the own
// locator sent with it, the locators known for the call, distance points, squares and the
// longest distance in the score table. It works on the contest window's controller: logging,
// numbering, duplicates, rates, network and change of QSOs are the same.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contest/VhfWindowRules.h"
#include "contest/ui/TContChartForm.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace orvane {

class ContestEntryController;
class ContestKeyerLink;
class ContestNetLink;
class CountryTables;
class EntryField;
class Station;
class StationContestRadioLink;
struct CountryPanelInput;
struct OpenContest;

class TContVHFForm final : public QWidget {
    Q_OBJECT
public:
    TContVHFForm(Station& station, OpenContest& contest, QWidget* parent = nullptr);
    ~TContVHFForm() override;

    OpenContest& contest() { return contest_; }
    ContestEntryController& controller() { return *c_; }
    void refresh();
    void takeTransceiverReading(std::int64_t frequencyHz, int mode);

    QLineEdit* callField() const;
    QLineEdit* rcvdField() const;
    QLineEdit* sentField() const;
    QLineEdit* sentLocatorField() const;
    QLineEdit* multiField() const;
    QTableWidget* scoreTable() const { return score_; }
    QTableWidget* locatorGrid() const { return locators_; }
    QTableWidget* table() const { return table_; }
    QLabel* errorLine() const { return error_; }

    // "&Square Map": the worked-locator map on this contest's QSOs and hours (at most 48); a
    // logged QSO's square goes onto it.
    std::function<void(std::vector<VhfMapSquare> qsos, int hours)> showSquareMap;
    std::function<void(const VhfMapSquare& qso)> squareLogged;
    // "&DX spot": the spot window with the call, frequency and locator.
    std::function<void(const std::string& call, std::int64_t frequencyHz, const std::string& remark)> openDxSpot;
    // "Show &Chart": "Contest Statistics" of this contest, rebuilt after every QSO taken in while
    // it is shown.
    void showChart();
    TContChartForm* chartForm() const { return chart_; }
    QPushButton* showChartButton() const { return chartButton_; }
    // Ctrl+W or Alt+W.
    std::function<void()> toggleWorkedMultis;
    // The main window's country and locator display: after the call was resolved, and again
    // when the received exchange brought another locator.
    std::function<void(const CountryPanelInput& station)> showWorkedStation;

signals:
    void closed(TContVHFForm* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void connectFields();
    void render();
    void renderLog();
    void renderScore();
    void renderLocators();
    bool handleKey(QObject* watched, QKeyEvent* key);
    bool isWindowKey(const QKeyEvent* key) const;
    void typedRcvd(const QString& text);
    void callChanged();
    void chooseLocator(int cell);
    void takeWorkedLocator();
    void afterRcvdChange(const std::string& locatorBefore);
    void showStation();
    void logQso(bool plus);
    void undoLog();
    void focus(QLineEdit* field);
    bool leaveSentLocator();

    Station& station_;
    OpenContest& contest_;
    std::shared_ptr<const CountryTables> tables_;
    std::unique_ptr<StationContestRadioLink> radioLink_;
    std::unique_ptr<ContestKeyerLink> keyerLink_;
    std::unique_ptr<ContestEntryController> c_;
    std::unique_ptr<ContestNetLink> netLink_;
    KnownLocatorGrid grid_;
    std::string gridCall_;

    EntryField *call_, *sentRst_, *sent_, *sentLocator_, *rcvdRst_, *rcvd_, *multi_, *points_, *kHz_, *utc_;
    QComboBox* mode_;
    QLabel *date_, *multiLabel_, *error_, *double_, *hourRate_, *tenRate_, *locatorHint_, *summary_;
    QGroupBox* entry_;
    QPushButton *log_, *undo_, *remove_, *lock_, *bandUp_, *bandDown_, *squareMap_, *chartButton_, *dxSpot_;
    QPointer<TContChartForm> chart_;
    void updateChart();
    QTableWidget* locators_;
    QTableWidget* score_;
    QTableWidget* table_;
    QTimer* timer_;
    bool rendering_ = false;
    bool cantonAsked_ = false;
    std::size_t shownCount_ = static_cast<std::size_t>(-1);
    std::uint64_t shownChanges_ = 0;
    std::uint64_t shownRevision_ = static_cast<std::uint64_t>(-1);
};

}  // namespace orvane
