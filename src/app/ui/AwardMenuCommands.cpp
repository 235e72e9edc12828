/*
 * Wires the award and scan menu entries to their windows and sends every QSO list they produce to
 * the shared "Worked also" window. The constructor creates the award list, square map, statistics,
 * worked-calls and DXCC forms as children of the main window, connects their signals, and binds
 * each menu action name to a lambda. The locator, IOTA and item-scan commands all reuse the one
 * award list form. Each replaces its content and reconnects its qsosWanted signal, so a cell click
 * searches the rows just shown. showEntries reads each QSO back from its log file, while showList
 * takes lines already formatted by the scan code.
 */
#include "app/ui/AwardMenuCommands.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "app/MapFilterSettings.h"
#include "app/Station.h"
#include "app/ui/EditMenuCommands.h"
#include "app/ui/MainMenu.h"
#include "awards/IotaList.h"
#include "awards/IotaNames.h"
#include "awards/LocatorList.h"
#include "awards/WorkedStatistics.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "country/ui/TCountryForm.h"
#include "edit/ui/TGroupModifyForm.h"
#include "log/IotaReference.h"
#include "map/ui/TSquareMapForm.h"
#include "qso/WorkedAlso.h"
#include "qso/ui/TWorkedForm.h"
#include "scan/SelfImprove.h"
#include "scan/ui/TAwardListForm.h"
#include "scan/ui/TDxccApplForm.h"
#include "scan/ui/TQsoStatisticsForm.h"
#include "scan/ui/TWkdCallsForm.h"

namespace orvane {

namespace {

// Caps on the QSOs one click lists: 500 for locator, IOTA and worked-call cells, 20 for item-scan
// cells, and 1000 for statistics details.
constexpr std::size_t kCellQsos = 500;
constexpr std::size_t kScanCellQsos = 20;
constexpr std::size_t kDetailQsos = 1000;

std::string BandText(int band) { return std::string(TrimmedBandLabel(band)); }

// cls indexes kAwardClassNames directly, so it has to be a class index as the forms send it.
std::string CellTitle(const std::string& what, int band, int cls) {
    return what + "  Band: " + BandText(band) + " MHz        Mode: " + std::string(kAwardClassNames[static_cast<std::size_t>(cls)]);
}

}  // namespace

AwardMenuCommands::AwardMenuCommands(Station& station, MainMenu& menu, TWorkedForm& workedAlso, EditMenuCommands& edit,
                                     std::function<bool()> vhf, QWidget* mainWindow)
    : QObject(mainWindow), station_(station), menu_(menu), workedAlso_(workedAlso), edit_(edit), vhf_(std::move(vhf)),
      mainWindow_(mainWindow) {
    list_ = new TAwardListForm(mainWindow);
    // Exports are written through the station's file system and messages; the result of
    // SaveAwardExport is dropped here.
    list_->saveExport = [this](const std::string& path, const std::string& text) {
        (void)SaveAwardExport(station_.fs(), station_.messages(), path, text);
    };
    // Closing the award list also hides the "Worked also" window that its cell clicks fill.
    connect(list_, &TAwardListForm::closed, this, [this] { workedAlso_.hide(); });
    // The map pulls its data through callbacks each time it asks, so it sees the statistics and
    // own locator of that moment. Without country data the own locator is an empty string.
    map_ = new TSquareMapForm([this] { return SquareTable(station_.statistics()); },
                              [this] { return station_.countryData ? station_.countryData->ownLocator() : std::string(); },
                              mainWindow);
    map_->storedFilters = [this] { return MapFiltersOf(station_.settings); };
    // A filter change is stored in the settings, and settingsChanged marks them for saving.
    connect(map_, &TSquareMapForm::filtersChanged, this, [this](const SquareFilters& filters) {
        KeepMapFilters(station_.settings, filters);
        station_.settingsChanged = true;
    });
    connect(list_, &TAwardListForm::mapWanted, this, [this] {
        map_->show();
        map_->raise();
    });
    statistics_ = new TQsoStatisticsForm(station, mainWindow);
    connect(statistics_, &TQsoStatisticsForm::qsosWanted, this,
            [this](const std::string& title, const std::vector<WorkedEntry>& entries) { showEntries(title, entries, kDetailQsos); });
    connect(statistics_, &TQsoStatisticsForm::closed, this, [this] { workedAlso_.hide(); });
    calls_ = new TWkdCallsForm(station, mainWindow);
    // The call is first resolved against the country tables, then ChooseCountry lets the user
    // pick. prefix is written only when that succeeds; without country data the lambda returns
    // false at once.
    calls_->chooseCountry = [this](std::string_view call, std::string& prefix) {
        if (!station_.countryData) return false;
        CountryResult result;
        ResolveCall(*station_.countryData->tables(), call, {}, result, 0);
        bool deleted = false;
        if (!ChooseCountry(calls_, *station_.countryData, result, 0, false, std::string(call), deleted, nullptr)) return false;
        prefix = result.prefix;
        return true;
    };
    // file is a 1-based index into the log table. The request is dropped before the logs are
    // loaded, for an index out of range or for a nameless file. A name starting with "LOG_" in any
    // case opens the yearly editors.
    connect(calls_, &TWkdCallsForm::editQso, this, [this](int file, int record) {
        if (!menu_.logsLoaded() || file < 1 || file > station_.logs().table().count()) return;
        std::string name = station_.logs().table().at(file).name;
        if (name.empty()) return;
        const bool yearly = UpperText(name).rfind("LOG_", 0) == 0;
        int position = record;
        edit_.OpenLogEditors(true, yearly, name, position);
    });
    // The group modify selects exactly these QSO places rather than a period, with the qso and
    // contest flags set.
    connect(calls_, &TWkdCallsForm::groupModify, this, [this](const std::vector<QsoPlace>& places) {
        GroupSelection selection;
        selection.byPeriod = false;
        selection.qso = selection.contest = true;
        selection.places = places;
        edit_.groupModifyForm().Open(selection);
    });
    connect(calls_, &TWkdCallsForm::qsosWanted, this,
            [this](const std::string& title, const std::vector<WorkedEntry>& entries) { showEntries(title, entries, kCellQsos); });
    dxcc_ = new TDxccApplForm(station, mainWindow);

    menu.bind(QStringLiteral("WorkedLocatorsClick"), [this] { workedLocators(); });
    menu.bind(QStringLiteral("WorkedIOTAClick"), [this] { workedIota(); });
    // Both call-sign entries open the same form; true asks for the undefined calls.
    menu.bind(QStringLiteral("CallSignsWorkedClick"), [this] {
        calls_->open(false);
        calls_->show();
    });
    menu.bind(QStringLiteral("CallSignsUndefinedClick"), [this] {
        calls_->open(true);
        calls_->show();
    });
    menu.bind(QStringLiteral("QSOStatisticsClick"), [this] {
        // The statistics cover the band span of the range the main window shows now.
        statistics_->open(SpanOf(vhf_()));
        statistics_->show();
    });
    menu.bind(QStringLiteral("ScanDistrictsClick"), [this] {
        // The last answer stays in country_, so the next dialog offers it again; the country is
        // upper-cased before the scan.
        if (askText(QStringLiteral("Districts"), QStringLiteral("Country:"), 5, country_))
            itemScan({ScanKind::Districts, UpperText(country_), ""});
    });
    menu.bind(QStringLiteral("ScanCQZonesClick"), [this] { itemScan({ScanKind::CqZones}); });
    menu.bind(QStringLiteral("ScanITUZonesClick"), [this] { itemScan({ScanKind::ItuZones}); });
    menu.bind(QStringLiteral("ScanAwardClick"), [this] {
        if (askText(QStringLiteral("Award"), QStringLiteral("Award name:"), 11, award_))
            itemScan({ScanKind::Award, "", UpperText(award_)});
    });
    menu.bind(QStringLiteral("ScanWAEClick"), [this] { itemScan({ScanKind::Wae}); });
    menu.bind(QStringLiteral("ScanQSLMissingAllClick"), [this] { qslList(QslListKind::MissingAll); });
    menu.bind(QStringLiteral("ScanQSLMissingSentClick"), [this] { qslList(QslListKind::MissingSentBefore); });
    menu.bind(QStringLiteral("ScanDirectNotSentClick"), [this] { qslList(QslListKind::NotYetSent); });
    menu.bind(QStringLiteral("ScanDirectNoDollarClick"), [this] { qslList(QslListKind::NotSentOrNoCash); });
    menu.bind(QStringLiteral("ScanDirectCBAClick"), [this] { qslList(QslListKind::SentCbaNotReceived); });
    menu.bind(QStringLiteral("ScanDirectDollarClick"), [this] { qslList(QslListKind::SentCashNotReceived); });
    menu.bind(QStringLiteral("ScanDirectAllClick"), [this] { qslList(QslListKind::DirectAll); });
    menu.bind(QStringLiteral("ScanTextClick"), [this] {
        // A cancelled dialog or text that is blank after trimming runs no search.
        if (!askText(QStringLiteral("Text"), QStringLiteral("Text string:"), 20, text_) || TrimBlanks(text_).empty()) return;
        showList(RunTextSearch(station_.fs(), station_.logs(), station_.progress(), text_));
    });
    menu.bind(QStringLiteral("ScanSelfImproveClick"), [this] {
        // Self-improve gets a WAE-country lookup per call; without country tables the lookup
        // yields an empty string for every call.
        auto tables = station_.countryData ? station_.countryData->tables() : nullptr;
        (void)SelfImprove(station_.fs(), station_.logs(), station_.worked(), station_.messages(), station_.progress(),
                          [tables](std::string_view call) { return tables ? WaeCountryOfCall(*tables, call) : std::string(); });
    });
    menu.bind(QStringLiteral("DXCCRecordsClick"), [this] {
        dxcc_->open();
        dxcc_->show();
    });
}

// Returns false on cancel and leaves value unchanged. Otherwise the text is cut to length
// characters before trimming, so leading blanks count: "  ABCDE" with length 5 becomes "  ABC",
// then "ABC".
bool AwardMenuCommands::askText(const QString& title, const QString& label, int length, std::string& value) {
    bool ok = false;
    QString text = QInputDialog::getText(mainWindow_, title, label, QLineEdit::Normal, QString::fromStdString(value), &ok);
    if (!ok) return false;
    value = text.left(length).trimmed().toStdString();
    return true;
}

// Stops once limit lines are gathered. Entries whose file index is outside the table, whose file
// has no name, or whose record cannot be read or is not present are skipped and do not count
// toward the limit. places holds the file and record of each line, in the same order.
void AwardMenuCommands::showEntries(const std::string& title, const std::vector<WorkedEntry>& entries, std::size_t limit) {
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> places;
    for (const WorkedEntry& e : entries) {
        if (lines.size() >= limit) break;
        if (e.fileIndex < 1 || e.fileIndex > station_.logs().table().count()) continue;
        const std::string& name = station_.logs().table().at(e.fileIndex).name;
        QsoRecord q;
        bool present = false;
        if (name.empty() || !station_.logs().ReadQsoQuiet(q, name, e.recordIndex, present) || !present) continue;
        lines.push_back(WorkedAlsoLine(q, name));
        places.emplace_back(e.fileIndex, e.recordIndex);
    }
    workedAlso_.setList(title, std::move(lines), std::move(places));
}

void AwardMenuCommands::showList(const QsoListResult& result) {
    // The overflow notice comes first; the lines that were gathered are still shown.
    if (result.overflow) station_.messages().information(scanmsg::kOverflow);
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> places;
    for (const ListedQso& l : result.lines) {
        lines.push_back(l.text);
        places.emplace_back(l.ref.fileIndex, l.ref.recordIndex);
    }
    workedAlso_.setList(result.title, std::move(lines), std::move(places));
}

void AwardMenuCommands::workedLocators() {
    const BandSpan span = SpanOf(vhf_());
    // The export lambda keeps its own copy of table, so a later export writes the data of this
    // build.
    const auto table = SquareTable(station_.statistics());
    TAwardListForm::Content c;
    c.caption = std::string(kLocatorCaption);
    c.heading = "  Square";
    c.span = span;
    c.list = BuildLocatorList(table, span);
    c.total = c.list.total();
    c.showMap = true;
    c.exportTitle = std::string(kLocatorExportTitle);
    c.exportFile = station_.workingDirectory + std::string(kLocatorExportFile);
    c.exportText = [table] { return LocatorExportText(table); };
    // Drops the handler of the previous command before connecting this one, so a click runs only
    // the handler of the list now shown. rows is copied because c is moved into the form.
    disconnect(list_, &TAwardListForm::qsosWanted, this, nullptr);
    const AwardList rows = c.list;
    connect(list_, &TAwardListForm::qsosWanted, this, [this, rows](int row, int band, int cls) {
        // The row text is the four-character square. An entry matches when the first four
        // characters of its square equal it and its band and class match. The callback returns
        // false once kCellQsos entries are gathered.
        const std::string square = rows.rows[static_cast<std::size_t>(row)].text;
        std::vector<WorkedEntry> entries;
        station_.worked().ForEachWorked([&](const WorkedEntry& e) {
            if (std::string_view(e.square.data(), 4) == square && e.band() == band && e.rstClass() == cls) entries.push_back(e);
            return entries.size() < kCellQsos;
        });
        showEntries(CellTitle("QSOs with square: " + square, band, cls), entries, kCellQsos);
    });
    list_->setContent(std::move(c));
    list_->show();
}

void AwardMenuCommands::workedIota() {
    const BandSpan span = SpanOf(vhf_());
    const auto table = IotaTable(station_.statistics());
    // table, span and names are captured by copy for the export, so it uses what this build used.
    auto names = station_.iotaNames;
    TAwardListForm::Content c;
    c.caption = std::string(kIotaCaption);
    c.heading = "  IOTA";
    c.span = span;
    c.list = BuildIotaList(table, span, names.get());
    c.total = c.list.total();
    c.exportTitle = std::string(kIotaExportTitle);
    c.exportFile = station_.workingDirectory + std::string(kIotaExportFile);
    c.exportText = [table, span, names] { return IotaExportText(table, span, names.get()); };
    disconnect(list_, &TAwardListForm::qsosWanted, this, nullptr);
    const AwardList rows = c.list;
    connect(list_, &TAwardListForm::qsosWanted, this, [this, rows](int row, int band, int cls) {
        // The first seven characters of the row are parsed as the IOTA reference; a row that does
        // not parse lists nothing.
        const std::string text = rows.rows[static_cast<std::size_t>(row)].text.substr(0, 7);
        const std::optional<IotaRef> ref = ParseIota(text);
        if (!ref) return;
        std::vector<WorkedEntry> entries;
        station_.worked().ForEachWorked([&](const WorkedEntry& e) {
            if (e.iotaNumber == ref->number && e.iotaContinent == ref->continent && e.band() == band && e.rstClass() == cls)
                entries.push_back(e);
            return entries.size() < kCellQsos;
        });
        showEntries(CellTitle("QSOs with IOTA: " + IotaText(*ref), band, cls), entries, kCellQsos);
    });
    list_->setContent(std::move(c));
    list_->show();
}

void AwardMenuCommands::itemScan(const ScanRequest& request) {
    // The export and click lambdas read scan_ and request_ through this when they run, so the next
    // item scan changes what they see. The locator and IOTA lists capture copies instead.
    request_ = request;
    auto tables = station_.countryData ? station_.countryData->tables() : nullptr;
    scan_ = RunItemScan(station_.fs(), station_.logs(), station_.progress(), request, tables.get());
    if (scan_.overflowed()) station_.messages().information(scanmsg::kOverflow);
    const BandSpan span = SpanOf(vhf_());
    TAwardListForm::Content c;
    c.caption = ScanCaption(request);
    c.heading = "  Item";
    c.span = span;
    c.list = BuildScanList(scan_, span);
    // The total is the number of scanned items, not a count taken from the built list.
    c.total = static_cast<int>(scan_.items().size());
    c.exportTitle = std::string(kScanExportTitle);
    c.exportFile = station_.workingDirectory + std::string(kScanExportFile);
    c.exportText = [this] { return ScanExportText(scan_); };
    disconnect(list_, &TAwardListForm::qsosWanted, this, nullptr);
    connect(list_, &TAwardListForm::qsosWanted, this, [this](int row, int band, int cls) {
        const ScanItem& item = scan_.items()[static_cast<std::size_t>(row)];
        std::vector<WorkedEntry> entries;
        // Scan cells hold only file and record references, so only those fields are set;
        // showEntries reads the rest from the files, 20 at most.
        for (const ScanRef& r : item.cell(band, cls).refs) {
            WorkedEntry e;
            e.fileIndex = r.fileIndex;
            e.recordIndex = r.recordIndex;
            entries.push_back(e);
        }
        showEntries("QSOs with " + ScanItemPrefix(request_) + item.text + "      Band: " + BandText(band) +
                        " MHz        Mode: " + std::string(kAwardClassNames[static_cast<std::size_t>(cls)]),
                    entries, kScanCellQsos);
    });
    list_->setContent(std::move(c));
    list_->show();
}

void AwardMenuCommands::qslList(QslListKind kind) {
    // Only MissingSentBefore asks for a date, and before stays 0 for every other kind. A cancelled
    // dialog, or a date that ParseDateText rejects, runs no list.
    DateTimeValue before = 0;
    if (kind == QslListKind::MissingSentBefore) {
        std::string date;
        if (!askText(QStringLiteral("No QSL sent after"), QStringLiteral("Date (YYYY-MM-DD):"), 10, date)) return;
        const std::optional<CivilDate> d = ParseDateText(date);
        if (!d) return;
        before = EncodeDate(d->year, d->month, d->day);
    }
    showList(RunQslList(station_.fs(), station_.logs(), station_.progress(), station_.statistics(), kind, before));
}

}  // namespace orvane
