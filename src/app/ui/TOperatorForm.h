// The "Operator" window of the settings menu: a sorted list of the operators (at most 8
// characters), "Ok", and "Chief OP", which returns to the chief operator.
#pragma once

#include <QDialog>

#include "app/SettingsFile.h"

class QComboBox;
class QPushButton;

namespace orvane {

class Station;

class TOperatorForm final : public QDialog {
    Q_OBJECT
public:
    explicit TOperatorForm(Station& station, QWidget* parent = nullptr);

    // The menu entry: fills the list, shows the window and switches on "Ok" or "Chief OP".
    OperatorSwitch SelectOperator();

    // The steps of SelectOperator, for tests that drive the window themselves.
    void prepare();
    OperatorSwitch apply();

    QComboBox* operatorBox() const { return box_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* chiefButton() const { return chief_; }

private:
    Station& station_;
    QComboBox* box_;
    QPushButton* ok_;
    QPushButton* chief_;
};

}  // namespace orvane
