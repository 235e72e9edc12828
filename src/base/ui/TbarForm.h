// The progress window of long work: a title line and a text line in their colours, a gauge,
// and an "Escape" button the work may show. While it is up it is modal for the whole program,
// so no menu can start a second long operation on the same files.
#pragma once

#include <QDialog>

#include "base/Progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane {

class TbarForm final : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit TbarForm(QWidget* parent = nullptr);

    void busy(bool on) override;
    void ShowProgress(const std::string& title, const std::string& text, Colour titleColour, int percent,
                      Colour textColour) override;
    void ShowEscape() override;
    bool StepProgress(int percent) override;
    void HideProgress() override;

    QString titleText() const;
    QString lineText() const;
    int gaugeValue() const;
    int gaugeRepaints() const { return gaugeRepaints_; }
    QPushButton* escapeButton() const { return escape_; }

public slots:
    // Esc and the window's close button: cancel when "Escape" is offered, never close.
    void reject() override;

private:
    QLabel* title_;
    QLabel* text_;
    QProgressBar* gauge_;
    QPushButton* escape_;
    ProgressGauge state_;
    int gaugeRepaints_ = 0;
};

}  // namespace orvane
