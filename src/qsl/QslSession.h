// What the QSL windows share while the program runs: the print list, the "Only current
// operator" choice of the QSL menu, and the "Yes to All" answer to "QSL already sent. Send
// nevertheless ?", which holds until the program ends.
#pragma once

#include "qsl/PrintList.h"

namespace orvane {

struct QslSession {
    PrintList printList;
    bool onlyCurrentOperator = false;
    bool sendSentWithoutAsking = false;
};

}  // namespace orvane
