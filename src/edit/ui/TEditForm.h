// The full log editor: ten QSOs of a yearly log or contest file as two-line rows, and the
// current QSO in a panel of edit controls, one a field; moving to another QSO stores it.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "edit/FullEditor.h"

class QCheckBox;
class QComboBox;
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
};

}  // namespace orvane
