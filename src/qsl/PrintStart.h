// The questions before cards are printed: "Start print to '...' ?" with Yes (print), No (choose
// another printer and ask again) and Cancel (keep the job for "Repeat print" without output, or
// ask again). Cancelling the printer choice may abort, after a question, since the cards of the
// list are lost then.
#pragma once

#include <functional>
#include <string>

namespace orvane {

class Messages;

enum class PrintStart { Print, KeepForRepeat, Abort };

// choosePrinter: the printer choice dialog; false when cancelled, else the chosen printer's
// name in printerName (asked for in the next question).
PrintStart AskPrintStart(Messages& messages, std::string& printerName,
                         const std::function<bool(std::string& printerName)>& choosePrinter);

}  // namespace orvane
