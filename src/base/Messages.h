// The modal message boxes. Core asks; the window layer shows a box, tests answer from a script.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane {

// "Memory allocation (n kB) failed." with, on its own line, what follows from it.
inline std::string MemoryAllocationFailed(unsigned long long kb, std::string_view consequence) {
    return "Memory allocation (" + std::to_string(kb) + " kB) failed.\r\n" + std::string(consequence);
}

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class Buttons {
    Ok, YesNo, AbortRetry, YesAbort, AbortIgnore, OkIgnore, OkRetry, YesNoAbort, AbortOnly, CancelIgnore, OkAbort,
    YesNoAbortYesToAll, RetryIgnore
};
enum class Answer { Ok, Yes, No, Abort, Retry, Ignore, Cancel, YesToAll };

class Messages {
public:
    virtual ~Messages() = default;
    virtual Answer ask(MessageKind kind, std::string_view text, Buttons buttons) = 0;

    void error(std::string_view text) { ask(MessageKind::Error, text, Buttons::Ok); }
    void warning(std::string_view text) { ask(MessageKind::Warning, text, Buttons::Ok); }
    void information(std::string_view text) { ask(MessageKind::Information, text, Buttons::Ok); }
};

// Writes the messages to a stream and gives the first button's answer; for orvane-cli and
// for runs without a screen.
class StreamMessages final : public Messages {
public:
    explicit StreamMessages(std::FILE* out) : out_(out) {}
    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override;
    // How many errors were shown: a command that showed one does not end as a success.
    int errors() const { return errors_; }

private:
    std::FILE* out_;
    int errors_ = 0;
};

std::string_view MessageKindName(MessageKind kind);
Answer DefaultAnswer(Buttons buttons);

}  // namespace orvane
