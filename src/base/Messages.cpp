/*
 * Names the message kinds and picks the answer a box gives when nobody chooses.
 * StreamMessages::ask counts errors, turns the text into one line, prints it with its kind's name,
 * and returns DefaultAnswer for the buttons.
 */
#include "base/Messages.h"

namespace orvane {

// The prefix of each stream line, as in "Warning: ...".
std::string_view MessageKindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return "Error";
        case MessageKind::Warning: return "Warning";
        case MessageKind::Information: return "Information";
        case MessageKind::Confirmation: return "Confirmation";
    }
    // Reached only by a value outside the enumerators, since the switch covers each of them.
    return "";
}

// Gives the answer of the first button of each set: YesNoAbort gives Yes, CancelIgnore gives
// Cancel, RetryIgnore gives Retry.
Answer DefaultAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::Yes;
        case Buttons::AbortRetry: return Answer::Abort;
        case Buttons::YesAbort: return Answer::Yes;
        case Buttons::AbortIgnore: return Answer::Abort;
        case Buttons::OkIgnore: return Answer::Ok;
        case Buttons::OkRetry: return Answer::Ok;
        case Buttons::YesNoAbort: return Answer::Yes;
        case Buttons::AbortOnly: return Answer::Abort;
        case Buttons::CancelIgnore: return Answer::Cancel;
        case Buttons::OkAbort: return Answer::Ok;
        case Buttons::YesNoAbortYesToAll: return Answer::Yes;
        case Buttons::RetryIgnore: return Answer::Retry;
    }
    return Answer::Ok;
}

Answer StreamMessages::ask(MessageKind kind, std::string_view text, Buttons buttons) {
    // The error is counted before anything is written, so errors() includes every Error kind
    // asked, whatever its buttons.
    if (kind == MessageKind::Error) ++errors_;
    std::string line(text);
    // Texts carry Windows line breaks; one message is one paragraph on a terminal.
    for (std::size_t pos; (pos = line.find("\r\n")) != std::string::npos;) line.replace(pos, 2, " ");
    // MessageKindName returns a string_view, which need not be terminated, so it is copied into a
    // std::string before being passed to %s.
    std::fprintf(out_, "%s: %s\n", std::string(MessageKindName(kind)).c_str(), line.c_str());
    return DefaultAnswer(buttons);
}

}  // namespace orvane
