// The progress window of long work: two coloured lines, a gauge from 0 to 100, an Escape button
// the caller may show, and the hourglass cursor. Core drives it through this interface; the
// window layer shows it, tests count the calls.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// 0xRRGGBB.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kBlue = 0x0000FF;
inline constexpr Colour kRed = 0xFF0000;
inline constexpr Colour kNavy = 0x000080;

class Progress {
public:
    virtual ~Progress() = default;
    virtual void busy(bool on) = 0;  // hourglass cursor while a copy or a scan runs

    // Sets both lines and the gauge and shows the window at once.
    virtual void ShowProgress(const std::string& /*title*/, const std::string& /*text*/, Colour /*titleColour*/,
                              int /*percent*/, Colour /*textColour*/) {}
    // Makes "Escape" visible for the work now shown; HideProgress hides it again.
    virtual void ShowEscape() {}
    // Moves the gauge; false once after "Escape" was pressed.
    virtual bool StepProgress(int /*percent*/) { return true; }
    virtual void HideProgress() {}
};

class NullProgress final : public Progress {
public:
    void busy(bool) override {}
};

// Hides the progress window on every way out of the work that showed it.
class ProgressShown {
public:
    ProgressShown(Progress& progress, const std::string& title, const std::string& text, bool escape,
                  Colour titleColour = kNavy, Colour textColour = kBlack)
        : p_(progress) {
        p_.ShowProgress(title, text, titleColour, 0, textColour);
        if (escape) p_.ShowEscape();
    }
    ~ProgressShown() { p_.HideProgress(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    Progress& p_;
};

// The gauge and the cancel flag of the window, apart from its widgets.
class ProgressGauge {
public:
    // true when the value changed and the gauge needs a repaint; values outside 0..100 are held at the ends.
    bool set(int percent) {
        percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
        if (percent == percent_) return false;
        percent_ = percent;
        return true;
    }
    int percent() const { return percent_; }
    void cancel() { cancelled_ = true; }
    // The cancel flag is consumed: the next call says "go on" again.
    bool takeCancel() {
        bool c = cancelled_;
        cancelled_ = false;
        return c;
    }
    void reset() {
        percent_ = -1;
        cancelled_ = false;
    }

private:
    int percent_ = -1;
    bool cancelled_ = false;
};

}  // namespace orvane
