// The "Worked" list window beside the QSO window: the earlier QSOs of the typed call and the
// calls of the log (and, when chosen, of the reference lists) that begin with it. Opened by
// "Undo Log" it lists the last QSOs of the current-year file instead, to pick one to change.
#pragma once

#include <QWidget>

#include <memory>

#include "log/QsoRecord.h"
#include "qso/WorkedList.h"
#include "qso/WorkedStatus.h"

class QAction;
class QMenu;
class QListWidget;
class QTableWidget;

class QActionGroup;

namespace orvane {

class LogFilesWorkedReader;
class PartialSearchWorker;
class Station;

class TWkdListForm final : public QWidget {
    Q_OBJECT
public:
    explicit TWkdListForm(Station& station, QWidget* parent = nullptr);
    ~TWkdListForm() override;

    // Fills both grids for the entry; returns the worked status 0..4 for the QSO window's label.
    // The search toggles then act on the window itself.
    int showCall(const QsoRecord& entry);
    // Shows what the QSO window's controller found for its call; the toggles are then handed
    // to the QSO window (searchToggled), which lists again.
    // The partial call search for the entry follows on its own and adds its calls below.
    void showWorked(const std::vector<WorkedHit>& earlier, const std::vector<SimilarCall>& similar,
                    const QsoRecord& entry);
    // The partial search's number of the request the list now waits for (tests).
    std::uint64_t partialRequest() const { return partialRequest_; }

    QTableWidget* earlierGrid() const { return earlier_; }
    QListWidget* similarGrid() const { return similar_; }
    QAction* masterSearch() const { return master_; }
    QAction* locatorSearch() const { return locator_; }
    QAction* managerSearch() const { return manager_; }

    // The "Undo Log" form: the last QSOs of the current-year file under " Last logged" (or
    // " No log"); choosing a row asks for Change QSO of that record.
    void showLastLogged();
    bool showsLastLogged() const { return lastLogged_; }
    QAction* showDownwards() const { return downwards_; }
    QAction* showUpwards() const { return upwards_; }

signals:
    // The record index of the chosen QSO in the current-year file.
    void changeQsoRequested(int recordIndex);
    // "Search in ... list" while the QSO window fills the list (worksearch bit).
    void searchToggled(std::uint8_t bit, bool on);
    // Escape or the close button: the user goes back to the window he was typing in.
    void leftByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refill();
    void fillEarlier(const std::vector<WorkedHit>& hits);
    void fillSimilar(const std::vector<SimilarCall>& similar);
    // Asks the partial search for the entry's call and locator; its calls arrive later.
    void searchPartial(const QsoRecord& entry);
    void addPartial(std::uint64_t request, const std::vector<SimilarCall>& calls);
    void addSimilarItem(const SimilarCall& call);
    void worksMode();
    void syncSearch();
    void fillLastLogged();
    void rowChosen(int row);

    Station& station_;
    QTableWidget* earlier_;
    QListWidget* similar_;
    QAction* master_;
    QAction* locator_;
    QAction* manager_;
    QAction* downwards_;
    QAction* upwards_;
    QMenu* order_;
    QMenu* search_;
    bool driven_ = false;  // filled by the QSO window, not by showCall
    QsoRecord entry_;
    int status_ = 0;
    // Kept open between the queries of the typed call; reopens files that sorting replaced.
    std::unique_ptr<LogFilesWorkedReader> reader_;
    bool lastLogged_ = false;
    std::vector<int> lastLoggedRecords_;  // by row
    std::size_t similarShown_ = 0;
    std::uint64_t partialRequest_ = 0;
    std::unique_ptr<PartialSearchWorker> partial_;
};

}  // namespace orvane
