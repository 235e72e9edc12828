// The program entry: the services of this machine, one Station, the main window and the
// start-up messages window; the start-up itself runs from the main window's timer.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/Progress.h"
#include "app/Station.h"
#include "app/ui/QtMessages.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "platform/FileSystem.h"

namespace {
// The hourglass, and a small window with the two lines and the gauge of long work.
class CursorProgress final : public orvane::Progress {
public:
    void busy(bool on) override {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
    void ShowProgress(const std::string& title, const std::string& text, int percent) override {
        if (!window_) {
            window_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
            auto* layout = new QVBoxLayout(window_.get());
            title_ = new QLabel(window_.get());
            text_ = new QLabel(window_.get());
            bar_ = new QProgressBar(window_.get());
            bar_->setRange(0, 100);
            layout->addWidget(title_);
            layout->addWidget(text_);
            layout->addWidget(bar_);
            window_->setMinimumWidth(320);
        }
        title_->setText(orvane::FromCoreText(title));
        text_->setText(orvane::FromCoreText(text));
        bar_->setValue(percent);
        window_->show();
        window_->repaint();
    }
    bool StepProgress(int percent) override {
        if (window_ && bar_->value() != percent) {
            bar_->setValue(percent);
            bar_->repaint();
        }
        return true;
    }
    void HideProgress() override {
        if (window_) window_->hide();
    }

private:
    std::unique_ptr<QWidget> window_;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No display name: on Linux Qt would append it to every window title, and the captions are
    // the program's own texts.
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    std::vector<std::string> args(argv + 1, argv + argc);
    orvane::QtMessages messages;
    orvane::TStartUpForm startupForm;
    orvane::SystemClock clock;
    CursorProgress progress;
    orvane::Station station({orvane::RealFileSystem(), messages, startupForm, clock, progress});

    orvane::TStartForm mainForm(station, startupForm, args, QApplication::applicationDirPath().toStdString());
    messages.setParent(&mainForm);
    mainForm.show();
    startupForm.move(mainForm.frameGeometry().right() + 8, mainForm.y());
    startupForm.show();
    return app.exec();
}
