// "Import LOTW QSL report": the dry run as the window is shown (the three counters and the
// lines of new confirmations and proposed corrections), then "Import now !" or "Abort".
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "qsl/LotwImport.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TLotwImportForm final : public QDialog {
    Q_OBJECT
public:
    TLotwImportForm(LotwServices services, QWidget* parent = nullptr);

    // Runs the dry run on the report and shows its result; the caller then exec()s the window.
    void Load(const std::string& reportPath);
    // "Import now !": the real pass, then the window closes with Accepted.
    void ImportNow();

    QString memoText() const;
    QString countersText() const;
    const LotwImportResult& result() const { return result_; }

private:
    LotwServices s_;
    std::string path_;
    LotwImportResult result_;
    QLabel* read_;
    QLabel* matching_;
    QLabel* fresh_;
    QPlainTextEdit* memo_;
    QPushButton* import_;
};

}  // namespace orvane
