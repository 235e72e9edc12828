// The program entry: the services of this machine, one Station, the main window and the
// start-up messages window; the start-up itself runs from the main window's timer.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Switches.h"
#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "base/ui/TbarForm.h"
#include "platform/FileSystem.h"
#include "platform/ThreadActivity.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The switches are told on the terminal, before any window (and without a display).
    if (orvane::ParseSwitches(args).help) {
        std::fputs(orvane::SwitchHelpForTerminal().c_str(), stdout);
        return 0;
    }
    orvane::ThreadActivityScope mainThread("Main (windows)");
    QApplication app(argc, argv);
    // No display name: on Linux Qt would append it to every window title, and the captions are
    // the program's own texts.
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    orvane::QtMessages messages;
    orvane::TStartUpForm startupForm;
    orvane::SystemClock clock;
    orvane::TbarForm progress;
    orvane::Station station({orvane::RealFileSystem(), messages, startupForm, clock, progress});

    orvane::TStartForm mainForm(station, startupForm, args, QApplication::applicationDirPath().toStdString());
    messages.setParent(&mainForm);
    mainForm.show();
    startupForm.move(mainForm.frameGeometry().right() + 8, mainForm.y());
    startupForm.show();
    return app.exec();
}
