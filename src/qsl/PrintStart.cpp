/*
 * Loops over message boxes until one of three outcomes is chosen. No with a printer chosen asks
 * again, using the new name written into printerName. No without a printer asks whether to abort.
 * Any answer other than Yes or No leads to the keep-for-repeat question.
 */
#include "qsl/PrintStart.h"

#include "base/Messages.h"

namespace orvane {

PrintStart AskPrintStart(Messages& messages, std::string& printerName,
                         const std::function<bool(std::string& printerName)>& choosePrinter) {
    for (;;) {
        const Answer start =
            messages.ask(MessageKind::Confirmation, "Start print to '" + printerName + "' ?", Buttons::YesNoAbort);
        if (start == Answer::Yes) return PrintStart::Print;
        if (start == Answer::No) {
            // An empty choosePrinter goes straight to the abort question. Answering No there
            // returns to the first question.
            if (choosePrinter && choosePrinter(printerName)) continue;
            if (messages.ask(MessageKind::Confirmation, "Already cards in print list !\r\nDo you really want to abort ?",
                             Buttons::YesNo) == Answer::Yes)
                return PrintStart::Abort;
            continue;
        }
        // Cancel (or the box closed): the job may still be kept for later.
        if (messages.ask(MessageKind::Confirmation,
                         "Cancel print job but keep data for later \"Repeat print\" ?\r\n"
                         "(Attention: Stores only the last print job)",
                         Buttons::YesNo) == Answer::Yes)
            return PrintStart::KeepForRepeat;
    }
}

}  // namespace orvane
