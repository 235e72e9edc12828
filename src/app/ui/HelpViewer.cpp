#include "app/ui/HelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "app/HelpBook.h"
#include "base/Messages.h"

namespace orvane {

HelpViewer::HelpViewer(QString programDir, Messages& messages, Opener open)
    : programDir_(std::move(programDir)), messages_(messages), open_(std::move(open)) {
    if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString HelpViewer::page() const { return QDir(programDir_).filePath(QString::fromLatin1(kHelpPage.data(), static_cast<int>(kHelpPage.size()))); }

bool HelpViewer::show(int context) {
    const QString file = page();
    if (!QFileInfo(file).isFile()) {
        messages_.information(helpmsg::kNotAvailable);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(QString::fromStdString(HelpAnchorFor(context)));
    if (open_(url)) return true;
    // No browser on this desktop: the user can still open the page by hand.
    messages_.information(std::string(helpmsg::kNotAvailable) + " No program to show " + file.toStdString());
    return false;
}

}  // namespace orvane
