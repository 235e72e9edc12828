// The short log editor ("Edit Log - Short"): one yearly log as pages of 24 rows, one QSO a
// row, the fields corrected most often; a changed row is stored when the row is left.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "country/CountryResult.h"

#include "edit/EditServices.h"
#include "edit/ShortEditorRow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orvane {

class TQSOEditForm final : public QDialog {
    Q_OBJECT
public:
    // ownCall: the station's, read at every opening.
    TQSOEditForm(LogEditServices services, const std::string& ownCall, QWidget* parent = nullptr);

    // Shows the editor modally on fileName ("LOG_" + year + ".ORV"; empty: the newest yearly
    // log) at position (-1: the last QSO); gives the position it was left at.
    int Edit(const std::string& fileName, int position);
    // The steps of Edit, for tests that drive the window themselves.
    void prepare(const std::string& fileName, int position);
    // Validates the current row and writes it; false keeps the row as typed.
    bool storeRow();
    void moveTo(int position);
    // "E&xit && Save": stores the row; the window stays open when that fails.
    bool exitAndSave();
    // "&S": toggles the QSL-sent mark of the current row and moves on.
    void toggleSent();
    void deleteRow();
    void undo();
    // The country dialog for the current row (a character typed or a double click in the
    // Country column): the chosen entity into the row, which counts as changed.
    void chooseCountry();
    // "Check countries": from the current row (the first on the empty row) to the end, the
    // rows whose country is in doubt through the country dialog; Cancel ends it.
    void checkCountries();

    // "Show further &QSOs" (also a double click in the Call column): the QSOs of the current
    // row's call in the main window's "Worked also" list.
    void showFurtherQsos();
    std::function<void(const std::string& title, std::vector<std::string> lines,
                       std::vector<std::pair<int, int>> places)>
        showWorkedAlso;
    // Hides the list again: it belongs to the row it was shown for, and to this editor.
    std::function<void()> hideWorkedAlso;

    // The main window's country choice window (true when the operator decided).
    std::function<bool(QWidget* parent, CountryResult& result, const std::string& call, bool& deleted)> countryChoice;

    // Whether it closed with "Edit Full".
    bool switched() const { return switched_; }
    const ShortPage& page() const { return page_; }
    const std::string& fileName() const { return fileName_; }
    bool modified() const { return modified_; }
    QTableWidget* grid() const { return grid_; }
    QComboBox* yearBox() const { return year_; }

    // Escape and the window's close button store the row first, as "E&xit && Save" does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    void fillRow(int row, const QsoRecord* rec);
    ShortCells rowCells(int row) const;
    void selectCurrent();
    void cellEdited(int row, int column);
    void rowChanged(int row, int previousRow);
    void takeYear(const QString& text);
    void find();
    void showCounts();
    void closeWorkedAlso();
    void done(int result) override;

    LogEditServices s_;
    const std::string& ownCall_;
    std::string fileName_;
    int year_number_ = 0;
    ShortPage page_;
    bool modified_ = false;
    bool switched_ = false;
    bool filling_ = false;
    std::array<std::uint8_t, kShortPageRows> continents_{};
    QComboBox* year_;
    QTableWidget* grid_;
    QScrollBar* scroll_;
    QLabel* number_;
    QLabel* of_;
    QPushButton* undo_;
    bool checking_ = false;
    bool stopChecking_ = false;
    bool workedShown_ = false;  // "Show further QSOs" showed the list for the current row
};

}  // namespace orvane
