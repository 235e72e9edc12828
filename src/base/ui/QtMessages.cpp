#include "base/ui/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "base/Cp1252.h"

namespace orvane {

QString FromCoreText(std::string_view text) {
    std::u16string u = Cp1252ToUtf16(text);
    QString s = QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

std::string ToCoreText(const QString& text) {
    // Composed first, so that a letter typed as base and accent ("u" + U+0308) is one byte.
    const QList<uint> chars = text.normalized(QString::NormalizationForm_C).toUcs4();
    std::string out;
    out.reserve(static_cast<std::size_t>(chars.size()));
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // A line break of the window (LF, or the line and paragraph separators of rich text)
        // is CR LF; a CR LF that came in as such stays one.
        if (c == u'\r' && i + 1 < chars.size() && chars[i + 1] == u'\n') continue;
        if (c == u'\n' || c == 0x2028 || c == 0x2029) {
            out += "\r\n";
            continue;
        }
        char byte = UnicodeToCp1252(c);
        if (byte == '?' && c != u'?') {
            // Letters such as o with double acute or c with caron are not in the code page; their
            // base letters are.
            const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
            if (parts.size() > 1 && parts[0] < 0x80) byte = static_cast<char>(parts[0]);
        }
        out.push_back(byte);
    }
    return out;
}

Answer QtMessages::ask(MessageKind kind, std::string_view text, Buttons buttons) {
    // The box stands over the window the user is working in and gives the keyboard back to
    // it: the window manager would otherwise hand it to the box's parent.
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    const Answer answer = askBox(active ? active.data() : parent_, kind, text, buttons);
    if (active && active->isVisible()) {
        active->activateWindow();
        if (focus && focus->isVisible() && focus->window() == active) focus->setFocus();
    }
    return answer;
}

Answer QtMessages::askBox(QWidget* parent, MessageKind kind, std::string_view text, Buttons buttons) {
    QMessageBox box(parent);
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
        case Buttons::CancelIgnore: box.setStandardButtons(B::Cancel | B::Ignore); break;
        case Buttons::OkAbort: box.setStandardButtons(B::Ok | B::Abort); break;
        case Buttons::YesNoAbortYesToAll: box.setStandardButtons(B::Yes | B::No | B::Abort | B::YesToAll); break;
        case Buttons::RetryIgnore: box.setStandardButtons(B::Retry | B::Ignore); break;
    }
    switch (box.exec()) {
        case B::Yes: return Answer::Yes;
        case B::No: return Answer::No;
        case B::Abort: return Answer::Abort;
        case B::Retry: return Answer::Retry;
        case B::Ignore: return Answer::Ignore;
        case B::Ok: return Answer::Ok;
        case B::Cancel: return Answer::Cancel;
        case B::YesToAll: return Answer::YesToAll;
        default: break;
    }
    // Closed with Escape or the window's close button: the safe answer of the set.
    switch (buttons) {
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetry:
        case Buttons::YesAbort:
        case Buttons::AbortIgnore:
        case Buttons::YesNoAbort:
        case Buttons::YesNoAbortYesToAll:
        case Buttons::OkAbort:
        case Buttons::AbortOnly: return Answer::Abort;
        case Buttons::OkRetry:
        case Buttons::RetryIgnore: return Answer::Retry;
        case Buttons::CancelIgnore: return Answer::Cancel;
        default: return Answer::Ok;
    }
}

}  // namespace orvane
