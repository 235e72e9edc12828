// The full log editor: ten QSOs of a yearly log or contest file as two-line rows, and the
// current QSO in a panel of edit controls, one a field; moving to another QSO stores it.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "edit/FullEditor.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace orvane {

class TEditForm final : public QDialog {
    Q_OBJECT
public:
    // ownCall: the station's, read at every opening.
    TEditForm(LogEditServices services, const std::string& ownCall, QWidget* parent = nullptr);

    // Shows the editor modally; gives the position it was left at. switched() tells whether
    // it closed with "Edit Short".
    int Edit(const std::string& fileName, bool yearlyLog, int position);
    void prepare(const std::string& fileName, bool yearlyLog, int position);
    bool switched() const { return switched_; }

    // Stores, then moves; false keeps the QSO in the panel.
    bool moveTo(int position);
    // The year list (yearly logs): stores, then opens that year's log, after asking to create
    // one that does not exist yet.
    void takeYear(const QString& text);
    QComboBox* yearBox() const { return year_; }
    bool exitAndSave();
    void reject() override;

    // Hooks of the main window: the country choice window (true when the operator decided;
    // deleted: "Deleted Country" offered in, pressed out), the "Worked also" list, and the
    // name of a contest file for its mark and caption.
    std::function<bool(QWidget* parent, CountryResult& result, const std::string& call, bool& deleted)> countryChoice;
    std::function<void(const std::string& title, std::vector<std::string> lines,
                       std::vector<std::pair<int, int>> places)>
        showWorkedAlso;
    std::function<std::string(const std::string& fileName)> contestName;

    // "Chec&k countries" from the current QSO (from the first on the empty row) to the end.
    void checkCountries();
    // The country dialog for the working QSO (Enter, blank, "*" or "?" in the Country field).
    void chooseCountry();
    // "(WAE)": the WAE-only prefixes to choose from; choose gives the row taken or -1.
    std::function<int(const QStringList& items, int current)> chooseWae;
    void chooseWaeCountry();
    // "Show further &QSOs" and "Show &Country wkd".
    void showFurtherQsos();
    void showCountryWorked();
    // The boundary of the page under a point of the row list (0..10), or -1.
    int boundaryAt(const QPoint& viewportPoint) const;
    // A click on a contest mark: the contest file in the editor.
    bool openContestMark(int boundary);
    QDateEdit* sentDate() const { return sentDate_; }
    QComboBox* printMark() const { return printMark_; }

    FullEditor& model() { return editor_; }
    QListWidget* rows() const { return rows_; }
    QLineEdit* field(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addLine(const char* name, const char* caption, int maxLength, int row, int column);
    void fillPage();
    void fillPanel();
    void takeText(const char* name, const QString& text);
    void focusField(EditField f);
    void find();
    void advancePrintMark();
    void setPrintMark(int mark);
    void updateSentDate();

    FullEditor editor_;
    const std::string& ownCall_;
    bool filling_ = false;
    bool switched_ = false;
    QComboBox* year_;
    QLabel* number_;
    QLabel* of_;
    QListWidget* rows_;
    QScrollBar* scroll_;
    std::map<std::string, QLineEdit*> lines_;
    QComboBox* month_;
    QComboBox* mode_;
    QComboBox* printMark_;
    QCheckBox* ok_;
    QCheckBox* cba_;
    QCheckBox* sent_;
    QCheckBox* received_;
    QCheckBox* lotw_;
    QDateEdit* sentDate_;
    QPushButton* wae_;
    QDate rememberedDate_;
    bool checking_ = false;      // "Check countries" runs
    bool stopChecking_ = false;  // "E&xit && Save" was pressed meanwhile
};

}  // namespace orvane
