// The QSL menu and the countries of the View menu: "&Received" (the QSL Receive window),
// "Only current operator", "LOTW import", and "&Countries" "Worked" / "All".
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

class QWidget;

namespace orvane {

class MainMenu;
class Station;
class TCountryPanel;
class TLotwImportForm;
class TQslPrintForm;
class TQslReceiveForm;
class TWorkedCountriesForm;
class TWorkedForm;
struct PrintEntry;
struct QslSession;

class QslMenuCommands final : public QObject {
    Q_OBJECT
public:
    QslMenuCommands(Station& station, MainMenu& menu, TWorkedForm& workedAlso, TCountryPanel& panel, QWidget* mainWindow);
    ~QslMenuCommands() override;

    void receive();
    void lotwImport();
    void countries(bool all);
    // Prints the cards of the entries (marking their QSOs sent) to the printer or a PDF file;
    // with repeat, the entries of the last job, each QSO only while it is still the entry's.
    // True when a job ran (printed, or kept for "Repeat print").
    bool printCards(const std::vector<PrintEntry>& entries, bool repeat, int startColumn = 1, int startRow = 1);
    // "&Print": the "Print QSLs" window; the date of the last print follows a job that ran.
    void printSelection();
    // "Import ADIF print list": the list of another program, printed from the window.
    void importPrintList();
    // "Export": the print list as "QSL_PRT.ADI", the QSOs marked sent when the user wants.
    void exportPrintList();
    // "R&epeat print": the print window with the cards of the last job.
    void repeatPrint();
    // "&QSL Layout" of the Settings menu: the designer, the layout stored on "Ok / Store".
    void designLayout();

    // The printer dialog, or a PDF file where no printer exists; replaceable in tests.
    std::function<bool(QPrinter& printer)> choosePrinter;

    // "Set printer" of the layout designer: the printer choice of the Settings menu.
    std::function<void()> setPrinter;

    QslSession& session() { return *session_; }
    TQslReceiveForm& receiveForm() { return *receive_; }
    TWorkedCountriesForm& countriesForm() { return *countries_; }

private:
    // "Show worked countries" and "Show Layout" of the print window.
    void connectPrintForm(TQslPrintForm& form);

    Station& station_;
    TCountryPanel& panel_;
    QWidget* mainWindow_;
    std::unique_ptr<QslSession> session_;
    TQslReceiveForm* receive_;
    TWorkedCountriesForm* countries_;
};

}  // namespace orvane
