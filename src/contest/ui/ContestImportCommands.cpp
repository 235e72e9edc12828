/*
 * Runs the contest import commands: Cabrillo, ADIF and ASCII files, the program's own contest
 * files, and QSOs moved from a yearly log into a new contest file. Dialogs are reached through
 * replaceable function members. The constructor sets chooseFile, choosePeriod and asciiWindow,
 * while the commands test selectContest and selectImportContest before calling them. Most paths
 * end in WriteNewContestFile, and when a write is refused because the contest file exists, Retry
 * lets the user choose another contest. mask_ carries the ASCII column mask from one ASCII import
 * to the next.
 */
#include "contest/ui/ContestImportCommands.h"

#include <QFileDialog>

#include "app/Station.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "base/ui/TSelYearForm.h"
#include "contest/AdifContestImport.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestFileImport.h"
#include "contest/ContestMaskImport.h"
#include "contest/ContestStem.h"
#include "contest/LogToContest.h"
#include "contest/ui/TContestAsciiForm.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "exchange/CountryLookups.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {
constexpr std::string_view kNoCountries = "Country file not loaded.";
}

ContestImportCommands::ContestImportCommands(Station& station, TSelYearForm& period, QWidget* parent)
    : QObject(parent), station_(station), parent_(parent), mask_(kDefaultContestMask) {
    chooseFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(parent_, title, QString(), filter).toStdString();
    };
    // The lambda holds a reference to period, so that form has to outlive this object.
    choosePeriod = [this, &period]() -> std::optional<Period> {
        PeriodRequest request;
        request.kind = PeriodKind::PeriodFirst;
        const DateTimeValue today = std::floor(UtcNow(station_.clock()));
        // The request runs from today's floored UTC value minus 1 to that value, and only yearly
        // logs are offered.
        request.begin = today - 1;
        request.end = today;
        request.yearlyLogsOnly = true;
        if (!period.SelectPeriod(request)) return std::nullopt;
        return Period{request.begin, request.end};
    };
    asciiWindow = [this](const std::vector<std::string>& lines, const ContestSelection& target, int year) {
        TContestAsciiForm form(
            lines, mask_,
            [this, target, year](const std::vector<std::string>& input, const std::string& mask,
                                 std::vector<std::string>& skipped) {
                // The mask the user ends with is kept for the next ASCII import, even when the
                // lines are then refused.
                mask_ = mask;
                const ContestLinesRead read = ReadContestLines(input, mask, target, year);
                if (read.tooBig) {
                    // When there are too many lines, every input line goes back as skipped and
                    // nothing is written.
                    skipped = input;
                    return std::string(asciimsg::kTooBig);
                }
                skipped = read.skipped;
                std::vector<QsoRecord> records = read.records;
                long uncertain = 0;
                // PrepareContestLines fills uncertain; a positive count adds importmsg::Uncertain
                // to the message returned.
                PrepareContestLines(records, *target.descriptor, station_.ownCall, *station_.countryData->tables(),
                                    uncertain);
                const ContestImportResult r = WriteNewContestFile(station_.logs(), station_.fs(), target, records);
                if (!r.ok) return r.message;
                std::string box = asciimsg::Imported(r.imported);
                if (uncertain > 0) box += "\r\n" + importmsg::Uncertain(uncertain);
                return box;
            },
            parent_);
        form.exec();
    };
}

bool ContestImportCommands::countriesLoaded() {
    // importCabrillo, importAdif and importAscii stop here when the country data is missing or not
    // loaded.
    if (station_.countryData && station_.countryData->loaded()) return true;
    station_.messages().error(kNoCountries);
    return false;
}

void ContestImportCommands::importCabrillo() {
    if (!countriesLoaded()) return;
    const std::string path = chooseFile(QStringLiteral("Import Cabrillo"), QStringLiteral("Cabrillo (*.log *.cbr *.txt *.LOG *.CBR);;All (*)"));
    if (path.empty()) return;
    Messages& messages = station_.messages();
    IoResult<std::string> text = ReadWholeFile(station_.fs(), path);
    if (!text.ok()) return messages.error("Error reading file " + path + ". Import aborted.");
    const CabrilloRead read = ReadCabrillo(text.value);
    if (!read.log) return messages.error(path + ": " + read.error);
    // The CONTEST tag picks the contest. When it names none, or a contest without an exchange
    // check, the user chooses one in the loop.
    const ContestDescriptor* contest = ContestOfCabrilloName(read.log->tag("CONTEST"));
    std::optional<ContestSelection> chosen;
    for (;;) {
        if (!contest || !HasExchangeCheck(contest->check)) {
            // Cancelling the choice, or having no selectContest, ends the import without a
            // message.
            if (!selectContest || !(chosen = selectContest(ContestMenuFilter::All))) return;
            contest = chosen->descriptor;
        }
        if (!HasExchangeCheck(contest->check)) {
            messages.error(exchangemsg::kNotYet);
            contest = nullptr;
            continue;
        }
        std::string reason;
        std::optional<ContestSelection> selection = CabrilloSelection(*read.log, *contest, reason);
        if (!selection) return messages.error(reason);
        long uncertain = 0;
        std::vector<QsoRecord> records =
            CabrilloContestRecords(*read.log, *contest, *station_.countryData->tables(), uncertain);
        const ContestImportResult r = WriteNewContestFile(station_.logs(), station_.fs(), *selection, records);
        if (!r.ok) {
            // Only an existing file offers Retry, which goes back to choosing a contest. Abort
            // ends the import silently, because the question already showed the message.
            if (r.message == importmsg::kExisting &&
                messages.ask(MessageKind::Error, r.message, Buttons::AbortRetry) == Answer::Retry) {
                contest = nullptr;
                continue;
            }
            if (r.message != importmsg::kExisting) messages.error(r.message);
            return;
        }
        std::string box = r.message;
        if (uncertain > 0) box += "\r\n" + importmsg::Uncertain(uncertain);
        // QTCs are imported only after the QSOs were written, under the new file's stem. A QTC
        // failure turns the whole report into an error box.
        const QtcImportResult qtcs = ImportCabrilloQtcs(station_.logs(), station_.fs(), *read.log, *contest, selection->stem);
        if (!qtcs.message.empty()) box += "\r\n" + qtcs.message;
        return qtcs.failed ? messages.error(box) : messages.information(box);
    }
}

void ContestImportCommands::importAdif() {
    if (!countriesLoaded()) return;
    const std::string path = chooseFile(QStringLiteral("Import ADIF"), QStringLiteral("ADIF (*.adi *.adif *.ADI);;All (*)"));
    if (path.empty()) return;
    Messages& messages = station_.messages();
    IoResult<std::string> text = ReadWholeFile(station_.fs(), path);
    if (!text.ok()) return messages.error("Error reading file " + path + ". Import aborted.");
    std::shared_ptr<const CountryData> country = station_.countryData;
    AdifContestRead read = ReadAdifContests(
        text.value, {[country](int dxcc) { return EntityOfDxcc(*country, dxcc); }}, [&](const std::string& question) {
            // For each ADIF error the user is asked: Yes maps to Skip, Yes to all to SkipAll, and
            // any other answer to Abort.
            switch (messages.ask(MessageKind::Error, question, Buttons::YesNoAbortYesToAll)) {
            case Answer::Yes: return AdifErrorAnswer::Skip;
            case Answer::YesToAll: return AdifErrorAnswer::SkipAll;
            default: return AdifErrorAnswer::Abort;
            }
        });
    const std::string errorFile = JoinPath(station_.logs().dataDirectory(), kAdifErrorFile);
    // Skipped lines are appended to the error file in the data directory before the abort check,
    // so an aborted read still leaves them there. Write failures are ignored.
    for (const std::string& line : read.skipped) (void)AppendTextLine(station_.fs(), errorFile, line);
    if (read.aborted) return;
    const CountryTables& tables = *country->tables();
    for (const AdifContestGroup& group : read.groups) {
        // A group without a contest key needs the user's choice, and so does a group whose contest
        // is unknown or has no exchange check.
        const ContestDescriptor* contest = group.key == kNoContestGroup ? nullptr : FindContestByName(group.key);
        for (;;) {
            if (!contest || !HasExchangeCheck(contest->check)) {
                // selectImportContest gets the group key and the date of the group's first QSO,
                // and it is preferred over the plain selection.
                const QsoDate first = group.records.empty() ? QsoDate{} : group.records.front().date;
                const std::optional<ContestSelection> chosen =
                    selectImportContest ? selectImportContest(group.key, first)
                    : selectContest     ? selectContest(ContestMenuFilter::All)
                                        : std::nullopt;
                if (!chosen) break;  // the whole group is skipped
                contest = chosen->descriptor;
                if (!HasExchangeCheck(contest->check)) {
                    messages.error(exchangemsg::kNotYet);
                    contest = nullptr;
                    continue;
                }
            }
            std::string reason;
            const std::optional<ContestSelection> selection = ImportSelection(*contest, group.records, -1, -1, reason);
            if (!selection) {
                messages.error(reason);
                break;
            }
            long uncertain = 0;
            const OwnStation own = OwnStationOfGroup(group, *contest, tables, station_.ownCall);
            std::vector<QsoRecord> records = AdifContestRecords(group, *contest, own, tables, uncertain);
            const ContestImportResult r = WriteNewContestFile(station_.logs(), station_.fs(), *selection, records);
            if (!r.ok) {
                // Any write failure other than an existing file ends the import of all remaining
                // groups, and so does Abort on an existing file. Retry re-chooses the contest for
                // this group only.
                if (r.message != importmsg::kExisting) return messages.error(r.message);
                if (messages.ask(MessageKind::Error, r.message, Buttons::AbortRetry) != Answer::Retry) return;
                contest = nullptr;
                continue;
            }
            std::string box = r.message;
            if (uncertain > 0) box += "\r\n" + importmsg::Uncertain(uncertain);
            messages.information(box);
            break;
        }
    }
}

void ContestImportCommands::importAscii() {
    if (!countriesLoaded() || !selectContest) return;
    const std::optional<ContestSelection> target = selectContest(ContestMenuFilter::All);
    if (!target) return;
    if (!target->descriptor || !HasExchangeCheck(target->descriptor->check))
        return station_.messages().error(exchangemsg::kNotYet);
    const std::string name = target->stem + ".ORV";
    // The target file must exist neither in the log list nor on disk in any letter case. This is
    // checked before the text file is chosen.
    if (station_.logs().FindLogFile(name) > 0 || !FindNoCase(station_.fs(), station_.logs().dataDirectory(), name).empty())
        return station_.messages().error(importmsg::kExisting);
    const std::optional<StemFields> fields = DecodeStem(target->stem);
    // A stem that does not decode ends the command without a message.
    if (!fields) return;
    const std::string path = chooseFile(QStringLiteral("Import ASCII file"), QStringLiteral("Text (*.txt *.log);;All (*)"));
    if (path.empty()) return;
    IoResult<std::string> text = ReadWholeFile(station_.fs(), path);
    if (!text.ok()) return station_.messages().error("Error reading file " + path + ". Import aborted.");
    const std::vector<std::string> lines = TextLines(text.value);
    // More than kContestImportLines lines are refused before the window opens; the window's
    // callback has its own tooBig refusal.
    if (lines.size() > kContestImportLines) return station_.messages().error(asciimsg::kTooBig);
    asciiWindow(lines, *target, fields->year);
}

void ContestImportCommands::importOwnFile() {
    const std::string path = chooseFile(QStringLiteral("Import contest file"), QStringLiteral("Contest files (*.ORV *.orv)"));
    if (path.empty()) return;
    // This command makes no country check. ImportOwnContestFile receives the messages object, and
    // only a success is reported here.
    const OwnImportResult r = ImportOwnContestFile(station_.logs(), station_.fs(), station_.messages(), path);
    if (r.ok) station_.messages().information(r.message);
}

void ContestImportCommands::convertToContest() {
    Messages& messages = station_.messages();
    std::optional<Period> period;
    std::optional<int> year;
    for (;;) {
        period = choosePeriod ? choosePeriod() : std::nullopt;
        if (!period) return;
        // When the period gives no contest year, the user can choose another period with Retry.
        year = ContestPeriodYear(*period);
        if (year) break;
        if (messages.ask(MessageKind::Error, tocontestmsg::kTooLong, Buttons::AbortRetry) != Answer::Retry) return;
    }
    std::string error;
    // The yearly log of that year has to be among the log files.
    if (station_.logs().FindLogFile(LogFiles::LogFileName(*year)) <= 0) return messages.error(tocontestmsg::kNoLog);
    std::optional<ContestSelection> target;
    for (;;) {
        target = selectContest ? selectContest(ContestMenuFilter::All) : std::nullopt;
        if (!target) return;
        const std::string name = target->stem + ".ORV";
        // As in importAscii, the target file must exist neither in the log list nor on disk, and
        // Retry picks another contest.
        if (station_.logs().FindLogFile(name) <= 0 && FindNoCase(station_.fs(), station_.logs().dataDirectory(), name).empty())
            break;
        if (messages.ask(MessageKind::Error, importmsg::kExisting, Buttons::AbortRetry) != Answer::Retry) return;
    }
    const ContestQsosFound found = FindContestQsos(station_.logs(), *year, *period, error);
    if (!error.empty()) return messages.error(error);
    // When no QSOs are found in the period, a warning with found.total is shown and the command
    // ends.
    if (found.places.empty()) return messages.ask(MessageKind::Warning, tocontestmsg::NoneFound(found.total), Buttons::Ok), void();
    // The confirmation gives the number of QSOs found and the total, and only Ok moves them.
    if (messages.ask(MessageKind::Confirmation, tocontestmsg::Question(static_cast<long>(found.places.size()), found.total),
                     Buttons::OkAbort) != Answer::Ok)
        return;
    const ToContestResult r = MoveQsosToContest(station_.logs(), station_.fs(), *year, found.places, *target);
    // Only a failed move that comes with a message shows an error.
    if (!r.ok && !r.message.empty()) messages.error(r.message);
}

}  // namespace orvane
