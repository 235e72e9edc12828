// A Messages fake for tests: records every question and answers from a script, or with the
// first button of the set once the script is used up.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/Messages.h"

namespace orvane {

class FakeMessages final : public Messages {
public:
    struct Asked {
        MessageKind kind;
        std::string text;
        Buttons buttons;
    };

    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override;

    std::vector<Asked> asked;
    std::deque<Answer> answers;
};

}  // namespace orvane
