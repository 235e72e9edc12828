// "Worked Locators (Squares)" as a map: the world (2 pixels a degree) or the zoom around the
// own field (12 pixels a degree) with the squares worked (blue), confirmed (lime) and the own
// square (red), filtered by bands and mode classes; in the contest mode the squares of the
// running VHF contest, all or hour by hour.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "awards/WorkedStatistics.h"
#include "map/SquareMap.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;

namespace orvane {

class TSquareMapForm final : public QWidget {
    Q_OBJECT
public:
    // squares: the worked statistics' square table now; ownLocator: the station's, read at each showing.
    TSquareMapForm(std::function<std::vector<SquareCell>()> squares, std::function<std::string()> ownLocator,
                   QWidget* parent = nullptr);

    // The contest mode: the contest's squares, its number of hours (at most 48).
    void showContest(std::vector<ContestSquare> qsos, int hours);
    // A QSO logged in the contest shown: its square in blue.
    void contestQso(const ContestSquare& qso);
    bool contestMode() const { return contest_; }

    // The filters as kept with the settings, read each time the window opens: the window
    // shows them and says each change the user makes through filtersChanged.
    std::function<SquareFilters()> storedFilters;
    const SquareFilters& filters() const { return filters_; }
    void setFilters(const SquareFilters& filters);
    void setZoom(bool on);
    void setOneHour(bool on);
    void setHour(int hour);
    // The picture as shown: the map with its field labels.
    QImage picture() const { return picture_; }
    QListWidget* bands() const { return bands_; }
    QCheckBox* zoomBox() const { return zoom_; }
    void repaintMap();

signals:
    // The user changed the band list or a mode box (not the contest mode's own choice).
    void filtersChanged(const orvane::SquareFilters& filters);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void filtersFromControls();
    void controlsFromFilters();

    std::function<std::vector<SquareCell>()> squares_;
    std::function<std::string()> own_;
    std::unique_ptr<SquareMap> map_;
    std::vector<SquareCell> table_;
    SquareFilters filters_;
    bool contest_ = false;
    std::vector<ContestSquare> contestQsos_;
    QImage picture_;
    QLabel* view_;
    QListWidget* bands_;
    QCheckBox* cw_;
    QCheckBox* ssb_;
    QCheckBox* rtty_;
    QCheckBox* zoom_;
    QCheckBox* oneHour_;
    QSlider* hour_;
};

}  // namespace orvane
