// The menu entries "A&DIF", "&ASCII" and "CSV" under the log's export and "A&DIF" under its
// import: the period and operator dialog, the file choosers, the questions, the progress window
// with Escape, the final box and the status bar text around the exports and the import of core.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/AdifImport.h"
#include "exchange/ExportDriver.h"
#include "exchange/TextExport.h"

class QWidget;

namespace orvane {

class Station;
class TSelYearForm;

inline constexpr std::string_view kAdifExtension = "ADI";

class AdifMenuCommands final : public AdifImportUi {
public:
    AdifMenuCommands(Station& station, TSelYearForm& period, QWidget* parent);

    // "E&xport" - "A&DIF".
    void exportLog();
    // "E&xport" - "&ASCII" - "Short" or "Full", and "CSV".
    void exportText(TextForm form);
    // "&Import QSOs" - "&ASCII": the text file into the import window.
    void importText();
    // "Import add. data": the list into its window.
    void importAddData();
    // "&Import QSOs" - "A&DIF" - "&Skip contests" (false) or "&Convert contests to QSOs" (true).
    void importLog(bool convertContests);

    // The choosers and the error question; tests answer them.
    std::function<QString(const QString& proposed)> chooseExportFile;
    std::function<QString(const QString& proposed, TextForm form)> chooseTextExportFile;
    std::function<QString(const QString& dir)> chooseImportFile;
    std::function<QString(const QString& dir)> chooseTextImportFile;
    std::function<QString(const QString& dir)> chooseAddDataFile;
    std::function<AdifErrorAnswer(const QString& question)> askInputError;
    // The main window's status bar panel of the loaded QSOs.
    std::function<void(const QString&)> showStatus;

    AdifErrorAnswer inputError(const std::string& question) override;
    bool progress(const std::string& text, int percent) override;
    void indexed(std::size_t count) override;

private:
    // The period and operator dialog, then the file (asked again over a file of the program).
    bool chooseExport(std::string_view extension, const std::function<QString(const QString& proposed)>& chooser,
                      ExportSelection& selection, std::string& path);
    // work under the progress window, then its final box.
    void runExport(std::string_view title, std::string_view text, const std::function<std::pair<bool, std::string>()>& work);

    Station& station_;
    TSelYearForm& period_;
    QWidget* parent_;
    std::string importFile_;
    std::string shownText_;
};

}  // namespace orvane
