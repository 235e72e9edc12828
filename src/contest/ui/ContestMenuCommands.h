// The Contest menu's entries on contest logs: "New" (the "Select Contest" window, then the
// contest's window), "&Continue", "Sort Log", "!!! Delete Log !!!" and "Convert to &QSO" (the
// "Select contest" chooser, then the job of core).
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "contest/ContestExportFiles.h"
#include "contest/SelectContestModel.h"
#include "log/QsoRecord.h"
#include "contest/ui/TChooseContestForm.h"

class QWidget;

namespace orvane {

class ContestEntryController;
class Station;
class TContChartForm;
class TContestForm;
class TContVHFForm;
class TMultiForm;

class ContestMenuCommands final : public QObject {
    Q_OBJECT
public:
    ContestMenuCommands(Station& station, QWidget* parent);
    ~ContestMenuCommands() override;

    // "New" with the menu's filter.
    void newContest(ContestMenuFilter filter);
    // "&Continue": an existing contest, online when worked within three days or so chosen.
    void continueContest();
    void sortContestLog();
    void deleteContestLog();
    void convertContestLog();
    // "E&xport" - "Account &Log": a contest file that is not open, the export choices, the header
    // values (kept in the settings with Ok), then the files and the closing box.
    void exportAccountLog();
    // "E&xport" - "CS&V" and "A&DIF", "&Statistics" - "Export ": a contest file, then the file.
    void exportContestFile(ContestExportForm form);

    // "&Edit Log" - "Account Data": a contest file whose window is not open, in the contest editor.
    void editAccountData();
    // "&Statistics" - "Chart": a contest file, then its chart in "Contest Statistics".
    void showChart();
    // The open windows take the station's settings again (the menu's check marks).
    void refreshWindows();
    // "Show &Worked Multis": the window on and off; whether it is shown now.
    bool toggleWorkedMultis();
    TContChartForm* chartForm() const { return chart_; }
    TMultiForm* multiForm() const { return multi_; }
    // The entry the worked multipliers follow: of the active contest window, HF or VHF, else of
    // the last opened one; none while no contest window is open.
    const ContestEntryController* activeEntry() const;
    // The active contest window of either kind, else the one opened last; none when none is open.
    QWidget* activeWindow() const;
    // The band of the contest window worked in: the active one, else the last opened that is
    // shown; -1 when none is shown.
    int workBand() const;

    // Opens the contest of the selection in a window of its own (unless refused).
    TContestForm* openContest(const ContestSelection& selection);
    // The same in the VHF window.
    TContVHFForm* openVhfContest(const ContestSelection& selection);
    // The window the selection's contest is worked in (the VHF window for a VHF contest);
    // none when refused.
    QWidget* openContestWindow(const ContestSelection& selection);
    const std::vector<TContVHFForm*>& vhfWindows() const { return vhfWindows_; }
    // What the VHF windows reach outside the contests: the square map, the spot window.
    std::function<void(TContVHFForm& form)> equipVhfWindow;
    // What the HF windows reach outside the contests: the main window's country panel.
    std::function<void(TContestForm& form)> equipHfWindow;
    // A reading of the active transceiver for the open contest windows.
    void takeTransceiverReading(std::int64_t frequencyHz, int mode);
    const std::vector<TContestForm*>& windows() const { return windows_; }

    // The two windows; tests answer them.
    std::function<std::optional<ContestSelection>(ContestMenuFilter)> selectContest;
    std::function<std::optional<ChosenContest>(bool offerOnline)> chooseContest;
    // "Select Contest" for the import of a contest logged elsewhere: its key in the title, the
    // date of its first QSO preset.
    std::function<std::optional<ContestSelection>(const std::string& key, const QsoDate& firstQso)> selectImportContest;
    // The export choices and the header values; none when cancelled. Tests answer them.
    std::function<std::optional<std::pair<ContestExportChoices, std::string>>(
        const std::string& title, const ContestExportChoices&, const std::string& destination)>
        askExportChoices;
    std::function<std::optional<ContestHeaderValues>(const ContestDescriptor&, const ContestHeaderValues&)> askHeader;
    std::function<std::string(const std::string& proposed, ContestExportForm form)> chooseExportFile;
    // "&Edit Log" of a contest window: the editors on its file at a position (modal), the contest
    // log editor first. Set by the main window, so that it alternates with the full editor.
    std::function<void(const std::string& stem, int position)> editOpenContest;
    // The menu entry's check mark follows the worked-multiplier window.
    std::function<void(bool shown)> workedMultisShown;
    // After a contest log was deleted the program ends (the main window closes).
    std::function<void()> terminate;

private:
    // The contest file chosen for an export and its request; none when cancelled or unreadable.
    std::optional<ContestExportRequest> chosenEntry();
    void finish(const ContestExportResult& result);

    Station& station_;
    QWidget* parent_;
    std::vector<TContestForm*> windows_;
    // Every window made here, also those closed and waiting for their deletion: they hold the
    // station and go before it.
    std::vector<QPointer<QWidget>> made_;
    void keep(QWidget* window);
    std::vector<TContVHFForm*> vhfWindows_;
    // The open contest windows of both kinds in the order they were opened.
    std::vector<QWidget*> opened_;
    TContChartForm* chart_ = nullptr;
    TMultiForm* multi_ = nullptr;
};

}  // namespace orvane
