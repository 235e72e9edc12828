// The menu entries that carry yearly logs between the station's computers: "All Orv Logs"
// under the log's export, "New QSOs" and "Updated QSOs" under its import: the folder and file
// choosers and the operator question around the exchange of core.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orvane {

class Station;

class LogExchangeCommands {
public:
    LogExchangeCommands(Station& station, QWidget* parent);

    void copyAllLogs();
    void importNewQsos();
    void importUpdatedQsos();

    // The choosers; tests answer them. An empty answer ends the command.
    std::function<QString(const QString& dir)> chooseDestination;
    std::function<QString(const QString& dir)> chooseLogFile;
    std::function<QString(const QString& dir)> chooseSource;

private:
    Station& station_;
    QWidget* parent_;
    QString lastFolder_;  // where the last chooser was left, for the next one
};

}  // namespace orvane
