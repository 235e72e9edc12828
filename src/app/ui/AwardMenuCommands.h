// The award windows of the main menu: "Worked &Locators" with its map, "Worked &IOTA",
// "C&all Signs", "&QSO statistics", and the "Scan" menu (item scans, QSL lists, text search,
// "Self-improve", "DXCC records"). Their QSO lists go to the "Worked also" window.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "qso/WorkedIndex.h"
#include "scan/QsoLists.h"

class QWidget;

namespace orvane {

class EditMenuCommands;
class MainMenu;
class Station;
class TAwardListForm;
class TDxccApplForm;
class TQsoStatisticsForm;
class TSquareMapForm;
class TWkdCallsForm;
class TWorkedForm;

class AwardMenuCommands final : public QObject {
    Q_OBJECT
public:
    // vhf: whether the main window shows the VHF range now.
    AwardMenuCommands(Station& station, MainMenu& menu, TWorkedForm& workedAlso, EditMenuCommands& edit,
                      std::function<bool()> vhf, QWidget* mainWindow);

    void workedLocators();
    void workedIota();
    void itemScan(const ScanRequest& request);
    void qslList(QslListKind kind);
    TAwardListForm& listForm() { return *list_; }
    TSquareMapForm& mapForm() { return *map_; }
    TQsoStatisticsForm& statisticsForm() { return *statistics_; }
    TWkdCallsForm& callsForm() { return *calls_; }
    TDxccApplForm& dxccForm() { return *dxcc_; }

private:
    // At most limit QSOs of the entries in the "Worked also" window, read from their files.
    void showEntries(const std::string& title, const std::vector<WorkedEntry>& entries, std::size_t limit);
    void showList(const QsoListResult& result);
    bool askText(const QString& title, const QString& label, int length, std::string& value);

    Station& station_;
    MainMenu& menu_;
    TWorkedForm& workedAlso_;
    EditMenuCommands& edit_;
    std::function<bool()> vhf_;
    QWidget* mainWindow_;
    TAwardListForm* list_;
    TSquareMapForm* map_;
    TQsoStatisticsForm* statistics_;
    TWkdCallsForm* calls_;
    TDxccApplForm* dxcc_;
    ScanList scan_;          // the last item scan, for its clicks
    ScanRequest request_;
    std::string country_, award_, text_;  // offered again by the next dialog
};

}  // namespace orvane
