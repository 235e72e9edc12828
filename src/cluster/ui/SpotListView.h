// The spot list of the "DX Cluster" window: each entry in two text lines on its background
// colour, painted from copies taken under the store's lock. First line: time, call (bold),
// kHz and the country prefix in the colour of its name mark; second line: the comment and
// "< " + spotter.
#pragma once

#include <QAbstractScrollArea>
#include <QDateTime>
#include <functional>
#include <vector>

#include "cluster/DxSpotStore.h"

namespace orvane {

class SpotListView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SpotListView(DxSpotStore& store, QWidget* parent = nullptr);

    // New entries or counters: the scroll range follows, and the view the newest entry unless
    // the operator clicked in the list during the last 10 s.
    void refresh();
    int visibleEntries() const;
    int entryHeight() const;

    // Double click or Enter on an entry; rest when Shift or Ctrl was held.
    std::function<void(const DisplayRow& row, bool rest)> takeOver;
    // Escape: back to the work window.
    std::function<void()> escape;
    // F1..F12: to the message sending of the work window.
    std::function<void(int key)> functionKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int entryAt(int y) const;
    void select(int index);
    void takeSelected(bool rest);

    DxSpotStore& store_;
    QDateTime lastClick_;
};

// "14025.3"; "??????.?" for an unknown frequency.
QString SpotKHzLabel(std::int64_t hertz);

}  // namespace orvane
