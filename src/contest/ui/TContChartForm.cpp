/*
 * Draws a contest's per-minute table as a stacked bar chart in a window of its own. setMinutes
 * stores the table and the caption, and showView sets the view picked from the popup menu; both of
 * them rebuild. In a rebuild, BuildChart turns the minutes and the view into bars, and these
 * become a new QChart that replaces the one shown. The popup menu also saves the drawn chart as
 * PNG or prints it.
 */
#include "contest/ui/TContChartForm.h"

#include <QCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QValueAxis>
#include <QVBoxLayout>

#include "base/TextHelpers.h"
#include "contest/ContestCatalogue.h"

namespace orvane {

QString ContestChartCaption(const std::string& stem) {
    const ContestDescriptor& d = ContestOfStem(stem);
    // A check log has no short name of its own, so the first four characters of the stem take its
    // place. The year is characters 4 and 5, and only a stem of six or more characters has one;
    // e.g. stem ABCD24 gives "ABCD 24".
    const std::string name = d.isCheckLog() ? stem.substr(0, 4) : std::string(TrimBlanks(d.shortName));
    return QString::fromStdString(name + " " + (stem.size() >= 6 ? stem.substr(4, 2) : std::string()));
}

TContChartForm::TContChartForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Contest Statistics"));
    resize(900, 500);
    chartView_ = new QChartView(new QChart, this);
    chartView_->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartView_);
    menu_ = new QMenu(this);
    for (const ChartViewInfo& v : ChartViews()) {
        QAction* a = menu_->addAction(QString::fromLatin1(v.menu.data(), static_cast<int>(v.menu.size())));
        const ChartView view = v.view;
        // The view is captured by value, so each action shows its own view.
        connect(a, &QAction::triggered, this, [this, view] { showView(view); });
    }
    menu_->addSeparator();
    connect(menu_->addAction(QStringLiteral("Save as &PNG ...")), &QAction::triggered, this, [this] { saveAs(); });
    connect(menu_->addAction(QStringLiteral("P&rint")), &QAction::triggered, this, [this] { print(); });
}

void TContChartForm::setMinutes(ChartMinutes minutes, const QString& caption) {
    minutes_ = std::move(minutes);
    setWindowTitle(caption);
    rebuild();
}

void TContChartForm::showView(ChartView view) {
    view_ = view;
    rebuild();
}

void TContChartForm::rebuild() {
    bars_ = BuildChart(minutes_, view_);
    auto* chart = new QChart;
    chart->setTitle(QString::fromStdString(bars_.title));
    // The bands stacked: one bar per interval, its height the whole station's value.
    auto* series = new QStackedBarSeries;
    // A width of 1.0 makes neighbouring intervals touch.
    series->setBarWidth(1.0);
    for (const ChartSeries& s : bars_.series) {
        // Series that are not shown are left out of the stack and the legend.
        if (!s.shown) continue;
        auto* set = new QBarSet(QString::fromStdString(s.name));
        for (long long v : s.values) *set << static_cast<qreal>(v);
        series->append(set);
    }
    chart->addSeries(series);
    // The time axis: the UTC hour under the bar that starts it, every 1, 4 or 6 hours.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Up to 6 hours there is a label every hour, up to 24 hours every 4 hours, and beyond that
    // every 6; e.g. 48 hours gives labels at 0, 6, ..., 48.
    const int every = bars_.hours <= 6 ? 1 : bars_.hours <= 24 ? 4 : 6;
    // This is the number of bars per hour; e.g. an interval of 15 minutes gives 4, so hour h
    // starts at bar h*4.
    const int perHour = 60 / bars_.interval;
    for (int h = 0; h <= bars_.hours; h += every) {
        // start counts in days, so h/24.0 adds the hours; the 1e-9 day lifts a whole hour above
        // rounding error, so it does not decode as the hour before.
        const CivilTime t = DecodeTime(minutes_.start + h / 24.0 + 1e-9);
        // Labels must differ: the second day's hours get a blank behind them.
        x->append(QString::asprintf("%02d", t.hour) + QString(h / 24, QLatin1Char(' ')), h * perHour - 0.5);
    }
    // Bar i is centred on i, so its edges lie at ±0.5, and each hour label sits on the left edge
    // of the first bar of its hour.
    x->setRange(-0.5, static_cast<qreal>(bars_.minutes.size()) - 0.5);
    x->setTitleText(QStringLiteral("UTC"));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Nice numbers are applied after the series is attached, so the range they round covers its
    // values.
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setVisible(bars_.legend);
    chart->legend()->setAlignment(Qt::AlignRight);
    // setChart does not delete the previous chart, so it is deleted here, after the view already
    // holds the new one.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
}

bool TContChartForm::savePng(const QString& path) {
    // A view that is not visible is first sized to the window, so the grab has the window's size.
    if (!chartView_->isVisible()) chartView_->resize(size());
    return chartView_->grab().save(path, "PNG");
}

void TContChartForm::saveAs() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save chart"), windowTitle() + ".png",
                                                      QStringLiteral("PNG (*.png)"));
    if (!path.isEmpty() && !savePng(path))
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("File writing failed !"));
}

void TContChartForm::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    chartView_->render(&painter);
}

void TContChartForm::contextMenuEvent(QContextMenuEvent* event) { menu_->exec(event->globalPos()); }

}  // namespace orvane
