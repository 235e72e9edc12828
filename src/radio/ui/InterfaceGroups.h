// The groups of the "Own Station" window's "Other Interfaces" page besides the keyer: the sound
// card, the TX mode of RTTY, the band-data parallel port, the frequency shared by the work
// windows, and the DX cluster's spot path with its enable rules.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "app/InterfaceSettings.h"
#include "cluster/ClusterModule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvane {

class InterfaceGroups final : public QWidget {
public:
    // cards: the names of the sound outputs, card 1 first.
    InterfaceGroups(const QStringList& cards, QWidget* parent = nullptr);
    void showSettings(const InterfaceSettings& s);
    InterfaceSettings read() const;

    QComboBox* cardBox() const { return card_; }
    QCheckBox* forCwSsbBox() const { return forCwSsb_; }
    QSpinBox* pitchBox() const { return pitch_; }
    QSpinBox* gainBox() const { return gain_; }
    QComboBox* txModeBox() const { return txMode_; }
    QRadioButton* toSsbButton() const { return toSsb_; }
    QRadioButton* toPktButton() const { return toPkt_; }
    QSpinBox* afskOffsetBox() const { return afskOffset_; }
    QCheckBox* useLptBox() const { return useLpt_; }
    QComboBox* lptBox() const { return lpt_; }
    QCheckBox* bandNineBox() const { return bandNine_; }
    QCheckBox* sameFrequencyBox() const { return sameFrequency_; }
    // A card was chosen (or "Use for CW/SSB" checked): the window says when none is usable.
    std::function<void()> cardChosen;

private:
    void enableFields();

    int cardCount_ = 0;
    QComboBox* card_;
    QCheckBox* forCwSsb_;
    QSpinBox* pitch_;
    QSpinBox* gain_;
    QComboBox* txMode_;
    QRadioButton* toSsb_;
    QRadioButton* toPkt_;
    QSpinBox* afskOffset_;
    QCheckBox* useLpt_;
    QComboBox* lpt_;
    QCheckBox* bandNine_;
    QCheckBox* sameFrequency_;
};

// The DX cluster: "No DX cluster" leaves port, "Change" and "Log file" disabled with "---";
// "TNC via COM port" edits the serial parameters (title "TNC"); the file types show the file
// and "Change" opens "Open log file"; the others choose the cluster log ("DX Cluster log file").
class ClusterSettingsGroup final : public QGroupBox {
public:
    explicit ClusterSettingsGroup(QWidget* parent = nullptr);
    void showSettings(const ClusterSettings& s);
    // The group's fields over the given settings (the filters and switches stay as given).
    ClusterSettings read(ClusterSettings s) const;

    QComboBox* typeBox() const { return type_; }
    QComboBox* portBox() const { return port_; }
    QPushButton* changeButton() const { return change_; }
    QLabel* summary() const { return summary_; }
    QCheckBox* logFileBox() const { return logFile_; }

    // The serial parameters editor (true: changed) and the file chooser (empty: cancelled);
    // tests replace them.
    std::function<bool(QWidget*, const QString& title, SerialParameters&)> editSerial;
    std::function<QString(QWidget*, const QString& title, const QString& current, bool save)> chooseFile;

private:
    void enableFields();

    SerialParameters serial_;
    QString fileName_;
    QComboBox* type_;
    QComboBox* port_;
    QPushButton* change_;
    QLabel* summary_;
    QCheckBox* logFile_;
};

}  // namespace orvane
