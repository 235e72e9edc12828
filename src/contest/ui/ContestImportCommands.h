// The Contest menu's "&Import" entries (Cabrillo, ADIF, ASCII, contest files of this program)
// and the QSO menu's "Convert to Contest": the file and contest choices, then the jobs of core,
// each ending with its box.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "contest/SelectContestModel.h"
#include "log/QsoRecord.h"

class QWidget;

namespace orvane {

class Station;
class TSelYearForm;

class ContestImportCommands final : public QObject {
    Q_OBJECT
public:
    ContestImportCommands(Station& station, TSelYearForm& period, QWidget* parent);

    void importCabrillo();
    void importAdif();
    void importAscii();
    void importOwnFile();
    void convertToContest();

    // The windows and dialogs; tests answer them.
    std::function<std::string(const QString& title, const QString& filter)> chooseFile;
    std::function<std::optional<ContestSelection>(ContestMenuFilter)> selectContest;
    // The contest of an ADIF group the program does not know: its key and first QSO date shown.
    std::function<std::optional<ContestSelection>(const std::string& key, const QsoDate& firstQso)> selectImportContest;
    std::function<std::optional<Period>()> choosePeriod;
    // The ASCII window: the lines of the file, the mask, and the job to run on Start.
    std::function<void(const std::vector<std::string>& lines, const ContestSelection& target, int year)> asciiWindow;

private:
    bool countriesLoaded();
    Station& station_;
    QWidget* parent_;
    std::string mask_;  // the transformation mask, kept until the program ends
};

}  // namespace orvane
