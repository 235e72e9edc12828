// "Worked Countries": the entities of the country file (those worked in the band range, or
// all) with a colour matrix of the range's bands, each cell in thirds for CW, FONE and REST
// (aqua worked, lime card, green LoTW, green under lime for both), the total, the summary per
// band, the "Confirmed =" rule, the text exports and the print.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "qsl/CountryExport.h"
#include "qsl/DxccStandings.h"

class QComboBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace orvane {

class Station;

// What one third of a matrix cell shows.
enum class ThirdState { Empty, Worked, Card, Lotw, Both };
ThirdState ThirdStateOf(const StatCell& cell);

class TWorkedCountriesForm final : public QDialog {
    Q_OBJECT
public:
    explicit TWorkedCountriesForm(Station& station, QWidget* parent = nullptr);

    // Fills the window from the statistics and shows it: every entity, or those worked.
    void Open(bool all, bool vhf);
    void refresh();

    QTableWidget* list() const { return list_; }
    QTableWidget* summary() const { return summary_; }
    QString totalText() const;
    const std::vector<EntityStanding>& rows() const { return rows_; }
    void setRule(ConfirmRule rule);

    // "File Export": the file chosen in the save dialog (empty: cancelled); replaceable in tests.
    std::function<QString(const QString& proposed)> chooseExportFile;
    bool ExportCountries(CountryExportKind kind);
    // Pages of 65 entities; false when the printer failed.
    bool PrintCountries(QPrinter& printer);
    // The print dialog (or a PDF file where no printer exists); replaceable in tests.
    std::function<bool(QPrinter& printer)> choosePrinter;
    // The QSOs of a clicked cell to the "Worked also" window (title, lines, their places); an
    // empty list hides it.
    std::function<void(const std::string& title, std::vector<std::string> lines,
                       std::vector<std::pair<int, int>> places)>
        showQsos;

protected:
    // Up and down, anywhere in the window, go to the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSummary();
    void cellClicked(int row, int column, bool allBands);
    void print();
    AwardRange range() const { return vhf_ ? AwardRange::Vhf : AwardRange::Hf; }

    Station& station_;
    bool all_ = false;
    bool vhf_ = false;
    ConfirmRule rule_ = ConfirmRule::CardsOrLotw;
    std::vector<EntityStanding> rows_;
    QTableWidget* list_;
    QTableWidget* summary_;
    QLabel* total_;
    QComboBox* ruleBox_;
    QComboBox* exportKind_;
    QPushButton* summaryButton_;
};

}  // namespace orvane
