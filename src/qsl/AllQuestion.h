// A question that may be answered for the rest of a run ("Yes to All", "No to All"), which the
// program's message boxes do not offer: the window layer shows its own box, the command line
// and the tests answer from their options and scripts.
#pragma once

#include <functional>
#include <string>

namespace orvane {

enum class AllAnswer { Yes, No, YesToAll, NoToAll };

// withNoToAll: "No to All" is offered beside Yes, No and Yes to All.
using AskAll = std::function<AllAnswer(const std::string& question, bool withNoToAll)>;

}  // namespace orvane
