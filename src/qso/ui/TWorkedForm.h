// The "Worked also" window: a text list of QSOs with "Save list to file" and "Open Editor" in
// its popup menu.
#pragma once

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QListWidget;

namespace orvane {

class Station;

class TWorkedForm final : public QWidget {
    Q_OBJECT
public:
    explicit TWorkedForm(Station& station, QWidget* parent = nullptr);

    // The title and the lines; an empty list hides the window. places: the (file index,
    // record index) of each line when known, for "Open Editor".
    void setList(const std::string& title, std::vector<std::string> lines,
                 std::vector<std::pair<int, int>> places = {});
    // The place of a line; file index 0 when unknown.
    std::pair<int, int> place(int row) const;
    const std::vector<std::string>& lines() const { return lines_; }
    QListWidget* list() const { return list_; }
    // "Save list to file" without the dialog (the dialog proposes "Worked.TXT" in the data folder).
    bool saveTo(const std::string& path);

signals:
    // "Open Editor" on a line: the row of the list.
    void openEditor(int row);

private:
    void saveList();

    Station& station_;
    QListWidget* list_;
    std::vector<std::string> lines_;
    std::vector<std::pair<int, int>> places_;
};

}  // namespace orvane
