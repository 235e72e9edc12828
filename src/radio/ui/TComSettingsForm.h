// "COM port settings": baud rate, bits, parity, stop bits and the protocol of one serial port;
// the check list of the flag word shows only for "User defined".
#pragma once

#include <QDialog>

#include "platform/SerialPort.h"

class QComboBox;
class QListWidget;

namespace orvane {

class TComSettingsForm final : public QDialog {
public:
    // title: "TRX n" or "TNC"; the caption is title + " COM port settings".
    TComSettingsForm(const QString& title, const SerialParameters& parameters, QWidget* parent = nullptr);
    // What the dialog shows now ("Ok" stores it).
    SerialParameters parameters() const;

    QComboBox* baudBox() const { return baud_; }
    QComboBox* protocolBox() const { return protocol_; }
    QListWidget* userFlags() const { return flags_; }

private:
    void showFlags();

    SerialParameters start_;
    QComboBox* baud_;
    QComboBox* bits_;
    QComboBox* parity_;
    QComboBox* stop_;
    QComboBox* protocol_;
    QListWidget* flags_;
};

// EditComSettings: true when "Ok" stored new parameters.
bool EditComSettings(QWidget* parent, const QString& title, SerialParameters& parameters);

}  // namespace orvane
