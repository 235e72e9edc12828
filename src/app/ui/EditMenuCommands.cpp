#include "app/ui/EditMenuCommands.h"

#include <QWidget>
#include <cmath>

#include "app/Station.h"
#include "app/StationServices.h"
#include "app/ui/MainMenu.h"
#include "base/Clock.h"
#include "base/PeriodSelection.h"
#include "base/ui/TSelYearForm.h"
#include "edit/ui/TGroupModifyForm.h"
#include "edit/ui/TQSOEditForm.h"

namespace orvane {

EditMenuCommands::EditMenuCommands(Station& station, MainMenu& menu, TSelYearForm& period, QWidget* mainWindow)
    : QObject(mainWindow),
      station_(station),
      period_(period),
      groupModify_(new TGroupModifyForm(GroupModifyServicesOf(station), mainWindow)),
      shortEditor_(new TQSOEditForm(LogEditServicesOf(station), station.ownCall, mainWindow)) {
    menu.bind(QStringLiteral("GroupModifyClick"), [this] { groupModify(false); });
    menu.bind(QStringLiteral("GroupModifyContestClick"), [this] { groupModify(true); });
    menu.bind(QStringLiteral("EditLogShortClick"), [this] { editShort(); });
}

void EditMenuCommands::groupModify(bool contest) {
    PeriodRequest request;
    request.kind = PeriodKind::PeriodFirst;
    if (contest) {
        const DateTimeValue today = std::floor(UtcNow(station_.clock()));
        request.begin = today - 1;
        request.end = today;
    }
    if (!period_.SelectPeriod(request)) return;
    GroupSelection selection;
    selection.byPeriod = true;
    selection.period = InclusivePeriod(request.begin, request.end);
    selection.qso = !contest;
    selection.contest = contest;
    groupModify_->Open(selection);
}

void EditMenuCommands::editShort() {
    (void)shortEditor_->Edit({}, -1);
}

}  // namespace orvane
