// The shared directory and file chooser: a folder tree, the file mask, the file list (files
// mode) or the "Create new subdirectory" group (directory mode), "Ok", "Escape" and "Help".
#pragma once

#include <QDialog>

#include "app/DirectoryRequest.h"

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace orvane {

class FileSystem;

class TSelectDirectoryForm final : public QDialog {
    Q_OBJECT
public:
    TSelectDirectoryForm(FileSystem& fs, const DirectoryRequest& request, QWidget* parent = nullptr);

    // Shows the window modally; the choice on "Ok".
    std::optional<DirectoryChoice> SelectDirectory();

    // The folder shown, with "/".
    const std::string& currentDirectory() const { return directory_; }
    void setDirectory(const std::string& dir);
    // What "Ok" returns (valid after accept()).
    const DirectoryChoice& choice() const { return choice_; }

    QTreeView* tree() const { return tree_; }
    QLineEdit* maskEdit() const { return mask_; }
    QListWidget* fileList() const { return files_; }
    QGroupBox* createGroup() const { return createGroup_; }
    QLineEdit* createEdit() const { return createEdit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }

    void accept() override;

private:
    void refreshFiles();
    // Creates the subdirectory typed in the create edit and moves into it; false when it failed.
    bool createTyped();

    FileSystem& fs_;
    DirectoryRequest request_;
    std::string directory_;
    DirectoryChoice choice_;
    QFileSystemModel* model_;
    QTreeView* tree_;
    QLabel* path_;
    QLineEdit* mask_;
    QListWidget* files_;
    QGroupBox* createGroup_;
    QLineEdit* createEdit_;
    QPushButton* ok_;
    QPushButton* help_;
};

// The chooser core functions take, showing this window.
DirectoryChooser WindowDirectoryChooser(FileSystem& fs, QWidget* parent);

}  // namespace orvane
