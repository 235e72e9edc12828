// The "Start Up Messages" window: the start-up lines in the colour of the highest level, and
// its automatic hiding 15 seconds after start-up unless an error or the user keeps it.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "base/StartupLog.h"
#include "base/ThreadLoad.h"

class QLabel;
class QTableWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace orvane {

class TStartUpForm final : public QWidget, public StartupLog {
    Q_OBJECT
public:
    explicit TStartUpForm(QWidget* parent = nullptr);

    // May be called from any thread; the line is shown on the window's thread.
    void add(StartupLevel level, std::string text) override;
    // Start-up done: from now on the window hides itself after 15 seconds.
    void startAutoHide();
    // Stops the automatic hiding (settings not loaded, or an error).
    void keepOpen();

    int highestLevel() const { return highest_; }
    bool autoHideActive() const;
    QString buttonText() const;
    QString hintText() const;
    QString text() const;
    QColor textColour() const;
    QPushButton* button() const { return button_; }
    QPushButton* repairButton() const { return repair_; }

    // The log file check shows its report here: caption "Log File Check", the summary line
    // in red or green, and the "Repair" button when errors were found.
    void showCheckReport(const std::vector<std::string>& lines, const std::string& summary, bool errors);
    // The repair pass lists the files it walks under the caption "Log File Repair".
    void startRepairReport();
    void addPlainLine(const std::string& line);

    // "Thread Activity": the window with the table of running worker threads, refreshed every
    // second while it is shown.
    void showThreadActivity();
    void refreshThreadActivity();
    QTableWidget* threadTable() const { return threads_; }
    bool threadTimerActive() const;

signals:
    void repairRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void addLine(int level, const QString& text);
    void buttonClicked();

    QPlainTextEdit* lines_;
    QLabel* hint_;
    QPushButton* button_;
    QPushButton* repair_;
    QTimer* hideTimer_;
    QTableWidget* threads_;
    QTimer* threadTimer_;
    ThreadLoadTable threadLoad_;
    int highest_ = 0;
    bool keep_ = false;
};

}  // namespace orvane
