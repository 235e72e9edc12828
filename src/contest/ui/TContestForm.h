// The window of one open contest: its caption, its place (each new one 8 pixels lower and 16
// further right than the one before), the QSOs of its log with the next sent exchange, and the
// release of the contest when it closes.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;
class QTimer;

namespace orvane {

class ContestModule;
struct OpenContest;

class TContestForm final : public QWidget {
    Q_OBJECT
public:
    TContestForm(ContestModule& contests, OpenContest& contest, const std::string& ownCall, QWidget* parent = nullptr);
    ~TContestForm() override;

    OpenContest& contest() { return contest_; }
    // Shows the QSOs of the session again when they changed.
    void refresh();
    QTableWidget* table() const { return table_; }
    QLabel* summary() const { return summary_; }

signals:
    void closed(TContestForm* form);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ContestModule& contests_;
    OpenContest& contest_;
    QTableWidget* table_;
    QLabel* summary_;
    QTimer* timer_;
    std::size_t shownCount_ = static_cast<std::size_t>(-1);
    std::uint64_t shownChanges_ = 0;
};

}  // namespace orvane
