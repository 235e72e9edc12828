// "QSO Statistics": QSOs per band and mode class (all entities or one), per band and continent,
// how many calls were worked how many times and on how many bands, and the QSL shares;
// computed at each opening from the worked index and the worked statistics.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "awards/AwardMatrix.h"
#include "scan/QsoStatistics.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace orvane {

class Station;

class TQsoStatisticsForm final : public QWidget {
    Q_OBJECT
public:
    explicit TQsoStatisticsForm(Station& station, QWidget* parent = nullptr);
    // Everything anew for the band range (the main window's).
    void open(BandSpan span);
    void chooseCountry(int index);  // 0: "-all-"
    QComboBox* countries() const { return countries_; }
    QTableWidget* bandMode() const { return bandMode_; }
    QTableWidget* continents() const { return continents_; }
    QTableWidget* calls(int half) const { return half == 0 ? calls1_ : calls2_; }
    QLabel* sent() const { return sent_; }
    QLabel* received() const { return received_; }
    // A double click on a cell of the call tables (column 0..21 over both halves).
    void detail(int row, int column);

signals:
    void qsosWanted(const std::string& title, const std::vector<WorkedEntry>& entries);
    void closed();

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void hideEvent(class QHideEvent* event) override;

private:
    void fillBandMode();
    Station& station_;
    BandSpan span_;
    QsoStatistics stats_;
    std::vector<int> entities_;  // of the country list, 0 for "-all-"
    QComboBox* countries_;
    QTableWidget* bandMode_;
    QLabel* grandTotal_;
    QTableWidget* continents_;
    QTableWidget* calls1_;
    QTableWidget* calls2_;
    QLabel* sent_;
    QLabel* received_;
};

}  // namespace orvane
