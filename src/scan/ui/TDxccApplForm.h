// "Export DXCC application records": the awards applied for, the entity limit per band of the
// 5-band part, the entities available and written per class and band, and the file.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "scan/DxccApplication.h"

class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace orvane {

class Station;

class TDxccApplForm final : public QWidget {
    Q_OBJECT
public:
    explicit TDxccApplForm(Station& station, QWidget* parent = nullptr);
    // Fills "Available".
    void open();
    // "Write File ...": the dialog (chooseFile), then the export.
    void writeFile();
    std::function<std::string(const std::string& proposed)> chooseFile;
    DxccChoice choice() const;

    QListWidget* awards() const { return awards_; }
    QSpinBox* limit() const { return limit_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* records() const { return records_; }
    QLabel* cards() const { return cards_; }

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    Station& station_;
    QListWidget* awards_;
    QSpinBox* limit_;
    QTableWidget* grid_;
    QLabel* records_;
    QLabel* cards_;
};

}  // namespace orvane
