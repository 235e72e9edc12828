// The contest log editor ("&Edit Log" - "Account Data"): one contest file in a grid of 16
// columns, one row a QSO and an empty row after the last for a new one. A changed row is written
// back when the selection leaves it, on Enter and on "E&xit && Save"; a row that does not pass
// its checks keeps the selection. Buttons: "&Undo", "&Delete QSO", "&S" (QSL sent), "&Find",
// "Recalculate Multi/Points" ("Only Selected", "All (further)"), "Rcvd Number Cross Check"
// ("Start", "Continue").
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contest/ContestEditRows.h"
#include "contest/ExchangeCheck.h"
#include "country/CountryTables.h"

class QPushButton;
class QTableWidget;

namespace orvane {

class Station;

class TContEditForm final : public QDialog {
    Q_OBJECT
public:
    // position: the record to select first (-1: the last QSO).
    TContEditForm(Station& station, const std::string& stem, int position, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    int position() const;  // the record of the selected row
    // Writes the selected row back when it changed; false when it does not pass its checks.
    bool storeRow();
    void undoRow();
    void deleteRow();
    void toggleSentQsl();
    void find(const std::string& text, bool forward = true);
    // "Only Selected" and "All (further)"; the number of rows recalculated.
    int recalculate(bool allFurther);
    // "Start" (from the first row) or "Continue"; the station listed, when one was found.
    std::optional<CrossCheckHit> crossCheck(bool fromStart);
    void exitAndSave();
    // "&Edit Full": stores the row and closes, for the full log editor on the same QSO.
    void editFull();
    bool switched() const { return switched_; }

    // The lists the cross check opens: the chosen line, or none. Tests answer it.
    std::function<std::optional<int>(const CrossCheckHit&)> chooseLine;

    // The country cell (double click or a key): the call resolved under the contest's country
    // list, the entity the operator picks in the country choice written into the cell.
    void chooseCountry();
    // The call cell (double click): the other QSOs of the call in the main window's worked list.
    void showFurtherQsos();
    // A QSL cell (double click or a key): its mark on and off.
    void toggleQsl(int column);
    // "All (further)" on a check log asks "Rename checklog to scored contest?"; Yes chooses the
    // contest (in the file's year) whose file name the log takes. False: not renamed (refused
    // with its box, or not wanted), and the recalculation goes on as it was.
    bool renameCheckLog();
    const std::string& stem() const { return stem_; }
    // The contest chosen for the rename (year fixed): its stem, or none. Tests answer it.
    std::function<std::optional<std::string>(int year)> chooseScoredContest;

    // The main window's country choice (true when the operator decided) and its worked list.
    std::function<bool(QWidget* parent, CountryResult& result, const std::string& call, bool& deleted)> countryChoice;
    std::function<void(const std::string& title, std::vector<std::string> lines,
                       std::vector<std::pair<int, int>> places)>
        showWorkedAlso;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showRow(int row, const QsoRecord* record);
    ContestCells cellsOf(int row) const;
    bool storeRowAt(int row);
    void restoreRow(int row);
    std::vector<QsoRecord> readAll();
    void select(int row);
    void fillCountry(int row);

    Station& station_;
    std::string stem_, fileName_;
    int year_ = 0;
    const ContestDescriptor* contest_;
    QTableWidget* grid_;
    std::vector<std::uint8_t> continents_;
    int editedRow_ = -1;  // the row with unsaved changes
    bool loading_ = false;
    std::size_t crossFrom_ = 0;
    bool switched_ = false;
};

}  // namespace orvane
