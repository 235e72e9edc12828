// "Read  HELP" and the dialogs' "Help" buttons: the help page beside the program, opened in
// the desktop's browser at the heading of the context.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace orvane {

class Messages;

class HelpViewer {
public:
    using Opener = std::function<bool(const QUrl&)>;
    // Without an opener the desktop's browser is used; without a browser the page goes to the
    // fallback (the program's own help window), when there is one.
    HelpViewer(QString programDir, Messages& messages, Opener open = {}, Opener fallback = {});

    // False, after saying so, when there is no page or nothing to show it with.
    bool show(int context);
    QString page() const;

private:
    QString programDir_;
    Messages& messages_;
    Opener open_;
    Opener fallback_;
};

// The program's own window for the help page: for desktops without a browser.
bool ShowHelpInWindow(const QUrl& page);

}  // namespace orvane
