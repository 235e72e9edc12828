// "Select contest": one existing contest log chosen from the list, found by a typed part of its
// line; with the "Online (real-time)" choice where the caller offers it.
#pragma once

#include <QDialog>
#include <optional>
#include <set>
#include <string>

#include "base/DateTime.h"
#include "contest/ContestChooserModel.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace orvane {

class Messages;

struct ChosenContest {
    std::string stem;
    bool online = false;
};

class TChooseContestForm final : public QDialog {
    Q_OBJECT
public:
    TChooseContestForm(ContestChooserModel model, std::set<std::string> running, bool offerOnline,
                       DateTimeValue now, Messages& messages, QWidget* parent = nullptr);

    const std::optional<ChosenContest>& chosen() const { return chosen_; }
    void accept() override;

    QListWidget* list() const { return list_; }
    QLineEdit* searchField() const { return search_; }
    QCheckBox* onlineBox() const { return online_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContestChooserModel model_;
    std::set<std::string> running_;
    DateTimeValue now_;
    Messages& messages_;
    std::optional<ChosenContest> chosen_;
    QLineEdit* search_;
    QListWidget* list_;
    QCheckBox* online_ = nullptr;
};

}  // namespace orvane
