// "Bandmap": one band segment as a frequency scale, a row per step, each row with the newest
// spot (or contest QSO) in the colour of the work window's judgement; the transceiver's row in
// aqua. A click hands the row's station to the work window.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>

#include "cluster/Bandmap.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orvane {

class ClusterModule;
class Station;

class BandmapView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    BandmapView(Bandmap& map, QWidget* parent = nullptr);
    void setCutoff(std::int64_t cutoffMinutes) { cutoff_ = cutoffMinutes; }
    void refresh();
    int rowHeight() const;
    // Scrolls so that the row stands in the middle.
    void centre(int row);
    std::function<void(int row)> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Bandmap& map_;
    std::int64_t cutoff_ = 0;
};

class TbandmapForm final : public QWidget {
    Q_OBJECT
public:
    TbandmapForm(Station& station, QWidget* parent = nullptr);

    // The work window's band and mode class (and its log: "QSO" or a contest file).
    void SetBandmapView(int modeClass, int band, const std::string& logName);
    // The map built anew from the stored spots and judged.
    void BuildBandmap();
    // The next workable station after the transceiver's row, handed to the work window.
    bool setNextQSO();
    // The age cut-off again, and the new rows judged (the timer).
    void recalcAge();
    // The active transceiver: its row marked and, unless the user just clicked a row, centred.
    void takeTransceiverReading(std::int64_t hertz, int mode);
    // "<-- TRX" can take the transceiver's band and mode class only while one answers.
    void setTransceiverAvailable(bool available);
    BandmapView* view() const { return view_; }
    QPushButton* trxButton() const { return trx_; }
    QComboBox* bandBox() const { return band_; }
    QComboBox* modeBox() const { return mode_; }

    // The work window's judgement; none leaves the rows unjudged.
    BandmapJudge judge;
    // Escape goes back to the work window, F1 to F12 to its message keys.
    std::function<void()> escape;
    std::function<void(int key)> functionKey;

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int64_t cutoff() const;
    void takeOver(int row);
    void followTransceiver();

    Station& station_;
    ClusterModule& cluster_;
    BandmapView* view_ = nullptr;
    QComboBox* band_ = nullptr;
    QComboBox* mode_ = nullptr;
    QSpinBox* age_ = nullptr;
    QPushButton* trx_ = nullptr;
    QTimer* timer_ = nullptr;
    std::int64_t trxHertz_ = 0;
    int trxMode_ = -1;  // none read yet
};

}  // namespace orvane
