// The list window of the awards: "Worked Locators (Squares)", "Worked IOTA" and the results of
// the item scans. A row per item beside a matrix of the bands of the range, each cell in thirds
// for CW, FONE and REST (aqua worked, lime confirmed); "Total: ", the detail table, the export.
// A click on a third asks for the QSOs behind it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "awards/AwardMatrix.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvane {

class TAwardListForm final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        std::string caption;
        std::string heading;  // "  Square", "  IOTA", the scan's item heading
        BandSpan span;
        AwardList list;
        int total = 0;
        bool showMap = false;  // "Show Map" (locators only)
        // The export: its dialog title, the proposed file name and the text.
        std::string exportTitle;
        std::string exportFile;
        std::function<std::string()> exportText;
    };

    explicit TAwardListForm(QWidget* parent = nullptr);
    void setContent(Content content);
    // The save dialog's choice (tests set it): the path or empty to give up.
    std::function<std::string(const std::string& title, const std::string& proposed)> chooseFile;
    // Writes the export (the box says how it went).
    std::function<void(const std::string& path, const std::string& text)> saveExport;

    QTableWidget* matrix() const { return matrix_; }
    QTableWidget* details() const { return details_; }
    QLabel* total() const { return total_; }
    QPushButton* mapButton() const { return map_; }
    // The third at x within a matrix cell of width w: 0 CW, 1 FONE, 2 REST.
    static int ThirdAt(int x, int width);
    void clickCell(int row, int column, int cls);
    void exportFile();

signals:
    // A third of the matrix: the row's item, the band and the class.
    void qsosWanted(int row, int band, int cls);
    void mapWanted();
    void closed();

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void hideEvent(class QHideEvent* event) override;

private:
    Content content_;
    QTableWidget* matrix_;
    QTableWidget* details_;
    QLabel* total_;
    QPushButton* detailsButton_;
    QPushButton* map_;
};

}  // namespace orvane
