// "Send " + mode: the message texts F1..F11 of the current set, the free text being sent, the
// speed list, "<" and ">" through the sets, "&Tune", "&Monitor", MOX and "VOX (send until
// cursor)". A thin window over the keying module: F-keys here send as in the work windows.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "base/SendingKey.h"
#include "radio/MessageMacros.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvane {

class KeyingModule;
class DigitalModule;

class TSendForm final : public QWidget {
public:
    TSendForm(KeyingModule& keying, QWidget* parent = nullptr);

    // The macro values of the work window that is active, read when a message is placed.
    void setMacroSource(std::function<MacroTable()> source) { macros_ = std::move(source); }
    // The mode of the keying module's F-keys: caption and texts follow it.
    void setSendMode(SendMode mode);
    // The RTTY/PSK engine the digital mode sends through (started when the mode is entered).
    void setDigital(DigitalModule* digital) { digital_ = digital; }
    SendMode sendMode() const { return mode_; }
    // F1..F12 with Shift and Ctrl as the work windows pass them; true when the message began
    // with "&" (the caller presses its action button).
    bool SendMessage(int functionKey, bool shift, bool ctrl);
    // Up: the other of two transceivers (set by the main window).
    std::function<void()> switchTransceiver;
    // Down: the bandmap's next station (set by the main window).
    std::function<void()> nextStation;
    // A key of the message sending, pressed here or handed on by a work window (which keeps
    // F-keys, Up and Down for itself); whether it was used up.
    bool pressKey(SendingKey key, bool inWorkWindow);
    // Ctrl+F12 in CW: a carrier of this length, for tuning an amplifier or a matchbox.
    static constexpr int kCarrierMs = 5000;
    // After the keying module said sending ended, or a keyer reported.
    void refresh();
    void selectSpeed(int index);
    void enableKeyerBoxes(bool monitor);

    QLabel* setLabel() const { return set_; }
    QLineEdit* messageBox(int functionKey) const { return messages_[static_cast<std::size_t>(functionKey - 1)]; }
    QLineEdit* freeText() const { return free_; }
    QComboBox* speedList() const { return speed_; }
    QCheckBox* tuneBox() const { return tune_; }
    QCheckBox* monitorBox() const { return monitor_; }
    QCheckBox* moxBox() const { return mox_; }
    QCheckBox* voxBox() const { return vox_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSet();
    void stepSet(int by);
    void sendDigital(const std::string& text);
    // The carrier Ctrl+F12 started ends after kCarrierMs, unless tuning ended or began anew.
    void carrier();

    KeyingModule& keying_;
    std::function<MacroTable()> macros_;
    DigitalModule* digital_ = nullptr;
    SendMode mode_ = SendMode::Cw;
    QLabel* set_;
    std::array<QLineEdit*, 11> messages_{};
    QLineEdit* free_;
    QComboBox* speed_;
    QCheckBox* tune_;
    QCheckBox* monitor_;
    QCheckBox* mox_;
    QCheckBox* vox_;
    int carrierRun_ = 0;  // counts the carriers, so that an old one's end leaves a new one alone
};

}  // namespace orvane
