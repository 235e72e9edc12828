// "Import add. data": the list in an editor with its line count, the mask, "To data field",
// "Only for country" and "Award title", "Start Import" and "Exit".
#pragma once

#include <QDialog>
#include <string>

#include "exchange/AddDataImport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TAddDataForm final : public QDialog {
    Q_OBJECT
public:
    TAddDataForm(AddDataServices services, QWidget* parent = nullptr);

    // The list's lines into the editor; false (with a message) when the file cannot be read.
    bool loadFile(const std::string& path);
    void startImport();

    QComboBox* fieldBox() const { return field_; }
    QLineEdit* maskEdit() const { return mask_; }
    QLineEdit* countryEdit() const { return country_; }
    QLineEdit* titleEdit() const { return title_; }
    QPlainTextEdit* editor() const { return input_; }
    QPushButton* startButton() const { return start_; }

private:
    void showCount();

    AddDataServices s_;
    QPlainTextEdit* input_;
    QLabel* count_;
    QLineEdit* mask_;
    QComboBox* field_;
    QLineEdit* country_;
    QLineEdit* title_;
    QPushButton* start_;
};

}  // namespace orvane
