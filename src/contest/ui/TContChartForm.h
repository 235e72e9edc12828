// "Contest Statistics": the bar chart of a contest's rates and running totals over its hours,
// one bar series per band. The popup menu chooses the view ("&Total Result" first), saves the
// chart as PNG or prints it.
#pragma once

#include <QWidget>

#include "contest/ContestChart.h"

class QChartView;
class QMenu;

namespace orvane {

class TContChartForm final : public QWidget {
    Q_OBJECT
public:
    explicit TContChartForm(QWidget* parent = nullptr);

    // The per-minute table of a contest (a copy) and the caption: short name and year.
    void setMinutes(ChartMinutes minutes, const QString& caption);
    void showView(ChartView view);
    ChartView view() const { return view_; }
    const ChartBars& bars() const { return bars_; }
    // The chart as it is drawn now, into a PNG file; false when it cannot be written.
    bool savePng(const QString& path);
    QMenu* popupMenu() const { return menu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();
    void print();
    void saveAs();

    ChartMinutes minutes_;
    ChartView view_ = ChartView::TotalResult;
    ChartBars bars_;
    QChartView* chartView_;
    QMenu* menu_;
};

// The caption of the chart of a contest file: the contest's short name (a check log's file
// code) and the two-digit year of its stem.
QString ContestChartCaption(const std::string& stem);

}  // namespace orvane
