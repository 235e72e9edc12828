/*
 * Builds a DirectoryChooser on Qt's non-native QFileDialog. The returned lambda keeps only the
 * parent pointer and opens a modal dialog per request: in files mode for one existing file
 * filtered by the mask, otherwise for a folder. It answers the folder with a trailing slash and,
 * in files mode, the full file path as well. Cancelling, or accepting with nothing selected, gives
 * no choice.
 */
#include "app/ui/SelectDirectory.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/ui/QtMessages.h"
#include "platform/Paths.h"

namespace orvane {

DirectoryChooser QtDirectoryChooser(QWidget* parent) {
    return [parent](const DirectoryRequest& r) -> std::optional<DirectoryChoice> {
        QFileDialog dialog(parent, FromCoreText(r.title), QString::fromStdString(r.start));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (r.filesMode) {
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setNameFilter(QString::fromStdString(r.mask));
        } else {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString chosen = dialog.selectedFiles().front();
        // Directory mode answers the chosen folder and leaves the file empty.
        if (!r.filesMode) return DirectoryChoice{WithSlash(chosen.toStdString()), {}};
        // Example: choosing "/data/a.txt" gives the directory "/data" passed through WithSlash,
        // and the file "/data/a.txt".
        return DirectoryChoice{WithSlash(QFileInfo(chosen).absolutePath().toStdString()), chosen.toStdString()};
    };
}

}  // namespace orvane
