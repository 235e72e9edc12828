/*
 * Creates the group-modify window and the short and full log editors once, as children of the main
 * window, and gives both editors one shared country-choice callback. It binds the Edit Log and
 * Group Modify menu entries. Group Modify asks for a period through the year-selection dialog and
 * opens the window only when the user confirms. OpenLogEditors loops between the full editor and
 * either the short editor (yearly logs) or a contest log editor (contest files). It carries the
 * file name and position from one editor to the next until an editor closes without asking to
 * switch.
 */
#include "app/ui/EditMenuCommands.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Station.h"
#include "app/StationServices.h"
#include "app/ui/MainMenu.h"
#include "base/Clock.h"
#include "base/Messages.h"
#include "base/PeriodSelection.h"
#include "log/LogFiles.h"
#include "base/ui/TSelYearForm.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestModule.h"
#include "contest/ui/TContEditForm.h"
#include "country/ui/TCountryForm.h"
#include "edit/ui/TEditForm.h"
#include "edit/ui/TGroupModifyForm.h"
#include "edit/ui/TQSOEditForm.h"

namespace orvane {

EditMenuCommands::EditMenuCommands(Station& station, MainMenu& menu, TSelYearForm& period, QWidget* mainWindow)
    : QObject(mainWindow),
      station_(station),
      period_(period),
      groupModify_(new TGroupModifyForm(GroupModifyServicesOf(station), mainWindow)),
      shortEditor_(new TQSOEditForm(LogEditServicesOf(station), station.ownCall, mainWindow)),
      fullEditor_(new TEditForm(LogEditServicesOf(station), station.ownCall, mainWindow)),
      mainWindow_(mainWindow) {
    fullEditor_->countryChoice = [this](QWidget* parent, CountryResult& result, const std::string& call, bool& deleted) {
        // Without loaded country data the choice is refused with false.
        if (!station_.countryData) return false;
        return ChooseCountry(parent, *station_.countryData, result, 0, true, call, deleted, nullptr);
    };
    shortEditor_->countryChoice = fullEditor_->countryChoice;
    fullEditor_->contestName = [](const std::string& fileName) {
        // The stem is the file name up to its first dot, or the whole name when it has none. An
        // unknown stem gives an empty display name, and then the file name is shown instead.
        const std::string stem = fileName.substr(0, fileName.find('.'));
        const std::string name = ContestDisplayName(stem);
        return name.empty() ? fileName : name;
    };
    menu.bind(QStringLiteral("GroupModifyClick"), [this] { groupModify(false); });
    menu.bind(QStringLiteral("GroupModifyContestClick"), [this] { groupModify(true); });
    menu.bind(QStringLiteral("EditLogShortClick"), [this] {
        // Both entries start on the newest yearly log (empty name) at its last QSO (-1), and what
        // the editors hand back is dropped here.
        std::string file;
        int position = -1;
        OpenLogEditors(false, true, file, position);
    });
    menu.bind(QStringLiteral("EditLogFullClick"), [this] {
        std::string file;
        int position = -1;
        OpenLogEditors(true, true, file, position);
    });
}

void EditMenuCommands::groupModify(bool contest) {
    PeriodRequest request;
    request.kind = PeriodKind::PeriodFirst;
    if (contest) {
        // Today is the current UTC date-time floored to the start of its day, so the contest
        // default runs from yesterday to today.
        const DateTimeValue today = std::floor(UtcNow(station_.clock()));
        request.begin = today - 1;
        request.end = today;
    }
    // A cancelled dialog opens nothing. On success, request holds the period the user chose.
    if (!period_.SelectPeriod(request)) return;
    GroupSelection selection;
    selection.byPeriod = true;
    selection.period = InclusivePeriod(request.begin, request.end);
    // The QSO and Contest ticks exclude each other, depending on which menu asked.
    selection.qso = !contest;
    selection.contest = contest;
    groupModify_->Open(selection);
}

void EditMenuCommands::OpenLogEditors(bool startFull, bool isYearLog, std::string& fileName, int& position,
                                      bool fromContestWindow) {
    bool full = startFull;
    // A contest file open in its window is written by that window alone.
    if (!isYearLog && !fromContestWindow && station_.contest().runningStems().count(fileName.substr(0, fileName.find('.')))) {
        station_.messages().error(contestmsg::kCloseFirst);
        return;
    }
    for (;;) {
        if (full) {
            if (fileName.empty()) {
                // The newest yearly log, as the short editor takes it.
                const LogFileTable& table = station_.logs().table();
                // Table entries 1 to count whose names start "LOG_" give a year from the next four
                // characters. atoi yields 0 for non-digits, so such names never win. Example:
                // LOG_2019 and LOG_2023 give 2023. When none is found, the current year's file is
                // used.
                int newest = 0;
                for (int i = 1; i <= table.count(); ++i) {
                    const std::string& name = table.at(i).name;
                    if (name.size() >= 8 && name.rfind("LOG_", 0) == 0) newest = std::max(newest, std::atoi(name.substr(4, 4).c_str()));
                }
                fileName = LogFiles::LogFileName(newest ? newest : station_.clock().now().date.year);
            }
            // Each editor returns the position it was left at, and the full editor also the file
            // it ended on. These become the next editor's input.
            position = fullEditor_->Edit(fileName, isYearLog, position);
            fileName = fullEditor_->model().fileName();
            // switched() is true only when the editor closed through its switch button. Any other
            // close ends the loop.
            if (!fullEditor_->switched()) return;
        } else if (!isYearLog) {
            // A contest file alternates with the contest log editor.
            const std::string stem = fileName.substr(0, fileName.find('.'));
            // The contest editor is a modal dialog built anew each round. It borrows the full
            // editor's country choice and worked-also setting, and only its position is carried
            // back, never a file name.
            TContEditForm editor(station_, stem, position, mainWindow_);
            editor.countryChoice = fullEditor_->countryChoice;
            editor.showWorkedAlso = fullEditor_->showWorkedAlso;
            editor.exec();
            position = editor.position();
            if (!editor.switched()) return;
        } else {
            position = shortEditor_->Edit(fileName, position);
            fileName = shortEditor_->fileName();
            if (!shortEditor_->switched()) return;
        }
        // Flipping full alternates between the full editor and the short or contest editor.
        full = !full;
    }
}

}  // namespace orvane
