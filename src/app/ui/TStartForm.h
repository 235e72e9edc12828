// The main window: caption, status bar (date, time, network), the start-up run once it is on
// screen, the 200 ms housekeeping, and the shutdown when it closes.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "app/Housekeeping.h"
#include "app/Startup.h"

class QLabel;
class QTimer;

namespace orvane {

class Station;
class TStartUpForm;

class TStartForm final : public QMainWindow, public StartupUi {
    Q_OBJECT
public:
    TStartForm(Station& station, TStartUpForm& startupForm, std::vector<std::string> args,
               std::string programDirectory);
    ~TStartForm() override;

    // StartupUi
    void setCaption(const std::string& caption) override;
    std::optional<std::string> chooseDirectory(const std::string& title, const std::string& start) override;
    void setStatusTexts(const std::string& date, const std::string& time, const std::string& network) override;
    void keepMessagesOpen() override;
    void loaderEvent(const FileLoadEvent& event) override;

    QString dateText() const;
    QString timeText() const;
    QString networkText() const;
    bool housekeepingActive() const;
    // Status panels 2 and 3, "logs|lists".
    QString loaderTexts() const;
    // Runs the start-up now (tests); the window runs it from its 100 ms timer.
    StartupResult runStartup();
    // "Check/Repair Log Files" and the messages window's "Repair".
    void checkLogs();
    // "Sort Log": choose a year, then sort its file.
    void sortLog();
    void sortYear(int year);
    void repairLogs();

signals:
    void startupFinished(bool running);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void housekeeping();
    void showLoaderEvent(const FileLoadEvent& event);

    Station& station_;
    TStartUpForm& startupForm_;
    std::vector<std::string> args_;
    std::string programDirectory_;
    Housekeeping clock_;
    QLabel* date_;
    QLabel* time_;
    QLabel* network_;
    QLabel* logStatus_;
    QLabel* listStatus_;
    QTimer* startTimer_;
    QTimer* housekeepingTimer_;
    bool started_ = false;
    bool shutDown_ = false;
    bool loadErrorsIgnored_ = false;
};

}  // namespace orvane
