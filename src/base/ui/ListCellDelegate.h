// A table whose cells of some columns are chosen from a list (a month, a mode): the list opens
// at the cell's text, and its choice is written back only when it differs, so that a row left as
// it was does not count as changed. Other cells get the usual editor.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace orvane {

class ListCellDelegate : public QStyledItemDelegate {
public:
    // The list of a column; an empty list for a column typed freely.
    using Lists = std::function<QStringList(int column)>;
    ListCellDelegate(Lists lists, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Lists lists_;
};

}  // namespace orvane
