// The "Worked" list window beside the QSO window: the earlier QSOs of the typed call and the
// calls of the log (and, when chosen, of the reference lists) that begin with it.
#pragma once

#include <QWidget>

#include "log/QsoRecord.h"

class QAction;
class QListWidget;
class QTableWidget;

namespace orvane {

class Station;

class TWkdListForm final : public QWidget {
    Q_OBJECT
public:
    explicit TWkdListForm(Station& station, QWidget* parent = nullptr);

    // Fills both grids for the entry; returns the worked status 0..4 for the QSO window's label.
    int showCall(const QsoRecord& entry);

    QTableWidget* earlierGrid() const { return earlier_; }
    QListWidget* similarGrid() const { return similar_; }
    QAction* masterSearch() const { return master_; }
    QAction* locatorSearch() const { return locator_; }
    QAction* managerSearch() const { return manager_; }

private:
    void refill();

    Station& station_;
    QTableWidget* earlier_;
    QListWidget* similar_;
    QAction* master_;
    QAction* locator_;
    QAction* manager_;
    QsoRecord entry_;
    int status_ = 0;
};

}  // namespace orvane
