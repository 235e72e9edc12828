#include "FakeMessages.h"

namespace orvane {

Answer FakeMessages::ask(MessageKind kind, std::string_view text, Buttons buttons) {
    asked.push_back({kind, std::string(text), buttons});
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return DefaultAnswer(buttons);
}

std::vector<std::string> FakeMessages::texts() const {
    std::vector<std::string> out;
    for (const auto& a : asked) out.push_back(a.text);
    return out;
}

}  // namespace orvane
