#include "contest/ui/ContestMenuCommands.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <algorithm>

#include "app/LoaderSortObserver.h"
#include "app/Station.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "contest/ContestChooserModel.h"
#include "contest/ContestConversion.h"
#include "contest/ContestModule.h"
#include "contest/ui/TContestForm.h"
#include "contest/ui/TSelectContestForm.h"
#include "log/LogSort.h"

namespace orvane {

namespace {

QDate Today(const Clock& clock) {
    const UtcTime now = clock.now();
    return QDate(now.date.year, now.date.month, now.date.day);
}

}  // namespace

ContestMenuCommands::ContestMenuCommands(Station& station, QWidget* parent)
    : station_(station), parent_(parent) {
    selectContest = [this](ContestMenuFilter filter) -> std::optional<ContestSelection> {
        ContestModule& contests = station_.contest();
        TSelectContestForm form(filter, Today(station_.clock()), contests.existingStems(), contests.runningStems(),
                                station_.messages(), parent_);
        if (form.model().empty() || form.exec() != QDialog::Accepted) return std::nullopt;
        return form.selection();
    };
    chooseContest = [this](bool offerOnline) -> std::optional<ChosenContest> {
        ContestChooserModel model(station_.logs().table(), std::nullopt);
        TChooseContestForm form(std::move(model), station_.contest().runningStems(), offerOnline,
                                UtcNow(station_.clock()), station_.messages(), parent_);
        if (form.exec() != QDialog::Accepted) return std::nullopt;
        return form.chosen();
    };
}

ContestMenuCommands::~ContestMenuCommands() = default;

TContestForm* ContestMenuCommands::openContest(const ContestSelection& selection) {
    OpenContest* open = station_.contest().Open(selection);
    if (!open) return nullptr;
    auto* form = new TContestForm(station_, *open);
    windows_.push_back(form);
    connect(form, &TContestForm::closed, this,
            [this](TContestForm* closed) { std::erase(windows_, closed); });
    form->show();
    return form;
}

void ContestMenuCommands::newContest(ContestMenuFilter filter) {
    if (const std::optional<ContestSelection> selection = selectContest(filter)) openContest(*selection);
}

void ContestMenuCommands::continueContest() {
    const std::optional<ChosenContest> chosen = chooseContest(true);
    if (!chosen) return;
    if (const std::optional<ContestSelection> selection = SelectionOfStem(chosen->stem, chosen->online))
        openContest(*selection);
}

void ContestMenuCommands::sortContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    // Contest QSOs are in the worked index and the statistics as well.
    LoaderSortObserver loaded(station_.fs(), station_.logs(), station_.worked(), &station_.statistics());
    SortLogFile({station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &loaded},
                chosen->stem + ".ORV", {.squeezeGaps = true, .removeDoubles = true});
}

void ContestMenuCommands::deleteContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    const ContestDeletion done = station_.contest().DeleteContestLog(chosen->stem);
    if (done != ContestDeletion::Declined && terminate) terminate();
}

void ContestMenuCommands::convertContestLog() {
    const std::optional<ChosenContest> chosen = chooseContest(false);
    if (!chosen) return;
    LoaderSortObserver loaded(station_.fs(), station_.logs(), station_.worked(), &station_.statistics());
    ConvertContestToQsoLog(
        {station_.logs(), station_.fs(), station_.messages(), station_.progress(), &station_.country(), &loaded},
        chosen->stem);
}

}  // namespace orvane
