// "Import QSOs" - "&ASCII": the chosen text file in "File input", the "Transformation mask" laid
// over its lines, and "Import year", "Import all", "Store skipped lines" and "Exit". Imported and
// already logged lines leave the editor; the others stay for correction and another run.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "exchange/AdifImport.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace orvane {

class Messages;
class Progress;

class TAsciiImportForm final : public QDialog {
    Q_OBJECT
public:
    // mask: the operator's mask, changed as the edit changes.
    TAsciiImportForm(AdifImportServices services, std::string& mask, std::string operatorName, QWidget* parent = nullptr);

    // The lines of the file; false (with "Error reading file ... Import aborted.") when it cannot be read.
    bool loadFile(const std::string& path);
    void importYear();
    void importAll();
    void storeSkipped();
    std::vector<std::string> lines() const;

    QLineEdit* maskEdit() const { return maskEdit_; }
    QSpinBox* yearBox() const { return year_; }
    // The save dialog of "Store skipped lines"; tests answer it.
    std::function<QString()> chooseSkippedFile;

private:
    void setLines(const std::vector<std::string>& lines);

    AdifImportServices s_;
    std::string& mask_;
    std::string operator_;
    QLineEdit* maskEdit_;
    QPlainTextEdit* input_;
    QSpinBox* year_;
    QPushButton* storeButton_;
};

}  // namespace orvane
