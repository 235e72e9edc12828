// The "Group Modify" window: the records concerned, the contents the chosen field holds now,
// the new value with its checks, and the rewrite of every concerned QSO.
#pragma once

#include <QDialog>

#include "edit/GroupModify.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvane {

class TGroupModifyForm final : public QDialog {
    Q_OBJECT
public:
    TGroupModifyForm(GroupModifyServices services, QWidget* parent = nullptr);

    // Shows the window modally on the selection. With a period, "QSO" and "Contest" start as
    // given and may be changed; a selection of QSOs ticks and disables both.
    void Open(const GroupSelection& selection);
    // The steps of Open, for tests that drive the window themselves.
    void prepare(const GroupSelection& selection);
    void chooseField(int field);
    // "OK - Modify all log records".
    GroupModifyResult modify();

    QComboBox* fieldBox() const { return field_; }
    QLineEdit* input() const { return input_; }
    QListWidget* contents() const { return list_; }
    QLabel* recordCount() const { return count_; }
    QCheckBox* qsoBox() const { return qso_; }
    QCheckBox* contestBox() const { return contest_; }
    QRadioButton* appendButton() const { return append_; }
    QPushButton* okButton() const { return ok_; }

private:
    void refill();
    void filterInput(const QString& text);

    GroupModifyServices s_;
    GroupSelection selection_;
    QComboBox* field_;
    QCheckBox* qso_;
    QCheckBox* contest_;
    QListWidget* list_;
    QLabel* count_;
    QLineEdit* input_;
    QRadioButton* overwrite_;
    QRadioButton* append_;
    QPushButton* ok_;
    QPushButton* exit_;
    bool filtering_ = false;
};

}  // namespace orvane
