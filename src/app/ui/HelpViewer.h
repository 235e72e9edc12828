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
    // Without an opener the desktop's browser is used.
    HelpViewer(QString programDir, Messages& messages, Opener open = {});

    // False, after saying so, when there is no page or nothing to show it with.
    bool show(int context);
    QString page() const;

private:
    QString programDir_;
    Messages& messages_;
    Opener open_;
};

}  // namespace orvane
