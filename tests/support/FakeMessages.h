// Messages for tests: records every box (kind, text, buttons) and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Messages.h"

namespace orvane {

class FakeMessages final : public Messages {
public:
    struct Asked {
        MessageKind kind;
        std::string text;
        Buttons buttons;
    };

    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override;

    std::vector<std::string> texts() const;
    void clear() { asked.clear(); }

    std::vector<Asked> asked;
    std::deque<Answer> answers;  // taken first; then the first button of the set
};

}  // namespace orvane
