// The CW timing and keyer group of the "Own Station" window's "Other Interfaces" page: the gaps,
// the PTT lead, the keyer's paddle and pot, cut numbers, F1 repeat and the "+"/"*" step, shown
// from and read back into the keyer settings.
#pragma once

#include <QGroupBox>

#include "radio/KeyerSettings.h"

class QCheckBox;
class QSpinBox;

namespace orvane {

class KeyerSettingsGroup final : public QGroupBox {
public:
    explicit KeyerSettingsGroup(QWidget* parent = nullptr);
    void showSettings(const KeyerSettings& settings);
    // The settings with the group's fields; what the group does not show stays as given.
    KeyerSettings read(KeyerSettings settings) const;

    QSpinBox* charGapBox() const { return charGap_; }
    QSpinBox* blankGapBox() const { return blankGap_; }
    QSpinBox* pttLeadBox() const { return pttLead_; }
    QCheckBox* paddleSwapBox() const { return paddleSwap_; }
    QCheckBox* speedPotBox() const { return speedPot_; }

private:
    QSpinBox* charGap_;
    QSpinBox* blankGap_;
    QSpinBox* pttLead_;
    QSpinBox* f1Repeat_;
    QSpinBox* weight_;
    QCheckBox* paddleSwap_;
    QCheckBox* speedPot_;
    QCheckBox* cutNine_;
    QCheckBox* cutZero_;
    QCheckBox* cutOne_;
    QCheckBox* insert_;
    QCheckBox* mox_;
};

}  // namespace orvane
