// The "Recall removed QSO data" choice window: the entries removed in the QSO window, one line
// each, with a search field that selects the first line whose call begins with the typed text.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvane {

class TRecallForm final : public QDialog {
    Q_OBJECT
public:
    // lines: Windows-1252 texts, oldest first; calls: the call of each line, which the search
    // matches; selectedRow: the row selected at the start.
    TRecallForm(const std::vector<std::string>& lines, const std::vector<std::string>& calls, int selectedRow,
                QWidget* parent = nullptr);

    // The chosen row, -1 when escaped.
    int chosenRow() const { return chosen_; }

    // Shows the window modally 40 pixels above and 80 to the right of the QSO window, with
    // the newest (last) line selected; the chosen row or -1.
    static int Choose(const std::vector<std::string>& lines, const std::vector<std::string>& calls,
                      QWidget* qsoWindow);

    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* escapeButton() const { return escape_; }

    // Escape: the list is emptied and nothing is chosen.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void take();

    std::vector<std::string> calls_;  // what the search matches, row by row
    QLineEdit* search_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* escape_;
    int chosen_ = -1;
};

}  // namespace orvane
