/*
 * For each edited cell the column's list decides: a non-empty list gets a combo box, and any other
 * cell gets the base delegate. The two data transfers tell the two apart with qobject_cast.
 */
#include "base/ui/ListCellDelegate.h"

#include <QComboBox>
#include <algorithm>

namespace orvane {

ListCellDelegate::ListCellDelegate(Lists lists, QObject* parent) : QStyledItemDelegate(parent), lists_(std::move(lists)) {}

QWidget* ListCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // With no list function set, every column edits as usual.
    const QStringList items = lists_ ? lists_(index.column()) : QStringList();
    if (items.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

void ListCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text not in the list; std::max then picks the first entry.
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
        // The list opens as soon as editing starts, without a further click.
        box->showPopup();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ListCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // An unchanged choice makes no setData call, so the model sees no edit.
        if (box->currentText() != index.data().toString()) model->setData(index, box->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace orvane
