// "Worked Calls": the logged QSOs in call order, 19 a page, with a search field; or, in the
// second mode, the QSOs whose country is not in the country table, with the change of such a
// country in every QSO at once.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "edit/GroupModify.h"
#include "scan/CallList.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orvane {

class Station;

class TWkdCallsForm final : public QWidget {
    Q_OBJECT
public:
    explicit TWkdCallsForm(Station& station, QWidget* parent = nullptr);
    void open(bool undefinedOnly);
    void refill();
    void search(const QString& text);
    // "&Edit selected QSO(s)", "&Show Country wkd", "&Change selected country complete".
    void editSelected();
    void showCountry();
    void changeCountry();
    // The country the operator chooses for a call (the country dialog); empty to give up.
    std::function<bool(std::string_view call, std::string& prefix)> chooseCountry;

    QTableWidget* grid() const { return grid_; }
    QScrollBar* scroll() const { return scroll_; }
    QLineEdit* searchField() const { return search_; }
    const std::vector<CallListRow>& rows() const { return rows_; }

signals:
    // A QSO for the log editors (its file and record).
    void editQso(int fileIndex, int recordIndex);
    // Several QSOs of one call for "Group Modify".
    void groupModify(const std::vector<QsoPlace>& places);
    void qsosWanted(const std::string& title, const std::vector<WorkedEntry>& entries);

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    std::vector<CallListRow> selected() const;
    Station& station_;
    bool undefined_ = false;
    std::vector<CallListRow> rows_;
    QTableWidget* grid_;
    QScrollBar* scroll_;
    QLineEdit* search_;
    QPushButton* showCountry_;
    QPushButton* change_;
};

}  // namespace orvane
