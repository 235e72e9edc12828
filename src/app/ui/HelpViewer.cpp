/*
 * Opens the help page beside the program at the anchor for a context. It tries the given opener
 * first (the desktop browser by default), then the fallback, and shows an information message when
 * the page is missing or neither one shows it. ShowHelpInWindow can serve as that fallback,
 * showing the page in a single reused text browser.
 */
#include "app/ui/HelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>

#include "app/HelpBook.h"
#include "base/Messages.h"

namespace orvane {

HelpViewer::HelpViewer(QString programDir, Messages& messages, Opener open, Opener fallback)
    : programDir_(std::move(programDir)), messages_(messages), open_(std::move(open)), fallback_(std::move(fallback)) {
    if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// kHelpPage is Latin-1 text joined onto the program directory.
QString HelpViewer::page() const { return QDir(programDir_).filePath(QString::fromLatin1(kHelpPage.data(), static_cast<int>(kHelpPage.size()))); }

bool HelpViewer::show(int context) {
    const QString file = page();
    if (!QFileInfo(file).isFile()) {
        messages_.information(helpmsg::kNotAvailable);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // The fragment takes the browser to the context's heading.
    url.setFragment(QString::fromStdString(HelpAnchorFor(context)));
    if (open_(url) || (fallback_ && fallback_(url))) return true;
    // Nothing to show it with: the user can still open the page by hand.
    messages_.information(std::string(helpmsg::kNotAvailable) + " No program to show " + file.toStdString());
    return false;
}

bool ShowHelpInWindow(const QUrl& page) {
    // One window for the program's run, reused at every call.
    static QPointer<QTextBrowser> window;
    // WA_DeleteOnClose deletes the window when it is closed, and the QPointer then turns null, so
    // the next call builds a fresh one.
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("Orvane Help"));
        window->setOpenExternalLinks(true);
        window->resize(760, 640);
    }
    window->setSource(page);
    window->show();
    window->raise();
    return true;
}

}  // namespace orvane
