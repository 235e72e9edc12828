// Long work shows the progress window: the hourglass, and two text lines with a gauge.
#pragma once

#include <string>

namespace orvane {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void busy(bool on) = 0;  // hourglass cursor while a copy or a scan runs
    // The progress window: a title line, a text line and the gauge (0..100), shown at once.
    virtual void ShowProgress(const std::string& title, const std::string& text, int percent) {
        (void)title, (void)text, (void)percent;
    }
    // Moves the gauge; false once after the user pressed Escape.
    virtual bool StepProgress(int percent) {
        (void)percent;
        return true;
    }
    virtual void HideProgress() {}
};

class NullProgress final : public Progress {
public:
    void busy(bool) override {}
};

}  // namespace orvane
