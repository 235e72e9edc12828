// "Choose Repaired Data": the field groups of the primary and the backup record side by side,
// with the markers of the groups that differ or were repaired; modal, one record at a time.
#pragma once

#include <QDialog>

#include "log/LogRepair.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvane {

class TRepairForm final : public QDialog, public RepairChooser {
    Q_OBJECT
public:
    explicit TRepairForm(QWidget* parent = nullptr);

    RepairChoice choose(const RepairView& view) override;
    // Fills the window without showing it (the window tests look at it this way).
    void present(const RepairView& view);

    QTableWidget* grid() const { return grid_; }
    QLabel* marker() const { return marker_; }
    QPushButton* takePrimary() const { return takePrimary_; }
    QPushButton* takeBackup() const { return takeBackup_; }
    QPushButton* accept() const { return accept_; }
    QPushButton* abort() const { return abort_; }
    RepairChoice choice() const { return choice_; }

private:
    void finish(RepairChoice choice);

    QTableWidget* grid_;
    QLabel* marker_;
    QLabel* place_;
    QPushButton* takePrimary_;
    QPushButton* takeBackup_;
    QPushButton* accept_;
    QPushButton* abort_;
    RepairChoice choice_ = RepairChoice::Abort;
};

}  // namespace orvane
