// "Select Contest": the contests of one menu entry with their band, mode, period and numbering
// choices, the time of the work (now, or past work with its date), a check log's name and the
// file name with its status. The rules are SelectContestModel's; this window shows them.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "contest/SelectContestModel.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace orvane {

class Messages;

class TSelectContestForm final : public QDialog {
    Q_OBJECT
public:
    // existing and running: the stems of the contest files present and of the open contests.
    TSelectContestForm(ContestMenuFilter filter, QDate today, std::set<std::string> existing,
                       std::set<std::string> running, Messages& messages, QWidget* parent = nullptr);
    ~TSelectContestForm() override;

    SelectContestModel& model() { return *model_; }
    // The selection after Ok.
    const std::optional<ContestSelection>& selection() const { return selection_; }
    // Ok pressed: the refusal in a box and the window stays, or the selection is kept.
    void accept() override;
    // For the import of a contest logged elsewhere: the title names its key ("Select Contest for
    // import of "CQ-WW-CW""), and the date of its first QSO is preset (as past work when it is
    // not today), so that the year and period are the contest's.
    void presetImport(const QString& key, QDate firstQso);

    QListWidget* contestList() const { return contests_; }
    QLineEdit* checkLogField() const { return checkLog_; }
    QLabel* fileNameLabel() const { return fileName_; }
    QLabel* statusLabel() const { return status_; }
    QRadioButton* numberingButton(int kind) const { return numbering_[kind]; }
    QRadioButton* pastButton() const { return past_; }
    QDateEdit* pastDate() const { return date_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContest();
    void rebuildChoices();
    void showStatus();

    std::unique_ptr<SelectContestModel> model_;
    std::set<std::string> existing_;
    std::set<std::string> running_;
    Messages& messages_;
    QDate today_;
    std::optional<ContestSelection> selection_;

    QListWidget* contests_;
    QGroupBox* bandBox_;
    QVBoxLayout* bandLayout_;
    QButtonGroup* bands_;
    QGroupBox* modeBox_;
    QVBoxLayout* modeLayout_;
    QButtonGroup* modes_;
    QGroupBox* periodBox_;
    QVBoxLayout* periodLayout_;
    QButtonGroup* periods_;
    QButtonGroup* numberingGroup_;
    QRadioButton* numbering_[4];
    QRadioButton* now_;
    QRadioButton* past_;
    QDateEdit* date_;
    QLineEdit* checkLog_;
    QLabel* fileName_;
    QLabel* status_;
};

}  // namespace orvane
