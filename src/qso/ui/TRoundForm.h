// "Round members": the stations of the round, one line each, beside the QSO window. It has no
// close button: it goes when the last member leaves. A click chooses the member the QSO
// window edits.
#pragma once

#include <QWidget>

class QListWidget;

namespace orvane {

class RoundModel;

class TRoundForm final : public QWidget {
    Q_OBJECT
public:
    explicit TRoundForm(QWidget* parent = nullptr);

    // The lines and the selection of the round.
    void showRound(const RoundModel& round);
    QListWidget* list() const { return list_; }

signals:
    void lineChosen(int line);

private:
    QListWidget* list_;
};

}  // namespace orvane
