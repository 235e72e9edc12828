// The program's drop-down list: a pick list without free text in which Space steps to the next
// entry, from the last back to the first, and delivers a change.
#pragma once

#include <QComboBox>

namespace orvane {

class PickList final : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orvane
