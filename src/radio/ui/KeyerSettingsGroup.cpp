/*
 * Shows the CW keyer settings in one group box and copies them back. showSettings fills each spin
 * box and check box from a KeyerSettings, and read writes the widget values over a KeyerSettings
 * that the caller passes in. Two helpers create, name and set up each widget.
 */
#include "radio/ui/KeyerSettingsGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

namespace orvane {

namespace {
// Creates a spin box with an object name, range, arrow step and suffix, so each keyer field is set
// up in one call.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int step, const char* suffix) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(low, high);
    b->setSingleStep(step);
    b->setSuffix(QString::fromLatin1(suffix));
    return b;
}
QCheckBox* Check(QWidget* parent, const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}  // namespace

KeyerSettingsGroup::KeyerSettingsGroup(QWidget* parent) : QGroupBox(QStringLiteral("CW"), parent) {
    setObjectName(QStringLiteral("KeyerSettings"));
    // These ranges bound what read can store: every value fits the uint8_t field it is cast to,
    // and the largest is 500 / 10 = 50 for the PTT lead.
    charGap_ = Spin(this, "CharGap", 3, 8, 1, " CW points");
    blankGap_ = Spin(this, "BlankGap", 2, 7, 1, " CW points");
    // Shown in ms, with arrow steps of 50, though stored in tens of ms; the step only affects the
    // arrows, so typed values between steps are accepted.
    pttLead_ = Spin(this, "PttLead", 0, 500, 50, " ms");
    f1Repeat_ = Spin(this, "F1Repeat", 0, 15, 1, " s");
    weight_ = Spin(this, "Weighting", 0, 50, 5, " %");
    paddleSwap_ = Check(this, "PaddleSwap", "Paddle Swap");
    speedPot_ = Check(this, "SpeedPot", "Use Speed Pot");
    cutNine_ = Check(this, "CutNine", "9 as N");
    cutZero_ = Check(this, "CutZero", "0 as T");
    cutOne_ = Check(this, "CutOne", "1 as A");
    insert_ = Check(this, "FKeysInsert", "F...: Insert, Shift+F...: Overwrite");
    mox_ = Check(this, "MoxRequired", "Send only with MOX");
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("between characters"), charGap_);
    f->addRow(QStringLiteral("for blank"), blankGap_);
    f->addRow(QStringLiteral("PTT on -> key on"), pttLead_);
    f->addRow(QStringLiteral("F1 repeat"), f1Repeat_);
    f->addRow(QStringLiteral("\"+\" and \"*\""), weight_);
    for (QCheckBox* b : {paddleSwap_, speedPot_, cutNine_, cutZero_, cutOne_, insert_, mox_}) f->addRow(b);
}

void KeyerSettingsGroup::showSettings(const KeyerSettings& s) {
    charGap_->setValue(s.charGap);
    blankGap_->setValue(s.blankGap);
    // QSpinBox clamps a value outside its range, so read may return a different number: a
    // pttLeadTens of 60 shows 500 ms and reads back as 50.
    pttLead_->setValue(s.pttLeadTens * 10);
    f1Repeat_->setValue(s.f1RepeatSeconds);
    weight_->setValue(s.weightPercent);
    paddleSwap_->setChecked(s.paddleSwap);
    speedPot_->setChecked(s.useSpeedPot);
    cutNine_->setChecked(s.cutNine);
    cutZero_->setChecked(s.cutZero);
    cutOne_->setChecked(s.cutOne);
    insert_->setChecked(s.fKeysInsert);
    mox_->setChecked(s.moxRequired);
}

// Writes over the given settings rather than defaults, so any field without a widget here keeps
// the caller's value.
KeyerSettings KeyerSettingsGroup::read(KeyerSettings s) const {
    s.charGap = static_cast<std::uint8_t>(charGap_->value());
    s.blankGap = static_cast<std::uint8_t>(blankGap_->value());
    // Stored in tens of milliseconds: a value between the steps keeps its tens.
    s.pttLeadTens = static_cast<std::uint8_t>(pttLead_->value() / 10);
    s.f1RepeatSeconds = static_cast<std::uint8_t>(f1Repeat_->value());
    s.weightPercent = static_cast<std::uint8_t>(weight_->value());
    s.paddleSwap = paddleSwap_->isChecked();
    s.useSpeedPot = speedPot_->isChecked();
    s.cutNine = cutNine_->isChecked();
    s.cutZero = cutZero_->isChecked();
    s.cutOne = cutOne_->isChecked();
    s.fKeysInsert = insert_->isChecked();
    s.moxRequired = mox_->isChecked();
    return s;
}

}  // namespace orvane
