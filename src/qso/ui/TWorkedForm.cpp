/*
 * Shows a titled list of text lines in a fixed-pitch window. Its popup menu saves the lines to a
 * file, or asks through openEditor to edit the current line. setList replaces the lines and the
 * optional per-line places together, and place maps a row back to its place.
 */
#include "qso/ui/TWorkedForm.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "platform/Paths.h"
#include "qso/WorkedAlso.h"

namespace orvane {

TWorkedForm::TWorkedForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("TWorkedForm"));
    resize(620, 260);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Both actions belong to the list and appear in its popup through the ActionsContextMenu
    // policy.
    auto* save = new QAction(QStringLiteral("Save list to file"), list_);
    save->setObjectName(QStringLiteral("SaveListClick"));
    connect(save, &QAction::triggered, this, &TWorkedForm::saveList);
    auto* editor = new QAction(QStringLiteral("Open Editor"), list_);
    editor->setObjectName(QStringLiteral("OpenEditorClick"));
    connect(editor, &QAction::triggered, this, [this] {
        // Nothing is emitted when no row is current.
        if (list_->currentRow() >= 0) emit openEditor(list_->currentRow());
    });
    list_->addAction(save);
    list_->addAction(editor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

void TWorkedForm::setList(const std::string& title, std::vector<std::string> lines,
                          std::vector<std::pair<int, int>> places) {
    lines_ = std::move(lines);
    places_ = std::move(places);
    // Places that do not pair one to one with the lines are dropped, so place then returns {0, -1}
    // for every row.
    if (places_.size() != lines_.size()) places_.clear();
    setWindowTitle(FromCoreText(title));
    list_->clear();
    for (const std::string& l : lines_) list_->addItem(FromCoreText(l));
    // The window shows only while it has lines.
    setVisible(!lines_.empty());
}

std::pair<int, int> TWorkedForm::place(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= places_.size()) return {0, -1};
    return places_[static_cast<std::size_t>(row)];
}

bool TWorkedForm::saveTo(const std::string& path) {
    return SaveWorkedAlso(station_.fs(), station_.messages(), path, lines_);
}

void TWorkedForm::saveList() {
    const std::string proposed = JoinPath(station_.logs().dataDirectory(), kWorkedAlsoFile);
    QString path = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposed));
    // An empty path means the dialog was cancelled, and nothing is saved.
    if (!path.isEmpty()) saveTo(path.toStdString());
}

}  // namespace orvane
