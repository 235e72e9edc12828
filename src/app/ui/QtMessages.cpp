/*
 * Shows the core's messages as modal Qt message boxes and turns core text into Qt strings.
 * FromCoreText decodes Windows-1252 bytes to UTF-16 and turns CRLF line ends into LF. ask builds a
 * box with the program title, an icon for the message kind and the standard buttons of the
 * requested set, runs it modally, and maps the pressed standard button back onto an Answer. When
 * the box ends without one of the listed buttons, the answer depends on the button set alone.
 */
#include "app/ui/QtMessages.h"

#include <QMessageBox>

#include "app/Cp1252.h"

namespace orvane {

// Example: the bytes "A\r\nB" become "A\nB", while a lone "\r" or "\n" is left as it is. The text
// is decoded first, so the replace works on UTF-16 characters.
QString FromCoreText(std::string_view text) {
    std::u16string u = Cp1252ToUtf16(text);
    QString s = QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

Answer QtMessages::ask(MessageKind kind, std::string_view text, Buttons buttons) {
    // The box lives on the stack and is modal to parent_, so it is gone when ask returns.
    QMessageBox box(parent_);
    box.setWindowTitle(QStringLiteral("Orvane"));
    box.setText(FromCoreText(text));
    switch (kind) {
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    using B = QMessageBox::StandardButton;
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(B::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(B::Yes | B::No); break;
        case Buttons::AbortRetry: box.setStandardButtons(B::Abort | B::Retry); break;
        case Buttons::YesAbort: box.setStandardButtons(B::Yes | B::Abort); break;
        case Buttons::AbortIgnore: box.setStandardButtons(B::Abort | B::Ignore); break;
        case Buttons::OkIgnore: box.setStandardButtons(B::Ok | B::Ignore); break;
        case Buttons::OkRetry: box.setStandardButtons(B::Ok | B::Retry); break;
        case Buttons::YesNoAbort: box.setStandardButtons(B::Yes | B::No | B::Abort); break;
        case Buttons::AbortOnly: box.setStandardButtons(B::Abort); break;
    }
    // exec() returns the StandardButton value of the pressed button, and each case below maps it
    // to the Answer of the same name.
    switch (box.exec()) {
        case B::Yes: return Answer::Yes;
        case B::No: return Answer::No;
        case B::Abort: return Answer::Abort;
        case B::Retry: return Answer::Retry;
        case B::Ignore: return Answer::Ignore;
        case B::Ok: return Answer::Ok;
        default: break;
    }
    // Closed with Escape or the window's close button: the safe answer of the set.
    switch (buttons) {
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetry:
        case Buttons::YesAbort:
        case Buttons::AbortIgnore:
        case Buttons::YesNoAbort:
        case Buttons::AbortOnly: return Answer::Abort;
        // OkRetry answers Retry here, not Ok. Ok and OkIgnore reach the default and answer Ok.
        case Buttons::OkRetry: return Answer::Retry;
        default: return Answer::Ok;
    }
}

}  // namespace orvane
