// "Worked Multipliers": the multipliers the active contest window has worked on the band (and
// mode) of its current QSO, as text in a fixed font, flowed to the window's width. It follows
// the window: refreshed when shown, resized, and when a QSO came in or the band changed.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QPlainTextEdit;
class QTimer;

namespace orvane {

class ContestEntryController;

class TMultiForm final : public QWidget {
    Q_OBJECT
public:
    explicit TMultiForm(QWidget* parent = nullptr);

    // The entry of the contest window whose multipliers are shown (the active one, HF or VHF);
    // none shows nothing.
    std::function<const ContestEntryController*()> activeContest;
    QPlainTextEdit* memo() const { return memo_; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* memo_;
    QTimer* timer_;
    const void* shownFor_ = nullptr;
    std::uint64_t shownChanges_ = 0;
    int shownBand_ = -1, shownMode_ = -1;
};

}  // namespace orvane
