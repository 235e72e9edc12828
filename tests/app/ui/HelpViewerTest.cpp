// The help page made from the user guide, and where "Read  HELP" opens it.
#include <QApplication>
#include <QFile>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeMessages.h"
#include "TestFolder.h"
#include "app/HelpBook.h"
#include "app/ui/HelpViewer.h"
#include "base/ui/HelpHtml.h"

namespace orvane {
namespace {

// GuidePage reads the README two folders above the test data and renders it through HelpHtml, with
// HelpAnchorOf turning each heading into its anchor name. EXPECT_TRUE, not ASSERT, lets the test
// go on after a failed open.
QString GuidePage() {
    QFile guide(QStringLiteral(ORVANE_TESTDATA "/../../README.md"));
    EXPECT_TRUE(guide.open(QIODevice::ReadOnly));
    return HelpHtml(QString::fromUtf8(guide.readAll()),
                    [](const QString& heading) { return QString::fromStdString(HelpAnchorOf(heading.toStdString())); });
}

TEST(Help, EveryContextOpensAtAHeadingOfTheGuide) {
    const QString page = GuidePage();
    // The menu caption "Read  HELP" has two blanks, and the guide must keep both so the text still
    // matches the caption.
    EXPECT_TRUE(page.contains(QStringLiteral("Read  HELP")));
    // Quoted texts such as "Press <Log> again" are text: the rest of the guide is still there.
    EXPECT_TRUE(page.contains(QStringLiteral("Press &lt;Log&gt; again")));
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"development\"")));
    // A renamed heading of the guide would leave a dialog's "Help" at the top of the page.
    for (int context : {kHelpContents, 340, 470, 520, 550}) {
        const QString anchor = QString::fromStdString(HelpAnchorFor(context));
        EXPECT_TRUE(page.contains(QStringLiteral("name=\"%1\"").arg(anchor))) << context << " " << anchor.toStdString();
    }
    // An unknown context falls back to "orvane", the fragment that kHelpContents opens at below.
    EXPECT_EQ(HelpAnchorFor(9999), "orvane");
}

TEST(Help, AnchorsOfHeadings) {
    // The anchor rule works like this: lower case, and blanks become hyphens. Quotes, parentheses,
    // "&" and "!" are dropped, but their blanks stay, so " & " becomes "--". A hyphen already in
    // the heading is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Where the data live", "where-the-data-live"},
        {"RTTY and PSK", "rtty-and-psk"},
        {"orvane-cli", "orvane-cli"},
        {"Map and beacons", "map-and-beacons"},
        {"QSL cards (\"Print\"), labels & lists!", "qsl-cards-print-labels--lists"},
    };
    for (const auto& [heading, anchor] : cases) EXPECT_EQ(HelpAnchorOf(heading), anchor) << heading;
}

// The members before the viewer are declared first, so they are built before it takes dir.path()
// and messages. The opener records each URL and returns browser, which lets a test act as if no
// browser exists.
struct HelpFolder {
    TempDir dir;
    FakeMessages messages;
    std::vector<QUrl> opened;
    bool browser = true;
    HelpViewer viewer{QString::fromStdString(dir.path()), messages, [this](const QUrl& url) {
                          opened.push_back(url);
                          return browser;
                      }};
    // The viewer looks for help/orvane.html. Without it, show fails and reports "Help not
    // available."
    void writePage() {
        std::filesystem::create_directory(dir / "help");
        std::ofstream(dir / "help/orvane.html") << "<html></html>";
    }
};

TEST(Help, OpensThePageBesideTheProgramAtTheContext) {
    HelpFolder f;
    f.writePage();
    EXPECT_TRUE(f.viewer.show(kHelpContents));
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].toLocalFile().toStdString(), f.dir / "help/orvane.html");
    EXPECT_EQ(f.opened[0].fragment(), "orvane");
    EXPECT_TRUE(f.messages.texts().empty());
    EXPECT_TRUE(f.viewer.show(470));
    EXPECT_EQ(f.opened[1].fragment(), "notebook");
}

TEST(Help, WithoutABrowserTheProgramShowsThePageItself) {
    HelpFolder f;
    f.writePage();
    f.browser = false;
    std::vector<QUrl> own;
    // This viewer's opener always refuses, so show must fall back to the second callback. That
    // callback gets the same file and fragment, and no message is shown.
    HelpViewer viewer(QString::fromStdString(f.dir.path()), f.messages, [](const QUrl&) { return false; },
                      [&own](const QUrl& url) {
                          own.push_back(url);
                          return true;
                      });
    EXPECT_TRUE(viewer.show(470));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].fragment(), "notebook");
    EXPECT_TRUE(f.messages.texts().empty());
    // The program's own window, for real.
    EXPECT_TRUE(ShowHelpInWindow(own[0]));
    auto* window = qobject_cast<QTextBrowser*>(QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("HelpWindow")) return w;
        return static_cast<QWidget*>(nullptr);
    }());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->source().fragment(), "notebook");
    window->close();
    // This runs any pending deleteLater, so a window deleted on close does not outlive the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With no page, nothing is opened and one message is shown. With a page but no browser, the
// message starts the same way and also names the page's path.
TEST(Help, NoPageOrNoBrowserIsSaid) {
    HelpFolder missing;
    EXPECT_FALSE(missing.viewer.show(kHelpContents));
    EXPECT_TRUE(missing.opened.empty());
    ASSERT_EQ(missing.messages.texts().size(), 1u);
    EXPECT_EQ(missing.messages.texts()[0], "Help not available.");

    HelpFolder noBrowser;
    noBrowser.writePage();
    noBrowser.browser = false;
    EXPECT_FALSE(noBrowser.viewer.show(kHelpContents));
    ASSERT_EQ(noBrowser.messages.texts().size(), 1u);
    EXPECT_EQ(noBrowser.messages.texts()[0].rfind("Help not available.", 0), 0u);
    EXPECT_NE(noBrowser.messages.texts()[0].find("help/orvane.html"), std::string::npos);
}

}  // namespace
}  // namespace orvane
