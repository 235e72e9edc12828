/*
 * Shows a modal question box with Yes, No and Yes to All, plus No to All when asked for, and turns
 * the pressed button into an AllAnswer.
 */
#include "qsl/ui/AllQuestionBox.h"

#include <QMessageBox>

#include "base/ui/QtMessages.h"

namespace orvane {

AllAnswer AskAllBox(QWidget* parent, const std::string& question, bool withNoToAll) {
    using B = QMessageBox::StandardButton;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), FromCoreText(question),
                    withNoToAll ? B::Yes | B::No | B::NoToAll | B::YesToAll : B::Yes | B::No | B::YesToAll, parent);
    switch (box.exec()) {
        case B::Yes: return AllAnswer::Yes;
        case B::YesToAll: return AllAnswer::YesToAll;
        case B::NoToAll: return AllAnswer::NoToAll;
        // Every other result of exec(), closing the box included, is taken as No.
        default: return AllAnswer::No;
    }
}

}  // namespace orvane
