// "Send DX Message": call, frequency and remark shown for checking before a spot goes to the
// DX cluster ("&Send") or only into the own list ("Send &Intern").
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "cluster/SpotSending.h"

class QLineEdit;
class QPushButton;

namespace orvane {

class Station;

class TSendDxForm final : public QDialog {
    Q_OBJECT
public:
    TSendDxForm(Station& station, SpotSenders senders, QWidget* parent = nullptr);

    // The window with the spot to check; with intern the spot goes into the own list at once.
    void SendDxMessage(const std::string& call, std::int64_t frequencyHz, const std::string& remark, bool intern);
    void SendClick();
    void InternClick();

    QLineEdit* callField() const { return call_; }
    QLineEdit* frequencyField() const { return frequency_; }
    QLineEdit* remarkField() const { return remark_; }

private:
    void keepIntern();

    Station& station_;
    SpotSenders senders_;
    QLineEdit* call_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

}  // namespace orvane
