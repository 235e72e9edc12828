/*
 * Runs the menu commands that copy every yearly log to a folder and bring in new or updated QSOs
 * from another computer's logs. Each command starts its chooser at the last folder used, or at the
 * working directory before any choice. It stops on an empty answer, remembers the folder chosen,
 * and calls the core with the station's services bundled by ServicesOf. The core's return values
 * are discarded, so any messages come from the core itself.
 */
#include "exchange/ui/LogExchangeCommands.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/Station.h"
#include "app/TFileLoad.h"
#include "base/Messages.h"
#include "contest/ContestModule.h"
#include "exchange/LogExchange.h"
#include "exchange/LogExchangeMessages.h"
#include "log/LogFiles.h"

namespace orvane {

namespace {

// Builds a fresh bundle on each call from the station's current services; the lists are passed by
// pointer.
LogExchangeServices ServicesOf(Station& st) {
    return {st.logs(), st.fs(), st.messages(), st.progress(), st.worked(), &st.lists()};
}

}  // namespace

LogExchangeCommands::LogExchangeCommands(Station& station, QWidget* parent) : station_(station), parent_(parent) {
    chooseDestination = [this](const QString& dir) {
        return QFileDialog::getExistingDirectory(parent_, QStringLiteral("Select export destination directory"), dir);
    };
    chooseLogFile = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(parent_, QStringLiteral("New QSOs"), dir,
                                            QStringLiteral("Log files (LOG_????.ORV log_????.orv);;All files (*)"));
    };
    chooseSource = [this](const QString& dir) {
        return QFileDialog::getExistingDirectory(parent_, QStringLiteral("Select import source directory"), dir);
    };
}

void LogExchangeCommands::copyAllLogs() {
    const QString start = lastFolder_.isEmpty() ? QString::fromStdString(station_.workingDirectory) : lastFolder_;
    const QString chosen = chooseDestination(start);
    if (chosen.isEmpty()) return;
    lastFolder_ = chosen;
    (void)CopyAllLogs(ServicesOf(station_), chosen.toStdString() + "/");
}

void LogExchangeCommands::importNewQsos() {
    // The duplicates and the index entries of a merge need every log loaded.
    if (station_.loader && !station_.loader->logsLoaded()) return;
    const QString start = lastFolder_.isEmpty() ? QString::fromStdString(station_.workingDirectory) : lastFolder_;
    const QString chosen = chooseLogFile(start);
    if (chosen.isEmpty()) return;
    // For a chosen file, only its folder is remembered, so the next chooser opens beside it.
    lastFolder_ = QFileInfo(chosen).absolutePath();
    std::string operatorName;
    if (!station_.operatorName.empty() &&
        station_.messages().ask(MessageKind::Confirmation, exchangemsg::WriteOperator(station_.operatorName),
                                Buttons::YesNo) == Answer::Yes)
        operatorName = station_.operatorName;
    (void)ImportNewQsos(ServicesOf(station_), chosen.toStdString(), operatorName);
}

// Returns early with a message while any contest window is open, and before that while the logs
// are still loading.
void LogExchangeCommands::importUpdatedQsos() {
    if (station_.loader && !station_.loader->logsLoaded()) return;
    if (station_.contest().openCount() > 0) {
        station_.messages().information(exchangemsg::kCloseContestWindows);
        return;
    }
    const QString start = lastFolder_.isEmpty() ? QString::fromStdString(station_.workingDirectory) : lastFolder_;
    const QString chosen = chooseSource(start);
    if (chosen.isEmpty()) return;
    lastFolder_ = chosen;
    (void)ImportUpdatedQsos(ServicesOf(station_), chosen.toStdString() + "/", false);
}

}  // namespace orvane
