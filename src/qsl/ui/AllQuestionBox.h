// The box of a question with "Yes to All" (and "No to All"): closed otherwise, it answers No.
#pragma once

#include <string>

#include "qsl/AllQuestion.h"

class QWidget;

namespace orvane {

AllAnswer AskAllBox(QWidget* parent, const std::string& question, bool withNoToAll);

}  // namespace orvane
