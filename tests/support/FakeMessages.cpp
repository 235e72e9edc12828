/*
 * Records each question asked, then pops the next scripted answer, or gives DefaultAnswer(buttons)
 * once none remain.
 */
#include "support/FakeMessages.h"

namespace orvane {

Answer FakeMessages::ask(MessageKind kind, std::string_view text, Buttons buttons) {
    asked.push_back({kind, std::string(text), buttons});
    if (answers.empty()) return DefaultAnswer(buttons);
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace orvane
