// Builds the help page from the user guide when the program is built:
//   orvane-helpgen README.md OUT.html
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "app/HelpBook.h"
#include "base/ui/HelpHtml.h"

int main(int argc, char** argv) {
    // Exactly two arguments are required; exit code 2 means a usage error and 1 means a file
    // error.
    if (argc != 3) {
        std::fputs("usage: orvane-helpgen GUIDE.md OUT.html\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QFile guide(QString::fromLocal8Bit(argv[1]));
    if (!guide.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orvane-helpgen: cannot read %s\n", argv[1]);
        return 1;
    }
    // The guide is read as UTF-8, and each heading's anchor comes from HelpAnchorOf through a
    // std::string round trip.
    const QString html = orvane::HelpHtml(QString::fromUtf8(guide.readAll()), [](const QString& heading) {
        return QString::fromStdString(orvane::HelpAnchorOf(heading.toStdString()));
    });
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    // QSaveFile replaces OUT only on commit, so a failed write leaves any earlier OUT unchanged.
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "orvane-helpgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
