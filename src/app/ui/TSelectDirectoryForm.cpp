/*
 * Shows a modal folder chooser. The left pane is a folder tree from a QFileSystemModel, and the
 * right pane shows either the files matching a mask (files mode) or a field for creating a
 * subfolder (directory mode). Every move goes through setDirectory, which keeps the folder with a
 * trailing slash, updates the path label and the tree, and refills the file list. accept() builds
 * the choice from the current folder and, in files mode, the chosen file. SelectDirectory returns
 * that choice only when the dialog was accepted, and WindowDirectoryChooser wraps a fresh dialog
 * per request into a DirectoryChooser.
 */
#include "app/ui/TSelectDirectoryForm.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/DirectoryChooserRules.h"
#include "base/Messages.h"
#include "base/ui/QtMessages.h"
#include "platform/Paths.h"

namespace orvane {

TSelectDirectoryForm::TSelectDirectoryForm(FileSystem& fs, const DirectoryRequest& request, QWidget* parent)
    : QDialog(parent), fs_(fs), request_(request), model_(new QFileSystemModel(this)), tree_(new QTreeView(this)),
      path_(new QLabel(this)), mask_(new QLineEdit(this)), files_(new QListWidget(this)),
      createGroup_(new QGroupBox(QStringLiteral("Create new subdirectory"), this)), createEdit_(new QLineEdit),
      ok_(new QPushButton(QStringLiteral("Ok"), this)), help_(new QPushButton(QStringLiteral("Help"), this)) {
    setWindowTitle(FromCoreText(request.title));
    // The tree lists folders only, without the "." and ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    tree_->setModel(model_);
    // Only the name column stays; the model's other columns are hidden, and so is the header.
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->header()->hide();
    // A click moves to the clicked folder, which also refills the file list.
    connect(tree_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { setDirectory(model_->filePath(index).toStdString()); });

    // An empty mask in the request starts the edit as "*.*".
    mask_->setText(QString::fromStdString(request.mask.empty() ? "*.*" : request.mask));
    connect(mask_, &QLineEdit::textChanged, this, &TSelectDirectoryForm::refreshFiles);

    auto* createButton = new QPushButton(QStringLiteral("Create"));
    auto* createLayout = new QHBoxLayout(createGroup_);
    createLayout->addWidget(createEdit_);
    createLayout->addWidget(createButton);
    // The result is ignored here; only accept() acts on a failed creation.
    connect(createButton, &QPushButton::clicked, this, [this] { (void)createTyped(); });
    // Enter in the create edit makes the folder instead of closing the window.
    connect(createEdit_, &QLineEdit::returnPressed, this, [this] { (void)createTyped(); });

    auto* escape = new QPushButton(QStringLiteral("Escape"), this);
    connect(ok_, &QPushButton::clicked, this, &TSelectDirectoryForm::accept);
    connect(escape, &QPushButton::clicked, this, &QDialog::reject);
    // Help is offered only when the request carries a help context other than 0.
    help_->setVisible(request.helpContext != 0);
    // Neither button is auto-default, so Enter typed in an edit does not press Ok or Escape.
    ok_->setAutoDefault(false);
    escape->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(escape);
    buttons->addWidget(help_);
    auto* right = new QVBoxLayout;
    right->addWidget(mask_);
    right->addWidget(files_);
    right->addWidget(createGroup_);
    auto* panes = new QHBoxLayout;
    panes->addWidget(tree_, 1);
    panes->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(path_);
    layout->addLayout(panes);
    layout->addLayout(buttons);

    // The file list is used only in files mode, and the create group only in directory mode.
    files_->setEnabled(request.filesMode);
    files_->setVisible(request.filesMode);
    createGroup_->setVisible(!request.filesMode);
    resize(640, 420);

    // When InitialDirectory finds no start folder it returns empty, and the user's home folder is
    // used instead.
    std::string start = InitialDirectory(fs_, request.start);
    setDirectory(start.empty() ? QDir::homePath().toStdString() : start);
}

void TSelectDirectoryForm::setDirectory(const std::string& dir) {
    directory_ = WithSlash(dir);
    path_->setText(QString::fromStdString(directory_));
    // The model is asked for the folder without the slash. An invalid index leaves the tree's
    // selection as it was, while the label and the file list still move.
    const QModelIndex index = model_->index(QString::fromStdString(dir));
    if (index.isValid()) {
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index);
    }
    refreshFiles();
}

void TSelectDirectoryForm::refreshFiles() {
    files_->clear();
    // In directory mode the list stays empty.
    if (!request_.filesMode) return;
    // The mask is passed as typed, so each edit of it refills the list at once.
    for (const std::string& name : ListMatchingFiles(fs_, directory_, mask_->text().toStdString()))
        files_->addItem(QString::fromStdString(name));
}

bool TSelectDirectoryForm::createTyped() {
    const std::string name = createEdit_->text().trimmed().toStdString();
    // Nothing typed counts as success, so accept() goes on with the current folder.
    if (name.empty()) return true;
    const std::string made = CreateSubdirectory(fs_, directory_, name);
    // An empty path from CreateSubdirectory means it failed, and the typed name stays in the edit.
    if (made.empty()) return false;
    createEdit_->clear();
    // The new folder becomes the current one, so "Ok" returns it.
    setDirectory(made);
    return true;
}

void TSelectDirectoryForm::accept() {
    // In directory mode a typed name is created first, and a failure keeps the dialog open.
    // Example: in "/data/" with "LOGS" typed, Ok creates the folder and returns its path instead
    // of "/data/".
    if (!request_.filesMode && !createEdit_->text().trimmed().isEmpty() && !createTyped()) return;
    // The file starts empty and stays so in directory mode, or when no file is chosen.
    choice_ = {directory_, {}};
    if (request_.filesMode) {
        std::vector<std::string> listed;
        for (int i = 0; i < files_->count(); ++i) listed.push_back(files_->item(i)->text().toStdString());
        const QListWidgetItem* item = files_->currentItem();
        // ChosenFile decides from the selected name (empty when nothing is selected) and every
        // listed name. An empty result leaves choice_.file empty.
        const std::string file = ChosenFile(item ? item->text().toStdString() : std::string(), listed);
        // The file goes back as a full path joined to the current folder.
        if (!file.empty()) choice_.file = JoinPath(directory_, file);
    }
    request_.mask = mask_->text().toStdString();
    QDialog::accept();
}

std::optional<DirectoryChoice> TSelectDirectoryForm::SelectDirectory() {
    // Escape or closing the window returns no choice; choice_ is read only after accept().
    if (exec() != QDialog::Accepted) return std::nullopt;
    return choice_;
}

DirectoryChooser WindowDirectoryChooser(FileSystem& fs, QWidget* parent) {
    // fs is captured by reference, so the FileSystem must outlive the returned chooser. Each
    // request builds and drops its own dialog.
    return [&fs, parent](const DirectoryRequest& r) -> std::optional<DirectoryChoice> {
        TSelectDirectoryForm form(fs, r, parent);
        return form.SelectDirectory();
    };
}

}  // namespace orvane
